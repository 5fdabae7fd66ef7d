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
  urun(4, { barkod: 'TRS-42RAF', ad: 'Raf ayracı', fiyat: 7 }),
  urun(5, { barkod: '96385074', ad: 'Sakız', fiyat: 3.5 }),
];
const OKUNAN = {
  1: 'EAN-13:8690000000005', 2: 'EAN-13:8691234567890', 3: 'EAN-13:4006381333931', 4: 'CODE-128:TRS-42RAF', 5: 'EAN-8:96385074',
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

// Reads every barcode of one page rendered at a thermal head's 203 dpi (at most its top
// `ustMm` millimetres).
function barkodlariOku(dosya, sayfaNo, ustMm = 1000) {
  const kok = path.join(klasor, path.basename(dosya, '.pdf') + '-' + sayfaNo);
  const dpi = 203;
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

// What each page of the print container should give a scanner: the codes of its labels that
// carry a barcode; a label whose code does not fit readable carries the flag instead.
function beklenenler(sayfa) {
  return sayfa.$$eval('#baski .sayfa', (sayfalar) => sayfalar.map((p) => Array.from(p.querySelectorAll('.hucre')).map((h) => ({
    ad: h.querySelector('.e-ad').textContent, barkod: !!h.querySelector('svg.bk'), isaret: !!h.querySelector('.e-bk-yok'),
  }))));
}
const ADLAR = Object.fromEntries(URUNLER.map((u) => [u.ad, u.id.slice(1)]));

test('every template prints at its page size, with the right page count, and every barcode reads at 203 dpi or is flagged', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: URUNLER, ayar: { magaza: 'Yıldız Market' } });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('label.kaynak:has(input[value=hepsi])');
  let isaretli = 0;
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
    const etiketler = await beklenenler(sayfa);
    const isaretSayisi = etiketler.flat().filter((e) => e.isaret).length;
    isaretli += isaretSayisi;
    assert.equal(await sayfa.textContent('#bkUyari'), isaretSayisi ? isaretSayisi + ' etikette barkod sığmıyor; daha geniş bir şablon seçin.' : '', k);
    for (let p = 0; p < etiketler.length; p++) {
      assert.ok(etiketler[p].every((e) => e.barkod !== e.isaret), `${k}: each label has a barcode or its flag`);
      const beklenen = etiketler[p].filter((e) => e.barkod).map((e) => OKUNAN[ADLAR[e.ad]]).sort();
      assert.deepEqual(barkodlariOku(dosya, p + 1), beklenen, `${k}, page ${p + 1}`);
    }
  }
  // The long Code 128 text and the narrowest rolls do flag some labels: the rule is at work.
  assert.ok(isaretli > 0);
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

test('every template prints every cell of several full pages and of a partial last one', async () => {
  for (const [k, hucre, w, h] of SABLONLAR) {
    // Two full pages and three labels more; thermal rolls a label a page.
    const n = hucre === 1 ? 5 : 2 * hucre + 3;
    const urunler = Array.from({ length: n }, (_, i) => urun(i + 1, { ad: 'Etiket ' + String(i + 1).padStart(3, '0'), basildi: 0 }));
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { sablon: k } });
    await sayfa.evaluate(() => { window.print = () => {}; });
    await sayfa.click('nav button[data-ekran=yazdir]');
    await sayfa.click('#btnYazdir');
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
    const dosya = path.join(klasor, `tam-${k}.pdf`);
    fs.writeFileSync(dosya, await sayfa.pdf({ preferCSSPageSize: true, printBackground: true }));
    const bilgi = pdfBilgi(dosya);
    const sayfaSayisi = Math.ceil(n / hucre);
    assert.equal(bilgi.sayfa, sayfaSayisi, k);
    for (const [bw, bh] of bilgi.boyutlar) assert.ok(Math.abs(bw - w) < 0.3 && Math.abs(bh - h) < 0.3, `${k}: ${bw.toFixed(2)} × ${bh.toFixed(2)} mm`);
    for (let p = 1; p <= sayfaSayisi; p++) {
      const yazi = execFileSync('pdftotext', ['-f', String(p), '-l', String(p), dosya, '-'], { encoding: 'utf8' });
      const adlar = [...yazi.matchAll(/Etiket (\d{3})/g)].map((m) => +m[1]);
      const beklenen = Array.from({ length: Math.min(hucre, n - (p - 1) * hucre) }, (_, i) => (p - 1) * hucre + i + 1);
      assert.deepEqual(adlar.sort((a, b) => a - b), beklenen, `${k}, page ${p}`);
    }
    await baglam.close();
  }
});
