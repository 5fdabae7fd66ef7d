/* ---------- barcodes ---------- */

// EAN digit patterns, modules left to right, 1 = bar.
const EAN_L = [
  '0001101',
  '0011001',
  '0010011',
  '0111101',
  '0100011',
  '0110001',
  '0101111',
  '0111011',
  '0110111',
  '0001011',
];
const EAN_G = [
  '0100111',
  '0110011',
  '0011011',
  '0100001',
  '0011101',
  '0111001',
  '0000101',
  '0010001',
  '0001001',
  '0010111',
];
const EAN_R = [
  '1110010',
  '1100110',
  '1101100',
  '1000010',
  '1011100',
  '1001110',
  '1010000',
  '1000100',
  '1001000',
  '1110100',
];
// EAN-13: the leading digit chooses odd (L) or even (G) parity for the six left-hand digits.
const EAN13_PARITE = [
  'LLLLLL',
  'LLGLGG',
  'LLGGLG',
  'LLGGGL',
  'LGLLGG',
  'LGGLLG',
  'LGGGLL',
  'LGLGLG',
  'LGLGGL',
  'LGGLGL',
];

// Code 128 bar/space widths of the symbol values 0–106 (bar first; the stop has a final bar).
const C128 = [
  '212222',
  '222122',
  '222221',
  '121223',
  '121322',
  '131222',
  '122213',
  '122312',
  '132212',
  '221213',
  '221312',
  '231212',
  '112232',
  '122132',
  '122231',
  '113222',
  '123122',
  '123221',
  '223211',
  '221132',
  '221231',
  '213212',
  '223112',
  '312131',
  '311222',
  '321122',
  '321221',
  '312212',
  '322112',
  '322211',
  '212123',
  '212321',
  '232121',
  '111323',
  '131123',
  '131321',
  '112313',
  '132113',
  '132311',
  '211313',
  '231113',
  '231311',
  '112133',
  '112331',
  '132131',
  '113123',
  '113321',
  '133121',
  '313121',
  '211331',
  '231131',
  '213113',
  '213311',
  '213131',
  '311123',
  '311321',
  '331121',
  '312113',
  '312311',
  '332111',
  '314111',
  '221411',
  '431111',
  '111224',
  '111422',
  '121124',
  '121421',
  '141122',
  '141221',
  '112214',
  '112412',
  '122114',
  '122411',
  '142112',
  '142211',
  '241211',
  '221114',
  '413111',
  '241112',
  '134111',
  '111242',
  '121142',
  '121241',
  '114212',
  '124112',
  '124211',
  '411212',
  '421112',
  '421211',
  '212141',
  '214121',
  '412121',
  '111143',
  '111341',
  '131141',
  '114113',
  '114311',
  '411113',
  '411311',
  '113141',
  '114131',
  '311141',
  '411131',
  '211412',
  '211214',
  '211232',
  '2331112',
];
const C128_BASLA_B = 104;
const C128_BASLA_C = 105;
const C128_DUR = 106;

const RAKAMLAR = /^\d+$/;

function eanKontrol(rakamlar) {
  const s = String(rakamlar);
  let toplam = 0;
  for (let i = s.length - 1, k = 0; i >= 0; i--, k++) {
    const d = s.charCodeAt(i) - 48;
    toplam += k % 2 === 0 ? d * 3 : d;
  }
  return (10 - (toplam % 10)) % 10;
}

function eanTamamla(s, uzunluk) {
  if (s.length === uzunluk - 1 && RAKAMLAR.test(s)) s += eanKontrol(s);
  if (s.length !== uzunluk || !RAKAMLAR.test(s)) return null;
  if (eanKontrol(s.slice(0, -1)) !== +s.charAt(uzunluk - 1)) return null;
  return s;
}

function ean13(metin) {
  const s = eanTamamla(String(metin), 13);
  if (s === null) return null;
  const parite = EAN13_PARITE[+s.charAt(0)];
  let bit = '101';
  for (let i = 1; i <= 6; i++) {
    const d = +s.charAt(i);
    bit += parite.charAt(i - 1) === 'L' ? EAN_L[d] : EAN_G[d];
  }
  bit += '01010';
  for (let j = 7; j <= 12; j++) bit += EAN_R[+s.charAt(j)];
  bit += '101';
  return { bit: bit, yazi: s, tur: 'ean13' };
}

function ean8(metin) {
  const s = eanTamamla(String(metin), 8);
  if (s === null) return null;
  let bit = '101';
  for (let i = 0; i < 4; i++) bit += EAN_L[+s.charAt(i)];
  bit += '01010';
  for (let j = 4; j < 8; j++) bit += EAN_R[+s.charAt(j)];
  bit += '101';
  return { bit: bit, yazi: s, tur: 'ean8' };
}

function genislikBit(desen) {
  let bit = '';
  for (let i = 0; i < desen.length; i++) {
    const w = desen.charCodeAt(i) - 48;
    bit += (i % 2 === 0 ? '1111' : '0000').slice(0, w);
  }
  return bit;
}

