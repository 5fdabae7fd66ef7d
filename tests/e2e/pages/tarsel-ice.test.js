'use strict';
// TARSEL import dialog: preview counts, merge by barcode, file reading and bad files.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler } = require('../lib/tarsel');

// The Turkish ANSI code page for the letters these tests use.
const CP1254 = { Ş: 0xDE, ş: 0xFE, ı: 0xFD, İ: 0xDD, ğ: 0xF0, Ğ: 0xD0, ü: 0xFC, Ü: 0xDC, ö: 0xF6, Ö: 0xD6, ç: 0xE7, Ç: 0xC7 };
function cp1254(t) { return Buffer.from(Array.from(t, (c) => CP1254[c] ?? c.charCodeAt(0))); }

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const LISTE = [
  urun(1, { barkod: '8690000000005', ad: 'Eski ad', fiyat: 40, birim: 'kg', miktar: 1, fiyatTarih: 1000, basildi: 2000 }),
  urun(2, { barkod: '12345670', ad: 'Su', fiyat: 5, birim: 'adet' }),
];

test('import rows merge by barcode as given', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: LISTE, ayar: { mensei: 'Türkiye' } });
  await sayfa.click('#btnIce');
  assert.equal(await sayfa.textContent('#iceOnizleme'), 'Henüz okunacak satır yok.');
  assert.equal(await sayfa.isDisabled('#iceAktar'), true);
  await sayfa.fill('#iceMetin', [
    'Barkod;Ürün adı;Fiyat;Birim;Menşe',
    '8690000000005;Yeni ad;;adet;',      // rename only: price, mark and unit stay
    '12345670;;;lt;',                    // unit from the row
    '5555555555;Yeni ürün;12,5;kg;',     // new …
    '5555555555;Yeni ürün 2;13;;İtalya', // … and updated by the same import
    ';Barkodsuz;7;;',
    ';Fiyatsız;;;',                      // neither update nor valid new product: skipped
  ].join('\n'));
  // The preview says what the import then does: the row that updates the product another row
  // added counts as no price update, the row without a price as skipped.
  assert.equal(await sayfa.textContent('#iceOnizleme'),
    '6 satır okundu · 2 yeni ürün · 0 fiyat güncellemesi · 2 ürünün bilgileri güncellenecek · 1 satır atlanacak (ad ya da fiyat yok). İlk satır: Yeni ad · ₺0,00');
  await sayfa.click('#iceAktar');
  assert.equal(await sayfa.isVisible('#dIce'), false);
  assert.equal((await bildirimler(sayfa)).at(-1).metin,
    '2 ürün eklendi, 0 ürünün fiyatı güncellendi. 2 ürünün bilgileri güncellendi. 1 satır atlandı (ad ya da fiyat yok).');

  const depo = await depodakiler(sayfa);
  const [a, b, c, d] = depo;
  assert.equal(depo.length, 4);
  assert.deepEqual([a.ad, a.fiyat, a.birim, a.fiyatTarih, a.basildi], ['Yeni ad', 40, 'kg', 1000, 2000]);
  assert.deepEqual([b.ad, b.birim, b.fiyat], ['Su', 'lt', 5]);
  assert.deepEqual([c.barkod, c.ad, c.fiyat, c.birim, c.mensei, c.adet], ['5555555555', 'Yeni ürün 2', 13, 'kg', 'İtalya', 1]);
  assert.ok(c.fiyatTarih >= c.eklendi && c.id);
  assert.deepEqual([d.barkod, d.ad, d.fiyat, d.mensei], ['', 'Barkodsuz', 7, 'Türkiye']);
  assert.equal(await sayfa.textContent('#sSecili'), '0'); // imported products are not selected
  assert.equal(await sayfa.textContent('#sDegisen'), '2');
  await baglam.close();
});

