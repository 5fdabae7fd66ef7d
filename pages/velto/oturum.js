/* ---------- start at login ---------- */

// "Oturum açılınca VELTO başlasın": a kiosk that restarts after a power cut comes back by
// itself. Only the host can do it; in a plain browser the box is not offered.
function oturumVar() {
  return typeof window.zkOturumBaslangici === 'function' && typeof window.zkOturumBaslangiciAyarla === 'function';
}

function oturumDurumuCiz() {
  $('oturumSatiri').hidden = !oturumVar();
  $('oturumNotu').hidden = !oturumVar();
  if (!oturumVar()) return;
  Promise.resolve(window.zkOturumBaslangici()).then(
    (acik) => {
      $('oturumKutu').checked = acik === true;
    },
    () => {},
  );
}

function oturumBagla() {
  $('oturumKutu').addEventListener('change', () => {
    const kutu = $('oturumKutu');
    const istenen = kutu.checked;
    kutu.disabled = true;
    Promise.resolve(window.zkOturumBaslangiciAyarla(istenen))
      .then((c) => {
        const acik = !!(c && c.acik === true);
        kutu.checked = acik;
        if (c && c.hata) ZK.bildir('Oturum başlangıcı ayarlanamadı: ' + metin(c.hata), 'h');
        else ZK.bildir(acik ? 'VELTO oturum açılınca başlayacak.' : 'VELTO oturum açılınca başlamayacak.', 'ok');
      })
      .catch(() => {
        kutu.checked = !istenen;
        ZK.bildir('Oturum başlangıcı ayarlanamadı.', 'h');
      })
      .finally(() => {
        kutu.disabled = false;
      });
  });
}
