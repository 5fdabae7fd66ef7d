/* ================================================================
   Print screen: templates, pages, labels, printing
   ================================================================ */

const SABLON = [
  {
    k: 'a4-3x8',
    ad: 'A4 · 3×8 (70×37 mm) — 24 etiket',
    w: 70,
    h: 37.125,
    s: 3,
    r: 8,
    pw: 210,
    ph: 297,
    x: 0,
    y: 0,
    raf: false,
  },
  {
    k: 'a4-3x7',
    ad: 'A4 · 3×7 (70×42,3 mm) — 21 etiket',
    w: 70,
    h: 42.3,
    s: 3,
    r: 7,
    pw: 210,
    ph: 297,
    x: 0,
    y: 0.45,
    raf: false,
  },
  {
    k: 'a4-4x10',
    ad: 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket',
    w: 52.5,
    h: 29.7,
    s: 4,
    r: 10,
    pw: 210,
    ph: 297,
    x: 0,
    y: 0,
    raf: false,
  },
  {
    k: 'a4-2x5',
    ad: 'A4 · 2×5 büyük raf etiketi (105×59,4 mm)',
    w: 105,
    h: 59.4,
    s: 2,
    r: 5,
    pw: 210,
    ph: 297,
    x: 0,
    y: 0,
    raf: false,
  },
  {
    k: 'a4-raf',
    ad: 'A4 · Raf şeridi 3×10 (70×29,7 mm)',
    w: 70,
    h: 29.7,
    s: 3,
    r: 10,
    pw: 210,
    ph: 297,
    x: 0,
    y: 0,
    raf: true,
  },
  { k: 't-58x40', ad: 'Termal rulo · 58×40 mm', w: 58, h: 40, s: 1, r: 1, pw: 58, ph: 40, x: 0, y: 0, raf: false },
  { k: 't-50x30', ad: 'Termal rulo · 50×30 mm', w: 50, h: 30, s: 1, r: 1, pw: 50, ph: 30, x: 0, y: 0, raf: false },
  { k: 't-40x30', ad: 'Termal rulo · 40×30 mm', w: 40, h: 30, s: 1, r: 1, pw: 40, ph: 30, x: 0, y: 0, raf: false },
  {
    k: 't-100x50',
    ad: 'Termal rulo · 100×50 mm (raf)',
    w: 100,
    h: 50,
    s: 1,
    r: 1,
    pw: 100,
    ph: 50,
    x: 0,
    y: 0,
    raf: false,
  },
];
const RENKLER = ['#e11d2e', '#ea580c', '#7c3aed', '#15803d', '#111111'];
const GORUNUM = ['gBarkod', 'gBirim', 'gIndirim', 'gMagaza', 'gTarih', 'gMensei', 'gRaf', 'gCer'];
function sablonBul(k) {
  return SABLON.find((s) => s.k === k) || SABLON[0];
}
function bosluk() {
  const p = ZK.sayi(ayar.bosluk);
  return Math.min(6, Math.max(0, p));
}
function renk() {
  return RENKLER.includes(ayar.renk) || /^#[0-9a-f]{6}$/i.test(metin(ayar.renk)) ? ayar.renk : AYAR_VARSAYILAN.renk;
}
const mm = (x) => +x.toFixed(3) + 'mm';
