// Shared by every part: the vendor domain, references the page cannot replace, addresses.
window.ZELKA_MASAUSTU = true;

// The build writes the vendor domain here.
const ALAN = String('%%ZELKA_VENDOR_DOMAIN%%').toLowerCase();
const ZOOM_ANAHTARI = 'zk.zoom';
const EN_AZ = 0.67;
const EN_COK = 1.75;

// Keep our own references: the page may replace these globals later.
const URLYapici = window.URL;
const asilAc = window.open;
const belge = document;
// In a frame the window's page is the top-level one: frames have no bindings, and what
// leaves a frame for the window is judged against the window's page.
const cercevede = window !== window.top;
const BASLIK_EN_COK = 1024;

function bagla(ad, argumanlar) {
  const f = window[ad];
  if (typeof f !== 'function') return;
  try {
    const s = f.apply(window, argumanlar || []);
    if (s && typeof s.then === 'function') s.then(null, () => {});
  } catch (e) {
    /* a failing binding must not break the page */
  }
}

// Absolute form of an address as the browser would resolve it; null when it cannot.
function mutlak(adres) {
  try {
    return new URLYapici(adres, belge.baseURI || location.href);
  } catch (e) {
    return null;
  }
}

// The host of the window's page: this document's, or in a frame the top-level one's.
function sayfaKonagi() {
  if (!cercevede) return location.hostname;
  try {
    return window.top.location.hostname;
  } catch (e) {
    const atalar = location.ancestorOrigins;
    const u = atalar && atalar.length ? mutlak(atalar[atalar.length - 1]) : null;
    return u ? u.hostname : location.hostname;
  }
}

// Internal addresses stay in this window; the rest go to the system's default handler.
function icMi(u) {
  if (!u) return true;
  if (u.protocol !== 'http:' && u.protocol !== 'https:') {
    return u.protocol !== 'mailto:' && u.protocol !== 'tel:';
  }
  const h = u.hostname;
  return h === ALAN || h.slice(-(ALAN.length + 1)) === '.' + ALAN || h === sayfaKonagi();
}

// From the top-level page through its binding; from a frame, which has none, as a new
// window during the user's click, which the program hands to the default handler.
function disaAc(u) {
  if (!cercevede) bagla('zkDisAc', [u.href]);
  else asilAc.call(window, u.href, '_blank');
}

// Whether a link of a frame leaves the frame for the window (or a new window).
function cercevedenCikar(a) {
  const t = (a.getAttribute('target') || '').toLowerCase();
  return t === '_top' || t === '_blank' || (t === '_parent' && window.parent === window.top);
}
