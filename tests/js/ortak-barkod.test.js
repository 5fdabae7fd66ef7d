'use strict';
// Barcode encoding and drawing of the shared page library. Whether the symbols really scan
// is proven separately by tests/e2e/pages/barkod-zbar.test.js.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();
const IC = ZK._ic;

// Splits a Code 128 module string into symbol values through the width table.
function code128Degerleri(bit) {
  const tablo = new Map(IC.C128.map((w, i) => [w, i]));
  const degerler = [];
  const genislikler = (parca) => parca.match(/1+|0+/g).map((r) => r.length).join('');
  for (let i = 0; i + 13 < bit.length; i += 11) degerler.push(tablo.get(genislikler(bit.slice(i, i + 11))));
  degerler.push(tablo.get(genislikler(bit.slice(-13))));
  return degerler;
}

test('eanKontrol computes the GS1 check digit', () => {
  const tablo = [
    ['869000000000', 5],
    ['400638133393', 1],
    ['590123412345', 7],
    ['9638507', 4],
    ['7351353', 7],
    ['000000000000', 0],
    ['1234567', 0],
  ];
  for (const [girdi, beklenen] of tablo) assert.equal(ZK.eanKontrol(girdi), beklenen, girdi);
});

test('EAN pattern tables have the structure the standard gives them', () => {
  const { EAN_L: L, EAN_G: G, EAN_R: R, EAN13_PARITE: P } = IC;
  const birler = (s) => s.split('').filter((c) => c === '1').length;
  for (let d = 0; d < 10; d++) {
    for (const t of [L, G, R]) {
      assert.match(t[d], /^[01]{7}$/);
      assert.equal(t[d].match(/1+|0+/g).length, 4, 'two bars and two spaces');
    }
    assert.match(L[d], /^0.*1$/);
    assert.match(G[d], /^0.*1$/);
    assert.match(R[d], /^1.*0$/);
    assert.equal(birler(L[d]) % 2, 1, 'L has odd parity');
    assert.equal(birler(G[d]) % 2, 0, 'G has even parity');
    assert.equal(R[d], L[d].replace(/./g, (c) => (c === '1' ? '0' : '1')), 'R is L inverted');
    assert.equal(G[d], R[d].split('').reverse().join(''), 'G is R mirrored');
  }
  assert.equal(new Set([...L, ...G]).size, 20);
  assert.equal(P.length, 10);
  assert.equal(P[0], 'LLLLLL');
  for (let d = 1; d < 10; d++) {
    assert.match(P[d], /^L[LG]{5}$/);
    assert.equal(P[d].split('G').length - 1, 3);
  }
  assert.equal(new Set(P).size, 10);
});

test('Code 128 width table has the structure the standard gives it', () => {
  const C = IC.C128;
  assert.equal(C.length, 107);
  assert.equal(new Set(C).size, 107);
  C.forEach((w, v) => {
    const g = w.split('').map(Number);
    assert.equal(g.length, v === 106 ? 7 : 6, `value ${v}`);
    assert.ok(g.every((x) => x >= 1 && x <= 4), `value ${v}`);
    assert.equal(g.reduce((a, b) => a + b), v === 106 ? 13 : 11, `value ${v}`);
    if (v !== 106) assert.equal((g[0] + g[2] + g[4]) % 2, 0, `bar modules of value ${v} are even`);
  });
});

test('barkodCoz chooses the symbology and completes EAN check digits', () => {
  const tablo = [
    // text, kind, human-readable text, modules
    ['869000000000', 'ean13', '8690000000005', 95],
    ['  8690000000005 ', 'ean13', '8690000000005', 95],
    ['4006381333931', 'ean13', '4006381333931', 95],
    ['8690000000001', 'code128', '8690000000001', 11 * 15 + 13],     // wrong check digit: set B
    ['12345678901234', 'code128', '12345678901234', 11 * 9 + 13],    // 14 digits: set C
    ['ABCDEFGHIJKLM', 'code128', 'ABCDEFGHIJKLM', 11 * 15 + 13],
    ['9638507', 'ean8', '96385074', 67],
    ['96385074', 'ean8', '96385074', 67],
    ['96385070', 'code128', '96385070', 11 * 6 + 13],                // wrong check digit: set C
    ['5678', 'code128', '5678', 57],
    ['AB-9', 'code128', 'AB-9', 79],
    ['123', 'code128', '123', 11 * 5 + 13],                           // odd: set B
    ['12', 'code128', '12', 11 * 4 + 13],                             // too short for set C
    ['A b ~', 'code128', 'A b ~', 11 * 7 + 13],
  ];
  for (const [girdi, tur, yazi, uzunluk] of tablo) {
    const b = ZK.barkodCoz(girdi);
    assert.ok(b, girdi);
    assert.deepEqual([b.tur, b.yazi, b.bit.length], [tur, yazi, uzunluk], girdi);
    assert.match(b.bit, /^[01]+$/);
  }
});

