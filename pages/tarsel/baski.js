// The pages of labels: the preview in slices, printing and its marks, the print settings.
function atlaOku(hucre) {
  if (hucre <= 1) return 0;
  const n = Math.trunc(ZK.sayi($('#atla').value));
  return Math.min(Math.max(n, 0), hucre - 1);
}

function sayfaStili(s) {
  return (
    'width:' +
    mm(s.pw) +
    ';height:' +
    mm(s.ph) +
    ';--pw:' +
    mm(s.pw) +
    ';--ph:' +
    mm(s.ph) +
    ';--bh:' +
    mm(sayfaAlti(s)) +
    ';--w:' +
    mm(s.w) +
    ';--h:' +
    mm(s.h) +
    ';--p:' +
    mm(bosluk()) +
    ';--a:' +
    (termal(s) ? '#000' : renk())
  );
}
// How far down a printed page reaches (mm). An engine lays a printed page out in whole CSS
// pixels of a paper rounded to whole points, and what reaches below that is not drawn at all,
// on this page or the next: the page box stops there and a label of the last row ends there.
function sayfaAlti(s) {
  const nokta = (Math.round((s.ph * 72) / 25.4) * 25.4) / 72;
  return Math.floor((Math.min(s.ph, nokta) - 0.01) / PX_MM) * PX_MM;
}
// Builds the pages of the chosen source into `hedef`.
function sayfalar(hedef, cer, urunler = basilacaklar()) {
  const s = sablonBul(ayar.sablon);
  const hucre = s.s * s.r;
  const atla = atlaOku(hucre);
  const dizi = [];
  for (const u of urunler) for (let i = adetOf(u); i > 0; i--) dizi.push(u);
  const sayfaSay = dizi.length ? Math.max(1, Math.ceil((atla + dizi.length) / hucre)) : 0;
  let sigmaz = 0,
    birimsiz = 0;
  for (const u of urunler) if (birimFiyatEksik(u)) birimsiz++;
  for (const u of urunler) {
    const y = barkodYeri(u, s);
    if (y && y.sigmaz) sigmaz += adetOf(u);
  }
  // Written once the first slice's prices are measured: a write before that measuring
  // would make it lay the screen out.
  const ozetYaz = () => {
    $('#ozet').textContent = urunler.length + ' ürün · ' + dizi.length + ' etiket · ' + sayfaSay + ' sayfa';
    // Unit prices the labels would show, were they there (a price label must show them).
    const bfGoster = birimsiz > 0 && ayar.gBirim !== false;
    $('#bfUyari').hidden = !bfGoster;
    $('#bfUyari').textContent = bfGoster
      ? birimsiz +
        ' üründe net miktar yok: etiketinde birim fiyat çıkmayacak. Ürünler ekranında “Birim fiyatı eksik” ile bulun.'
      : '';
    $('#bkUyari').hidden = sigmaz === 0;
    $('#bkUyari').textContent = sigmaz ? sigmaz + ' etikette barkod sığmıyor; daha geniş bir şablon seçin.' : '';
  };
  // A new generation before anything else, the empty case included: slices of an earlier
  // preview still queued must not add their labels under this one.
  const nesil = hedef === $('#onizleme') ? ++onizleme.nesil : 0;
  if (nesil) onizleme.son = { nesil, urunler, dokunulan: new Set() };
  if (!dizi.length) {
    ozetYaz();
    hedef.innerHTML =
      '<div class="bos-baski"><b>Basılacak etiket yok</b>Ürünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.</div>';
    if (nesil) onizlemeHazir(true);
    return { urunler, etiket: 0, sayfa: 0 };
  }
  const tarih = new Date().toLocaleDateString('tr-TR');
  const stil = sayfaStili(s),
    alt = sayfaAlti(s);
  const etiketler = new Map(); // a product's copies share one markup
  const sayfaHtml = (p) => {
    let h = '<div class="sayfa' + (cer ? ' cer' : '') + (termal(s) ? ' termal' : '') + '" style="' + stil + '">';
    for (let j = 0; j < hucre; j++) {
      const i = p * hucre + j - atla;
      if (i < 0) continue;
      if (i >= dizi.length) break;
      const u = dizi[i];
      let e = etiketler.get(u);
      if (e === undefined) {
        e = etiketHtml(u, s, tarih);
        etiketler.set(u, e);
      }
      const ust = s.y + Math.floor(j / s.s) * s.h;
      const boy = alt - ust < s.h ? ';height:' + mm(alt - ust) : '';
      h +=
        '<div class="hucre" style="left:' + mm(s.x + (j % s.s) * s.w) + ';top:' + mm(ust) + boy + '">' + e + '</div>';
    }
    return h + '</div>';
  };
  // Print gets every page at once. The preview shows its first pages at once and adds
  // the rest in slices, so a thousand labels do not hold up the screen.
  // Prices of a slice are measured together before its labels are made.
  const olc = (p, sayfaAdet) => {
    const istek = [];
    const bas = Math.max(0, p * hucre - atla),
      son = Math.min(dizi.length, (p + sayfaAdet) * hucre - atla);
    for (let i = bas; i < son; i++) {
      const u = dizi[i];
      if ((i === bas || u !== dizi[i - 1]) && !etiketler.has(u)) istek.push(fiyatIstegi(u, s));
    }
    fiyatlariSigdir(istek);
  };
  const dilim = (p, etiket) => {
    olc(p, nesil ? Math.max(1, Math.ceil(etiket / hucre)) : sayfaSay);
    let h = '';
    for (let n = 0; p < sayfaSay && (n < etiket || !nesil); p++) {
      h += sayfaHtml(p);
      n += hucre;
    }
    return [h, p];
  };
  let [html, sonraki] = dilim(0, ILK_ETIKET);
  ozetYaz();
  hedef.innerHTML = html;
  const devam = () => {
    if (nesil !== onizleme.nesil) return; // a newer preview took over
    [html, sonraki] = dilim(sonraki, ONIZLEME_DILIM);
    hedef.insertAdjacentHTML('beforeend', html);
    if (sonraki < sayfaSay) kareSonra(devam);
    else onizlemeHazir(true);
  };
  if (nesil) onizlemeHazir(sonraki >= sayfaSay);
  if (sonraki < sayfaSay) kareSonra(devam);
  return { urunler, etiket: dizi.length, sayfa: sayfaSay };
}
// The preview says when it is whole: data-hazir on #onizleme once its last slice is in, taken
// away when a new preview starts. Tests wait for it instead of for time.
function onizlemeHazir(hazir) {
  $('#onizleme').toggleAttribute('data-hazir', hazir);
}
// Runs fn once the next frame is drawn (or shortly, where no frame comes: a hidden window):
// one slice of the preview per frame, so that the slices never hold up a frame together.
function kareSonra(fn) {
  let oldu = false;
  const bir = () => {
    if (!oldu) {
      oldu = true;
      fn();
    }
  };
  requestAnimationFrame(() => setTimeout(bir, 0));
  setTimeout(bir, 100);
}
// Labels in the preview's first slice (what the screen shows at once: one A4 sheet, a few
// thermal labels) and in each later slice.
const ILK_ETIKET = 8,
  ONIZLEME_DILIM = 48;
