/* ================================================================
   Storage: reading, merging with the other program, keeping bad text
   ================================================================ */

function kayitMi(r) {
  return r !== null && typeof r === 'object' && !Array.isArray(r);
}

// A list of 100 000 products is a text of some 25 MB. It is never handled in one go: the
// host reads and writes it a piece at a time on a thread of its own (zkVeriAc, zkVeriYaz…),
// the page splits what it reads into the records' texts and parses only those it has not
// seen, and writes each record's text as it last made it unless the record changed. Between
// pieces, and whenever a slice of work has run for DILIM_MS, the page lets typing through.
// Characters per piece written: as the host's pieces, kept under the size at which the engine
// would hold a piece (and the call carrying it) as a large object that only a full collection frees.
const PARCA = 1 << 15;
const DILIM_MS = 4;
const kayitMetni = new WeakMap(); // record -> its JSON text, until it changes (dokun)

// Back to the page's event loop at once; not throttled like timers in a hidden window.
const nefesKanali = new MessageChannel();
const nefesBekleyen = [];
nefesKanali.port1.onmessage = () => {
  const r = nefesBekleyen.shift();
  if (r) r();
};
function nefes() {
  return new Promise((r) => {
    nefesBekleyen.push(r);
    nefesKanali.port2.postMessage(0);
  });
}
// A yield for loops: lets the page breathe once the current slice has run long enough.
function dilimci() {
  let bas = performance.now();
  return async () => {
    if (performance.now() - bas < DILIM_MS) return;
    await nefes();
    bas = performance.now();
  };
}

// Reads the stored list as the library reads a document (an unusable one is kept aside
// there, byte for byte, and the user told once), in pieces split into the records' texts
// as they come: { durum, ozet, okunan } with durum as ZK.belgeParcaliOku's, and `okunan`
// (kayitlariCoz) when the text was a usable list. `bilinen` is the digest of the text this
// page has: that text is not read again.
async function listeOku(bilinen) {
  const dilim = dilimci();
  let bolucu,
    metinler,
    okunan = null,
    bakilan = 0;
  // A record's text that stands unchanged at its place is kept as the text this page already
  // holds, as each piece comes: the piece itself is then soon garbage, found by the young
  // generation's quick collections instead of lasting until a full one, which on a list of
  // 100 000 products holds the page up for tens of milliseconds.
  const paylas = () => {
    const onceki = sonKayitlar.metinler;
    for (let i = bakilan; i < metinler.length && i < onceki.length; i++)
      if (metinler[i] === onceki[i]) metinler[i] = onceki[i];
    bakilan = metinler.length;
  };
  const b = await ZK.belgeParcaliOku('urunler', {
    onceki: bilinen,
    basla: () => {
      bolucu = ZK.diziBolucu();
      metinler = [];
      okunan = null;
      bakilan = 0;
    },
    parca: (p) => {
      bolucu.ekle(p, metinler);
      paylas();
      return dilim();
    },
    gecerli: async () => bolucu.bitir() && (okunan = await kayitlariCoz(metinler)) !== null,
  });
  return { durum: b.durum, ozet: b.ozet, okunan };
}

// The records of a list read as texts: { metinler, ayni, kayitlar } where, at each place,
// ayni holds the id of a record whose text stands there unchanged since this page last read
// or wrote the list (it needs no parsing) and kayitlar the parsed value of any other. null
// when one of the texts is no JSON: the list is then unusable as a whole.
async function kayitlariCoz(metinler) {
  const dilim = dilimci();
  const onceki = sonKayitlar;
  const ayni = new Array(metinler.length);
  const yerler = [];
  for (let i = 0; i < metinler.length; i++) {
    const id = i < onceki.metinler.length && metinler[i] === onceki.metinler[i] ? onceki.kimlikler[i] : undefined;
    if (id !== undefined) ayni[i] = id;
    else yerler.push(i);
    if ((i & 1023) === 1023) await dilim();
  }
  const cozulen = await metinleriCoz(metinler, yerler);
  if (!cozulen) return null;
  const kayitlar = new Array(metinler.length);
  for (let j = 0; j < yerler.length; j++) kayitlar[yerler[j]] = cozulen[j];
  return { metinler, ayni, kayitlar };
}

