/* ================================================================
   Events
   ================================================================ */

// A field that takes typing. A ticked row box is not one: Delete right after ticking rows
// must delete them, as the clerk expects.
const YAZISIZ = new Set(['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'color', 'range']);
function metinAlaniMi(el) {
  if (!el) return false;
  if (el.tagName === 'INPUT') return !YAZISIZ.has(el.type);
  return el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' || el.isContentEditable;
}

document.addEventListener('keydown', (e) => {
  const k = e.key;
  const ctrl = e.ctrlKey || e.metaKey;
  const harf = typeof k === 'string' ? k.toLowerCase() : '';
  if (k === 'Escape') {
    hepsiniKapat();
    return;
  }
  // The confirmation stands for a blocking question: nothing else runs behind it.
  if (onayCozum) {
    if (ctrl && (harf === 'n' || harf === 'p' || harf === 'f')) e.preventDefault();
    return;
  }
  if (ctrl && !e.altKey && harf === 'n') {
    e.preventDefault();
    urunAc(null);
    return;
  }
  if (ctrl && !e.altKey && harf === 'p') {
    e.preventDefault();
    if (gorunen === 'yazdir') yazdir();
    else ekranGoster('yazdir');
    return;
  }
  if ((ctrl && !e.altKey && harf === 'f') || (k === '/' && !ctrl && !metinAlaniMi(document.activeElement))) {
    e.preventDefault();
    if (gorunen !== 'urunler') ekranGoster('urunler');
    $('#ara').focus();
    $('#ara').select();
    return;
  }
  if (k === 'Delete' && !metinAlaniMi(document.activeElement) && gorunen === 'urunler' && secim.size > 0) {
    e.preventDefault();
    seciliSil();
    return;
  }
  if (k === 'F11' && typeof window.zkTamEkran === 'function') {
    e.preventDefault();
    Promise.resolve(window.zkTamEkran()).catch(() => {});
  }
});

for (const b of $$('.gezinti button')) b.addEventListener('click', () => ekranGoster(b.dataset.ekran));
for (const b of $$('[data-kapat]')) b.addEventListener('click', () => dialogKapat('#' + b.closest('.perde').id));
$('#onayEvet').addEventListener('click', () => onayBitir(true));
$('#onayHayir').addEventListener('click', () => onayBitir(false));

$('#btnYeni').addEventListener('click', () => urunAc(null));
$('#btnIce').addEventListener('click', iceAc);
$('#btnDisa').addEventListener('click', () => okununca('#btnDisa', null, disaAktar));
$('#btnToplu').addEventListener('click', topluAc);
$('#ara').addEventListener('input', gecikmeliCiz);
$('#suz').addEventListener('change', gecikmeliCiz);
$('#kat').addEventListener('change', gecikmeliCiz);

$('#hepsiSec').addEventListener('change', (e) => {
  const sonuc = suzulmus();
  if (e.target.checked) for (const u of sonuc) secim.add(u.id);
  else for (const u of sonuc) secim.delete(u.id);
  ciz();
});
$('#satirlar').addEventListener('change', (e) => {
  const tr = e.target.closest('tr[data-n]');
  if (!tr) return;
  const u = cizilen[+tr.dataset.n];
  if (!u) return;
  if (e.target.classList.contains('sec')) {
    if (e.target.checked) secim.add(u.id);
    else secim.delete(u.id);
    tr.classList.toggle('secili', e.target.checked);
    let hepsi = true;
    for (const x of cizilen)
      if (!secim.has(x.id)) {
        hepsi = false;
        break;
      }
    if (hepsi && cizilen.length === SINIR) hepsi = suzulmus().every((x) => secim.has(x.id));
    $('#hepsiSec').checked = hepsi && cizilen.length > 0;
    sayac();
  } else if (e.target.classList.contains('adet')) {
    const n = Math.trunc(ZK.sayi(e.target.value));
    u.adet = Math.min(99, Math.max(1, n || 1));
    e.target.value = String(u.adet);
    dokun(u);
    kaydet();
  }
});
$('#satirlar').addEventListener('click', (e) => {
  const b = e.target.closest('button.duzenle');
  if (!b) return;
  const u = cizilen[+b.closest('tr').dataset.n];
  if (u) urunAc(u);
});
$('#satirlar').addEventListener('dblclick', (e) => {
  if (e.target.closest('input, button, select, textarea')) return;
  const tr = e.target.closest('tr[data-n]');
  if (tr && cizilen[+tr.dataset.n]) urunAc(cizilen[+tr.dataset.n]);
});

for (const id of ['#fBarkod', '#fFiyat', '#fMiktar']) $(id).addEventListener('input', ipucuGuncelle);
$('#fBirim').addEventListener('change', ipucuGuncelle);
// Saving waits for the stored list: the barcode check and the place of a new product need it.
const urunKaydetOkununca = () => okununca('#uKaydet', '#dUrun', urunKaydet);
$('#uKaydet').addEventListener('click', urunKaydetOkununca);
$('#uSil').addEventListener('click', birSil);

$('#baskiAyar').addEventListener('input', (e) => {
  if (e.target.name === 'kaynak' || e.target.id === 'atla') onizle();
  else baskiAyarOku();
});
$('#baskiAyar').addEventListener('change', (e) => {
  if (e.target.id === 'atla') {
    $('#atla').value = String(atlaOku(sablonBul(ayar.sablon).s * sablonBul(ayar.sablon).r));
    return;
  }
  if (e.target.name === 'kaynak') onizle();
});
$('#btnYazdir').addEventListener('click', yazdir);

$('#iceMetin').addEventListener('input', iceMetinDegisti);
$('#iceDosya').addEventListener('change', dosyaSecildi);
$('#iceAktar').addEventListener('click', () => okununca('#iceAktar', '#dIce', iceAktar));
// A file dropped on the program opens the import with it, unless another dialog is in use.
const dosyaSurukleniyor = (e) => e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files');
window.addEventListener('dragover', (e) => {
  if (dosyaSurukleniyor(e)) e.preventDefault();
});
window.addEventListener('drop', (e) => {
  const d = dosyaSurukleniyor(e) && e.dataTransfer.files[0];
  if (!d) return;
  e.preventDefault();
  if (['#dUrun', '#dToplu', '#dOnay'].some((id) => !$(id).hidden)) return;
  if ($('#dIce').hidden) iceAc();
  iceDosyaOku(d);
});
$('#tpIslem').addEventListener('change', topluOnizle);
$('#tpDeger').addEventListener('input', topluOnizle);
$('#tpUygula').addEventListener('click', topluUygula);

for (const id of ['#ayMagaza', '#ayMensei', '#ayYuv']) $(id).addEventListener('input', magazaAyarOku);
$('#btnYedek').addEventListener('click', () => okununca('#btnYedek', null, disaAktar));
$('#btnHepsiniSil').addEventListener('click', hepsiniSil);