const onizleme = {
  nesil: 0, // of the preview being drawn: a slice of an older one stops
  son: null, // { nesil, urunler, dokunulan: records changed here since } of the preview last drawn
  genislik: 0, // of the preview's box as last laid out, which the scale follows
};

// The preview's width, as its last layout left it: the scale is set from it without making
// the screen lay out again to read it, and follows when it changes.
function olcekYaz() {
  if (!onizleme.genislik) return; // set once the preview is first laid out
  const s = sablonBul(ayar.sablon);
  const olcek = Math.min(1.6, Math.max(0.3, (onizleme.genislik - 44) / (s.pw * 3.78)));
  const v = String(+olcek.toFixed(4)),
    k = $('#onizleme');
  if (k.style.getPropertyValue('--olcek') !== v) k.style.setProperty('--olcek', v);
  k.classList.remove('olceksiz');
}
new ResizeObserver(() => {
  const g = $('#onizleme').clientWidth; // laid out already: costs nothing
  if (g && g !== onizleme.genislik) {
    onizleme.genislik = g;
    olcekYaz();
  }
}).observe($('#onizleme'));
// The print screen's first showing costs several times what any later one does (its
// controls, the label styles and fonts meet the engine for the first time): done once, out of
// sight, while the clerk looks at the list, in two steps: the screen and the labels' prices,
// then a page of the list's first labels in its preview. Its width is known from then on, so
// that the first real showing lays it out once.
function baskiEkraniniHazirla(adim = 0) {
  const ek = $('#ekYazdir'),
    k = $('#onizleme');
  if (!ek.hidden || k.firstChild) return;
  const s = sablonBul(ayar.sablon),
    ornek = liste.slice(0, s.s * s.r);
  if (adim === 0) fiyatlariSigdir(ornek.map((u) => fiyatIstegi(u, s)));
  else {
    const tarih = new Date().toLocaleDateString('tr-TR');
    // Visible content: a page left to skip its content until a frame finds it on screen
    // would be laid out empty here.
    k.innerHTML =
      '<div class="sayfa" style="' +
      sayfaStili(s) +
      ';content-visibility:visible">' +
      ornek.map((u) => '<div class="hucre">' + etiketHtml(u, s, tarih) + '</div>').join('') +
      '</div>';
  }
  ek.classList.add('hazirlik');
  ek.hidden = false;
  if (adim === 0) {
    onizleme.genislik = k.clientWidth;
    olcekYaz();
  } else {
    void k.offsetHeight; // the labels laid out at their scale
  }
  ek.hidden = true;
  ek.classList.remove('hazirlik');
  k.innerHTML = '';
  if (adim === 0) setTimeout(() => baskiEkraniniHazirla(1), 50);
}
function onizle(urunler) {
  olcekYaz();
  sayfalar($('#onizleme'), !!ayar.gCer, urunler || undefined);
}
// Whether the preview already shows these products, in this order, none of them changed since.
function onizlemedeAyni(urunler, degisen) {
  const o = onizleme.son;
  if (!urunler || !o || o.nesil !== onizleme.nesil || o.urunler.length !== urunler.length) return false;
  for (let i = 0; i < urunler.length; i++) {
    const u = urunler[i];
    if (u !== o.urunler[i] || degisen.has(u) || o.dokunulan.has(u)) return false;
  }
  return true;
}

