'use strict';
// The library reads numbers and splits CSV through fast paths. Here both are checked against
// plain, slow models written straight from the rules, on many generated inputs.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();
const duz = (v) => JSON.parse(JSON.stringify(v));

function rastgele(tohum) {
  return () => ((tohum = (Math.imul(tohum, 1103515245) + 12345) >>> 0) / 4294967296);
}

function sayiModeli(v) {
  if (typeof v === 'number') return Number.isFinite(v) ? v : 0;
  let t = (v === null || v === undefined ? '' : String(v)).trim();
  t = t.replace(/₺/g, '').replace(/\s/g, '').replace(/tl/gi, '');
  if (t === '') return 0;
  if (/,\d{1,3}$/.test(t) && t.includes('.')) t = t.replace(/\./g, '').replace(',', '.');
  else if (/^-?[1-9]\d{0,2}(\.\d{3})+$/.test(t)) t = t.replace(/\./g, '');
  else if (/^[1-9]\d{0,2}(,\d{3})+(\.\d+)?$/.test(t)) t = t.replace(/,/g, '');
  else t = t.replace(',', '.');
  const m = t.match(/^-?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/);
  const x = m ? Number(m[0]) : 0;
  return Number.isFinite(x) ? x : 0;
}

function csvModeli(metin) {
  let s = metin;
  if (s[0] === '\uFEFF') s = s.slice(1);
  const ilk = s.split(/[\r\n]/)[0];
  const say = (c) => ilk.split(c).length - 1;
  const [t, nv, v] = [say('\t'), say(';'), say(',')];
  const ayrac = t >= nv && t >= v ? '\t' : nv >= v ? ';' : ',';
  const satirlar = [];
  let satir = [], alan = '', tirnakta = false;
  const bitir = () => { satir.push(alan); alan = ''; if (satir.join('').trim() !== '') satirlar.push(satir); satir = []; };
  for (let i = 0; i < s.length; i++) {
    const c = s[i];
    if (tirnakta) {
      if (c === '"' && s[i + 1] === '"') { alan += '"'; i++; }
      else if (c === '"') tirnakta = false;
      else alan += c;
    } else if (c === '"') tirnakta = true;
    else if (c === ayrac) { satir.push(alan); alan = ''; }
    else if (c === '\n') bitir();
    else if (c === '\r') { if (s[i + 1] === '\n') i++; bitir(); }
    else alan += c;
  }
  bitir();
  return satirlar;
}

test('sayi agrees with the plain model of its rules', () => {
  const r = rastgele(7);
  const parca = ['0', '1', '2', '5', '9', '12', '345', '1000', '.', ',', ',', '-', ' ', '₺', 'TL', 'e', 'E+', 'x', '\u00a0'];
  const ornekler = ['1.234,5', '1.234,567', '1.2345,6', '12.345.678,90', '1.500', '1,500', '1,50', '1,5', ',5', '5,', '00,07', '0,07', '1.23,4',
    '999999999999999', '9999999999999999999', '1e5', '1,2e3', '1.234.567', '1.2.3,4', '.5', '-1.234,50',
    '15.000', '0.250', '0,250', '-15.000', '01.500', '0,250,000', '1.234.5678'];
  const girdiler = [...ornekler];
  for (let i = 0; i < 20000; i++) {
    let t = '';
    const k = 1 + Math.floor(r() * 6);
    for (let j = 0; j < k; j++) t += parca[Math.floor(r() * parca.length)];
    girdiler.push(t);
  }
  for (const g of girdiler) assert.equal(ZK.sayi(g), sayiModeli(g), JSON.stringify(g));
});

test('csv agrees with the plain character-by-character model', () => {
  const r = rastgele(11);
  const harfler = ['a', 'b', 'ç', ' ', ';', ';', ',', '\t', '"', '"', '\n', '\r', '\r\n', '\uFEFF'];
  for (let i = 0; i < 5000; i++) {
    let t = '';
    const k = Math.floor(r() * 25);
    for (let j = 0; j < k; j++) t += harfler[Math.floor(r() * harfler.length)];
    assert.deepEqual(duz(ZK._ic.csv(t)), csvModeli(t), JSON.stringify(t));
  }
});

