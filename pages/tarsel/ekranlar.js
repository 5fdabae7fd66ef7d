/* ================================================================
   Screens and navigation
   ================================================================ */

let gorunen = 'urunler';
const EKRANLAR = { urunler: '#ekUrunler', yazdir: '#ekYazdir', ayarlar: '#ekAyarlar' };
const degisenVarMi = () =>
  sayimDurumu.son && sayimDurumu.son.surum === surum ? sayimDurumu.son.degisen > 0 : liste.some(degisti);
let ekranNesli = 0;
function ekranGoster(ad) {
  const nesil = ++ekranNesli;
  // The print screen shows the stored prices: the other program's changes are merged in and
  // the preview drawn again as soon as they are read.
  if (ad === 'yazdir' && acildi) listeyiTakipEt().then(() => acilistaDegisenleriSun(nesil));
  if (ad === 'yazdir' && secim.size === 0 && degisenVarMi()) kaynakSec('degisen');
  gorunen = ad;
  // Read and measured before the screens change: a read after it would lay the new screen
  // out once more.
  const kaydirildi = $('#ana').scrollTop !== 0;
  const urunler = ad === 'yazdir' ? basilacaklar() : null;
  if (urunler) ilkDilimiOlc(urunler);
  for (const [k, s] of Object.entries(EKRANLAR)) $(s).hidden = k !== ad;
  for (const b of $$('.gezinti button')) b.classList.toggle('etkin', b.dataset.ekran === ad);
  if (kaydirildi) $('#ana').scrollTop = 0;
  if (urunler) onizle(urunler);
  else {
    onizleme.nesil++;
    onizleme.son = null;
    $('#onizleme').innerHTML = '';
    onizlemeHazir(false);
  } // a hidden preview of many pages only costs memory
  if (ad === 'urunler' && cizimDurumu.bekleyen) {
    setTimeout(cizimDurumu.bekleyen, 0);
    cizimDurumu.bekleyen = null;
  }
}

// The merge the print screen's opening started may bring the first changed products: with
// nothing chosen they are the ones offered, as when the list had them before.
function acilistaDegisenleriSun(nesil) {
  if (nesil !== ekranNesli || gorunen !== 'yazdir' || secim.size || secilenKaynak() !== 'secili') return;
  if (!degisenVarMi()) return;
  kaynakSec('degisen');
  onizle();
}