// Parses the element texts at the given places (all when none are given), a batch at a
// time; null when one of them is no JSON (the list is then unreadable as a whole).
async function metinleriCoz(metinler, yerler) {
  const dilim = dilimci();
  const n = yerler ? yerler.length : metinler.length;
  const sonuc = new Array(n);
  for (let i = 0; i < n;) {
    let j = i,
      boy = 0;
    const parca = [];
    while (j < n && (boy < 262144 || j === i)) {
      const m = metinler[yerler ? yerler[j] : j];
      j++;
      parca.push(m);
      boy += m.length;
    }
    let d;
    try {
      d = JSON.parse('[' + parca.join(',') + ']');
    } catch (e) {
      return null;
    }
    for (let n = 0; n < d.length; n++) sonuc[i + n] = d[n];
    i = j;
    await dilim();
  }
  return sonuc;
}

// The stored text this page last read or wrote, as its digest and the texts and ids of its
// records by place: when the store still holds it, nobody else wrote; where it changed, the
// records whose text stands unchanged at their place need no parsing; and the text of a
// record there is the record as this page last read it, against which its changes are told
// from the other program's.
let sonOzet = '';
let sonKayitlar = { metinler: [], kimlikler: [] };
const dokunulan = new Set(); // ids this page changed since its last write
const silinen = new Set(); // ids this page deleted since its last write
let kimliksizOkunan = new Set(); // records read without an id (they got one here), as JSON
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
  if (onizlenen) onizlenen.dokunulan.add(u);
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

