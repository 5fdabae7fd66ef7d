'use strict';
// Spreadsheet import (delimiter, quoting, header recognition, units) and CSV export.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();
const { csv, sutunlar, birimCoz, ALAN } = ZK._ic;
const duz = (v) => JSON.parse(JSON.stringify(v));

test('csv picks the most frequent delimiter of the first line, ties going tab, semicolon, comma', () => {
  const tablo = [
    ['a;b;c,d,e\n1;2;3,4,5', [['a', 'b', 'c,d,e'], ['1', '2', '3,4,5']]],
    ['a,b,c;d\n1,2,3;4', [['a', 'b', 'c;d'], ['1', '2', '3;4']]],
    ['a\tb;c\n1\t2;3', [['a', 'b;c'], ['1', '2;3']]],
    ['a;b,c\n1;2,3', [['a', 'b,c'], ['1', '2,3']]],
    ['abc\n1;2;3\tx', [['abc'], ['1;2;3', 'x']]],             // nothing on the first line: tab
    ['a;b\r\n1,2,3,4', [['a', 'b'], ['1,2,3,4']]],             // only the first line counts
  ];
  for (const [girdi, beklenen] of tablo) assert.deepEqual(duz(csv(girdi)), beklenen, JSON.stringify(girdi));
});

test('csv handles quotes, line endings, blank rows and a byte-order mark', () => {
  const tablo = [
    ['\uFEFFa;b', [['a', 'b']]],
    ['"x;y";"iki\nsatır";"der ki ""merhaba"""', [['x;y', 'iki\nsatır', 'der ki "merhaba"']]],
    ['ab"c;d"e;f', [['abc;de', 'f']]],                        // a quote opens mid-field too
    ['a;"bc\nd', [['a', 'bc\nd']]],                            // unclosed quote runs to the end
    ['"";x', [['', 'x']]],
    ['a;b\r\nc;d\re;f\ng;h', [['a', 'b'], ['c', 'd'], ['e', 'f'], ['g', 'h']]],
    ['a;b\n\n;;\n ; \n\r\nc;d\n', [['a', 'b'], ['c', 'd']]],   // blank and delimiter-only rows drop
    [' a ; b ', [[' a ', ' b ']]],                             // fields stay untrimmed
    ['a;b;\n;;c', [['a', 'b', ''], ['', '', 'c']]],
    ['', []],
    ['\n\n', []],
    // plain rows and rows with quotes in turn, a quoted line break among them
    ['a;b\r\n"c\r\nd";e\rf;g\n"h""";i\r\nj;k', [['a', 'b'], ['c\r\nd', 'e'], ['f', 'g'], ['h"', 'i'], ['j', 'k']]],
    ['a;b;"c;d"\ne;;f\r\ng', [['a', 'b', 'c;d'], ['e', '', 'f'], ['g']]], // a quote after plain fields
    ['a;b\nc\nd;e;f\n', [['a', 'b'], ['c'], ['d', 'e', 'f']]],             // a row without a delimiter
  ];
  for (const [girdi, beklenen] of tablo) assert.deepEqual(duz(csv(girdi)), beklenen, JSON.stringify(girdi));
});

test('sutunlar maps normalised header cells to fields, first match winning', () => {
  const tablo = [
    [['Barkod', 'ÜRÜN ADI', 'Satış_Fiyatı', 'Eski.Fiyat', 'Birim', 'Net  Miktar', 'Menşei', 'Raf_Kodu', 'Stok Grubu'],
      { barkod: 0, ad: 1, fiyat: 2, eski: 3, birim: 4, mensei: 6, raf: 7, kategori: 8 }],   // "net  miktar" keeps two spaces
    [['GTIN', '  Gtin ', 'Name', 'PRICE', 'Price'], { barkod: 1, ad: 2, fiyat: 4 }],   // capital I lower-cases to "ı"
    [['Fiyat', 'Yeni Fiyat', 'Ürün', 'Açıklama'], { fiyat: 0, ad: 2 }],
    [['Satis__.Fiyati', 'urun adi'], { fiyat: 0, ad: 1 }],
    [['Kod', 'Tutar'], {}],
  ];
  for (const [baslik, beklenen] of tablo) assert.deepEqual(duz(sutunlar(baslik)), beklenen, baslik.join('|'));
});

