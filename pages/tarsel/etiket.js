// One label: its markup, where its barcode goes and how large its price is set.
const svgOnbellek = new Map();
function barkodCiz(kod, metinli) {
  const a = (metinli ? '1' : '0') + kod;
  let s = svgOnbellek.get(a);
  if (s === undefined) {
    if (svgOnbellek.size > 5000) svgOnbellek.clear();
    s = ZK.barkodSvg(kod, metinli);
    svgOnbellek.set(a, s);
  }
  return s;
}

function etiketHtml(u, s, tarih) {
  const H = s.h;
  const ind = ayar.gIndirim && indirimde(u);
  const [tam, kurusu] = ZK.para(u.fiyat, true).split(',');
  const bf = ayar.gBirim ? ZK.birimFiyat(u) : '';
  const bfH = bf ? '<div class="e-bf">' + esc(bf) + '</div>' : '';
  const eski = ind ? '<div class="e-eski">' + esc(ZK.para(u.eski)) + '</div>' : '';
  const yer = barkodYeri(u, s);
  const bk = !yer ? '' : yer.sigmaz ? '<div class="e-bk-yok">Barkod sığmıyor</div>' : barkodCiz(metin(u.barkod), s.h >= 33);
  const rozet = ind ? '<div class="e-rozet">İNDİRİM %' + indirimYuzde(u) + '</div>' : '';
  const ad = '<div class="e-ad">' + esc(u.ad) + '</div>';
  const boy = fiyatBoyu(fiyatIstegi(u, s));
  const fiyat = '<div class="e-fiyat"' + (boy < 0.3 * H ? ' style="font-size:' + mm(boy) + '"' : '') + '>' +
    esc(tam) + '<small>,' + esc(kurusu) + ' ₺</small></div>';
  let ic;
  if (s.raf) {
    const sol = yer && !yer.sigmaz ? ' style="min-width:' + mm(yer.genislik) + '"' : '';
    ic = rozet + '<div class="e-raf"><div class="e-raf-sol"' + sol + '>' + ad + bk + '</div>' +
      '<div class="e-raf-sag">' + (eski || '<div class="e-eski"></div>') + fiyat + bfH + '</div></div>';
  } else {
    const alt = [];
    if (ayar.gMagaza && metin(ayar.magaza).trim()) alt.push(metin(ayar.magaza).trim());
    if (ayar.gRaf && metin(u.raf)) alt.push('Raf ' + metin(u.raf));
    if (ayar.gMensei && metin(u.mensei)) alt.push('Menşe: ' + metin(u.mensei));
    if (ayar.gTarih) alt.push(tarih);
    const altH = alt.length && H >= 28 ? '<div class="e-alt">' + alt.map((x) => '<span>' + esc(x) + '</span>').join('') + '</div>' : '';
    ic = rozet + ad + '<div class="e-satir"><div class="e-sol-fiyat">' + fiyat + bfH + '</div>' +
      '<div class="e-yan"' + (yer && yer.genislik ? ' style="flex-basis:' + mm(yer.genislik) + ';width:' + mm(yer.genislik) + '"' : '') + '>' +
      eski + bk + '</div></div>' + altH;
  }
  return '<div class="etk' + (ind ? ' ind' : '') + '">' + ic + '</div>';
}

// A thermal head makes dots of 1/203 inch: a bar module of two dots is the narrowest a
// scanner reads back. Where the symbol does not fit at that width beside the price (a wider
// barcode column still leaves the price a third of the label), the label says so instead
// of carrying an unreadable code.
const MODUL_EN_AZ = 0.25;  // mm
const SESSIZ = 18;         // quiet-zone modules of the drawing
const FIYAT_EN_AZ = 0.34;  // of the inner width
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
// readable; else { genislik (mm; 0 for the usual column), fiyatYer (mm for the price) }.
// Only the label draws the symbol: the print screen counts and sizes every label first.
function barkodYeri(u, s) {
  const kod = metin(u.barkod);
  const n = ayar.gBarkod && kod ? modulSayisi(kod) : 0;
  if (!n) return null;
  const ic = s.w - 2 * bosluk();
  const gerek = (n + SESSIZ) * MODUL_EN_AZ;
  if (s.raf) {
    const fiyatYer = Math.min(0.55 * ic, 0.97 * ic - gerek);
    if (fiyatYer < FIYAT_EN_AZ * ic) return { sigmaz: true };
    return { genislik: gerek, fiyatYer };
  }
  const sutun = Math.max(0.42 * ic, gerek);
  if (sutun > (0.96 - FIYAT_EN_AZ) * ic) return { sigmaz: true };
  return { genislik: sutun > 0.42 * ic ? sutun : 0, fiyatYer: 0.96 * ic - sutun };
}

// The price never wraps: on a narrow label a long price is set smaller rather than run
// over the barcode. Its room: the price row beside the right column and its 4 % gap (the
// whole row when that column is empty), or what a shelf strip leaves beside the barcode.
function fiyatIstegi(u, s) {
  const [tam, kurusu] = ZK.para(u.fiyat, true).split(',');
  const icGen = s.w - 2 * bosluk();
  const bk = barkodYeri(u, s);
  const yer = bk && bk.fiyatYer ? bk.fiyatYer
    : s.raf ? icGen * 0.55 : (bk || (ayar.gIndirim && indirimde(u)) ? icGen * 0.54 : icGen);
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
    kutu.innerHTML = '<div class="olcu-mm"></div>' + eksik.map((i, n) => '<div class="e-fiyat" style="font-size:' + mm(boy[n]) + '">' +
      esc(i.tam) + '<small>,' + esc(i.kurusu) + ' ₺</small></div>').join('');
    const pxMm = kutu.firstChild.getBoundingClientRect().width / 100; // whatever zoom the page has
    const kalan = [], kalanBoy = [];
    for (let n = 0; n < eksik.length; n++) {
      const gen = kutu.children[n + 1].getBoundingClientRect().width / pxMm;
      if (gen <= eksik[n].yer || tur === 5) fiyatBoylari.set(eksik[n].k, boy[n]);
      else { kalan.push(eksik[n]); kalanBoy.push(boy[n] * eksik[n].yer / gen * 0.99); }
    }
    eksik = kalan; boy = kalanBoy;
  }
  kutu.innerHTML = '';
}
let olcerKutu = null;
function olcer() {
  if (!olcerKutu || !olcerKutu.isConnected) {
    olcerKutu = document.createElement('div');
    olcerKutu.className = 'etk fiyat-olcer';
    olcerKutu.setAttribute('aria-hidden', 'true');
    document.body.appendChild(olcerKutu);
  }
  return olcerKutu;
}
