// The launcher's list, search and installation; U and S are filled in by the program
// where baslatici.html declares them.

const SURE_BILGI = 3500;
const METIN_SEC = 'Masaüstü kısayolu seç';
const METIN_SECIM_BITIR = 'Seçimi bitir';
const METIN_KUR = 'Bu bilgisayara kur';
const METIN_GUNCELLE = 'Kısayolları güncelle';
const METIN_KURULMADI = 'Kurulmadı';
const METIN_KURULMADI_ACIKLAMA = 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.';
const METIN_KURULUYOR_ACIKLAMA =
  'Kuruluyor: program kopyalanıyor, kısayollar oluşturuluyor. Bu birkaç saniye sürebilir…';
const METIN_KURULU_ACIKLAMA = 'Başlat menüsü › ZELKA klasöründe her uygulamanın kendi kısayolu var.';

const govde = document.body;
const liste = document.getElementById('liste');
const ara = document.getElementById('ara');
const durumEl = document.getElementById('durum');
const durumMetin = document.getElementById('durumMetin');
const secBtn = document.getElementById('secBtn');
const kurBtn = document.getElementById('kurBtn');
const bilgiEl = document.getElementById('bilgi');

if (!Array.isArray(U)) U = [];
if (!S || typeof S !== 'object') S = {};

// The installation as the program last told it, and whether one runs now.
const kurulum = { kurulu: false, suruyor: false };
let bilgiZamani = 0; // hides the notice

function metin(v) {
  return v === undefined || v === null ? '' : String(v);
}
function kucuk(v) {
  return metin(v).toLocaleLowerCase('tr-TR');
}
function simge(anahtar) {
  return Object.prototype.hasOwnProperty.call(S, anahtar) ? metin(S[anahtar]) : '';
}
function secimModu() {
  return govde.classList.contains('kurulum');
}

// Bindings answer with promises; a missing one or a refusal is the same as no answer.
function cagir(ad, argumanlar) {
  try {
    const f = window[ad];
    if (typeof f !== 'function') return Promise.reject(new Error(ad));
    return Promise.resolve(f.apply(window, argumanlar || []));
  } catch (e) {
    return Promise.reject(e);
  }
}

function oge(etiket, sinif, yazi) {
  const el = document.createElement(etiket);
  if (sinif) el.className = sinif;
  if (yazi !== undefined) el.textContent = yazi;
  return el;
}

function bilgi(yazi) {
  bilgiEl.textContent = yazi;
  bilgiEl.classList.add('acik');
  clearTimeout(bilgiZamani);
  bilgiZamani = setTimeout(() => {
    bilgiEl.classList.remove('acik');
  }, SURE_BILGI);
}

function ac(anahtar) {
  cagir('zkUygulamaAc', [anahtar]).catch(() => {});
  let u = null;
  for (let i = 0; i < U.length; i++) {
    if (U[i] && U[i].anahtar === anahtar) {
      u = U[i];
      break;
    }
  }
  bilgi((u ? metin(u.ad) : anahtar) + ' açılıyor…');
}

function kart(u) {
  const anahtar = metin(u.anahtar);
  const k = oge('div', 'kart');
  k.tabIndex = 0;
  k.dataset.anahtar = anahtar;

  const resim = oge('img');
  resim.alt = '';
  resim.draggable = false;
  resim.src = simge(anahtar);

  const yazilar = oge('div', 'metin');
  yazilar.append(oge('div', 'ad', metin(u.ad)), oge('div', 'aciklama', metin(u.aciklama)));

  const kutu = oge('input', 'sec');
  kutu.type = 'checkbox';
  kutu.title = 'Masaüstüne kısayol';
  kutu.setAttribute('aria-label', 'Masaüstüne kısayol: ' + metin(u.ad));
  kutu.tabIndex = secimModu() ? 0 : -1;
  // The box toggles itself; the card must not act on the same click.
  kutu.addEventListener('click', (e) => {
    e.stopPropagation();
  });

  k.addEventListener('click', () => {
    if (secimModu()) kutu.checked = !kutu.checked;
    else ac(anahtar);
  });
  k.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.target !== k) return;
    e.preventDefault();
    ac(anahtar);
  });

  k.append(resim, yazilar, kutu);
  return k;
}

// Cards for the search q: with or without Turkish letters the same ones, the closest
// matches first (a name typed exactly, then the same folded, then the rest in catalogue
// order); their groups follow the order of their first cards.
function ciz(q) {
  const a = aramaHazirla(q);
  liste.textContent = '';
  const bulunan = [];
  U.forEach((u, i) => {
    if (!u) return;
    const derece = a.katli ? aramaDerecesi(a, [u.ad, u.aciklama]) : 0;
    if (derece >= 0) bulunan.push({ u, derece, i });
  });
  bulunan.sort((x, y) => x.derece - y.derece || x.i - y.i);
  const gruplar = new Map();
  for (const { u } of bulunan) {
    const g = metin(u.grup);
    if (!gruplar.has(g)) gruplar.set(g, []);
    gruplar.get(g).push(u);
  }
  gruplar.forEach((ogeler, ad) => {
    const izgara = oge('div', 'izgara');
    ogeler.forEach((u) => {
      izgara.appendChild(kart(u));
    });
    liste.append(oge('h2', 'grup', ad), izgara);
  });
  if (!bulunan.length && U.length) {
    const yok = oge('div', 'sonuc-yok');
    yok.append(
      oge('h2', '', 'Sonuç yok'),
      oge('p', '', '“' + metin(q).trim() + '” ile eşleşen uygulama yok.'),
      oge(
        'p',
        'ipucu-yok',
        'Uygulamanın adından ya da açıklamasından bir kelime yazın; Türkçe harfler olmadan da bulunur (ör. “musteri”). ' +
          'Aramayı temizlemek için Esc.',
      ),
    );
    liste.appendChild(yok);
  }
}