test('barkodCoz gives null for what no symbology can carry', () => {
  for (const girdi of ['', '   ', 'şeker', 'Çay', 'a\tb', '\x7f', null, undefined]) {
    assert.equal(ZK.barkodCoz(girdi), null, JSON.stringify(girdi));
    assert.equal(ZK.barkodSvg(girdi), '', JSON.stringify(girdi));
  }
});

test('Code 128 symbols carry the right start, data, check and stop values', () => {
  const tablo = [
    ['5678', [105, 56, 78, 8, 106]],
    ['AB-9', [104, 33, 34, 13, 25, 35, 106]],
    ['96385070', [105, 96, 38, 50, 70, (105 + 96 + 38 * 2 + 50 * 3 + 70 * 4) % 103, 106]],
    ['8690000000001', null],
  ];
  for (const [girdi, beklenen] of tablo) {
    const b = ZK.barkodCoz(girdi);
    const degerler = code128Degerleri(b.bit);
    if (beklenen) assert.deepEqual(degerler, beklenen, girdi);
    else assert.equal(degerler[0], 104, `${girdi} uses set B`);
    assert.match(b.bit, /^1.*11$/, 'starts with a bar, ends with the final bar');
  }
});

test('EAN symbols have their guards in place and right-hand digits in set C', () => {
  const b13 = IC.ean13('8690000000005');
  assert.equal(b13.bit.slice(0, 3), '101');
  assert.equal(b13.bit.slice(45, 50), '01010');
  assert.equal(b13.bit.slice(92), '101');
  for (let i = 0; i < 6; i++) assert.equal(b13.bit.slice(50 + 7 * i, 57 + 7 * i), IC.EAN_R[+'000005'[i]]);
  const b8 = IC.ean8('96385074');
  assert.equal(b8.bit.slice(0, 3), '101');
  assert.equal(b8.bit.slice(31, 36), '01010');
  assert.equal(b8.bit.slice(64), '101');
  assert.equal(b8.bit.slice(3, 10), IC.EAN_L[9]);
  assert.equal(IC.ean13('869000000001'.padEnd(13, '9')), null);
  assert.equal(IC.ean8('1234567a'), null);
  assert.equal(IC.code128(''), null);
});

// Reads the drawing back: rectangles, the SVG attributes and the text elements.
function svgOku(svg) {
  const kok = svg.match(/^<svg ([^>]*)>(.*)<\/svg>$/s);
  assert.ok(kok, svg);
  const nitelik = (s, ad) => (s.match(new RegExp(`\\b${ad}="([^"]*)"`)) || [])[1];
  const yol = kok[2].match(/<path ([^>]*)\/>/);
  const d = nitelik(yol[1], 'd');
  const dikdortgenler = [...d.matchAll(/M(\d+),0h(\d+)v(\d+)h-(\d+)z/g)].map((m) => ({ x: +m[1], w: +m[2], h: +m[3], geri: +m[4] }));
  assert.equal(dikdortgenler.map((r) => `M${r.x},0h${r.w}v${r.h}h-${r.geri}z`).join(''), d, 'path holds only rectangles');
  const metinler = [...kok[2].matchAll(/<text ([^>]*)>([^<]*)<\/text>/g)].map((m) => ({
    x: +nitelik(m[1], 'x'), y: +nitelik(m[1], 'y'), boy: +nitelik(m[1], 'font-size'),
    hiza: nitelik(m[1], 'text-anchor') || 'start', aralik: nitelik(m[1], 'letter-spacing'),
    aile: nitelik(m[1], 'font-family'), icerik: m[2],
  }));
  return {
    sinif: nitelik(kok[1], 'class'), xmlns: nitelik(kok[1], 'xmlns'), viewBox: nitelik(kok[1], 'viewBox'),
    oran: nitelik(kok[1], 'preserveAspectRatio'), dolgu: nitelik(yol[1], 'fill'),
    pathOnce: kok[2].indexOf('<path') < kok[2].indexOf('<text') || !kok[2].includes('<text'),
    dikdortgenler, metinler,
  };
}