// VELTO Kiosk writes the same list (imports, quick price fixes) while this page is open.
// Its changes are merged in whenever this page finds the stored list changed (it looks every
// few seconds, when the window gets the focus, before printing and before each write), field
// by field against the record as this page last read it (ZK.alanBirlestir):
// - a record only the other side changed is taken from the store, in place (a dialog holding
//   it shows the new values); one this page changed too keeps our changed fields and takes
//   theirs for the rest; a field both changed keeps ours, and the clerk is told;
// - a record this page deleted stays deleted; one the other side deleted goes, unless we changed it;
// - records only we have (new ones) stay. New records from the store are appended.
// Every change this page makes goes through dokun(), so a record it did not touch is still
// exactly as last read or written: the in-memory record is the "as read" snapshot, and the
// last text read or written tells whether the store moved at all.
function ayniKayit(a, b) {
  let n = 0;
  for (const k in a) {
    n++;
    const x = a[k],
      y = b[k];
    if (x === y) continue;
    if (
      x === null ||
      y === null ||
      typeof x !== 'object' ||
      typeof y !== 'object' ||
      JSON.stringify(x) !== JSON.stringify(y)
    )
      return false;
  }
  for (const k in b) n--; // eslint-disable-line no-unused-vars
  return n === 0;
}
function yerindeKoy(u, kayit) {
  for (const k of Object.keys(u)) if (!(k in kayit)) delete u[k];
  Object.assign(u, kayit);
}
// Runs in slices while the clerk goes on working. Records changed in place are changed at
// once (each on its own); the list itself is replaced in one step at the end, and made
// again there from the list as it then is when the clerk added, deleted or changed records
// meanwhile. Gives null when nothing changed here, else { fark: whether the list changed,
// degisen: the records changed in place, cakisan: [{ u, cakismalar }], silmeler: [{ ad, silme }], giden: records that went }.
async function birlestir({ metinler, ayni, kayitlar }) {
  const dilim = dilimci();
  const degisen = new Set();
  const cakisan = [],
    silmeler = [];
  const bizde = new Map();
  for (let i = 0; i < liste.length; i++) {
    bizde.set(liste[i].id, liste[i]);
    if ((i & 4095) === 4095) await dilim();
  }
  // The records as last read, for those changed or deleted here.
  const taban = new Map();
  if (dokunulan.size || silinen.size) {
    const { metinler: m, kimlikler: k } = sonKayitlar;
    for (let i = 0; i < k.length; i++) {
      const id = k[i];
      if (id !== undefined && (dokunulan.has(id) || silinen.has(id)) && !taban.has(id)) taban.set(id, m[i]);
      if ((i & 4095) === 4095) await dilim();
    }
  }
  const tabanKaydi = (id) => {
    const t = taban.get(id);
    return t === undefined ? null : JSON.parse(t);
  };
  const depoda = new Set();
  const ekler = [];
  let fark = false;
  for (let i = 0; i < metinler.length; i++) {
    if ((i & 4095) === 4095) await dilim();
    let s;
    if (ayni[i] !== undefined) {
      const id = ayni[i];
      // Unchanged there: ours is as read unless we changed it; one we deleted stays deleted.
      if (bizde.has(id) || silinen.has(id) || depoda.has(id)) {
        depoda.add(id);
        continue;
      }
      s = JSON.parse(metinler[i]);
    } else {
      s = kayitlar[i];
    }
    if (!kayitMi(s)) continue;
    if (!s.id) {
      const json = JSON.stringify(s);
      if (kimliksizOkunan.has(json)) continue; // ours already, with its new id
      s.id = ZK.kimlik();
      ekler.push(s);
      kimliksizOkunan.add(json);
      dokunulan.add(s.id); // it reaches the store with its id
      continue;
    }
    if (depoda.has(s.id)) continue;
    depoda.add(s.id);
    const u = bizde.get(s.id);
    if (!u) {
      if (!silinen.has(s.id)) {
        ekler.push(s);
        kayitMetni.set(s, metinler[i]);
      } // added there
      else if (taban.has(s.id) && taban.get(s.id) !== metinler[i]) {
        // One we deleted stays deleted, also when it changed there; the clerk is told.
        const r = ZK.alanBirlestir(tabanKaydi(s.id), null, s);
        if (r.silme) silmeler.push({ ad: s.ad, silme: r.silme });
      }
      continue;
    }
    if (dokunulan.has(s.id)) {
      // Changed here. Unchanged there since we last read it: ours stands as it is.
      if (!taban.has(s.id) || taban.get(s.id) === metinler[i]) continue;
      const r = ZK.alanBirlestir(tabanKaydi(s.id), u, s);
      if (r.cakismalar.length) cakisan.push({ u, cakismalar: r.cakismalar });
      if (!ayniKayit(r.kayit, u)) {
        yerindeKoy(u, r.kayit);
        aramaOnbellek.delete(u);
        kayitMetni.delete(u);
        degisen.add(u);
        fark = true;
      }
      continue;
    }
    if (kayitMetni.get(u) === metinler[i] || ayniKayit(s, u)) continue;
    // Changed there only. In place, so a dialog holding this record edits the live one.
    yerindeKoy(u, s);
    aramaOnbellek.delete(u);
    kayitMetni.set(u, metinler[i]);
    degisen.add(u);
    fark = true;
  }
  // What the store no longer holds was deleted there, unless we changed it since.
  const kalirMi = (u) => depoda.has(u.id) || dokunulan.has(u.id);
  const dizi = liste,
    boy = liste.length;
  let kalan = [],
    giden = [];
  for (let i = 0; i < dizi.length; i++) {
    (kalirMi(dizi[i]) ? kalan : giden).push(dizi[i]);
    if ((i & 4095) === 4095) await dilim();
  }
  if (liste !== dizi || liste.length !== boy || giden.some((u) => dokunulan.has(u.id))) {
    kalan = [];
    giden = [];
    for (const u of liste) (kalirMi(u) ? kalan : giden).push(u);
  }
  // Kept because changed here, though deleted there: the clerk is told.
  for (const u of kalan) {
    if (depoda.has(u.id) || !taban.has(u.id)) continue;
    const r = ZK.alanBirlestir(tabanKaydi(u.id), u, null);
    if (r.silme) silmeler.push({ ad: u.ad, silme: r.silme });
  }
  if (giden.length) {
    fark = true;
    for (const u of giden) secim.delete(u.id);
    liste = kalan;
  }
  if (ekler.length) {
    liste.push(...ekler);
    fark = true;
  }
  basimlariDenetle(degisen);
  if (fark) surum++;
  return fark || cakisan.length || silmeler.length ? { fark, degisen, cakisan, silmeler, giden } : null;
}

// A mark not stored yet whose product now has another price than its labels carried is taken
// back: the product stays among those to print.
function basimlariDenetle(degisen) {
  for (const u of degisen) {
    const k = basimKosulu.get(u.id);
    if (!k || (sayiAlan(u.fiyat) === k.fiyat && sayiAlan(u.eski) === k.eski)) continue;
    basimKosulu.delete(u.id);
    if (u.basildi !== k.basildi) continue; // marked again since
    if (k.onceki === undefined) delete u.basildi;
    else u.basildi = k.onceki;
    dokun(u);
    eylemliBildir(
      '“' +
        metin(u.ad) +
        '” etiketi basılırken fiyatı diğer programda ' +
        ZK.para(u.fiyat) +
        ' oldu; basılan etiket eski fiyatı taşıyor. Ürün “Fiyatı değişenler” arasında kaldı.',
      'Tamam',
      'h',
      () => {},
      BIRLESME_BILDIRIM_SURE,
    );
  }
}

