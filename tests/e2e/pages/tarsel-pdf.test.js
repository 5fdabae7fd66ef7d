'use strict';
// TARSEL printing checked on paper: the page's own print step feeds Chromium's PDF
// output (CSS page size preferred), then poppler reads the page count and sizes and
// zbar reads the barcodes back from a rendered page.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { tarayiciAc, tarselAc, urun } = require('../lib/tarsel');

const SABLONLAR = [
  // key, cells per page, page size in mm
  ['a4-3x8', 24, 210, 297],
  ['a4-3x7', 21, 210, 297],
  ['a4-4x10', 40, 210, 297],
  ['a4-2x5', 10, 210, 297],
  ['a4-raf', 30, 210, 297],
  ['t-58x40', 1, 58, 40],
  ['t-50x30', 1, 50, 30],
  ['t-40x30', 1, 40, 30],
  ['t-100x50', 1, 100, 50],
];

// Two EAN-13 codes, one of them stored with 12 digits, Code 128 text and an EAN-8 code.
const URUNLER = [
  urun(1, { barkod: '8690000000005', ad: 'Ayçiçek yağı 1 lt', fiyat: 89.9, eski: 99.9, birim: 'lt', miktar: 1 }),
  urun(2, { barkod: '869123456789', ad: 'Tam buğday unu', fiyat: 54.5 }),
  urun(3, { barkod: '4006381333931', ad: 'Kurşun kalem', fiyat: 12.75 }),
  urun(4, { barkod: 'TRS-42', ad: 'Raf ayracı', fiyat: 7 }),
  urun(5, { barkod: '96385074', ad: 'Sakız', fiyat: 3.5 }),
];
const OKUNAN = {
  1: 'EAN-13:8690000000005', 2: 'EAN-13:8691234567890', 3: 'EAN-13:4006381333931', 4: 'CODE-128:TRS-42', 5: 'EAN-8:96385074',
};

let tarayici, klasor;
before(async () => {
  tarayici = await tarayiciAc();
  klasor = fs.mkdtempSync(path.join(os.tmpdir(), 'tarsel-pdf-'));
});
after(async () => {
  await tarayici.close();
  fs.rmSync(klasor, { recursive: true, force: true });
});

function pdfBilgi(dosya) {
  const cikti = execFileSync('pdfinfo', ['-f', '1', '-l', '999', dosya], { encoding: 'utf8' });
  const sayfa = +/^Pages:\s+(\d+)/m.exec(cikti)[1];
  const boyutlar = [...cikti.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [+m[1] * 25.4 / 72, +m[2] * 25.4 / 72]);
  return { sayfa, boyutlar };
}

// Renders one page (at most its top `ustMm` millimetres, where the labels under test stand).
function barkodlariOku(dosya, sayfaNo, ustMm = 1000) {
  const kok = path.join(klasor, path.basename(dosya, '.pdf') + '-' + sayfaNo);
  const dpi = 400;
  execFileSync('pdftoppm', ['-r', String(dpi), '-gray', '-png', '-singlefile', '-f', String(sayfaNo), '-l', String(sayfaNo),
    '-x', '0', '-y', '0', '-W', '99999', '-H', String(Math.round(ustMm / 25.4 * dpi)), dosya, kok]);
  let cikti = '';
  try {
    cikti = execFileSync('zbarimg', ['-q', kok + '.png'], { encoding: 'utf8' });
  } catch (e) {
    cikti = e.stdout || ''; // zbarimg exits 4 when it finds nothing
  }
  return cikti.split('\n').filter(Boolean).sort();
}

test('every template prints at its page size, with the right page count and readable barcodes', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: URUNLER, ayar: { magaza: 'Yıldız Market' } });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('label.kaynak:has(input[value=hepsi])');
  for (const [k, hucre, w, h] of SABLONLAR) {
    await sayfa.selectOption('#sablon', k);
    // On sheets, skip all but two cells: two labels end page 1, three start page 2.
    await sayfa.fill('#atla', String(Math.max(0, hucre - 2)));
    await sayfa.evaluate(() => document.getElementById('bildirim').replaceChildren());
    await sayfa.click('#btnYazdir');
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
    const dosya = path.join(klasor, k + '.pdf');
    fs.writeFileSync(dosya, await sayfa.pdf({ preferCSSPageSize: true, printBackground: true }));

    const bilgi = pdfBilgi(dosya);
    const beklenenSayfa = hucre === 1 ? 5 : 2;
    assert.equal(bilgi.sayfa, beklenenSayfa, k);
    assert.equal(bilgi.boyutlar.length, beklenenSayfa, k);
    for (const [bw, bh] of bilgi.boyutlar) {
      assert.ok(Math.abs(bw - w) < 0.3 && Math.abs(bh - h) < 0.3, `${k}: ${bw.toFixed(2)} × ${bh.toFixed(2)} mm`);
    }
    // Sheets: page 2 holds products 3, 4 and 5. Rolls: page 1 holds product 1.
    const beklenen = hucre === 1 ? [OKUNAN[1]] : [OKUNAN[3], OKUNAN[4], OKUNAN[5]].sort();
    assert.deepEqual(barkodlariOku(dosya, hucre === 1 ? 1 : 2, 120), beklenen, k);
  }
  await baglam.close();
});

test('a thermal roll page carries every part of its label and no cut line', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: URUNLER.slice(0, 2), ayar: { sablon: 't-58x40' } });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('label.kaynak:has(input[value=hepsi])');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
  const dosya = path.join(klasor, 'termal.pdf');
  fs.writeFileSync(dosya, await sayfa.pdf({ preferCSSPageSize: true, printBackground: true }));
  const yazi = execFileSync('pdftotext', ['-f', '1', '-l', '1', '-layout', dosya, '-'], { encoding: 'utf8' });
  for (const parca of ['Ayçiçek yağı 1 lt', '89', ',90 ₺', '₺99,90', '₺89,90 / lt', 'İNDİRİM %10']) {
    assert.ok(yazi.includes(parca), `"${parca}" in:\n${yazi}`);
  }
  assert.deepEqual(barkodlariOku(dosya, 2), [OKUNAN[2]]);
  await baglam.close();
});
