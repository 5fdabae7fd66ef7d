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
    const liste = await urunleriTazele();
    let p = (eski.barkod && liste[katalog.sira(metin(eski.barkod))]) || null;
    if (!p && eski.id !== undefined)
      p =
        liste.find(function (x) {
          return x && typeof x === 'object' && x.id === eski.id;
        }) || null;
    if (!p) return;
    p.fiyat = fiyat;
    p.fiyatTarih = Date.now();
    if (!(await urunleriYaz(liste))) return;
    ZK.bildir(metin(p.ad) + ': ' + ZK.para(fiyat) + " (TARSEL'te “fiyatı değişen” olarak işaretlendi)", 'ok');
    $('hizliAra').value = '';
    $('hizliFiyat').value = '';
    $('hizliIpucu').textContent = '';
    hizliSecili = null;
  } finally {
    mesgul = false;
  }
}
