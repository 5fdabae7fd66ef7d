/* ---------- settings, header, clock, ticker ---------- */

function gecerliRenk(r) {
  return /^#[0-9a-f]{6}$/i.test(metin(r)) ? metin(r).toLowerCase() : '#e11d2e';
}

function acikRenk(hex) {
  const k = [1, 3, 5].map((i) => parseInt(hex.substr(i, 2), 16));
  return {
    rgb: k,
    acik:
      '#' +
      k
        .map((c) =>
          Math.round(c * 0.7 + 255 * 0.3)
            .toString(16)
            .padStart(2, '0'),
        )
        .join(''),
  };
}

function ayarUygula() {
  const renk = gecerliRenk(ayar.renk);
  const r = acikRenk(renk);
  const st = document.documentElement.style;
  st.setProperty('--vurgu', renk);
  st.setProperty('--vurgu-rgb', r.rgb.join(', '));
  st.setProperty('--vurgu-acik', r.acik);
  $('magaza').textContent = metin(ayar.ad);
  $('altYazi').textContent = metin(ayar.alt);
  kayanCiz();
}

// The ticker and the scanner line step 30 times a second, the line halfway between the
// ticker's steps, so that no frame moves both. Without a GPU the engine draws one rectangle
// around everything that changed in a frame: the two together would have it paint the whole
// screen from the line down to the ticker, gradients and all, instead of two thin bands.
// Each animation starts on its place on one clock of the page's timeline; a paused one is
// left alone (it is aligned again when it runs on).
const ADIM_SAYISI = 30;
const ADIM_MS = 1000 / ADIM_SAYISI;
const ADIMLI = { kay: true, tara: true }; // the ticker's and the line's keyframes
function adimlariHizala() {
  if (typeof document.getAnimations !== 'function') return;
  document.getAnimations().forEach((a) => {
    if (!ADIMLI[a.animationName]) return;
    a.ready.then(
      () => {
        if (a.playState !== 'running' || a.startTime === null) return;
        const kayma = a.animationName === 'tara' ? ADIM_MS / 2 : 0;
        const t = Math.round((a.startTime - kayma) / ADIM_MS) * ADIM_MS + kayma;
        if (t !== a.startTime) a.startTime = t;
      },
      () => {},
    );
  });
}
document.addEventListener('animationstart', adimlariHizala);

function kayanCiz() {
  const satirlar = metin(ayar.kayan)
    .split(/\r\n|\r|\n/)
    .map((s) => s.trim())
    .filter(Boolean);
  const bar = $('kayan');
  const serit = $('serit');
  serit.replaceChildren();
  document.body.classList.toggle('seritsiz', satirlar.length === 0);
  if (!satirlar.length) {
    bar.hidden = true;
    return;
  }
  let karakter = 0;
  satirlar.forEach((s) => {
    karakter += Array.from(s).length;
  });
  for (let tur = 0; tur < 2; tur++) {
    satirlar.forEach((s) => {
      const k = document.createElement('span');
      k.className = 'kalem';
      const i = document.createElement('i');
      i.textContent = '●';
      k.append(i, s);
      serit.appendChild(k);
    });
  }
  const sure = Math.max(18, karakter / 6);
  serit.style.animationDuration = sure + 's';
  // 30 steps a second: smooth enough to read, half the frames of the display's refresh.
  // A pass lasts a whole number of them (18 s, or characters / 6 s).
  serit.style.animationTimingFunction = 'steps(' + Math.round(sure * ADIM_SAYISI) + ')';
  bar.hidden = false;
  animasyonuYenile(serit, 'kay');
}

function saatCiz() {
  const d = new Date();
  $('saatZaman').textContent = SAAT.format(d);
  $('saatTarih').textContent = TARIH.format(d);
}
