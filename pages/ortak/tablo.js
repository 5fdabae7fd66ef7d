/* ---------- spreadsheet files (.xlsx, .ods) ---------- */

// Both are zip archives of XML parts. The engine inflates the parts (DecompressionStream)
// and parses them (DOMParser); nothing is fetched and no script of the file runs. The
// first sheet becomes rows of cells, each a number (a number cell, read from its stored
// value, so a long barcode keeps every digit), a text, or null (empty).

const TABLO_TURLERI = 'Excel (.xlsx), OpenDocument hesap tablosu (.ods), CSV ve metin (.txt)';
const TABLO_DEGIL = 'Bu dosya bir ürün listesi değil. Okunan dosyalar: ' + TABLO_TURLERI + '.';
const TABLO_ESKI =
  'Bu dosya eski Excel biçiminde (.xls) ya da parolalı; okunamıyor. Excel’de parolasız “Excel Çalışma Kitabı (.xlsx)” ' +
  'ya da “CSV” olarak kaydedin. Okunan dosyalar: ' +
  TABLO_TURLERI +
  '.';
const TABLO_BOZUK = 'Bu tablo dosyası okunamadı; bozuk ya da eksik olabilir. Okunan dosyalar: ' + TABLO_TURLERI + '.';
const TABLO_BUYUK = 'Bu tablo dosyası açılınca çok büyük oluyor. Dosyayı CSV olarak kaydedip onu seçin.';

// A part larger than this once inflated is refused: far above any shop's list, below what
// would freeze the page (a zip bomb inflates a few kilobytes to gigabytes).
const TABLO_PARCA_SINIR = 128 * 1024 * 1024;
const TABLO_SUTUN_SINIR = 1024;
const TABLO_SATIR_SINIR = 1048576;

function TabloHatasi(mesaj) {
  this.mesaj = mesaj;
}

// What kind of file the bytes are, from their first bytes: 'zip', 'ole' (the old Excel
// format, and Office's password-protected files) or null for anything else.
function tabloTuru(b) {
  if (b.length >= 4 && b[0] === 0x50 && b[1] === 0x4b && (b[2] === 3 || b[2] === 5) && (b[3] === 4 || b[3] === 6)) {
    return 'zip';
  }
  const OLE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
  if (b.length >= 8 && OLE.every((v, i) => b[i] === v)) return 'ole';
  return null;
}

// ---- zip ----

function u16(b, i) {
  return b[i] | (b[i + 1] << 8);
}
function u32(b, i) {
  return (b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24)) >>> 0;
}

// The archive's entries by name, from its central directory.
function zipDizini(b) {
  let son = -1;
  for (let i = b.length - 22; i >= 0 && i >= b.length - 22 - 65535; i--) {
    if (u32(b, i) === 0x06054b50) {
      son = i;
      break;
    }
  }
  if (son < 0) throw new TabloHatasi(TABLO_BOZUK);
  const adet = u16(b, son + 10);
  let i = u32(b, son + 16);
  const girdiler = new Map();
  const cozucu = new TextDecoder('utf-8');
  for (let n = 0; n < adet; n++) {
    if (i + 46 > b.length || u32(b, i) !== 0x02014b50) throw new TabloHatasi(TABLO_BOZUK);
    const bayrak = u16(b, i + 8);
    const yontem = u16(b, i + 10);
    const sikisik = u32(b, i + 20);
    const boyut = u32(b, i + 24);
    const adUzun = u16(b, i + 28);
    const ekUzun = u16(b, i + 30);
    const notUzun = u16(b, i + 32);
    const yer = u32(b, i + 42);
    const ad = cozucu.decode(b.subarray(i + 46, i + 46 + adUzun));
    girdiler.set(ad, { ad, bayrak, yontem, sikisik, boyut, yer });
    i += 46 + adUzun + ekUzun + notUzun;
  }
  return girdiler;
}

