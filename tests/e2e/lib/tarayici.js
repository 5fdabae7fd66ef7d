'use strict';
// Shared harness for page tests: headless Debian Chromium driven by playwright-core,
// the pages as the build assembled them, and a fake host in JavaScript.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const KOK = path.resolve(__dirname, '..', '..', '..');
// The assembled pages of the test build (make sayfalar), the texts the program embeds before
// the build writes its settings in; ZELKA_SAYFALAR may name those of another build.
const SAYFALAR = process.env.ZELKA_SAYFALAR || path.join(KOK, 'build', 'test', 'gen', 'sayfalar');

// The network here is closed: keep Chromium from reaching out at start.
const BAYRAKLAR = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-dev-shm-usage', '--font-render-hinting=none',
];

function tarayiciAc() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: BAYRAKLAR,
  });
}

// Build-time tokens that the build replaces in embedded texts; tests use the defaults
// (the test build's kiosk refreshes faster than the tests want).
const YAPI_AYARLARI = {
  ZELKA_VENDOR_DOMAIN: 'localhost',
  ZELKA_KIOSK_PIN: '7395',
  ZELKA_KIOSK_YENILEME: '60000',
};

function belirtecleriDoldur(metin, ayarlar = {}) {
  const a = { ...YAPI_AYARLARI, ...ayarlar };
  return metin.replace(/%%(ZELKA_[A-Z_]+)%%/g, (tam, ad) => (ad in a ? a[ad] : tam));
}

// An assembled page or script by its embedded name: 'tarsel.html', 'ortak.js' (the library
// alone), 'enjekte.js', ...
function sayfaOku(ad) {
  const dosya = path.join(SAYFALAR, ad);
  if (!fs.existsSync(dosya)) throw new Error(`${dosya} is missing: make sayfalar assembles the pages`);
  return fs.readFileSync(dosya, 'utf8');
}

// A local program's page as the program embeds it, with the tests' build settings.
function yerelSayfa(ad, ayarlar) {
  return belirtecleriDoldur(sayfaOku(ad), ayarlar);
}

// Fake host: the local program window's bindings over an in-memory document store.
// Everything it sees is kept in window.__host for the test to inspect.
function sahteHost(belgeler = {}, secenek = {}) {
  return { belgeler, secenek };
}

