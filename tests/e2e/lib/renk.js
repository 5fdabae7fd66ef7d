'use strict';
// What a window shows where no page draws: the program's own bars and notices, found by
// their colours in the window's picture.
const { execFileSync } = require('node:child_process');
const s = require('./sistem');

// The window's picture as 8-bit RGB with its size.
function resim(id) {
  const { genislik, yukseklik } = s.geometri(id);
  const veri = execFileSync('import', ['-window', String(id), '-depth', '8', 'rgb:-'],
    { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28, timeout: 120000 });
  return { genislik, yukseklik, veri };
}

// The bounding box of the pixels of exactly that colour ("#RRGGBB"), in the rows y0..y1,
// and how many there are; null when there are fewer than `enAz`.
function bolge(id, renk, { y0 = 0, y1 = Infinity, enAz = 50 } = {}) {
  const r = resim(id);
  const [R, G, B] = [1, 3, 5].map((i) => parseInt(renk.slice(i, i + 2), 16));
  let sol = Infinity, sag = -1, ust = Infinity, alt = -1, n = 0;
  const son = Math.min(y1, r.yukseklik - 1);
  for (let y = Math.max(0, y0); y <= son; y++) {
    for (let x = 0; x < r.genislik; x++) {
      const o = (y * r.genislik + x) * 3;
      if (r.veri[o] !== R || r.veri[o + 1] !== G || r.veri[o + 2] !== B) continue;
      n++;
      if (x < sol) sol = x;
      if (x > sag) sag = x;
      if (y < ust) ust = y;
      if (y > alt) alt = y;
    }
  }
  if (n < enAz) return null;
  return { sol, sag, ust, alt, n, x: Math.round((sol + sag) / 2), y: Math.round((ust + alt) / 2) };
}

module.exports = { resim, bolge };
