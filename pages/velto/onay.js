/* ---------- confirmation ---------- */

// The page's own question card: the engine's dialog would be captioned with the page's
// address and answer in English.
let onayCozum = null;
function sor(soru, evet) {
  onayBitir(false);
  $('onayMetin').textContent = soru;
  $('onayEvet').textContent = evet || 'Evet';
  $('onay').hidden = false;
  $('onayHayir').focus();
  return new Promise((r) => {
    onayCozum = r;
  });
}
function onayBitir(cevap) {
  $('onay').hidden = true;
  const r = onayCozum;
  onayCozum = null;
  if (r) r(cevap);
}

// Layers that cover the stage pause what moves under them (nobody sees it, and it costs).
function ortuGuncelle() {
  const once = document.body.classList.contains('ortulu');
  document.body.classList.toggle('ortulu', yonetici || pinEkrani.acik || slayt.acik);
  if (once && !document.body.classList.contains('ortulu')) adimlariHizala();
}
