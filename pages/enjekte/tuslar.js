// --- Keys and wheel ------------------------------------------------------------------

function tusEylemi(e) {
  const k = e.key;
  const ctrl = e.ctrlKey || e.metaKey;
  if (k === 'F5' || (ctrl && (k === 'r' || k === 'R'))) return () => location.reload();
  if (k === 'F11') return () => bagla('zkTamEkran');
  if (e.altKey && k === 'ArrowLeft') return () => history.back();
  if (e.altKey && k === 'ArrowRight') return () => history.forward();
  if (ctrl && (k === 'p' || k === 'P')) return () => window.print();
  if (cercevede) return null; // the rest concern the window's page
  if (ctrl && (k === '+' || k === '=')) return () => yakinlastir(duzey + 0.1);
  if (ctrl && k === '-') return () => yakinlastir(duzey - 0.1);
  if (ctrl && k === '0') return () => yakinlastir(1);
  if (ctrl && (k === 'm' || k === 'M') && typeof window.zkKucult === 'function') {
    return () => bagla('zkKucult');
  }
  return null;
}

belge.addEventListener(
  'keydown',
  (e) => {
    if (window.__msKabuk || e.defaultPrevented) return;
    const eylem = tusEylemi(e);
    if (!eylem) return;
    e.preventDefault();
    eylem();
  },
  true,
);

window.addEventListener(
  'wheel',
  (e) => {
    if (!e.ctrlKey || window.__msKabuk || cercevede) return;
    e.preventDefault();
    yakinlastir(duzey + (e.deltaY < 0 ? 0.1 : -0.1));
  },
  { passive: false },
);
