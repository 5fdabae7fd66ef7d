/* ================================================================
   Storage: reading, merging with the other program, keeping bad text
   ================================================================ */

async function hamYaz(ad, t) {
  try {
    if (ZK.yerelMi) return (await window.zkVeriYaz(ad, t)) === true;
    localStorage.setItem('zk.' + ad, t);
    return true;
  } catch (e) {
    return false;
  }
}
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

// Whether the host takes a text in pieces (the real one does; a page opened in a browser
// writes to local storage in one go).
function parcaliYazim() {
  return (
    ZK.yerelMi && ['zkVeriYazAc', 'zkVeriYazParca', 'zkVeriYazBitir'].every((b) => typeof window[b] === 'function')
  );
}
async function hostCagir(cagri, basarisiz) {
  try {
    return await cagri();
  } catch (e) {
    return basarisiz;
  }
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
// records whose text stands unchanged at their place need no parsing.
let sonOzet = '';
let sonKayitlar = { metinler: [], kimlikler: [] };
const dokunulan = new Set(); // ids this page changed since its last write
const silinen = new Set(); // ids this page deleted since its last write
let kimliksizOkunan = new Set(); // records read without an id (they got one here), as JSON

// Every change of a record goes through here: the merge, the search and the save rely on it.
function dokun(u) {
  dokunulan.add(u.id);
  aramaOnbellek.delete(u);
  kayitMetni.delete(u);
  surum++;
  if (onizlenen) onizlenen.dokunulan.add(u);
  cizimdenSonra.add(u);
}

// VELTO Kiosk writes the same list (imports, quick price fixes) while this page is open.
// Rather than overwrite it with our older copy, merge by id before each write:
// - a record the other side added or changed since our last read is taken from the store,
//   unless this page changed the same record too (then ours wins);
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
// Runs in slices while the clerk goes on working. Records changed in place are changed at
// once (each on its own); the list itself is replaced in one step at the end, and made
// again there from the list as it then is when the clerk added, deleted or changed records
// meanwhile. Gives null when nothing changed here, else the records changed in place.
async function birlestir({ metinler, ayni, kayitlar }) {
  const dilim = dilimci();
  const degisen = new Set();
  const bizde = new Map();
  for (let i = 0; i < liste.length; i++) {
    bizde.set(liste[i].id, liste[i]);
    if ((i & 4095) === 4095) await dilim();
  }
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
      if (kimliksizOkunan.has(JSON.stringify(s))) continue; // ours already, with its new id
      s.id = ZK.kimlik();
      ekler.push(s);
      continue;
    }
    if (depoda.has(s.id)) continue;
    depoda.add(s.id);
    const u = bizde.get(s.id);
    if (!u) {
      if (!silinen.has(s.id)) {
        ekler.push(s);
        kayitMetni.set(s, metinler[i]);
      } // added there; one we deleted stays deleted
      continue;
    }
    if (dokunulan.has(s.id) || kayitMetni.get(u) === metinler[i] || ayniKayit(s, u)) continue;
    // Changed there only. In place, so a dialog holding this record edits the live one.
    for (const k of Object.keys(u)) delete u[k];
    Object.assign(u, s);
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
  if (giden.length) {
    fark = true;
    for (const u of giden) secim.delete(u.id);
    liste = kalan;
  }
  if (ekler.length) {
    liste.push(...ekler);
    fark = true;
  }
  if (fark) surum++;
  return fark ? degisen : null;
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
async function listeyiYaz() {
  // Before the first read has ended this page knows no stored list to merge with.
  await ilkOkuma;
  const d = await listeOku(sonOzet);
  if (d.durum === 'hata') {
    ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
    return false;
  }
  // An unreadable list that could not be kept aside is never written over.
  if (ZK.belgeDurumu('urunler').korunuyor) return false;
  // Changed by someone else since this page last read or wrote it.
  const degisen = d.okunan && (await birlestir(d.okunan));
  if (degisen) {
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
  const dk = Array.from(dokunulan),
    s = Array.from(silinen),
    k = kimliksizOkunan;
  dokunulan.clear();
  silinen.clear();
  kimliksizOkunan = new Set();
  const yazilan = await listeMetniYaz(liste.slice());
  if (!yazilan) {
    dk.forEach((x) => dokunulan.add(x));
    s.forEach((x) => silinen.add(x));
    k.forEach((x) => kimliksizOkunan.add(x));
    ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
    return false;
  }
  sonOzet = yazilan.ozet;
  sonKayitlar = yazilan.kayitlar;
  return true;
}

// Writes the records as one JSON array, exactly JSON.stringify(dizi), a piece at a time.
// A record changed meanwhile is written as it stood when its piece was made; the change
// itself marks it again (dokun), so the next save carries it and the merge counts it as ours.
// A run of records that made one piece last time and is unchanged is sent as that piece
// again: a price change in a large list joins the texts of one piece, not of the list.
// Gives { ozet, kayitlar } of the text now stored, or null when it could not be stored.
let sonParcalar = new Map(); // first record of a piece written last -> { kayitlar, metinler, ic }
function parcaAyni(p, dizi, i) {
  if (p.kayitlar.length > dizi.length - i) return false;
  for (let j = 0; j < p.kayitlar.length; j++) {
    const u = dizi[i + j];
    if (u !== p.kayitlar[j] || kayitMetni.get(u) !== p.metinler[j]) return false;
  }
  return true;
}
async function listeMetniYaz(dizi) {
  const yazici = await listeYazici();
  if (!yazici) return null;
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
  const r = await yazici.bitir(iyi);
  return r ? { ozet: r, kayitlar: { metinler, kimlikler: dizi.map((u) => u.id) } } : null;
}

// Where the list's text goes: through the host in pieces, else whole. parca(text) is false
// once the text cannot be stored; bitir(ok) puts it in place and gives its digest, or ''.
async function listeYazici() {
  if (parcaliYazim()) {
    const o = await hostCagir(() => window.zkVeriYazAc('urunler'), 0);
    if (!o) return null;
    return {
      parca: async (p) => (await hostCagir(() => window.zkVeriYazParca(o, p), false)) === true,
      bitir: async (iyi) => {
        if (!iyi) {
          hostCagir(() => window.zkVeriYazIptal(o), null);
          return '';
        }
        const r = await hostCagir(() => window.zkVeriYazBitir(o), null);
        return kayitMi(r) && r.tamam === true ? String(r.ozet) : '';
      },
    };
  }
  const parcalar = [];
  return {
    parca: async (p) => {
      parcalar.push(p);
      return true;
    },
    bitir: async (iyi) => {
      if (!iyi) return '';
      const t = parcalar.join('');
      return (await hamYaz('urunler', t)) ? t : '';
    },
  };
}

function ayarKaydet() {
  ZK.yaz('etiket-ayar', ayar);
}
