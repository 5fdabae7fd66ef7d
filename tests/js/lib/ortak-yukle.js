'use strict';
// Loads the page library from its module files (pages/ortak/, in the order ortak.js lists
// them) the way a page runs it (one plain script), inside a fresh vm context whose globals
// the test chooses: host bindings, local storage, timers.
const path = require('node:path');
const vm = require('node:vm');
const { createHash } = require('node:crypto');
const { birlestir } = require('../../../scripts/sayfa-birlestir');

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

// The host's document bindings over a Map, answering asynchronously like the real bridge.
// A document may be given as a Buffer of raw bytes: it reaches the page as the bridge passes
// it (invalid UTF-8 as U+FFFD), while zkVeriBilgi and zkVeriAyir work on the bytes. Every
// write gives the document a new stamp; `ayirma` can turn zkVeriAyir into a failure. Pages
// that read in pieces find zkVeriAc and zkVeriParca; `parcasiz` leaves them out.
function sahteHost(belgeler = {}, { parcasiz = false } = {}) {
  const depo = new Map(Object.entries(belgeler));
  const nesil = new Map([...depo.keys()].map((k) => [k, 1]));
  const yazimlar = [];
  const disaKayitlar = [];
  const cagrilar = [];
  const sonra = (v) => new Promise((r) => setImmediate(() => r(v)));
  const bayt = (ad) => (depo.has(ad) ? Buffer.from(depo.get(ad)) : null);
  const host = {
    depo, yazimlar, disaKayitlar, cagrilar, ayirma: false,
    // Replaces a document as another program would.
    koy(ad, v) { depo.set(ad, v); nesil.set(ad, (nesil.get(ad) || 0) + 1); },
    baglar: {
      zkVeri: (ad) => { cagrilar.push(['zkVeri', ad]); return sonra(depo.has(ad) ? bayt(ad).toString('utf8') : ''); },
      zkVeriYaz: (ad, metin) => { host.koy(ad, metin); yazimlar.push({ ad, metin }); return sonra(true); },
      zkDisaKaydet: (ad, icerik) => { disaKayitlar.push({ ad, icerik }); return sonra('/ev/Documents/ZELKA/' + ad); },
      zkVeriBilgi: (ad, utf8) => {
        cagrilar.push(['zkVeriBilgi', ad, utf8]);
        const b = bayt(ad);
        if (!b) return sonra({ damga: '', boyut: 0, utf8: true });
        const gecerli = !utf8 || Buffer.from(b.toString('utf8')).equals(b);
        return sonra({ damga: b.length + ':' + nesil.get(ad), boyut: b.length, utf8: gecerli });
      },
      zkVeriAyir: (ad, damga) => {
        cagrilar.push(['zkVeriAyir', ad, damga]);
        const b = bayt(ad);
        if (host.ayirma || !b || (damga && damga !== b.length + ':' + nesil.get(ad))) return sonra('');
        for (const [k, v] of depo) if (k.startsWith(ad + '-bozuk-') && Buffer.from(v).equals(b)) return sonra(k);
        let aday = ad + '-bozuk-20261215-1125';
        for (let i = 2; depo.has(aday); i++) aday = ad + '-bozuk-20261215-1125-' + i;
        depo.set(aday, b);
        return sonra(aday);
      },
      // Reading in pieces of `parca` characters from a snapshot, as the host does; a file
      // over the write limit is not read. `parcaHatasi` makes the n-th piece fail.
      zkVeriAc: (ad, bilinen) => {
        cagrilar.push(['zkVeriAc', ad, bilinen]);
        const b = bayt(ad);
        if (!b || b.length === 0) return sonra({ ozet: '', damga: '', boyut: 0, utf8: true, oturum: 0, ayni: false });
        const damga = b.length + ':' + nesil.get(ad);
        if (b.length > 41943040) return sonra({ ozet: '', damga, boyut: b.length, utf8: true, oturum: 0, ayni: false });
        const ozet = createHash('sha256').update(b).digest('hex');
        const metin = b.toString('utf8');
        const utf8 = Buffer.from(metin).equals(b);
        if (ozet === bilinen) return sonra({ ozet, damga, boyut: b.length, utf8, oturum: 0, ayni: true });
        okumalar.set(++oturum, { metin, i: 0, n: 0 });
        return sonra({ ozet, damga, boyut: b.length, utf8, oturum, ayni: false });
      },
      zkVeriParca: (o) => {
        cagrilar.push(['zkVeriParca', o]);
        const r = okumalar.get(o);
        if (!r || ++r.n === host.parcaHatasi) return sonra(null);
        const p = r.metin.slice(r.i, r.i + host.parca);
        r.i += p.length;
        if (!p) okumalar.delete(o);
        return sonra(p);
      },
    },
  };
  // Writing in pieces, as the host does: a text lands whole at its end; the conditional end
  // lands only over the stored text of the digest given ('' for none).
  const ozetOf = (ad) => (depo.has(ad) && bayt(ad).length ? createHash('sha256').update(bayt(ad)).digest('hex') : '');
  const yazmalar = new Map();
  Object.assign(host.baglar, {
    zkVeriYazAc: (ad) => { cagrilar.push(['zkVeriYazAc', ad]); yazmalar.set(++oturum, { ad, p: [] }); return sonra(oturum); },
    zkVeriYazParca: (o, p) => { const y = yazmalar.get(o); if (!y) return sonra(false); y.p.push(p); return sonra(true); },
    zkVeriYazBitir: (o) => host.baglar.zkVeriYazBitirEger(o, null),
    zkVeriYazBitirEger: (o, beklenen) => {
      cagrilar.push(['zkVeriYazBitir', o, beklenen]);
      const y = yazmalar.get(o);
      yazmalar.delete(o);
      if (!y) return sonra({ tamam: false, ozet: '', degisti: false });
      if (beklenen !== null && ozetOf(y.ad) !== beklenen) return sonra({ tamam: false, ozet: '', degisti: true });
      const metin = y.p.join('');
      host.koy(y.ad, metin);
      yazimlar.push({ ad: y.ad, metin, parca: y.p.length });
      return sonra({ tamam: true, ozet: ozetOf(y.ad), degisti: false });
    },
    zkVeriYazIptal: (o) => { yazmalar.delete(o); return sonra(null); },
  });
  const okumalar = new Map();
  let oturum = 0;
  host.parca = 5;
  host.parcaHatasi = 0;
  if (parcasiz) {
    for (const b of ['zkVeriAc', 'zkVeriParca', 'zkVeriYazAc', 'zkVeriYazParca', 'zkVeriYazBitir', 'zkVeriYazBitirEger', 'zkVeriYazIptal']) delete host.baglar[b];
  }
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