// What a merge brought, shown: the rows and the preview drawn again where they changed, an
// open product dialog given the new values, and the clerk told of fields both programs changed.
const BIRLESME_BILDIRIM_SURE = 20000;
const EN_COK_BILDIRIM = 3;
async function birlesinceGoster(r) {
  const { degisen } = r;
  if (duzenlenen && (degisen.has(duzenlenen) || r.giden.includes(duzenlenen)))
    urunPenceresiniTazele(r.giden.includes(duzenlenen));
  const satirlar = r.cakisan
    .map((c) => ZK.cakismaMetni(c.u.ad, c.cakismalar))
    .concat(r.silmeler.map((x) => ZK.silmeMetni(x.ad, x.silme)));
  for (const m of satirlar.slice(0, EN_COK_BILDIRIM)) eylemliBildir(m, 'Tamam', 'h', () => {}, BIRLESME_BILDIRIM_SURE);
  if (satirlar.length > EN_COK_BILDIRIM) {
    eylemliBildir(
      satirlar.length -
        EN_COK_BILDIRIM +
        ' ürün daha iki programda birden değiştirildi; burada kaydedilen değerler geçerli oldu.',
      'Tamam',
      'h',
      () => {},
      BIRLESME_BILDIRIM_SURE,
    );
  }
  if (!r.fark) return;
  await saymaHazirla();
  birlesinceCiz(degisen);
  if (gorunen === 'yazdir') {
    // The products to print found in slices; a preview drawn meanwhile is newer than ours.
    // Labels that would come out the same (the change was to other products) stay as drawn.
    await nefes();
    const n = onizlemeNesli,
      urunler = await basilacaklarDilimli();
    if (gorunen === 'yazdir' && n === onizlemeNesli && !onizlemedeAyni(urunler, degisen)) onizle(urunler);
  }
}

// The counters of the list made in slices ahead of a redraw, so that the redraw after a
// merge does not count 100 000 records in one go. Nothing is kept when the list changed meanwhile.
async function saymaHazirla() {
  const dilim = dilimci();
  const dizi = liste;
  const sayi = { surum, degisen: 0, indirim: 0, kategoriler: new Set() };
  for (let i = 0; i < dizi.length; i++) {
    say(sayi, dizi[i]);
    if ((i & 4095) === 4095) await dilim();
  }
  if (surum === sayi.surum && liste === dizi) sayim = sayi;
}

let kayitZamani = null;
let kayitZinciri = Promise.resolve();
function kaydet() {
  surum++;
  clearTimeout(kayitZamani);
  kayitZamani = setTimeout(() => {
    kayitZamani = null;
    kayitZinciri = kayitZinciri.then(listeyiYaz).catch(() => {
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
    const d = await listeOku(sonOzet);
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
      k = kimliksizOkunan;
    const basim = new Map(basimKosulu);
    dokunulan.clear();
    silinen.clear();
    kimliksizOkunan = new Set();
    const yazilan = await listeMetniYaz(liste.slice(), d.ozet);
    if (yazilan.tamam) {
      sonOzet = yazilan.ozet;
      sonKayitlar = yazilan.kayitlar;
      for (const [id, b] of basim) if (basimKosulu.get(id) === b) basimKosulu.delete(id);
      return true;
    }
    dk.forEach((x) => dokunulan.add(x));
    s.forEach((x) => silinen.add(x));
    k.forEach((x) => kimliksizOkunan.add(x));
    if (yazilan.degisti && deneme < YAZMA_DENEMESI) continue; // the other program wrote meanwhile
    ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
    return false;
  }
}

// Merges a list read in full and makes it the list this page last read.
async function birlesmeyiAl(d) {
  const r = await birlestir(d.okunan);
  sonOzet = d.ozet;
  sonKayitlar = okunanKimlikleri(d.okunan);
  if (r) await birlesinceGoster(r);
  return r;
}

// Looks whether the stored list changed and merges the other program's changes into what the
// page shows. In the order of the saves, never during one; a look asked for while one is
// under way waits for it and is then done once.
const TAKIP_MS = 3000;
let takipSirada = null;
function listeyiTakipEt() {
  if (!acildi) return ilkOkuma.then(listeyiTakipEt);
  if (takipSirada) return takipSirada;
  const bu = kayitZinciri
    .then(async () => {
      takipSirada = null;
      const d = await listeOku(sonOzet);
      if (d.okunan && !ZK.belgeDurumu('urunler').korunuyor) await birlesmeyiAl(d);
    })
    .catch(() => {});
  takipSirada = bu;
  kayitZinciri = bu;
  return bu;
}
function takibiBaslat() {
  setInterval(listeyiTakipEt, TAKIP_MS);
  window.addEventListener('focus', () => listeyiTakipEt());
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) listeyiTakipEt();
  });
}

