'use strict';
// Shared harness for page tests: headless Debian Chromium driven by playwright-core,
// the pages as the build assembled them, and a fake host in JavaScript.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
// The fake host of the local program window's bindings, put into pages before their scripts.
const { sahteHost } = require('../../lib/sahte-host');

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

// Slowed runs (make test-pages-slow): ZK_SAYFA_YAVAS=N makes every page's processor N times
// slower (Chromium's own throttling), ZK_SURUCU_YAVAS=MS holds each step of the test driver
// back MS milliseconds. A test that reads a state before the page says it has reached it
// fails in the first, one that counts on the page not having got there yet in the second,
// whatever the speed of the machine.
const SAYFA_YAVAS = Number(process.env.ZK_SAYFA_YAVAS || 0);
const SURUCU_YAVAS = Number(process.env.ZK_SURUCU_YAVAS || 0);

async function sayfaYavaslat(sayfa) {
  const cdp = await sayfa.context().newCDPSession(sayfa);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SAYFA_YAVAS });
  return sayfa;
}

function baglamYavaslat(baglam) {
  const yeniSayfa = baglam.newPage.bind(baglam);
  baglam.newPage = async (...a) => sayfaYavaslat(await yeniSayfa(...a));
  // Windows the page opens itself.
  baglam.on('page', (s) => { sayfaYavaslat(s).catch(() => {}); });
  return baglam;
}

async function tarayiciAc() {
  const tarayici = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: BAYRAKLAR,
    ...(SURUCU_YAVAS > 0 ? { slowMo: SURUCU_YAVAS } : {}),
  });
  if (SAYFA_YAVAS > 1) {
    const yeniBaglam = tarayici.newContext.bind(tarayici);
    tarayici.newContext = async (...a) => baglamYavaslat(await yeniBaglam(...a));
    tarayici.newPage = async (secenek) => {
      const baglam = await tarayici.newContext(secenek);
      const sayfa = await baglam.newPage();
      // As Playwright's own: the context goes with its page.
      sayfa.once('close', () => { baglam.close().catch(() => {}); });
      return sayfa;
    };
  }
  return tarayici;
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

// Opens a local-program page on a fake origin (so local storage works) with the fake host.
// `stil`: CSS the page has from its first line, as if it were its own (a machine's other fonts).
async function yerelProgramAc(tarayici, sayfaAdi, { belgeler = {}, host = true, parcali, parcaTut, boyut, saat, ayarlar, stil } = {}) {
  const baglam = await tarayici.newContext({ viewport: boyut || { width: 1366, height: 860 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  if (saat !== undefined) await sayfa.clock.install({ time: saat });
  await sayfa.addInitScript(sahteHost, { belgeler, secenek: { host, parcali, parcaTut } });
  let html = yerelSayfa(sayfaAdi, ayarlar);
  if (stil) html = html.replace('</head>', '<style>' + stil + '</style></head>');
  await sayfa.route('http://zelka.test/**', (yol) => yol.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  await sayfa.goto('http://zelka.test/' + sayfaAdi);
  return { baglam, sayfa };
}

module.exports = { KOK, SAYFALAR, tarayiciAc, belirtecleriDoldur, sayfaOku, yerelSayfa, sahteHost, yerelProgramAc };
