/* ---------- merging the other program's changes ---------- */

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
    const { metinler: m, kimlikler: k } = okunanListe.kayitlar;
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
      if (okunanListe.kimliksiz.has(json)) continue; // ours already, with its new id
      s.id = ZK.kimlik();
      ekler.push(s);
      okunanListe.kimliksiz.add(json);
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
    const n = onizleme.nesil,
      urunler = await basilacaklarDilimli();
    if (gorunen === 'yazdir' && n === onizleme.nesil && !onizlemedeAyni(urunler, degisen)) onizle(urunler);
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
  if (surum === sayi.surum && liste === dizi) sayimDurumu.son = sayi;
}
