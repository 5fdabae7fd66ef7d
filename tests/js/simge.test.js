'use strict';
// The icon set: scripts/simgeler.sh turns resources/simge/<key>.svg into
// <key>.ico (seven 32-bit sizes) and <key>.png (96 x 96); both are checked
// by reading their bytes, not by trusting the tools that wrote them.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync, spawnSync } = require('node:child_process');

const kok = path.resolve(__dirname, '..', '..');
const betik = path.join(kok, 'scripts', 'simgeler.sh');
const kaynak = path.join(kok, 'resources', 'simge');
const ANAHTARLAR = ['orben', 'telvo', 'marun', 'dorvik', 'palon', 'runelo', 'bakros',
  'zimvar', 'lumeko', 'lms', 'zelka', 'tarsel', 'velto'];
const BOYUTLAR = [16, 24, 32, 48, 64, 128, 256];
const PNG_IMZA = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// zlib.crc32 exists from Node 20.15 on; Debian 12's Node 18 gets the same sum from a table.
const CRC_TABLOSU = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = zlib.crc32 || ((buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLOSU[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
});

const geciciKlasor = (t) => {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), 'simge-test-'));
  t.after(() => fs.rmSync(d, { recursive: true, force: true }));
  return d;
};

// Walks the chunks (CRCs checked), inflates the image data and returns the
// header fields, the raw scanlines and the first pixel's alpha.
function pngOku(buf, ad) {
  assert.ok(buf.subarray(0, 8).equals(PNG_IMZA), `${ad}: PNG signature`);
  let i = 8;
  let ihdr = null;
  const idat = [];
  let son = false;
  while (i < buf.length && !son) {
    const uzunluk = buf.readUInt32BE(i);
    const tur = buf.toString('latin1', i + 4, i + 8);
    const veri = buf.subarray(i + 8, i + 8 + uzunluk);
    assert.equal(buf.readUInt32BE(i + 8 + uzunluk), crc32(buf.subarray(i + 4, i + 8 + uzunluk)),
      `${ad}: CRC of ${tur}`);
    if (tur === 'IHDR') {
      ihdr = { genislik: veri.readUInt32BE(0), yukseklik: veri.readUInt32BE(4), derinlik: veri[8], renk: veri[9] };
    } else if (tur === 'IDAT') idat.push(veri);
    else if (tur === 'IEND') son = true;
    i += 12 + uzunluk;
  }
  assert.ok(ihdr && son, `${ad}: IHDR and IEND present`);
  const satirlar = zlib.inflateSync(Buffer.concat(idat));
  const bayt = ihdr.renk === 6 ? 4 : 3;
  assert.equal(satirlar.length, ihdr.yukseklik * (1 + ihdr.genislik * bayt), `${ad}: image data size`);
  // Whatever the row filter, the first pixel of the first row is stored as is.
  return { ...ihdr, ilkAlfa: ihdr.renk === 6 ? satirlar[4] : 255 };
}

// The icon directory, with each entry's image located and described.
function icoOku(buf, ad) {
  assert.equal(buf.readUInt16LE(0), 0, `${ad}: reserved word`);
  assert.equal(buf.readUInt16LE(2), 1, `${ad}: type is icon`);
  const sayi = buf.readUInt16LE(4);
  const girdiler = [];
  for (let n = 0; n < sayi; n++) {
    const e = 6 + 16 * n;
    const g = {
      genislik: buf[e] || 256,
      yukseklik: buf[e + 1] || 256,
      palet: buf[e + 2],
      bit: buf.readUInt16LE(e + 6),
      uzunluk: buf.readUInt32LE(e + 8),
      konum: buf.readUInt32LE(e + 12),
    };
    assert.ok(g.konum >= 6 + 16 * sayi && g.konum + g.uzunluk <= buf.length, `${ad}: entry ${n} inside the file`);
    const resim = buf.subarray(g.konum, g.konum + g.uzunluk);
    if (resim.subarray(0, 8).equals(PNG_IMZA)) {
      g.bicim = 'png';
      g.png = pngOku(resim, `${ad} ${g.genislik}`);
    } else {
      g.bicim = 'bmp';
      g.bmp = { baslik: resim.readUInt32LE(0), genislik: resim.readInt32LE(4), yukseklik: resim.readInt32LE(8),
        bit: resim.readUInt16LE(14) };
    }
    girdiler.push(g);
  }
  return girdiler;
}

