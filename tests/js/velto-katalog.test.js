'use strict';
// VELTO's catalogue and lookup from the kiosk's own files: the codes a product is found under,
// the list's last entry winning, the other readings a scanner makes of a code, the table and its
// blocks as lists grow and are replaced, the discounts the idle screen shows, and what the result
// panel says of a product.
const test = require('node:test');
const assert = require('node:assert/strict');
const { veltoYukle } = require('./lib/velto-yukle');

const al = veltoYukle(['katalog.js', 'sonuc-bilgisi.js']);
const katalogYeni = al('katalogYeni');
const katalogdaBul = al('katalogdaBul');
const sonucBilgisi = al('sonucBilgisi');
const duz = (v) => JSON.parse(JSON.stringify(v));

// A catalogue of the given entries, each with its stored text, as a reading makes it.
function katalog(liste, gibi) {
  const k = katalogYeni(gibi);
  for (const p of liste) k.ekle(p, JSON.stringify(p));
  return k;
}
const ad = (p) => (p ? p.ad : null);

test('a product is found under its barcode and its completed EAN code; the last entry for a code wins', () => {
  const k = katalog([
    { barkod: '869000000001', ad: 'On iki hane' },
    { barkod: '7000000', ad: 'Yedi hane' },
    { barkod: '8690000000005', ad: 'İlk' },
    { barkod: '8690000000005', ad: 'Son' },
    { barkod: 8690000000029, ad: 'Sayı' },
    { barkod: '  4006381333931 ', ad: 'Boşluklu' },
    { barkod: 'ABC-123', ad: 'Harfli' },
    { barkod: '8690000000012', ad: 'Tamamlanmış hâliyle sonra gelen' },
  ]);
  const durumlar = [
    ['869000000001', 'On iki hane'],
    // The completed form of the 12-digit code was entered again later, by a product of its own.
    ['8690000000012', 'Tamamlanmış hâliyle sonra gelen'],
    ['7000000', 'Yedi hane'],
    ['70000009', 'Yedi hane'],
    ['8690000000005', 'Son'],
    ['8690000000029', 'Sayı'],
    ['  4006381333931 ', 'Boşluklu'],
    ['4006381333931', 'Boşluklu'],
    ['ABC-123', 'Harfli'],
    ['abc-123', null],
    ['869000000000', null],
    ['', null],
  ];
  for (const [kod, beklenen] of durumlar) assert.equal(ad(k.bul(kod)), beklenen, JSON.stringify(kod));
  // The 12 and the 7 digits with their completed forms, the 13 digits, the number, the spaced
  // code and its trimmed form, the letters; the later 8690000000012 takes an existing code.
  assert.equal(k.kodSayisi(), 9);
  assert.equal(k.adet(), 8);
  assert.equal(k.enUzun(), 16);
});

test('entries that are no products, and products without a barcode, are kept but found under nothing', () => {
  const liste = [null, 5, 'metin', [1, 2], { ad: 'Barkodsuz', fiyat: 3 }, { barkod: '', ad: 'Boş' }, { barkod: '1', ad: 'Bir' }];
  const k = katalog(liste);
  assert.equal(k.adet(), liste.length);
  assert.deepEqual(duz(k.hepsi()), liste, 'every entry comes back as stored, in order');
  for (const kod of ['null', '5', 'metin', 'Barkodsuz', '3']) assert.equal(k.bul(kod), null, kod);
  assert.equal(ad(k.bul('1')), 'Bir');
  assert.equal(k.sira('1'), 6);
  assert.equal(k.kodSayisi(), 1);
});

test('codes are plain texts: names of object properties find only the products stored under them', () => {
  const k = katalog([{ barkod: '__proto__', ad: 'Proto' }, { barkod: 'constructor', ad: 'Kurucu' }]);
  assert.equal(ad(k.bul('__proto__')), 'Proto');
  assert.equal(ad(k.bul('constructor')), 'Kurucu');
  for (const kod of ['toString', 'hasOwnProperty', 'valueOf']) assert.equal(k.bul(kod), null, kod);
});

