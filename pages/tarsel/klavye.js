/* ================================================================
   At the counter: the keyboard and a keyboard-wedge scanner
   ================================================================ */

// A scanner types a code's characters quickly and ends with Enter. In the product dialog
// Enter moves on to the next field, as it does after a scanned barcode; in the name and
// price fields it saves, as in the last field (in the name field only once a price is there,
// else it goes on to the price).
// The dialog's fields in their order (URUN_ALANLARI).
const ALAN_SIRASI = URUN_ALANLARI.map(([id]) => id);
function alanaGec(id) {
  const el = $(id);
  el.focus();
  if (typeof el.select === 'function') el.select();
}
$('#dUrun').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter' || e.isComposing || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
  const i = ALAN_SIRASI.indexOf('#' + e.target.id);
  if (i < 0) return;
  e.preventDefault();
  const id = ALAN_SIRASI[i];
  if (id === '#fAd' && !(ZK.sayi($('#fFiyat').value) > 0)) alanaGec('#fFiyat');
  else if (id === '#fAd' || id === '#fFiyat' || i === ALAN_SIRASI.length - 1) urunKaydetOkununca();
  else alanaGec(ALAN_SIRASI[i + 1]);
});

// The bulk price dialog's one field: Enter applies.
$('#tpDeger').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter' || e.isComposing) return;
  e.preventDefault();
  topluUygula();
});

// Enter in the search applies it at once; the text stays selected, so that the next scan
// replaces it instead of joining it.
$('#ara').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter' || e.isComposing) return;
  e.preventDefault();
  clearTimeout(arama.zaman);
  arama.zaman = null;
  ciz();
  $('#ara').select();
});

// Typed while no field has the focus (a scan after a click on the list), the characters go
// to the screen's barcode field: the product dialog's, else the list's search. The first
// one starts the field anew; the rest reach it as typed.
function taramaHedefi() {
  if (onayCozum || !$('#dIce').hidden || !$('#dToplu').hidden) return null;
  if (!$('#dUrun').hidden) return $('#fBarkod');
  return gorunen === 'urunler' ? $('#ara') : null;
}
document.addEventListener('keydown', (e) => {
  const k = e.key;
  if (e.defaultPrevented || typeof k !== 'string' || k.length !== 1 || k === ' ' || e.isComposing) return;
  // A Ctrl or Cmd chord is a shortcut (AltGr, which sets Ctrl and Alt, still types).
  if ((e.ctrlKey || e.metaKey) && !e.altKey) return;
  if (metinAlaniMi(document.activeElement)) return;
  const hedef = taramaHedefi();
  if (!hedef) return;
  e.preventDefault();
  hedef.focus();
  hedef.value = k;
  hedef.dispatchEvent(new Event('input', { bubbles: true }));
});

$('#birimUyariGoster').addEventListener('click', () => {
  $('#suz').value = 'birimsiz';
  ciz();
});