test('the sources are exactly the thirteen catalogue keys', () => {
  const svgler = fs.readdirSync(kaynak).filter((f) => f.endsWith('.svg')).sort();
  assert.deepEqual(svgler, ANAHTARLAR.map((k) => `${k}.svg`).sort());
});

test('every key gets a seven-size 32-bit icon and a 96 x 96 picture', (t) => {
  const cikti = geciciKlasor(t);
  execFileSync(betik, [kaynak, cikti], { stdio: ['ignore', 'ignore', 'inherit'] });

  for (const k of ANAHTARLAR) {
    const girdiler = icoOku(fs.readFileSync(path.join(cikti, `${k}.ico`)), `${k}.ico`);
    assert.deepEqual(girdiler.map((g) => g.genislik), BOYUTLAR, `${k}.ico sizes`);
    for (const g of girdiler) {
      const ad = `${k}.ico ${g.genislik}`;
      assert.equal(g.yukseklik, g.genislik, `${ad}: square`);
      assert.equal(g.bit, 32, `${ad}: directory says 32 bpp`);
      assert.equal(g.palet, 0, `${ad}: no palette`);
      // The image itself must agree with the directory, or Windows skips it.
      if (g.bicim === 'png') {
        assert.deepEqual([g.png.genislik, g.png.yukseklik, g.png.derinlik, g.png.renk], [g.genislik, g.genislik, 8, 6], ad);
      } else {
        assert.deepEqual(g.bmp, { baslik: 40, genislik: g.genislik, yukseklik: 2 * g.genislik, bit: 32 }, ad);
      }
    }
    assert.equal(girdiler.at(-1).bicim, 'png', `${k}.ico: 256 px stored as PNG`);
    assert.ok(girdiler.filter((g) => g.genislik <= 48).every((g) => g.bicim === 'bmp'), `${k}.ico: small sizes as BMP`);

    const png = pngOku(fs.readFileSync(path.join(cikti, `${k}.png`)), `${k}.png`);
    assert.deepEqual([png.genislik, png.yukseklik, png.derinlik, png.renk], [96, 96, 8, 6], `${k}.png header`);
    assert.equal(png.ilkAlfa, 0, `${k}.png: transparent corner, not a filled square`);
  }
});

test('the same sources give the same bytes, from any working folder', (t) => {
  const kaynak2 = geciciKlasor(t);
  for (const k of ['zelka', 'tarsel']) fs.copyFileSync(path.join(kaynak, `${k}.svg`), path.join(kaynak2, `${k}.svg`));
  const [a, b] = [geciciKlasor(t), geciciKlasor(t)];
  execFileSync(betik, [kaynak2, a], { cwd: os.tmpdir() });
  execFileSync(betik, [kaynak2, path.relative(kaynak2, b)], { cwd: kaynak2 });
  const dosyalar = fs.readdirSync(a).sort();
  assert.deepEqual(dosyalar, ['tarsel.ico', 'tarsel.png', 'zelka.ico', 'zelka.png']);
  assert.deepEqual(fs.readdirSync(b).sort(), dosyalar);
  for (const f of dosyalar) assert.ok(fs.readFileSync(path.join(a, f)).equals(fs.readFileSync(path.join(b, f))), f);
});

test('the script fails loudly and leaves no half icon', (t) => {
  const bozuk = geciciKlasor(t);
  fs.writeFileSync(path.join(bozuk, 'kirik.svg'), '<svg xmlns="http://www.w3.org/2000/svg"');
  const bos = geciciKlasor(t);
  const cikti = geciciKlasor(t);
  const tablo = [
    ['a broken SVG', [bozuk, cikti]],
    ['a folder without SVGs', [bos, cikti]],
    ['a missing folder', [path.join(bos, 'yok'), cikti]],
    ['a missing argument', [bozuk]],
  ];
  for (const [durum, args] of tablo) {
    const r = spawnSync(betik, args, { encoding: 'utf8' });
    assert.notEqual(r.status, 0, `${durum}: exit status`);
    assert.match(r.stderr, /\S/, `${durum}: says why`);
  }
  assert.deepEqual(fs.readdirSync(cikti), []);
});
