/* ---------- slides ---------- */

const slayt = {
  acik: false,
  zaman: 0, // the next slide's timer
  sayac: 0, // slides shown: the next one is this one in the list
  sonEtkinlik: Date.now(), // the last scan or touch: the slides wait for the idle time after it
};

function slaytListesi() {
  const liste = [];
  (Array.isArray(ayar.slaytlar) ? ayar.slaytlar : []).forEach((s) => {
    if (s && typeof s === 'object' && metin(s.b).trim()) liste.push(s);
  });
  if (!otoAcik()) return liste;
  // The eight largest relative discounts, found as the list was read.
  const en = katalog.indirimler();
  en.forEach((x) => {
    liste.push({
      e: '%' + Math.round(x.o * 100) + ' indirim',
      b: x.ad,
      a: ZK.para(x.e) + '  →  ' + ZK.para(x.f),
      u: 1,
      eski: x.e,
      fiyat: x.f,
    });
  });
  return liste;
}

function slaytGoster() {
  clearTimeout(slayt.zaman);
  slayt.zaman = 0;
  const liste = slaytListesi();
  if (!liste.length || yonetici) {
    if (!liste.length) slaytKapat();
    return;
  }
  const s = liste[slayt.sayac % liste.length];
  slayt.sayac++;
  $('slaytEtiket').textContent = metin(s.e) || 'Kampanya';
  $('slaytBaslik').textContent = metin(s.b);
  const alt = $('slaytAlt');
  alt.replaceChildren();
  if (s.u) {
    const es = document.createElement('s');
    es.textContent = ZK.para(s.eski);
    const ye = document.createElement('b');
    ye.textContent = ZK.para(s.fiyat);
    alt.append(es, ' \u00a0', ye);
  } else {
    alt.textContent = metin(s.a);
  }
  const katman = $('slayt');
  katman.hidden = false;
  slayt.acik = true;
  ortuGuncelle();
  animasyonuYenile($('slaytIc'), 'slayt-giris');
  bekle();
  slayt.zaman = setTimeout(slaytGoster, ayarSayisi('sl') * 1000);
}

function slaytKapat() {
  clearTimeout(slayt.zaman);
  slayt.zaman = 0;
  if (!slayt.acik) return;
  slayt.acik = false;
  ortuGuncelle();
  $('slayt').hidden = true;
}

function slaytDenetle() {
  if (yonetici || pinEkrani.acik || slayt.acik || $('bosPanel').hidden) return;
  if (Date.now() - slayt.sonEtkinlik > ayarSayisi('bos') * 1000) slaytGoster();
}
