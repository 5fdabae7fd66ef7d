'use strict';
// TARSEL at the counter: a keyboard-wedge scanner in the product dialog and the list, a search
// that forgives missing Turkish letters, net quantities that name their unit, and the products
// whose label would lack the unit price a price label must show.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

// A scanner: the code's characters a few milliseconds apart, then Enter.
async function tara(sayfa, kod) {
  await sayfa.keyboard.type(kod, { delay: 4 });
  await sayfa.keyboard.press('Enter');
}
const odak = (sayfa) => sayfa.evaluate(() => document.activeElement.id);
const satirAdlari = (sayfa) => sayfa.$$eval('#satirlar tr[data-n] .urun-ad', (d) => d.map((x) => x.textContent));
const onayMetni = (sayfa) => sayfa.evaluate(() => (document.getElementById('dOnay').hidden ? null : document.getElementById('onayMetin').textContent));

test('a new product from the keyboard alone: the scan moves on, Enter saves once a price is there', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  await sayfa.keyboard.press('Control+n');
  await sayfa.waitForSelector('#dUrun:not([hidden])');
  // Scanned at once, before the dialog has moved the focus itself: nothing is lost.
  await tara(sayfa, '869000000000');
  assert.equal(await sayfa.inputValue('#fBarkod'), '869000000000');
  assert.equal(await odak(sayfa), 'fKategori');
  await sayfa.keyboard.type('İçecek');
  await sayfa.keyboard.press('Enter');
  assert.equal(await odak(sayfa), 'fAd');
  await sayfa.keyboard.type('Çay');
  // No price yet: Enter in the name goes on to the price instead of refusing.
  await sayfa.keyboard.press('Enter');
  assert.equal(await odak(sayfa), 'fFiyat');
  assert.equal(await sayfa.isVisible('#dUrun'), true);
  assert.deepEqual(await bildirimler(sayfa), []);
  await sayfa.keyboard.type('89,90');
  await sayfa.keyboard.press('Enter');
  await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  const [y] = await depodakiler(sayfa);
  assert.deepEqual([y.barkod, y.kategori, y.ad, y.fiyat], ['8690000000005', 'İçecek', 'Çay', 89.9]);
  await baglam.close();
});

test('Enter walks the product dialog field by field and saves in its last field', async () => {
  const u = urun(1, { barkod: '8690000000005', ad: 'Süt', fiyat: 40, raf: 'A-1' });
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [u] });
  await sayfa.dblclick('#satirlar tr[data-n="0"] .urun-ad');
  await sayfa.waitForFunction(() => document.activeElement.id === 'fFiyat');
  const yol = [];
  for (let i = 0; i < 5; i++) {
    await sayfa.keyboard.press(i === 0 ? 'Tab' : 'Enter'); // from the price on to the old price, then by Enter
    yol.push(await odak(sayfa));
  }
  assert.deepEqual(yol, ['fEski', 'fMiktar', 'fBirim', 'fMensei', 'fRaf']);
  // The field's text is selected on arrival: typing replaces it.
  await sayfa.keyboard.type('B-2');
  await sayfa.keyboard.press('Enter');
  await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  assert.equal((await bildirimler(sayfa)).at(-1).metin, 'Ürün güncellendi.');
  assert.equal((await depodakiler(sayfa))[0].raf, 'B-2');
  await baglam.close();
});

test('a scan while no field has the focus goes to the search, and the next scan replaces it', async () => {
  const liste = [
    urun(1, { barkod: '8690000000005', ad: 'Süt' }),
    urun(2, { barkod: '8690000000012', ad: 'Peynir' }),
    urun(3, { barkod: '86900000000050', ad: 'Koli süt' }),
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: liste });
  await sayfa.click('.kartlar'); // the clerk clicked somewhere on the list
  assert.notEqual(await odak(sayfa), 'ara');
  await tara(sayfa, '8690000000005');
  assert.equal(await odak(sayfa), 'ara');
  assert.equal(await sayfa.inputValue('#ara'), '8690000000005');
  // The exact barcode first, then the one that only holds it.
  assert.deepEqual(await satirAdlari(sayfa), ['Süt', 'Koli süt']);
  await tara(sayfa, '8690000000012');
  assert.equal(await sayfa.inputValue('#ara'), '8690000000012');
  assert.deepEqual(await satirAdlari(sayfa), ['Peynir']);

  // In the product dialog the scan goes to its barcode field, whatever was there.
  await sayfa.keyboard.press('Control+n');
  await sayfa.waitForFunction(() => document.activeElement.id === 'fBarkod');
  await sayfa.fill('#fBarkod', '123');
  await sayfa.click('#ipucu');
  await tara(sayfa, '8690000000029');
  assert.equal(await sayfa.inputValue('#fBarkod'), '8690000000029');
  assert.equal(await odak(sayfa), 'fKategori');
  // Shortcuts are no scan: Ctrl+F still goes to the search.
  await sayfa.keyboard.press('Escape');
  await sayfa.click('.kartlar');
  await sayfa.keyboard.press('/');
  assert.equal(await odak(sayfa), 'ara');
  assert.equal(await sayfa.inputValue('#ara'), '8690000000012');
  await baglam.close();
});

