/* ================================================================
   Product list: filter, draw, counters
   ================================================================ */

// The search: its index of the list (made for the list's `surum`) and the timer that draws
// the rows once typing pauses.
const arama = { dizin: null, surum: -1, zaman: null };
// product -> its search texts { t, f, n }; dropped when it changes
const aramaOnbellek = new WeakMap();
// The search texts of every product, aligned with the list: t the name, barcode, shelf code
// and category lower-cased and joined by spaces, f the same folded for Turkish (the same
// text when it has no Turkish letter), n where the name ends in both. Unchanged products keep
// theirs; the others are lower-cased in one kucuk call over their joined texts, which on a
// large list is far cheaper than one call each.
function aramaMetinleri() {
  if (arama.dizin && arama.surum === surum && arama.dizin.length === liste.length) return arama.dizin;
  const AYRAC = '\u0001',
    AD_SONU = '\u0002';
  const dizin = new Array(liste.length);
  const eksik = [],
    kaynak = [];
  for (let i = 0; i < liste.length; i++) {
    const c = aramaOnbellek.get(liste[i]);
    if (c !== undefined) {
      dizin[i] = c;
      continue;
    }
    const u = liste[i];
    eksik.push(i);
    kaynak.push(metin(u.ad) + AD_SONU + metin(u.barkod) + ' ' + metin(u.raf) + ' ' + metin(u.kategori));
  }
  if (eksik.length) {
    let kucukler = ZK.kucuk(kaynak.join(AYRAC)).split(AYRAC);
    if (kucukler.length !== kaynak.length) kucukler = kaynak.map((k) => ZK.kucuk(k)); // a text held the separator
    for (let j = 0; j < eksik.length; j++) {
      const k = kucukler[j];
      let n = k.indexOf(AD_SONU);
      const t = n < 0 ? k : k.slice(0, n) + ' ' + k.slice(n + 1);
      if (n < 0 || k.indexOf(AD_SONU, n + 1) >= 0) n = ZK.kucuk(liste[eksik[j]].ad).length; // the name held it
      const c = { t, f: ZK.katlaKucuk(t), n };
      dizin[eksik[j]] = c;
      aramaOnbellek.set(liste[eksik[j]], c);
    }
  }
  arama.dizin = dizin;
  arama.surum = surum;
  return dizin;
}

// How well the search finds a product: 0 its name or barcode is the search as typed, 1 its
// name is the search once both are folded, 2 its texts hold it as typed, 3 only folded.
function aramaDerecesi(c, qk, qf) {
  const n = c.n,
    bk = n + 1 + qk.length;
  if ((n === qk.length && c.t.startsWith(qk)) || (c.t.startsWith(qk, n + 1) && c.t.charCodeAt(bk) === 32)) return 0;
  if (n === qf.length && c.f.startsWith(qf)) return 1;
  return c.t.indexOf(qk) >= 0 ? 2 : 3;
}

// The products the list shows, in list order; with a search, the closest matches first
// (each rank in list order), whether it was typed with Turkish letters or without.
function suzulmus() {
  const qk = ZK.kucuk($('#ara').value.trim());
  const qf = ZK.katlaKucuk(qk);
  const f = $('#suz').value;
  const kat = $('#kat').value;
  if (!qk && !f && !kat) return liste.slice();
  const dizin = qk ? aramaMetinleri() : null;
  const sonuc = [];
  const dereceler = qk ? [[], [], [], []] : null;
  for (let i = 0; i < liste.length; i++) {
    const u = liste[i];
    if (kat && metin(u.kategori) !== kat) continue;
    if (
      f === 'degisen'
        ? !degisti(u)
        : f === 'indirim'
          ? !indirimde(u)
          : f === 'secili'
            ? !secim.has(u.id)
            : f === 'barkodsuz'
              ? !barkodHatali(u)
              : f === 'birimsiz'
                ? !birimFiyatEksik(u)
                : false
    )
      continue;
    if (qk) {
      const c = dizin[i];
      if (c.f.indexOf(qf) < 0) continue;
      dereceler[aramaDerecesi(c, qk, qf)].push(u);
    } else sonuc.push(u);
  }
  return qk ? dereceler[0].concat(dereceler[1], dereceler[2], dereceler[3]) : sonuc;
}