test('prices typed the Turkish way import whole, and a negative price never replaces one', async () => {
  const liste = [...LISTE, urun(3, { barkod: '96385074', ad: 'Sakız', fiyat: 3.5, eski: 4, fiyatTarih: 1000, basildi: 2000 })];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: liste });
  await sayfa.click('#btnIce');
  await sayfa.fill('#iceMetin', [
    'Barkod;Ürün adı;Fiyat;Eski fiyat',
    '8690000000005;Eski ad;1.500;15.000', // thousands with dots: 1500, old price 15000
    '12345670;Su;-5;',                    // negative price: name kept, price untouched
    '96385074;Sakız 2;3;-4',              // negative old price: the price pair is not taken
    ';Eksi;-7;',                          // and no new product from it
  ].join('\n'));
  assert.equal(await sayfa.textContent('#iceOnizleme'),
    '4 satır okundu · 0 yeni ürün · 1 fiyat güncellemesi · 1 ürünün bilgileri güncellenecek · 1 ürün değişmeyecek. İlk satır: Eski ad · ₺1.500,00 3 satırın fiyatı okunamadı.');
  await sayfa.click('#iceAktar');
  assert.equal((await bildirimler(sayfa)).at(-1).metin,
    '0 ürün eklendi, 1 ürünün fiyatı güncellendi. 1 ürünün bilgileri güncellendi. 1 ürün değişmedi. 3 satırın fiyatı okunamadı.');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.ad, u.fiyat, u.eski, u.fiyatTarih > 1000]), [
    ['Eski ad', 1500, 15000, true], ['Su', 5, 0, false], ['Sakız 2', 3.5, 4, false],
  ]);
  await baglam.close();
});

test('a pasted list without header reads barcode, name and price by position', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: LISTE });
  await sayfa.click('#btnIce');
  await sayfa.fill('#iceMetin', '8690000000012;Makarna 500 g;15,90\n8690000000029;Pirinç 1 kg;42\n12345670;Su 0,5 lt;6,5');
  assert.match(await sayfa.textContent('#iceOnizleme'), /^3 satır okundu · 2 yeni ürün · 1 fiyat güncellemesi\./);
  await sayfa.click('#iceAktar');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.barkod, u.ad, u.fiyat]), [
    ['8690000000005', 'Eski ad', 40], ['12345670', 'Su 0,5 lt', 6.5], ['8690000000012', 'Makarna 500 g', 15.9], ['8690000000029', 'Pirinç 1 kg', 42],
  ]);
  await baglam.close();
});

test('a chosen file is read as UTF-8, or as Windows-1254 when UTF-8 does not fit', async () => {
  const metin = 'Barkod;Ürün adı;Fiyat\n1;Şekerli ılık süt;12,5\n';
  const durumlar = [
    { ad: 'utf8.csv', bayt: Buffer.from('\uFEFF' + metin, 'utf8') },
    { ad: 'ansi.csv', bayt: cp1254(metin) },
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  for (const d of durumlar) {
    await sayfa.click('#btnIce');
    await sayfa.setInputFiles('#iceDosya', { name: d.ad, mimeType: 'text/csv', buffer: d.bayt });
    await sayfa.waitForFunction(() => document.getElementById('iceMetin').value !== '');
    assert.equal(await sayfa.textContent('#iceOnizleme'), '1 satır okundu · 1 yeni ürün · 0 fiyat güncellemesi. İlk satır: Şekerli ılık süt · ₺12,50', d.ad);
    await sayfa.keyboard.press('Escape');
  }
  await baglam.close();
});

test('files that are not product lists give a notice, no rows and no change', async () => {
  const pdf = Buffer.concat([Buffer.from('%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 20 /Filter /FlateDecode >>\nstream\n', 'latin1'), Buffer.from([0x78, 0x9c, 0, 1, 2, 3, 0xff, 0xfe]), Buffer.from('\nendstream\n', 'latin1')]);
  const ikili = Buffer.alloc(4096, 0); for (let i = 0; i < ikili.length; i++) ikili[i] = (i * 7919) % 256;
  const durumlar = [
    { ad: 'fatura.pdf', bayt: pdf, metin: /bir ürün listesi değil/ },
    { ad: 'resim.csv', bayt: ikili, metin: /bir ürün listesi değil/ },
    { ad: 'dev.csv', boyut: 17 * 1024 * 1024, metin: /^Dosya çok büyük \(17 MB\)/ },
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: LISTE });
  await sayfa.click('#btnIce');
  for (const d of durumlar) {
    await sayfa.evaluate(() => document.getElementById('bildirim').replaceChildren());
    if (d.boyut) {
      // Made in the page: sending tens of megabytes through the driver only slows the test.
      await sayfa.evaluate(({ ad, boyut }) => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(boyut).fill(0x41)], ad));
        const g = document.getElementById('iceDosya');
        g.files = dt.files;
        g.dispatchEvent(new Event('change', { bubbles: true }));
      }, d);
    } else {
      await sayfa.setInputFiles('#iceDosya', { name: d.ad, mimeType: 'application/octet-stream', buffer: d.bayt });
    }
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
    const [b] = await bildirimler(sayfa);
    assert.match(b.metin, d.metin, d.ad);
    assert.equal(b.tur, 'h', d.ad);
    assert.equal(await sayfa.inputValue('#iceMetin'), '', d.ad);
    assert.equal(await sayfa.isDisabled('#iceAktar'), true, d.ad);
  }
  assert.equal((await depodakiler(sayfa)).length, 2);
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

