'use strict';
// A kiosk on a busy shop PC: a scanner types a code at 5 ms per key with Return into the real
// VELTO window while the machine is loaded and the kiosk is reading a changed product list at
// that very moment (the 100 000-product figures are in the benchmark). Every scan must be found, and no fragment of one may be counted.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('VELTO') ? 'VELTO is not built' : false;

const URUN = 20000;
const OKUTMA = 30;
const KOD = '8690000000005';

// The list as the label program would save it; `tur` changes one price so that every version differs.
function listeYaz(veri, tur) {
  const liste = [{ id: 'hedef', barkod: KOD, ad: 'Yoğun Süt', fiyat: 42.5, eski: 0, birim: 'lt', miktar: 1 }];
  for (let i = 1; i < URUN; i++) {
    liste.push({ id: 'u' + i, barkod: '869' + String(100000000 + i).slice(0, 9) + (i % 10), ad: 'Ürün ' + i,
      fiyat: i === 1 ? tur : 10 + (i % 500), eski: 0, birim: 'adet', miktar: 0, mensei: 'Türkiye', raf: 'A' + (i % 40), kategori: 'Gıda' });
  }
  const hedef = path.join(veri, 'urunler.json');
  fs.writeFileSync(hedef + '.yeni', JSON.stringify(liste));
  fs.renameSync(hedef + '.yeni', hedef);
  return hedef;
}

// The kiosk has read the file once its access time passes its modification time (relatime
// updates it on the first read after a change).
function okundu(dosya) {
  const d = fs.statSync(dosya);
  return d.atimeMs > d.mtimeMs;
}

// Bounded load on every core: each worker spins until the deadline, and is killed at the end.
// It runs at the lowest priority: it takes every spare cycle of the machine, but the stand-in
// scanner (xdotool through the display server, which stamps the keys when it handles them) must
// keep a device's own timing, as a real scanner's keys are stamped by the system on arrival.
function yukBaslat(sure) {
  const cekirdek = Math.max(2, require('node:os').cpus().length);
  return Array.from({ length: cekirdek }, () =>
    spawn('nice', ['-n', '19', process.execPath, '-e', `const s = Date.now() + ${sure}; while (Date.now() < s) {}`], { stdio: 'ignore' }));
}

// Typed above the load's priority where the system allows it (as root): a scanner is a device,
// and its keys must not wait for a share of the processor between one character and the next.
// The display server stamps the stand-in's keys when it handles them, so it is raised too.
function ekranOnceligi(n) {
  const m = /^:(\d+)/.exec(process.env.DISPLAY || '');
  try {
    const pid = m && fs.readFileSync(`/tmp/.X${m[1]}-lock`, 'utf8').trim();
    if (pid) execFileSync('renice', ['-n', String(n), '-p', pid], { stdio: 'ignore' });
  } catch { /* not allowed here, or no local display server: its own timing it is */ }
}

function tara(kod) {
  execFileSync('nice', ['-n', '-10', 'xdotool', 'type', '--delay', '5', kod + '\n'], { stdio: 'ignore' });
}

test('30 scans at 5 ms per key on a loaded machine during list refreshes: 30 hits, no fragments', { skip: atla, timeout: 400000 }, async (t) => {
  const d = s.kullaniciHazirla('velto-yogun');
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  let dosya = listeYaz(d.veri, 1);
  const p = s.baslat(d, 'VELTO');
  let yuk = [];
  try {
    const pencere = await s.pencereBekle('ZELKA.velto');
    await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 20000, ne: 'full screen' });
    s.odakla(pencere);
    const istDosya = path.join(d.veri, 'fiyat-istatistik.json');
    const ist = () => { try { return JSON.parse(fs.readFileSync(istDosya, 'utf8')); } catch { return null; } };
    const sayi = () => (ist() && ist().o && ist().o[KOD]) || 0;

    // The page may still be starting: scan until the first count shows that it listens.
    await s.bekleKadar(async () => {
      tara(KOD);
      return s.bekleKadar(() => sayi() > 0, { sure: 4000, ne: 'first count' }).catch(() => false);
    }, { sure: 90000, aralik: 0, ne: 'the kiosk counting scans' });
    const once = await s.bekleKadar(() => { const a = sayi(); return a && a === sayi() ? ist() : null; }, { ne: 'settled counts' });
    const ilkSayi = once.o[KOD];

    ekranOnceligi(-10);
    yuk = yukBaslat(300000);
    for (let i = 0; i < OKUTMA; i++) {
      dosya = listeYaz(d.veri, 2 + i);
      // The keys arrive while the kiosk takes in the new list.
      const bas = Date.now();
      const goruldu = await s.bekleKadar(() => okundu(dosya), { sure: 15000, aralik: 5, ne: 'the kiosk reading the changed list' }).catch(() => false);
      tara(KOD);
      t.diagnostic(`scan ${i + 1}: list read ${goruldu ? 'after ' + (Date.now() - bas) + ' ms' : 'not seen'}`);
    }
    const son = await s.bekleKadar(() => (sayi() >= ilkSayi + OKUTMA ? ist() : null), { sure: 60000, ne: `${OKUTMA} more hits` })
      .catch((e) => { e.message += ' (counts: ' + JSON.stringify(ist()) + ')'; throw e; });
    assert.equal(son.o[KOD], ilkSayi + OKUTMA);
    assert.deepEqual(son.y, once.y, 'no fragment of a scan was looked up');
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + '\nstderr:\n' + p.hatalar.slice(-4000);
    throw e;
  } finally {
    for (const c of yuk) c.kill('SIGKILL');
    if (yuk.length) ekranOnceligi(0);
    await s.durdur(p);
    s.temizle(d);
  }
});
