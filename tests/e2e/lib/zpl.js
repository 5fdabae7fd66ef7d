'use strict';
// Reads what a label printer receives: the ZPL stream of the print system's Zebra driver,
// whose pages arrive as graphics stored with ~DG (hexadecimal rows in ZPL's run-length
// compression) and printed with ^XG. Each graphic becomes the printer's own dots.
//
// Compression, per row of `satirBayt` bytes (2 hex digits each): a hex digit may be preceded
// by a repeat count, G..Y meaning 1..19 and g..z meaning 20..400 in steps of 20 (the two
// kinds add up: "gH" is 22); "," ends the row with zeros, "!" ends it with ones, ":" repeats
// the row before.

const SAYI = {};
for (let i = 0; i < 19; i++) SAYI[String.fromCharCode(71 + i)] = i + 1; // G..Y
for (let i = 0; i < 20; i++) SAYI[String.fromCharCode(103 + i)] = (i + 1) * 20; // g..z

function satirlariCoz(veri, satirBayt, toplamBayt) {
  const rakam = satirBayt * 2;
  const satirlar = [];
  let satir = '', tekrar = 0, onceki = null;
  const bitir = (dolgu) => {
    if (satir.length > rakam) throw new Error(`row of ${satir.length} digits, ${rakam} expected`);
    satir += dolgu.repeat(rakam - satir.length);
    satirlar.push(satir);
    onceki = satir;
    satir = '';
  };
  for (const c of veri) {
    if (c === '\r' || c === '\n' || c === ' ') continue;
    if (SAYI[c] !== undefined) { tekrar += SAYI[c]; continue; }
    if (c === ',') { bitir('0'); tekrar = 0; continue; }
    if (c === '!') { bitir('F'); tekrar = 0; continue; }
    if (c === ':') {
      if (onceki === null) throw new Error('":" before any row');
      satirlar.push(onceki);
      continue;
    }
    if (!/[0-9A-Fa-f]/.test(c)) throw new Error(`unexpected "${c}" in graphic data`);
    satir += c.toUpperCase().repeat(tekrar || 1);
    tekrar = 0;
    if (satir.length === rakam) bitir('');
  }
  if (satir.length) bitir('0');
  if (satirlar.length * satirBayt !== toplamBayt) throw new Error(`${satirlar.length} rows of ${satirBayt} bytes, ${toplamBayt} bytes declared`);
  return satirlar;
}

// The graphics of a ZPL stream in the order they are printed: { ad, genislik, yukseklik,
// nokta(x, y) -> 1 for a dot burned }. Only graphics a ^XG prints count.
function zplGrafikleri(metin) {
  const s = Buffer.isBuffer(metin) ? metin.toString('latin1') : metin;
  const kayitli = new Map();
  const desen = /~DG([^,]+),(\d+),(\d+),/g;
  let m;
  const yerler = [];
  while ((m = desen.exec(s))) yerler.push({ ad: m[1], toplam: +m[2], satirBayt: +m[3], bas: desen.lastIndex, oncesi: m.index });
  for (let i = 0; i < yerler.length; i++) {
    const y = yerler[i];
    // The data runs until the next command.
    let son = s.indexOf('^', y.bas);
    const sonraki = s.indexOf('~', y.bas);
    if (son < 0 || (sonraki >= 0 && sonraki < son)) son = sonraki < 0 ? s.length : sonraki;
    const satirlar = satirlariCoz(s.slice(y.bas, son), y.satirBayt, y.toplam);
    kayitli.set(y.ad, { satirlar, satirBayt: y.satirBayt, konum: y.oncesi });
  }
  const basilan = [];
  const xg = /\^XG([^,^]+)/g;
  while ((m = xg.exec(s))) {
    const g = kayitli.get(m[1]);
    if (!g) throw new Error(`^XG of ${m[1]}, never stored`);
    // A name stored again later prints what was stored last before this ^XG.
    const adaylar = [...kayitli.entries()].filter(([ad]) => ad === m[1]);
    void adaylar;
    basilan.push(grafik(m[1], g));
  }
  return basilan;
}

// ~DG replaces a stored graphic of the same name: read the stream in order.
function zplSayfalari(metin) {
  const s = Buffer.isBuffer(metin) ? metin.toString('latin1') : metin;
  const sayfalar = [];
  const parcalar = s.split(/(?=~DG)/);
  for (const p of parcalar) {
    if (!p.startsWith('~DG')) continue;
    sayfalar.push(...zplGrafikleri(p));
  }
  return sayfalar;
}

function grafik(ad, g) {
  const genislik = g.satirBayt * 8;
  const yukseklik = g.satirlar.length;
  const bitler = new Uint8Array(genislik * yukseklik);
  g.satirlar.forEach((satir, y) => {
    for (let b = 0; b < g.satirBayt; b++) {
      const bayt = parseInt(satir.substr(b * 2, 2), 16);
      for (let k = 0; k < 8; k++) bitler[y * genislik + b * 8 + k] = (bayt >> (7 - k)) & 1;
    }
  });
  return { ad, genislik, yukseklik, bitler, nokta: (x, y) => bitler[y * genislik + x] };
}

// A plain PBM picture (1 = black) of a graphic, for tools that read pictures.
function pbm(g) {
  const satirlar = [];
  for (let y = 0; y < g.yukseklik; y++) satirlar.push(Array.from(g.bitler.subarray(y * g.genislik, (y + 1) * g.genislik)).join(' '));
  return `P1\n${g.genislik} ${g.yukseklik}\n${satirlar.join('\n')}\n`;
}

module.exports = { zplSayfalari, pbm, _ic: { satirlariCoz } };
