// --- Caption -------------------------------------------------------------------------

// A caption shows a few dozen characters; a page's title may be megabytes long.
function basligiGonder() {
  const t = belge.title || '';
  bagla('zkBaslik', [t.length > BASLIK_EN_COK ? t.slice(0, BASLIK_EN_COK) : t]);
}

function hazir() {
  if (duzey !== 1) uygula(duzey);
  basligiGonder();
  const t = belge.getElementsByTagNameNS('http://www.w3.org/1999/xhtml', 'title')[0];
  if (t && typeof window.MutationObserver === 'function') {
    // Text edited in place changes the title as much as a replaced text node does.
    new window.MutationObserver(basligiGonder).observe(t, { childList: true, characterData: true, subtree: true });
  }
}

if (belge.readyState === 'loading') belge.addEventListener('DOMContentLoaded', hazir);
else hazir();

// Back and forward may bring a page back from the browser's page cache: no new document,
// so nothing above runs again. The caption must follow it, and the zoom level another
// page of the site may have changed since.
window.addEventListener('pageshow', (e) => {
  if (!e.persisted) return;
  duzey = okunanDuzey();
  uygula(duzey);
  basligiGonder();
});
