// --- Zoom ----------------------------------------------------------------------------

function okunanDuzey() {
  try {
    const v = parseFloat(window.localStorage.getItem(ZOOM_ANAHTARI));
    // Only a usable CSS zoom counts; anything else starts from 1.
    return isFinite(v) && v > 0 ? v : 1;
  } catch (e) {
    return 1;
  }
}

let duzey = okunanDuzey();

// The window's zoom is the top-level page's; a frame inside it is already scaled with it.
function uygula(d) {
  const kok = belge.documentElement;
  if (!kok || cercevede) return;
  if (d === 1) kok.style.removeProperty('zoom');
  else kok.style.setProperty('zoom', String(d));
}

function yakinlastir(v) {
  let d = Math.round(v * 100) / 100;
  if (d < EN_AZ) d = EN_AZ;
  if (d > EN_COK) d = EN_COK;
  duzey = d;
  uygula(d);
  try {
    window.localStorage.setItem(ZOOM_ANAHTARI, String(d));
  } catch (e) {
    /* pages without storage zoom within the page only */
  }
}