// Measures the prices of the preview's first slice, for a caller that then changes the screen:
// measured after that change, the whole new screen would be laid out for it.
function ilkDilimiOlc(urunler) {
  const s = sablonBul(ayar.sablon),
    hucre = s.s * s.r;
  let kalan = Math.max(1, Math.ceil(ILK_ETIKET / hucre)) * hucre - atlaOku(hucre);
  const istek = [];
  for (let i = 0; i < urunler.length && kalan > 0; i++) {
    istek.push(fiyatIstegi(urunler[i], s));
    kalan -= adetOf(urunler[i]);
  }
  fiyatlariSigdir(istek);
}

function sayfaKurali(s) {
  let st = document.getElementById('sayfaStil');
  if (!st) {
    st = document.createElement('style');
    st.id = 'sayfaStil';
    document.head.appendChild(st);
  }
  st.textContent = '@page { size: ' + mm(s.pw) + ' ' + mm(s.ph) + '; margin: 0; }';
}

// Where the host prints, the user first chooses the printer (zkYaziciSec), so that thermal
// labels are laid out in its dots, and the host then watches the job (zkYazdir): only labels
// that came out mark their products, and a job cancelled in the queue or still waiting there
// leaves the marks to the user. Otherwise the page prints itself and nobody can tell a cancel
// from a print, so the products are marked and the notice offers to take the marks back.
let baskida = false;
async function yazdir() {
  if (baskida) return;
  baskida = true;
  try {
    // The labels are counted on the stored list as it is now: a price the other program set
    // since the last look may be the one label there is to print.
    await listeyiTakipEt();
    const s = sablonBul(ayar.sablon);
    let sonuc = sayfalar($('#baski'), false);
    if (!sonuc.etiket) {
      ZK.bildir('Basılacak etiket yok.', 'h');
      return;
    }
    let secim = { durum: 'sayfa' };
    if (typeof window.zkYaziciSec === 'function') {
      try {
        secim = await window.zkYaziciSec(s.pw, s.ph);
      } catch (e) {
        secim = { durum: 'hata' };
      }
    }
    if (secim.durum === 'iptal') {
      ZK.bildir('Yazdırma iptal edildi. Hiçbir ürünün işareti değişmedi.');
      return;
    }
    if (secim.durum !== 'secildi' && secim.durum !== 'sayfa') {
      ZK.bildir('Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', 'h');
      return;
    }
    // Never a price older than the stored one: once the printer is chosen, the labels are made
    // again from the stored list as it is now when the other program changed it meanwhile.
    const surum0 = surum;
    await listeyiTakipEt();
    if (surum !== surum0) {
      sonuc = sayfalar($('#baski'), false);
      if (!sonuc.etiket) {
        ZK.bildir('Basılacak etiket yok.', 'h');
        return;
      }
    }
    // Thermal labels in the chosen printer's dots.
    const dpi = secim.durum === 'secildi' && secim.dpi > 0 ? secim.dpi : TERMAL_DPI;
    if (termal(s) && dpi !== etiketDurumu.dpi) {
      etiketDurumu.dpi = dpi;
      svgOnbellek.clear();
      sonuc = sayfalar($('#baski'), false, sonuc.urunler);
      if (gorunen === 'yazdir') onizle();
    }
    // The prices the labels carry: a product whose stored price moves on before its mark is
    // stored is not marked printed.
    sonuc.fiyatlar = new Map(sonuc.urunler.map((u) => [u, { fiyat: sayiAlan(u.fiyat), eski: sayiAlan(u.eski) }]));
    sayfaKurali(s);
    await new Promise((r) => setTimeout(r, 60));
    if (secim.durum === 'sayfa') {
      window.print();
      basildiIsaretle(sonuc, sonuc.urunler, true);
      return;
    }
    let is;
    try {
      is = await window.zkYazdir(sonuc.sayfa);
    } catch (e) {
      is = { durum: 'hata' };
    }
    const dosyada = is.dosya ? ' Dosya: ' + is.dosya : '';
    if (is.durum === 'basildi') {
      const basilan = basilanUrunler(sonuc, s, is.sayfalar);
      basildiIsaretle(sonuc, basilan.urunler, false, basilan.etiket, dosyada);
    } else if (is.durum === 'durdu') {
      isaretSor(sonuc, 'Yazdırma işi yazıcıda iptal edildi ya da durduruldu. Hiçbir ürünün işareti değişmedi.');
    } else if (is.durum === 'bekliyor') {
      isaretSor(
        sonuc,
        'Etiketler hâlâ yazıcı kuyruğunda; basılıp basılmadığı bilinmiyor. Hiçbir ürünün işareti değişmedi.',
      );
    } else {
      ZK.bildir('Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', 'h');
    }
  } finally {
    baskida = false;
  }
}