test('every synonym names exactly one field and is recognised as a header', () => {
  const gorulen = new Map();
  for (const [alan, esanlamlar] of ALAN) {
    for (const e of esanlamlar) {
      assert.ok(!gorulen.has(e), `${e} belongs to ${gorulen.get(e)} and ${alan}`);
      gorulen.set(e, alan);
      assert.equal(duz(sutunlar(['x', e]))[alan], 1, e);
    }
  }
  assert.deepEqual(duz(ALAN.map((a) => a[0])), ['barkod', 'ad', 'fiyat', 'eski', 'birim', 'miktar', 'mensei', 'raf', 'kategori']);
});

test('birimCoz turns unit words into unit codes', () => {
  const tablo = [
    ['Kilogram', 'kg'], ['KG', 'kg'], ['kilo', 'kg'], ['grams', 'adet'], ['gr', 'g'], ['G', 'g'], ['gram', 'g'],
    ['Litre', 'lt'], ['L', 'lt'], ['LT', 'lt'], ['liter', 'lt'], ['LİTRE', 'lt'], ['ml', 'ml'], ['ML', 'ml'],
    ['mililitre', 'ml'], ['metre', 'm'], ['M', 'm'], ['mt', 'adet'], ['', 'adet'], ['adet', 'adet'], ['paket', 'adet'],
    [undefined, 'adet'],
  ];
  for (const [girdi, beklenen] of tablo) assert.equal(birimCoz(girdi), beklenen, String(girdi));
});