function urunleriCozModeli(metin) {
  const satirlar = csvModeli(metin);
  if (satirlar.length === 0) return [];
  let yer = duz(ZK._ic.sutunlar(satirlar[0]));
  let veri = satirlar.slice(1);
  if (yer.ad === undefined && yer.fiyat === undefined) {
    yer = { barkod: 0, ad: 1, fiyat: 2, eski: 3 };
    veri = satirlar;
  }
  // An export puts an apostrophe at each start of a piece of a text (its start, and after a
  // ";", ",", tab or line break) that a spreadsheet would run as a formula; import takes each
  // such apostrophe off the cell without its leading white space, then trims it.
  const geri = (t) => {
    let r = '';
    for (let i = 0; i < t.length; i++) {
      const parcaBasi = i === 0 || ';,\t\r\n'.includes(t[i - 1]);
      if (t[i] === "'" && parcaBasi && /^[' "\u00a0]*[=+\-@\t\r]/.test(t.slice(i + 1))) continue;
      r += t[i];
    }
    return r.trim();
  };
  const sonuc = [];
  for (const s of veri) {
    const ham = (alan) => (yer[alan] !== undefined && yer[alan] < s.length ? s[yer[alan]] : '');
    const h = (alan) => ham(alan).trim();
    const m = (alan) => geri(ham(alan).trimStart());
    let barkod = m('barkod').replace(/\s/g, '');
    if (/^\d+(?:[.,]\d+)?e\+\d+$/i.test(barkod)) barkod = BigInt(Math.round(sayiModeli(barkod))).toString();
    const ad = m('ad');
    if (!ad && !barkod) continue;
    sonuc.push({
      barkod, ad, fiyat: sayiModeli(h('fiyat')), eski: sayiModeli(h('eski')), birim: ZK._ic.birimCoz(h('birim')),
      miktar: sayiModeli(h('miktar')), mensei: m('mensei'), raf: m('raf'), kategori: m('kategori'),
    });
  }
  return sonuc;
}

test('urunleriCoz agrees with a model built from the plain splitter and the plain number rules', () => {
  const r = rastgele(23);
  const sec = (d) => d[Math.floor(r() * d.length)];
  const bosluk = ['', '', '', ' ', '\u00a0', '\t', '\u2003', '\ufeff', '\u3000'];
  const sayilar = ['12', '12,5', '12,50', '1.234,50', '1.500', '1,500', '₺ 89,90', '15 TL', '-3,5', '', '12,345', '0,07', '1.2345,6', '8,69E+12', 'x'];
  const metinler = ['Çay', 'Işık "özel"', "'=A1", '=1+1', 'a;b', '869 000', '8,69E+12', '', 'kg', 'Litre', 'gr',
    "Süt,'=1+1", "'\t", "a\n'@b", "x,' -1"];
  const basliklar = [
    ['Barkod', 'Ürün adı', 'Fiyat', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori'],
    ['Fiyat', 'Ad', 'Barkod'],
    null,                                             // no header
  ];
  const hucreYaz = (t) => {
    const v = sec(bosluk) + t + sec(bosluk);
    return /[;"\r\n]/.test(v) || r() < 0.1 ? '"' + v.replace(/"/g, '""') + '"' : v;
  };
  for (let d = 0; d < 300; d++) {
    const baslik = sec(basliklar);
    const sutun = baslik ? baslik.length : 5;
    const satirlar = baslik ? [baslik.join(';')] : [];
    const n = 1 + Math.floor(r() * 6);
    for (let i = 0; i < n; i++) {
      const hucreler = [];
      const k = Math.floor(r() * (sutun + 2));
      for (let j = 0; j < k; j++) hucreler.push(hucreYaz(r() < 0.5 ? sec(sayilar) : sec(metinler)));
      satirlar.push(hucreler.join(';'));
    }
    const metin = satirlar.join(sec(['\n', '\r\n', '\r']));
    assert.deepEqual(duz(ZK.urunleriCoz(metin)), urunleriCozModeli(metin), JSON.stringify(metin));
  }
});