test('two codes whose digests the table cannot tell apart are each found as themselves', () => {
  const kodOzeti = al('kodOzeti');
  const [a, b] = ['8691000667786', '8691001526240'];
  assert.equal(kodOzeti(a), kodOzeti(b), 'the two codes share a digest');
  const k = katalog([{ barkod: a, ad: 'A' }, { barkod: b, ad: 'B' }, { barkod: a, ad: 'A yeni' }]);
  assert.equal(ad(k.bul(a)), 'A yeni');
  assert.equal(ad(k.bul(b)), 'B');
  assert.equal(k.kodSayisi(), 2);
  assert.equal(k.yenidenIndeksle(), 2);
  assert.equal(ad(k.bul(a)), 'A yeni');
  assert.equal(ad(k.bul(b)), 'B');
});

test('the scanner\'s other readings: a UPC-A reading finds its EAN-13, and the reverse', () => {
  const k = katalog([
    { barkod: '0123456789012', ad: 'Sıfırla başlayan' },
    { barkod: '869000000001', ad: 'On iki hane' },
    { barkod: '8690000000005', ad: 'Süt' },
  ]);
  const durumlar = [
    ['8690000000005', 'Süt'],
    ['123456789012', 'Sıfırla başlayan'], // 12 digits: tried as "0" + the code
    ['0869000000001', 'On iki hane'], // 13 beginning with "0": tried without the zero
    ['8690000000012', 'On iki hane'], // the completed form in the index
    ['8690000000013', null],
    ['1123456789012', null], // 13 digits not beginning with "0" are not cut
    ['23456789012', null], // 11 digits are not padded
    ['00123456789012', null],
  ];
  for (const [kod, beklenen] of durumlar) assert.equal(ad(katalogdaBul(k, kod)), beklenen, kod);
});

test('a large list: the table grows, every product is found, a text longer than a block has one of its own', () => {
  const BLOK = al('BLOK');
  const liste = [];
  for (let i = 0; i < 20000; i++) liste.push({ id: 'u' + i, barkod: '869' + (2000000000 + i), ad: 'Ürün ' + i, fiyat: 1 + i / 100 });
  liste.splice(777, 0, { barkod: 'UZUN', ad: 'x'.repeat(BLOK + 10) });
  const k = katalog(liste);
  assert.equal(k.adet(), liste.length);
  assert.equal(k.kodSayisi(), liste.length);
  for (let i = 0; i < 20000; i += 37) assert.equal(ad(k.bul('869' + (2000000000 + i))), 'Ürün ' + i);
  assert.equal(k.bul('UZUN').ad.length, BLOK + 10);
  assert.equal(ad(k.kayit(778)), 'Ürün 777');
  assert.deepEqual(duz(k.hepsi()), liste);
  // Made up front for the size of another (a refresh of the list in use): the same catalogue.
  const k2 = katalog(liste, k);
  assert.equal(k2.kodSayisi(), k.kodSayisi());
  assert.equal(ad(k2.bul('8692000019999')), 'Ürün 19999');
  assert.equal(k2.yenidenIndeksle(), liste.length);
  assert.equal(ad(k2.bul('8692000000000')), 'Ürün 0');
});

test('a catalogue given up lends its blocks to the next, which holds only its own texts', () => {
  const yedek = al('yedekBloklar');
  const eski = katalog(Array.from({ length: 3000 }, (_, i) => ({ barkod: 'E' + i, ad: 'Eski '.repeat(80) + i })));
  yedek.length = 0;
  eski.birak();
  const verilen = yedek.length;
  assert.ok(verilen >= 1, 'its full blocks are spare now');
  const yeni = katalog(Array.from({ length: 10 }, (_, i) => ({ barkod: 'Y' + i, ad: 'Yeni ' + i })));
  assert.equal(yedek.length, verilen - 1, 'one spare block taken');
  for (let i = 0; i < 10; i++) assert.equal(ad(yeni.bul('Y' + i)), 'Yeni ' + i);
  assert.equal(yeni.bul('E1'), null);
  assert.deepEqual(duz(yeni.hepsi()).map((p) => p.ad), Array.from({ length: 10 }, (_, i) => 'Yeni ' + i));
});

