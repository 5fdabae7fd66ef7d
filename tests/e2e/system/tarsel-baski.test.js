'use strict';
// TARSEL printing through the real path: the running program, WebKitGTK's print operation
// and GTK's print dialog, driven with keys to the file printer. The PDF is measured as the
// paper would be: page size and count (pdfinfo), where a label's discount stripe lies
// (rendered with pdftoppm), and every barcode read back at a thermal head's 203 dpi (zbarimg).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') ? 'TARSEL is not built' : false;
const SABIR = 60000;
const KANIT = process.env.ZK_EKRAN_GORUNTULERI || path.join(s.KOK, 'build', 'test-kayit', 'ekran');

// Never printed, so all three are "changed" and the print screen offers exactly them.
// The discounted one stands second: on a sheet its stripe is away from every page edge.
const URUNLER = [
  { id: 'a', barkod: '96385074', ad: 'Sakız', fiyat: 3.5, eski: 0, birim: 'adet', miktar: 0, adet: 1, eklendi: 1, fiyatTarih: 1 },
  { id: 'b', barkod: '8690000000005', ad: 'Ayçiçek yağı 1 lt', fiyat: 80, eski: 100, birim: 'lt', miktar: 1, adet: 1, eklendi: 1, fiyatTarih: 1 },
  { id: 'c', barkod: '4006381333931', ad: 'Kurşun kalem', fiyat: 12.75, eski: 0, birim: 'adet', miktar: 0, adet: 1, eklendi: 1, fiyatTarih: 1 },
];
const OKUNAN = { a: 'EAN-8:96385074', b: 'EAN-13:8690000000005', c: 'EAN-13:4006381333931' };

