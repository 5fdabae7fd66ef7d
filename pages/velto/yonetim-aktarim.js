/* ---------- administrator import ---------- */

let aktarSatirlari = [];

function aktarCoz() {
  aktarSatirlari = ZK.urunleriCoz($('aktarMetin').value);
  $('aktarDurum').textContent = aktarSatirlari.length ? SAYI_TR.format(aktarSatirlari.length) + ' satır okundu' : '';
}

// A chosen file: a spreadsheet is read from its cells (its numbers as numbers) and its rows
// shown as text; a text file goes into the text area as it is; anything else is refused.
async function dosyaOku(dosya) {
  const r = await ZK.urunDosyasiOku(dosya);
  if (r.hata) {
    ZK.bildir(r.hata, 'h');
    $('aktarDosya').value = '';
    return;
  }
  $('aktarMetin').value = r.metin;
  $('dosyaAdi').textContent = dosya.name;
  if (!r.satirlar) {
    aktarCoz();
    return;
  }
  // Until the text is edited, the cells themselves are imported.
  aktarSatirlari = ZK.urunleriCoz(r.satirlar);
  $('aktarDurum').textContent = aktarSatirlari.length ? SAYI_TR.format(aktarSatirlari.length) + ' satır okundu' : '';
}

let mesgul = false;

async function aktar() {
  if (!aktarSatirlari.length || mesgul) return;
  mesgul = true;
  $('aktarDugme').disabled = true;
  try {
    const satirlar = aktarSatirlari;
    let yeni = 0;
    let guncel = 0;
    // Planned on the list as stored now; rows of one product build up one change of it.
    const r = await urunleriDegistir((liste) => {
      const simdi = Date.now();
      const plan = { guncel: [], yeni: [] };
      const degisen = new Map(); // place in the list -> its planned change
      yeni = 0;
      guncel = 0;
      satirlar.forEach((r) => {
        const i = r.barkod ? katalog.sira(r.barkod) : -1;
        if (i >= 0 && liste[i]) {
          let g = degisen.get(i);
          if (!g) {
            g = { taban: liste[i], yer: i, alanlar: {}, fiyatli: false };
            degisen.set(i, g);
            plan.guncel.push(g);
          }
          const p = Object.assign({}, liste[i], g.alanlar);
          if (r.fiyat !== 0 && r.fiyat !== ZK.sayi(p.fiyat)) {
            g.alanlar.fiyat = r.fiyat;
            g.alanlar.eski = r.eski || 0;
            g.fiyatli = true;
            guncel++;
          }
          if (r.ad) g.alanlar.ad = r.ad;
        } else if (r.ad && r.fiyat > 0) {
          plan.yeni.push(Object.assign({ id: ZK.kimlik(), adet: 1, eklendi: simdi, fiyatTarih: simdi }, r));
          yeni++;
        }
      });
      return plan;
    });
    if (!r) return;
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
