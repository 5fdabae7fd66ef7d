/* ---------- reading the stored list ---------- */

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
// page has: that text is not read again. `ilkler`, when given, gets the texts of the first
// ILK_SATIR records once the pieces read so far hold them.
async function listeOku(bilinen, ilkler) {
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
    const onceki = okunanListe.kayitlar.metinler;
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
      if (ilkler && metinler.length >= ILK_SATIR) {
        ilkler(metinler.slice(0, ILK_SATIR));
        ilkler = null;
      }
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
  const onceki = okunanListe.kayitlar;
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
