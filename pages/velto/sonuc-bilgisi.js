/* ---------- what the result panel says of a product ---------- */

// The texts of the result panel for product p, worked out apart from the page (the node tests
// load it after sabitler.js): its name; the chips that are not empty, in order (the quantity
// with its unit, the origin, the shelf, the category); the price without unit split at its comma
// into the whole part and ",kk ₺"; on discount (an old price above a price above 0) the badge
// and the old price; the unit price, null when there is none.
function sonucBilgisi(p) {
  const cipler = [];
  const miktar = ZK.sayi(p.miktar);
  if (miktar !== 0) {
    const etiket = Object.prototype.hasOwnProperty.call(BIRIM_ETIKET, p.birim) ? BIRIM_ETIKET[p.birim] : '';
    cipler.push((SAYI_TR.format(miktar) + ' ' + etiket).trim());
  }
  const mensei = metin(p.mensei).trim();
  const raf = metin(p.raf).trim();
  const kategori = metin(p.kategori).trim();
  if (mensei) cipler.push('Menşe: ' + mensei);
  if (raf) cipler.push('Reyon ' + raf);
  if (kategori) cipler.push(kategori);

  const fiyat = ZK.sayi(p.fiyat);
  const eski = ZK.sayi(p.eski);
  const para = ZK.para(fiyat, true);
  const virgul = para.lastIndexOf(',');
  const indirimde = eski > fiyat && fiyat > 0;
  return {
    ad: metin(p.ad),
    cipler: cipler,
    tam: virgul < 0 ? para : para.slice(0, virgul),
    kurus: (virgul < 0 ? ',00' : para.slice(virgul)) + ' ₺',
    indirimde: indirimde,
    rozet: indirimde ? '%' + Math.round(100 * (1 - fiyat / eski)) + ' İNDİRİM' : null,
    eski: indirimde ? ZK.para(eski) : null,
    birim: ZK.birimFiyat(p) || null,
  };
}
