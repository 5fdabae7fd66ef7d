// --- Links -------------------------------------------------------------------------

function baglanti(e) {
  // The composed path reaches into open shadow trees, where the target itself is hidden.
  const yol = typeof e.composedPath === 'function' ? e.composedPath() : [];
  if (!yol.length) {
    for (let d = e.target; d; d = d.parentNode) yol.push(d);
  }
  for (let i = 0; i < yol.length; i++) {
    const el = yol[i];
    if (el && el.nodeType === 1 && el.localName === 'a' && el.hasAttribute('href')) return el;
  }
  return null;
}

belge.addEventListener(
  'click',
  (e) => {
    const a = baglanti(e);
    if (!a || a.hasAttribute('download')) return;
    const href = a.getAttribute('href');
    if (href === '' || href.charAt(0) === '#') return;
    // A frame's links that stay in the frame are the frame's business.
    if (cercevede && !cercevedenCikar(a)) return;
    const u = mutlak(href);
    if (!icMi(u)) {
      e.preventDefault();
      disaAc(u);
      return;
    }
    if (u && a.getAttribute('target') === '_blank') {
      e.preventDefault();
      if (cercevede) asilAc.call(window, u.href, '_top');
      else location.assign(u.href);
    }
  },
  true,
);

window.open = function (adres) {
  const metin = adres === undefined || adres === null ? '' : String(adres);
  if (metin !== '') {
    const u = mutlak(metin);
    if (!icMi(u)) {
      disaAc(u);
      return null;
    }
    if (u) {
      if (cercevede) return asilAc.call(window, u.href, '_top');
      location.assign(u.href);
      return window;
    }
  }
  return asilAc.apply(window, arguments);
};
