// One label: its markup, where its barcode goes and how large its price is set.
const svgOnbellek = new Map();
function barkodCiz(kod, metinli, olcu) {
  const a = (metinli ? '1' : '0') + (olcu ? olcu.anahtar : '') + '|' + kod;
  let s = svgOnbellek.get(a);
  if (s === undefined) {
    if (svgOnbellek.size > 5000) svgOnbellek.clear();
    s = ZK.barkodSvg(kod, metinli, olcu);
    svgOnbellek.set(a, s);
  }
  return s;
}

// The barcode drawing of a label, where `yer` (barkodYeri) puts it. On a thermal printer it is
// drawn in the printer's dots: its box starts on a whole CSS pixel of the page (an engine puts
// boxes on whole pixels, which would stretch the drawing) and its bars on whole dots. Its left
// edge on the page is `x` mm; thermal labels are alone on their page.
function barkodMarkup(kod, metinli, yer, x) {
  if (!yer.nokta) return barkodCiz(kod, metinli);
  const px = Math.floor(x / PX_MM + 1e-6);
  const kayma = x - px * PX_MM;
  const nokta = 25.4 / yer.dpi;
  const solNokta = (px * PX_MM) / nokta;
  const olcu = {
    modul: yer.nokta,
    kirp: KIRP_NOKTA,
    sol: +(Math.ceil(solNokta - 1e-6) - solNokta).toFixed(4),
    genislik: +(yer.cizim / nokta).toFixed(4),
  };
  olcu.anahtar = olcu.modul + ',' + olcu.sol + ',' + olcu.genislik;
  const svg = barkodCiz(kod, metinli, olcu);
  return svg.replace(
    '<svg class="bk"',
    '<svg class="bk" style="width:' +
      mm(yer.cizim) +
      (kayma > 1e-4 ? ';position:relative;left:' + mm(-kayma) : '') +
      '"',
  );
}

function etiketHtml(u, s, tarih) {
  const H = s.h;
  const ind = ayar.gIndirim && indirimde(u);
  const [tam, kurusu] = ZK.para(u.fiyat, true).split(',');
  const bf = ayar.gBirim ? ZK.birimFiyat(u) : '';
  const bfH = bf ? '<div class="e-bf">' + esc(bf) + '</div>' : '';
  const eski = ind ? '<div class="e-eski">' + esc(ZK.para(u.eski)) + '</div>' : '';
  const yer = barkodYeri(u, s);
  const P = bosluk();
  const bk = !yer
    ? ''
    : yer.sigmaz
      ? '<div class="e-bk-yok">Barkod sığmıyor</div>'
      : barkodMarkup(metin(u.barkod), s.h >= 33, yer, yer.alt || s.raf ? P : s.w - P - yer.cizim);
  const rozet = ind ? '<div class="e-rozet">İNDİRİM %' + indirimYuzde(u) + '</div>' : '';
  const ad = '<div class="e-ad">' + esc(u.ad) + '</div>';
  const boy = fiyatBoyu(fiyatIstegi(u, s));
  const fiyat =
    '<div class="e-fiyat"' +
    (boy < 0.3 * H ? ' style="font-size:' + mm(boy) + '"' : '') +
    '>' +
    esc(tam) +
    '<small>,' +
    esc(kurusu) +
    ' ₺</small></div>';
  let ic;
  if (s.raf) {
    const sol = yer && !yer.sigmaz ? ' style="min-width:' + mm(yer.genislik) + '"' : '';
    ic =
      rozet +
      '<div class="e-raf"><div class="e-raf-sol"' +
      sol +
      '>' +
      ad +
      bk +
      '</div>' +
      '<div class="e-raf-sag">' +
      (eski || '<div class="e-eski"></div>') +
      fiyat +
      bfH +
      '</div></div>';
  } else {
    const alt = [];
    if (ayar.gMagaza && metin(ayar.magaza).trim()) alt.push(metin(ayar.magaza).trim());
    if (ayar.gRaf && metin(u.raf)) alt.push('Raf ' + metin(u.raf));
    if (ayar.gMensei && metin(u.mensei)) alt.push('Menşe: ' + metin(u.mensei));
    if (ayar.gTarih) alt.push(tarih);
    const altH =
      alt.length && H >= 28
        ? '<div class="e-alt">' + alt.map((x) => '<span>' + esc(x) + '</span>').join('') + '</div>'
        : '';
    const yan =
      yer && !yer.alt && yer.genislik
        ? ' style="flex-basis:' + mm(yer.genislik) + ';width:' + mm(yer.genislik) + '"'
        : '';
    ic =
      rozet +
      ad +
      '<div class="e-satir"><div class="e-sol-fiyat">' +
      fiyat +
      bfH +
      '</div>' +
      '<div class="e-yan"' +
      yan +
      '>' +
      eski +
      (yer && yer.alt ? '' : bk) +
      '</div></div>' +
      (yer && yer.alt ? '<div class="e-bk-alt">' + bk + '</div>' : '') +
      altH;
  }
  return '<div class="etk' + (ind ? ' ind' : '') + '">' + ic + '</div>';
}

