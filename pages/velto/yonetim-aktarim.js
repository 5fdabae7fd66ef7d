/* ---------- administrator import ---------- */

let aktarSatirlari = [];

function aktarCoz() {
  aktarSatirlari = ZK.urunleriCoz($('aktarMetin').value);
  $('aktarDurum').textContent = aktarSatirlari.length ? SAYI_TR.format(aktarSatirlari.length) + ' satır okundu' : '';
}

async function dosyaOku(dosya) {
  const bayt = await dosya.arrayBuffer();
  let t = new TextDecoder('utf-8').decode(bayt);
  if (t.indexOf('\ufffd') >= 0) t = new TextDecoder('windows-1254').decode(bayt);
  $('aktarMetin').value = t;
  $('dosyaAdi').textContent = dosya.name;
  aktarCoz();
}

let mesgul = false;

async function aktar() {
  if (!aktarSatirlari.length || mesgul) return;
  mesgul = true;
  $('aktarDugme').disabled = true;
  try {
    const satirlar = aktarSatirlari;
    const liste = await urunleriTazele();
    const simdi = Date.now();
    let yeni = 0;
    let guncel = 0;
    satirlar.forEach(function (r) {
      const p = r.barkod ? liste[katalog.sira(r.barkod)] : undefined;
      if (p) {
        if (r.fiyat !== 0 && r.fiyat !== ZK.sayi(p.fiyat)) {
          p.fiyat = r.fiyat;
          p.eski = r.eski || 0;
          p.fiyatTarih = simdi;
          guncel++;
        }
        if (r.ad) p.ad = r.ad;
      } else if (r.ad && r.fiyat > 0) {
        liste.push(Object.assign({ id: ZK.kimlik(), adet: 1, eklendi: simdi, fiyatTarih: simdi }, r));
        yeni++;
      }
    });
    if (!(await urunleriYaz(liste))) return;
    $('aktarMetin').value = '';
    $('aktarDosya').value = '';
    $('dosyaAdi').textContent = '';
    aktarSatirlari = [];
    $('aktarDurum').textContent = '';
    ZK.bildir(yeni + ' ürün eklendi, ' + guncel + ' fiyat güncellendi.', 'ok');
  } finally {
    mesgul = false;
    $('aktarDugme').disabled = false;
  }
}
