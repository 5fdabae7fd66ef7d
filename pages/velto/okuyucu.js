/* ---------- scanner ---------- */

// The scanner's keys are judged by their own times (event.timeStamp), not by when the page
// gets to them: a page or machine that is busy delivers the keys of one scan late and all at
// once, and that must neither split the scan nor lose its first characters.
function tusZamani(e) {
  const t = e.timeStamp;
  return typeof t === 'number' && isFinite(t) && t > 0 ? t : performance.now();
}

function tamponBosalt() {
  tampon = '';
  tamponTasti = false;
  clearTimeout(tamponZ);
  tamponZ = 0;
  biten = null;
}

function zamanlayiciKur(ms) {
  clearTimeout(tamponZ);
  tamponBitis = performance.now() + ms;
  tamponZ = setTimeout(tamponZamani, ms);
}

// The buffer timer. Fired late, the page was held up and further keys of the same scan may be
// waiting behind it: it waits a moment more (they come first), until it fires on time.
function tamponZamani() {
  tamponZ = 0;
  const gec = performance.now() - tamponBitis;
  if (gec > GEC_KALDI && tamponGec < 2000) {
    tamponGec += gec;
    zamanlayiciKur(20);
    return;
  }
  tamponSureDoldu();
}

// The buffer's time is over: a code of 6 or more characters (a scanner without Enter) is
// looked up, anything shorter is dropped. Both are remembered for a moment, in case keys of
// the same burst turn up after all (held up before they reached the page).
function tamponSureDoldu() {
  const t = tampon;
  const tasti = tamponTasti;
  const son = sonTus;
  tamponBosalt();
  tamponGec = 0;
  if (!t) return;
  const sayilan = !tasti && t.length >= 6 ? goster(t) : null;
  biten = { kod: t, tasti: tasti, son: son, sayilan: sayilan };
}

// A key whose time is less than the gap after the ended buffer's last key belongs to it: the
// buffer is taken up again and what its early lookup counted is taken back.
function bitenDevam(zaman) {
  const b = biten;
  biten = null;
  if (!b || zaman - b.son >= TARAMA_ARASI || zaman < b.son) return false;
  if (b.sayilan) {
    const harita = ist[b.sayilan.tur];
    if (harita[b.sayilan.kod] > 1) harita[b.sayilan.kod]--;
    else delete harita[b.sayilan.kod];
    istatistikKaydet();
  }
  tampon = b.kod;
  tamponTasti = b.tasti;
  sonTus = b.son;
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
  if (pinAcik) {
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
    if (!tampon && !bitenDevam(zaman)) return;
    // Enter after the gap: the buffer's time was already over.
    if (zaman - sonTus >= TARAMA_ARASI) {
      tamponSureDoldu();
      biten = null;
      return;
    }
    const t = tampon;
    const tasti = tamponTasti;
    tamponBosalt();
    tamponGec = 0;
    if (!tasti && t) goster(t);
    return;
  }
  if (slaytAcik) slaytKapat();
  // A Ctrl or Cmd chord is a shortcut, not a scanned character (AltGr, which sets Ctrl+Alt, still types).
  if (typeof k !== 'string' || k.length !== 1 || ((e.ctrlKey || e.metaKey) && !e.altKey)) return;
  e.preventDefault();
  if (tampon) {
    // The last key came long before this one: that buffer was over, whatever the timer did.
    if (zaman - sonTus >= TARAMA_ARASI) {
      tamponSureDoldu();
      biten = null;
    }
  } else {
    bitenDevam(zaman);
  }
  if (tampon.length < tamponSiniri) tampon += k;
  else tamponTasti = true;
  sonTus = Math.max(sonTus, zaman);
  zamanlayiciKur(TARAMA_ARASI);
}

function odakla() {
  if (yonetici || pinAcik) return;
  const f = $('tarayici');
  if (document.activeElement !== f) f.focus({ preventScroll: true });
}
