/* ---------- documents that cannot be read ---------- */

// The write limit of the host; a longer stored text is not read at all.
const EN_BUYUK_BELGE = 41943040;

function nesneMi(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}
function istatistikMi(v) {
  if (!nesneMi(v)) return false;
  if (!('o' in v)) return Object.keys(v).length === 0;
  return nesneMi(v.o) && (v.y === undefined || v.y === null || nesneMi(v.y));
}

// The documents of the two programs: how a usable one looks, and how the user calls it.
// Any other text under these names would be lost at the next save, so it is kept aside.
const BELGELER = {
  urunler: { ad: 'Kayıtlı ürün listesi', gecerli: Array.isArray },
  'etiket-ayar': { ad: 'Etiket ayarları', gecerli: nesneMi },
  'fiyat-ayar': { ad: 'Kiosk ayarları', gecerli: nesneMi },
  'fiyat-istatistik': { ad: 'Okutma istatistiği', gecerli: istatistikMi },
};

// Per document: what was found wrong with the stored text, under which name it was kept
// aside, and whether saving is held back because it could not be kept.
const durumlar = Object.create(null);
function durumu(ad) {
  return durumlar[ad] || (durumlar[ad] = { bozuk: '', ayri: '', damga: null, metin: '', korunuyor: false });
}

function ikiHane(n) {
  return (n < 10 ? '0' : '') + n;
}
function ayriAd(ad, t) {
  return (
    ad.slice(0, 17) +
    '-bozuk-' +
    t.getFullYear() +
    ikiHane(t.getMonth() + 1) +
    ikiHane(t.getDate()) +
    '-' +
    ikiHane(t.getHours()) +
    ikiHane(t.getMinutes())
  );
}

// The stored file's state from the host: { damga, boyut, utf8 }; null where the host cannot tell.
function hostBilgi(ad, utf8) {
  if (!yerelMi || typeof kok.zkVeriBilgi !== 'function') return Promise.resolve(null);
  return hostCagir(() => kok.zkVeriBilgi(ad, !!utf8), null).then((b) =>
    nesneMi(b) && typeof b.damga === 'string' ? b : null,
  );
}

function hamMetin(ad) {
  if (yerelMi) {
    return hostCagir(() => kok.zkVeri(ad), '').then((t) => (typeof t === 'string' ? t : ''));
  }
  try {
    return Promise.resolve(yerelDepo().getItem(ONEK + ad) || '');
  } catch (e) {
    return Promise.resolve('');
  }
}

// Keeps the stored text aside under a dated name. The host keeps the file itself (the text
// that reached the page may already have lost bytes on the way); the name of the copy, or ''.
function ayir(ad, damga, metin) {
  if (yerelMi && typeof kok.zkVeriAyir === 'function') {
    return hostCagir(() => kok.zkVeriAyir(ad, damga || ''), '').then((r) => (typeof r === 'string' ? r : ''));
  }
  const kok1 = ayriAd(ad, new Date());
  return (function dene(i) {
    const aday = i < 2 ? kok1 : kok1 + '-' + i;
    if (i > 99) return Promise.resolve('');
    return hamMetin(aday).then((onceki) => {
      if (onceki === metin) return aday;
      if (onceki !== '') return dene(i + 1);
      if (yerelMi) return hostCagir(() => kok.zkVeriYaz(aday, metin), false).then((ok) => (ok === true ? aday : ''));
      try {
        yerelDepo().setItem(ONEK + aday, metin);
        return yerelDepo().getItem(ONEK + aday) === metin ? aday : '';
      } catch (e) {
        return '';
      }
    });
  })(1);
}

const ILETI = {
  bozuk: ' okunamadı; özgün hâli “%” adıyla ayrıca saklandı.',
  karakter: ' geçersiz karakterler içeriyor; özgün hâli “%” adıyla ayrıca saklandı.',
  buyuk: ' 40 MB sınırını aşıyor (# MB) ve okunmadı; dosya olduğu gibi “%” adıyla saklandı.',
};

// Handles a stored text found unusable: kept aside once per stored file, the user told once.
// Resolves with false when the file changed since it was looked at (the caller reads again).
function bozukBul(ad, tur, bilgi, metin) {
  const d = durumu(ad);
  const damga = bilgi ? bilgi.damga : null;
  // Without a stamp from the host the text itself tells whether this is the same file.
  if (d.bozuk && (damga !== null ? d.damga === damga : d.metin === metin)) return Promise.resolve(true);
  const belgeAdi = BELGELER[ad].ad;
  return ayir(ad, damga, metin).then((ayri) => {
    if (!ayri) {
      return hostBilgi(ad, false).then((simdi) => {
        if (simdi && damga !== null && simdi.damga !== damga) return false;
        d.bozuk = tur;
        d.ayri = '';
        d.damga = damga;
        d.metin = damga === null ? metin : '';
        if (!d.korunuyor) bildir(belgeAdi + ' okunamadı ve ayrıca saklanamadı; üzerine yazılmayacak.', 'h');
        d.korunuyor = true;
        return true;
      });
    }
    d.bozuk = tur;
    d.ayri = ayri;
    d.damga = damga;
    d.metin = damga === null ? metin : '';
    d.korunuyor = false;
    const mb = bilgi ? String(Math.round(bilgi.boyut / 1048576)) : '';
    bildir(belgeAdi + ILETI[tur].replace('#', mb).replace('%', ayri), 'h');
    return true;
  });
}

