/* ================================================================
   Import, export, bulk price, settings
   ================================================================ */

// The import dialog's rows as last read, the text or cells they were read from, and the timer
// that reads them again once typing pauses.
const iceAktarim = { satirlar: [], kaynak: null, zaman: null };
function barkodDizini() {
  const d = new Map();
  for (const u of liste) {
    const b = metin(u.barkod);
    if (b !== '') d.set(b, u);
  }
  return d;
}
function iceAc() {
  $('#iceMetin').value = '';
  $('#iceDosya').value = '';
  $('#iceDosyaAd').textContent = '';
  iceOnizle();
  dialogAc('#dIce');
  setTimeout(() => $('#iceMetin').focus(), 30);
}
function iceCoz() {
  const t = $('#iceMetin').value;
  if (t !== iceAktarim.kaynak) {
    iceAktarim.kaynak = t;
    iceAktarim.satirlar = ZK.urunleriCoz(t);
  }
  return iceAktarim.satirlar;
}
function fiyatBozuk(r) {
  return r.fiyat < 0 || (r.eski || 0) < 0;
}
function okunmazMetni(n) {
  return n ? ' ' + n + ' satırın fiyatı okunamadı.' : '';
}

// What the merge may change in a product found by its barcode.
const ICE_ALANLARI = ['ad', 'birim', 'mensei', 'raf', 'kategori', 'fiyat', 'eski', 'miktar'];

// The rows merged into the list in row order with one "now": a row whose barcode is known
// updates that product, any other with a name and a price is a new product (which a later
// row of the same barcode updates), the rest are skipped. The preview works it out on
// copies, the list untouched, and the import on the list itself, so that both give the
// same counts: new products, products whose price changed, products with other changes,
// products found unchanged, rows skipped, rows with an unreadable price.
function iceBirlestir(satir, uygula) {
  const dizin = barkodDizini();
  const an = simdi();
  const once = new Map(); // a product found -> its fields before the import
  const kopya = new Map(); // preview: a product found -> the copy changed in its place
  const yeniler = new Set();
  const fiyatiDegisen = new Set();
  const say = { yeni: 0, fiyat: 0, bilgi: 0, ayni: 0, atla: 0, okunmaz: 0 };
  for (const r of satir) {
    const u = r.barkod ? dizin.get(r.barkod) : undefined;
    // A negative price is a misread cell, never a price: the product keeps the one it has.
    const bozuk = fiyatBozuk(r);
    const fiyatli = r.fiyat !== 0 && !bozuk;
    if (bozuk) say.okunmaz++;
    if (u) {
      const yeni = yeniler.has(u);
      if (!yeni && !once.has(u)) {
        once.set(
          u,
          ICE_ALANLARI.map((a) => u[a]),
        );
        if (!uygula) kopya.set(u, Object.assign({}, u));
      }
      const h = uygula || yeni ? u : kopya.get(u);
      if (fiyatli && (r.fiyat !== sayiAlan(h.fiyat) || (r.eski || 0) !== sayiAlan(h.eski))) {
        if (uygula) h.fiyatTarih = an;
        if (!yeni) fiyatiDegisen.add(u);
      }
      if (r.ad) h.ad = r.ad;
      if (r.birim && r.birim !== 'adet') h.birim = r.birim;
      if (r.mensei) h.mensei = r.mensei;
      if (r.raf) h.raf = r.raf;
      if (r.kategori) h.kategori = r.kategori;
      if (fiyatli) {
        h.fiyat = r.fiyat;
        h.eski = r.eski || 0;
      }
      if (r.miktar !== 0) h.miktar = r.miktar;
      if (uygula) dokun(h);
    } else if (r.ad && fiyatli && r.fiyat > 0) {
      const n = {
        id: uygula ? ZK.kimlik() : '',
        adet: 1,
        eklendi: an,
        fiyatTarih: an,
        barkod: r.barkod,
        ad: r.ad,
        fiyat: r.fiyat,
        eski: r.eski,
        birim: r.birim,
        miktar: r.miktar,
        mensei: r.mensei || metin(ayar.mensei),
        raf: r.raf,
        kategori: r.kategori,
      };
      if (uygula) {
        liste.push(n);
        dokun(n);
      }
      yeniler.add(n);
      if (n.barkod) dizin.set(n.barkod, n);
      say.yeni++;
    } else if (!bozuk) say.atla++;
  }
  for (const [u, eski] of once) {
    const h = uygula ? u : kopya.get(u);
    if (fiyatiDegisen.has(u)) say.fiyat++;
    else if (ICE_ALANLARI.some((a, i) => h[a] !== eski[i])) say.bilgi++;
    else say.ayni++;
  }
  return say;
}