test('urunleriCoz reads a headed sheet into import rows', () => {
  const metin = [
    'Barkod;Ürün Adı;Satış Fiyatı;Eski Fiyat;Birim;Miktar;Menşe;Raf;Kategori;Not',
    '869 0000 000005 ; Ayçiçek Yağı ;₺ 89,90;99,90;Litre;1;Türkiye;A-3;Yağ;x',
    '8,69E+12;Tuz;2.345,60;;gr;750;;;;',
    ';Ekmek;12,5',
    'AE+5;Kod Ürünü;1',
    ';;5;6',                                          // neither name nor barcode: dropped
    '8690000000012',
  ].join('\r\n');
  assert.deepEqual(duz(ZK.urunleriCoz(metin)), [
    { barkod: '8690000000005', ad: 'Ayçiçek Yağı', fiyat: 89.9, eski: 99.9, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A-3', kategori: 'Yağ' },
    { barkod: '8690000000000', ad: 'Tuz', fiyat: 2345.6, eski: 0, birim: 'g', miktar: 750, mensei: '', raf: '', kategori: '' },
    { barkod: '', ad: 'Ekmek', fiyat: 12.5, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
    { barkod: 'AE+5', ad: 'Kod Ürünü', fiyat: 1, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
    { barkod: '8690000000012', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
  ]);
});

// Origins, shelves, categories and units repeat and are looked up from their place in the
// text: texts of one length and one hash ("Aa" and "BB"), padded, quoted or defused ones and
// texts seen again must each come back as themselves.
test('urunleriCoz reads repeated and look-alike origins, shelves, categories and units exactly', () => {
  const satirlar = [
    ['Aa', 'BB', 'Aa', 'kg'],
    ['BB', 'Aa', 'BB', 'Kg'],
    [' Aa ', '"B;B"', "'=Aa", ' lt '],
    ['Aa', 'BB', 'BB', 'kg'],
    ['', '', '', 'Kg'],
  ];
  const metin = ['Ad;Fiyat;Menşe;Raf;Kategori;Birim', ...satirlar.map((r, i) => `u${i};1;${r.join(';')}`)].join('\n');
  assert.deepEqual(duz(ZK.urunleriCoz(metin).map((u) => [u.mensei, u.raf, u.kategori, u.birim])), [
    ['Aa', 'BB', 'Aa', 'kg'],
    ['BB', 'Aa', 'BB', 'kg'],
    ['Aa', 'B;B', '=Aa', 'lt'],
    ['Aa', 'BB', 'BB', 'kg'],
    ['', '', '', 'kg'],
  ]);
});

test('urunleriCoz turns spreadsheet scientific notation back into barcode digits', () => {
  const tablo = [
    ['8,69E+12', '8690000000000'],
    ['8.69e+12', '8690000000000'],
    ['1,23457E+12', '1234570000000'],
    ['8,69 E+12', '8690000000000'],
    ['12E+3', '12000'],
    ['SKU-E+1', 'SKU-E+1'],             // a real barcode text, not a number
  ];
  for (const [hucre, beklenen] of tablo) {
    assert.equal(ZK.urunleriCoz(`Barkod;Ad\n${hucre};x`)[0].barkod, beklenen, hucre);
  }
});

test('urunleriCoz without a name or price header reads fixed columns, first row included', () => {
  assert.deepEqual(duz(ZK.urunleriCoz('Barkod\n8690000000005')).map((r) => r.barkod), ['Barkod', '8690000000005']);
  assert.deepEqual(duz(ZK.urunleriCoz('8690000000005\tElma\t12,50\t15,00\tkg\tTR\n\tArmut')), [
    { barkod: '8690000000005', ad: 'Elma', fiyat: 12.5, eski: 15, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
    { barkod: '', ad: 'Armut', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
  ]);
  assert.deepEqual(duz(ZK.urunleriCoz('')), []);
  assert.deepEqual(duz(ZK.urunleriCoz('Ad;Fiyat')), []);
  assert.deepEqual(duz(ZK.urunleriCoz(null)), []);
});

test('csvYaz writes the export headers and one quoted-where-needed line per product', () => {
  const metin = ZK.csvYaz([
    { id: 'x', barkod: '8690000000005', ad: 'Çay; 1 kg', fiyat: 2345.6, eski: 2500, birim: 'kg', miktar: 1, mensei: 'Rize', raf: 'B1', kategori: 'İçecek' },
    { ad: '12" Pizza', fiyat: 0, eski: 0, miktar: 0 },
    { ad: 'iki\nsatır', fiyat: 1.005, birim: 'g', miktar: 0.5, raf: 'a\rb' },
  ]);
  assert.equal(metin, [
    'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori',
    '8690000000005;"Çay; 1 kg";2.345,60;2.500,00;kg;1;Rize;B1;İçecek',
    ';"12"" Pizza";0,00;;;;;;',
    ';"iki\nsatır";1,01;;g;0.5;;"a\rb";',
  ].join('\r\n'));
  assert.equal(ZK.csvYaz([]), 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori');
});

test('an exported list imports back with every column and cent-exact prices', () => {
  const urunler = [
    { barkod: '8690000000005', ad: 'Ayçiçek Yağı "Altın"', fiyat: 89.9, eski: 99.9, birim: 'lt', miktar: 5, mensei: 'Türkiye', raf: 'A-3', kategori: 'Yağ; Sıvı' },
    { barkod: 'AB-9', ad: 'Uzun\nAd', fiyat: 1234567.89, eski: 0, birim: 'g', miktar: 0.25, mensei: 'İzmir, Ödemiş', raf: '', kategori: '' },
    { barkod: '', ad: 'Sade', fiyat: 0.01, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: 'R', kategori: 'Genel' },
    { barkod: '96385074', ad: '', fiyat: 15, eski: 17.5, birim: 'm', miktar: 1500, mensei: '', raf: '', kategori: '' },
  ];
  assert.deepEqual(duz(ZK.urunleriCoz(ZK.csvYaz(urunler))), urunler);
  // and with the byte-order mark the export step puts in front
  assert.deepEqual(duz(ZK.urunleriCoz('\uFEFF' + ZK.csvYaz(urunler))), urunler);
});

test('csvYaz defuses texts a spreadsheet would run as formulas, and import undoes it', () => {
  const urunler = [
    { barkod: '-123', ad: '=HYPERLINK("http://x","tıkla")', fiyat: -5, eski: 0, birim: 'adet', miktar: -2, mensei: '+90', raf: '@A1', kategori: "'=zaten" },
    { barkod: '869', ad: "Ali'nin =çayı", fiyat: 1, eski: 0, birim: 'adet', miktar: 0, mensei: 'a-b', raf: "'", kategori: '' },
  ];
  const satirlar = ZK.csvYaz(urunler).split('\r\n');
  assert.equal(satirlar[1], `'-123;"'=HYPERLINK(""http://x"",""tıkla"")";-5,00;;adet;-2;'+90;'@A1;''=zaten`);
  assert.equal(satirlar[2], "869;Ali'nin =çayı;1,00;;adet;;a-b;';");
  assert.deepEqual(duz(ZK.urunleriCoz(satirlar.join('\r\n'))), urunler);
});

// How spreadsheet programs read a CSV file with a separator of the user's choice: rows end at
// any line break, cells at the separator; `tirnakli` honours quotes at the start of a cell
// (RFC 4180, as most do), otherwise every character is taken as it stands.
function tabloOku(metin, ayrac, tirnakli) {
  const hucreler = [];
  if (!tirnakli) {
    for (const satir of metin.split(/\r\n|\n|\r/)) hucreler.push(...satir.split(ayrac));
    return hucreler;
  }
  let i = 0, hucre = '', hucreBasi = true, tirnakta = false;
  const bitir = () => { hucreler.push(hucre); hucre = ''; hucreBasi = true; };
  for (; i < metin.length; i++) {
    const c = metin[i];
    if (tirnakta) {
      if (c === '"' && metin[i + 1] === '"') { hucre += '"'; i++; }
      else if (c === '"') tirnakta = false;
      else hucre += c;
    } else if (c === '"' && hucreBasi) { tirnakta = true; hucreBasi = false; }
    else if (c === ayrac) bitir();
    else if (c === '\r' || c === '\n') { bitir(); if (c === '\r' && metin[i + 1] === '\n') i++; }
    else { hucre += c; hucreBasi = false; }
  }
  bitir();
  return hucreler;
}

// A cell a spreadsheet runs as a formula: it starts with "=", "+", "-" or "@" after the white
// space (tabs and line breaks too) and quotes some programs drop, and is not a plain number.
const formulMu = (h) => !/^[+-]?\d+(?:[.,]\d+)?$/.test(h.trim()) && /^[\s"\u00A0]*[=+\-@]/.test(h);

test('an export holds no cell a spreadsheet would run as a formula, under any usual separator', () => {
  const kotu = ['Süt,=1+1', '1,=HYPERLINK(A1)', '\t=1+1', 'a\t@SUM(1)', 'a\n=1+1', 'a\r\n+1', 'x;-2+3',
    ' =1', '"=1', 'a," =1', ',=1', "',=1", "'=zaten", "a,'=b", '=a,=b\t=c', '@', '\t\t@1', 'a\r', '-', '+5+5'];
  const urunler = kotu.map((v, i) => ({
    barkod: v, ad: v, fiyat: 10 + i, eski: i % 2 ? 0 : -3, birim: 'adet', miktar: 0, mensei: v, raf: v, kategori: v,
  }));
  const metin = ZK.csvYaz(urunler);
  for (const ayrac of [';', ',', '\t']) {
    for (const tirnakli of [true, false]) {
      const formuller = tabloOku(metin, ayrac, tirnakli).filter(formulMu);
      assert.deepEqual(formuller, [], `separator ${JSON.stringify(ayrac)}${tirnakli ? ', quotes honoured' : ''}`);
    }
  }
  // Importing the export gives the same texts back (import trims a cell: a text with white
  // space at its ends may come back trimmed, and a barcode loses all of it).
  const geri = ZK.urunleriCoz(metin);
  assert.equal(geri.length, urunler.length);
  for (let i = 0; i < kotu.length; i++) {
    const v = kotu[i];
    for (const alan of ['ad', 'mensei', 'raf', 'kategori']) {
      assert.ok([v, v.trim()].includes(geri[i][alan]), `${alan} ${JSON.stringify(v)} -> ${JSON.stringify(geri[i][alan])}`);
    }
    assert.ok([v, v.replace(/\s+/g, '')].includes(geri[i].barkod), `${JSON.stringify(v)} -> ${JSON.stringify(geri[i].barkod)}`);
  }
});

test('a value is defused at every place a separator or line break could start a cell, and only there', () => {
  const tablo = [
    ['Süt,=1+1', "Süt,'=1+1"],
    ['\t=1+1', "'\t'=1+1"],
    ['a\n=b', '"a\n\'=b"'],
    [' =x', "' =x"],
    ['"=x', `"'""=x"`],
    ["'=a", "''=a"],
    ["a,'=b", "a,''=b"],
    ['a-b, c+d', 'a-b, c+d'],
    ["Ali'nin =çayı", "Ali'nin =çayı"],
    ['8690000000005', '8690000000005'],
    ['-5', "'-5"],
  ];
  for (const [deger, yazilan] of tablo) {
    assert.equal(ZK.csvDeger(deger), yazilan, JSON.stringify(deger));
    const [hucre] = csv('x;y\n' + yazilan).slice(1)[0];
    assert.equal(ZK._ic.formulGeri(hucre), deger, JSON.stringify(deger));
  }
  assert.equal(ZK.csvDeger(null), '');
  assert.equal(ZK.csvDeger(42), '42');
});
