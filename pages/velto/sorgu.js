/* ---------- lookup ---------- */

let ist = bosIstatistik(); // codes found and not found, with their counts
let donusZ = 0; // back to the idle screen after a result

function istatistikKaydet() {
  ZK.yaz('fiyat-istatistik', ist);
}

// Looks the code up and shows the result; gives what it counted ({ tur: 'o' or 'y', kod }).
function goster(kod) {
  kod = metin(kod).replace(/\s+/g, '');
  if (!kod) return null;
  // Scanned while the list is still being read for the first time: looked up once it is there.
  if (!okunan.hazir) {
    okunan.bekleyenKod = kod;
    return null;
  }
  slaytKapat();
  slayt.sonEtkinlik = Date.now();
  clearTimeout(donusZ);
  const p = katalogdaBul(katalog, kod);
  $('bosPanel').hidden = true;
  if (!p) {
    $('sonucPanel').hidden = true;
    // The code as it was read: a misread code and a product that is missing look alike otherwise.
    $('yokKod').textContent = kod;
    const yok = $('yokPanel');
    yok.hidden = false;
    animasyonuYenile(yok, 'giris');
    bip('bad');
    arttir(ist.y, kod);
    istatistikKaydet();
    donusZ = setTimeout(bekle, 4500);
    return { tur: 'y', kod: kod };
  }
  bip('good');
  arttir(ist.o, metin(p.barkod));
  istatistikKaydet();
  $('yokPanel').hidden = true;
  sonucDoldur(p);
  donusZ = setTimeout(bekle, ayarSayisi('sure') * 1000);
  return { tur: 'o', kod: metin(p.barkod) };
}

// Starts a class's animation again. Reading a computed style brings the style up to date
// without a layout of the page, which a scan's panel would otherwise pay for once more.
function animasyonuYenile(el, sinif) {
  el.classList.remove(sinif);
  void getComputedStyle(el).animationName;
  el.classList.add(sinif);
}

function cip(kutu, yazi) {
  const c = document.createElement('span');
  c.className = 'cip';
  c.textContent = yazi;
  kutu.appendChild(c);
}

function sonucDoldur(p) {
  const panel = $('sonucPanel');
  const b = sonucBilgisi(p);
  $('sonucAd').textContent = b.ad;

  const cipler = $('cipler');
  cipler.replaceChildren();
  b.cipler.forEach((c) => {
    cip(cipler, c);
  });

  $('fiyatTam').textContent = b.tam;
  $('fiyatKurus').textContent = b.kurus;

  const sag = $('sag');
  sag.replaceChildren();
  const indirimde = b.indirimde;
  if (indirimde) {
    const rozet = document.createElement('div');
    rozet.id = 'rozet';
    rozet.textContent = b.rozet;
    const eskiEl = document.createElement('div');
    eskiEl.id = 'eskiFiyat';
    eskiEl.textContent = b.eski;
    sag.append(rozet, eskiEl);
  }
  if (b.birim) {
    const e = document.createElement('div');
    e.id = 'birimFiyat';
    e.textContent = b.birim;
    sag.appendChild(e);
  }
  panel.classList.toggle('indirimde', indirimde);
  panel.hidden = false;
  fiyatiSigdir();
  animasyonuYenile(panel, 'giris');

  // The countdown starts full again: a style update (no layout) ends the running one.
  const cubuk = $('geriSayim');
  cubuk.style.transition = 'none';
  cubuk.style.width = '100%';
  void getComputedStyle(cubuk).transitionProperty;
  cubuk.style.transition = 'width ' + ayarSayisi('sure') + 's linear';
  cubuk.style.width = '0%';
}

// A long price shrinks (never below the smallest size) instead of pushing the right column out.
function fiyatiSigdir() {
  const f = $('fiyat');
  f.style.fontSize = '';
  const satir = f.parentNode;
  const sag = $('sag');
  // On a portrait screen the right column stands below the price: the price has the width.
  // Beside it, the room left is the row's width less the column and the gap the style gives.
  const stil = getComputedStyle(satir);
  const yanyana = sag.childElementCount && stil.flexDirection !== 'column';
  const bos = satir.clientWidth - (yanyana ? sag.offsetWidth + (parseFloat(stil.columnGap) || 0) + 1 : 0);
  const w = f.scrollWidth;
  if (w > bos && bos > 0) {
    const boy = parseFloat(getComputedStyle(f).fontSize);
    f.style.fontSize = Math.max(90, Math.floor((boy * bos) / w)) + 'px';
  }
}

function bekle() {
  $('sonucPanel').hidden = true;
  $('yokPanel').hidden = true;
  $('bosPanel').hidden = false;
}
