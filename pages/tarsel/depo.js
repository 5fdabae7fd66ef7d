/* ================================================================
   Storage: the product list as this page last read or wrote it, saving it and
   following the stored list
   ================================================================ */

function kayitMi(r) {
  return r !== null && typeof r === 'object' && !Array.isArray(r);
}

// A list of 100 000 products is a text of some 25 MB. It is never handled in one go: the
// host reads and writes it a piece at a time on a thread of its own (zkVeriAc, zkVeriYaz…),
// the page splits what it reads into the records' texts and parses only those it has not
// seen, and writes each record's text as it last made it unless the record changed. Between
// pieces, and whenever a slice of work has run for DILIM_MS, the page lets typing through.
const DILIM_MS = 4;
const kayitMetni = new WeakMap(); // record -> its JSON text, until it changes (dokun)

// The stored text this page last read or wrote, as its digest and the texts and ids of its
// records by place: when the store still holds it, nobody else wrote; where it changed, the
// records whose text stands unchanged at their place need no parsing; and the text of a
// record there is the record as this page last read it, against which its changes are told
// from the other program's.
const okunanListe = {
  ozet: '',
  kayitlar: { metinler: [], kimlikler: [] },
  kimliksiz: new Set(), // records read without an id (they got one here), as JSON
};
const dokunulan = new Set(); // ids this page changed since its last write
const silinen = new Set(); // ids this page deleted since its last write
// Products marked printed whose mark is not stored yet: id -> { fiyat, eski, basildi, onceki },
// the prices their labels carried, the mark and the mark before. A price the other program set meanwhile
// takes the mark back: the label on the shelf is not the stored price.
const basimKosulu = new Map();

// Every change of a record goes through here: the merge, the search and the save rely on it.
function dokun(u) {
  dokunulan.add(u.id);
  aramaOnbellek.delete(u);
  kayitMetni.delete(u);
  surum++;
  if (onizleme.son) onizleme.son.dokunulan.add(u);
  cizimdenSonra.add(u);
}

// The ids by place of a list read in full (those the merge gave a record without one included).
function okunanKimlikleri({ metinler, ayni, kayitlar }) {
  const kimlikler = new Array(metinler.length);
  for (let i = 0; i < metinler.length; i++) {
    if (ayni[i] !== undefined) kimlikler[i] = ayni[i];
    else if (kayitMi(kayitlar[i]) && kayitlar[i].id) kimlikler[i] = kayitlar[i].id;
  }
  return { metinler, kimlikler };
}

// The saves and the looks at the stored list, one after the other: the save waiting for the
// typing to pause, the last of the chain, the look that is waiting its turn.
const kayitSirasi = { zaman: null, zincir: Promise.resolve(), takip: null };
function kaydet() {
  surum++;
  clearTimeout(kayitSirasi.zaman);
  kayitSirasi.zaman = setTimeout(() => {
    kayitSirasi.zaman = null;
    kayitSirasi.zincir = kayitSirasi.zincir.then(listeyiYaz).catch(() => {
      ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
      return false;
    });
  }, KAYIT_GECIKME);
}
// A write lands only over the stored text this page merged (the host checks, holding the
// document against the other program): told the list changed since, the page reads it,
// merges again and writes again.
const YAZMA_DENEMESI = 5;
async function listeyiYaz() {
  // Before the first read has ended this page knows no stored list to merge with.
  await ilkOkuma;
  for (let deneme = 1; ; deneme++) {
    const d = await listeOku(okunanListe.ozet);
    if (d.durum === 'hata') {
      ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
      return false;
    }
    // An unreadable list that could not be kept aside is never written over.
    if (ZK.belgeDurumu('urunler').korunuyor) return false;
    // Changed by someone else since this page last read or wrote it.
    if (d.okunan) await birlesmeyiAl(d);
    const dk = Array.from(dokunulan),
      s = Array.from(silinen),
      k = okunanListe.kimliksiz;
    const basim = new Map(basimKosulu);
    dokunulan.clear();
    silinen.clear();
    okunanListe.kimliksiz = new Set();
    const yazilan = await listeMetniYaz(liste.slice(), d.ozet);
    if (yazilan.tamam) {
      okunanListe.ozet = yazilan.ozet;
      okunanListe.kayitlar = yazilan.kayitlar;
      for (const [id, b] of basim) if (basimKosulu.get(id) === b) basimKosulu.delete(id);
      return true;
    }
    dk.forEach((x) => dokunulan.add(x));
    s.forEach((x) => silinen.add(x));
    k.forEach((x) => okunanListe.kimliksiz.add(x));
    if (yazilan.degisti && deneme < YAZMA_DENEMESI) continue; // the other program wrote meanwhile
    ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
    return false;
  }
}

// Merges a list read in full and makes it the list this page last read.
async function birlesmeyiAl(d) {
  const r = await birlestir(d.okunan);
  okunanListe.ozet = d.ozet;
  okunanListe.kayitlar = okunanKimlikleri(d.okunan);
  if (r) await birlesinceGoster(r);
  return r;
}

// Looks whether the stored list changed and merges the other program's changes into what the
// page shows. In the order of the saves, never during one; a look asked for while one is
// under way waits for it and is then done once.
const TAKIP_MS = 3000;
function listeyiTakipEt() {
  if (!acildi) return ilkOkuma.then(listeyiTakipEt);
  if (kayitSirasi.takip) return kayitSirasi.takip;
  const bu = kayitSirasi.zincir
    .then(async () => {
      kayitSirasi.takip = null;
      const d = await listeOku(okunanListe.ozet);
      if (d.okunan && !ZK.belgeDurumu('urunler').korunuyor) await birlesmeyiAl(d);
    })
    .catch(() => {});
  kayitSirasi.takip = bu;
  kayitSirasi.zincir = bu;
  return bu;
}
function takibiBaslat() {
  setInterval(listeyiTakipEt, TAKIP_MS);
  window.addEventListener('focus', () => listeyiTakipEt());
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) listeyiTakipEt();
  });
}

function ayarKaydet() {
  ZK.yaz('etiket-ayar', ayar);
}