test('the idle screen\'s discounts: the eight largest relative ones, ties in list order', () => {
  const liste = [
    { ad: 'Yarı', fiyat: 5, eski: 10 },
    { ad: 'Bedava', fiyat: 0, eski: 10 },
    { ad: 'Aynı', fiyat: 10, eski: 10 },
    { ad: 'Pahalı', fiyat: 12, eski: 10 },
    { ad: 'Metin', fiyat: '4,5', eski: '9' },
    ...[10, 20, 30, 40, 60, 70, 80].map((y) => ({ ad: '%' + y, fiyat: 100 - y, eski: 100 })),
    { ad: 'Yarı ikinci', fiyat: 50, eski: 100 },
    { ad: '%5', fiyat: 95, eski: 100 },
  ];
  const k = katalog(liste);
  assert.deepEqual(
    duz(k.indirimler()).map((d) => d.ad),
    ['%80', '%70', '%60', 'Yarı', 'Metin', 'Yarı ikinci', '%40', '%30'],
  );
  assert.deepEqual(duz(k.indirimler()[3]), { ad: 'Yarı', f: 5, e: 10, o: 0.5 });
  assert.deepEqual(duz(katalog([]).indirimler()), []);
});

test('the result panel: chips, the price split at its comma, discount and unit price', () => {
  const durumlar = [
    [
      { ad: 'Tam Yağlı Süt', fiyat: 42.5, eski: 50, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A3', kategori: 'Süt ürünleri' },
      { cipler: ['1 lt', 'Menşe: Türkiye', 'Reyon A3', 'Süt ürünleri'], tam: '42', kurus: ',50 ₺', indirimde: true, rozet: '%15 İNDİRİM', eski: '₺50,00', birim: '₺42,50 / lt' },
    ],
    [
      { ad: 'Beyaz Peynir', fiyat: 45, birim: 'g', miktar: 1500 },
      { cipler: ['1.500 g'], tam: '45', kurus: ',00 ₺', indirimde: false, rozet: null, eski: null, birim: '₺30,00 / kg' },
    ],
    [
      { ad: 'Aynı fiyat', fiyat: 30, eski: 30, miktar: 0, mensei: '  ', raf: '', kategori: '' },
      { cipler: [], tam: '30', kurus: ',00 ₺', indirimde: false, rozet: null, eski: null, birim: null },
    ],
    [
      { ad: 'Koli', fiyat: 1234567.5, birim: 'koli', miktar: 3, kategori: ' Toptan ' },
      { cipler: ['3', 'Toptan'], tam: '1.234.567', kurus: ',50 ₺', indirimde: false, rozet: null, eski: null, birim: null },
    ],
    [
      { ad: 'Bedava', fiyat: 0, eski: 10, birim: 'adet', miktar: 2 },
      { cipler: ['2 adet'], tam: '0', kurus: ',00 ₺', indirimde: false, rozet: null, eski: null, birim: null },
    ],
    [
      { ad: 'Yuvarlanan', fiyat: '19,99', eski: '29,99' },
      { cipler: [], tam: '19', kurus: ',99 ₺', indirimde: true, rozet: '%33 İNDİRİM', eski: '₺29,99', birim: null },
    ],
  ];
  for (const [p, beklenen] of durumlar) {
    const b = sonucBilgisi(p);
    assert.equal(b.ad, p.ad);
    assert.deepEqual(duz({ ...b, ad: undefined }), beklenen, p.ad);
  }
  assert.equal(sonucBilgisi({ ad: 5, fiyat: 1 }).ad, '5');
  assert.equal(sonucBilgisi({ fiyat: 1 }).ad, '');
});
