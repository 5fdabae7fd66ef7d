/* ---------- the stored product list: read, refreshed, written ---------- */

let katalog = katalogYeni(); // the product list in use
const okunan = {
  no: 0, // of the latest reading: an older one still under way is dropped
  ozet: '', // digest of the stored list that `katalog` was read from
  suruyor: null, // the running refresh, if any
  hazir: false, // the first list has been read
  bekleyenKod: '', // a code scanned before that
  tamponSiniri: EN_UZUN_TARAMA, // characters a scan keeps: the list's longest code, at least EN_UZUN_TARAMA
};

function katalogKoy(k) {
  if (katalog) katalog.birak();
  katalog = k;
  okunan.tamponSiniri = Math.max(EN_UZUN_TARAMA, k.enUzun());
  hizli.adlar = null;
  $('urunSayisi').textContent = SAYI_TR.format(k.adet());
}

function indeksle() {
  return katalog.yenidenIndeksle();
}

// Gives the page back between slices: scans keep being served from the index in use.
function nefes() {
  return new Promise((r) => {
    setTimeout(r, 0);
  });
}

// A list being read: its records and their index, built as the pieces come; it replaces the
// one in use only when whole.
function yeniListe() {
  return { k: katalogYeni(katalog), bolucu: ZK.diziBolucu(), bozuk: false, dilim: performance.now() };
}

// Sliced, the page is given back once DILIM_MS have passed since it last was, so that keys are
// handled meanwhile; false once a newer reading has begun (this one is dropped).
async function nefesAl(y, no, dilimli) {
  if (!dilimli || performance.now() - y.dilim <= DILIM_MS) return true;
  await nefes();
  y.dilim = performance.now();
  return no === okunan.no;
}

// Parses and indexes the records whose texts the splitter gave; the parsed values are not
// kept (the catalogue keeps the texts).
async function kayitlariAl(y, metinler, no, dilimli) {
  for (let i = 0; i < metinler.length; i++) {
    let kayit;
    try {
      kayit = JSON.parse(metinler[i]);
    } catch (e) {
      y.bozuk = true;
      return true;
    }
    y.k.ekle(kayit, metinler[i]);
    metinler[i] = null;
    if ((i & 31) === 31 && !(await nefesAl(y, no, dilimli))) return false;
  }
  return true;
}

// One piece of the stored text (the whole text, from a host without pieces): split into
// records' texts PARCA_METIN characters at a time, each lot parsed and indexed.
async function parcaAl(y, parca, no, dilimli) {
  for (let i = 0; i < parca.length && !y.bozuk; i += PARCA_METIN) {
    const metinler = [];
    y.bolucu.ekle(parca.length <= PARCA_METIN ? parca : parca.slice(i, i + PARCA_METIN), metinler);
    if (!(await nefesAl(y, no, dilimli)) || !(await kayitlariAl(y, metinler, no, dilimli))) return false;
  }
  return true;
}

// Reads the product list unless the stored text is still the one in memory (its digest from
// the host), a piece at a time: the text of 100 000 products is never one string in the page.
// Resolves with true when the new catalogue is in use, false when nothing changed or
// the reading was dropped or failed (the list in use stays).
function listeOku(no, dilimli) {
  let y = null;
  return ZK.belgeParcaliOku('urunler', {
    onceki: okunan.ozet,
    basla() {
      y = yeniListe();
    },
    parca(p) {
      if (no !== okunan.no || y.bozuk) return null;
      return parcaAl(y, p, no, dilimli);
    },
    gecerli() {
      return !y.bozuk && y.bolucu.bitir();
    },
  }).then((s) => {
    if (no !== okunan.no || s.durum === 'ayni' || s.durum === 'hata') return false;
    // A missing or unusable list is an empty catalogue: every lookup misses.
    const iyi = s.durum === 'tamam' || s.durum === 'karakter';
    katalogKoy(iyi ? y.k : katalogYeni());
    okunan.ozet = s.ozet;
    listeHazirOldu();
    return true;
  });
}

// Reads the product list again in slices, so that scans go on meanwhile.
function yukleUrun() {
  if (okunan.suruyor) return okunan.suruyor;
  const no = ++okunan.no;
  const bu = listeOku(no, true)
    .catch(() => {
      /* the list in use stays */
    })
    .then(() => {
      if (okunan.suruyor === bu) okunan.suruyor = null;
    });
  okunan.suruyor = bu;
  return bu;
}

function listeHazirOldu() {
  if (okunan.hazir) return;
  okunan.hazir = true;
  const kod = okunan.bekleyenKod;
  okunan.bekleyenKod = '';
  if (kod) goster(kod);
}

// Before an administrator change: the list as stored now, every product parsed for the change,
// both in slices (the area waits meanwhile, and the page keeps drawing it).
async function urunleriTazele() {
  okunan.suruyor = null; // a refresh under way is dropped: this reading is the newer one
  await listeOku(++okunan.no, true).catch(() => {
    /* the list in use stays */
  });
  const k = katalog;
  const liste = new Array(k.adet());
  let dilim = performance.now();
  for (let r = 0; r < liste.length; r++) {
    liste[r] = k.kayit(r);
    if ((r & 255) === 255 && performance.now() - dilim > DILIM_MS) {
      await nefes();
      dilim = performance.now();
    }
  }
  return liste;
}

// A slice's worth of work is done: the page is given back.
function dilimci() {
  let bas = performance.now();
  return async () => {
    if (performance.now() - bas <= DILIM_MS) return;
    await nefes();
    bas = performance.now();
  };
}

// Writes the list a piece at a time (the text of 100 000 products is never one message), only
// over the stored text of digest `beklenen` when one is given. true once stored; 'degisti'
// when the label program wrote since (nothing stored: read again and redo the change); false
// when it could not be stored.
async function urunleriYaz(liste, beklenen) {
  const dilim = dilimci();
  const metinler = new Array(liste.length);
  let r;
  try {
    const yazici = await ZK.belgeYazici('urunler');
    if (!yazici) return false;
    let iyi = await yazici.parca('[');
    // Each piece's records made into text just before it goes.
    let bas = 0;
    let boy = 0;
    for (let i = 0; iyi && i < liste.length; i++) {
      let t = JSON.stringify(liste[i]);
      if (t === undefined) t = 'null';
      metinler[i] = t;
      boy += t.length + 1;
      if (boy < PARCA_METIN && i < liste.length - 1) continue;
      iyi = await yazici.parca((bas ? ',' : '') + metinler.slice(bas, i + 1).join(','));
      bas = i + 1;
      boy = 0;
      await dilim();
    }
    if (iyi) iyi = await yazici.parca(']');
    r = await yazici.bitir(iyi, beklenen);
  } catch (e) {
    return false;
  }
  if (!r.tamam) return r.degisti ? 'degisti' : false;
  // Scans see the change at once; our own text is now the stored one.
  const k = katalogYeni(katalog);
  for (let i = 0; i < liste.length; i++) {
    k.ekle(liste[i], metinler[i]);
    if ((i & 255) === 255) await dilim();
  }
  katalogKoy(k);
  okunan.ozet = r.ozet;
  return true;
}
