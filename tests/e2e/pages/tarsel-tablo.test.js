'use strict';
// TARSEL reads spreadsheet files: .xlsx and .ods made by LibreOffice Calc from a Turkish
// product list import with their prices and barcodes exact; files made here show what a
// spreadsheet program may also write; a file of another kind is refused in Turkish.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler } = require('../lib/tarsel');
const { zipYap, xlsxYap, odsYap } = require('../lib/zip');

const VERI = path.join(__dirname, '..', 'veri');
const oku = (ad) => fs.readFileSync(path.join(VERI, ad));

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

// The rows of urunler-kaynak.csv as they must reach the store: barcode, name, price, old
// price, unit, quantity, origin, shelf, category. Its empty row is gone.
const KAYNAK = [
  ['8690000000005', 'Çaykur Rize Çayı 1 kg', 189.9, 209.9, 'kg', 1, 'Türkiye', 'A-01', 'İçecek'],
  ['8691234567890', 'Toz Şeker 5 kg', 249.5, 0, 'kg', 5, 'Türkiye', 'B-12', 'Temel gıda'],
  ['8695550001113', "Islak Mendil 72'li", 34.75, 0, 'adet', 0, 'Türkiye', 'C-03', 'Kişisel bakım'],
  ['8697771234509', 'Ayçiçek Yağı 5 lt', 459.9, 499.9, 'lt', 5, 'Türkiye', 'B-02', 'Temel gıda'],
  ['8693334445559', 'Gül Suyu 250 ml', 42, 0, 'ml', 250, 'Isparta', 'D-07', 'Kişisel bakım'],
  ['8698889990004', 'Baldo Pirinç 25 kg', 1234.56, 0, 'kg', 25, 'Türkiye', 'E-01', 'Temel gıda'],
  ['8691112223337', 'Kahve "Türk" 100 g', 79.95, 0, 'g', 100, 'Türkiye', 'A-04', 'İçecek'],
  ['96385074', 'Sakız', 3.5, 0, 'adet', 0, '', '', 'Şekerleme'],
  ['8692468135794', 'Öğrenci Defteri A4', 27.5, 0, 'adet', 0, 'Türkiye', 'F-09', 'Kırtasiye'],
];
const alanlar = (u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim, u.miktar, u.mensei, u.raf, u.kategori];

async function dosyaSec(sayfa, ad, bayt) {
  await sayfa.evaluate(() => document.getElementById('bildirim').replaceChildren());
  await sayfa.setInputFiles('#iceDosya', { name: ad, mimeType: 'application/octet-stream', buffer: bayt });
  await sayfa.waitForFunction(() => document.getElementById('iceDosyaAd').textContent !== '' || document.querySelector('#bildirim .bld'));
}

for (const ad of ['urunler.xlsx', 'urunler.ods']) {
  test(`${ad} from LibreOffice Calc imports with its prices and barcodes exact`, async () => {
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
    await sayfa.click('#btnIce');
    await dosyaSec(sayfa, ad, oku(ad));
    assert.equal(await sayfa.textContent('#iceDosyaAd'), ad);
    assert.equal(await sayfa.textContent('#iceOnizleme'),
      '9 satır okundu · 9 yeni ürün · 0 fiyat güncellemesi. İlk satır: Çaykur Rize Çayı 1 kg · ₺189,90');
    // The rows are shown as text, each barcode with all its digits.
    const metin = await sayfa.inputValue('#iceMetin');
    assert.equal(metin.split('\n')[0], 'Barkod\tÜrün adı\tSatış fiyatı\tEski fiyat\tBirim\tMiktar\tMenşe\tRaf\tKategori');
    assert.ok(metin.includes('8690000000005\tÇaykur Rize Çayı 1 kg\t189,9\t209,9\tKilogram\t1\t'), metin);
    assert.ok(!/E\+/i.test(metin), metin);
    await sayfa.click('#iceAktar');
    assert.equal((await bildirimler(sayfa)).at(-1).metin, '9 ürün eklendi, 0 ürünün fiyatı güncellendi.');
    const depo = await depodakiler(sayfa);
    assert.deepEqual(depo.map(alanlar), KAYNAK);
    assert.equal(await sayfa.textContent('#sUrun'), '9');
    assert.deepEqual(sayfa.hatalar, []);
    await baglam.close();
  });
}

