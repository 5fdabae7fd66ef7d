'use strict';
// Printing from the running TARSEL, for the system tests: the program started on a product
// list, the print dialog worked at the keyboard, and what came out read back as a user or a
// scanner would read it: PDF pages (poppler), their pictures, the barcodes in them (zbar).
const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const s = require('./sistem');

const SABIR = 60000;
const PT = 72 / 25.4;

function calistir(program, argumanlar, secenek = {}) {
  return execFileSync(program, argumanlar, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...secenek });
}

function pdfBilgi(dosya) {
  const cikti = calistir('pdfinfo', ['-f', '1', '-l', '999', dosya]);
  return {
    sayfa: +/^Pages:\s+(\d+)/m.exec(cikti)[1],
    boyutlar: [...cikti.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [+m[1], +m[2]]),
  };
}

// The text of one page.
function sayfaMetni(dosya, no) {
  return calistir('pdftotext', ['-f', String(no), '-l', String(no), '-layout', dosya, '-']);
}

// Where each word run of one page begins: text -> { sol, ust } in mm from the page's top-left
// corner, for the first line of each label (its name); the first place a text is found wins.
function adYerleri(dosya, no) {
  const cikti = calistir('pdftotext', ['-f', String(no), '-l', String(no), '-bbox-layout', dosya, '-']);
  const yerler = new Map();
  for (const m of cikti.matchAll(/<line xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([\s\S]*?)<\/line>/g)) {
    const metin = [...m[3].matchAll(/>([^<]*)<\/word>/g)].map((w) => w[1]).join(' ');
    if (!yerler.has(metin)) yerler.set(metin, { sol: (+m[1] * 25.4) / 72, ust: (+m[2] * 25.4) / 72 });
  }
  return yerler;
}

// zbarimg's findings in a picture file, sorted ("EAN-13:8690000000005").
function zbar(resim) {
  try {
    return calistir('zbarimg', ['--nodbus', '-q', resim]).split('\n').filter(Boolean).sort();
  } catch (e) {
    return (e.stdout || '').split('\n').filter(Boolean).sort(); // exit status 4: nothing found
  }
}

// Every barcode of one page rendered at `dpi`.
function barkodlar(dosya, no, dpi = 203) {
  const resim = dosya.replace(/\.pdf$/, `-${no}-zbar`);
  calistir('pdftoppm', ['-r', String(dpi), '-gray', '-png', '-f', String(no), '-l', String(no), '-singlefile', dosya, resim]);
  return zbar(resim + '.png');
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

// Prints on the printer the dialog offers first: the print system's default printer, or the
// file printer of a machine without one.
function yazdir(dialog) {
  s.odakla(dialog);
  s.tuslar('Return');
}

// Picks the file printer (the first of the list) and prints.
function dosyayaYazdir(dialog) {
  s.odakla(dialog);
  s.tuslar('Tab', 'Down', 'Return');
}

function iptal(dialog) {
  s.odakla(dialog);
  s.tuslar('Escape');
}

const kayitli = (d) => JSON.parse(fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8'));

// Starts TARSEL for a new user with `urunler` and the template, runs `fn(d, p, pencere)`.
async function tarselIle(t, { urunler, sablon, ayar = {}, env = {}, cwd }, fn) {
  const d = s.kullaniciHazirla();
  Object.assign(d.env, env);
  s.kuruluYap(d, 'tarsel');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify(urunler));
  fs.writeFileSync(path.join(d.veri, 'etiket-ayar.json'), JSON.stringify({ sablon, magaza: 'Yıldız Market', ...ayar }));
  const p = s.baslat(d, 'TARSEL', [], { cwd: cwd ? cwd(d) : d.ev });
  await s.programla(t, d, p, async () => {
    const pencere = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => /TARSEL/.test(s.baslik(pencere)), { sure: SABIR, ne: 'the TARSEL caption' });
    await fn(d, p, pencere);
  });
}

// Waits until every product is marked printed in the stored list.
function basildiBekle(d, urunler = null) {
  return s.bekleKadar(() => {
    const k = kayitli(d);
    return (urunler ? k.filter((u) => urunler.includes(u.id)) : k).every((u) => u.basildi > 0);
  }, { sure: SABIR * 2, ne: 'basildi in urunler.json' });
}

module.exports = {
  SABIR, PT, calistir, pdfBilgi, sayfaMetni, adYerleri, zbar, barkodlar, sayfaResmi, baskiPenceresi, sayfaHazir, yazdirIste,
  yazdir, dosyayaYazdir, iptal, kayitli, tarselIle, basildiBekle,
};
