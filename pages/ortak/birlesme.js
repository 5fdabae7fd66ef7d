/* ---------- merging a product's fields ---------- */

// The two programs keep one product list. Each save carries what this program changed, field
// by field, against the record as it last read it (`taban`); a field only the other program
// changed keeps its value; when both changed one field, this save's value stands and the
// user is told (cakismaMetni).

// The fields as the screens name them, for telling the user which one both programs changed.
const ALAN_GORUNEN = {
  barkod: 'Barkod',
  ad: 'Ürün adı',
  fiyat: 'Satış fiyatı',
  eski: 'Eski fiyat',
  birim: 'Birim',
  miktar: 'Net miktar',
  mensei: 'Menşe',
  raf: 'Raf kodu',
  kategori: 'Kategori',
  adet: 'Etiket adedi',
};
const PARA_ALANI = { fiyat: 1, eski: 1 };
// Moments the programs set themselves: when both moved one, the later stands and nobody is told
// (a price set on both sides stays "changed"; a label printed on either side counts as printed).
const AN_ALANI = { fiyatTarih: 1, basildi: 1, eklendi: 1 };

const hasOwn = Object.prototype.hasOwnProperty;

function ayniDeger(a, b) {
  if (a === b) return true;
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
  return JSON.stringify(a) === JSON.stringify(b);
}
// A field as a record holds it; an absent field is undefined, as JSON has it.
function kayitAlani(r, k) {
  return r && hasOwn.call(r, k) ? r[k] : undefined;
}
function degisti(r, taban, k) {
  return !ayniDeger(kayitAlani(r, k), kayitAlani(taban, k));
}

function sonAn(a, b) {
  if (a === undefined) return b;
  if (b === undefined) return a;
  return sayi(b) > sayi(a) ? b : a;
}

// The merged record of one id: { kayit, cakismalar, silme }.
//   taban     the record as this program last read it; null when it never had it.
//   bizim     the record as this program has it now; null when deleted here.
//   depodaki  the record as it is stored now; null when deleted there (or never stored).
// kayit is null when the record goes. cakismalar lists the fields both changed, each
// { alan, bizim, depodaki }, this program's value standing. silme tells a deletion that met a
// change: 'burada' (deleted here though changed there: it goes), 'orada' (deleted there
// though changed here: it stays).
function alanBirlestir(taban, bizim, depodaki) {
  const sonuc = { kayit: null, cakismalar: [], silme: '' };
  if (!bizim) {
    if (!depodaki || !taban) {
      sonuc.kayit = taban ? null : depodaki || null;
      return sonuc;
    }
    if (!ayniKayitMi(taban, depodaki)) sonuc.silme = 'burada';
    return sonuc;
  }
  if (!depodaki) {
    if (taban && ayniKayitMi(taban, bizim)) return sonuc;
    if (taban) sonuc.silme = 'orada';
    sonuc.kayit = bizim;
    return sonuc;
  }
  if (!taban) {
    sonuc.kayit = bizim;
    return sonuc;
  }
  const kayit = {};
  let k;
  // Our order of fields, then those that only the stored record has.
  for (k in bizim) if (hasOwn.call(bizim, k)) alanKoy(kayit, k, taban, bizim, depodaki, sonuc.cakismalar);
  for (k in depodaki)
    if (hasOwn.call(depodaki, k) && !hasOwn.call(bizim, k)) alanKoy(kayit, k, taban, bizim, depodaki, sonuc.cakismalar);
  sonuc.kayit = kayit;
  return sonuc;
}

function alanKoy(kayit, k, taban, bizim, depodaki, cakismalar) {
  const b = kayitAlani(bizim, k);
  const d = kayitAlani(depodaki, k);
  let v;
  // Unchanged here: theirs, changed or not.
  if (!degisti(bizim, taban, k)) v = d;
  else if (!degisti(depodaki, taban, k) || ayniDeger(b, d)) v = b;
  else if (hasOwn.call(AN_ALANI, k)) v = sonAn(b, d);
  else {
    v = b;
    cakismalar.push({ alan: k, bizim: b, depodaki: d });
  }
  if (v !== undefined) kayit[k] = v;
}

function ayniKayitMi(a, b) {
  let k;
  for (k in a) if (hasOwn.call(a, k) && !ayniDeger(a[k], kayitAlani(b, k))) return false;
  for (k in b) if (hasOwn.call(b, k) && !hasOwn.call(a, k) && b[k] !== undefined) return false;
  return true;
}

// A field's value as the user reads it.
function alanDegeri(k, v) {
  if (v === undefined || v === null || v === '') return 'boş';
  if (hasOwn.call(PARA_ALANI, k)) return para(v);
  if (typeof v === 'number') return v.toLocaleString('tr-TR');
  if (typeof v === 'string') return '“' + v + '”';
  return JSON.stringify(v);
}

// One line for the user about a product whose fields both programs changed:
// “Süt” · Satış fiyatı: diğer programda ₺77,70 yapılmıştı, burada ₺88,80 kaydedildi.
function cakismaMetni(ad, cakismalar) {
  const parcalar = [];
  for (let i = 0; i < cakismalar.length; i++) {
    const c = cakismalar[i];
    parcalar.push(
      (hasOwn.call(ALAN_GORUNEN, c.alan) ? ALAN_GORUNEN[c.alan] : c.alan) +
        ': diğer programda ' +
        alanDegeri(c.alan, c.depodaki) +
        ' yapılmıştı, burada ' +
        alanDegeri(c.alan, c.bizim) +
        ' kaydedildi',
    );
  }
  return '“' + metinOf(ad) + '” · ' + parcalar.join('; ') + '.';
}

// A deletion that met a change, told the same way.
function silmeMetni(ad, silme) {
  return (
    '“' +
    metinOf(ad) +
    '” ' +
    (silme === 'burada'
      ? 'diğer programda değiştirilmişti; burada silindiği için listeden çıkarıldı.'
      : 'diğer programda silinmişti; burada değiştirildiği için listede kaldı.')
  );
}

function metinOf(v) {
  return v === null || v === undefined ? '' : String(v);
}
