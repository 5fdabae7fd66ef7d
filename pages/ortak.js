/* ZELKA local programs: shared page library (storage, numbers and money, notices,
   barcodes, spreadsheet import and CSV export). A plain script: it defines only the
   globals __msKabuk and ZK, and touches the page only when one of its operations is
   called, so it also loads outside a browser. */
(function (kok) {
  'use strict';

  // The injected window script leaves shortcuts and Ctrl+wheel zoom to the page while this is true.
  kok.__msKabuk = true;

  // Decided once: the host binds zkVeri before any page script runs.
  var yerelMi = typeof kok.zkVeri === 'function';

  /* ---------- text helpers ---------- */

  var ESC_TABLO = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  var ESC_DESEN = /[&<>"']/g;
  var ESC_VAR = /[&<>"']/;
  function escKarakter(c) { return ESC_TABLO[c]; }

  function esc(v) {
    if (v === null || v === undefined) return '';
    var s = String(v);
    return ESC_VAR.test(s) ? s.replace(ESC_DESEN, escKarakter) : s;
  }

  // Plain ASCII without a capital I lower-cases the same under Turkish rules; skip the locale call then.
  var TR_OZEL = /[I\u0080-\uffff]/;
  function kucuk(v) {
    if (v === null || v === undefined) return '';
    var s = String(v);
    return TR_OZEL.test(s) ? s.toLocaleLowerCase('tr-TR') : s.toLowerCase();
  }

  /* ---------- numbers and money ---------- */

  var SAYI_TEMIZ = /₺|\s+|tl/gi;
  var SAYI_TR = /,\d{1,3}$/;
  // A leading "0," or "0." is a decimal point, never a thousands group (0,250 is a quarter).
  var SAYI_EN = /^[1-9]\d{0,2}(?:,\d{3})+(?:\.\d+)?$/;
  var SAYI_NOKTALI = /^-?[1-9]\d{0,2}(?:\.\d{3})+$/;
  var SAYI_BAS = /^-?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

  // Short cut for the forms most spreadsheet cells have: 1500, 12,5, 12,50, 1.234,50.
  // Gives what the general rules give, or -1 for anything else. Callers keep the text under
  // 16 characters, so the integer arithmetic stays exact and the one division rounds once.
  function sayiKisa(t, i, n) {
    var bas = i, v = 0, c = 0, grup = false;
    while (i < n && (c = t.charCodeAt(i)) >= 48 && c <= 57) { v = v * 10 + (c - 48); i++; }
    if (i === bas) return -1;
    if (i === n) return v;
    if (c === 46) {                       // thousands dots: groups of exactly three digits
      if (i - bas > 3) return -1;
      while (i < n && t.charCodeAt(i) === 46) {
        if (i + 3 >= n) return -1;
        for (var k = 1; k <= 3; k++) {
          c = t.charCodeAt(i + k);
          if (c < 48 || c > 57) return -1;
          v = v * 10 + (c - 48);
        }
        i += 4;
        grup = true;
      }
      if (!grup) return -1;
      if (i === n) return t.charCodeAt(bas) === 48 ? -1 : v;  // 15.000 is fifteen thousand
      c = t.charCodeAt(i);
    }
    if (c !== 44) return -1;
    var kesir = n - i - 1;                 // one or two decimals after the comma
    if (kesir < 1 || kesir > 2) return -1;
    for (var j = i + 1; j < n; j++) {
      c = t.charCodeAt(j);
      if (c < 48 || c > 57) return -1;
      v = v * 10 + (c - 48);
    }
    return kesir === 1 ? v / 10 : v / 100;
  }

  function sayi(v) {
    if (typeof v === 'number') return isFinite(v) ? v : 0;
    var t = v === null || v === undefined ? '' : String(v);
    if (t === '') return 0;
    if (t.length < 16) {
      var h = sayiKisa(t, 0, t.length);
      if (h >= 0) return h;
    }
    t = t.replace(SAYI_TEMIZ, '');
    if (t === '') return 0;
    if (SAYI_TR.test(t) && t.indexOf('.') >= 0) {
      t = t.replace(/\./g, '').replace(',', '.');          // 2.345,60
    } else if (SAYI_NOKTALI.test(t)) {
      t = t.replace(/\./g, '');                            // 15.000 and 1.234.567
    } else if (SAYI_EN.test(t)) {
      t = t.replace(/,/g, '');                              // 2,345.60 and 1,500
    } else {
      t = t.replace(',', '.');                              // 12,5
    }
    var m = SAYI_BAS.exec(t);
    if (!m) return 0;
    var x = +m[0];
    return isFinite(x) ? x : 0;
  }

  var paraBicim = null;
  function para(tutar, birimsiz) {
    var x = sayi(tutar);
    // Clean the binary noise first (1.005 * 100 is 100.4999…), then round halves up.
    var r = Math.round(parseFloat((x * 100).toPrecision(12))) / 100;
    if (r === 0 || !isFinite(r)) r = 0;                     // no "-0,00"
    if (!paraBicim) {
      paraBicim = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2, useGrouping: true });
    }
    var metin = paraBicim.format(r);
    return birimsiz ? metin : '₺' + metin;
  }

  // Per kilogram, per litre or per metre, as price labels must show it.
  function birimFiyat(u) {
    if (!u) return '';
    var m = sayi(u.miktar);
    var f = sayi(u.fiyat);
    if (!m || !f) return '';
    switch (u.birim) {
      case 'g': return para(f / m * 1000) + ' / kg';
      case 'ml': return para(f / m * 1000) + ' / lt';
      case 'kg': return para(f / m) + ' / kg';
      case 'lt': return para(f / m) + ' / lt';
      case 'm': return para(f / m) + ' / m';
      default: return '';
    }
  }

  // Time in base 36 plus five random base-36 characters. A bulk import makes thousands of ids
  // within one millisecond, where five random characters alone would collide now and then,
  // so ids already given out in the current millisecond are drawn again.
  var kimlikMs = -1;
  var kimlikVerilen = Object.create(null);
  function kimlik() {
    var simdi = Date.now();
    if (simdi !== kimlikMs) { kimlikMs = simdi; kimlikVerilen = Object.create(null); }
    var bas = simdi.toString(36);
    var id = bas;
    for (var deneme = 0; deneme < 1000; deneme++) {
      id = bas + Math.random().toString(36).slice(2, 7);
      if (!kimlikVerilen[id]) break;
    }
    kimlikVerilen[id] = true;
    return id;
  }

  /* ---------- documents ---------- */

  var ONEK = 'zk.';
  var BEKLEME_MS = 350;
  var bekleyen = Object.create(null);   // document name -> pending timer

  function yerelDepo() { return kok.localStorage; }

  // Calls a binding at once (so requests reach the host in call order); a binding that throws
  // or rejects yields the failure value the host itself would give.
  function hostCagir(cagri, basarisiz) {
    var sonuc;
    try { sonuc = cagri(); } catch (e) { return Promise.resolve(basarisiz); }
    return Promise.resolve(sonuc).then(null, function () { return basarisiz; });
  }

  /* ---------- documents that cannot be read ---------- */

  // The write limit of the host; a longer stored text is not read at all.
  var EN_BUYUK_BELGE = 41943040;

  function nesneMi(v) { return v !== null && typeof v === 'object' && !Array.isArray(v); }
  function istatistikMi(v) {
    if (!nesneMi(v)) return false;
    if (!('o' in v)) return Object.keys(v).length === 0;
    return nesneMi(v.o) && (v.y === undefined || v.y === null || nesneMi(v.y));
  }

  // The documents of the two programs: how a usable one looks, and how the user calls it.
  // Any other text under these names would be lost at the next save, so it is kept aside.
  var BELGELER = {
    urunler: { ad: 'Kayıtlı ürün listesi', gecerli: Array.isArray },
    'etiket-ayar': { ad: 'Etiket ayarları', gecerli: nesneMi },
    'fiyat-ayar': { ad: 'Kiosk ayarları', gecerli: nesneMi },
    'fiyat-istatistik': { ad: 'Okutma istatistiği', gecerli: istatistikMi }
  };

  // Per document: what was found wrong with the stored text, under which name it was kept
  // aside, and whether saving is held back because it could not be kept.
  var durumlar = Object.create(null);
  function durumu(ad) {
    return durumlar[ad] || (durumlar[ad] = { bozuk: '', ayri: '', damga: null, metin: '', korunuyor: false });
  }

  function ikiHane(n) { return (n < 10 ? '0' : '') + n; }
  function ayriAd(ad, t) {
    return ad.slice(0, 17) + '-bozuk-' + t.getFullYear() + ikiHane(t.getMonth() + 1) + ikiHane(t.getDate()) + '-' +
      ikiHane(t.getHours()) + ikiHane(t.getMinutes());
  }

  // The stored file's state from the host: { damga, boyut, utf8 }; null where the host cannot tell.
  function hostBilgi(ad, utf8) {
    if (!yerelMi || typeof kok.zkVeriBilgi !== 'function') return Promise.resolve(null);
    return hostCagir(function () { return kok.zkVeriBilgi(ad, !!utf8); }, null).then(function (b) {
      return nesneMi(b) && typeof b.damga === 'string' ? b : null;
    });
  }

  function hamMetin(ad) {
    if (yerelMi) {
      return hostCagir(function () { return kok.zkVeri(ad); }, '').then(function (t) { return typeof t === 'string' ? t : ''; });
    }
    try { return Promise.resolve(yerelDepo().getItem(ONEK + ad) || ''); } catch (e) { return Promise.resolve(''); }
  }

  // Keeps the stored text aside under a dated name. The host keeps the file itself (the text
  // that reached the page may already have lost bytes on the way); the name of the copy, or ''.
  function ayir(ad, damga, metin) {
    if (yerelMi && typeof kok.zkVeriAyir === 'function') {
      return hostCagir(function () { return kok.zkVeriAyir(ad, damga || ''); }, '').then(function (r) {
        return typeof r === 'string' ? r : '';
      });
    }
    var kok1 = ayriAd(ad, new Date());
    return (function dene(i) {
      var aday = i < 2 ? kok1 : kok1 + '-' + i;
      if (i > 99) return Promise.resolve('');
      return hamMetin(aday).then(function (onceki) {
        if (onceki === metin) return aday;
        if (onceki !== '') return dene(i + 1);
        if (yerelMi) return hostCagir(function () { return kok.zkVeriYaz(aday, metin); }, false).then(function (ok) { return ok === true ? aday : ''; });
        try { yerelDepo().setItem(ONEK + aday, metin); return yerelDepo().getItem(ONEK + aday) === metin ? aday : ''; } catch (e) { return ''; }
      });
    })(1);
  }

  var ILETI = {
    bozuk: ' okunamadı; özgün hâli “%” adıyla ayrıca saklandı.',
    karakter: ' geçersiz karakterler içeriyor; özgün hâli “%” adıyla ayrıca saklandı.',
    buyuk: ' 40 MB sınırını aşıyor (# MB) ve okunmadı; dosya olduğu gibi “%” adıyla saklandı.'
  };

  // Handles a stored text found unusable: kept aside once per stored file, the user told once.
  // Resolves with false when the file changed since it was looked at (the caller reads again).
  function bozukBul(ad, tur, bilgi, metin) {
    var d = durumu(ad);
    var damga = bilgi ? bilgi.damga : null;
    // Without a stamp from the host the text itself tells whether this is the same file.
    if (d.bozuk && (damga !== null ? d.damga === damga : d.metin === metin)) return Promise.resolve(true);
    var belgeAdi = BELGELER[ad].ad;
    return ayir(ad, damga, metin).then(function (ayri) {
      if (!ayri) {
        return hostBilgi(ad, false).then(function (simdi) {
          if (simdi && damga !== null && simdi.damga !== damga) return false;
          d.bozuk = tur; d.ayri = ''; d.damga = damga; d.metin = damga === null ? metin : '';
          if (!d.korunuyor) bildir(belgeAdi + ' okunamadı ve ayrıca saklanamadı; üzerine yazılmayacak.', 'h');
          d.korunuyor = true;
          return true;
        });
      }
      d.bozuk = tur; d.ayri = ayri; d.damga = damga; d.metin = damga === null ? metin : ''; d.korunuyor = false;
      var mb = bilgi ? String(Math.round(bilgi.boyut / 1048576)) : '';
      bildir(belgeAdi + ILETI[tur].replace('#', mb).replace('%', ayri), 'h');
      return true;
    });
  }

  function varsayilanCoz(metin) { return JSON.parse(metin); }

  // Ends one reading of a document with its verdict `tur`: a usable or missing document
  // clears what was found wrong with it before; an unusable known one is kept aside
  // (bozukBul). Resolves with sonuc, or with what `yeniden()` gives when the file changed
  // while it was being kept aside and there are readings left.
  function okumaBitir(ad, sonuc, tur, bilgi, metin, kalan, yeniden) {
    sonuc.durum = tur;
    if (!Object.prototype.hasOwnProperty.call(BELGELER, ad)) return sonuc;
    if (tur === 'tamam' || tur === 'yok') {
      var d = durumu(ad);
      d.bozuk = ''; d.ayri = ''; d.korunuyor = false; d.damga = sonuc.damga; d.metin = '';
      return sonuc;
    }
    return bozukBul(ad, tur, bilgi, metin).then(function (ayni) {
      return ayni || kalan <= 0 ? sonuc : yeniden();
    });
  }

  // Reads a document with what the pages need besides its value: { deger, metin, damga, durum }.
  // durum: 'yok' (missing or empty), 'tamam', 'ayni' (the stored file still has the stamp
  // secenek.onceki: nothing was read), 'bozuk' (not JSON or not of the document's shape),
  // 'karakter' (readable, but its file is not UTF-8) or 'buyuk' (over the write limit, not read).
  // A known document found 'bozuk', 'karakter' or 'buyuk' is kept aside by bozukBul.
  // secenek.coz may replace JSON.parse (it may return a promise); secenek.gecerli the shape check.
  function belgeOku(ad, secenek) {
    secenek = secenek || {};
    var bilinen = Object.prototype.hasOwnProperty.call(BELGELER, ad) ? BELGELER[ad] : null;
    var gecerli = secenek.gecerli || (bilinen ? bilinen.gecerli : null);
    var coz = secenek.coz || varsayilanCoz;
    return (function dene(kalan) {
      var bilgi = null;
      var sonuc = { deger: null, metin: '', damga: null, durum: 'yok' };
      var bitir = function (tur) {
        return okumaBitir(ad, sonuc, tur, bilgi, sonuc.metin, kalan, function () { return dene(kalan - 1); });
      };
      return hostBilgi(ad, false).then(function (b) {
        bilgi = b;
        if (b) {
          sonuc.damga = b.damga;
          if (b.damga === '') return bitir('yok');
          if (secenek.onceki && b.damga === secenek.onceki) { sonuc.durum = 'ayni'; return sonuc; }
          if (b.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
        }
        return hamMetin(ad).then(function (metin) {
          sonuc.metin = metin;
          if (metin === '') return bitir('yok');
          return Promise.resolve().then(function () { return coz(metin); }).then(function (v) {
            if (gecerli && !gecerli(v)) return bitir('bozuk');
            sonuc.deger = v;
            if (!bilinen || !b || metin.indexOf('\uFFFD') < 0) return bitir('tamam');
            // A replacement character may stand for bytes that were not UTF-8 on the disk.
            return hostBilgi(ad, true).then(function (b2) {
              return bitir(b2 && b2.damga === b.damga && b2.utf8 === false ? 'karakter' : 'tamam');
            });
          }, function () { return bitir('bozuk'); });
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
    var bos = function () {};
    var basla = secenek.basla || bos, parca = secenek.parca || bos;
    var gecerli = secenek.gecerli || function () { return true; };
    return (function dene(kalan) {
      var sonuc = { durum: 'yok', ozet: '', damga: null };
      var bilgi = null, metin = '';
      var bitir = function (tur) {
        return okumaBitir(ad, sonuc, tur, bilgi, metin, kalan, function () { return dene(kalan - 1); });
      };
      basla();
      if (!parcaliHostMu()) {
        // Without a host that gives pieces: the whole text as one piece, its digest the text.
        return hostBilgi(ad, false).then(function (b) {
          bilgi = b;
          if (b) {
            sonuc.damga = b.damga;
            if (b.damga === '') return bitir('yok');
            if (b.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
          }
          return hamMetin(ad).then(function (t) {
            metin = t;
            sonuc.ozet = t;
            if (t === '') return bitir('yok');
            if (secenek.onceki && t === secenek.onceki) { sonuc.durum = 'ayni'; return sonuc; }
            return Promise.resolve(parca(t)).then(gecerli).then(function (iyi) {
              if (!iyi) return bitir('bozuk');
              if (!b || t.indexOf('\uFFFD') < 0) return bitir('tamam');
              return hostBilgi(ad, true).then(function (b2) {
                return bitir(b2 && b2.damga === b.damga && b2.utf8 === false ? 'karakter' : 'tamam');
              });
            });
          });
        });
      }
      return hostCagir(function () { return kok.zkVeriAc(ad, secenek.onceki || ''); }, null).then(function (a) {
        if (!nesneMi(a) || typeof a.damga !== 'string') { sonuc.durum = 'hata'; return sonuc; }
        bilgi = { damga: a.damga, boyut: Number(a.boyut) || 0 };
        sonuc.damga = a.damga;
        sonuc.ozet = String(a.ozet || '');
        if (a.ayni === true) { sonuc.durum = 'ayni'; return sonuc; }
        if (!a.oturum) {
          if (a.damga !== '' && bilgi.boyut > EN_BUYUK_BELGE) return bitir('buyuk');
          return bitir('yok');
        }
        return (function sonraki() {
          return hostCagir(function () { return kok.zkVeriParca(a.oturum); }, null).then(function (p) {
            if (typeof p !== 'string') { sonuc.durum = 'hata'; return sonuc; }
            if (p === '') {
              return Promise.resolve(gecerli()).then(function (iyi) {
                return bitir(!iyi ? 'bozuk' : a.utf8 === false ? 'karakter' : 'tamam');
              });
            }
            return Promise.resolve(parca(p)).then(sonraki);
          });
        })();
      });
    })(2);
  }

  function oku(ad) {
    return belgeOku(ad).then(function (b) { return b.deger; }, function () { return null; });
  }

  // What was found wrong with a document at its last reading: { bozuk, ayri, korunuyor }.
  function belgeDurumu(ad) {
    var d = durumu(ad);
    return { bozuk: d.bozuk, ayri: d.ayri, korunuyor: d.korunuyor };
  }

  // Serialises at the moment it runs, so pages may keep changing records after calling yaz.
  function yazimAdimi(ad, deger) {
    // An unreadable text that could not be kept aside is never written over.
    if (durumlar[ad] && durumlar[ad].korunuyor) return Promise.resolve(false);
    var metin;
    try {
      metin = JSON.stringify(deger);
    } catch (e) {
      return Promise.resolve(false);
    }
    if (metin === undefined) metin = 'null';
    if (yerelMi) {
      return hostCagir(function () { return kok.zkVeriYaz(ad, metin); }, false);
    }
    try { yerelDepo().setItem(ONEK + ad, metin); } catch (e) { /* quota or storage disabled: dropped */ }
    return Promise.resolve(true);
  }

  function yaz(ad, deger, hemen) {
    var eski = bekleyen[ad];
    if (eski !== undefined) {
      clearTimeout(eski);
      delete bekleyen[ad];
    }
    if (hemen) return yazimAdimi(ad, deger);
    bekleyen[ad] = setTimeout(function () {
      delete bekleyen[ad];
      yazimAdimi(ad, deger);
    }, BEKLEME_MS);
    return Promise.resolve(true);
  }

  function disaKaydet(ad, metin) {
    if (yerelMi) {
      return hostCagir(function () { return kok.zkDisaKaydet(ad, metin); }, '');
    }
    var belge = kok.document;
    var blob = new kok.Blob(['\uFEFF', metin === null || metin === undefined ? '' : String(metin)], { type: 'text/csv' });
    var adres = kok.URL.createObjectURL(blob);
    var a = belge.createElement('a');
    a.href = adres;
    a.download = ad;
    a.style.display = 'none';
    belge.body.appendChild(a);
    a.click();
    a.remove();
    // Revoking at once can cancel the download before it starts.
    setTimeout(function () { kok.URL.revokeObjectURL(adres); }, 10000);
    return Promise.resolve(ad);
  }

  /* ---------- notices ---------- */

  function bildir(mesaj, tur) {
    var belge = kok.document;
    var kutu = belge.getElementById('bildirim');
    if (!kutu) {
      kutu = belge.createElement('div');
      kutu.id = 'bildirim';
      belge.body.appendChild(kutu);
    }
    var n = belge.createElement('div');
    n.className = tur ? 'bld ' + tur : 'bld';
    n.textContent = mesaj === null || mesaj === undefined ? '' : String(mesaj);
    kutu.appendChild(n);
    setTimeout(function () {
      n.classList.add('git');
      setTimeout(function () { n.remove(); }, 400);
    }, 3200);
  }

  /* ---------- barcodes ---------- */

  // EAN digit patterns, modules left to right, 1 = bar.
  var EAN_L = ['0001101', '0011001', '0010011', '0111101', '0100011',
               '0110001', '0101111', '0111011', '0110111', '0001011'];
  var EAN_G = ['0100111', '0110011', '0011011', '0100001', '0011101',
               '0111001', '0000101', '0010001', '0001001', '0010111'];
  var EAN_R = ['1110010', '1100110', '1101100', '1000010', '1011100',
               '1001110', '1010000', '1000100', '1001000', '1110100'];
  // EAN-13: the leading digit chooses odd (L) or even (G) parity for the six left-hand digits.
  var EAN13_PARITE = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG',
                      'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

  // Code 128 bar/space widths of the symbol values 0–106 (bar first; the stop has a final bar).
  var C128 = [
    '212222', '222122', '222221', '121223', '121322', '131222', '122213', '122312', '132212', '221213',
    '221312', '231212', '112232', '122132', '122231', '113222', '123122', '123221', '223211', '221132',
    '221231', '213212', '223112', '312131', '311222', '321122', '321221', '312212', '322112', '322211',
    '212123', '212321', '232121', '111323', '131123', '131321', '112313', '132113', '132311', '211313',
    '231113', '231311', '112133', '112331', '132131', '113123', '113321', '133121', '313121', '211331',
    '231131', '213113', '213311', '213131', '311123', '311321', '331121', '312113', '312311', '332111',
    '314111', '221411', '431111', '111224', '111422', '121124', '121421', '141122', '141221', '112214',
    '112412', '122114', '122411', '142112', '142211', '241211', '221114', '413111', '241112', '134111',
    '111242', '121142', '121241', '114212', '124112', '124211', '411212', '421112', '421211', '212141',
    '214121', '412121', '111143', '111341', '131141', '114113', '114311', '411113', '411311', '113141',
    '114131', '311141', '411131', '211412', '211214', '211232', '2331112'
  ];
  var C128_BASLA_B = 104;
  var C128_BASLA_C = 105;
  var C128_DUR = 106;

  var RAKAMLAR = /^\d+$/;

  function eanKontrol(rakamlar) {
    var s = String(rakamlar);
    var toplam = 0;
    for (var i = s.length - 1, k = 0; i >= 0; i--, k++) {
      var d = s.charCodeAt(i) - 48;
      toplam += k % 2 === 0 ? d * 3 : d;
    }
    return (10 - toplam % 10) % 10;
  }

  function eanTamamla(s, uzunluk) {
    if (s.length === uzunluk - 1 && RAKAMLAR.test(s)) s += eanKontrol(s);
    if (s.length !== uzunluk || !RAKAMLAR.test(s)) return null;
    if (eanKontrol(s.slice(0, -1)) !== +s.charAt(uzunluk - 1)) return null;
    return s;
  }

  function ean13(metin) {
    var s = eanTamamla(String(metin), 13);
    if (s === null) return null;
    var parite = EAN13_PARITE[+s.charAt(0)];
    var bit = '101';
    for (var i = 1; i <= 6; i++) {
      var d = +s.charAt(i);
      bit += parite.charAt(i - 1) === 'L' ? EAN_L[d] : EAN_G[d];
    }
    bit += '01010';
    for (var j = 7; j <= 12; j++) bit += EAN_R[+s.charAt(j)];
    bit += '101';
    return { bit: bit, yazi: s, tur: 'ean13' };
  }

  function ean8(metin) {
    var s = eanTamamla(String(metin), 8);
    if (s === null) return null;
    var bit = '101';
    for (var i = 0; i < 4; i++) bit += EAN_L[+s.charAt(i)];
    bit += '01010';
    for (var j = 4; j < 8; j++) bit += EAN_R[+s.charAt(j)];
    bit += '101';
    return { bit: bit, yazi: s, tur: 'ean8' };
  }

  function genislikBit(desen) {
    var bit = '';
    for (var i = 0; i < desen.length; i++) {
      var w = desen.charCodeAt(i) - 48;
      bit += (i % 2 === 0 ? '1111' : '0000').slice(0, w);
    }
    return bit;
  }

  function code128(metin) {
    var s = String(metin);
    if (s === '') return null;
    for (var i = 0; i < s.length; i++) {
      var c = s.charCodeAt(i);
      if (c < 32 || c > 126) return null;
    }
    var degerler;
    if (s.length >= 4 && s.length % 2 === 0 && RAKAMLAR.test(s)) {
      degerler = [C128_BASLA_C];
      for (var p = 0; p < s.length; p += 2) degerler.push(+s.substr(p, 2));
    } else {
      degerler = [C128_BASLA_B];
      for (var q = 0; q < s.length; q++) degerler.push(s.charCodeAt(q) - 32);
    }
    var kontrol = degerler[0];
    for (var k = 1; k < degerler.length; k++) kontrol += degerler[k] * k;
    degerler.push(kontrol % 103, C128_DUR);
    var bit = '';
    for (var m = 0; m < degerler.length; m++) bit += genislikBit(C128[degerler[m]]);
    return { bit: bit, yazi: s, tur: 'code128' };
  }

  function barkodCoz(metin) {
    var s = metin === null || metin === undefined ? '' : String(metin).trim();
    if (s.length === 13 || (s.length === 12 && RAKAMLAR.test(s))) return ean13(s) || code128(s);
    if ((s.length === 8 || s.length === 7) && RAKAMLAR.test(s)) return ean8(s) || code128(s);
    return code128(s);
  }

  var BOSLUK = 9;        // quiet zone each side, in modules
  var BAR_BOY = 46;
  var KILAVUZ_EK = 5;    // EAN guard bars reach into the text line

  function kilavuzMu(tur, i, n) {
    if (tur === 'ean13') return i < 3 || (i >= 45 && i <= 49) || i >= n - 3;
    if (tur === 'ean8') return i < 3 || (i >= 31 && i <= 35) || i >= n - 3;
    return false;
  }

  function barkodSvg(metin, metinli) {
    var b = barkodCoz(metin);
    if (!b) return '';
    var bit = b.bit;
    var n = bit.length;
    var w = n + 2 * BOSLUK;
    var yol = [];
    for (var i = 0; i < n;) {
      if (bit.charCodeAt(i) !== 49) { i++; continue; }
      var j = i;
      while (j < n && bit.charCodeAt(j) === 49) j++;
      var boy = kilavuzMu(b.tur, i, n) ? BAR_BOY + KILAVUZ_EK : BAR_BOY;
      yol.push('M' + (BOSLUK + i) + ',0h' + (j - i) + 'v' + boy + 'h-' + (j - i) + 'z');
      i = j;
    }
    var yazili = metinli !== false;
    var yukseklik = yazili ? BAR_BOY + 12 : BAR_BOY + KILAVUZ_EK;
    var ic = '<path fill="#000" shape-rendering="crispEdges" d="' + yol.join('') + '"/>';
    if (yazili) {
      var y = BAR_BOY + 10;
      if (b.tur === 'ean13') {
        var ortak = ' y="' + y + '" font-family="monospace" font-size="9.5"';
        ic += '<text x="4"' + ortak + ' text-anchor="start">' + b.yazi.charAt(0) + '</text>' +
              '<text x="33"' + ortak + ' text-anchor="middle" letter-spacing="1.6">' + b.yazi.slice(1, 7) + '</text>' +
              '<text x="79"' + ortak + ' text-anchor="middle" letter-spacing="1.6">' + b.yazi.slice(7) + '</text>';
      } else {
        ic += '<text x="' + (w / 2) + '" y="' + y + '" font-family="monospace" font-size="9" text-anchor="middle">' +
              esc(b.yazi) + '</text>';
      }
    }
    return '<svg class="bk" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + w + ' ' + yukseklik +
           '" preserveAspectRatio="none">' + ic + '</svg>';
  }

  /* ---------- spreadsheet import and CSV export ---------- */

  var ALAN = [
    ['barkod', ['barkod', 'barcode', 'ean', 'barkodu', 'barkod no', 'gtin']],
    ['ad', ['ad', 'adı', 'urun', 'ürün', 'ürün adı', 'urun adi', 'stok adı', 'stok adi', 'malzeme', 'açıklama', 'name', 'ürünadı']],
    ['fiyat', ['fiyat', 'satış fiyatı', 'satis fiyati', 'satış', 'price', 'perakende', 'perakende fiyat', 'kdv dahil fiyat', 'yeni fiyat']],
    ['eski', ['eski fiyat', 'eski', 'liste fiyatı', 'liste fiyati', 'önceki fiyat', 'old price']],
    ['birim', ['birim', 'unit', 'ölçü', 'olcu']],
    ['miktar', ['miktar', 'net miktar', 'gramaj', 'hacim', 'içerik']],
    ['mensei', ['menşe', 'mensei', 'menşei', 'üretim yeri', 'origin']],
    ['raf', ['raf', 'raf kodu', 'reyon', 'konum']],
    ['kategori', ['kategori', 'grup', 'stok grubu', 'category']]
  ];
  var ALAN_ADLARI = ALAN.map(function (a) { return a[0]; });
  var DISA_BASLIK = ['Barkod', 'Ürün adı', 'Fiyat', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori'];

  var SEKME = 9, NOKTALI_VIRGUL = 59, VIRGUL = 44, TIRNAK = 34, LF = 10, CR = 13;

  function ayracSec(s) {
    var sekme = 0, nv = 0, v = 0;
    for (var i = 0; i < s.length; i++) {
      var c = s.charCodeAt(i);
      if (c === LF || c === CR) break;
      if (c === SEKME) sekme++;
      else if (c === NOKTALI_VIRGUL) nv++;
      else if (c === VIRGUL) v++;
    }
    if (sekme >= nv && sekme >= v) return SEKME;   // also when none of them is there
    return nv >= v ? NOKTALI_VIRGUL : VIRGUL;
  }

  // The white space that String.prototype.trim removes.
  function boslukMu(c) {
    return c === 32 || (c >= 9 && c <= 13) || c === 160 || c === 5760 || (c >= 8192 && c <= 8202) ||
      c === 8232 || c === 8233 || c === 8239 || c === 8287 || c === 12288 || c === 65279;
  }

  // One split row, kept as positions in the text so that cells that are read as numbers
  // never become strings. Field k is s[bas[k], son[k]) unless quotes made it a built text
  // ozel[k]. The object is reused from row to row.
  function Satir(s) {
    this.s = s;
    this.n = 0;
    this.bas = [];
    this.son = [];
    this.ozel = [];
  }

  Satir.prototype.metin = function (k) {
    var o = this.ozel[k];
    return o !== null ? o : this.s.slice(this.bas[k], this.son[k]);
  };

  Satir.prototype.dizi = function () {
    var d = new Array(this.n);
    for (var k = 0; k < this.n; k++) d[k] = this.metin(k);
    return d;
  };

  // A row survives when some field holds more than white space.
  Satir.prototype.doluMu = function () {
    for (var k = 0; k < this.n; k++) {
      var o = this.ozel[k];
      if (o !== null) {
        if (o.trim() !== '') return true;
        continue;
      }
      for (var i = this.bas[k], son = this.son[k]; i < son; i++) {
        if (!boslukMu(this.s.charCodeAt(i))) return true;
      }
    }
    return false;
  };

  // Trimmed text of field k; empty for a column the row does not reach.
  Satir.prototype.hucre = function (k) {
    if (k < 0 || k >= this.n) return '';
    var o = this.ozel[k];
    if (o !== null) return o.trim();
    var s = this.s, a = this.bas[k], b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    return a === b ? '' : s.slice(a, b);
  };

  // Field k read with sayi, straight from the text when it has a common plain form.
  Satir.prototype.sayi = function (k) {
    if (k < 0 || k >= this.n) return 0;
    var o = this.ozel[k];
    if (o !== null) return sayi(o.trim());
    var s = this.s, a = this.bas[k], b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    if (a === b) return 0;
    if (b - a < 16) {
      var h = sayiKisa(s, a, b);
      if (h >= 0) return h;
    }
    return sayi(s.slice(a, b));
  };

  Satir.prototype.ekle = function (a, b, ozel) {
    var k = this.n++;
    this.bas[k] = a;
    this.son[k] = b;
    this.ozel[k] = ozel;
  };

  // Walks the text once. Special characters are found with indexOf (which the engine scans
  // fast) and fields are cut out between them, never built up character by character; the
  // next position of each special character is remembered until the walk passes it, so every
  // scan stays linear. satirVar gets each surviving row; the row object is reused afterwards.
  function csvGez(metin, satirVar) {
    var s = metin === null || metin === undefined ? '' : String(metin);
    if (s.charCodeAt(0) === 0xFEFF) s = s.slice(1);
    var n = s.length;
    var ayrac = String.fromCharCode(ayracSec(s));
    var satir = new Satir(s);
    var alan = '';       // text gathered for the field before the current run (after quotes)
    var parcali = false;
    var i = 0;           // start of the current unquoted run
    var sA = -1, sL = -1, sC = -1, sT = -1;    // next delimiter, LF, CR, quote at or after i
    for (;;) {
      if (sA < i) { sA = s.indexOf(ayrac, i); if (sA < 0) sA = n; }
      if (sL < i) { sL = s.indexOf('\n', i); if (sL < 0) sL = n; }
      if (sC < i) { sC = s.indexOf('\r', i); if (sC < 0) sC = n; }
      if (sT < i) { sT = s.indexOf('"', i); if (sT < 0) sT = n; }
      var j = sA;
      if (sL < j) j = sL;
      if (sC < j) j = sC;
      if (sT < j) j = sT;
      if (j >= n) break;
      if (j === sT) {
        // Quoted section: runs to the next lone quote; a doubled quote stands for one.
        alan += s.slice(i, j);
        parcali = true;
        var k = j + 1;
        for (;;) {
          var q = s.indexOf('"', k);
          if (q < 0) { alan += s.slice(k); k = n; break; }
          alan += s.slice(k, q);
          if (s.charCodeAt(q + 1) === TIRNAK) { alan += '"'; k = q + 2; continue; }
          k = q + 1;
          break;
        }
        i = k;
        if (i >= n) break;
        continue;
      }
      satir.ekle(i, j, parcali ? alan + s.slice(i, j) : null);
      alan = ''; parcali = false;
      i = j + 1;
      if (j !== sA) {
        if (j === sC && sL === i) i++;        // CR LF is one line break
        if (satir.doluMu()) satirVar(satir);
        satir.n = 0;
      }
    }
    satir.ekle(i, n, parcali ? alan + s.slice(i, n) : null);
    if (satir.doluMu()) satirVar(satir);
  }

  function csv(metin) {
    var satirlar = [];
    csvGez(metin, function (satir) { satirlar.push(satir.dizi()); });
    return satirlar;
  }

  var BASLIK_AYRAC = /[_.]+/g;
  var ESANLAM = (function () {
    var t = Object.create(null);
    ALAN.forEach(function (a) { a[1].forEach(function (e) { t[e] = a[0]; }); });
    return t;
  })();

  function sutunlar(baslik) {
    var yer = {};
    for (var i = 0; i < baslik.length; i++) {
      var ad = kucuk(baslik[i]).replace(BASLIK_AYRAC, ' ').trim();
      var alan = ESANLAM[ad];
      if (alan !== undefined && yer[alan] === undefined) yer[alan] = i;
    }
    return yer;
  }

  function birimCoz(v) {
    var k = kucuk(v);
    if (k.slice(0, 2) === 'kg' || k.slice(0, 4) === 'kilo') return 'kg';
    if (k === 'gr' || k === 'g' || k === 'gram') return 'g';
    if (k.charAt(0) === 'l') return 'lt';
    if (k.slice(0, 2) === 'ml' || k.slice(0, 9) === 'mililitre') return 'ml';
    if (k === 'm' || k === 'metre') return 'm';
    return 'adet';
  }

  var BOSLUKLAR = /\s+/g;
  var BOSLUK_VAR = /\s/;
  // A long number that a spreadsheet shows as 8,69E+12; other texts with "e+" are real barcodes.
  var BILIMSEL = /^\d+(?:[.,]\d+)?e\+\d+$/i;

  // Undoes the apostrophe that csvYaz puts before a text a spreadsheet would run as a formula.
  var ETKISIZ_FORMUL = /^'+[=+\-@]/;
  function formulGeri(t) {
    return t.charCodeAt(0) === 39 && ETKISIZ_FORMUL.test(t) ? t.slice(1) : t;
  }

  // Rows become import rows while the text is walked; nothing of a split row is kept.
  function urunleriCoz(metin) {
    var sonuc = [];
    var cB, cA, cF, cE, cBr, cM, cMe, cR, cK;
    var birimler = Object.create(null);    // unit words repeat; read each once
    var baslikta = true;

    function konumlar(yer) {
      var k = function (a) { return yer[a] === undefined ? -1 : yer[a]; };
      cB = k('barkod'); cA = k('ad'); cF = k('fiyat'); cE = k('eski'); cBr = k('birim');
      cM = k('miktar'); cMe = k('mensei'); cR = k('raf'); cK = k('kategori');
    }

    function satirOku(r) {
      var barkod = formulGeri(r.hucre(cB));
      if (barkod !== '' && BOSLUK_VAR.test(barkod)) barkod = barkod.replace(BOSLUKLAR, '');
      if (barkod.indexOf('+') > 0 && BILIMSEL.test(barkod)) {
        barkod = BigInt(Math.round(sayi(barkod))).toString();
      }
      var ad = formulGeri(r.hucre(cA));
      if (ad === '' && barkod === '') return;
      var birimHam = r.hucre(cBr);
      var birim = birimler[birimHam];
      if (birim === undefined) birim = birimler[birimHam] = birimCoz(birimHam);
      sonuc.push({
        barkod: barkod,
        ad: ad,
        fiyat: r.sayi(cF),
        eski: r.sayi(cE),
        birim: birim,
        miktar: r.sayi(cM),
        mensei: formulGeri(r.hucre(cMe)),
        raf: formulGeri(r.hucre(cR)),
        kategori: formulGeri(r.hucre(cK))
      });
    }

    csvGez(metin, function (r) {
      if (!baslikta) { satirOku(r); return; }
      baslikta = false;
      var yer = sutunlar(r.dizi());
      if (yer.ad === undefined && yer.fiyat === undefined) {
        // No header: fixed columns, and the first row is data too.
        konumlar({ barkod: 0, ad: 1, fiyat: 2, eski: 3 });
        satirOku(r);
      } else {
        konumlar(yer);
      }
    });
    return sonuc;
  }

  // A carriage return is quoted too: unquoted it would split the row when read back.
  var CSV_OZEL = /[;"\n\r]/;
  var TIRNAKLAR = /"/g;
  // Imported names reach the export; a spreadsheet opening it would run "=…", "+…", "-…" or
  // "@…" as a formula. Such texts get a leading apostrophe (one more when they already have
  // some), which urunleriCoz takes off again.
  var FORMUL = /^'*[=+\-@]/;

  function csvDeger(v) {
    if (v === null || v === undefined) return '';
    var s = String(v);
    if (FORMUL.test(s)) s = "'" + s;
    return CSV_OZEL.test(s) ? '"' + s.replace(TIRNAKLAR, '""') + '"' : s;
  }

  function csvYaz(urunler) {
    var satirlar = [DISA_BASLIK.join(';')];
    var liste = urunler || [];
    for (var i = 0; i < liste.length; i++) {
      var u = liste[i] || {};
      var eski = sayi(u.eski);
      var miktar = sayi(u.miktar);
      satirlar.push(
        csvDeger(u.barkod) + ';' +
        csvDeger(u.ad) + ';' +
        (u.fiyat === null || u.fiyat === undefined ? '' : para(u.fiyat, true)) + ';' +
        (eski === 0 ? '' : para(eski, true)) + ';' +
        csvDeger(u.birim) + ';' +
        (miktar === 0 ? '' : String(miktar)) + ';' +
        csvDeger(u.mensei) + ';' +
        csvDeger(u.raf) + ';' +
        csvDeger(u.kategori)
      );
    }
    return satirlar.join('\r\n');
  }

  /* ---------- JSON arrays in pieces ---------- */

  // Splits the text of a JSON array, fed in pieces of any size, into the texts of its
  // elements, each exactly as it stands in the text: a large stored list can then be read
  // a little at a time, and an element whose text did not change need not be parsed at all.
  // Only the structure is checked here (brackets, commas, strings); the caller parses the
  // elements, so every text JSON.parse rejects is rejected by the one or the other.
  //   ekle(parca, hedef) appends the elements completed by this piece to hedef;
  //   bitir() is true when the text was one whole array with nothing after it.
  var D_BAS = 0, D_ILK = 1, D_ELEMAN = 2, D_SONRA = 3, D_VIRGUL = 4, D_SON = 5, D_BOZUK = 6;
  function jsonBosluk(c) { return c === 32 || c === 10 || c === 13 || c === 9; }

  function diziBolucu() {
    var durum = D_BAS;
    var tampon = '';     // the unfinished element's text so far
    var tur = 0;         // of the element: 1 object or array, 2 string, 3 number or word
    var derinlik = 0, dizgide = false;

    // Index of the quote that closes a string whose text goes on at i; -1 when not in t yet.
    function dizgiSonu(t, i) {
      for (var j = t.indexOf('"', i); j >= 0; j = t.indexOf('"', j + 1)) {
        var k = j - 1;
        while (t.charCodeAt(k) === 92) k--;
        if ((j - k) % 2 === 1) return j;  // an even number of backslashes before it
      }
      return -1;
    }

    function ekle(parca, hedef) {
      if (durum === D_BOZUK) return;
      var t = tampon ? tampon + parca : parca;
      var n = t.length;
      var i = tampon.length;
      var bas = 0;
      while (i < n) {
        var c = t.charCodeAt(i);
        if (durum === D_ELEMAN) {
          if (dizgide) {
            var j = dizgiSonu(t, i);
            if (j < 0) { i = n; break; }
            dizgide = false;
            i = j + 1;
            if (tur === 2) { hedef.push(t.slice(bas, i)); durum = D_SONRA; }
            continue;
          }
          if (tur === 1) {
            if (c === 34) dizgide = true;
            else if (c === 123 || c === 91) derinlik++;
            else if ((c === 125 || c === 93) && --derinlik === 0) { hedef.push(t.slice(bas, i + 1)); durum = D_SONRA; }
            i++;
            continue;
          }
          // A number or a word ends where the next element or the array's end begins; one
          // with anything else in it fails the caller's parse.
          if (jsonBosluk(c) || c === 44 || c === 93) { hedef.push(t.slice(bas, i)); durum = D_SONRA; continue; }
          i++;
          continue;
        }
        i++;
        if (jsonBosluk(c)) continue;
        if (durum === D_BAS) {
          if (c !== 91) { durum = D_BOZUK; return; }
          durum = D_ILK;
        } else if (durum === D_ILK || durum === D_VIRGUL) {
          if (c === 93 && durum === D_ILK) { durum = D_SON; continue; }
          if (c === 93 || c === 44 || c === 125 || c === 58) { durum = D_BOZUK; return; }
          durum = D_ELEMAN;
          bas = i - 1;
          tur = c === 123 || c === 91 ? 1 : c === 34 ? 2 : 3;
          derinlik = tur === 1 ? 1 : 0;
          dizgide = tur === 2;
        } else if (durum === D_SONRA) {
          if (c === 44) durum = D_VIRGUL;
          else if (c === 93) durum = D_SON;
          else { durum = D_BOZUK; return; }
        } else {
          durum = D_BOZUK;  // anything after the array's end
          return;
        }
      }
      tampon = durum === D_ELEMAN ? t.slice(bas) : '';
    }

    return {
      ekle: ekle,
      bitir: function () { return durum === D_SON; }
    };
  }

  /* ---------- the library object ---------- */

  kok.ZK = {
    yerelMi: yerelMi,
    oku: oku,
    yaz: yaz,
    belgeOku: belgeOku,
    belgeParcaliOku: belgeParcaliOku,
    belgeDurumu: belgeDurumu,
    disaKaydet: disaKaydet,
    sayi: sayi,
    para: para,
    esc: esc,
    kucuk: kucuk,
    birimFiyat: birimFiyat,
    bildir: bildir,
    kimlik: kimlik,
    eanKontrol: eanKontrol,
    barkodCoz: barkodCoz,
    barkodSvg: barkodSvg,
    urunleriCoz: urunleriCoz,
    csvYaz: csvYaz,
    diziBolucu: diziBolucu,
    // Internals, reachable for tests and diagnostics; pages do not use them.
    _ic: {
      csv: csv,
      sutunlar: sutunlar,
      birimCoz: birimCoz,
      ean13: ean13,
      ean8: ean8,
      code128: code128,
      ALAN: ALAN,
      ALAN_ADLARI: ALAN_ADLARI,
      DISA_BASLIK: DISA_BASLIK,
      EAN_L: EAN_L,
      EAN_G: EAN_G,
      EAN_R: EAN_R,
      EAN13_PARITE: EAN13_PARITE,
      C128: C128,
      BEKLEME_MS: BEKLEME_MS,
      EN_BUYUK_BELGE: EN_BUYUK_BELGE
    }
  };
})(typeof window !== 'undefined' ? window : globalThis);