// A drop as the browser delivers it: dragover, then drop, on what is under the pointer.
function birak(sayfa, secici, dosyalar) {
  return sayfa.evaluate(({ secici, dosyalar }) => {
    const dt = new DataTransfer();
    for (const d of dosyalar) dt.items.add(new File([d.metin], d.ad, { type: d.tur || '' }));
    const hedef = document.querySelector(secici);
    const uzerinde = new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true });
    hedef.dispatchEvent(uzerinde);
    const birakma = new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true });
    hedef.dispatchEvent(birakma);
    return { kabul: uzerinde.defaultPrevented, alindi: birakma.defaultPrevented };
  }, { secici, dosyalar });
}

test('a file dropped on the program opens the import with it; not while another dialog is in use', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: LISTE });
  const liste = { ad: 'fiyatlar.csv', tur: 'text/csv', metin: 'Barkod;Ürün adı;Fiyat\n1;Şekerli ılık süt;12,5\n' };
  assert.deepEqual(await birak(sayfa, 'main', [liste]), { kabul: true, alindi: true });
  await sayfa.waitForFunction(() => document.getElementById('iceMetin').value !== '');
  assert.equal(await sayfa.isVisible('#dIce'), true);
  assert.equal(await sayfa.textContent('#iceDosyaAd'), 'fiyatlar.csv');
  assert.equal(await sayfa.textContent('#iceOnizleme'), '1 satır okundu · 1 yeni ürün · 0 fiyat güncellemesi. İlk satır: Şekerli ılık süt · ₺12,50');

  // Dropped again onto the open import: the new file replaces the text.
  await birak(sayfa, '#dIce', [{ ad: 'ikinci.csv', metin: 'Barkod;Ürün adı;Fiyat\n2;Çay;30\n3;Kahve;90\n' }]);
  await sayfa.waitForFunction(() => document.getElementById('iceDosyaAd').textContent === 'ikinci.csv');
  assert.match(await sayfa.textContent('#iceOnizleme'), /^2 satır okundu/);
  await sayfa.keyboard.press('Escape');

  // With the product dialog open, a drop changes nothing there.
  await sayfa.keyboard.press('Control+n');
  await sayfa.waitForSelector('#dUrun:not([hidden])');
  await birak(sayfa, 'main', [liste]);
  assert.equal(await sayfa.isVisible('#dIce'), false);
  assert.equal(await sayfa.isVisible('#dUrun'), true);

  // Dragged text is not a file: left to the page.
  await sayfa.keyboard.press('Escape');
  const metin = await sayfa.evaluate(() => {
    const dt = new DataTransfer();
    dt.setData('text/plain', 'merhaba');
    const e = new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true });
    document.querySelector('main').dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.equal(metin, false);
  assert.equal(await sayfa.isVisible('#dIce'), false);
  await baglam.close();
});
