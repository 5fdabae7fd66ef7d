/* ================================================================
   Import, export, bulk price, settings
   ================================================================ */

let iceSatirlar = [],
  iceKaynak = null;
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
  if (t !== iceKaynak) {
    iceKaynak = t;
    iceSatirlar = ZK.urunleriCoz(t);
  }
  return iceSatirlar;
}
function fiyatBozuk(r) {
  return r.fiyat < 0 || (r.eski || 0) < 0;
}
function okunmazMetni(n) {
  return n ? ' ' + n + ' satırın fiyatı okunamadı.' : '';
}
function iceOnizle() {
  const satir = iceCoz();
  const kutu = $('#iceOnizleme');
  $('#iceAktar').disabled = !satir.length;
  if (!satir.length) {
    kutu.textContent = 'Henüz okunacak satır yok.';
    return;
  }
  const dizin = barkodDizini();
  let guncel = 0,
    okunmaz = 0;
  for (const r of satir) {
    if (r.barkod && dizin.has(r.barkod)) guncel++;
    if (fiyatBozuk(r)) okunmaz++;
  }
  kutu.innerHTML =
    '<b>' +
    satir.length +
    '</b> satır okundu · <b>' +
    (satir.length - guncel) +
    '</b> yeni ürün · <b>' +
    guncel +
    '</b> güncelleme. İlk satır: ' +
    esc(satir[0].ad) +
    ' · ' +
    esc(ZK.para(satir[0].fiyat)) +
    esc(okunmazMetni(okunmaz));
}
let iceZamani = null;
function iceMetinDegisti() {
  // Large pastes are parsed once typing stops; small ones at once.
  clearTimeout(iceZamani);
  if ($('#iceMetin').value.length > 200000) {
    $('#iceAktar').disabled = true;
    iceZamani = setTimeout(iceOnizle, 250);
  } else iceOnizle();
}

// A product list is text: a PDF, a spreadsheet file or an image is refused before it reaches the parser.
function metinMi(t) {
  if (t.startsWith('%PDF')) return false;
  const n = Math.min(t.length, 65536);
  let kontrol = 0;
  for (let i = 0; i < n; i++) {
    const c = t.charCodeAt(i);
    if (c === 0) return false;
    if (c < 32 && c !== 9 && c !== 10 && c !== 13 && c !== 12) kontrol++;
  }
  return kontrol <= n / 200;
}
function dosyaSecildi() {
  return iceDosyaOku($('#iceDosya').files[0]);
}
async function iceDosyaOku(d) {
  if (!d) return;
  if (d.size > DOSYA_SINIR) {
    ZK.bildir(
      'Dosya çok büyük (' +
        (d.size / 1048576).toLocaleString('tr-TR', { maximumFractionDigits: 1 }) +
        ' MB). En çok 16 MB’lık bir CSV ya da metin dosyası seçin.',
      'h',
    );
    $('#iceDosya').value = '';
    return;
  }
  let t;
  try {
    const bayt = new Uint8Array(await d.arrayBuffer());
    t = new TextDecoder('utf-8').decode(bayt);
    if (t.includes('\uFFFD')) t = new TextDecoder('windows-1254').decode(bayt);
  } catch (e) {
    ZK.bildir('Dosya okunamadı.', 'h');
    return;
  }
  if (!metinMi(t)) {
    ZK.bildir(
      'Bu dosya bir ürün listesi değil. Excel’de “CSV” olarak kaydedin ya da satırları kopyalayıp yapıştırın.',
      'h',
    );
    $('#iceDosya').value = '';
    return;
  }
  $('#iceMetin').value = t;
  $('#iceDosyaAd').textContent = d.name;
  iceOnizle();
}

function iceAktar() {
  clearTimeout(iceZamani);
  const satir = iceCoz();
  if (!satir.length) return;
  const dizin = barkodDizini();
  const an = simdi();
  let yeni = 0,
    guncel = 0,
    okunmaz = 0;
  for (const r of satir) {
    const u = r.barkod ? dizin.get(r.barkod) : undefined;
    // A negative price is a misread cell, never a price: the product keeps the one it has.
    const fiyatli = r.fiyat !== 0 && !fiyatBozuk(r);
    if (fiyatBozuk(r)) okunmaz++;
    if (u) {
      if (fiyatli && (r.fiyat !== sayiAlan(u.fiyat) || (r.eski || 0) !== sayiAlan(u.eski))) {
        u.fiyatTarih = an;
        guncel++;
      }
      if (r.ad) u.ad = r.ad;
      if (r.birim && r.birim !== 'adet') u.birim = r.birim;
      if (r.mensei) u.mensei = r.mensei;
      if (r.raf) u.raf = r.raf;
      if (r.kategori) u.kategori = r.kategori;
      if (fiyatli) {
        u.fiyat = r.fiyat;
        u.eski = r.eski || 0;
      }
      if (r.miktar !== 0) u.miktar = r.miktar;
      dokun(u);
    } else if (r.ad && fiyatli && r.fiyat > 0) {
      const n = {
        id: ZK.kimlik(),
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
      liste.push(n);
      dokun(n);
      if (n.barkod) dizin.set(n.barkod, n);
      yeni++;
    }
  }
  kaydet();
  ciz();
  dialogKapat('#dIce');
  ZK.bildir(yeni + ' ürün eklendi, ' + guncel + ' ürünün fiyatı güncellendi.' + okunmazMetni(okunmaz), 'ok');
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
