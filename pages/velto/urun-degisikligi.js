/* ---------- administrator changes to the shared product list ---------- */

// The label program may write the list at any moment. An administrator change is therefore
// made as fields of records: planned on the list as read just before, written only over that
// list (the host checks it, holding the document), and when the label program wrote
// meanwhile, made again on the list as it now is, field by field against the records as first
// read (ZK.alanBirlestir): a field the label program changed and this change did not keeps its
// value; a field both changed takes this change's value, and the area says so.
//
// A plan: { guncel: [{ taban, alanlar, fiyatli }], yeni: [records] }: taban the record as read,
// alanlar the fields this change sets, fiyatli when it sets a price (its moment is the write's).
const YAZMA_DENEMESI = 5;

// hazirla(liste) gives the plan for the list as read, or null when there is nothing to do.
// Resolves with { plan, cakisan, silmeler } once written, null when nothing was to be done,
// false when the list could not be stored (the area was told).
async function urunleriDegistir(hazirla) {
  let liste = await urunleriTazele();
  const plan = hazirla(liste);
  if (!plan) return null;
  for (let deneme = 1; ; deneme++) {
    const beklenen = okunan.ozet;
    const uygulanan = await planUygula(liste, plan);
    const r = await urunleriYaz(uygulanan.liste, beklenen);
    if (r === true) {
      cakismalariGoster(uygulanan);
      return { plan, cakisan: uygulanan.cakisan, silmeler: uygulanan.silmeler };
    }
    if (r !== 'degisti' || deneme >= YAZMA_DENEMESI) {
      ZK.bildir('Ürün listesi kaydedilemedi.', 'h');
      return false;
    }
    liste = await urunleriTazele();
  }
}

function kimlikMi(p) {
  return p && typeof p === 'object' && p.id !== undefined && p.id !== null && p.id !== '';
}

// The plan made on a list, in slices: a new list with each planned record merged in (a record
// deleted there since is kept, changed, at the end), the new records at the end.
async function planUygula(liste, plan) {
  const dilim = dilimci();
  const simdi = Date.now();
  const yer = new Map();
  const aranan = new Set(plan.guncel.filter((g) => kimlikMi(g.taban)).map((g) => g.taban.id));
  for (let i = 0; i < liste.length; i++) {
    if (kimlikMi(liste[i]) && aranan.has(liste[i].id) && !yer.has(liste[i].id)) yer.set(liste[i].id, i);
    if ((i & 4095) === 4095) await dilim();
  }
  const yeniListe = liste.slice();
  const cakisan = [];
  const silmeler = [];
  for (let n = 0; n < plan.guncel.length; n++) {
    const g = plan.guncel[n];
    if ((n & 1023) === 1023) await dilim();
    // A record without an id is found where it stood, when it still stands there.
    let i = kimlikMi(g.taban) ? yer.get(g.taban.id) : g.yer;
    if (i !== undefined && !kimlikMi(g.taban) && JSON.stringify(liste[i]) !== JSON.stringify(g.taban)) i = undefined;
    const alanlar = g.fiyatli ? Object.assign({}, g.alanlar, { fiyatTarih: simdi }) : g.alanlar;
    const bizim = Object.assign({}, g.taban, alanlar);
    const r = ZK.alanBirlestir(g.taban, bizim, i === undefined ? null : liste[i]);
    if (r.cakismalar.length) cakisan.push({ ad: r.kayit.ad, cakismalar: r.cakismalar });
    if (r.silme) silmeler.push({ ad: bizim.ad, silme: r.silme });
    if (!r.kayit) continue; // deleted there, and nothing of it changed here
    if (i === undefined) yeniListe.push(r.kayit);
    else yeniListe[i] = r.kayit;
  }
  for (const p of plan.yeni) yeniListe.push(p);
  return { liste: yeniListe, cakisan, silmeler };
}

// Fields both programs changed, told in the area (the notice fades; the line stays until the
// next change).
function cakismalariGoster({ cakisan, silmeler }) {
  const satirlar = cakisan
    .map((c) => ZK.cakismaMetni(c.ad, c.cakismalar))
    .concat(silmeler.map((s) => ZK.silmeMetni(s.ad, s.silme)));
  const kutu = $('cakismaUyari');
  kutu.textContent = satirlar.length ? 'TARSEL aynı anda değiştirdi: ' + satirlar.join(' ') : '';
  kutu.hidden = !satirlar.length;
  for (const s of satirlar.slice(0, 3)) ZK.bildir(s, 'h');
}