test('the list search finds with or without Turkish letters, the closest first', async () => {
  const liste = [
    urun(1, { ad: 'Çaydanlık', kategori: 'Züccaciye' }),
    urun(2, { ad: 'Cay bardağı', kategori: 'Züccaciye' }),
    urun(3, { ad: 'Çay', kategori: 'İçecek', barkod: '8690000000005' }),
    urun(4, { ad: 'Islak mendil', kategori: 'Kişisel bakım', raf: 'Ş-1' }),
    urun(5, { ad: 'ISLAK KEK', kategori: 'Şarküteri' }),
    urun(6, { ad: 'Süt', kategori: 'Şarküteri' }),
    urun(7, { ad: 'Sütlaç', kategori: 'Tatlı' }),
  ];
  const tablo = [
    ['çay', ['Çay', 'Çaydanlık', 'Cay bardağı']],
    ['cay', ['Çay', 'Cay bardağı', 'Çaydanlık']],
    ['CAY', ['Çay', 'Cay bardağı', 'Çaydanlık']],
    ['ÇAY', ['Çay', 'Çaydanlık', 'Cay bardağı']],
    ['islak', ['Islak mendil', 'ISLAK KEK']],
    ['ıslak', ['Islak mendil', 'ISLAK KEK']],
    ['ISLAK', ['Islak mendil', 'ISLAK KEK']],
    ['sut', ['Süt', 'Sütlaç']],
    ['sütlaç', ['Sütlaç']],
    ['sutlac', ['Sütlaç']],
    ['icecek', ['Çay']],
    ['sarkuteri', ['ISLAK KEK', 'Süt']],
    ['s-1', ['Islak mendil']],
    ['8690000000005', ['Çay']],
    ['kahve', []],
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: liste });
  for (const [q, beklenen] of tablo) {
    await sayfa.fill('#ara', q);
    await sayfa.press('#ara', 'Enter');
    assert.deepEqual(await satirAdlari(sayfa), beklenen, q);
  }
  // Selecting what the search shows takes what it found, folded as well.
  await sayfa.fill('#ara', 'cay');
  await sayfa.press('#ara', 'Enter');
  await sayfa.check('#hepsiSec');
  assert.equal(await sayfa.textContent('#sSecili'), '3');
  await baglam.close();
});

test('the quantity field names its unit, and an unlikely quantity is asked about before saving', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  await sayfa.click('#btnYeni');
  const etiket = async () => [await sayfa.textContent('#fMiktarAd'), await sayfa.getAttribute('#fMiktar', 'placeholder')];
  assert.deepEqual(await etiket(), ['Net miktar (adet)', 'Ör. 6']);
  for (const [birim, beklenen] of [['kg', ['Net miktar (kg)', 'Ör. 1,5']], ['g', ['Net miktar (g)', 'Ör. 500']], ['lt', ['Net miktar (lt)', 'Ör. 1,5']], ['m', ['Net miktar (m)', 'Ör. 10']]]) {
    await sayfa.selectOption('#fBirim', birim);
    assert.deepEqual(await etiket(), beklenen, birim);
  }
  await sayfa.selectOption('#fBirim', 'kg');
  assert.equal(await sayfa.textContent('#ipucu'), 'Birim fiyat için net miktarı girin');
  await sayfa.fill('#fAd', 'Ayçiçek yağı');
  await sayfa.fill('#fFiyat', '459,90');
  await sayfa.fill('#fMiktar', '1000');
  await sayfa.click('#uKaydet');
  await sayfa.waitForSelector('#dOnay:not([hidden])');
  assert.equal(await onayMetni(sayfa),
    'Net miktar 1.000 kg girildi; etikette birim fiyat ₺0,46 / kg olur. Miktar gram ise Birim olarak “Gram (g)” seçin. Yine de böyle kaydedilsin mi?');
  assert.equal(await sayfa.textContent('#onayEvet'), 'Yine de kaydet');
  // "Vazgeç" (a scanner's stray Enter lands on it): back to the quantity, nothing saved.
  await sayfa.keyboard.press('Enter');
  assert.equal(await onayMetni(sayfa), null);
  assert.equal(await sayfa.isVisible('#dUrun'), true);
  await sayfa.waitForFunction(() => document.activeElement.id === 'fMiktar');
  assert.equal(((await depodakiler(sayfa)) || []).length, 0);
  // Put right, it saves without a question.
  await sayfa.selectOption('#fBirim', 'g');
  await sayfa.click('#uKaydet');
  await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  const [y] = await depodakiler(sayfa);
  assert.deepEqual([y.miktar, y.birim], [1000, 'g']);

  // Other unlikely quantities, and one kept as typed.
  const durumlar = [
    ['g', '0,5', 'Net miktar 0,5 g girildi; etikette birim fiyat ₺200.000,00 / kg olur. Miktar kilogram ise Birim olarak “Kilogram (kg)” seçin. Yine de böyle kaydedilsin mi?'],
    ['lt', '330', 'Net miktar 330 lt girildi; etikette birim fiyat ₺0,30 / lt olur. Miktar mililitre ise Birim olarak “Mililitre (ml)” seçin. Yine de böyle kaydedilsin mi?'],
    ['m', '5000', 'Net miktar 5.000 m girildi; etikette birim fiyat ₺0,02 / m olur. Yine de böyle kaydedilsin mi?'],
  ];
  for (const [birim, miktar, soru] of durumlar) {
    await sayfa.click('#btnYeni');
    await sayfa.fill('#fAd', 'Ürün ' + birim);
    await sayfa.fill('#fFiyat', '100');
    await sayfa.selectOption('#fBirim', birim);
    await sayfa.fill('#fMiktar', miktar);
    await sayfa.press('#fFiyat', 'Enter');
    await sayfa.waitForSelector('#dOnay:not([hidden])');
    assert.equal(await onayMetni(sayfa), soru, birim);
    await sayfa.click('#onayEvet');
    await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  }
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.slice(0, 3).map((u) => [u.birim, u.miktar]), [['m', 5000], ['lt', 330], ['g', 0.5]]);
  await baglam.close();
});