function satirHtml(u, n) {
  const b = metin(u.barkod);
  const barkod =
    b === ''
      ? '<span class="cizgi-yok">—</span>'
      : esc(b) + (kodlanir(b) ? '' : '<span class="rozet hata" title="Barkod doğrulanamadı">!</span>');
  let ad = '<span class="urun-ad">' + esc(u.ad) + '</span>';
  if (degisti(u)) ad += '<span class="rozet yeni">yeni fiyat</span>';
  const ind = indirimde(u);
  if (ind) ad += '<span class="rozet ind">%' + indirimYuzde(u) + ' indirim</span>';
  const fiyat =
    (ind ? '<span class="eski-fiyat">' + esc(ZK.para(u.eski)) + '</span>' : '') +
    '<span class="fiyat-b">' +
    esc(ZK.para(u.fiyat)) +
    '</span>';
  const rk = [metin(u.raf), metin(u.kategori)]
    .filter((x) => x !== '')
    .map(esc)
    .join(' · ');
  const sec = secim.has(u.id);
  return (
    '<tr data-n="' +
    n +
    '"' +
    (sec ? ' class="secili"' : '') +
    '>' +
    '<td class="k-sec"><input type="checkbox" class="sec"' +
    (sec ? ' checked' : '') +
    ' aria-label="Seç"></td>' +
    '<td class="k-barkod mono">' +
    barkod +
    '</td>' +
    '<td>' +
    ad +
    '</td>' +
    '<td class="k-fiyat">' +
    fiyat +
    '</td>' +
    '<td class="k-bf">' +
    (birimFiyatEksik(u)
      ? '<span class="rozet uyari" title="Net miktar ya da birim eksik: etikette birim fiyat çıkmaz">birim fiyat yok</span>'
      : esc(ZK.birimFiyat(u))) +
    '</td>' +
    '<td class="k-raf">' +
    rk +
    '</td>' +
    '<td class="k-adet"><input type="number" class="adet" min="1" max="99" step="1" value="' +
    adetOf(u) +
    '" aria-label="Adet"></td>' +
    '<td class="k-duz"><button type="button" class="btn kucuk duzenle">Düzenle</button></td></tr>'
  );
}

function sinirMetni(n) {
  return 'İlk ' + SINIR + ' ürün gösteriliyor — aramayı daraltın (' + n + ' sonuç).';
}

// The first rows go in at once, the rest follow in slices: the clerk sees the list at once
// and a keystroke is never held up by 600 rows of form fields.
const ILK_SATIR = 30,
  SATIR_DILIMI = 90;
const cizimDurumu = {
  nesil: 0, // of the rows being drawn: slices of an older drawing stop
  bekleyen: null, // the slices left of a drawing, while the table is hidden
  okunurkenIlkler: null, // the first rows shown while the list is still being read
};

// A large stored list takes seconds to read: its first rows are shown from the first pieces,
// as they stand in the store, with the line saying the list is being read under them. They
// are a view only: their fields and buttons wait, unusable, for the list as read (a change
// made there would belong to no product of it), and a search or a filter chosen meanwhile
// shows the reading line alone until the whole list is there to search.
function ilkSatirlariGoster(metinler) {
  const urunler = [];
  for (const m of metinler) {
    let u;
    try {
      u = JSON.parse(m);
    } catch (e) {
      return; // the list will say what is wrong with it
    }
    if (kayitMi(u)) urunler.push(u);
  }
  cizimDurumu.okunurkenIlkler = urunler;
  okunurkenCiz();
}
function okunurkenCiz() {
  const suzgecsiz = !$('#ara').value.trim() && !$('#suz').value && !$('#kat').value;
  let h = '';
  if (cizimDurumu.okunurkenIlkler && suzgecsiz)
    for (let i = 0; i < cizimDurumu.okunurkenIlkler.length; i++) h += satirHtml(cizimDurumu.okunurkenIlkler[i], i);
  $('#satirlar').innerHTML = h + '<tr class="eslesme-yok okunuyor"><td colspan="8">Ürün listesi okunuyor…</td></tr>';
  for (const el of $$('#satirlar input, #satirlar button')) el.disabled = true;
}

function ciz() {
  if (!acildi) {
    okunurkenCiz(); // the table says the list is being read until it is
    return;
  }
  const sonuc = suzulmus();
  cizilen = sonuc.length > SINIR ? sonuc.slice(0, SINIR) : sonuc;
  cizilenToplam = sonuc.length;
  cizimdenSonra = new Set();
  const cizim = cizilen;
  let son = '';
  if (sonuc.length > SINIR) {
    son = '<tr class="sinir"><td colspan="8">' + sinirMetni(sonuc.length) + '</td></tr>';
  } else if (!sonuc.length && liste.length) {
    son = '<tr class="eslesme-yok"><td colspan="8">Aramanızla eşleşen ürün yok.</td></tr>';
  }
  const satirlar = (a, b) => {
    let h = '';
    for (let i = a; i < b; i++) h += satirHtml(cizim[i], i);
    return b === cizim.length ? h + son : h;
  };
  const nesil = ++cizimDurumu.nesil;
  let n = Math.min(cizim.length, ILK_SATIR);
  $('#satirlar').innerHTML = satirlar(0, n);
  const devam = () => {
    if (nesil !== cizimDurumu.nesil) return; // redrawn meanwhile
    // Rows of a hidden table would only hold up the screen in view: they wait for it.
    if (gorunen !== 'urunler') {
      cizimDurumu.bekleyen = devam;
      return;
    }
    const m = Math.min(cizim.length, n + SATIR_DILIMI);
    $('#satirlar').insertAdjacentHTML('beforeend', satirlar(n, m));
    n = m;
    if (n < cizim.length) setTimeout(devam, 0);
    else tabloHazir(true);
  };
  tabloHazir(n === cizim.length);
  if (n < cizim.length) setTimeout(devam, 0);
  const bos = liste.length === 0;
  $('#bos').hidden = !bos;
  $('#tabloKutu').hidden = bos;
  cizimiBitir(sonuc);
}
// What follows the rows, drawn or kept: the header box, the counters, the index of places.
function cizimiBitir(sonuc) {
  let hepsi = sonuc.length > 0;
  for (let i = 0; hepsi && i < sonuc.length; i++) if (!secim.has(sonuc[i].id)) hepsi = false;
  $('#hepsiSec').checked = hepsi;
  sayac();
  konumlariTazele();
}