// The products whose every label is on a printed page (pages counted from 1; all of them
// when the host names none), and how many labels those pages held.
function basilanUrunler(sonuc, s, sayfalar) {
  if (!Array.isArray(sayfalar) || sayfalar.length >= sonuc.sayfa)
    return { urunler: sonuc.urunler, etiket: sonuc.etiket };
  const basilan = new Set(sayfalar),
    hucre = s.s * s.r;
  let i = atlaOku(hucre),
    etiket = 0;
  const urunler = [];
  for (const u of sonuc.urunler) {
    let hepsi = true;
    for (let n = adetOf(u); n > 0; n--, i++) {
      if (basilan.has(Math.floor(i / hucre) + 1)) etiket++;
      else hepsi = false;
    }
    if (hepsi) urunler.push(u);
  }
  return { urunler, etiket };
}

function basildiIsaretle(sonuc, tumu, geriAlinir, etiket = sonuc.etiket, ek = '') {
  const an = simdi();
  // The other program changed a price while its labels were printing: that label is stale.
  const fiyati = (u) => sonuc.fiyatlar && sonuc.fiyatlar.get(u);
  const eskimis = tumu.filter(
    (u) => fiyati(u) && (sayiAlan(u.fiyat) !== fiyati(u).fiyat || sayiAlan(u.eski) !== fiyati(u).eski),
  );
  const es = new Set(eskimis),
    urunler = es.size ? tumu.filter((u) => !es.has(u)) : tumu;
  const onceki = urunler.map((u) => [u, u.basildi]);
  for (const u of urunler) {
    const f = fiyati(u) || { fiyat: sayiAlan(u.fiyat), eski: sayiAlan(u.eski) };
    basimKosulu.set(u.id, { fiyat: f.fiyat, eski: f.eski, basildi: an, onceki: u.basildi });
    u.basildi = an;
    dokun(u);
  }
  if (urunler.length) listeDegisti();
  if (eskimis.length) {
    eylemliBildir(
      eskimis.length +
        ' ürünün fiyatı etiketleri basılırken diğer programda değişti; bu ürünler işaretlenmedi, etiketlerini yeniden basın: ' +
        eskimis
          .slice(0, 3)
          .map((u) => '“' + metin(u.ad) + '” ' + ZK.para(u.fiyat))
          .join(', ') +
        (eskimis.length > 3 ? '…' : '') +
        '.',
      'Tamam',
      'h',
      () => {},
      BIRLESME_BILDIRIM_SURE,
    );
  }
  const kismi =
    tumu.length < sonuc.urunler.length ? ' Yalnız bütün etiketleri basılan ' + tumu.length + ' ürün işaretlendi.' : '';
  const mesaj = geriAlinir ? etiket + ' etiket yazdırmaya gönderildi.' : etiket + ' etiket yazdırıldı.' + kismi + ek;
  if (!geriAlinir) {
    ZK.bildir(mesaj, 'ok');
    return;
  }
  geriAlBildir(mesaj, () => {
    for (const [u, b] of onceki) {
      if (u.basildi !== an) continue; // printed again since: that mark stands
      basimKosulu.delete(u.id);
      if (b === undefined) delete u.basildi;
      else u.basildi = b;
      dokun(u);
    }
    listeDegisti();
    ZK.bildir('Yazdırma işaretleri geri alındı.', 'ok');
  });
}