test('a spreadsheet updates known products by barcode; preview and result agree', async () => {
  const liste = [
    urun(1, { barkod: '8690000000005', ad: 'Çay', fiyat: 150, eski: 0, birim: 'kg', miktar: 1 }),
    urun(2, { barkod: '8691234567890', ad: 'Toz Şeker 5 kg', fiyat: 249.5, birim: 'kg', miktar: 5, mensei: 'Türkiye', raf: 'B-12', kategori: 'Temel gıda' }),
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: liste });
  await sayfa.click('#btnIce');
  await dosyaSec(sayfa, 'urunler.xlsx', oku('urunler.xlsx'));
  assert.equal(await sayfa.textContent('#iceOnizleme'),
    '9 satır okundu · 7 yeni ürün · 1 fiyat güncellemesi · 1 ürün değişmeyecek. İlk satır: Çaykur Rize Çayı 1 kg · ₺189,90');
  await sayfa.click('#iceAktar');
  assert.equal((await bildirimler(sayfa)).at(-1).metin, '7 ürün eklendi, 1 ürünün fiyatı güncellendi. 1 ürün değişmedi.');
  const depo = await depodakiler(sayfa);
  assert.equal(depo.length, 9);
  assert.deepEqual(alanlar(depo[0]), KAYNAK[0]);
  assert.ok(depo[0].fiyatTarih > 1000, 'the new price marks it changed');
  assert.equal(depo[1].fiyatTarih, 1000, 'an unchanged product keeps its mark');
  await baglam.close();
});

test('a spreadsheet file dropped on the program opens the import with it', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  const bayt = [...oku('urunler.ods')];
  await sayfa.evaluate((bayt) => {
    const dt = new DataTransfer();
    dt.items.add(new File([new Uint8Array(bayt)], 'urunler.ods'));
    for (const tur of ['dragover', 'drop']) document.querySelector('main').dispatchEvent(new DragEvent(tur, { dataTransfer: dt, bubbles: true, cancelable: true }));
  }, bayt);
  await sayfa.waitForFunction(() => document.getElementById('iceDosyaAd').textContent === 'urunler.ods');
  assert.match(await sayfa.textContent('#iceOnizleme'), /^9 satır okundu · 9 yeni ürün/);
  await baglam.close();
});

// What spreadsheet programs also write: rich text and phonetic runs in shared strings, inline
// strings, escaped characters, numbers in exponent form or with binary noise, cells skipped
// by their references, error cells, a second sheet.
test('xlsx parts as programs write them: the first sheet of the workbook, cells by their place', async () => {
  const xlsx = xlsxYap({
    ortak: [
      '<t>Barkod</t>', '<t>Ürün adı</t>', '<t>Fiyat</t>', '<t>Kategori</t>',
      '<r><t>Çay</t></r><r><rPr><b/></rPr><t xml:space="preserve"> Bardağı</t></r><rPh sb="0" eb="1"><t>ÇAY</t></rPh>',
      '<t>Züccaciye</t>', '<t>0012345678905</t>',
    ],
    sayfalar: [
      ['Fiyatlar',
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>' +
        '<row r="2"><c r="A2"><v>8.690000000005E12</v></c><c r="B2" t="s"><v>4</v></c><c r="C2"><v>89.900000000000006</v></c><c r="D2" t="s"><v>5</v></c></row>' +
        '<row r="4"></row>' +
        // Only B and C stand in this row, by their references.
        '<row r="5"><c r="B5" t="inlineStr"><is><t>Su_x0020_Bardağı</t></is></c><c r="C5" t="str"><f>1+2</f><v>12,5</v></c></row>' +
        // Cells without references follow one another.
        '<row r="6"><c t="s"><v>6</v></c><c t="inlineStr"><is><r><t>Kaşık</t></r></is></c><c><v>7</v></c></row>' +
        '<row r="7"><c r="A7"><v>8690000000029</v></c><c r="B7" t="inlineStr"><is><t>Hatalı</t></is></c><c r="C7" t="e"><v>#N/A</v></c></row>'],
      ['Eski', '<row r="1"><c r="A1" t="inlineStr"><is><t>Ürün adı</t></is></c><c r="B1" t="inlineStr"><is><t>Fiyat</t></is></c></row>' +
        '<row r="2"><c r="A2" t="inlineStr"><is><t>İkinci sayfadan</t></is></c><c r="B2"><v>1</v></c></row>'],
    ],
  });
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  await sayfa.click('#btnIce');
  await dosyaSec(sayfa, 'fiyat.xlsx', xlsx);
  // The error cell reads as no price: that row is skipped, and said so.
  assert.equal(await sayfa.textContent('#iceOnizleme'),
    '4 satır okundu · 3 yeni ürün · 0 fiyat güncellemesi · 1 satır atlanacak (ad ya da fiyat yok). İlk satır: Çay Bardağı · ₺89,90');
  await sayfa.click('#iceAktar');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => [u.barkod, u.ad, u.fiyat, u.kategori]), [
    ['8690000000005', 'Çay Bardağı', 89.9, 'Züccaciye'],
    ['', 'Su Bardağı', 12.5, ''],
    ['0012345678905', 'Kaşık', 7, ''],
  ]);
  await baglam.close();
});