// After a merge: the rows are drawn again only when they would differ (the merge changed or
// moved a product on them); otherwise the counters and the limit line follow, and typing in
// the search goes on without the table being laid out anew.
function birlesinceCiz(degisen) {
  if (!acildi || !liste.length || !cizilen.length) {
    ciz();
    return;
  }
  const sonuc = suzulmus();
  const n = Math.min(sonuc.length, SINIR);
  let ayni = n === cizilen.length && sonuc.length > SINIR === cizilenToplam > SINIR;
  for (let i = 0; ayni && i < n; i++) {
    const u = sonuc[i];
    if (u !== cizilen[i] || degisen.has(u) || cizimdenSonra.has(u)) ayni = false;
  }
  if (!ayni) {
    ciz();
    return;
  }
  if (sonuc.length !== cizilenToplam) {
    const sinir = $('#satirlar tr.sinir td');
    if (!sinir) {
      ciz();
      return;
    } // still being drawn, with the count it had
    sinir.textContent = sinirMetni(sonuc.length);
    cizilenToplam = sonuc.length;
  }
  cizimiBitir(sonuc);
}

// Sets a counter's text only when it changed: an unchanged text would still be laid out
// again, and a keystroke would pay for the whole page.
function yazi(secici, v) {
  const el = $(secici),
    t = String(v);
  if (el.textContent !== t) el.textContent = t;
}

const harmanla = new Intl.Collator('tr-TR');
const sayimDurumu = {
  son: null, // counts of the list as of `surum`: a keystroke does not count again
  kategoriAnahtar: null, // the categories the filter offers now
};
function say(sayi, u) {
  if (degisti(u)) sayi.degisen++;
  if (indirimde(u)) sayi.indirim++;
  if (birimFiyatEksik(u)) sayi.birimsiz++;
  if (u.kategori !== undefined && u.kategori !== null && u.kategori !== '') sayi.kategoriler.add(metin(u.kategori));
}
function sayac() {
  if (!sayimDurumu.son || sayimDurumu.son.surum !== surum) {
    const sayi = { surum, degisen: 0, indirim: 0, birimsiz: 0, kategoriler: new Set() };
    for (const u of liste) say(sayi, u);
    sayimDurumu.son = sayi;
  }
  const { degisen, indirim, birimsiz, kategoriler } = sayimDurumu.son;
  const n = String(liste.length);
  yazi('#rozUrun', n);
  yazi('#sUrun', n);
  yazi('#sDegisen', degisen);
  yazi('#rozDegisen', degisen);
  $('#rozDegisen').hidden = degisen === 0;
  yazi('#sIndirim', indirim);
  yazi('#sSecili', secim.size);
  $('#btnToplu').disabled = secim.size === 0;
  yazi('#kSecili', secim.size + ' ürün');
  yazi('#kDegisen', degisen + ' ürün');
  yazi('#kIndirim', indirim + ' ürün');
  yazi('#kHepsi', liste.length + ' ürün');
  $('#birimUyari').hidden = birimsiz === 0;
  yazi('#birimUyariSay', birimsiz);

  const sirali = Array.from(kategoriler).sort(harmanla.compare);
  const anahtar = sirali.join('\u0001');
  if (anahtar !== sayimDurumu.kategoriAnahtar) {
    sayimDurumu.kategoriAnahtar = anahtar;
    const kat = $('#kat');
    const onceki = kat.value;
    kat.innerHTML =
      '<option value="">Tüm kategoriler</option>' +
      sirali.map((k) => '<option value="' + esc(k) + '">' + esc(k) + '</option>').join('');
    kat.value = kategoriler.has(onceki) ? onceki : '';
    $('#katOneri').innerHTML = sirali.map((k) => '<option value="' + esc(k) + '"></option>').join('');
  }
}

// The table says when it shows what was last asked for: data-hazir on #satirlar once every
// row of its drawing is in, and not while a search waits to be drawn. Tests wait for it
// instead of for time.
function tabloHazir(hazir) {
  $('#satirlar').toggleAttribute('data-hazir', hazir);
}

function gecikmeliCiz() {
  clearTimeout(arama.zaman);
  tabloHazir(false);
  arama.zaman = setTimeout(() => {
    arama.zaman = null;
    ciz();
  }, 120);
}
