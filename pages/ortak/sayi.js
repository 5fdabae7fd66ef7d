/* ---------- numbers and money ---------- */

const SAYI_TEMIZ = /₺|\s+|tl/gi;
const SAYI_TR = /,\d{1,3}$/;
// A leading "0," or "0." is a decimal point, never a thousands group (0,250 is a quarter).
const SAYI_EN = /^[1-9]\d{0,2}(?:,\d{3})+(?:\.\d+)?$/;
const SAYI_NOKTALI = /^-?[1-9]\d{0,2}(?:\.\d{3})+$/;
const SAYI_BAS = /^-?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

// Short cut for the forms most spreadsheet cells have: 1500, 12,5, 12,50, 1.234,50.
// Gives what the general rules give, or -1 for anything else. Callers keep the text under
// 16 characters, so the integer arithmetic stays exact and the one division rounds once.
function sayiKisa(t, i, n) {
  const bas = i;
  let v = 0,
    c = 0,
    grup = false;
  while (i < n && (c = t.charCodeAt(i)) >= 48 && c <= 57) {
    v = v * 10 + (c - 48);
    i++;
  }
  if (i === bas) return -1;
  if (i === n) return v;
  if (c === 46) {
    // thousands dots: groups of exactly three digits
    if (i - bas > 3) return -1;
    while (i < n && t.charCodeAt(i) === 46) {
      if (i + 3 >= n) return -1;
      for (let k = 1; k <= 3; k++) {
        c = t.charCodeAt(i + k);
        if (c < 48 || c > 57) return -1;
        v = v * 10 + (c - 48);
      }
      i += 4;
      grup = true;
    }
    if (!grup) return -1;
    if (i === n) return t.charCodeAt(bas) === 48 ? -1 : v; // 15.000 is fifteen thousand
    c = t.charCodeAt(i);
  }
  if (c !== 44) return -1;
  const kesir = n - i - 1; // one or two decimals after the comma
  if (kesir < 1 || kesir > 2) return -1;
  for (let j = i + 1; j < n; j++) {
    c = t.charCodeAt(j);
    if (c < 48 || c > 57) return -1;
    v = v * 10 + (c - 48);
  }
  return kesir === 1 ? v / 10 : v / 100;
}

function sayi(v) {
  if (typeof v === 'number') return isFinite(v) ? v : 0;
  let t = v === null || v === undefined ? '' : String(v);
  if (t === '') return 0;
  if (t.length < 16) {
    const h = sayiKisa(t, 0, t.length);
    if (h >= 0) return h;
  }
  t = t.replace(SAYI_TEMIZ, '');
  if (t === '') return 0;
  if (SAYI_TR.test(t) && t.indexOf('.') >= 0) {
    t = t.replace(/\./g, '').replace(',', '.'); // 2.345,60
  } else if (SAYI_NOKTALI.test(t)) {
    t = t.replace(/\./g, ''); // 15.000 and 1.234.567
  } else if (SAYI_EN.test(t)) {
    t = t.replace(/,/g, ''); // 2,345.60 and 1,500
  } else {
    t = t.replace(',', '.'); // 12,5
  }
  const m = SAYI_BAS.exec(t);
  if (!m) return 0;
  const x = +m[0];
  return isFinite(x) ? x : 0;
}

// Made at the first price: a formatter costs more than many prices formatted with it.
const paraBicimi = (() => {
  let bicim = null;
  return () => {
    if (!bicim)
      bicim = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2, useGrouping: true });
    return bicim;
  };
})();
function para(tutar, birimsiz) {
  const x = sayi(tutar);
  // Clean the binary noise first (1.005 * 100 is 100.4999…), then round halves up.
  let r = Math.round(parseFloat((x * 100).toPrecision(12))) / 100;
  if (r === 0 || !isFinite(r)) r = 0; // no "-0,00"
  const metin = paraBicimi().format(r);
  return birimsiz ? metin : '₺' + metin;
}

// Per kilogram, per litre or per metre, as price labels must show it.
function birimFiyat(u) {
  if (!u) return '';
  const m = sayi(u.miktar);
  const f = sayi(u.fiyat);
  if (!m || !f) return '';
  switch (u.birim) {
    case 'g':
      return para((f / m) * 1000) + ' / kg';
    case 'ml':
      return para((f / m) * 1000) + ' / lt';
    case 'kg':
      return para(f / m) + ' / kg';
    case 'lt':
      return para(f / m) + ' / lt';
    case 'm':
      return para(f / m) + ' / m';
    default:
      return '';
  }
}

// Time in base 36 plus five random base-36 characters. A bulk import makes thousands of ids
// within one millisecond, where five random characters alone would collide now and then,
// so ids already given out in the current millisecond are drawn again.
const kimlikDurumu = {
  ms: -1, // the millisecond of the ids below
  verilen: Object.create(null), // ids given out in it
};
function kimlik() {
  const simdi = Date.now();
  if (simdi !== kimlikDurumu.ms) {
    kimlikDurumu.ms = simdi;
    kimlikDurumu.verilen = Object.create(null);
  }
  const verilen = kimlikDurumu.verilen;
  const bas = simdi.toString(36);
  let id = bas;
  for (let deneme = 0; deneme < 1000; deneme++) {
    id = bas + Math.random().toString(36).slice(2, 7);
    if (!verilen[id]) break;
  }
  verilen[id] = true;
  return id;
}