test('ods rows as programs write them: repeated cells and rows, spaces, values, the first table', async () => {
  const h = (t) => `<table:table-cell office:value-type="string"><text:p>${t}</text:p></table:table-cell>`;
  const s = (v, g) => `<table:table-cell office:value-type="float" office:value="${v}"><text:p>${g ?? v}</text:p></table:table-cell>`;
  const bos = (n) => `<table:table-cell table:number-columns-repeated="${n}"/>`;
  const ods = odsYap(
    `<table:table-header-rows><table:table-row>${h('Barkod')}${bos(2)}${h('Ürün adı')}${h('Fiyat')}${bos(16000)}</table:table-row></table:table-header-rows>` +
    `<table:table-row table:number-rows-repeated="3">${bos(1024)}</table:table-row>` +
    `<table:table-row>${s('8690000000005', '8,69E+12')}${bos(2)}` +
      `<table:table-cell office:value-type="string"><text:p>Çay<text:s text:c="2"/>Bardağı</text:p><text:p>6’lı</text:p></table:table-cell>` +
      `<table:table-cell office:value-type="currency" office:currency="TRY" office:value="1234.5"><text:p>₺1.234,50</text:p></table:table-cell>${bos(16000)}</table:table-row>` +
    `<table:table-row-group><table:table-row table:number-rows-repeated="2"><table:covered-table-cell/>${bos(2)}${h('Kalem')}${s('7.25')}</table:table-row></table:table-row-group>` +
    `<table:table-row table:number-rows-repeated="1048000">${bos(1024)}</table:table-row>`,
    `<table:table-row>${h('Ürün adı')}${h('Fiyat')}</table:table-row><table:table-row>${h('İkinci tablodan')}${s('1')}</table:table-row>`,
  );
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  await sayfa.click('#btnIce');
  await dosyaSec(sayfa, 'fiyat.ods', ods);
  assert.equal(await sayfa.textContent('#iceOnizleme'),
    '3 satır okundu · 3 yeni ürün · 0 fiyat güncellemesi. İlk satır: Çay  Bardağı\n6’lı · ₺1.234,50');
  await sayfa.click('#iceAktar');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => [u.barkod, u.ad, u.fiyat]), [
    ['8690000000005', 'Çay  Bardağı\n6’lı', 1234.5], ['', 'Kalem', 7.25], ['', 'Kalem', 7.25],
  ]);
  await baglam.close();
});

test('files of other kinds are refused in Turkish, naming the kinds that are read', async () => {
  const TURLER = /Okunan dosyalar: Excel \(\.xlsx\), OpenDocument hesap tablosu \(\.ods\), CSV ve metin \(\.txt\)\.$/;
  const xlsx = oku('urunler.xlsx');
  const docx = zipYap([
    ['[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'],
    ['_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>'],
    ['word/document.xml', '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body/></w:document>'],
  ]);
  const kitap = (sayfa, ek) => zipYap([
    ['[Content_Types].xml', '<Types/>'],
    ['xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets><sheet name="A" sheetId="1"/></sheets></workbook>'],
    ['xl/worksheets/sheet1.xml', sayfa, ek],
  ]);
  // Inflated past any list's size: a few hundred kilobytes that would become 130 MB.
  const sisik = kitap(Buffer.alloc(130 * 1024 * 1024, 0x20));
  const yalanci = kitap(Buffer.alloc(130 * 1024 * 1024, 0x20), { boyut: 1000 });
  // A sheet whose bytes are no deflated data.
  const bozuk = kitap(Buffer.from('bu sıkıştırılmış veri değil'), { ham: true });
  const ole = Buffer.concat([Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]), Buffer.alloc(4096, 7)]);
  const durumlar = [
    { ad: 'eski.xls', bayt: ole, metin: /^Bu dosya eski Excel biçiminde \(\.xls\) ya da parolalı; okunamıyor\./ },
    { ad: 'mektup.docx', bayt: docx, metin: /^Bu dosya bir ürün listesi değil\./ },
    { ad: 'yarim.xlsx', bayt: xlsx.subarray(0, xlsx.length >> 1), metin: /^Bu tablo dosyası okunamadı; bozuk ya da eksik olabilir\./ },
    { ad: 'bozuk.xlsx', bayt: bozuk, metin: /^Bu tablo dosyası okunamadı; bozuk ya da eksik olabilir\./ },
    { ad: 'resim.png', bayt: Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'), metin: /^Bu dosya bir ürün listesi değil\./ },
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  await sayfa.click('#btnIce');
  for (const d of durumlar) {
    await dosyaSec(sayfa, d.ad, d.bayt);
    const [b] = await bildirimler(sayfa);
    assert.match(b.metin, d.metin, d.ad);
    assert.match(b.metin, TURLER, d.ad);
  }
  // Refused by the size it states, and by the bytes it inflates to when it states less.
  for (const [ad, bayt] of [['dev.xlsx', sisik], ['yalanci.xlsx', yalanci]]) {
    await dosyaSec(sayfa, ad, bayt);
    const [b] = await bildirimler(sayfa);
    assert.match(b.metin, /^Bu tablo dosyası açılınca çok büyük oluyor\./, ad);
    assert.equal(b.tur, 'h');
  }
  assert.equal(await sayfa.inputValue('#iceMetin'), '');
  assert.equal(await sayfa.isDisabled('#iceAktar'), true);
  assert.equal((await depodakiler(sayfa)).length, 1);
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});
