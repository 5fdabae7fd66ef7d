/* ---------- spreadsheet import and CSV export ---------- */

const ALAN = [
  ['barkod', ['barkod', 'barcode', 'ean', 'barkodu', 'barkod no', 'gtin']],
  [
    'ad',
    [
      'ad',
      'adı',
      'urun',
      'ürün',
      'ürün adı',
      'urun adi',
      'stok adı',
      'stok adi',
      'malzeme',
      'açıklama',
      'name',
      'ürünadı',
    ],
  ],
  [
    'fiyat',
    [
      'fiyat',
      'satış fiyatı',
      'satis fiyati',
      'satış',
      'price',
      'perakende',
      'perakende fiyat',
      'kdv dahil fiyat',
      'yeni fiyat',
    ],
  ],
  ['eski', ['eski fiyat', 'eski', 'liste fiyatı', 'liste fiyati', 'önceki fiyat', 'old price']],
  ['birim', ['birim', 'unit', 'ölçü', 'olcu']],
  ['miktar', ['miktar', 'net miktar', 'gramaj', 'hacim', 'içerik']],
  ['mensei', ['menşe', 'mensei', 'menşei', 'üretim yeri', 'origin']],
  ['raf', ['raf', 'raf kodu', 'reyon', 'konum']],
  ['kategori', ['kategori', 'grup', 'stok grubu', 'category']],
];
const ALAN_ADLARI = ALAN.map((a) => a[0]);
const DISA_BASLIK = ['Barkod', 'Ürün adı', 'Fiyat', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori'];

const BASLIK_AYRAC = /[_.]+/g;
const ESANLAM = (() => {
  const t = Object.create(null);
  for (const [alan, adlar] of ALAN) for (const ad of adlar) t[ad] = alan;
  return t;
})();

function sutunlar(baslik) {
  const yer = {};
  for (let i = 0; i < baslik.length; i++) {
    const ad = kucuk(baslik[i]).replace(BASLIK_AYRAC, ' ').trim();
    const alan = ESANLAM[ad];
    if (alan !== undefined && yer[alan] === undefined) yer[alan] = i;
  }
  return yer;
}

function birimCoz(v) {
  const k = kucuk(v);
  if (k.slice(0, 2) === 'kg' || k.slice(0, 4) === 'kilo') return 'kg';
  if (k === 'gr' || k === 'g' || k === 'gram') return 'g';
  if (k.charAt(0) === 'l') return 'lt';
  if (k.slice(0, 2) === 'ml' || k.slice(0, 9) === 'mililitre') return 'ml';
  if (k === 'm' || k === 'metre') return 'm';
  return 'adet';
}

const BOSLUKLAR = /\s+/g;

// Whether t holds white space (what BOSLUKLAR matches), without a regular expression's call.
function boslukVar(t) {
  for (let i = 0; i < t.length; i++) if (boslukMu(t.charCodeAt(i))) return true;
  return false;
}

// A long number that a spreadsheet shows as 8,69E+12; other texts with "e+" are real barcodes.
const BILIMSEL = /^\d+(?:[.,]\d+)?e\+\d+$/i;

// A spreadsheet that opens an export with another separator than ours (a comma or a tab,
// the default outside Turkey) cuts a cell wherever one of them stands, and a line break
// inside a value ends its row there; a piece that then starts with "=", "+", "-", "@", a
// tab or a carriage return, perhaps after quotes or spaces, becomes a formula. Every such
// piece start of a value gets an apostrophe (one more where apostrophes already stand),
// which makes the cell a text; formulGeri takes exactly those off again.
const PARCA_AYRACI = /[;,\t\r\n]/;
const FORMUL_BASI = /[' "\u00A0]*[=+\-@\t\r]/y;
const FORMUL_HARFI = /[=+\-@\t\r]/;

function parcaBasi(s, i) {
  return i === 0 || PARCA_AYRACI.test(s.charAt(i - 1));
}

function formulBasi(s, i) {
  FORMUL_BASI.lastIndex = i;
  return FORMUL_BASI.test(s);
}

function formulEtkisiz(s) {
  if (!FORMUL_HARFI.test(s)) return s;
  let r = '',
    bas = 0;
  for (let i = 0; i < s.length; i++) {
    if (parcaBasi(s, i) && formulBasi(s, i)) {
      r += s.slice(bas, i) + "'";
      bas = i;
    }
  }
  return r + s.slice(bas);
}

function formulGeri(t) {
  if (t.indexOf("'") < 0) return t;
  let r = '',
    bas = 0;
  for (let i = 0; i < t.length; i++) {
    if (t.charCodeAt(i) === 39 && parcaBasi(t, i) && formulBasi(t, i + 1)) {
      r += t.slice(bas, i);
      bas = i + 1;
    }
  }
  return bas === 0 ? t : r + t.slice(bas);
}

// birimCoz of text t, kept in table d for each text seen (unit words repeat).
function birimOku(d, t) {
  let v = d.get(t);
  if (v === undefined) d.set(t, (v = birimCoz(t)));
  return v;
}

// The string kept for text t in table d; a table stops growing at a size that shows the
// column's texts do not repeat.
function tekil(d, t) {
  const v = d.get(t);
  if (v !== undefined) return v;
  if (d.size < 4096) d.set(t, t);
  return t;
}

// Rows become import rows while the text is walked; nothing of a split row is kept. A
// spreadsheet's rows of cells (an array, tabloOku) are read the same way.
function urunleriCoz(metin) {
  const sonuc = [];
  let cB, cA, cF, cE, cBr, cM, cMe, cR, cK;
  const birimler = new Map(); // unit words repeat; read each once
  // Origins, shelves and categories repeat from row to row: one string is kept for each
  // text seen, so that a long list holds each of them once.
  const mensei = new Map(),
    raf = new Map(),
    kategori = new Map();
  const birimAl = Array.isArray(metin) ? (r, k, d) => birimOku(d, r.hucre(k)) : (r, k, d) => r.birim(k, d);
  const tekilOku = Array.isArray(metin) ? (r, k, d) => tekil(d, r.metinGeri(k)) : (r, k, d) => r.tekilGeri(k, d);
  let baslikta = true;

  function konumlar(yer) {
    const k = (a) => (yer[a] === undefined ? -1 : yer[a]);
    cB = k('barkod');
    cA = k('ad');
    cF = k('fiyat');
    cE = k('eski');
    cBr = k('birim');
    cM = k('miktar');
    cMe = k('mensei');
    cR = k('raf');
    cK = k('kategori');
  }

  function satirOku(r) {
    let barkod = r.metinGeri(cB);
    if (boslukVar(barkod)) barkod = barkod.replace(BOSLUKLAR, '');
    if (barkod.indexOf('+') > 0 && BILIMSEL.test(barkod)) {
      barkod = BigInt(Math.round(sayi(barkod))).toString();
    }
    const ad = r.metinGeri(cA);
    if (ad === '' && barkod === '') return;
    const birim = birimAl(r, cBr, birimler);
    sonuc.push({
      barkod: barkod,
      ad: ad,
      fiyat: r.sayi(cF),
      eski: r.sayi(cE),
      birim: birim,
      miktar: r.sayi(cM),
      mensei: tekilOku(r, cMe, mensei),
      raf: tekilOku(r, cR, raf),
      kategori: tekilOku(r, cK, kategori),
    });
  }

  (Array.isArray(metin) ? tabloGez : csvGez)(metin, (r) => {
    if (!baslikta) {
      satirOku(r);
      return;
    }
    baslikta = false;
    const yer = sutunlar(r.dizi());
    if (yer.ad === undefined && yer.fiyat === undefined) {
      // No header: fixed columns, and the first row is data too.
      konumlar({ barkod: 0, ad: 1, fiyat: 2, eski: 3 });
      satirOku(r);
    } else {
      konumlar(yer);
    }
  });
  return sonuc;
}

// A carriage return is quoted too: unquoted it would split the row when read back.
const CSV_OZEL = /[;"\n\r]/;
const TIRNAKLAR = /"/g;

// One value of a ";"-separated export: imported names, typed codes and the like reach it,
// so it is defused for a spreadsheet (formulEtkisiz) and quoted where ";" would cut it.
function csvDeger(v) {
  if (v === null || v === undefined) return '';
  const s = formulEtkisiz(String(v));
  return CSV_OZEL.test(s) ? '"' + s.replace(TIRNAKLAR, '""') + '"' : s;
}

function csvYaz(urunler) {
  const satirlar = [DISA_BASLIK.join(';')];
  const liste = urunler || [];
  for (let i = 0; i < liste.length; i++) {
    const u = liste[i] || {};
    const eski = sayi(u.eski);
    const miktar = sayi(u.miktar);
    satirlar.push(
      csvDeger(u.barkod) +
        ';' +
        csvDeger(u.ad) +
        ';' +
        (u.fiyat === null || u.fiyat === undefined ? '' : para(u.fiyat, true)) +
        ';' +
        (eski === 0 ? '' : para(eski, true)) +
        ';' +
        csvDeger(u.birim) +
        ';' +
        (miktar === 0 ? '' : String(miktar)) +
        ';' +
        csvDeger(u.mensei) +
        ';' +
        csvDeger(u.raf) +
        ';' +
        csvDeger(u.kategori),
    );
  }
  return satirlar.join('\r\n');
}
