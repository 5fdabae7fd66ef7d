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

const SEKME = 9,
  NOKTALI_VIRGUL = 59,
  VIRGUL = 44,
  TIRNAK = 34,
  LF = 10,
  CR = 13;

function ayracSec(s) {
  let sekme = 0,
    nv = 0,
    v = 0;
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    if (c === LF || c === CR) break;
    if (c === SEKME) sekme++;
    else if (c === NOKTALI_VIRGUL) nv++;
    else if (c === VIRGUL) v++;
  }
  if (sekme >= nv && sekme >= v) return SEKME; // also when none of them is there
  return nv >= v ? NOKTALI_VIRGUL : VIRGUL;
}

// The white space that String.prototype.trim removes.
function boslukMu(c) {
  return (
    c === 32 ||
    (c >= 9 && c <= 13) ||
    c === 160 ||
    c === 5760 ||
    (c >= 8192 && c <= 8202) ||
    c === 8232 ||
    c === 8233 ||
    c === 8239 ||
    c === 8287 ||
    c === 12288 ||
    c === 65279
  );
}

// One split row, kept as positions in the text so that cells that are read as numbers
// never become strings. Field k is s[bas[k], son[k]) unless quotes made it a built text
// ozel[k]. The object is reused from row to row.
class Satir {
  constructor(s) {
    this.s = s;
    this.n = 0;
    this.bas = [];
    this.son = [];
    this.ozel = [];
  }

  metin(k) {
    const o = this.ozel[k];
    return o !== null ? o : this.s.slice(this.bas[k], this.son[k]);
  }

  dizi() {
    const d = new Array(this.n);
    for (let k = 0; k < this.n; k++) d[k] = this.metin(k);
    return d;
  }

  // A row survives when some field holds more than white space.
  doluMu() {
    for (let k = 0; k < this.n; k++) {
      const o = this.ozel[k];
      if (o !== null) {
        if (o.trim() !== '') return true;
        continue;
      }
      for (let i = this.bas[k], son = this.son[k]; i < son; i++) {
        if (!boslukMu(this.s.charCodeAt(i))) return true;
      }
    }
    return false;
  }

  // Trimmed text of field k; empty for a column the row does not reach.
  hucre(k) {
    if (k < 0 || k >= this.n) return '';
    const o = this.ozel[k];
    if (o !== null) return o.trim();
    const s = this.s;
    let a = this.bas[k],
      b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    return a === b ? '' : s.slice(a, b);
  }

  // Field k as the text an export was made from: the apostrophes that defused it (csvDeger)
  // taken off the field without its leading white space, then trimmed as any field is (a
  // defused tab at the end is part of the text until then).
  metinGeri(k) {
    const t = this.hucre(k);
    if (t.indexOf("'") < 0) return t;
    const m = this.metin(k);
    let a = 0;
    while (a < m.length && boslukMu(m.charCodeAt(a))) a++;
    return formulGeri(m.slice(a)).trim();
  }

  // Field k read with sayi, straight from the text when it has a common plain form.
  sayi(k) {
    if (k < 0 || k >= this.n) return 0;
    const o = this.ozel[k];
    if (o !== null) return sayi(o.trim());
    const s = this.s;
    let a = this.bas[k],
      b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    if (a === b) return 0;
    if (b - a < 16) {
      const h = sayiKisa(s, a, b);
      if (h >= 0) return h;
    }
    return sayi(s.slice(a, b));
  }

  ekle(a, b, ozel) {
    const k = this.n++;
    this.bas[k] = a;
    this.son[k] = b;
    this.ozel[k] = ozel;
  }
}

// Walks the text once. Special characters are found with indexOf (which the engine scans
// fast) and fields are cut out between them, never built up character by character; the
// next position of each special character is remembered until the walk passes it, so every
// scan stays linear. satirVar gets each surviving row; the row object is reused afterwards.
function csvGez(metin, satirVar) {
  let s = metin === null || metin === undefined ? '' : String(metin);
  if (s.charCodeAt(0) === 0xfeff) s = s.slice(1);
  const n = s.length;
  const ayrac = String.fromCharCode(ayracSec(s));
  const satir = new Satir(s);
  let alan = ''; // text gathered for the field before the current run (after quotes)
  let parcali = false;
  let i = 0; // start of the current unquoted run
  let sA = -1,
    sL = -1,
    sC = -1,
    sT = -1; // next delimiter, LF, CR, quote at or after i
  for (;;) {
    if (sA < i) {
      sA = s.indexOf(ayrac, i);
      if (sA < 0) sA = n;
    }
    if (sL < i) {
      sL = s.indexOf('\n', i);
      if (sL < 0) sL = n;
    }
    if (sC < i) {
      sC = s.indexOf('\r', i);
      if (sC < 0) sC = n;
    }
    if (sT < i) {
      sT = s.indexOf('"', i);
      if (sT < 0) sT = n;
    }
    let j = sA;
    if (sL < j) j = sL;
    if (sC < j) j = sC;
    if (sT < j) j = sT;
    if (j >= n) break;
    if (j === sT) {
      // Quoted section: runs to the next lone quote; a doubled quote stands for one.
      alan += s.slice(i, j);
      parcali = true;
      let k = j + 1;
      for (;;) {
        const q = s.indexOf('"', k);
        if (q < 0) {
          alan += s.slice(k);
          k = n;
          break;
        }
        alan += s.slice(k, q);
        if (s.charCodeAt(q + 1) === TIRNAK) {
          alan += '"';
          k = q + 2;
          continue;
        }
        k = q + 1;
        break;
      }
      i = k;
      if (i >= n) break;
      continue;
    }
    satir.ekle(i, j, parcali ? alan + s.slice(i, j) : null);
    alan = '';
    parcali = false;
    i = j + 1;
    if (j !== sA) {
      if (j === sC && sL === i) i++; // CR LF is one line break
      if (satir.doluMu()) satirVar(satir);
      satir.n = 0;
    }
  }
  satir.ekle(i, n, parcali ? alan + s.slice(i, n) : null);
  if (satir.doluMu()) satirVar(satir);
}

function csv(metin) {
  const satirlar = [];
  csvGez(metin, (satir) => satirlar.push(satir.dizi()));
  return satirlar;
}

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
    const birimHam = r.hucre(cBr);
    let birim = birimler.get(birimHam);
    if (birim === undefined) birimler.set(birimHam, (birim = birimCoz(birimHam)));
    sonuc.push({
      barkod: barkod,
      ad: ad,
      fiyat: r.sayi(cF),
      eski: r.sayi(cE),
      birim: birim,
      miktar: r.sayi(cM),
      mensei: tekil(mensei, r.metinGeri(cMe)),
      raf: tekil(raf, r.metinGeri(cR)),
      kategori: tekil(kategori, r.metinGeri(cK)),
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
