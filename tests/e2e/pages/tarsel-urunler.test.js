'use strict';
// TARSEL product list and product dialog, driven through the page as a clerk would.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler, urunDoldur, onayla } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

test('a new product with a 12-digit barcode is stored with its check digit, named in the hint', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  await sayfa.keyboard.press('Control+n');
  await sayfa.waitForSelector('#dUrun:not([hidden])');
  assert.equal(await sayfa.textContent('#dUrunBaslik'), 'Yeni ürün');
  await urunDoldur(sayfa, { fBarkod: '869000000000', fAd: 'Ayçiçek yağı', fFiyat: '89,90', fMiktar: '5', fBirim: 'lt' });
  await sayfa.fill('#fMiktar', '5'); // the hint follows every input
  assert.equal(await sayfa.textContent('#ipucu'), 'EAN13 barkod geçerli (kontrol hanesiyle: 8690000000005) · Birim fiyat: ₺17,98 / lt');
  await sayfa.press('#fFiyat', 'Enter');
  await sayfa.waitForSelector('#dUrun[hidden]', { state: 'attached' });
  assert.deepEqual((await bildirimler(sayfa)).map((b) => b.metin), ['Ürün eklendi ve yazdırma için seçildi.']);

  const depo = await depodakiler(sayfa);
  assert.equal(depo.length, 2);
  const y = depo[0]; // new products go to the front
  assert.equal(y.barkod, '8690000000005');
  assert.equal(y.ad, 'Ayçiçek yağı');
  assert.equal(y.fiyat, 89.9);
  assert.equal(y.adet, 1);
  assert.ok(y.id && y.eklendi > 0 && y.fiyatTarih === y.eklendi && !y.basildi);
  assert.equal(await sayfa.textContent('#sSecili'), '1');
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

test('saving needs a name and a price above 0; the dialog stays open with its fields', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  for (const [ad, fiyat] of [['', '10'], ['Süt', '0'], ['Süt', 'abc']]) {
    await sayfa.click('#btnYeni');
    await urunDoldur(sayfa, { fAd: ad, fFiyat: fiyat });
    await sayfa.evaluate(() => document.getElementById('bildirim').replaceChildren());
    await sayfa.click('#uKaydet');
    assert.equal(await sayfa.isVisible('#dUrun'), true);
    assert.equal(await sayfa.inputValue('#fAd'), ad);
    assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Ürün adı ve fiyat zorunlu.', tur: 'h' }], `${ad} / ${fiyat}`);
    await sayfa.keyboard.press('Escape');
  }
  assert.equal(await sayfa.isVisible('#bos'), true);
  await baglam.close();
});

test('the product dialog does not take the focus from a field the clerk is already typing in', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  const odak = await sayfa.evaluate(async () => {
    $('#btnYeni').click();
    $('#fAd').focus();
    // A timer set after the dialog's own focus timer runs after it.
    await new Promise((r) => setTimeout(r, 60));
    return document.activeElement.id;
  });
  assert.equal(odak, 'fAd');
  await sayfa.keyboard.press('Escape');
  await sayfa.click('#btnYeni');
  await sayfa.waitForFunction(() => document.activeElement.id === 'fBarkod');
  await baglam.close();
});

test('a barcode that another product holds is refused; a product keeps its own barcode', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, {
    urunler: [urun(1, { ad: 'Süt 1 lt', barkod: '8690000000005' }), urun(2, { barkod: '12345670' })],
  });
  await sayfa.click('#satirlar tr[data-n="1"] button.duzenle');
  await urunDoldur(sayfa, { fBarkod: '869000000000' }); // completes to the first product's code
  await sayfa.click('#uKaydet');
  assert.equal(await sayfa.isVisible('#dUrun'), true);
  assert.equal((await bildirimler(sayfa)).at(-1).metin, 'Bu barkod zaten kayıtlı: Süt 1 lt');
  await sayfa.click('#dUrun [data-kapat]');

  await sayfa.click('#satirlar tr[data-n="0"] button.duzenle');
  await urunDoldur(sayfa, { fFiyat: '31,50' });
  await sayfa.click('#uKaydet');
  assert.equal(await sayfa.isVisible('#dUrun'), false);
  assert.equal((await bildirimler(sayfa)).at(-1).metin, 'Ürün güncellendi.');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.barkod, u.fiyat]), [['8690000000005', 31.5], ['12345670', 12]]);
  await baglam.close();
});

