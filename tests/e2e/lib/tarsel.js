'use strict';
// Helpers for the TARSEL page tests: open the page over a fake host with a given
// product list, wait for its debounced saves, and read what reached the store.
const { tarayiciAc, yerelProgramAc } = require('./tarayici');

// A small product record with sensible defaults; `ek` overrides.
function urun(no, ek = {}) {
  return {
    id: 'u' + no, barkod: '', ad: 'Ürün ' + no, fiyat: 10 + no, eski: 0, birim: 'adet', miktar: 0,
    mensei: '', raf: '', kategori: '', adet: 1, eklendi: 1000, fiyatTarih: 1000, basildi: 2000,
    ...ek,
  };
}

// With parcaTut the host holds the list's pieces (see sahteHost): the page is given
// back while still reading it.
async function tarselAc(tarayici, { urunler, ayar, belgeler = {}, boyut, saat, host, parcali, parcaTut, stil } = {}) {
  const b = { ...belgeler };
  if (urunler !== undefined) b.urunler = typeof urunler === 'string' ? urunler : JSON.stringify(urunler);
  if (ayar !== undefined) b['etiket-ayar'] = JSON.stringify(ayar);
  const { baglam, sayfa } = await yerelProgramAc(tarayici, 'tarsel.html', { belgeler: b, boyut, saat, host, parcali, parcaTut, stil });
  const hatalar = [];
  sayfa.on('pageerror', (e) => hatalar.push(e.message));
  sayfa.hatalar = hatalar;
  if (parcaTut) {
    await sayfa.waitForFunction(() => window.__host.parcaTutuldu === true && document.querySelector('#sablon').options.length === 9);
    return { baglam, sayfa };
  }
  const n = Array.isArray(urunler) ? urunler.length : null;
  // The page reads the stored list in pieces: it is open once that reading is over.
  await sayfa.waitForFunction((n) => typeof acildi !== 'undefined' && acildi && document.querySelector('#sablon').options.length === 9 &&
    (n === null || document.querySelector('#sUrun').textContent === String(n)), n);
  return { baglam, sayfa };
}

// Waits until no list save is pending or running (however long the machine takes).
async function kayitBekle(sayfa) {
  await sayfa.waitForFunction(() => kayitSirasi.zaman === null);
  await sayfa.evaluate(() => kayitSirasi.zincir);
}

async function depodakiler(sayfa) {
  await kayitBekle(sayfa);
  return sayfa.evaluate(() => JSON.parse(window.__host.belgeler.urunler || 'null'));
}

// Notices as { metin, tur }, with `eylem` the button's text for a notice that has one.
async function bildirimler(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (d) => d.map((x) => {
    const b = x.querySelector('button');
    const n = { metin: Array.from(x.childNodes).filter((c) => c !== b).map((c) => c.textContent).join(''), tur: x.className.replace(/\bbld\b|\bgit\b|\beylemli\b/g, '').trim() };
    if (b) n.eylem = b.textContent;
    return n;
  }));
}

// Fills the product dialog's fields (only those given) and clicks "Kaydet".
async function urunDoldur(sayfa, alanlar) {
  for (const [id, deger] of Object.entries(alanlar)) {
    if (id === 'fBirim') await sayfa.selectOption('#fBirim', deger);
    else await sayfa.fill('#' + id, deger);
  }
}

async function onayla(sayfa) {
  await sayfa.waitForSelector('#dOnay:not([hidden])');
  const soru = await sayfa.textContent('#onayMetin');
  await sayfa.click('#onayEvet');
  return soru;
}

module.exports = { tarayiciAc, tarselAc, urun, kayitBekle, depodakiler, bildirimler, urunDoldur, onayla };
