/* ---------- notices ---------- */

function bildir(mesaj, tur) {
  const belge = kok.document;
  let kutu = belge.getElementById('bildirim');
  if (!kutu) {
    kutu = belge.createElement('div');
    kutu.id = 'bildirim';
    belge.body.appendChild(kutu);
  }
  const n = belge.createElement('div');
  n.className = tur ? 'bld ' + tur : 'bld';
  n.textContent = mesaj === null || mesaj === undefined ? '' : String(mesaj);
  kutu.appendChild(n);
  setTimeout(function () {
    n.classList.add('git');
    setTimeout(function () {
      n.remove();
    }, 400);
  }, 3200);
}
