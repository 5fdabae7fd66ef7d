/* ---------- catalogue ---------- */

function kenarBosluk(c) {
  return c <= 32 || c >= 128;
}

// The codes a product is found under: its barcode and, when the EAN check digit is missing, the
// completed code ([barcode, completed or null]); null for a product without a barcode.
function kodlari(p) {
  if (!p || typeof p !== 'object') return null;
  const b = typeof p.barkod === 'string' ? p.barkod : metin(p.barkod);
  const n = b.length;
  if (!n) return null;
  // barkodCoz gives another text only for 12 or 7 digits (check digit completed) or for
  // surrounding whitespace (trimmed); everything else would be encoded under itself.
  let tam = null;
  if ((n === 12 || n === 7) && EAN_EKSIK.test(b)) tam = b + ZK.eanKontrol(b);
  else if (kenarBosluk(b.charCodeAt(0)) || kenarBosluk(b.charCodeAt(n - 1))) {
    const c = b !== b.trim() ? ZK.barkodCoz(b) : null;
    if (c) tam = c.yazi;
  }
  return [b, tam !== null && tam !== b ? tam : null];
}

function kodOzeti(s) {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
  return h | 0;
}

// Text from the character codes h[bas..son), in runs short enough to pass as arguments.
function harflerden(h, bas, son) {
  if (son - bas <= 8192) return String.fromCharCode.apply(null, h.subarray(bas, son));
  const parcalar = [];
  for (let i = bas; i < son; i += 8192)
    parcalar.push(String.fromCharCode.apply(null, h.subarray(i, Math.min(son, i + 8192))));
  return parcalar.join('');
}