function iceOnizle() {
  const satir = iceCoz();
  const kutu = $('#iceOnizleme');
  $('#iceAktar').disabled = !satir.length;
  if (!satir.length) {
    kutu.textContent = 'Henüz okunacak satır yok.';
    return;
  }
  const s = iceBirlestir(satir, false);
  const b = (n) => '<b>' + n + '</b>';
  kutu.innerHTML =
    b(satir.length) +
    ' satır okundu · ' +
    b(s.yeni) +
    ' yeni ürün · ' +
    b(s.fiyat) +
    ' fiyat güncellemesi' +
    (s.bilgi ? ' · ' + b(s.bilgi) + ' ürünün bilgileri güncellenecek' : '') +
    (s.ayni ? ' · ' + b(s.ayni) + ' ürün değişmeyecek' : '') +
    (s.atla ? ' · ' + b(s.atla) + ' satır atlanacak (ad ya da fiyat yok)' : '') +
    '. İlk satır: ' +
    esc(satir[0].ad) +
    ' · ' +
    esc(ZK.para(satir[0].fiyat)) +
    esc(okunmazMetni(s.okunmaz));
}
function iceMetinDegisti() {
  // Large pastes are parsed once typing stops; small ones at once.
  clearTimeout(iceAktarim.zaman);
  if ($('#iceMetin').value.length > 200000) {
    $('#iceAktar').disabled = true;
    iceAktarim.zaman = setTimeout(iceOnizle, 250);
  } else iceOnizle();
}

function dosyaSecildi() {
  return iceDosyaOku($('#iceDosya').files[0]);
}
// A chosen or dropped file: a spreadsheet is read from its cells (its numbers as numbers),
// its rows shown as text; a text file goes into the text area as it is.
async function iceDosyaOku(d) {
  if (!d) return;
  if (d.size > DOSYA_SINIR) {
    ZK.bildir(
      'Dosya çok büyük (' +
        (d.size / 1048576).toLocaleString('tr-TR', { maximumFractionDigits: 1 }) +
        ' MB). En çok 16 MB’lık bir tablo, CSV ya da metin dosyası seçin.',
      'h',
    );
    $('#iceDosya').value = '';
    return;
  }
  const r = await ZK.urunDosyasiOku(d);
  if (r.hata) {
    ZK.bildir(r.hata, 'h');
    $('#iceDosya').value = '';
    return;
  }
  $('#iceMetin').value = r.metin;
  if (r.satirlar) {
    // As long as the text area shows exactly these rows, the cells themselves are imported.
    iceAktarim.kaynak = $('#iceMetin').value;
    iceAktarim.satirlar = ZK.urunleriCoz(r.satirlar);
  }
  $('#iceDosyaAd').textContent = d.name;
  iceOnizle();
}

function iceAktar() {
  clearTimeout(iceAktarim.zaman);
  const satir = iceCoz();
  if (!satir.length) return;
  const s = iceBirlestir(satir, true);
  kaydet();
  ciz();
  dialogKapat('#dIce');
  ZK.bildir(
    s.yeni +
      ' ürün eklendi, ' +
      s.fiyat +
      ' ürünün fiyatı güncellendi.' +
      (s.bilgi ? ' ' + s.bilgi + ' ürünün bilgileri güncellendi.' : '') +
      (s.ayni ? ' ' + s.ayni + ' ürün değişmedi.' : '') +
      (s.atla ? ' ' + s.atla + ' satır atlandı (ad ya da fiyat yok).' : '') +
      okunmazMetni(s.okunmaz),
    'ok',
  );
}

