'use strict';
// Loads the page library from its module files (pages/ortak/, in the order ortak.js lists
// them) the way a page runs it (one plain script), inside a fresh vm context whose globals
// the test chooses: host bindings, local storage, timers.
const path = require('node:path');
const vm = require('node:vm');
const { birlestir } = require('../../../scripts/sayfa-birlestir');
const { sahteHost: hostKur } = require('../../lib/sahte-host');

const ORTAK = birlestir(path.join(__dirname, '..', '..', '..', 'pages', 'ortak', 'ortak.js')).metin;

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

// The shared fake host (tests/lib/sahte-host.js) on an object of bindings that the test hands
// to the library as globals: answers come on node's next turn, pieces are 5 characters (so that
// short texts cross them), aside copies are dated 15 December 2026, 11:25. `parcasiz` leaves
// out the bindings that read and write in pieces. The bindings are in `baglar`.
function sahteHost(belgeler = {}, { parcasiz = false } = {}) {
  const baglar = {};
  const host = hostKur(
    { belgeler, secenek: { parcali: !parcasiz, yanit: 'sira', parca: 5, ayirmaZamani: new Date(2026, 11, 15, 11, 25).getTime() } },
    baglar,
  );
  host.baglar = baglar;
  return host;
}

// Just enough of a document for notices: what bildir shows lands in `bildirimler`.
function sahteBelge() {
  const bildirimler = [];
  const kutu = { appendChild(n) { bildirimler.push({ metin: n.textContent, tur: n.className }); } };
  return {
    bildirimler,
    belge: {
      getElementById: (id) => (id === 'bildirim' ? kutu : null),
      createElement: () => ({ classList: { add() {} }, remove() {} }),
      body: { appendChild() {} },
    },
  };
}

module.exports = { ortakYukle, sahteSaat, sahteDepo, sahteHost, sahteBelge };