// The product list as the kiosk holds it: each product kept as the text it was stored as, its
// character codes in one typed array, found through an open hash table of numbers, and parsed
// again when looked up. A list of 100 000 products is then a handful of typed arrays instead of
// a million small objects (or a few hundred large strings), which the engine's collector would
// otherwise copy, mark and free again and again while the next list is being read. The codes
// are in blocks of a fixed size, each product within one block, and the blocks of a catalogue
// given up are filled again by the next, so that a refresh allocates, copies and frees none.
// `gibi`, a catalogue the new one will likely match in size (the list in use, when the list is
// read again): its room is made up front, since growing the table of 100 000 products in the
// middle of a refresh is one step of ~15 ms that no slicing can split.
function katalogYeni(gibi) {
  let bloklar = [];
  let harf = null,
    boy = 0; // the block being filled, and how far
  let adet = 0;
  let urunYeri = 1024,
    tabloYeri = 1 << 10;
  if (gibi) {
    while (urunYeri < gibi.adet()) urunYeri *= 2;
    while (tabloYeri < 2 * (gibi.kodSayisi() + 1)) tabloYeri *= 2;
  }
  let yer = new Int32Array(3 * urunYeri); // per product: block, start, end
  let ozet = new Int32Array(2 * urunYeri); // per product: digests of its two codes
  let var_ = new Uint8Array(urunYeri); // per product: 1 barcode, 2 completed code
  let tablo = new Int32Array(tabloYeri); // product number + 1; 0 empty
  let tabloOzet = new Int32Array(tabloYeri);
  let tabloTur = new Uint8Array(tabloYeri); // which of the product's codes the entry is
  let anahtar = 0;
  let enUzun = 0;
  const indirim = []; // the eight largest relative discounts, ties in list order

  function metni(r) {
    return harflerden(bloklar[yer[3 * r]], yer[3 * r + 1], yer[3 * r + 2]);
  }

  // A block with room for n more codes: the current one, or a spare or new one (a text longer
  // than a block has a block of its own size).
  function yerAc(n) {
    if (harf && boy + n <= harf.length) return;
    if (n > BLOK) harf = new Uint16Array(n);
    else harf = yedekBloklar.pop() || new Uint16Array(BLOK);
    bloklar.push(harf);
    boy = 0;
  }
  function kayit(r) {
    return JSON.parse(metni(r));
  }
  function kodu(r, tur) {
    const k = kodlari(kayit(r));
    return k ? k[tur - 1] : null;
  }

  function buyut(eski, boy) {
    const y = new eski.constructor(boy);
    y.set(eski);
    return y;
  }

  // Enters code `kod` (null: the product's own, read when needed) of product r under digest h:
  // a code already there is now the later product's, as the list's last entry for it wins.
  function koy(kod, h, r, tur) {
    if ((anahtar + 1) * 2 > tablo.length) tabloyuBuyut();
    const maske = tablo.length - 1;
    for (let i = h & maske; ; i = (i + 1) & maske) {
      const v = tablo[i];
      if (v === 0) {
        tablo[i] = r + 1;
        tabloOzet[i] = h;
        tabloTur[i] = tur;
        anahtar++;
        return;
      }
      if (tabloOzet[i] === h) {
        if (kod === null) kod = kodu(r, tur);
        if (kodu(v - 1, tabloTur[i]) === kod) {
          tablo[i] = r + 1;
          tabloTur[i] = tur;
          return;
        }
      }
    }
  }
  function tabloyuBuyut() {
    const t = tablo,
      o = tabloOzet,
      tu = tabloTur;
    tablo = new Int32Array(t.length * 2);
    tabloOzet = new Int32Array(t.length * 2);
    tabloTur = new Uint8Array(t.length * 2);
    const maske = tablo.length - 1;
    for (let j = 0; j < t.length; j++) {
      if (t[j] === 0) continue;
      let i = o[j] & maske;
      while (tablo[i] !== 0) i = (i + 1) & maske;
      tablo[i] = t[j];
      tabloOzet[i] = o[j];
      tabloTur[i] = tu[j];
    }
  }

  function indirimeBak(p) {
    const f = ZK.sayi(p.fiyat);
    const e = ZK.sayi(p.eski);
    if (!(e > f && f > 0)) return;
    const o = (e - f) / e;
    if (indirim.length === 8 && o <= indirim[7].o) return;
    let j = indirim.length;
    while (j > 0 && indirim[j - 1].o < o) j--;
    indirim.splice(j, 0, { ad: metin(p.ad), f: f, e: e, o: o });
    if (indirim.length > 8) indirim.pop();
  }

  return {
    // Adds the next product: its parsed value and the text it was parsed from.
    ekle: function (p, t) {
      const r = adet++;
      if (r === var_.length) {
        yer = buyut(yer, 6 * r);
        ozet = buyut(ozet, 4 * r);
        var_ = buyut(var_, 2 * r);
      }
      yerAc(t.length);
      yer[3 * r] = bloklar.length - 1;
      yer[3 * r + 1] = boy;
      for (let i = 0; i < t.length; i++) harf[boy + i] = t.charCodeAt(i);
      boy += t.length;
      yer[3 * r + 2] = boy;
      const k = kodlari(p);
      if (k) {
        enUzun = Math.max(enUzun, k[0].length);
        ozet[2 * r] = kodOzeti(k[0]);
        var_[r] = 1;
        koy(k[0], ozet[2 * r], r, 1);
        if (k[1] !== null) {
          ozet[2 * r + 1] = kodOzeti(k[1]);
          var_[r] |= 2;
          koy(k[1], ozet[2 * r + 1], r, 2);
        }
      }
      if (p && typeof p === 'object') indirimeBak(p);
    },
    // Gives up its blocks once this catalogue is no longer in use.
    birak: function () {
      bloklar.forEach(function (b) {
        if (b.length === BLOK) yedekBloklar.push(b);
      });
      bloklar = [];
      harf = null;
    },
    // The number of the product found under kod, or -1.
    sira: function (kod) {
      kod = metin(kod);
      const h = kodOzeti(kod);
      const maske = tablo.length - 1;
      for (let i = h & maske; tablo[i] !== 0; i = (i + 1) & maske) {
        if (tabloOzet[i] === h && kodu(tablo[i] - 1, tabloTur[i]) === kod) return tablo[i] - 1;
      }
      return -1;
    },
    // The product found under kod (a value of its own, parsed now), or null.
    bul: function (kod) {
      const r = this.sira(kod);
      return r < 0 ? null : kayit(r);
    },
    kayit: kayit,
    // Every product, parsed now, in list order.
    hepsi: function () {
      const l = new Array(adet);
      for (let r = 0; r < adet; r++) l[r] = kayit(r);
      return l;
    },
    // The table made again from the codes' digests (a diagnostic: nothing is parsed but ties).
    yenidenIndeksle: function () {
      tablo = new Int32Array(tablo.length);
      tabloOzet = new Int32Array(tablo.length);
      tabloTur = new Uint8Array(tablo.length);
      anahtar = 0;
      for (let r = 0; r < adet; r++) {
        if (var_[r] & 1) koy(null, ozet[2 * r], r, 1);
        if (var_[r] & 2) koy(null, ozet[2 * r + 1], r, 2);
      }
      return anahtar;
    },
    indirimler: function () {
      return indirim.slice();
    },
    adet: function () {
      return adet;
    },
    kodSayisi: function () {
      return anahtar;
    },
    enUzun: function () {
      return enUzun;
    },
  };
}

