'use strict';
// Small zip archives made in the test, for spreadsheet files whose every part the test
// chooses (what a spreadsheet program writes, and what it does not).
const zlib = require('node:zlib');

// parcalar: [[name, text or Buffer, options]...]; options { sakla: true } stores the part
// instead of deflating it, { ham: true } writes its bytes as they are but says they are deflated,
// { boyut: n } states n as its inflated size whatever it is.
function zipYap(parcalar) {
  const yerel = [];
  const merkez = [];
  let yer = 0;
  for (const [ad, icerik, { sakla = false, ham = false, boyut } = {}] of parcalar) {
    const veri = Buffer.isBuffer(icerik) ? icerik : Buffer.from(icerik, 'utf8');
    const sikisik = sakla || ham ? veri : zlib.deflateRawSync(veri);
    const adB = Buffer.from(ad, 'utf8');
    const crc = zlib.crc32(veri);
    const bas = Buffer.alloc(30);
    bas.writeUInt32LE(0x04034b50, 0);
    bas.writeUInt16LE(20, 4);
    bas.writeUInt16LE(0x0800, 6); // names in UTF-8
    bas.writeUInt16LE(sakla ? 0 : 8, 8);
    bas.writeUInt32LE(crc, 14);
    bas.writeUInt32LE(sikisik.length, 18);
    bas.writeUInt32LE(boyut ?? veri.length, 22);
    bas.writeUInt16LE(adB.length, 26);
    yerel.push(bas, adB, sikisik);
    const m = Buffer.alloc(46);
    m.writeUInt32LE(0x02014b50, 0);
    m.writeUInt16LE(20, 4);
    m.writeUInt16LE(20, 6);
    m.writeUInt16LE(0x0800, 8);
    m.writeUInt16LE(sakla ? 0 : 8, 10);
    m.writeUInt32LE(crc, 16);
    m.writeUInt32LE(sikisik.length, 20);
    m.writeUInt32LE(boyut ?? veri.length, 24);
    m.writeUInt16LE(adB.length, 28);
    m.writeUInt32LE(yer, 42);
    merkez.push(m, adB);
    yer += 30 + adB.length + sikisik.length;
  }
  const merkezB = Buffer.concat(merkez);
  const son = Buffer.alloc(22);
  son.writeUInt32LE(0x06054b50, 0);
  son.writeUInt16LE(parcalar.length, 8);
  son.writeUInt16LE(parcalar.length, 10);
  son.writeUInt32LE(merkezB.length, 12);
  son.writeUInt32LE(yer, 16);
  return Buffer.concat([...yerel, merkezB, son]);
}

const XLSX_AD = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const R_AD = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

// An .xlsx whose workbook lists `sayfalar` ([[name, sheet XML body]...]) in that order, each in
// its own part; `ortak` the shared strings' <si> bodies.
function xlsxYap({ sayfalar, ortak = [] }) {
  const rels = sayfalar
    .map((s, i) => `<Relationship Id="rId${i + 1}" Type="${R_AD}/worksheet" Target="worksheets/sayfa${i + 1}.xml"/>`)
    .join('');
  return zipYap([
    ['[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'],
    ['_rels/.rels', `<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="${R_AD}/officeDocument" Target="xl/workbook.xml"/></Relationships>`],
    ['xl/workbook.xml', `<?xml version="1.0"?><workbook xmlns="${XLSX_AD}" xmlns:r="${R_AD}"><sheets>` +
      sayfalar.map((s, i) => `<sheet name="${s[0]}" sheetId="${i + 1}" r:id="rId${i + 1}"/>`).join('') + '</sheets></workbook>'],
    ['xl/_rels/workbook.xml.rels', `<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">${rels}` +
      `<Relationship Id="rIdS" Type="${R_AD}/sharedStrings" Target="/xl/sharedStrings.xml"/></Relationships>`],
    ['xl/sharedStrings.xml', `<?xml version="1.0"?><sst xmlns="${XLSX_AD}">${ortak.map((s) => `<si>${s}</si>`).join('')}</sst>`],
    ...sayfalar.map((s, i) => [`xl/worksheets/sayfa${i + 1}.xml`, `<?xml version="1.0"?><worksheet xmlns="${XLSX_AD}"><sheetData>${s[1]}</sheetData></worksheet>`]),
  ]);
}

// An .ods whose first table's rows are `satirlar` (the XML of its table:table-row elements).
function odsYap(satirlar, ikinci = '') {
  const ns = 'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"';
  return zipYap([
    ['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }],
    ['content.xml', `<?xml version="1.0"?><office:document-content ${ns}><office:body><office:spreadsheet>` +
      `<table:table table:name="Bir"><table:table-column table:number-columns-repeated="1024"/>${satirlar}</table:table>` +
      `<table:table table:name="İki">${ikinci}</table:table></office:spreadsheet></office:body></office:document-content>`],
  ]);
}

module.exports = { zipYap, xlsxYap, odsYap };