// The narrowest module the EAN standard allows (80 % magnification) is 0.264 mm, and a scanner
// reads a thermal printer's dots back only where a module is a whole number of them: there a
// module is the fewest dots at least that wide (3 at 203 dpi, 4 at 300 dpi). Where the symbol
// does not fit at that size beside the price (a wider barcode column still leaves the price a
// third of the label), it goes on a row of its own under the price; where it does not fit the
// label's width either, the label says so instead of carrying an unreadable code.
const MODUL_EN_AZ = 0.264; // mm
const SESSIZ = 18; // quiet-zone modules of the drawing
const FIYAT_EN_AZ = 0.34; // of the inner width
const PX_MM = 25.4 / 96; // a CSS pixel
const TERMAL_DPI = 203; // a thermal printer's dots when it does not say
const KIRP_NOKTA = 0.3; // of a dot, taken off each side of a bar on a thermal printer
const etiketDurumu = {
  dpi: TERMAL_DPI, // of the printer the labels are laid out for
  olcerKutu: null, // where prices are measured, out of sight
};
function termal(s) {
  return s.k.startsWith('t-');
}
// The module of a template's barcodes: { mm, nokta: dots a module (0 off a thermal printer), dpi }.
function modulOlcusu(s) {
  if (!termal(s)) return { mm: MODUL_EN_AZ, nokta: 0, dpi: 0 };
  const dpi = etiketDurumu.dpi,
    nokta = Math.ceil(MODUL_EN_AZ / (25.4 / dpi) - 1e-9);
  return { mm: (nokta * 25.4) / dpi, nokta, dpi };
}
const modulSayilari = new Map(); // barcode text -> modules of its symbol, 0 when undrawable
function modulSayisi(kod) {
  let n = modulSayilari.get(kod);
  if (n === undefined) {
    if (modulSayilari.size > 200000) modulSayilari.clear();
    const b = ZK.barkodCoz(kod);
    n = b ? b.bit.length : 0;
    modulSayilari.set(kod, n);
  }
  return n;
}

// Where the barcode of a label goes: null for none; { sigmaz } when it cannot be drawn
// readable; else { genislik (mm of the barcode column; 0 for the usual one), fiyatYer (mm for
// the price), alt (on a row of its own), cizim (mm of the drawing, for a thermal printer's
// dots; 0 stretches it over its place), nokta, dpi }.
// Only the label draws the symbol: the print screen counts and sizes every label first.
function barkodYeri(u, s) {
  const kod = metin(u.barkod);
  const n = ayar.gBarkod && kod ? modulSayisi(kod) : 0;
  if (!n) return null;
  const ic = s.w - 2 * bosluk();
  const m = modulOlcusu(s);
  let gerek = (n + SESSIZ) * m.mm;
  // In dots, whole CSS pixels with room for the shift onto the dots.
  if (m.nokta) gerek = Math.ceil((gerek + m.mm) / PX_MM - 1e-9) * PX_MM;
  const cizim = m.nokta ? gerek : 0;
  if (s.raf) {
    const fiyatYer = Math.min(0.55 * ic, 0.97 * ic - gerek);
    if (fiyatYer < FIYAT_EN_AZ * ic) return { sigmaz: true };
    return { genislik: gerek, fiyatYer, alt: false, cizim, nokta: m.nokta, dpi: m.dpi };
  }
  const sutun = Math.max(0.42 * ic, gerek);
  if (sutun <= (0.96 - FIYAT_EN_AZ) * ic) {
    return {
      genislik: sutun > 0.42 * ic ? sutun : 0,
      fiyatYer: 0.96 * ic - sutun,
      alt: false,
      cizim,
      nokta: m.nokta,
      dpi: m.dpi,
    };
  }
  if (gerek > ic) return { sigmaz: true };
  return { genislik: 0, fiyatYer: 0, alt: true, cizim, nokta: m.nokta, dpi: m.dpi };
}

