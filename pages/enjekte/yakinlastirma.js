// --- Zoom ----------------------------------------------------------------------------

// The levels the program kept for the window's own origins when the window opened. A page
// stores its level in its storage, which the engine writes to disk a moment later: a change
// made just before the program ends is lost there, and the program's copy, written at once,
// holds it. The program writes its levels in place of the comment and the braces after it.
const KAYITLI = /*{{YAKINLIK}}*/ {};

// Only a usable CSS zoom counts.
function sayi(v) {
  const d = parseFloat(v);
  return isFinite(d) && d > 0 ? d : null;
}

// A change made in this window since it opened is in the session's storage; before any, the
// program's copy is the newest; then the page's storage; anything else starts from 1.
function okunanDuzey() {
  try {
    const o = sayi(window.sessionStorage.getItem(ZOOM_ANAHTARI));
    if (o !== null) return o;
  } catch (e) {
    /* no session storage: the next ones */
  }
  if (!cercevede && Object.prototype.hasOwnProperty.call(KAYITLI, location.origin)) {
    const k = sayi(KAYITLI[location.origin]);
    if (k !== null) return k;
  }
  try {
    const v = sayi(window.localStorage.getItem(ZOOM_ANAHTARI));
    return v === null ? 1 : v;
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
  try {
    window.sessionStorage.setItem(ZOOM_ANAHTARI, String(d));
  } catch (e) {
    /* as above */
  }
  // The program keeps the level of its own pages at once (it answers no other page).
  bagla('zkYakinlik', [location.origin, d]);
}