function varsayilanCoz(metin) {
  return JSON.parse(metin);
}

// Ends one reading of a document with its verdict `tur`: a usable or missing document
// clears what was found wrong with it before; an unusable known one is kept aside
// (bozukBul). Resolves with sonuc, or with what `yeniden()` gives when the file changed
// while it was being kept aside and there are readings left.
function okumaBitir(ad, sonuc, tur, bilgi, metin, kalan, yeniden) {
  sonuc.durum = tur;
  if (!Object.prototype.hasOwnProperty.call(BELGELER, ad)) return sonuc;
  if (tur === 'tamam' || tur === 'yok') {
    const d = durumu(ad);
    d.bozuk = '';
    d.ayri = '';
    d.korunuyor = false;
    d.damga = sonuc.damga;
    d.metin = '';
    return sonuc;
  }
  return bozukBul(ad, tur, bilgi, metin).then((ayni) => (ayni || kalan <= 0 ? sonuc : yeniden()));
}

// Reads a document with what the pages need besides its value: { deger, metin, damga, durum }.
// durum: 'yok' (missing or empty), 'tamam', 'ayni' (the stored file still has the stamp
// secenek.onceki: nothing was read), 'bozuk' (not JSON or not of the document's shape),
// 'karakter' (readable, but its file is not UTF-8) or 'buyuk' (over the write limit, not read).
// A known document found 'bozuk', 'karakter' or 'buyuk' is kept aside by bozukBul.
// secenek.coz may replace JSON.parse (it may return a promise); secenek.gecerli the shape check.
function belgeOku(ad, secenek) {
  secenek = secenek || {};
  const bilinen = Object.prototype.hasOwnProperty.call(BELGELER, ad) ? BELGELER[ad] : null;
  const gecerli = secenek.gecerli || (bilinen ? bilinen.gecerli : null);
  const coz = secenek.coz || varsayilanCoz;
  return (function dene(kalan) {
    let bilgi = null;
    const sonuc = { deger: null, metin: '', damga: null, durum: 'yok' };
    const bitir = (tur) => okumaBitir(ad, sonuc, tur, bilgi, sonuc.metin, kalan, () => dene(kalan - 1));
    return hostBilgi(ad, false).then((b) => {
      bilgi = b;
      if (b) {
        sonuc.damga = b.damga;
        if (b.damga === '') return bitir('yok');
        if (secenek.onceki && b.damga === secenek.onceki) {
          sonuc.durum = 'ayni';
          return sonuc;
        }
        if (b.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
      }
      return hamMetin(ad).then((metin) => {
        sonuc.metin = metin;
        if (metin === '') return bitir('yok');
        return Promise.resolve()
          .then(() => coz(metin))
          .then(
            (v) => {
              if (gecerli && !gecerli(v)) return bitir('bozuk');
              sonuc.deger = v;
              if (!bilinen || !b || metin.indexOf('\uFFFD') < 0) return bitir('tamam');
              // A replacement character may stand for bytes that were not UTF-8 on the disk.
              return hostBilgi(ad, true).then((b2) =>
                bitir(b2 && b2.damga === b.damga && b2.utf8 === false ? 'karakter' : 'tamam'),
              );
            },
            () => bitir('bozuk'),
          );
      });
    });
  })(2);
}

function parcaliHostMu() {
  return yerelMi && typeof kok.zkVeriAc === 'function' && typeof kok.zkVeriParca === 'function';
}

// A large document read a piece at a time, for pages that take it apart as it comes (a
// list of 100 000 products is never one text in the page): the host reads the file on a
// thread of its own and hands it over in pieces. Resolves with { durum, ozet, damga }:
// durum as belgeOku's, or 'hata' when the host failed midway (nothing can be said then).
// `ozet` tells this text from any other; given back as secenek.onceki, a text that is still
// stored is not read again ('ayni'). The page's part:
//   secenek.basla()   before each reading (a reading may start again, see okumaBitir);
//   secenek.parca(p)  each piece in order; the next is asked for once its promise settles;
//   secenek.gecerli() after the last piece: (a promise of) whether what came is usable.
// 'karakter' comes after a usable text, which the page may keep using.
function belgeParcaliOku(ad, secenek) {
  const bos = () => {};
  const basla = secenek.basla || bos,
    parca = secenek.parca || bos;
  const gecerli = secenek.gecerli || (() => true);
  return (function dene(kalan) {
    const sonuc = { durum: 'yok', ozet: '', damga: null };
    let bilgi = null,
      metin = '';
    const bitir = (tur) => okumaBitir(ad, sonuc, tur, bilgi, metin, kalan, () => dene(kalan - 1));
    basla();
    if (!parcaliHostMu()) {
      // Without a host that gives pieces: the whole text as one piece, its digest the text.
      return hostBilgi(ad, false).then((b) => {
        bilgi = b;
        if (b) {
          sonuc.damga = b.damga;
          if (b.damga === '') return bitir('yok');
          if (b.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
        }
        return hamMetin(ad).then((t) => {
          metin = t;
          sonuc.ozet = t;
          if (t === '') return bitir('yok');
          if (secenek.onceki && t === secenek.onceki) {
            sonuc.durum = 'ayni';
            return sonuc;
          }
          return Promise.resolve(parca(t))
            .then(gecerli)
            .then((iyi) => {
              if (!iyi) return bitir('bozuk');
              if (!b || t.indexOf('\uFFFD') < 0) return bitir('tamam');
              return hostBilgi(ad, true).then((b2) =>
                bitir(b2 && b2.damga === b.damga && b2.utf8 === false ? 'karakter' : 'tamam'),
              );
            });
        });
      });
    }
    return hostCagir(() => kok.zkVeriAc(ad, secenek.onceki || ''), null).then((a) => {
      if (!nesneMi(a) || typeof a.damga !== 'string') {
        sonuc.durum = 'hata';
        return sonuc;
      }
      bilgi = { damga: a.damga, boyut: Number(a.boyut) || 0 };
      sonuc.damga = a.damga;
      sonuc.ozet = String(a.ozet || '');
      if (a.ayni === true) {
        sonuc.durum = 'ayni';
        return sonuc;
      }
      if (!a.oturum) {
        if (a.damga !== '' && bilgi.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
        return bitir('yok');
      }
      return (function sonraki() {
        return hostCagir(() => kok.zkVeriParca(a.oturum), null).then((p) => {
          if (typeof p !== 'string') {
            sonuc.durum = 'hata';
            return sonuc;
          }
          if (p === '') {
            return Promise.resolve(gecerli()).then((iyi) =>
              bitir(!iyi ? 'bozuk' : a.utf8 === false ? 'karakter' : 'tamam'),
            );
          }
          return Promise.resolve(parca(p)).then(sonraki);
        });
      })();
    });
  })(2);
}

function oku(ad) {
  return belgeOku(ad).then(
    (b) => b.deger,
    () => null,
  );
}

// What was found wrong with a document at its last reading: { bozuk, ayri, korunuyor }.
function belgeDurumu(ad) {
  const d = durumu(ad);
  return { bozuk: d.bozuk, ayri: d.ayri, korunuyor: d.korunuyor };
}

// Serialises at the moment it runs, so pages may keep changing records after calling yaz.
function yazimAdimi(ad, deger) {
  // An unreadable text that could not be kept aside is never written over.
  if (durumlar[ad] && durumlar[ad].korunuyor) return Promise.resolve(false);
  let metin;
  try {
    metin = JSON.stringify(deger);
  } catch (e) {
    return Promise.resolve(false);
  }
  if (metin === undefined) metin = 'null';
  if (yerelMi) {
    return hostCagir(() => kok.zkVeriYaz(ad, metin), false);
  }
  try {
    yerelDepo().setItem(ONEK + ad, metin);
  } catch (e) {
    /* quota or storage disabled: dropped */
  }
  return Promise.resolve(true);
}

function yaz(ad, deger, hemen) {
  const eski = bekleyen[ad];
  if (eski !== undefined) {
    clearTimeout(eski);
    delete bekleyen[ad];
  }
  if (hemen) return yazimAdimi(ad, deger);
  bekleyen[ad] = setTimeout(() => {
    delete bekleyen[ad];
    yazimAdimi(ad, deger);
  }, BEKLEME_MS);
  return Promise.resolve(true);
}

function disaKaydet(ad, metin) {
  if (yerelMi) {
    return hostCagir(() => kok.zkDisaKaydet(ad, metin), '');
  }
  const belge = kok.document;
  const blob = new kok.Blob(['\uFEFF', metin === null || metin === undefined ? '' : String(metin)], {
    type: 'text/csv',
  });
  const adres = kok.URL.createObjectURL(blob);
  const a = belge.createElement('a');
  a.href = adres;
  a.download = ad;
  a.style.display = 'none';
  belge.body.appendChild(a);
  a.click();
  a.remove();
  // Revoking at once can cancel the download before it starts.
  setTimeout(() => {
    kok.URL.revokeObjectURL(adres);
  }, 10000);
  return Promise.resolve(ad);
}