function katalogKoy(k) {
  if (katalog) katalog.birak();
  katalog = k;
  tamponSiniri = Math.max(EN_UZUN_TARAMA, k.enUzun());
  kucukAdlar = null;
  $('urunSayisi').textContent = SAYI_TR.format(k.adet());
}

function indeksle() {
  return katalog.yenidenIndeksle();
}

// Gives the page back between slices: scans keep being served from the index in use.
function nefes() {
  return new Promise(function (r) {
    setTimeout(r, 0);
  });
}

// A list being read: its records and their index, built as the pieces come; it replaces the
// one in use only when whole.
function yeniListe() {
  return { k: katalogYeni(katalog), bolucu: ZK.diziBolucu(), bozuk: false, dilim: performance.now() };
}

// Sliced, the page is given back once DILIM_MS have passed since it last was, so that keys are
// handled meanwhile; false once a newer reading has begun (this one is dropped).
async function nefesAl(y, no, dilimli) {
  if (!dilimli || performance.now() - y.dilim <= DILIM_MS) return true;
  await nefes();
  y.dilim = performance.now();
  return no === yuklemeNo;
}

// Parses and indexes the records whose texts the splitter gave; the parsed values are not
// kept (the catalogue keeps the texts).
async function kayitlariAl(y, metinler, no, dilimli) {
  for (let i = 0; i < metinler.length; i++) {
    let kayit;
    try {
      kayit = JSON.parse(metinler[i]);
    } catch (e) {
      y.bozuk = true;
      return true;
    }
    y.k.ekle(kayit, metinler[i]);
    metinler[i] = null;
    if ((i & 31) === 31 && !(await nefesAl(y, no, dilimli))) return false;
  }
  return true;
}

// One piece of the stored text (the whole text, from a host without pieces): split into
// records' texts PARCA_METIN characters at a time, each lot parsed and indexed.
async function parcaAl(y, parca, no, dilimli) {
  for (let i = 0; i < parca.length && !y.bozuk; i += PARCA_METIN) {
    const metinler = [];
    y.bolucu.ekle(parca.length <= PARCA_METIN ? parca : parca.slice(i, i + PARCA_METIN), metinler);
    if (!(await nefesAl(y, no, dilimli)) || !(await kayitlariAl(y, metinler, no, dilimli))) return false;
  }
  return true;
}

