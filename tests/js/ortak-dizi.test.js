'use strict';
// The page library's splitter of JSON array texts fed in pieces: elements come out as their
// exact texts wherever the pieces are cut, and a text is taken as a list exactly when
// JSON.parse would take it as one.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();

// Elements of the text fed in the given pieces, or null when the splitter or the parse of
// an element refuses it.
function bol(parcalar) {
  const b = ZK.diziBolucu();
  const elemanlar = [];
  for (const p of parcalar) b.ekle(p, elemanlar);
  if (!b.bitir()) return null;
  try {
    return elemanlar.map((e) => ({ metin: e, deger: JSON.parse(e) }));
  } catch {
    return null;
  }
}

// JSON.parse's verdict on the whole text: the array, or null.
function tumu(metin) {
  try {
    const d = JSON.parse(metin);
    return Array.isArray(d) ? d : null;
  } catch {
    return null;
  }
}

// The text cut at every position (and into single characters) gives the same answer.
function hepKesimler(metin) {
  const kesimler = [[metin], Array.from(metin)];
  for (let i = 0; i <= metin.length; i++) kesimler.push([metin.slice(0, i), metin.slice(i)]);
  return kesimler;
}

const GECERLI = [
  '[]', ' [ ] ', '\n[\r\n\t]\n', '[1]', '[1,2,3]', '[ 1 , -2.5e+3 ,true,false,null ]',
  '["a","b,c","]","[","{","}","\\"","\\\\","\\\\\\"","ç€😀","\\u0022"]',
  '[{"id":"a","ad":"Çay \\"1\\" kg","fiyat":89.9,"eski":0},{"id":"b","x":[1,{"y":"]}"}],"z":{}}]',
  '[[],[[]],{},{"a":[]}]', '[{"a":"\\\\"},{"b":"\\\\\\\\"}]', '[ {"a" : 1} , {"b":2}\n]',
  '["tail\\\\"]',
];
const GECERSIZ = [
  '', ' ', '{}', '{"a":[1]}', '"[1]"', 'null', '1', '[', '[1', '[1,', '[1,]', '[,1]', '[,]', '[1 2]', '[1}', '[}',
  '[{"a":1}}', '[{"a":1]', '[{"a":1} {"b":2}]', '[{"a":1},]', '[1]x', '[1] ]', '[1],[2]', '[tru]', '[1.]', '[01]',
  '["a]', '["a\\"]', '["a" "b"]', '[{"a":1}:]', '[1:2]', '["\u0001"]', '\uFEFF[1]', '[1]\u00a0', '[{]}', '[{"a":[1}]]',
  '[\'a\']', '[undefined]', '[NaN]', '[{a:1}]', '[1]\n{',
];

test('valid arrays split into the exact texts of their elements, however the text is cut', () => {
  for (const metin of GECERLI) {
    const beklenen = tumu(metin);
    assert.ok(beklenen, metin);
    for (const parcalar of hepKesimler(metin)) {
      const r = bol(parcalar);
      assert.ok(r, JSON.stringify(parcalar));
      assert.deepEqual(r.map((e) => e.deger), beklenen, JSON.stringify(parcalar));
      // Each element's text is the one that stands in the text, in order.
      let yer = 0;
      for (const e of r) {
        const i = metin.indexOf(e.metin, yer);
        assert.ok(i >= 0, e.metin);
        yer = i + e.metin.length;
      }
    }
  }
});

test('texts JSON.parse would not read as an array are refused, however they are cut', () => {
  for (const metin of GECERSIZ) {
    assert.equal(tumu(metin), null, metin);
    for (const parcalar of hepKesimler(metin)) assert.equal(bol(parcalar), null, JSON.stringify(parcalar));
  }
});

// Single characters of a valid list changed into every structural character: the splitter
// and JSON.parse always agree on whether it is still a list, and on its elements.
test('every one-character change of a product list is judged as JSON.parse judges it', () => {
  const metin = JSON.stringify([{ id: 'a', ad: 'Ç"a\\y', n: [1, { b: '}' }] }, 'x', 2, null]);
  for (let i = 0; i < metin.length; i++) {
    for (const c of ['[', ']', '{', '}', '"', '\\', ',', ':', ' ', '1', 'a']) {
      const degisik = metin.slice(0, i) + c + metin.slice(i + 1);
      const beklenen = tumu(degisik);
      for (const parcalar of [[degisik], [degisik.slice(0, i), degisik.slice(i)], [degisik.slice(0, i + 1), degisik.slice(i + 1)]]) {
        const r = bol(parcalar);
        assert.deepEqual(r && r.map((e) => e.deger), beklenen, JSON.stringify(degisik));
      }
    }
  }
});

test('a large list in megabyte pieces gives every record back', () => {
  const liste = Array.from({ length: 20000 }, (_, i) => ({ id: 'u' + i, ad: 'Ürün "' + i + '" \\ ]', fiyat: i / 100 }));
  const metin = JSON.stringify(liste);
  const parcalar = [];
  for (let i = 0; i < metin.length; i += 65536) parcalar.push(metin.slice(i, i + 65536));
  const r = bol(parcalar);
  assert.equal(r.length, liste.length);
  assert.deepEqual(r.map((e) => e.deger), liste);
  assert.ok(r.every((e, i) => e.metin === JSON.stringify(liste[i])));
});
