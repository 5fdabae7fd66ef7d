'use strict';
// Numbers, money, unit prices and the text helpers of the shared page library.
const test = require('node:test');
const assert = require('node:assert/strict');
const vm = require('node:vm');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();

test('sayi reads Turkish, English and spreadsheet number forms', () => {
  const tablo = [
    ['2.345,60', 2345.6],
    ['2,345.60', 2345.6],
    ['12,5', 12.5],
    ['₺ 89,90', 89.9],
    ['15 TL', 15],
    ['15 tl', 15],
    ['₺1.234.567,89', 1234567.89],
    ['', 0],
    ['   ', 0],
    ['1,500', 1500],          // a lone comma before three digits is a thousands group
    ['1,5000', 1.5],          // four digits: decimal comma
    ['12,345,678', 12345678],
    // A dot groups thousands: groups of exactly three digits and no comma make a whole number.
    ['1.500', 1500],
    ['15.000', 15000],
    ['15.000 TL', 15000],
    ['₺ 1.234.567', 1234567],
    ['-15.000', -15000],
    ['10.000,00', 10000],
    ['1.000,5', 1000.5],
    // Anything else after a dot is a decimal fraction.
    ['1.50', 1.5],
    ['12.5', 12.5],
    ['1.5000', 1.5],
    // A leading zero is never a thousands group: a quantity of a quarter.
    ['0,250', 0.25],
    ['0.250', 0.25],
    ['0,5', 0.5],
    ['1 500,25', 1500.25],
    ['-3,5', -3.5],
    ['8,69E+12', 8690000000000],
    ['42 adet', 42],          // the leading number counts, the rest is ignored
    ['abc', 0],
    ['-', 0],
    ['1e999', 0],             // not finite
    [null, 0],
    [undefined, 0],
    [7.25, 7.25],
    [NaN, 0],
    [Infinity, 0],
    [-Infinity, 0],
  ];
  for (const [girdi, beklenen] of tablo) {
    assert.equal(ZK.sayi(girdi), beklenen, `sayi(${JSON.stringify(girdi)})`);
  }
});

test('para formats Turkish money with two decimals, halves rounded up', () => {
  const tablo = [
    [[2345.6], '₺2.345,60'],
    [[2345.6, true], '2.345,60'],
    [[0], '₺0,00'],
    [[undefined], '₺0,00'],
    [['89,9'], '₺89,90'],
    [[1.005], '₺1,01'],
    [[2.675], '₺2,68'],
    [[0.125, true], '0,13'],
    [[1234567.891], '₺1.234.567,89'],
    [[999.995], '₺1.000,00'],
    [[-0.001], '₺0,00'],      // never "-0,00"
    [[-12.5], '₺-12,50'],
  ];
  for (const [arg, beklenen] of tablo) {
    assert.equal(ZK.para(...arg), beklenen, `para(${arg.map((a) => JSON.stringify(a)).join(', ')})`);
  }
});

test('birimFiyat gives the price per kg, lt or m, and nothing for pieces or missing data', () => {
  const tablo = [
    [{ fiyat: 45, miktar: 500, birim: 'g' }, '₺90,00 / kg'],
    [{ fiyat: 30, miktar: 2, birim: 'lt' }, '₺15,00 / lt'],
    [{ fiyat: 12, miktar: 250, birim: 'ml' }, '₺48,00 / lt'],
    [{ fiyat: 99, miktar: 1.5, birim: 'kg' }, '₺66,00 / kg'],
    [{ fiyat: 40, miktar: 5, birim: 'm' }, '₺8,00 / m'],
    [{ fiyat: 10, miktar: 3, birim: 'g' }, '₺3.333,33 / kg'],
    [{ fiyat: 45, miktar: '500', birim: 'g' }, '₺90,00 / kg'],
    [{ fiyat: 45, miktar: 2, birim: 'adet' }, ''],
    [{ fiyat: 45, miktar: 2, birim: 'paket' }, ''],
    [{ fiyat: 45, miktar: 0, birim: 'g' }, ''],
    [{ fiyat: 45, birim: 'g' }, ''],
    [{ fiyat: 0, miktar: 500, birim: 'g' }, ''],
    [{ miktar: 500, birim: 'g' }, ''],
  ];
  for (const [u, beklenen] of tablo) assert.equal(ZK.birimFiyat(u), beklenen, JSON.stringify(u));
});

test('kucuk lower-cases by Turkish rules', () => {
  const tablo = [
    ['IŞIK', 'ışık'],
    ['İSTANBUL', 'istanbul'],
    ['PRICE', 'prıce'],
    ['Çay ÖĞÜŞ', 'çay öğüş'],
    ['abc-12', 'abc-12'],
    ['ABC', 'abc'],
    [null, ''],
    [undefined, ''],
    [42, '42'],
  ];
  for (const [girdi, beklenen] of tablo) assert.equal(ZK.kucuk(girdi), beklenen, JSON.stringify(girdi));
});

test('esc replaces the five HTML-special characters', () => {
  assert.equal(ZK.esc(`<a href="x">Tom & Jerry's</a>`), '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;');
  assert.equal(ZK.esc('&amp;'), '&amp;amp;');
  assert.equal(ZK.esc('düz metin'), 'düz metin');
  assert.equal(ZK.esc(null), '');
  assert.equal(ZK.esc(undefined), '');
  assert.equal(ZK.esc(0), '0');
  // repeated calls must not depend on earlier ones
  assert.equal(ZK.esc('a<b'), 'a&lt;b');
  assert.equal(ZK.esc('a<b'), 'a&lt;b');
});

test('kimlik makes base-36 ids led by the time', () => {
  const once = Date.now();
  const ids = Array.from({ length: 100 }, () => ZK.kimlik());
  assert.equal(new Set(ids).size, ids.length);
  for (const id of ids) {
    assert.match(id, /^[0-9a-z]+$/);
    const zaman = once.toString(36);
    assert.ok(id.length > zaman.length && id.length <= zaman.length + 5, id);
    assert.ok(Math.abs(parseInt(id.slice(0, zaman.length), 36) - once) < 60000, id);
  }
});

test('kimlik stays unique when the random part repeats within one millisecond', () => {
  const b = ortakYukle();
  // Frozen clock and a random source that keeps repeating itself.
  vm.runInContext(`
    Date.now = () => 1700000000000;
    (() => { const s = [0.5, 0.5, 0.25, 0.5, 0.25, 0.75]; let i = 0; Math.random = () => s[i++ % s.length]; })();
  `, b);
  const ids = [b.ZK.kimlik(), b.ZK.kimlik(), b.ZK.kimlik()];
  assert.equal(new Set(ids).size, 3, ids.join(' '));
  for (const id of ids) assert.ok(id.startsWith((1700000000000).toString(36)), id);
});
