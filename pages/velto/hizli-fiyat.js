/* ---------- quick price fix ---------- */

let hizliSecili = null;

function hizliBul() {
  const t = $('hizliAra').value.trim();
  hizliSecili = null;
  if (t) {
    hizliSecili = katalog.bul(t);
    const aranan = ZK.kucuk(t);
    if (!hizliSecili && aranan.length > 2) {
      if (!kucukAdlar)
        kucukAdlar = katalog.hepsi().map(function (p) {
          return p && typeof p === 'object' ? ZK.kucuk(p.ad) : '';
        });
      for (let i = 0; i < kucukAdlar.length; i++) {
        if (kucukAdlar[i].indexOf(aranan) >= 0) {
          hizliSecili = katalog.kayit(i);
          break;
        }
      }
    }
  }
  $('hizliIpucu').textContent = hizliSecili
    ? metin(hizliSecili.ad) + ' · şu an ' + ZK.para(hizliSecili.fiyat)
    : t
      ? 'Bulunamadı'
      : '';
}

async function hizliKaydet() {
  if (mesgul) return;
  const fiyat = ZK.sayi($('hizliFiyat').value);
  if (!hizliSecili || !(fiyat > 0)) {
    ZK.bildir('Ürün ve fiyat seçin.', 'h');
    return;
  }
  mesgul = true;
  try {
    const eski = hizliSecili;
    let p = null;
    // The product found again in the list as stored now, by its barcode or else by its id;
    // the price is its one change (the old price stays).
    const r = await urunleriDegistir(function (liste) {
      let i = eski.barkod ? katalog.sira(metin(eski.barkod)) : -1;
      if (i < 0 && eski.id !== undefined)
        i = liste.findIndex(function (x) {
          return x && typeof x === 'object' && x.id === eski.id;
        });
      if (i < 0) return null;
      p = liste[i];
      return { guncel: [{ taban: p, yer: i, alanlar: { fiyat: fiyat }, fiyatli: true }], yeni: [] };
    });
    if (r === null) {
      // Deleted in the label program since it was looked up: the administrator must know.
      ZK.bildir(
        '“' + metin(eski.ad) + "” artık ürün listesinde yok (TARSEL'te silinmiş olabilir); fiyat kaydedilmedi.",
        'h',
      );
      return;
    }
    if (!r) return;
    ZK.bildir(metin(p.ad) + ': ' + ZK.para(fiyat) + " (TARSEL'te “fiyatı değişen” olarak işaretlendi)", 'ok');
    $('hizliAra').value = '';
    $('hizliFiyat').value = '';
    $('hizliIpucu').textContent = '';
    hizliSecili = null;
  } finally {
    mesgul = false;
  }
}
