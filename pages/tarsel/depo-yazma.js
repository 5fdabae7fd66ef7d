/* ---------- writing the list in pieces ---------- */

// Characters per piece written: as the host's pieces, kept under the size at which the engine
// would hold a piece (and the call carrying it) as a large object that only a full collection frees.
const PARCA = 1 << 15;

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