// The card the arrow key points to from `k`: the next or previous one for left and right,
// the nearest one in the row below or above for down and up.
function komsuKart(k, tus) {
  const kartlar = Array.from(liste.querySelectorAll('.kart'));
  const i = kartlar.indexOf(k);
  if (tus === 'ArrowRight') return kartlar[i + 1] || null;
  if (tus === 'ArrowLeft') return kartlar[i - 1] || null;
  const r = k.getBoundingClientRect();
  const orta = r.left + r.width / 2;
  const asagi = tus === 'ArrowDown';
  let en = null,
    enSatir = 0,
    enUzak = 0;
  for (const c of kartlar) {
    const cr = c.getBoundingClientRect();
    const satirFarki = asagi ? cr.top - r.top : r.top - cr.top;
    if (satirFarki < r.height / 2) continue;
    const uzak = Math.abs(cr.left + cr.width / 2 - orta);
    if (!en || satirFarki < enSatir - 1 || (Math.abs(satirFarki - enSatir) <= 1 && uzak < enUzak)) {
      en = c;
      enSatir = satirFarki;
      enUzak = uzak;
    }
  }
  return en;
}

liste.addEventListener('keydown', (e) => {
  const k = e.target.closest && e.target.closest('.kart');
  if (!k || !/^Arrow(Up|Down|Left|Right)$/.test(e.key) || e.altKey || e.ctrlKey || e.metaKey) return;
  e.preventDefault();
  const hedef = komsuKart(k, e.key);
  if (hedef) hedef.focus();
  else if (e.key === 'ArrowUp') ara.focus(); // above the first row stands the search
});

function kurEtiketi() {
  if (!kurulum.suruyor) kurBtn.textContent = kurulum.kurulu ? METIN_GUNCELLE : METIN_KUR;
}

function durumYaz(acik, pill, yazi) {
  durumEl.textContent = pill;
  durumEl.classList.toggle('yok', !acik);
  durumMetin.textContent = yazi;
  durumMetin.title = yazi;
}

function durum() {
  return cagir('zkDurum').then(
    (d) => {
      kurulum.kurulu = !!(d && d.kurulu === true);
      if (kurulum.kurulu) durumYaz(true, 'Kurulu · ' + metin(d.surum), METIN_KURULU_ACIKLAMA);
      else durumYaz(false, METIN_KURULMADI, METIN_KURULMADI_ACIKLAMA);
      kurEtiketi();
    },
    () => {},
  );
}

function kur() {
  const anahtarlar = [];
  liste.querySelectorAll('.kart').forEach((k) => {
    if (k.querySelector('.sec').checked) anahtarlar.push(k.dataset.anahtar);
  });
  kurulum.suruyor = true;
  kurBtn.disabled = true;
  kurBtn.textContent = 'Kuruluyor…';
  const onceki = durumMetin.textContent;
  govde.classList.add('mesgul');
  durumMetin.textContent = METIN_KURULUYOR_ACIKLAMA;
  durumMetin.title = METIN_KURULUYOR_ACIKLAMA;
  const bitti = () => {
    kurulum.suruyor = false;
    kurBtn.disabled = false;
    govde.classList.remove('mesgul');
    // A refreshed state has written its own text; without one the earlier text comes back.
    if (durumMetin.textContent === METIN_KURULUYOR_ACIKLAMA) {
      durumMetin.textContent = onceki;
      durumMetin.title = onceki;
    }
    kurEtiketi();
  };
  cagir('zkKur', [anahtarlar])
    .then((r) => {
      bilgi(r && r.mesaj !== undefined && r.mesaj !== null ? metin(r.mesaj) : '');
      return durum();
    })
    .then(bitti, bitti);
}

ara.addEventListener('input', () => {
  ciz(ara.value);
});
ara.addEventListener('keydown', (e) => {
  if (e.isComposing) return;
  const ilk = liste.querySelector('.kart');
  if (e.key === 'ArrowDown') {
    // From the search into the cards.
    e.preventDefault();
    if (ilk) ilk.focus();
    return;
  }
  if (e.key === 'Escape' && ara.value) {
    e.preventDefault();
    ara.value = '';
    ciz('');
    return;
  }
  if (e.key !== 'Enter') return;
  e.preventDefault();
  if (ilk) ac(ilk.dataset.anahtar);
});

secBtn.addEventListener('click', () => {
  const acik = govde.classList.toggle('kurulum');
  secBtn.textContent = acik ? METIN_SECIM_BITIR : METIN_SEC;
  liste.querySelectorAll('.sec').forEach((k) => {
    k.tabIndex = acik ? 0 : -1;
  });
});
kurBtn.addEventListener('click', kur);

document.getElementById('logo').src = simge('zelka');
ciz('');
ara.focus();
durum();
