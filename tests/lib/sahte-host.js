'use strict';
// The local program window's bindings over an in-memory document store, for every test and
// benchmark that runs a page without the program: the node tests call it on an object of
// bindings that they hand to the library as globals, the page tests and benchmarks inject
// it into the page before its scripts (addInitScript), and a benchmark may run it in a worker
// of its own, as the real host runs outside the page. It behaves as the real host does where
// a page can tell: every write is a new stamp, a document replaced by any means is too, a
// text over the write limit is not read, an unreadable document is kept aside once per text.
//
// One function with no reference outside itself, so that its text alone runs anywhere.
// Called with one argument (as addInitScript does) it binds onto the page's global object and
// leaves its state there as window.__host; `hedef` names another object to bind onto.
//
// belgeler: name -> text, or the file's raw bytes (Uint8Array, Buffer): a text reaches the
//   page as the bridge passes it (invalid UTF-8 as U+FFFD), zkVeriBilgi and zkVeriAyir work
//   on the bytes.
// secenek:
//   host: false       only zkTamEkran (a page opened in a browser, not by the program)
//   parcali: false    no bindings that read or write in pieces (an older host)
//   parca             characters a piece (default: a size that makes tests cross pieces)
//   parcaTut          every piece after a reading's first waits for h.parcalariBirak()
//   yanit             how answers come: 'zamanlayici' (a timer, default), 'kanal' (a task of
//                     its own each, as the real host's replies), 'sira' (node's setImmediate),
//                     'hemen' (at once, for a host in a worker that posts its own answers)
//   kopyala: false    answers are not copied through JSON as the bridge copies them
//   ozet: 'nesil'     digests number the texts written instead of hashing them (a host in a
//                     worker whose only writes are its own, where hashing 25 MB costs time)
//   ayirmaZamani      the clock of aside names (ms), else the current time
//   klasor            the documents folder exports are said to land in
function sahteHost({ belgeler = {}, secenek = {} } = {}, hedef) {
  const kuresel = hedef === undefined;
  const b = kuresel ? globalThis : hedef;
  const h = {
    belgeler: Object.assign({}, belgeler),
    yazimlar: [], // every write landed: { ad, metin } (and parcaSayisi when in pieces)
    disaKayitlar: [],
    cagrilar: [], // every call of a document binding: [binding, argument, ...] (no texts)
    reddedilen: 0, // conditional ends refused because the stored text had changed
    tamEkran: false,
    tamEkranCagri: 0,
    kapatildi: false,
    ayirmaHatasi: false, // true: keeping aside fails
    parca: secenek.parca || 65521,
    parcaHatasi: 0, // the n-th piece of a reading fails
  };
  if (kuresel) b.__host = h;
  const ADDESEN = /^[a-z0-9-]{1,40}$/;
  const EN_BUYUK = 40 * 1024 * 1024;
  const kopyala = secenek.kopyala !== false;
  const yanitla = {
    zamanlayici: (f) => setTimeout(f, 0),
    sira: (f) => setImmediate(f),
    hemen: (f) => f(),
    kanal: (() => {
      if (secenek.yanit !== 'kanal') return null;
      const kanal = new MessageChannel();
      const bekleyen = [];
      kanal.port1.onmessage = () => bekleyen.shift()();
      return (f) => {
        bekleyen.push(f);
        kanal.port2.postMessage(0);
      };
    })(),
  }[secenek.yanit || 'zamanlayici'];
  const cevap = (v) =>
    new Promise((r) => yanitla(() => r(v === undefined ? null : kopyala ? JSON.parse(JSON.stringify(v)) : v)));

  // Texts and bytes: the bytes of a text are its UTF-8.
  const kodlayici = new TextEncoder();
  const cozucu = new TextDecoder('utf-8');
  const ham = (v) => typeof v !== 'string';
  const metinOf = (v) => (ham(v) ? cozucu.decode(v) : v);
  const baytOf = (v) => (ham(v) ? v : kodlayici.encode(v));
  const ayniBayt = (x, y) => {
    if (x.length !== y.length) return false;
    for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
    return true;
  };
  const varMi = (ad) => ADDESEN.test(ad) && Object.prototype.hasOwnProperty.call(h.belgeler, ad);

  // What the host knows of a text: its digest (two 32-bit FNV-1a over its bytes, and their
  // count), its size in bytes and whether it is valid UTF-8; remembered for the last few
  // texts, so that asking again of a large one costs nothing. A text is hashed as its UTF-8
  // without being encoded: 25 MB of bytes would be garbage on the page's heap. Under ozet
  // 'nesil' the bytes are only counted.
  const nesilli = secenek.ozet === 'nesil';
  const bilinen = new Map();
  const bilgisi = (v) => {
    let r = bilinen.get(v);
    if (r) return r;
    let a = 0x811c9dc5,
      c = 0x01000193,
      n = 0;
    const ekle = nesilli
      ? () => n++
      : (x) => {
          a = Math.imul(a ^ x, 16777619);
          c = Math.imul(c ^ x, 2246822519);
          n++;
        };
    if (ham(v)) {
      for (let i = 0; i < v.length; i++) ekle(v[i]);
    } else {
      for (let i = 0; i < v.length; i++) {
        let k = v.charCodeAt(i);
        if (k >= 0xd800 && k < 0xdc00 && i + 1 < v.length) {
          const d = v.charCodeAt(i + 1);
          if (d >= 0xdc00 && d < 0xe000) {
            k = 0x10000 + ((k - 0xd800) << 10) + (d - 0xdc00);
            i++;
          }
        }
        if (k >= 0xd800 && k < 0xe000) k = 0xfffd; // a lone surrogate goes out as U+FFFD
        if (k < 0x80) ekle(k);
        else if (k < 0x800) {
          ekle(0xc0 | (k >> 6));
          ekle(0x80 | (k & 63));
        } else if (k < 0x10000) {
          ekle(0xe0 | (k >> 12));
          ekle(0x80 | ((k >> 6) & 63));
          ekle(0x80 | (k & 63));
        } else {
          ekle(0xf0 | (k >> 18));
          ekle(0x80 | ((k >> 12) & 63));
          ekle(0x80 | ((k >> 6) & 63));
          ekle(0x80 | (k & 63));
        }
      }
    }
    const ozet = nesilli ? '' : (a >>> 0).toString(16) + ':' + (c >>> 0).toString(16) + ':' + n;
    r = { ozet, boyut: n, utf8: !ham(v) || ayniBayt(kodlayici.encode(cozucu.decode(v)), v) };
    bilinen.set(v, r);
    if (bilinen.size > 8) bilinen.delete(bilinen.keys().next().value);
    return r;
  };
  h.ozet = (v) => bilgisi(v).ozet;

  // Stamps: every write gives its document a new one, and so does a text replaced in
  // h.belgeler by any means. Under ozet 'nesil' each of them is also a new digest.
  const gorulen = {};
  const nesil = {};
  const surum = {};
  let surumNo = 0;
  const yeniNesil = (ad, v) => {
    gorulen[ad] = v;
    nesil[ad] = (nesil[ad] || 0) + 1;
    surum[ad] = ++surumNo;
  };
  const damga = (ad) => {
    if (!varMi(ad)) return '';
    const v = h.belgeler[ad];
    if (gorulen[ad] !== v) yeniNesil(ad, v);
    return bilgisi(v).boyut + ':' + nesil[ad];
  };
  // The digest of a stored document ('' for none or an empty one).
  const belgeOzeti = (ad) => {
    if (!damga(ad) || h.belgeler[ad].length === 0) return '';
    return nesilli ? 'v' + surum[ad] : bilgisi(h.belgeler[ad]).ozet;
  };
  // Replaces a document as a write does (or as another program would).
  h.koy = (ad, v) => {
    h.belgeler[ad] = v;
    yeniNesil(ad, v);
  };
  const kaydet = (ad, metin, ek) => {
    h.koy(ad, metin);
    h.yazimlar.push(Object.assign({ ad, metin }, ek));
  };
  const cagri = (...c) => h.cagrilar.push(c);

  if (secenek.host !== false) {
    b.zkVeri = (ad) => {
      cagri('zkVeri', ad);
      return cevap(varMi(ad) ? metinOf(h.belgeler[ad]) : '');
    };
    b.zkVeriYaz = (ad, metin) => {
      cagri('zkVeriYaz', ad);
      if (!ADDESEN.test(ad)) return cevap(false);
      kaydet(ad, metin);
      return cevap(true);
    };
    b.zkVeriBilgi = (ad, utf8) => {
      cagri('zkVeriBilgi', ad, utf8);
      const d = damga(ad);
      if (!d) return cevap({ damga: '', boyut: 0, utf8: true });
      const r = bilgisi(h.belgeler[ad]);
      return cevap({ damga: d, boyut: r.boyut, utf8: !utf8 || r.utf8 });
    };
    // Keeps the file aside under its dated name, as the host does with the file itself (an
    // earlier copy of the very same bytes is named again); '' when the document moved on
    // since the stamp the page gives.
    b.zkVeriAyir = (ad, d) => {
      cagri('zkVeriAyir', ad, d);
      const simdi = damga(ad);
      if (h.ayirmaHatasi || !simdi || (d && d !== simdi)) return cevap('');
      const v = h.belgeler[ad];
      const bayt = baytOf(v);
      const on = ad + '-bozuk-';
      for (const k of Object.keys(h.belgeler)) if (k.startsWith(on) && ayniBayt(baytOf(h.belgeler[k]), bayt)) return cevap(k);
      const t = secenek.ayirmaZamani === undefined ? new Date() : new Date(secenek.ayirmaZamani);
      const iki = (n) => String(n).padStart(2, '0');
      const kok = on + t.getFullYear() + iki(t.getMonth() + 1) + iki(t.getDate()) + '-' + iki(t.getHours()) + iki(t.getMinutes());
      let aday = kok;
      for (let i = 2; aday in h.belgeler; i++) aday = kok + '-' + i;
      h.belgeler[aday] = v;
      return cevap(aday);
    };
    // Large documents in pieces, as the host does them: a reading session over the text as
    // it was when opened, a write that lands whole at its end.
    if (secenek.parcali !== false) {
      const okumalar = new Map(),
        yazmalar = new Map();
      let son = 0;
      let kapi = null;
      if (secenek.parcaTut)
        kapi = new Promise((r) => {
          h.parcalariBirak = r;
        });
      b.zkVeriAc = (ad, onceki) => {
        cagri('zkVeriAc', ad, onceki);
        const d = damga(ad);
        const v = d ? h.belgeler[ad] : '';
        const bos = { ozet: '', damga: d, boyut: 0, utf8: true, oturum: 0, ayni: false };
        if (!d || v.length === 0) return cevap(bos);
        const r = bilgisi(v);
        // A file over the write limit is not read at all.
        if (r.boyut > EN_BUYUK) return cevap(Object.assign(bos, { boyut: r.boyut }));
        const a = { ozet: belgeOzeti(ad), damga: d, boyut: r.boyut, utf8: r.utf8 };
        if (a.ozet === onceki) return cevap(Object.assign(a, { oturum: 0, ayni: true }));
        okumalar.set(++son, { t: metinOf(v), i: 0, n: 0 });
        return cevap(Object.assign(a, { oturum: son, ayni: false }));
      };
      b.zkVeriParca = async (n) => {
        cagri('zkVeriParca', n);
        const r = okumalar.get(n);
        if (!r || ++r.n === h.parcaHatasi) return cevap(null);
        if (kapi && r.i > 0) {
          h.parcaTutuldu = true;
          await kapi;
        }
        const p = r.t.slice(r.i, r.i + h.parca);
        r.i += p.length;
        if (!p) okumalar.delete(n);
        return cevap(p);
      };
      b.zkVeriYazAc = (ad) => {
        cagri('zkVeriYazAc', ad);
        if (!ADDESEN.test(ad)) return cevap(0);
        yazmalar.set(++son, { ad, parcalar: [] });
        return cevap(son);
      };
      b.zkVeriYazParca = (n, p) => {
        cagri('zkVeriYazParca', n);
        const y = yazmalar.get(n);
        if (!y) return cevap(false);
        y.parcalar.push(p);
        return cevap(true);
      };
      const bitir = (n) => {
        const y = yazmalar.get(n);
        yazmalar.delete(n);
        if (!y) return { tamam: false, ozet: '' };
        const metin = y.parcalar.join('');
        kaydet(y.ad, metin, { parcaSayisi: y.parcalar.length });
        return { tamam: true, ozet: belgeOzeti(y.ad) };
      };
      b.zkVeriYazBitir = (n) => {
        cagri('zkVeriYazBitir', n);
        return cevap(bitir(n));
      };
      // Put in place only over the stored text of the digest given ('' for none); past the
      // check it is the plain end, whatever stands bound under that name (a test that makes
      // the end fail makes both fail).
      b.zkVeriYazBitirEger = (n, beklenen) => {
        cagri('zkVeriYazBitirEger', n, beklenen);
        const y = yazmalar.get(n);
        const simdi = y ? belgeOzeti(y.ad) : '';
        if (y && simdi !== beklenen) {
          yazmalar.delete(n);
          h.reddedilen++;
          return cevap({ tamam: false, ozet: '', degisti: true });
        }
        return Promise.resolve(b.zkVeriYazBitir(n)).then((r) => Object.assign({}, r, { degisti: false }));
      };
      b.zkVeriYazIptal = (n) => {
        cagri('zkVeriYazIptal', n);
        yazmalar.delete(n);
        return cevap(null);
      };
    }
    b.zkDisaKaydet = (ad, icerik) => {
      h.disaKayitlar.push({ ad, icerik });
      return cevap((secenek.klasor || '/home/kullanici/Documents/ZELKA/') + ad);
    };
    b.zkSurum = () => cevap('1.1.0');
    b.zkKapat = () => {
      h.kapatildi = true;
      return cevap(null);
    };
  }
  b.zkTamEkran = () => {
    h.tamEkranCagri++;
    h.tamEkran = !h.tamEkran;
    return cevap(h.tamEkran);
  };
  return h;
}

if (typeof module !== 'undefined') module.exports = { sahteHost };