function calistir(program, argumanlar) {
  return execFileSync(program, argumanlar, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

function pdfBilgi(dosya) {
  const cikti = calistir('pdfinfo', ['-f', '1', '-l', '999', dosya]);
  return {
    sayfa: +/^Pages:\s+(\d+)/m.exec(cikti)[1],
    boyutlar: [...cikti.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [+m[1], +m[2]]),
  };
}

// One page as RGB pixels at `dpi`.
function sayfaResmi(dosya, no, dpi) {
  const kok = dosya.replace(/\.pdf$/, `-${no}-${dpi}`);
  calistir('pdftoppm', ['-r', String(dpi), '-f', String(no), '-l', String(no), '-singlefile', dosya, kok]);
  const veri = fs.readFileSync(kok + '.ppm');
  // P6, width, height, maximum value, each followed by one whitespace byte.
  let i = 0;
  const alan = () => {
    while (/\s/.test(String.fromCharCode(veri[i]))) i++;
    const bas = i;
    while (!/\s/.test(String.fromCharCode(veri[i]))) i++;
    return veri.toString('latin1', bas, i);
  };
  const [tur, w, h] = [alan(), +alan(), +alan()];
  alan();
  assert.equal(tur, 'P6');
  return { w, h, piksel: veri.subarray(i + 1), pxMm: dpi / 25.4 };
}

// The accent-coloured stripe inside the region (mm) where one label is expected: its top and
// bottom rows and its left and right ends, in millimetres from the page's top-left corner.
function serit(resim, bolge) {
  const { w, piksel, pxMm } = resim;
  const kirmizi = (x, y) => {
    const o = (y * w + x) * 3;
    return piksel[o] > 170 && piksel[o + 1] < 100 && piksel[o + 2] < 110;
  };
  const [x0, x1] = [Math.max(0, Math.floor((bolge.sol - 5) * pxMm)), Math.min(w - 1, Math.ceil((bolge.sag + 5) * pxMm))];
  const [y0, y1] = [Math.max(0, Math.floor((bolge.ust - 5) * pxMm)), Math.ceil((bolge.ust + 15) * pxMm)];
  const satirlar = [];
  for (let y = y0; y <= y1 && y < resim.h; y++) {
    let n = 0;
    for (let x = x0; x <= x1; x++) if (kirmizi(x, y)) n++;
    if (n > 0.6 * (bolge.sag - bolge.sol) * pxMm) satirlar.push(y);
  }
  assert.ok(satirlar.length > 0, 'no stripe near ' + JSON.stringify(bolge));
  const orta = satirlar[Math.floor(satirlar.length / 2)];
  let sol = x0, sag = x1;
  while (sol < x1 && !kirmizi(sol, orta)) sol++;
  while (sag > x0 && !kirmizi(sag, orta)) sag--;
  return { ust: satirlar[0] / pxMm, alt: (satirlar.at(-1) + 1) / pxMm, sol: sol / pxMm, sag: (sag + 1) / pxMm };
}

function barkodlar(dosya, no) {
  const resim = dosya.replace(/\.pdf$/, `-${no}-zbar`);
  calistir('pdftoppm', ['-r', '203', '-gray', '-png', '-f', String(no), '-l', String(no), '-singlefile', dosya, resim]);
  try {
    return calistir('zbarimg', ['--nodbus', '-q', resim + '.png']).split('\n').filter(Boolean).sort();
  } catch (e) {
    return (e.stdout || '').split('\n').filter(Boolean).sort(); // exit status 4: nothing found
  }
}

// ---- the print dialog, as a user at the keyboard works it ----------------------------------

// GTK's print dialog belongs to the program's window class; it is the window called "Yazdır"
// (GTK's own text, asked for in Turkish).
function baskiPenceresi() {
  return s.pencereler('ZELKA.tarsel').find((id) => s.baslik(id) === 'Yazdır');
}

// The page's script has run once the sidebar shows the red count of changed products: its
// static markup paints before the script, with the badge hidden.
function sayfaHazir(pencere) {
  let cikti = '';
  try {
    cikti = calistir('import', ['-window', pencere, '-crop', '80x40+150+170', 'txt:-']);
  } catch { return false; }
  return [...cikti.matchAll(/\((\d+),(\d+),(\d+)/g)].some((m) => +m[1] > 190 && +m[2] < 80 && +m[3] < 90);
}

// Ctrl+P opens the print screen, and on it prints. Before the page's own script runs, the
// window's script prints the bare page instead: wait for the page to be ready first. Keys may
// still come before the page listens: press again until the dialog is there.
async function yazdirIste(pencere) {
  await s.bekleKadar(() => sayfaHazir(pencere), { sure: SABIR, ne: 'the page ready' });
  return s.bekleKadar(async () => {
    const d = baskiPenceresi();
    if (d) return d;
    s.odakla(pencere);
    s.tuslar('ctrl+p');
    return s.bekleKadar(baskiPenceresi, { sure: 4000, ne: 'print dialog' }).catch(() => null);
  }, { sure: SABIR, aralik: 200, ne: 'the print dialog' });
}

// Picks the file printer (the only printer of a machine without a print server) and prints.
function dosyayaYazdir(dialog) {
  s.odakla(dialog);
  s.tuslar('Tab', 'Down', 'Return');
}

function iptal(dialog) {
  s.odakla(dialog);
  s.tuslar('Escape');
}

const kayitli = (d) => JSON.parse(fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8'));

async function tarselIle(t, sablon, fn) {
  const d = s.kullaniciHazirla();
  s.kuruluYap(d, 'tarsel');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify(URUNLER));
  fs.writeFileSync(path.join(d.veri, 'etiket-ayar.json'), JSON.stringify({ sablon, magaza: 'Yıldız Market' }));
  // The file printer writes into the working folder unless told otherwise: the user's home here.
  const p = s.baslat(d, 'TARSEL', [], { cwd: d.ev });
  await s.programla(t, d, p, async () => {
    const pencere = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => /TARSEL/.test(s.baslik(pencere)), { sure: SABIR, ne: 'the TARSEL caption' });
    await fn(d, p, pencere);
  });
}

// The PDF the file printer wrote, once the page has marked the products: the job has finished then.
async function basilanPdf(d, sablon) {
  await s.bekleKadar(() => kayitli(d).every((u) => u.basildi > 0), { sure: SABIR, ne: 'basildi in urunler.json' });
  const bul = (k) => fs.readdirSync(k, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? bul(path.join(k, e.name)) : e.name.endsWith('.pdf') ? [path.join(k, e.name)] : []));
  const pdfler = bul(d.ev);
  assert.equal(pdfler.length, 1, 'one PDF: ' + pdfler.join(', '));
  // Kept beside the screenshots, to be looked at when a check fails.
  fs.mkdirSync(KANIT, { recursive: true });
  fs.copyFileSync(pdfler[0], path.join(KANIT, `tarsel-baski-${sablon}.pdf`));
  return pdfler[0];
}

const PT = 72 / 25.4;

test('printing an A4 sheet: a cancel changes nothing; the print has the sheet\'s page, labels on their cells, barcodes that read',
  { skip: atla, timeout: 300000 }, async (t) => {
    const sablon = 'a4-3x8';
    await tarselIle(t, sablon, async (d, p, pencere) => {
      const ilk = fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8');
      iptal(await yazdirIste(pencere));
      await s.bekleKadar(() => !baskiPenceresi(), { ne: 'the dialog closed' });
      // Still three changed products: the print screen offers them again, so the dialog comes back.
      dosyayaYazdir(await yazdirIste(pencere));
      const pdf = await basilanPdf(d, sablon);
      assert.notEqual(ilk, fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8'));
      const basildi = kayitli(d).map((u) => u.basildi);
      assert.ok(basildi.every((b) => b === basildi[0]), 'one common time');

      const bilgi = pdfBilgi(pdf);
      assert.equal(bilgi.sayfa, 1);
      const [w, h] = bilgi.boyutlar[0];
      assert.ok(Math.abs(w - 210 * PT) < 0.5 && Math.abs(h - 297 * PT) < 0.5, `page ${w} × ${h} pt`);
      // The discounted product's label is in the second cell: 70 to 140 mm across, from the top.
      const sr = serit(sayfaResmi(pdf, 1, 254), { sol: 70, sag: 140, ust: 0 });
      const beklenen = { sol: 70, sag: 140, ust: 0, alt: 37.125 * 0.1 };
      for (const k of Object.keys(beklenen)) assert.ok(Math.abs(sr[k] - beklenen[k]) < 0.5, `stripe ${k}: ${sr[k].toFixed(2)} mm, cell ${beklenen[k]} mm`);
      assert.deepEqual(barkodlar(pdf, 1), Object.values(OKUNAN).sort());
    });
  });

test('printing on a thermal roll: one label-sized page per label, the stripe at the paper\'s edges, barcodes that read',
  { skip: atla, timeout: 300000 }, async (t) => {
    const sablon = 't-58x40';
    await tarselIle(t, sablon, async (d, p, pencere) => {
      dosyayaYazdir(await yazdirIste(pencere));
      const pdf = await basilanPdf(d, sablon);
      const bilgi = pdfBilgi(pdf);
      assert.equal(bilgi.sayfa, 3);
      for (const [w, h] of bilgi.boyutlar) assert.ok(Math.abs(w - 58 * PT) < 0.5 && Math.abs(h - 40 * PT) < 0.5, `page ${w} × ${h} pt`);
      const sr = serit(sayfaResmi(pdf, 2, 254), { sol: 0, sag: 58, ust: 0 });
      const beklenen = { sol: 0, sag: 58, ust: 0, alt: 4 };
      for (const k of Object.keys(beklenen)) assert.ok(Math.abs(sr[k] - beklenen[k]) < 0.5, `stripe ${k}: ${sr[k].toFixed(2)} mm, label ${beklenen[k]} mm`);
      ['a', 'b', 'c'].forEach((id, i) => assert.deepEqual(barkodlar(pdf, i + 1), [OKUNAN[id]], `page ${i + 1}`));
    });
  });