test('the changed mark follows price edits only', async () => {
  const durumlar = [
    { alan: 'fRaf', deger: 'B-9', degisir: false },
    { alan: 'fAd', deger: 'Yeni ad', degisir: false },
    { alan: 'fFiyat', deger: '99,90', degisir: true },
    { alan: 'fEski', deger: '150', degisir: true },
  ];
  for (const d of durumlar) {
    // printed after its last price change: not marked
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 80, eski: 0, fiyatTarih: 1000, basildi: 2000 })] });
    assert.equal(await sayfa.textContent('#sDegisen'), '0', d.alan);
    await sayfa.click('button.duzenle');
    await urunDoldur(sayfa, { [d.alan]: d.deger });
    await sayfa.click('#uKaydet');
    assert.equal(await sayfa.textContent('#sDegisen'), d.degisir ? '1' : '0', d.alan);
    assert.equal(await sayfa.isVisible('#satirlar .rozet.yeni'), d.degisir, d.alan);
    assert.equal(await sayfa.isHidden('#rozDegisen'), !d.degisir, d.alan);
    const [u] = await depodakiler(sayfa);
    assert.equal(u.fiyatTarih > 2000, d.degisir, d.alan);
    await baglam.close();
  }
});

test('the table says when it shows what was asked for: not while rows are to come or a search waits', async () => {
  const urunler = Array.from({ length: 700 }, (_, i) => urun(i));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  // Ready or not, and the rows drawn, read in the same task as the change that starts a drawing.
  await sayfa.evaluate(() => { window.__durum = () => [$('#satirlar').hasAttribute('data-hazir'), $$('#satirlar tr[data-n]').length]; });
  const hazir = async () => {
    await sayfa.waitForSelector('#satirlar[data-hazir]', { state: 'attached' });
    return sayfa.evaluate(() => __durum());
  };
  // Drawn again: the first rows at once, the rest in slices, and only then ready.
  assert.deepEqual(await sayfa.evaluate(() => { ciz(); return __durum(); }), [false, 30]);
  assert.deepEqual(await hazir(), [true, 600]);
  // Typed in the search: not ready until the list drawn for it is.
  assert.deepEqual(await sayfa.evaluate(() => {
    const a = $('#ara');
    a.value = 'ürün 69';
    a.dispatchEvent(new Event('input', { bubbles: true }));
    return __durum();
  }), [false, 600]);
  assert.deepEqual(await hazir(), [true, 11]);
  await baglam.close();
});

test('700 products draw 600 rows and the limit message; the header box selects all 700', async () => {
  const urunler = Array.from({ length: 700 }, (_, i) => urun(i));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.waitForSelector('#satirlar[data-hazir]', { state: 'attached' }); // the rows after the first screenful follow in slices
  assert.equal(await sayfa.locator('#satirlar tr[data-n]').count(), 600);
  assert.equal(await sayfa.textContent('#satirlar tr.sinir'), 'İlk 600 ürün gösteriliyor — aramayı daraltın (700 sonuç).');
  await sayfa.check('#hepsiSec');
  assert.equal(await sayfa.textContent('#sSecili'), '700');
  assert.equal(await sayfa.isEnabled('#btnToplu'), true);

  const hazir = () => sayfa.waitForSelector('#satirlar[data-hazir]', { state: 'attached' });
  await sayfa.fill('#ara', 'ürün 69');
  await hazir();
  assert.equal(await sayfa.locator('#satirlar tr[data-n]').count(), 11);
  assert.equal(await sayfa.locator('#satirlar tr.sinir').count(), 0);

  // Redrawn while another screen is shown (a merge does that): the rows past the first
  // screenful wait for the table to be shown, then all come.
  await sayfa.fill('#ara', '');
  await hazir();
  assert.equal(await sayfa.locator('#satirlar tr.sinir').count(), 1);
  const gizliyken = await sayfa.evaluate(async () => {
    ekranGoster('yazdir');
    ciz();
    // Turns enough for every slice of the old way (each slice queues the next behind these).
    for (let i = 0; i < 20; i++) await new Promise((r) => setTimeout(r, 0));
    return document.querySelectorAll('#satirlar tr[data-n]').length;
  });
  assert.ok(gizliyken < 600, `${gizliyken} rows drawn into the hidden table`);
  assert.equal(await sayfa.evaluate(() => $('#satirlar').hasAttribute('data-hazir')), false, 'not ready while rows wait');
  await sayfa.click('nav button[data-ekran=urunler]');
  await hazir();
  assert.equal(await sayfa.locator('#satirlar tr[data-n]').count(), 600);
  assert.equal(await sayfa.locator('#satirlar tr.sinir').count(), 1);
  await baglam.close();
});

