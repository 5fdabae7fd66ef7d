'use strict';
// Searching with or without Turkish letters, and a spreadsheet's rows of cells read as
// import rows: the page library's parts that need no page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();
// Values made in the library's own context, as plain values of this one.
const duz = (v) => JSON.parse(JSON.stringify(v));

test('katla folds both sides the same way, case by the Turkish rules', () => {
  const tablo = [
    ['Müşteri', 'musteri'],
    ['MÜŞTERİ', 'musteri'],
    ['musteri', 'musteri'],
    ['MUSTERI', 'musteri'], // a dotless capital I, folded like İ
    ['Çay', 'cay'],
    ['ÇAY', 'cay'],
    ['Islak', 'islak'],
    ['ISLAK', 'islak'],
    ['İzmir', 'izmir'],
    ['ığdır', 'igdir'],
    ['Ağaç', 'agac'],
    ['Şöför Ünü', 'sofor unu'],
    ['Kâğıt', 'kagit'],
    ['Hâlâ', 'hala'],
    ['Millî', 'milli'],
    ['Mahkûm', 'mahkum'],
    ['ÂLİ', 'ali'],
    ['Ç', 'c'],
    ['8690000000005', '8690000000005'],
    ['', ''],
    [null, ''],
    // A letter stored as a base and a combining mark folds like the one character.
    ['C\u0327ay', 'cay'],
    ['I\u0307zmir', 'izmir'],
    ['Çay bardağı 6’lı', 'cay bardagi 6’li'],
  ];
  for (const [metin, beklenen] of tablo) assert.equal(ZK.katla(metin), beklenen, String(metin));
  // Folding a lower-cased text keeps its length, so a place found in one stands in the other.
  for (const [metin] of tablo) {
    const k = ZK.kucuk(metin);
    if (!/[\u0300-\u036f]/.test(k)) assert.equal(ZK.katlaKucuk(k).length, k.length, String(metin));
  }
});

test('aramaDerecesi: the name exact first, then folded, then contained as typed, then contained folded', () => {
  const derece = (q, ...alanlar) => ZK.aramaDerecesi(ZK.aramaHazirla(q), alanlar);
  const tablo = [
    [['çay', 'Çay'], 0],
    [['ÇAY', 'çay'], 0],
    [['cay', 'Çay'], 1],
    [['cay', 'ÇAY'], 1],
    [['çay', 'Çay bardağı'], 2],
    [['cay', 'Çay bardağı'], 3],
    [['cay', 'Cay bardağı'], 2],
    [['musteri', 'MARUN', 'Müşteri, teklif ve satış takibi'], 3],
    [['marun', 'MARUN', 'Müşteri, teklif ve satış takibi'], 0],
    [['  marun ', 'MARUN', ''], 0],
    [['kahve', 'Çay'], -1],
    [['', 'Çay'], 3], // an empty search finds everything
    // Only the name counts as exact; a description is a text that holds it.
    [['kasa', 'Stok', 'Kasa'], 2],
    [['kasa', 'Stok', 'KAŞA'], 3],
    // Across the texts, joined by a space as the search box reads them.
    [['orben ön', 'ORBEN', 'Ön muhasebe'], 2],
    [['orben on', 'ORBEN', 'Ön muhasebe'], 3],
  ];
  for (const [[q, ...alanlar], beklenen] of tablo) assert.equal(derece(q, ...alanlar), beklenen, q + ' / ' + alanlar.join('|'));
});

test('rows of cells import as pasted text does, numbers kept whole', () => {
  const satirlar = [
    ['Barkod', 'Ürün adı', 'Satış fiyatı', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori'],
    [8690000000005, 'Çaykur Rize Çayı 1 kg', 189.9, 209.9, 'Kilogram', 1, 'Türkiye', 'A-01', 'İçecek'],
    [null, null, null],
    ['0012345678905', ' Boşluklu ad ', '12,50', null, 'g', '500', null, null, null],
    [96385074, 'Sakız', 3.5],
    [1e22, 'Uzun', 1],
    [null, "'=1+1", 5],
  ];
  const r = duz(ZK.urunleriCoz(satirlar));
  assert.deepEqual(r, [
    { barkod: '8690000000005', ad: 'Çaykur Rize Çayı 1 kg', fiyat: 189.9, eski: 209.9, birim: 'kg', miktar: 1, mensei: 'Türkiye', raf: 'A-01', kategori: 'İçecek' },
    { barkod: '0012345678905', ad: 'Boşluklu ad', fiyat: 12.5, eski: 0, birim: 'g', miktar: 500, mensei: '', raf: '', kategori: '' },
    { barkod: '96385074', ad: 'Sakız', fiyat: 3.5, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
    { barkod: '10000000000000000000000', ad: 'Uzun', fiyat: 1, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
    // A formula defused by an export is given back, as from pasted text.
    { barkod: '', ad: '=1+1', fiyat: 5, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
  ]);
  // Without a header the fixed positions, the first row included.
  assert.deepEqual(duz(ZK.urunleriCoz([[8690000000012, 'Makarna', 15.9]])).map((x) => [x.barkod, x.ad, x.fiyat]), [['8690000000012', 'Makarna', 15.9]]);
  assert.deepEqual(duz(ZK.urunleriCoz([])), []);
});

test('the text shown for rows of cells reads back to the same rows', () => {
  const satirlar = [
    ['Barkod', 'Ürün adı', 'Fiyat', 'Miktar'],
    [8690000000005, 'Kahve "Türk"\t100 g', 1234.56, 1.375],
    [12345670, 'İki\nsatır', 0.5, 0.25],
  ];
  const metin = ZK._ic.tabloMetni(satirlar);
  assert.equal(metin.split('\n')[0], 'Barkod\tÜrün adı\tFiyat\tMiktar');
  assert.deepEqual(duz(ZK.urunleriCoz(metin)), duz(ZK.urunleriCoz(satirlar)));
});
