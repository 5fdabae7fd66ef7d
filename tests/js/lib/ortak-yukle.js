'use strict';
// Loads pages/ortak.js the way a page runs it (a plain script), inside a fresh vm
// context whose globals the test chooses: host bindings, local storage, timers.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const ORTAK = fs.readFileSync(path.join(__dirname, '..', '..', '..', 'pages', 'ortak.js'), 'utf8');

function ortakYukle(globaller = {}) {
  const baglam = vm.createContext({ ...globaller });
  vm.runInContext(ORTAK, baglam, { filename: 'ortak.js' });
  return baglam;
}

// A clock the test moves by hand; only what the library uses.
function sahteSaat() {
  let simdi = 0;
  let sira = 0;
  const bekleyen = new Map();
  return {
    setTimeout(fn, ms) {
      const id = ++sira;
      bekleyen.set(id, { zaman: simdi + (ms || 0), fn });
      return id;
    },
    clearTimeout(id) { bekleyen.delete(id); },
    bekleyenSayisi() { return bekleyen.size; },
    ilerlet(ms) {
      const hedef = simdi + ms;
      for (;;) {
        let sonraki = null;
        for (const [id, z] of bekleyen) {
          if (z.zaman <= hedef && (!sonraki || z.zaman < sonraki[1].zaman)) sonraki = [id, z];
        }
        if (!sonraki) break;
        bekleyen.delete(sonraki[0]);
        simdi = sonraki[1].zaman;
        sonraki[1].fn();
      }
      simdi = hedef;
    },
  };
}

// window.localStorage look-alike; `bozuk` makes every access throw like disabled storage.
function sahteDepo({ bozuk = false } = {}) {
  const veri = new Map();
  const kontrol = () => { if (bozuk) throw new Error('SecurityError'); };
  return {
    veri,
    getItem(k) { kontrol(); return veri.has(k) ? veri.get(k) : null; },
    setItem(k, v) { kontrol(); veri.set(k, String(v)); },
    removeItem(k) { kontrol(); veri.delete(k); },
  };
}

// The host's document bindings over a Map, answering asynchronously like the real bridge.
function sahteHost(belgeler = {}) {
  const depo = new Map(Object.entries(belgeler));
  const yazimlar = [];
  const disaKayitlar = [];
  const sonra = (v) => new Promise((r) => setImmediate(() => r(v)));
  return {
    depo, yazimlar, disaKayitlar,
    baglar: {
      zkVeri: (ad) => sonra(depo.has(ad) ? depo.get(ad) : ''),
      zkVeriYaz: (ad, metin) => { depo.set(ad, metin); yazimlar.push({ ad, metin }); return sonra(true); },
      zkDisaKaydet: (ad, icerik) => { disaKayitlar.push({ ad, icerik }); return sonra('/ev/Documents/ZELKA/' + ad); },
    },
  };
}

module.exports = { ortakYukle, sahteSaat, sahteDepo, sahteHost };
