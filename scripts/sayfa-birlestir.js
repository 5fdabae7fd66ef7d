'use strict';
// The pages' include lines, read the way the build's assembler (cmake/sayfa.cmake) reads them,
// for the tools that work on page sources: the node tests load the library's module files in
// the order it lists them, and lint reads each page's scripts as the one script they become.
// A line holding only `/* @include PATH */` (PATH relative to the file it stands in) is
// replaced by that file's text, itself expanded; every other line is kept as it is, but for
// line ends written CR LF, which become LF (as cmake reads files).
const fs = require('node:fs');
const path = require('node:path');

const YONERGE = /^[ \t]*\/\* @include ([A-Za-z0-9._/-]+) \*\/[ \t]*$/;
const EN_DERIN = 8;

// The expanded text and, for each of its lines, the file and line it came from.
function birlestir(dosya, derinlik = 0, zincir = []) {
  const tam = path.resolve(dosya);
  if (derinlik > EN_DERIN || zincir.includes(tam))
    throw new Error(`include loop or too deep: ${[...zincir, tam].join(' -> ')}`);
  const metin = fs.readFileSync(tam, 'utf8').replace(/\r\n/g, '\n');
  const satirlar = metin.split(/(?<=\n)/);
  let cikti = '';
  const kaynak = [];
  satirlar.forEach((satir, i) => {
    const m = YONERGE.exec(satir.replace(/\n$/, ''));
    if (!m) {
      cikti += satir;
      kaynak.push({ dosya: tam, satir: i + 1 });
      return;
    }
    const ic = birlestir(path.resolve(path.dirname(tam), m[1]), derinlik + 1, [...zincir, tam]);
    cikti += ic.metin.endsWith('\n') || ic.metin === '' ? ic.metin : ic.metin + '\n';
    kaynak.push(...ic.kaynak);
  });
  return { metin: cikti, kaynak };
}

module.exports = { birlestir, YONERGE };