test('the copies field stores a whole number from 1 to 99', async () => {
  const durumlar = [['150', 99, '99'], ['', 1, '1'], ['7', 7, '7'], ['0', 1, '1'], ['-4', 1, '1'], ['3.8', 3, '3']];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  for (const [girdi, beklenen, gorunen] of durumlar) {
    await sayfa.fill('#satirlar input.adet', girdi);
    await sayfa.press('#satirlar input.adet', 'Tab');
    assert.equal(await sayfa.inputValue('#satirlar input.adet'), gorunen, girdi);
    assert.equal((await depodakiler(sayfa))[0].adet, beklenen, girdi);
  }
  await baglam.close();
});

test('filters, Turkish category order and search', async () => {
  const urunler = [
    urun(1, { ad: 'ILIK SÜT', kategori: 'Zeytin', basildi: 2000 }),
    urun(2, { ad: 'Çay', kategori: 'Çay', eski: 20, fiyat: 15 }),
    urun(3, { ad: 'Kola', kategori: 'İçecek', barkod: '8690000000001', basildi: undefined }),
    urun(4, { ad: 'Su', kategori: 'Ilık', barkod: '1234567' }),
    urun(5, { ad: 'Cips', kategori: 'Cips', barkod: 'çç' }),
    urun(6, { ad: 'Şeker', kategori: 'Şeker' }),
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  const katlar = await sayfa.$$eval('#kat option', (o) => o.map((x) => x.textContent));
  assert.deepEqual(katlar, ['Tüm kategoriler', 'Cips', 'Çay', 'Ilık', 'İçecek', 'Şeker', 'Zeytin']);
  const adlar = () => sayfa.$$eval('#satirlar tr[data-n] .urun-ad', (d) => d.map((x) => x.textContent));
  // A search redraws the list a moment after the typing: compare once the table says it shows
  // what was asked for last.
  const bekle = () => sayfa.waitForSelector('#satirlar[data-hazir]', { state: 'attached' });

  const durumlar = [
    { suz: 'degisen', beklenen: ['Kola'] },
    { suz: 'indirim', beklenen: ['Çay'] },
    { suz: 'barkodsuz', beklenen: ['ILIK SÜT', 'Çay', 'Cips', 'Şeker'] }, // 13 digits with a wrong check digit is drawable
  ];
  for (const d of durumlar) {
    await sayfa.selectOption('#suz', d.suz);
    await bekle();
    assert.deepEqual(await adlar(), d.beklenen, d.suz);
  }
  await sayfa.selectOption('#suz', '');
  await sayfa.selectOption('#kat', 'Ilık');
  await bekle();
  assert.deepEqual(await adlar(), ['Su']);
  await sayfa.selectOption('#kat', '');
  await sayfa.fill('#ara', 'ılık');
  await bekle();
  assert.deepEqual(await adlar(), ['ILIK SÜT', 'Su']); // the name in capitals and the category
  assert.equal(await sayfa.isVisible('#satirlar .rozet.hata'), false);
  await sayfa.fill('#ara', '');
  await bekle();
  assert.deepEqual(await adlar(), urunler.map((u) => u.ad));
  assert.equal(await sayfa.getAttribute('#satirlar .rozet.hata', 'title'), 'Barkod doğrulanamadı');
  await baglam.close();
});

test('deleting the selection with Delete and one product from its dialog', async () => {
  const urunler = [urun(1), urun(2), urun(3), urun(4)];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.check('#satirlar tr[data-n="0"] input.sec');
  await sayfa.check('#satirlar tr[data-n="2"] input.sec');
  await sayfa.keyboard.press('Delete'); // the ticked box keeps the focus: it is no text field
  assert.equal(await onayla(sayfa), '2 seçili ürün silinsin mi?');
  await sayfa.waitForFunction(() => document.querySelector('#sUrun').textContent === '2');
  assert.equal(await sayfa.textContent('#sSecili'), '0');

  await sayfa.click('#satirlar tr[data-n="1"] button.duzenle');
  await sayfa.click('#uSil');
  await sayfa.waitForSelector('#dOnay:not([hidden])');
  await sayfa.click('#onayHayir'); // "no" keeps it and the dialog
  assert.equal(await sayfa.isVisible('#dUrun'), true);
  await sayfa.click('#uSil');
  assert.equal(await onayla(sayfa), '“Ürün 4” silinsin mi?');
  assert.equal(await sayfa.isVisible('#dUrun'), false);
  assert.deepEqual((await depodakiler(sayfa)).map((u) => u.id), ['u2']);
  await baglam.close();
});

test('keyboard: Escape closes dialogs, / and Ctrl+F search, Ctrl+P goes to the print screen', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  await sayfa.keyboard.press('Control+N');
  await sayfa.keyboard.press('Escape');
  assert.equal(await sayfa.isVisible('#dUrun'), false);
  await sayfa.keyboard.press('Control+P');
  assert.equal(await sayfa.isVisible('#ekYazdir'), true);
  await sayfa.keyboard.press('/');
  assert.equal(await sayfa.isVisible('#ekUrunler'), true);
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'ara');
  await sayfa.keyboard.type('/x'); // inside a text field "/" is just a character
  assert.equal(await sayfa.inputValue('#ara'), '/x');
  await sayfa.click('nav button[data-ekran=ayarlar]');
  await sayfa.keyboard.press('Control+f');
  assert.equal(await sayfa.isVisible('#ekUrunler'), true);
  await sayfa.keyboard.press('F11');
  assert.equal(await sayfa.evaluate(() => window.__host.tamEkranCagri), 1);
  await sayfa.fill('#ara', '');
  await sayfa.dblclick('#satirlar tr[data-n="0"] td:nth-child(3)'); // a double click on a row edits it
  assert.equal(await sayfa.textContent('#dUrunBaslik'), 'Ürünü düzenle');
  assert.equal(await sayfa.inputValue('#fAd'), 'Ürün 1');
  await baglam.close();
});

