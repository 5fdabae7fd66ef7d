/* ---------- scanner ---------- */

// The keys of the scan being read and the timer that ends it.
const okuma = {
  tampon: '',
  tasti: false, // more characters came than any code has
  zaman: 0, // the buffer timer
  bitis: 0, // when the buffer timer should fire (performance.now)
  gec: 0, // how long it has waited for keys held up behind a busy page
  sonTus: 0, // time of the buffer's last key (event.timeStamp)
  biten: null, // the buffer the timer ended last: { kod, tasti, son, sayilan }
};

// The scanner's keys are judged by their own times (event.timeStamp), not by when the page
// gets to them: a page or machine that is busy delivers the keys of one scan late and all at
// once, and that must neither split the scan nor lose its first characters.
function tusZamani(e) {
  const t = e.timeStamp;
  return typeof t === 'number' && isFinite(t) && t > 0 ? t : performance.now();
}

function tamponBosalt() {
  okuma.tampon = '';
  okuma.tasti = false;
  clearTimeout(okuma.zaman);
  okuma.zaman = 0;
  okuma.biten = null;
}

function zamanlayiciKur(ms) {
  clearTimeout(okuma.zaman);
  okuma.bitis = performance.now() + ms;
  okuma.zaman = setTimeout(tamponZamani, ms);
}

// The buffer timer. Fired late, the page was held up and further keys of the same scan may be
// waiting behind it: it waits a moment more (they come first), until it fires on time.
function tamponZamani() {
  okuma.zaman = 0;
  const gec = performance.now() - okuma.bitis;
  if (gec > GEC_KALDI && okuma.gec < 2000) {
    okuma.gec += gec;
    zamanlayiciKur(20);
    return;
  }
  tamponSureDoldu();
}

// The buffer's time is over: a code of 6 or more characters (a scanner without Enter) is
// looked up, anything shorter is dropped. Both are remembered for a moment, in case keys of
// the same burst turn up after all (held up before they reached the page).
function tamponSureDoldu() {
  const t = okuma.tampon;
  const tasti = okuma.tasti;
  const son = okuma.sonTus;
  tamponBosalt();
  okuma.gec = 0;
  if (!t) return;
  const sayilan = !tasti && t.length >= 6 ? goster(t) : null;
  okuma.biten = { kod: t, tasti: tasti, son: son, sayilan: sayilan };
}

// A key whose time is less than the gap after the ended buffer's last key belongs to it: the
// buffer is taken up again and what its early lookup counted is taken back.
function bitenDevam(zaman) {
  const b = okuma.biten;
  okuma.biten = null;
  if (!b || zaman - b.son >= TARAMA_ARASI || zaman < b.son) return false;
  if (b.sayilan) {
    const harita = ist[b.sayilan.tur];
    if (harita[b.sayilan.kod] > 1) harita[b.sayilan.kod]--;
    else delete harita[b.sayilan.kod];
    istatistikKaydet();
  }
  okuma.tampon = b.kod;
  okuma.tasti = b.tasti;
  okuma.sonTus = b.son;
  return true;
}

function tusBasildi(e) {
  const k = e.key;
  if (onayCozum) {
    if (k === 'Escape') {
      e.preventDefault();
      onayBitir(false);
    }
    return;
  }
  if (pinEkrani.acik) {
    if (/^[0-9]$/.test(k)) {
      e.preventDefault();
      pinTus(k);
    } else if (k === 'Backspace') {
      e.preventDefault();
      pinTus('←');
    } else if (k === 'Escape') {
      e.preventDefault();
      pinKapat();
    }
    return;
  }
  if (yonetici) {
    if (k === 'Escape') {
      e.preventDefault();
      yonKapat();
    } else hizliyaTara(e);
    return;
  }
  if (sesAcik()) sesHazirla();
  if (k === 'F10') {
    e.preventDefault();
    pinAc();
    return;
  }
  if (k === 'F11') {
    e.preventDefault();
    if (typeof window.zkTamEkran === 'function') window.zkTamEkran();
    return;
  }
  const zaman = tusZamani(e);
  if (k === 'Enter') {
    e.preventDefault();
    if (!okuma.tampon && !bitenDevam(zaman)) return;
    // Enter after the gap: the buffer's time was already over.
    if (zaman - okuma.sonTus >= TARAMA_ARASI) {
      tamponSureDoldu();
      okuma.biten = null;
      return;
    }
    const t = okuma.tampon;
    const tasti = okuma.tasti;
    tamponBosalt();
    okuma.gec = 0;
    if (!tasti && t) goster(t);
    return;
  }
  if (slayt.acik) slaytKapat();
  // A Ctrl or Cmd chord is a shortcut, not a scanned character (AltGr, which sets Ctrl+Alt, still types).
  if (typeof k !== 'string' || k.length !== 1 || ((e.ctrlKey || e.metaKey) && !e.altKey)) return;
  e.preventDefault();
  if (okuma.tampon) {
    // The last key came long before this one: that buffer was over, whatever the timer did.
    if (zaman - okuma.sonTus >= TARAMA_ARASI) {
      tamponSureDoldu();
      okuma.biten = null;
    }
  } else {
    bitenDevam(zaman);
  }
  if (okuma.tampon.length < okunan.tamponSiniri) okuma.tampon += k;
  else okuma.tasti = true;
  okuma.sonTus = Math.max(okuma.sonTus, zaman);
  zamanlayiciKur(TARAMA_ARASI);
}

function odakla() {
  if (yonetici || pinEkrani.acik) return;
  const f = $('tarayici');
  if (document.activeElement !== f) f.focus({ preventScroll: true });
}
