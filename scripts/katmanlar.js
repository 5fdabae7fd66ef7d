'use strict';
// make lint: the C++ layers as ARCHITECTURE.md draws them. Each folder of src/ may include
// its own headers and those its README.md's first line names, nothing else; a backend (a
// folder of platform/) is a leaf that sees the platform interface, the shell and the base.
// An include that goes up or sideways is reported with its file and line, and fails lint.
// scripts/katman-borcu.txt lists the ones the code still has ("file -> header", one a line),
// to be taken out as each goes; one that is no longer there fails too, so the list only shrinks.
//   node scripts/katmanlar.js [--kok DIR]
const fs = require('node:fs');
const path = require('node:path');

// The layers: each folder of src/ whose README.md opens with "May include: temel/, shell/."
// (or "May include: nothing outside itself."); a backend's folder is a layer of its own, and
// "platform/" names the interface's own headers, not the backends.
function katmanlar(src) {
  const izinler = new Map();
  for (const d of fs.readdirSync(src, { recursive: true })) {
    const goreli = d.split(path.sep).join('/');
    if (!goreli.endsWith('/README.md')) continue;
    const ilk = fs.readFileSync(path.join(src, d), 'utf8').split('\n')[0];
    const m = /^May include: (.*)$/.exec(ilk);
    if (!m) continue;
    izinler.set(
      path.posix.dirname(goreli),
      [...m[1].matchAll(/([a-z0-9_]+(?:\/[a-z0-9_]+)*)\//g)].map((t) => t[1]),
    );
  }
  return izinler;
}

// The layer of a path below src/: the deepest folder above it that is one; '' for none.
function katman(izinler, goreli) {
  for (let k = path.posix.dirname(goreli); k !== '.'; k = path.posix.dirname(k)) if (izinler.has(k)) return k;
  return '';
}

function borc(kok) {
  const dosya = path.join(kok, 'scripts', 'katman-borcu.txt');
  if (!fs.existsSync(dosya)) return new Set();
  return new Set(
    fs
      .readFileSync(dosya, 'utf8')
      .split('\n')
      .map((s) => s.replace(/#.*/, '').trim())
      .filter(Boolean),
  );
}

function denetle(kok) {
  const src = path.join(kok, 'src');
  const bilinen = borc(kok);
  const izinler = katmanlar(src);
  const gorulen = new Set();
  const bulgular = [];
  for (const d of fs.readdirSync(src, { recursive: true })) {
    const goreli = d.split(path.sep).join('/');
    if (!/\.(cpp|hpp|hpp\.in)$/.test(goreli)) continue;
    const kendi = katman(izinler, goreli);
    const izin = izinler.get(kendi);
    if (izin === undefined) {
      const klasor = path.posix.dirname(goreli);
      bulgular.push(`src/${goreli}: src/${klasor}/ is no layer (its README.md opens with no "May include:")`);
      continue;
    }
    const satirlar = fs.readFileSync(path.join(src, d), 'utf8').split('\n');
    satirlar.forEach((satir, i) => {
      const m = /^\s*#\s*include\s+"([^"]+)"/.exec(satir);
      if (!m) return;
      const hedef = katman(izinler, m[1]);
      if (hedef === kendi || (hedef === '' && !fs.existsSync(path.join(src, m[1])))) return; // its own, or generated
      if (!izin.includes(hedef)) {
        const kenar = `src/${goreli} -> ${m[1]}`;
        gorulen.add(kenar);
        if (bilinen.has(kenar)) return;
        bulgular.push(
          `src/${goreli}:${i + 1}: ${kendi}/ may not include ${m[1]} (it may include ${
            izin.length ? izin.map((k) => k + '/').join(', ') : 'nothing outside itself'
          })`,
        );
      }
    });
  }
  for (const kenar of bilinen) {
    if (!gorulen.has(kenar)) bulgular.push(`scripts/katman-borcu.txt: ${kenar} is gone: take it off the list`);
  }
  return bulgular.sort();
}

module.exports = { denetle };

if (require.main === module) {
  const i = process.argv.indexOf('--kok');
  const kok = path.resolve(i < 0 ? path.join(__dirname, '..') : process.argv[i + 1]);
  const bulgular = denetle(kok);
  for (const b of bulgular) console.error(b);
  if (bulgular.length) {
    console.error(`katmanlar: ${bulgular.length} include(s) against the layers`);
    process.exit(1);
  }
}