test('products whose label would lack a unit price are counted, flagged and filtered', async () => {
  const liste = [
    urun(1, { ad: 'Un', birim: 'kg', miktar: 0 }),
    urun(2, { ad: 'Makarna', birim: 'g', miktar: 500 }),
    urun(3, { ad: 'Kalem', birim: 'adet', miktar: 0 }),
    urun(4, { ad: 'Peçete', birim: 'paket', miktar: 10 }),
    urun(5, { ad: 'Su', birim: 'lt', miktar: 0 }),
    urun(6, { ad: 'Eski kayıt', birim: '', miktar: 0 }),
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: liste });
  assert.equal(await sayfa.isVisible('#birimUyari'), true);
  assert.equal(await sayfa.textContent('#birimUyariSay'), '3');
  const rozetli = await sayfa.$$eval('#satirlar tr[data-n]', (d) => d.filter((t) => t.querySelector('.k-bf .rozet.uyari')).map((t) => t.querySelector('.urun-ad').textContent));
  assert.deepEqual(rozetli, ['Un', 'Peçete', 'Su']);
  await sayfa.click('#birimUyariGoster');
  assert.equal(await sayfa.inputValue('#suz'), 'birimsiz');
  assert.deepEqual(await satirAdlari(sayfa), ['Un', 'Peçete', 'Su']);
  await sayfa.selectOption('#suz', 'birimsiz');

  // Put right in the dialog, it drops out of the count.
  await sayfa.dblclick('#satirlar tr[data-n="0"] .urun-ad');
  await sayfa.fill('#fMiktar', '1');
  await sayfa.press('#fFiyat', 'Enter');
  await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  assert.equal(await sayfa.textContent('#birimUyariSay'), '2');

  // The print screen says it for the labels about to be printed, while unit prices are shown.
  await sayfa.click('.gezinti button[data-ekran="yazdir"]');
  await sayfa.click('label.kaynak:has(input[value=hepsi])');
  await sayfa.waitForFunction(() => !document.getElementById('bfUyari').hidden);
  assert.equal(await sayfa.textContent('#bfUyari'),
    '2 üründe net miktar yok: etiketinde birim fiyat çıkmayacak. Ürünler ekranında “Birim fiyatı eksik” ile bulun.');
  await sayfa.uncheck('#gBirim');
  await sayfa.waitForFunction(() => document.getElementById('bfUyari').hidden);
  await sayfa.check('#gBirim');
  await sayfa.click('label.kaynak:has(input[value=secili])');
  await sayfa.waitForFunction(() => document.getElementById('bfUyari').hidden);
  await baglam.close();
});

test('Enter in the bulk price value applies it', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 100 })] });
  await sayfa.check('#satirlar tr[data-n="0"] .sec');
  await sayfa.click('#btnToplu');
  await sayfa.waitForFunction(() => document.activeElement.id === 'tpDeger');
  await sayfa.fill('#tpDeger', '20');
  await sayfa.keyboard.press('Enter');
  await sayfa.waitForSelector('#dToplu[hidden]', { state: 'attached' });
  assert.equal((await depodakiler(sayfa))[0].fiyat, 120);
  await baglam.close();
});
