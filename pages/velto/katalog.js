/* ---------- catalogue ---------- */

// The products and their codes as the kiosk looks them up. Touches neither the page nor the
// kiosk's state: it loads on its own after sabitler.js (the node tests load it so).

const EAN_EKSIK = /^(?:\d{12}|\d{7})$/;
// The catalogue keeps its products' texts in blocks of this many character codes.
const BLOK = 1 << 20;
const yedekBloklar = []; // blocks of character codes of catalogues no longer in use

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
    ekle(p, t) {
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
    birak() {
      bloklar.forEach((b) => {
        if (b.length === BLOK) yedekBloklar.push(b);
      });
      bloklar = [];
      harf = null;
    },
    // The number of the product found under kod, or -1.
    sira(kod) {
      kod = metin(kod);
      const h = kodOzeti(kod);
      const maske = tablo.length - 1;
      for (let i = h & maske; tablo[i] !== 0; i = (i + 1) & maske) {
        if (tabloOzet[i] === h && kodu(tablo[i] - 1, tabloTur[i]) === kod) return tablo[i] - 1;
      }
      return -1;
    },
    // The product found under kod (a value of its own, parsed now), or null.
    bul(kod) {
      const r = this.sira(kod);
      return r < 0 ? null : kayit(r);
    },
    kayit: kayit,
    // Every product, parsed now, in list order.
    hepsi() {
      const l = new Array(adet);
      for (let r = 0; r < adet; r++) l[r] = kayit(r);
      return l;
    },
    // The table made again from the codes' digests (a diagnostic: nothing is parsed but ties).
    yenidenIndeksle() {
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
    indirimler() {
      return indirim.slice();
    },
    adet() {
      return adet;
    },
    kodSayisi() {
      return anahtar;
    },
    enUzun() {
      return enUzun;
    },
  };
}

// The product a scanned code (its whitespace removed) names, or null: the entry for the code;
// else, for 12 characters, the entry for "0" and the code; else, for 13 beginning with "0",
// the entry without that zero. So a 12-digit UPC-A reading finds a product stored with its
// 13-digit EAN form, and the reverse.
function katalogdaBul(k, kod) {
  let p = k.bul(kod);
  if (!p) {
    if (kod.length === 12) p = k.bul('0' + kod);
    else if (kod.length === 13 && kod.charAt(0) === '0') p = k.bul(kod.slice(1));
  }
  return p;
}