async function disaAktar() {
  const ad = 'urunler-' + new Date().toISOString().slice(0, 10) + '.csv';
  const yol = await ZK.disaKaydet(ad, ZK.csvYaz(liste));
  if (yol) ZK.bildir('Kaydedildi: ' + yol, 'ok');
}

function yuvarla(v) {
  let x = Math.round(parseFloat((v * 100).toPrecision(12))) / 100;
  const y = metin(ayar.yuv);
  if (y === '0.5') x = Math.round(x * 2) / 2;
  else if (y === '1') x = Math.round(x);
  else if (y === '0.9') x = Math.floor(x) + 0.9;
  else if (y === '0.99') x = Math.floor(x) + 0.99;
  return Math.round(x * 100) / 100;
}

function topluHesap(u, islem, deger) {
  const f = sayiAlan(u.fiyat),
    e = sayiAlan(u.eski);
  const taban = e > f ? e : f;
  switch (islem) {
    case 'yuzde':
      return { fiyat: yuvarla(f * (1 + deger / 100)), eski: e };
    case 'yuzdeAz':
      return { fiyat: yuvarla(f * (1 - deger / 100)), eski: e };
    case 'tutar':
      return { fiyat: yuvarla(f + deger), eski: e };
    case 'indirim':
      return { fiyat: yuvarla(taban * (1 - deger / 100)), eski: taban };
    case 'indirimBitir':
      return { fiyat: taban, eski: 0 };
  }
  return { fiyat: f, eski: e };
}
function topluAc() {
  if (!secim.size) return;
  $('#tpSay').textContent = secim.size;
  topluOnizle();
  dialogAc('#dToplu');
  setTimeout(() => $('#tpDeger').focus(), 30);
}
function topluOnizle() {
  const islem = $('#tpIslem').value;
  const deger = ZK.sayi($('#tpDeger').value);
  $('#tpDeger').disabled = islem === 'indirimBitir';
  const ilk = [];
  for (const u of liste) {
    if (secim.has(u.id)) {
      ilk.push(u);
      if (ilk.length > 4) break;
    }
  }
  let html = '';
  for (const u of ilk.slice(0, 4)) {
    const y = topluHesap(u, islem, deger);
    html +=
      '<div>' +
      esc(u.ad) +
      ': ' +
      esc(ZK.para(u.fiyat)) +
      ' → <b>' +
      esc(ZK.para(y.fiyat)) +
      '</b>' +
      (y.eski > y.fiyat ? ' (eski ' + esc(ZK.para(y.eski)) + ')' : '') +
      '</div>';
  }
  if (secim.size > 4) html += '<div>…</div>';
  $('#tpOnizleme').innerHTML = html;
}
function topluUygula() {
  const islem = $('#tpIslem').value;
  const deger = ZK.sayi($('#tpDeger').value);
  const an = simdi();
  let n = 0;
  for (const u of liste) {
    if (!secim.has(u.id)) continue;
    const y = topluHesap(u, islem, deger);
    if (y.fiyat > 0 && (y.fiyat !== sayiAlan(u.fiyat) || y.eski !== sayiAlan(u.eski))) {
      u.fiyat = y.fiyat;
      u.eski = y.eski;
      u.fiyatTarih = an;
      dokun(u);
      n++;
    }
  }
  kaydet();
  ciz();
  dialogKapat('#dToplu');
  ZK.bildir(n + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', 'ok');
}

function magazaAyarOku() {
  ayar.magaza = $('#ayMagaza').value.trim();
  ayar.mensei = $('#ayMensei').value.trim();
  ayar.yuv = $('#ayYuv').value;
  ayarKaydet();
}