test('start-up: records without id get one, stored settings win, unknown keys survive', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, {
    urunler: [{ ad: 'Kimliksiz', fiyat: 5, kasaNo: 7 }],
    ayar: { sablon: 'yok-boyle', renk: '#7c3aed', gCer: false, bosluk: 3.5, magaza: 'Yıldız', bilinmeyen: 1 },
  });
  assert.equal(await sayfa.inputValue('#sablon'), 'a4-3x8');
  assert.equal(await sayfa.inputValue('#renk'), '#7c3aed');
  assert.equal(await sayfa.inputValue('#bosluk'), '3.5');
  assert.equal(await sayfa.isChecked('#gCer'), false);
  assert.equal(await sayfa.inputValue('#ayMagaza'), 'Yıldız');
  assert.equal(await sayfa.textContent('#hakkinda'), 'TARSEL · 1.1.0 · ZELKA ekosistemi');
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.selectOption('#sablon', 'a4-2x5');
  await sayfa.click('nav button[data-ekran=urunler]');
  await sayfa.fill('#satirlar input.adet', '2');
  await sayfa.press('#satirlar input.adet', 'Tab');
  const [u] = await depodakiler(sayfa);
  assert.ok(u.id);
  assert.equal(u.kasaNo, 7);
  await sayfa.waitForFunction(() => JSON.parse(window.__host.belgeler['etiket-ayar']).sablon === 'a4-2x5');
  const a = await sayfa.evaluate(() => JSON.parse(window.__host.belgeler['etiket-ayar']));
  assert.equal(a.bilinmeyen, 1);
  assert.equal(a.gBarkod, true);
  await baglam.close();
});

test('a hostile product name is shown as text everywhere', async () => {
  const kotu = '<img src=x onerror="window.__xss=1">';
  const { baglam, sayfa } = await tarselAc(tarayici, {
    urunler: [urun(1, { ad: kotu, kategori: '<b>k</b>', raf: '"><svg onload="window.__xss=2">', barkod: '<i>1' })],
    ayar: { magaza: '<script>window.__xss=3</script>', gRaf: true, renk: 'red;}</style><img src=x onerror="window.__xss=4">' },
  });
  assert.equal(await sayfa.textContent('#satirlar .urun-ad'), kotu);
  await sayfa.click('button.duzenle');
  assert.equal(await sayfa.inputValue('#fAd'), kotu);
  await sayfa.keyboard.press('Escape');
  await sayfa.check('#satirlar input.sec');
  await sayfa.click('nav button[data-ekran=yazdir]');
  assert.equal(await sayfa.textContent('#onizleme .e-ad'), kotu);
  await sayfa.click('nav button[data-ekran=urunler]');
  await sayfa.click('#btnIce');
  await sayfa.fill('#iceMetin', 'Barkod;Ürün adı;Fiyat\n1;' + kotu + ';5');
  assert.match(await sayfa.textContent('#iceOnizleme'), /İlk satır: <img/);
  assert.equal(await sayfa.evaluate(() => window.__xss), undefined);
  assert.equal(await sayfa.locator('img, #satirlar b, #satirlar i, #onizleme script').count(), 0);
  await baglam.close();
});