// A job the host could not see through: the user, who sees the labels, may mark them.
function isaretSor(sonuc, mesaj) {
  eylemliBildir(mesaj, 'Basıldı olarak işaretle', 'h', () => basildiIsaretle(sonuc, sonuc.urunler, false), 60000);
}

function listeDegisti() {
  kaydet();
  ciz();
  if (gorunen === 'yazdir') onizle();
}

// A notice with one button; it stays long enough to be reached with the mouse.
const GERI_AL_SURE = 10000;
function eylemliBildir(mesaj, eylem, tur, fn, sure = GERI_AL_SURE) {
  ZK.bildir(mesaj, tur, { metin: eylem, fn, sure });
}
// A success notice with an undo button.
function geriAlBildir(mesaj, geriAl) {
  eylemliBildir(mesaj, 'Geri al', 'ok', geriAl);
}

function baskiAyarOku() {
  ayar.sablon = $('#sablon').value;
  ayar.bosluk = Math.min(6, Math.max(0, ZK.sayi($('#bosluk').value)));
  for (const g of GORUNUM) ayar[g] = $('#' + g).checked;
  ayar.renk = $('#renk').value;
  ayarKaydet();
  onizle();
}

function ayarlariYansit() {
  const s = sablonBul(ayar.sablon);
  $('#sablon').value = s.k;
  $('#bosluk').value = String(bosluk());
  for (const g of GORUNUM) $('#' + g).checked = !!ayar[g];
  const r = renk();
  if (!RENKLER.includes(r)) $('#renk').add(new Option(r, r));
  $('#renk').value = r;
  $('#ayMagaza').value = metin(ayar.magaza);
  $('#ayMensei').value = metin(ayar.mensei);
  $('#ayYuv').value = ['', '0.5', '1', '0.9', '0.99'].includes(metin(ayar.yuv)) ? metin(ayar.yuv) : '';
}
