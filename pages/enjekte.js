// Runs at the start of every document a window loads, before the page's own scripts.
// It makes a web page behave like a desktop program: foreign links leave for the default
// browser, the family's own links stay here, and keys, zoom and the caption work as in a
// desktop window. Only `window.ZELKA_MASAUSTU` and the replaced `window.open` are visible.
(function () {
  'use strict';

  window.ZELKA_MASAUSTU = true;

  // The build writes the vendor domain here.
  var ALAN = String('%%ZELKA_VENDOR_DOMAIN%%').toLowerCase();
  var ZOOM_ANAHTARI = 'zk.zoom';
  var EN_AZ = 0.67;
  var EN_COK = 1.75;

  // Keep our own references: the page may replace these globals later.
  var URLYapici = window.URL;
  var asilAc = window.open;
  var belge = document;
  // In a frame the window's page is the top-level one: frames have no bindings, and what
  // leaves a frame for the window is judged against the window's page.
  var cercevede = window !== window.top;
  var BASLIK_EN_COK = 1024;

  function bagla(ad, argumanlar) {
    var f = window[ad];
    if (typeof f !== 'function') return;
    try {
      var s = f.apply(window, argumanlar || []);
      if (s && typeof s.then === 'function') s.then(null, function () {});
    } catch (e) { /* a failing binding must not break the page */ }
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
      var atalar = location.ancestorOrigins;
      var u = atalar && atalar.length ? mutlak(atalar[atalar.length - 1]) : null;
      return u ? u.hostname : location.hostname;
    }
  }

  // Internal addresses stay in this window; the rest go to the system's default handler.
  function icMi(u) {
    if (!u) return true;
    if (u.protocol !== 'http:' && u.protocol !== 'https:') {
      return u.protocol !== 'mailto:' && u.protocol !== 'tel:';
    }
    var h = u.hostname;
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
    var t = (a.getAttribute('target') || '').toLowerCase();
    return t === '_top' || t === '_blank' || (t === '_parent' && window.parent === window.top);
  }

  // --- Links -------------------------------------------------------------------------

  function baglanti(e) {
    // The composed path reaches into open shadow trees, where the target itself is hidden.
    var yol = typeof e.composedPath === 'function' ? e.composedPath() : [];
    if (!yol.length) {
      for (var d = e.target; d; d = d.parentNode) yol.push(d);
    }
    for (var i = 0; i < yol.length; i++) {
      var el = yol[i];
      if (el && el.nodeType === 1 && el.localName === 'a' && el.hasAttribute('href')) return el;
    }
    return null;
  }

  belge.addEventListener('click', function (e) {
    var a = baglanti(e);
    if (!a || a.hasAttribute('download')) return;
    var href = a.getAttribute('href');
    if (href === '' || href.charAt(0) === '#') return;
    // A frame's links that stay in the frame are the frame's business.
    if (cercevede && !cercevedenCikar(a)) return;
    var u = mutlak(href);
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
  }, true);

  window.open = function (adres) {
    var metin = adres === undefined || adres === null ? '' : String(adres);
    if (metin !== '') {
      var u = mutlak(metin);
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

  // --- Drops ---------------------------------------------------------------------------

  // Something dropped where the page does not take it would make the browser open it in
  // the window. Drops stay with the page: its own handlers still see every drop, and text
  // fields and file fields still take what is dropped onto them.
  function alir(el) {
    for (; el && el.nodeType === 1; el = el.parentNode || el.host) {
      if (el.isContentEditable || el.localName === 'textarea') return true;
      if (el.localName === 'input') return !/^(checkbox|radio|button|submit|reset|image|range|color|hidden)$/i.test(el.type);
    }
    return false;
  }

  function birak(e) {
    if (!alir(e.target)) e.preventDefault();
  }

  window.addEventListener('dragover', birak, true);
  window.addEventListener('drop', birak, true);

  // --- Zoom ----------------------------------------------------------------------------

  function okunanDuzey() {
    try {
      var v = parseFloat(window.localStorage.getItem(ZOOM_ANAHTARI));
      // Only a usable CSS zoom counts; anything else starts from 1.
      return isFinite(v) && v > 0 ? v : 1;
    } catch (e) {
      return 1;
    }
  }

  var duzey = okunanDuzey();

  // The window's zoom is the top-level page's; a frame inside it is already scaled with it.
  function uygula(d) {
    var kok = belge.documentElement;
    if (!kok || cercevede) return;
    if (d === 1) kok.style.removeProperty('zoom');
    else kok.style.setProperty('zoom', String(d));
  }

  function yakinlastir(v) {
    var d = Math.round(v * 100) / 100;
    if (d < EN_AZ) d = EN_AZ;
    if (d > EN_COK) d = EN_COK;
    duzey = d;
    uygula(d);
    try {
      window.localStorage.setItem(ZOOM_ANAHTARI, String(d));
    } catch (e) { /* pages without storage zoom within the page only */ }
  }

  // --- Keys and wheel ------------------------------------------------------------------

  function tusEylemi(e) {
    var k = e.key;
    var ctrl = e.ctrlKey || e.metaKey;
    if (k === 'F5' || (ctrl && (k === 'r' || k === 'R'))) return function () { location.reload(); };
    if (k === 'F11') return function () { bagla('zkTamEkran'); };
    if (e.altKey && k === 'ArrowLeft') return function () { history.back(); };
    if (e.altKey && k === 'ArrowRight') return function () { history.forward(); };
    if (ctrl && (k === 'p' || k === 'P')) return function () { window.print(); };
    if (cercevede) return null;  // the rest concern the window's page
    if (ctrl && (k === '+' || k === '=')) return function () { yakinlastir(duzey + 0.1); };
    if (ctrl && k === '-') return function () { yakinlastir(duzey - 0.1); };
    if (ctrl && k === '0') return function () { yakinlastir(1); };
    if (ctrl && (k === 'm' || k === 'M') && typeof window.zkKucult === 'function') {
      return function () { bagla('zkKucult'); };
    }
    return null;
  }

  belge.addEventListener('keydown', function (e) {
    if (window.__msKabuk || e.defaultPrevented) return;
    var eylem = tusEylemi(e);
    if (!eylem) return;
    e.preventDefault();
    eylem();
  }, true);

  window.addEventListener('wheel', function (e) {
    if (!e.ctrlKey || window.__msKabuk || cercevede) return;
    e.preventDefault();
    yakinlastir(duzey + (e.deltaY < 0 ? 0.1 : -0.1));
  }, { passive: false });

  // --- Caption -------------------------------------------------------------------------

  // A caption shows a few dozen characters; a page's title may be megabytes long.
  function basligiGonder() {
    var t = belge.title || '';
    bagla('zkBaslik', [t.length > BASLIK_EN_COK ? t.slice(0, BASLIK_EN_COK) : t]);
  }

  function hazir() {
    if (duzey !== 1) uygula(duzey);
    basligiGonder();
    var t = belge.getElementsByTagNameNS('http://www.w3.org/1999/xhtml', 'title')[0];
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
  window.addEventListener('pageshow', function (e) {
    if (!e.persisted) return;
    duzey = okunanDuzey();
    uygula(duzey);
    basligiGonder();
  });
})();
