/* ---------- notices ---------- */

// A notice for a few seconds; with `eylem` ({ metin, fn, sure }) it carries one button, stays
// `sure` ms, long enough to be reached with the mouse, and runs `fn` once when pressed.
function bildir(mesaj, tur, eylem) {
  const belge = kok.document;
  let kutu = belge.getElementById('bildirim');
  if (!kutu) {
    kutu = belge.createElement('div');
    kutu.id = 'bildirim';
    belge.body.appendChild(kutu);
  }
  const n = belge.createElement('div');
  n.className = (tur ? 'bld ' + tur : 'bld') + (eylem ? ' eylemli' : '');
  n.textContent = mesaj === null || mesaj === undefined ? '' : String(mesaj);
  kutu.appendChild(n);
  const kaldir = () => {
    n.classList.add('git');
    setTimeout(() => n.remove(), 400);
  };
  if (!eylem) {
    setTimeout(kaldir, 3200);
    return;
  }
  const b = belge.createElement('button');
  b.type = 'button';
  b.textContent = eylem.metin;
  n.append(b);
  const zaman = setTimeout(kaldir, eylem.sure);
  b.addEventListener(
    'click',
    () => {
      clearTimeout(zaman);
      b.disabled = true;
      kaldir();
      eylem.fn();
    },
    { once: true },
  );
}
