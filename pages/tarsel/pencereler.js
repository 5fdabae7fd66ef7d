/* ================================================================
   Dialogs
   ================================================================ */

function dialogAc(id) {
  $(id).hidden = false;
}
function dialogKapat(id) {
  $(id).hidden = true;
  if (id === '#dUrun') duzenlenen = null;
}
function hepsiniKapat() {
  if (!$('#dOnay').hidden) onayBitir(false);
  for (const id of ['#dUrun', '#dIce', '#dToplu']) if (!$(id).hidden) dialogKapat(id);
}

// Confirmation in the page's own modal: testable, and styled like the rest.
let onayCozum = null;
function sor(soru, evet) {
  if (onayCozum) onayBitir(false);
  $('#onayMetin').textContent = soru;
  $('#onayEvet').textContent = evet || 'Sil';
  $('#dOnay').hidden = false;
  setTimeout(() => $('#onayHayir').focus(), 0);
  return new Promise((r) => {
    onayCozum = r;
  });
}
function onayBitir(cevap) {
  $('#dOnay').hidden = true;
  const r = onayCozum;
  onayCozum = null;
  if (r) r(cevap);
}