test('barkodSvg draws each bar run as one rectangle on the module grid, guards longer for EAN', () => {
  const tablo = [
    ['8690000000005', 113, [0, 2, 46, 48, 92, 94]],
    ['96385074', 85, [0, 2, 32, 34, 64, 66]],
    ['AB-9', 97, []],
    ['5678', 75, []],
  ];
  for (const [girdi, w, kilavuzlar] of tablo) {
    const s = svgOku(ZK.barkodSvg(girdi));
    const b = ZK.barkodCoz(girdi);
    assert.equal(s.viewBox, `0 0 ${w} 58`, girdi);
    assert.equal(s.sinif, 'bk');
    assert.equal(s.xmlns, 'http://www.w3.org/2000/svg');
    assert.equal(s.oran, 'none');
    assert.equal(s.dolgu, '#000');
    assert.ok(s.pathOnce);
    // The rectangles rebuild the module string exactly, with a 9-module quiet zone.
    const yeniden = Array(w).fill('0');
    for (const r of s.dikdortgenler) {
      assert.equal(r.geri, r.w);
      for (let x = r.x; x < r.x + r.w; x++) yeniden[x] = '1';
    }
    assert.equal(yeniden.join(''), '0'.repeat(9) + b.bit + '0'.repeat(9), girdi);
    const kosular = b.bit.match(/1+/g).length;
    assert.equal(s.dikdortgenler.length, kosular, 'one rectangle per run');
    for (const r of s.dikdortgenler) {
      assert.equal(r.h, kilavuzlar.includes(r.x - 9) ? 51 : 46, `${girdi} bar at module ${r.x - 9}`);
    }
  }
});

test('barkodSvg text: three EAN-13 groups, one line for EAN-8 and Code 128, none when metinli is false', () => {
  const e13 = svgOku(ZK.barkodSvg('869000000000'));
  assert.deepEqual(e13.metinler.map((t) => [t.x, t.y, t.boy, t.hiza, t.aralik, t.aile, t.icerik]), [
    [4, 56, 9.5, 'start', undefined, 'monospace', '8'],
    [33, 56, 9.5, 'middle', '1.6', 'monospace', '690000'],
    [79, 56, 9.5, 'middle', '1.6', 'monospace', '000005'],
  ]);
  const e8 = svgOku(ZK.barkodSvg('9638507', true));
  assert.deepEqual(e8.metinler.map((t) => [t.x, t.y, t.boy, t.hiza, t.aile, t.icerik]), [[42.5, 56, 9, 'middle', 'monospace', '96385074']]);
  const c = svgOku(ZK.barkodSvg(' A<B&"C\' '));
  assert.deepEqual(c.metinler.map((t) => [t.x, t.boy, t.icerik]), [[(11 * 9 + 13 + 18) / 2, 9, 'A&lt;B&amp;&quot;C&#39;']]);
  for (const girdi of ['869000000000', '9638507', 'AB-9']) {
    const yok = ZK.barkodSvg(girdi, false);
    assert.ok(!yok.includes('<text'), girdi);
    assert.match(yok, /viewBox="0 0 \d+ 51"/);
    assert.match(ZK.barkodSvg(girdi, 0), /viewBox="0 0 \d+ 58"/, 'only false hides the text');
  }
});

test('barkodSvg in a printer\'s dots: k units a module, bars narrowed on both sides, the symbol shifted and the drawing as wide as asked', () => {
  for (const [girdi, k, kirp, sol, genislik] of [['8690000000005', 3, 0.3, 0.42, 350], ['96385074', 4, 0.25, 0, 400], ['AB-9', 3, 0, 1.5, 300]]) {
    const b = ZK.barkodCoz(girdi);
    const svg = ZK.barkodSvg(girdi, true, { modul: k, kirp, sol, genislik });
    assert.match(svg, new RegExp(`viewBox="0 0 ${genislik} ${58 * k}"`), girdi);
    const kosular = [...b.bit.matchAll(/1+/g)].map((m) => [m.index, m[0].length]);
    const yol = [...svg.match(/ d="([^"]*)"/)[1].matchAll(/M([\d.]+),0h([\d.]+)v(\d+)h-([\d.]+)z/g)].map((m) => m.slice(1).map(Number));
    assert.equal(yol.length, kosular.length, girdi);
    yol.forEach(([x, w, h, geri], i) => {
      const [bas, uzun] = kosular[i];
      assert.ok(Math.abs(x - (sol + (9 + bas) * k + kirp)) < 1e-3, `${girdi}: bar ${i} at ${x}`);
      assert.ok(Math.abs(w - (uzun * k - 2 * kirp)) < 1e-3, `${girdi}: bar ${i} ${w} wide`);
      assert.equal(geri, w);
      assert.ok(h === 46 * k || h === 51 * k);
    });
    // The text scales with the drawing.
    assert.match(svg, new RegExp(`font-size="${(b.tur === 'ean13' ? 9.5 : 9) * k}"`));
  }
  // Without it, the drawing is exactly the one of a module a unit.
  assert.equal(ZK.barkodSvg('8690000000005', true, undefined), ZK.barkodSvg('8690000000005', true));
});