// One entry's bytes, inflated, at most TABLO_PARCA_SINIR of them.
async function zipParcasi(b, g) {
  if (g.bayrak & 1) throw new TabloHatasi(TABLO_ESKI); // encrypted
  const yer = g.yer;
  if (yer + 30 > b.length || u32(b, yer) !== 0x04034b50) throw new TabloHatasi(TABLO_BOZUK);
  const bas = yer + 30 + u16(b, yer + 26) + u16(b, yer + 28);
  const veri = b.subarray(bas, bas + g.sikisik);
  if (veri.length !== g.sikisik) throw new TabloHatasi(TABLO_BOZUK);
  if (g.yontem === 0) return veri;
  if (g.yontem !== 8) throw new TabloHatasi(TABLO_BOZUK);
  if (g.boyut > TABLO_PARCA_SINIR) throw new TabloHatasi(TABLO_BUYUK);
  if (typeof DecompressionStream !== 'function') throw new TabloHatasi(TABLO_BOZUK);
  const akis = new Blob([veri]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const okuyucu = akis.getReader();
  const parcalar = [];
  let toplam = 0;
  try {
    for (;;) {
      const { done, value } = await okuyucu.read();
      if (done) break;
      toplam += value.length;
      // The stated size may lie: the inflated bytes themselves are counted.
      if (toplam > TABLO_PARCA_SINIR) {
        okuyucu.cancel().catch(() => {});
        throw new TabloHatasi(TABLO_BUYUK);
      }
      parcalar.push(value);
    }
  } catch (e) {
    if (e instanceof TabloHatasi) throw e;
    throw new TabloHatasi(TABLO_BOZUK);
  }
  const sonuc = new Uint8Array(toplam);
  let k = 0;
  for (const p of parcalar) {
    sonuc.set(p, k);
    k += p.length;
  }
  return sonuc;
}

async function xmlParcasi(b, dizin, ad) {
  const g = dizin.get(ad);
  if (!g) return null;
  const metin = new TextDecoder('utf-8').decode(await zipParcasi(b, g));
  const belge = new DOMParser().parseFromString(metin, 'application/xml');
  if (belge.getElementsByTagName('parsererror').length) throw new TabloHatasi(TABLO_BOZUK);
  return belge;
}

// ---- XML helpers: elements by their local name, whatever prefix the file gives them ----

function ilkCocuk(el, ad) {
  for (let c = el && el.firstElementChild; c; c = c.nextElementSibling) if (c.localName === ad) return c;
  return null;
}
function nitelik(el, ad) {
  for (const a of el.attributes) if (a.localName === ad) return a.value;
  return null;
}

// A zip path relative to the folder of `kaynak`, or from the root when it starts with "/".
function zipYolu(kaynak, hedef) {
  const parcalar = hedef.charAt(0) === '/' ? [] : kaynak.split('/').slice(0, -1);
  for (const p of hedef.split('/')) {
    if (p === '..') parcalar.pop();
    else if (p !== '.' && p !== '') parcalar.push(p);
  }
  return parcalar.join('/');
}

async function iliskiler(b, dizin, kaynak) {
  const klasor = kaynak.split('/').slice(0, -1);
  const ad = (klasor.length ? klasor.join('/') + '/' : '') + '_rels/' + kaynak.split('/').pop() + '.rels';
  const belge = await xmlParcasi(b, dizin, ad);
  const v = [];
  if (!belge) return v;
  for (const r of belge.getElementsByTagNameNS('*', 'Relationship')) {
    v.push({
      id: r.getAttribute('Id'),
      tur: r.getAttribute('Type') || '',
      hedef: zipYolu(kaynak, r.getAttribute('Target') || ''),
    });
  }
  return v;
}

// ---- cell values ----

// Binary noise of a stored double (89.900000000000006) cleaned away.
function tabloSayisi(t) {
  const x = Number(t);
  if (t === null || t === '' || !isFinite(x)) return null;
  return Number(x.toPrecision(15));
}

// Excel writes characters XML cannot hold as _xHHHH_.
const XLSX_KACIS = /_x([0-9A-Fa-f]{4})_/g;
function xlsxMetni(el) {
  let t = '';
  const gez = (e) => {
    for (let c = e.firstElementChild; c; c = c.nextElementSibling) {
      if (c.localName === 't') t += c.textContent;
      else if (c.localName !== 'rPh') gez(c); // a phonetic reading is no part of the text
    }
  };
  gez(el);
  return t.indexOf('_x') >= 0 ? t.replace(XLSX_KACIS, (m, h) => String.fromCharCode(parseInt(h, 16))) : t;
}

// "BC12" -> 54 (zero-based column), or -1.
function xlsxSutunu(r) {
  let n = 0,
    i = 0;
  for (; i < r.length; i++) {
    const c = r.charCodeAt(i) | 32;
    if (c < 97 || c > 122) break;
    n = n * 26 + (c - 96);
  }
  return i ? n - 1 : -1;
}

function satirKoy(satirlar, satir) {
  while (satir.length && (satir[satir.length - 1] === null || satir[satir.length - 1] === '')) satir.pop();
  if (satir.length && satirlar.length < TABLO_SATIR_SINIR) satirlar.push(satir);
}

async function xlsxSatirlari(b, dizin) {
  const kok = (await iliskiler(b, dizin, '')).find((r) => /\/officeDocument$/.test(r.tur));
  const kitapYolu = kok ? kok.hedef : 'xl/workbook.xml';
  const kitap = await xmlParcasi(b, dizin, kitapYolu);
  // A text document or a slide show is an Office file too, but no workbook.
  if (!kitap || kitap.documentElement.localName !== 'workbook') throw new TabloHatasi(TABLO_DEGIL);
  const rels = await iliskiler(b, dizin, kitapYolu);
  const sayfa = ilkCocuk(ilkCocuk(kitap.documentElement, 'sheets'), 'sheet');
  const kimlik = sayfa && nitelik(sayfa, 'id');
  const hedef = rels.find((r) => r.id === kimlik);
  const sayfaYolu = hedef ? hedef.hedef : 'xl/worksheets/sheet1.xml';
  const ortak = rels.find((r) => /\/sharedStrings$/.test(r.tur));
  const metinler = [];
  const sst = ortak ? await xmlParcasi(b, dizin, ortak.hedef) : null;
  if (sst)
    for (let si = ilkCocuk(sst.documentElement, 'si'); si; si = si.nextElementSibling) metinler.push(xlsxMetni(si));
  const belge = await xmlParcasi(b, dizin, sayfaYolu);
  if (!belge) throw new TabloHatasi(TABLO_BOZUK);
  const satirlar = [];
  const veri = ilkCocuk(belge.documentElement, 'sheetData');
  for (let r = veri && veri.firstElementChild; r; r = r.nextElementSibling) {
    if (r.localName !== 'row') continue;
    const satir = [];
    let sutun = -1;
    for (let c = r.firstElementChild; c; c = c.nextElementSibling) {
      if (c.localName !== 'c') continue;
      const yer = xlsxSutunu(c.getAttribute('r') || '');
      sutun = yer >= 0 ? yer : sutun + 1;
      if (sutun >= TABLO_SUTUN_SINIR) break;
      const tur = c.getAttribute('t') || 'n';
      const v = ilkCocuk(c, 'v');
      const ham = v ? v.textContent : null;
      let deger = null;
      if (tur === 's') deger = ham === null ? null : (metinler[+ham] ?? null);
      else if (tur === 'inlineStr') deger = ilkCocuk(c, 'is') ? xlsxMetni(ilkCocuk(c, 'is')) : null;
      else if (tur === 'n') deger = tabloSayisi(ham);
      else deger = ham; // str (a formula's text), b, e, d: their text
      while (satir.length < sutun) satir.push(null);
      satir[sutun] = deger;
    }
    satirKoy(satirlar, satir);
  }
  return satirlar;
}

const ODS_OFIS = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
const ODS_TABLO = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
const ODS_METIN = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';

// A paragraph's text: spaces (text:s), tabs and line breaks stand as elements of their own.
function odsParagrafi(p) {
  let t = '';
  for (let c = p.firstChild; c; c = c.nextSibling) {
    if (c.nodeType === 3) t += c.nodeValue;
    else if (c.nodeType !== 1) continue;
    else if (c.namespaceURI === ODS_METIN && c.localName === 's')
      t += ' '.repeat(Math.max(1, +c.getAttributeNS(ODS_METIN, 'c') || 1));
    else if (c.namespaceURI === ODS_METIN && c.localName === 'tab') t += '\t';
    else if (c.namespaceURI === ODS_METIN && c.localName === 'line-break') t += '\n';
    else if (c.localName !== 'annotation') t += odsParagrafi(c);
  }
  return t;
}

function odsDegeri(c) {
  const tur = c.getAttributeNS(ODS_OFIS, 'value-type');
  if (!tur) return null;
  if (tur === 'float' || tur === 'percentage' || tur === 'currency') {
    return tabloSayisi(c.getAttributeNS(ODS_OFIS, 'value'));
  }
  if (tur !== 'string') {
    const ad = tur === 'boolean' ? 'boolean-value' : tur === 'date' ? 'date-value' : tur === 'time' ? 'time-value' : '';
    const v = ad && c.getAttributeNS(ODS_OFIS, ad);
    if (v) return v;
  } else if (c.hasAttributeNS(ODS_OFIS, 'string-value')) {
    return c.getAttributeNS(ODS_OFIS, 'string-value');
  }
  const paragraflar = [];
  for (let p = c.firstElementChild; p; p = p.nextElementSibling) {
    if (p.namespaceURI === ODS_METIN && p.localName === 'p') paragraflar.push(odsParagrafi(p));
  }
  return paragraflar.join('\n');
}

function odsTekrar(el, ad) {
  const n = parseInt(el.getAttributeNS(ODS_TABLO, ad), 10);
  return n > 1 ? n : 1;
}

async function odsSatirlari(b, dizin) {
  const belge = await xmlParcasi(b, dizin, 'content.xml');
  if (!belge) throw new TabloHatasi(TABLO_DEGIL);
  const tablo = belge.getElementsByTagNameNS(ODS_TABLO, 'table')[0];
  if (!tablo) throw new TabloHatasi(TABLO_DEGIL);
  const satirlar = [];
  const gez = (el) => {
    for (let r = el.firstElementChild; r; r = r.nextElementSibling) {
      if (r.namespaceURI !== ODS_TABLO) continue;
      if (r.localName === 'table-header-rows' || r.localName === 'table-row-group' || r.localName === 'table-rows') {
        gez(r);
        continue;
      }
      if (r.localName !== 'table-row') continue;
      const satir = [];
      let bos = 0; // empty cells not yet put in: rows end in thousands of them, only counted
      for (let c = r.firstElementChild; c && satir.length < TABLO_SUTUN_SINIR; c = c.nextElementSibling) {
        if (c.namespaceURI !== ODS_TABLO || (c.localName !== 'table-cell' && c.localName !== 'covered-table-cell'))
          continue;
        const deger = odsDegeri(c);
        let n = odsTekrar(c, 'number-columns-repeated');
        if (deger === null || deger === '') {
          bos += n;
          continue;
        }
        for (; bos > 0 && satir.length < TABLO_SUTUN_SINIR; bos--) satir.push(null);
        bos = 0;
        while (n-- > 0 && satir.length < TABLO_SUTUN_SINIR) satir.push(deger);
      }
      satirKoy(satirlar, satir);
      const dolu = satirlar.length && satirlar[satirlar.length - 1] === satir;
      // A repeated empty row (a million of them end most sheets) is nothing; a repeated
      // full one is that many rows.
      for (let n = dolu ? Math.min(odsTekrar(r, 'number-rows-repeated'), TABLO_SATIR_SINIR) - 1 : 0; n > 0; n--) {
        satirKoy(satirlar, satir.slice());
      }
    }
  };
  gez(tablo);
  return satirlar;
}

// The first sheet of an .xlsx or .ods file as rows of cells: { tur, satirlar }, or { hata }
// with what to tell the user.
async function tabloOku(bayt) {
  const b = bayt instanceof Uint8Array ? bayt : new Uint8Array(bayt);
  try {
    const tur = tabloTuru(b);
    if (tur === 'ole') throw new TabloHatasi(TABLO_ESKI);
    if (tur !== 'zip') throw new TabloHatasi(TABLO_DEGIL);
    const dizin = zipDizini(b);
    const mimeGirdi = dizin.get('mimetype');
    const mime = mimeGirdi ? new TextDecoder().decode(await zipParcasi(b, mimeGirdi)).trim() : '';
    if (mime === 'application/vnd.oasis.opendocument.spreadsheet' || (!mime && dizin.has('content.xml'))) {
      return { tur: 'ods', satirlar: await odsSatirlari(b, dizin) };
    }
    // An encrypted Office file is a zip only in Office's own "agile" form; others are
    // OLE files, told above.
    if (dizin.has('EncryptionInfo') || dizin.has('EncryptedPackage')) throw new TabloHatasi(TABLO_ESKI);
    if (!mime && dizin.has('[Content_Types].xml')) return { tur: 'xlsx', satirlar: await xlsxSatirlari(b, dizin) };
    throw new TabloHatasi(TABLO_DEGIL);
  } catch (e) {
    if (e instanceof TabloHatasi) return { hata: e.mesaj };
    return { hata: TABLO_BOZUK };
  }
}

// ---- rows of cells as the import reads them ----

// A number cell as text: an integer with all its digits (never 8,69E+12), a fraction
// with a decimal comma.
function tabloHucreMetni(v) {
  if (v === null || v === undefined) return '';
  if (typeof v !== 'number') return String(v);
  if (Number.isInteger(v)) return Math.abs(v) < 1e21 ? String(v) : BigInt(v).toString();
  return String(v).replace('.', ',');
}

// One row of cells in the shape urunleriCoz reads rows in (the same members as a row of
// split text). Reused from row to row.
class TabloSatiri {
  constructor() {
    this.h = [];
    this.n = 0;
  }
  dizi() {
    return this.h.map(tabloHucreMetni);
  }
  hucre(k) {
    return k < 0 || k >= this.n ? '' : tabloHucreMetni(this.h[k]).trim();
  }
  metinGeri(k) {
    const v = k < 0 || k >= this.n ? null : this.h[k];
    if (typeof v === 'number') return tabloHucreMetni(v);
    return formulGeri(this.hucre(k)).trim();
  }
  sayi(k) {
    const v = k < 0 || k >= this.n ? null : this.h[k];
    return typeof v === 'number' ? v : sayi(this.hucre(k));
  }
}

// Hands each row with something in it to satirVar, as csvGez does for text.
function tabloGez(satirlar, satirVar) {
  const r = new TabloSatiri();
  for (const s of satirlar) {
    r.h = s;
    r.n = s.length;
    if (s.some((v) => v !== null && tabloHucreMetni(v).trim() !== '')) satirVar(r);
  }
}

// The rows as tab-separated text for the import's text area, which reads back the same:
// a number whose fraction has three digits gets a fourth, since "1,375" reads as 1375.
function tabloMetni(satirlar) {
  const hucre = (v) => {
    let t = tabloHucreMetni(v);
    if (typeof v === 'number' && /,\d{3}$/.test(t)) t += '0';
    return /[\t\r\n"]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  };
  return satirlar.map((s) => s.map(hucre).join('\t')).join('\n');
}