// Writes the records as one JSON array, exactly JSON.stringify(dizi), a piece at a time.
// A record changed meanwhile is written as it stood when its piece was made; the change
// itself marks it again (dokun), so the next save carries it and the merge counts it as ours.
// A run of records that made one piece last time and is unchanged is sent as that piece
// again: a price change in a large list joins the texts of one piece, not of the list.
// Gives { tamam, ozet, kayitlar } of the text now stored; degisti when the stored text was
// no longer the one of digest `beklenen` (nothing was stored then).
let sonParcalar = new Map(); // first record of a piece written last -> { kayitlar, metinler, ic }
function parcaAyni(p, dizi, i) {
  if (p.kayitlar.length > dizi.length - i) return false;
  for (let j = 0; j < p.kayitlar.length; j++) {
    const u = dizi[i + j];
    if (u !== p.kayitlar[j] || kayitMetni.get(u) !== p.metinler[j]) return false;
  }
  return true;
}
async function listeMetniYaz(dizi, beklenen) {
  const yazici = await ZK.belgeYazici('urunler');
  if (!yazici) return { tamam: false, degisti: false };
  const dilim = dilimci();
  const metinler = new Array(dizi.length);
  const parcalar = new Map();
  let iyi = await yazici.parca('['),
    ilk = true;
  const gonder = async (p) => {
    parcalar.set(p.kayitlar[0], p);
    const ic = ilk ? p.ic : ',' + p.ic;
    ilk = false;
    iyi = await yazici.parca(ic);
    await dilim();
  };
  let yeni = null,
    boy = 0;
  // A new piece's records keep their texts as slices of it: one copy of the text in memory.
  const yeniyiGonder = async () => {
    const ic = yeni.metinler.join(',');
    for (let j = 0, a = 0; j < yeni.kayitlar.length; j++) {
      const m = ic.slice(a, a + yeni.metinler[j].length);
      a += m.length + 1;
      yeni.metinler[j] = m;
      metinler[yeni.bas + j] = m;
      kayitMetni.set(yeni.kayitlar[j], m);
    }
    yeni.ic = ic;
    const p = yeni;
    yeni = null;
    boy = 0;
    await gonder(p);
  };
  for (let i = 0; i < dizi.length && iyi;) {
    const onceki = sonParcalar.get(dizi[i]);
    if (onceki && parcaAyni(onceki, dizi, i)) {
      if (yeni) await yeniyiGonder();
      for (let j = 0; j < onceki.metinler.length; j++) metinler[i + j] = onceki.metinler[j];
      i += onceki.kayitlar.length;
      await gonder(onceki);
      continue;
    }
    const u = dizi[i];
    let m = kayitMetni.get(u);
    if (m === undefined) {
      m = JSON.stringify(u);
      kayitMetni.set(u, m);
    }
    if (!yeni) yeni = { kayitlar: [], metinler: [], ic: '', bas: i };
    yeni.kayitlar.push(u);
    yeni.metinler.push(m);
    boy += m.length;
    i++;
    if (boy >= PARCA) await yeniyiGonder();
    else if ((i & 255) === 0) await dilim();
  }
  if (iyi && yeni) await yeniyiGonder();
  if (iyi) iyi = await yazici.parca(']');
  sonParcalar = parcalar;
  const r = await yazici.bitir(iyi, beklenen);
  return r.tamam
    ? { tamam: true, ozet: r.ozet, kayitlar: { metinler, kimlikler: dizi.map((u) => u.id) } }
    : { tamam: false, degisti: r.degisti };
}

function ayarKaydet() {
  ZK.yaz('etiket-ayar', ayar);
}