// The price never wraps: on a narrow label a long price is set smaller rather than run
// over the barcode. Its room: the price row beside the right column and its 4 % gap (the
// whole row when that column is empty), or what a shelf strip leaves beside the barcode.
function fiyatIstegi(u, s) {
  const [tam, kurusu] = ZK.para(u.fiyat, true).split(',');
  const icGen = s.w - 2 * bosluk();
  const bk = barkodYeri(u, s);
  const ind = ayar.gIndirim && indirimde(u);
  const yer =
    bk && bk.alt
      ? ind
        ? icGen * 0.54
        : icGen
      : bk && bk.fiyatYer
        ? bk.fiyatYer
        : s.raf
          ? icGen * 0.55
          : bk || ind
            ? icGen * 0.54
            : icGen;
  return { k: tam + ',' + kurusu + '|' + s.h + '|' + +yer.toFixed(3), tam, kurusu, H: s.h, yer };
}

// Price font sizes in mm that fit, measured in the fonts this machine draws labels with:
// an estimate of glyph widths holds for one font only.
const fiyatBoylari = new Map();
function fiyatBoyu(istek) {
  if (!fiyatBoylari.has(istek.k)) fiyatlariSigdir([istek]);
  return fiyatBoylari.get(istek.k);
}

// Sets every price at full size in a hidden measuring box, then shrinks each one that runs
// over its room by what it ran over, and measures again, until all fit. One layout per
// round for the whole batch.
function fiyatlariSigdir(istekler) {
  const yeni = new Map();
  for (const i of istekler) if (!fiyatBoylari.has(i.k)) yeni.set(i.k, i);
  let eksik = Array.from(yeni.values());
  if (!eksik.length) return;
  if (fiyatBoylari.size > 20000) fiyatBoylari.clear();
  const kutu = olcer();
  let boy = eksik.map((i) => 0.3 * i.H);
  for (let tur = 0; tur < 6 && eksik.length; tur++) {
    kutu.innerHTML =
      '<div class="olcu-mm"></div>' +
      eksik
        .map(
          (i, n) =>
            '<div class="e-fiyat" style="font-size:' +
            mm(boy[n]) +
            '">' +
            esc(i.tam) +
            '<small>,' +
            esc(i.kurusu) +
            ' ₺</small></div>',
        )
        .join('');
    const pxMm = kutu.firstChild.getBoundingClientRect().width / 100; // whatever zoom the page has
    const kalan = [],
      kalanBoy = [];
    for (let n = 0; n < eksik.length; n++) {
      const gen = kutu.children[n + 1].getBoundingClientRect().width / pxMm;
      if (gen <= eksik[n].yer || tur === 5) fiyatBoylari.set(eksik[n].k, boy[n]);
      else {
        kalan.push(eksik[n]);
        kalanBoy.push(((boy[n] * eksik[n].yer) / gen) * 0.99);
      }
    }
    eksik = kalan;
    boy = kalanBoy;
  }
  kutu.innerHTML = '';
}
function olcer() {
  let kutu = etiketDurumu.olcerKutu;
  if (!kutu || !kutu.isConnected) {
    kutu = document.createElement('div');
    kutu.className = 'etk fiyat-olcer';
    kutu.setAttribute('aria-hidden', 'true');
    document.body.appendChild(kutu);
    etiketDurumu.olcerKutu = kutu;
  }
  return kutu;
}