// Reads the product list unless the stored text is still the one in memory (its digest from
// the host), a piece at a time: the text of 100 000 products is never one string in the page.
// Resolves with true when the new catalogue is in use, false when nothing changed or
// the reading was dropped or failed (the list in use stays).
function listeOku(no, dilimli) {
  let y = null;
  return ZK.belgeParcaliOku('urunler', {
    onceki: urunOzet,
    basla: function () {
      y = yeniListe();
    },
    parca: function (p) {
      if (no !== yuklemeNo || y.bozuk) return null;
      return parcaAl(y, p, no, dilimli);
    },
    gecerli: function () {
      return !y.bozuk && y.bolucu.bitir();
    },
  }).then(function (s) {
    if (no !== yuklemeNo || s.durum === 'ayni' || s.durum === 'hata') return false;
    // A missing or unusable list is an empty catalogue: every lookup misses.
    const iyi = s.durum === 'tamam' || s.durum === 'karakter';
    katalogKoy(iyi ? y.k : katalogYeni());
    urunOzet = s.ozet;
    listeHazirOldu();
    return true;
  });
}

// Reads the product list again in slices, so that scans go on meanwhile.
function yukleUrun() {
  if (yukleniyor) return yukleniyor;
  const no = ++yuklemeNo;
  const bu = listeOku(no, true)
    .catch(function () {
      /* the list in use stays */
    })
    .then(function () {
      if (yukleniyor === bu) yukleniyor = null;
    });
  yukleniyor = bu;
  return bu;
}

function listeHazirOldu() {
  if (listeHazir) return;
  listeHazir = true;
  const kod = bekleyenKod;
  bekleyenKod = '';
  if (kod) goster(kod);
}

// Before an administrator change: the list as stored now, every product parsed for the change,
// both in slices (the area waits meanwhile, and the page keeps drawing it).
async function urunleriTazele() {
  yukleniyor = null; // a refresh under way is dropped: this reading is the newer one
  await listeOku(++yuklemeNo, true).catch(function () {
    /* the list in use stays */
  });
  const k = katalog;
  const liste = new Array(k.adet());
  let dilim = performance.now();
  for (let r = 0; r < liste.length; r++) {
    liste[r] = k.kayit(r);
    if ((r & 255) === 255 && performance.now() - dilim > DILIM_MS) {
      await nefes();
      dilim = performance.now();
    }
  }
  return liste;
}

// A slice's worth of work is done: the page is given back.
function dilimci() {
  let bas = performance.now();
  return async function () {
    if (performance.now() - bas <= DILIM_MS) return;
    await nefes();
    bas = performance.now();
  };
}

// Writes the list a piece at a time (the text of 100 000 products is never one message), only
// over the stored text of digest `beklenen` when one is given. true once stored; 'degisti'
// when the label program wrote since (nothing stored: read again and redo the change); false
// when it could not be stored.
async function urunleriYaz(liste, beklenen) {
  const dilim = dilimci();
  const metinler = new Array(liste.length);
  let r;
  try {
    const yazici = await ZK.belgeYazici('urunler');
    if (!yazici) return false;
    let iyi = await yazici.parca('[');
    // Each piece's records made into text just before it goes.
    let bas = 0;
    let boy = 0;
    for (let i = 0; iyi && i < liste.length; i++) {
      let t = JSON.stringify(liste[i]);
      if (t === undefined) t = 'null';
      metinler[i] = t;
      boy += t.length + 1;
      if (boy < PARCA_METIN && i < liste.length - 1) continue;
      iyi = await yazici.parca((bas ? ',' : '') + metinler.slice(bas, i + 1).join(','));
      bas = i + 1;
      boy = 0;
      await dilim();
    }
    if (iyi) iyi = await yazici.parca(']');
    r = await yazici.bitir(iyi, beklenen);
  } catch (e) {
    return false;
  }
  if (!r.tamam) return r.degisti ? 'degisti' : false;
  // Scans see the change at once; our own text is now the stored one.
  const k = katalogYeni(katalog);
  for (let i = 0; i < liste.length; i++) {
    k.ekle(liste[i], metinler[i]);
    if ((i & 255) === 255) await dilim();
  }
  katalogKoy(k);
  urunOzet = r.ozet;
  return true;
}
