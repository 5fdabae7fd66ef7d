'use strict';
// Opens the kiosk page with the harness's fake host, a paused fake clock and an audio spy,
// plus the few helpers the kiosk tests share.
const { yerelSayfa, sahteHost } = require('../lib/tarayici.js');

const BASLANGIC = Date.UTC(2026, 11, 15, 7, 0, 0);

// Replaces Web Audio before the page runs: every context and tone lands in window.__ses.
function sesCasusu() {
  const kayit = window.__ses = { baglam: 0, tonlar: [] };
  class SahteSes {
    constructor() { kayit.baglam++; this.currentTime = 0; this.destination = {}; this.state = 'running'; }
    createOscillator() {
      const o = {
        frequency: { value: 440 }, type: 'sine', hedef: null,
        connect(g) { o.hedef = g; },
        start() {},
        stop(t) { kayit.tonlar.push({ hz: o.frequency.value, sn: t, kazanc: o.hedef && o.hedef.gain.value, tur: o.type }); },
      };
      return o;
    }
    createGain() { return { gain: { value: 1 }, connect() {} }; }
    resume() { return Promise.resolve(); }
  }
  window.AudioContext = SahteSes;
  window.webkitAudioContext = SahteSes;
}

function belge(v) { return typeof v === 'string' ? v : JSON.stringify(v); }

// guvenli: serve over https, a secure context where WebCrypto exists (plain http has none).
async function kioskAc(tarayici, { urunler, ayar, ist, belgeler = {}, boyut, host = true, betik, guvenli = false } = {}) {
  const hepsi = { ...belgeler };
  if (urunler !== undefined) hepsi.urunler = belge(urunler);
  if (ayar !== undefined) hepsi['fiyat-ayar'] = belge(ayar);
  if (ist !== undefined) hepsi['fiyat-istatistik'] = belge(ist);
  const baglam = await tarayici.newContext({ viewport: boyut || { width: 1280, height: 800 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  const hatalar = [];
  sayfa.on('pageerror', (e) => hatalar.push(e.message));
  // The installed clock follows real time until paused; start it well before the pause
  // point so that a slow machine cannot overtake it on the way there.
  await sayfa.clock.install({ time: BASLANGIC - 300000 });
  await sayfa.clock.pauseAt(BASLANGIC + 1000);
  await sayfa.addInitScript(sesCasusu);
  if (betik) await sayfa.addInitScript(betik);
  await sayfa.addInitScript(sahteHost, { belgeler: hepsi, secenek: { host } });
  const html = yerelSayfa('velto.html');
  const kok = (guvenli ? 'https' : 'http') + '://zelka.test/';
  await sayfa.route(kok + '**', (yol) => yol.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  await sayfa.goto(kok + 'velto.html');
  await sayfa.clock.runFor(20); // the fake host answers on timers
  return { baglam, sayfa, hatalar };
}

// Which panel of the stage shows, and whether a slide covers it.
function ekran(sayfa) {
  return sayfa.evaluate(() => {
    const g = (id) => !document.getElementById(id).hidden;
    return {
      panel: g('sonucPanel') ? 'sonuc' : g('yokPanel') ? 'yok' : g('bosPanel') ? 'bos' : 'hic',
      ad: document.getElementById('sonucAd').textContent,
      slayt: g('slayt') ? document.getElementById('slaytBaslik').textContent : null,
    };
  });
}

async function tara(sayfa, kod, { enter = true } = {}) {
  await sayfa.keyboard.type(kod);
  if (enter) await sayfa.keyboard.press('Enter');
}

const host = (sayfa) => sayfa.evaluate(() => window.__host);
const sesler = (sayfa) => sayfa.evaluate(() => window.__ses);
const sonYazim = async (sayfa, ad) => {
  const h = await host(sayfa);
  return h.belgeler[ad] === undefined ? undefined : JSON.parse(h.belgeler[ad]);
};

function urun(barkod, ad, fiyat, ek = {}) {
  return { id: 'u' + barkod, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '', adet: 1, ...ek };
}

module.exports = { BASLANGIC, kioskAc, ekran, tara, host, sesler, sonYazim, urun };