function sahteHostBetigi({ belgeler, secenek }) {
  /* eslint-disable no-undef */
  const h = window.__host = {
    belgeler: Object.assign({}, belgeler),
    yazimlar: [],
    disaKayitlar: [],
    tamEkran: false,
    tamEkranCagri: 0,
    kapatildi: false,
  };
  const ADDESEN = /^[a-z0-9-]{1,40}$/;
  const cevap = (v) => new Promise((r) => setTimeout(() => r(JSON.parse(JSON.stringify(v === undefined ? null : v))), 0));
  if (secenek.host !== false) {
    window.zkVeri = (ad) => cevap(ADDESEN.test(ad) && ad in h.belgeler ? h.belgeler[ad] : '');
    window.zkVeriYaz = (ad, metin) => {
      if (!ADDESEN.test(ad)) return cevap(false);
      h.belgeler[ad] = metin;
      h.yazimlar.push({ ad, metin });
      return cevap(true);
    };
    // Stamps: a document replaced in h.belgeler by any means gets a new one.
    const gorulen = {};
    const nesil = {};
    const damga = (ad) => {
      if (!ADDESEN.test(ad) || !(ad in h.belgeler)) return '';
      const t = h.belgeler[ad];
      if (gorulen[ad] !== t) { gorulen[ad] = t; nesil[ad] = (nesil[ad] || 0) + 1; }
      return t.length + ':' + nesil[ad];
    };
    window.zkVeriBilgi = (ad) => cevap({ damga: damga(ad), boyut: damga(ad) ? new TextEncoder().encode(h.belgeler[ad]).length : 0, utf8: true });
    // Keeps the document aside under its dated name, as the host does with the file itself.
    window.zkVeriAyir = (ad, d) => {
      const simdi = damga(ad);
      if (!simdi || (d && d !== simdi)) return cevap('');
      const t = new Date();
      const iki = (n) => String(n).padStart(2, '0');
      const kok = ad + '-bozuk-' + t.getFullYear() + iki(t.getMonth() + 1) + iki(t.getDate()) + '-' + iki(t.getHours()) + iki(t.getMinutes());
      let aday = kok;
      for (let i = 2; aday in h.belgeler; i++) aday = kok + '-' + i;
      h.belgeler[aday] = h.belgeler[ad];
      return cevap(aday);
    };
    // Large documents in pieces, as the host does them: a read session over the text as it
    // was when opened, pieces of secenek.parca characters (small, so that tests cross piece
    // boundaries), a write that lands whole at its end; ozet is a digest of the text.
    if (secenek.parcali !== false) {
      const PARCA = secenek.parca || 65521;
      const ozet = (t) => {
        let a = 0x811c9dc5, b = 0x01000193;
        for (let i = 0; i < t.length; i++) { const c = t.charCodeAt(i); a = Math.imul(a ^ c, 16777619); b = Math.imul(b ^ c, 2246822519); }
        return (a >>> 0).toString(16) + ':' + (b >>> 0).toString(16) + ':' + t.length;
      };
      h.ozet = ozet;
      const okumalar = new Map(), yazmalar = new Map();
      let son = 0;
      // secenek.parcaTut: a slow host; every piece after a reading's first is held until
      // h.parcalariBirak() (h.parcaTutuldu tells that one is waiting).
      let kapi = null;
      if (secenek.parcaTut) kapi = new Promise((r) => { h.parcalariBirak = r; });
      window.zkVeriAc = (ad, bilinen) => {
        const t = ADDESEN.test(ad) && ad in h.belgeler ? h.belgeler[ad] : '';
        const d = damga(ad);
        if (t === '') return cevap({ ozet: '', damga: d, boyut: 0, utf8: true, oturum: 0, ayni: false });
        const o = ozet(t);
        const boyut = new TextEncoder().encode(t).length;
        if (o === bilinen) return cevap({ ozet: o, damga: d, boyut, utf8: true, oturum: 0, ayni: true });
        okumalar.set(++son, { t, i: 0 });
        return cevap({ ozet: o, damga: d, boyut, utf8: true, oturum: son, ayni: false });
      };
      window.zkVeriParca = async (n) => {
        const r = okumalar.get(n);
        if (!r) return cevap(null);
        if (kapi && r.i > 0) { h.parcaTutuldu = true; await kapi; }
        const p = r.t.slice(r.i, r.i + PARCA);
        r.i += p.length;
        if (!p) okumalar.delete(n);
        return cevap(p);
      };
      window.zkVeriYazAc = (ad) => {
        if (!ADDESEN.test(ad)) return cevap(0);
        yazmalar.set(++son, { ad, parcalar: [], iyi: true });
        return cevap(son);
      };
      window.zkVeriYazParca = (n, p) => {
        const y = yazmalar.get(n);
        if (!y || !y.iyi) return cevap(false);
        y.parcalar.push(p);
        return cevap(true);
      };
      window.zkVeriYazBitir = (n) => {
        const y = yazmalar.get(n);
        yazmalar.delete(n);
        if (!y || !y.iyi) return cevap({ tamam: false, ozet: '' });
        const metin = y.parcalar.join('');
        h.belgeler[y.ad] = metin;
        h.yazimlar.push({ ad: y.ad, metin, parcaSayisi: y.parcalar.length });
        return cevap({ tamam: true, ozet: ozet(metin) });
      };
      // Put in place only over the stored text of the digest given ('' for none), as the host does.
      window.zkVeriYazBitirEger = (n, beklenen) => {
        const y = yazmalar.get(n);
        const simdi = y && y.ad in h.belgeler && h.belgeler[y.ad] !== '' ? ozet(h.belgeler[y.ad]) : '';
        if (y && simdi !== beklenen) {
          yazmalar.delete(n);
          h.reddedilen = (h.reddedilen || 0) + 1;
          return cevap({ tamam: false, ozet: '', degisti: true });
        }
        return window.zkVeriYazBitir(n).then((r) => ({ ...r, degisti: false }));
      };
      window.zkVeriYazIptal = (n) => { yazmalar.delete(n); return cevap(null); };
    }
    window.zkDisaKaydet = (ad, icerik) => {
      h.disaKayitlar.push({ ad, icerik });
      return cevap('/home/kullanici/Documents/ZELKA/' + ad);
    };
    window.zkSurum = () => cevap('1.1.0');
    window.zkKapat = () => { h.kapatildi = true; return cevap(null); };
  }
  window.zkTamEkran = () => { h.tamEkranCagri++; h.tamEkran = !h.tamEkran; return cevap(h.tamEkran); };
}

// Opens a local-program page on a fake origin (so local storage works) with the fake host.
// `stil`: CSS the page has from its first line, as if it were its own (a machine's other fonts).
async function yerelProgramAc(tarayici, sayfaAdi, { belgeler = {}, host = true, parcali, parcaTut, boyut, saat, ayarlar, stil } = {}) {
  const baglam = await tarayici.newContext({ viewport: boyut || { width: 1366, height: 860 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  if (saat !== undefined) await sayfa.clock.install({ time: saat });
  await sayfa.addInitScript(sahteHostBetigi, { belgeler, secenek: { host, parcali, parcaTut } });
  let html = yerelSayfa(sayfaAdi, ayarlar);
  if (stil) html = html.replace('</head>', '<style>' + stil + '</style></head>');
  await sayfa.route('http://zelka.test/**', (yol) => yol.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  await sayfa.goto('http://zelka.test/' + sayfaAdi);
  return { baglam, sayfa };
}

module.exports = { KOK, SAYFALAR, tarayiciAc, belirtecleriDoldur, sayfaOku, yerelSayfa, sahteHost, sahteHostBetigi, yerelProgramAc };