function code128(metin) {
  const s = String(metin);
  if (s === '') return null;
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    if (c < 32 || c > 126) return null;
  }
  let degerler;
  if (s.length >= 4 && s.length % 2 === 0 && RAKAMLAR.test(s)) {
    degerler = [C128_BASLA_C];
    for (let p = 0; p < s.length; p += 2) degerler.push(+s.substr(p, 2));
  } else {
    degerler = [C128_BASLA_B];
    for (let q = 0; q < s.length; q++) degerler.push(s.charCodeAt(q) - 32);
  }
  let kontrol = degerler[0];
  for (let k = 1; k < degerler.length; k++) kontrol += degerler[k] * k;
  degerler.push(kontrol % 103, C128_DUR);
  let bit = '';
  for (let m = 0; m < degerler.length; m++) bit += genislikBit(C128[degerler[m]]);
  return { bit: bit, yazi: s, tur: 'code128' };
}

function barkodCoz(metin) {
  const s = metin === null || metin === undefined ? '' : String(metin).trim();
  if (s.length === 13 || (s.length === 12 && RAKAMLAR.test(s))) return ean13(s) || code128(s);
  if ((s.length === 8 || s.length === 7) && RAKAMLAR.test(s)) return ean8(s) || code128(s);
  return code128(s);
}

const BOSLUK = 9; // quiet zone each side, in modules
const BAR_BOY = 46;
const KILAVUZ_EK = 5; // EAN guard bars reach into the text line

function kilavuzMu(tur, i, n) {
  if (tur === 'ean13') return i < 3 || (i >= 45 && i <= 49) || i >= n - 3;
  if (tur === 'ean8') return i < 3 || (i >= 31 && i <= 35) || i >= n - 3;
  return false;
}

// `olcu`, for print on a printer of known dots: the drawing's units are then dots, `modul`
// of them a module, each bar `kirp` narrower on both sides (a thermal head burns a little
// wider than it is asked to), the symbol's quiet zone starting `sol` units in, and the
// drawing `genislik` units wide. Without it, one unit a module and nothing around.
function barkodSvg(metin, metinli, olcu) {
  const b = barkodCoz(metin);
  if (!b) return '';
  const bit = b.bit;
  const n = bit.length;
  const k = olcu ? olcu.modul : 1;
  const kirp = olcu ? olcu.kirp || 0 : 0;
  const sol = olcu ? olcu.sol || 0 : 0;
  const sy = (v) => +v.toFixed(3);
  const w = olcu ? olcu.genislik : n + 2 * BOSLUK;
  const yol = [];
  for (let i = 0; i < n;) {
    if (bit.charCodeAt(i) !== 49) {
      i++;
      continue;
    }
    let j = i;
    while (j < n && bit.charCodeAt(j) === 49) j++;
    const boy = kilavuzMu(b.tur, i, n) ? BAR_BOY + KILAVUZ_EK : BAR_BOY;
    const en = (j - i) * k - 2 * kirp;
    yol.push('M' + sy(sol + (BOSLUK + i) * k + kirp) + ',0h' + sy(en) + 'v' + boy * k + 'h-' + sy(en) + 'z');
    i = j;
  }
  const yazili = metinli !== false;
  const yukseklik = (yazili ? BAR_BOY + 12 : BAR_BOY + KILAVUZ_EK) * k;
  let ic = '<path fill="#000" shape-rendering="crispEdges" d="' + yol.join('') + '"/>';
  if (yazili) {
    const y = (BAR_BOY + 10) * k;
    if (b.tur === 'ean13') {
      const ortak = ' y="' + y + '" font-family="monospace" font-size="' + sy(9.5 * k) + '"';
      const aralik = ' letter-spacing="' + sy(1.6 * k) + '"';
      ic +=
        '<text x="' +
        sy(sol + 4 * k) +
        '"' +
        ortak +
        ' text-anchor="start">' +
        b.yazi.charAt(0) +
        '</text>' +
        '<text x="' +
        sy(sol + 33 * k) +
        '"' +
        ortak +
        ' text-anchor="middle"' +
        aralik +
        '>' +
        b.yazi.slice(1, 7) +
        '</text>' +
        '<text x="' +
        sy(sol + 79 * k) +
        '"' +
        ortak +
        ' text-anchor="middle"' +
        aralik +
        '>' +
        b.yazi.slice(7) +
        '</text>';
    } else {
      ic +=
        '<text x="' +
        sy(sol + ((n + 2 * BOSLUK) * k) / 2) +
        '" y="' +
        y +
        '" font-family="monospace" font-size="' +
        sy(9 * k) +
        '" text-anchor="middle">' +
        esc(b.yazi) +
        '</text>';
    }
  }
  return (
    '<svg class="bk" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' +
    sy(w) +
    ' ' +
    yukseklik +
    '" preserveAspectRatio="none">' +
    ic +
    '</svg>'
  );
}
