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
const { tarayiciAc } = require('../lib/tarayici-tuslari');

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
// It competes with the kiosk as the shop PC's other work would (`nice` 0), unless the display
// server that stamps the stand-in scanner's keys could not be put above it: then it takes only
// the spare cycles (19), so that the keys keep their pace.
function yukBaslat(sure, nice) {
  const cekirdek = Math.max(2, require('node:os').cpus().length);
  return Array.from({ length: cekirdek }, () =>
    spawn('nice', ['-n', String(nice), process.execPath, '-e', `const s = Date.now() + ${sure}; while (Date.now() < s) {}`], { stdio: 'ignore' }));
}

// The process listening on the local display's socket, or '' (a display elsewhere).
function ekranSureci() {
  const m = /^:(\d+)/.exec(process.env.DISPLAY || '');
  if (!m) return '';
  let cikti = '';
  try { cikti = execFileSync('ss', ['-xlpn'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }); } catch { return ''; }
  const satir = cikti.split('\n').find((l) => l.includes(`/tmp/.X11-unix/X${m[1]} `));
  const pid = satir && /pid=(\d+)/.exec(satir);
  return pid ? pid[1] : '';
}

// The display server stamps the stand-in scanner's keys when it sends them, as a real
// scanner's keys are stamped on arrival (by the kernel, or an input thread of the server's
// own). So that its stamps keep the scanner's pace on a loaded machine, it runs above the load
// while the test scans: at a real-time priority where the system allows it (as root), else at
// a raised one; `an` false puts it back.
function ekranOnceligi(an) {
  const pid = ekranSureci();
  if (!pid) return 'its own';
  const dene = (program, argumanlar) => {
    try { execFileSync(program, argumanlar, { stdio: 'ignore' }); return true; } catch { return false; }
  };
  if (!an) {
    dene('chrt', ['-a', '-o', '-p', '0', pid]);
    dene('renice', ['-n', '0', '-p', pid]);
    return 'its own';
  }
  if (dene('chrt', ['-a', '-f', '-p', '10', pid])) return 'real-time';
  return dene('renice', ['-n', '-10', '-p', pid]) ? 'raised' : 'its own';
}

test('30 scans at 5 ms per key on a loaded machine during list refreshes: 30 hits, no fragments', { skip: atla, timeout: 400000 }, async (t) => {
  const d = s.kullaniciHazirla('velto-yogun');
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  let dosya = listeYaz(d.veri, 1);
  const p = s.baslat(d, 'VELTO');
  let yuk = [];
  let tarayici = null;
  try {
    const pencere = await s.pencereBekle('ZELKA.velto');
    await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 20000, ne: 'full screen' });
    s.odakla(pencere);
    tarayici = tarayiciAc();
    const istDosya = path.join(d.veri, 'fiyat-istatistik.json');
    const ist = () => { try { return JSON.parse(fs.readFileSync(istDosya, 'utf8')); } catch { return null; } };
    const sayi = () => (ist() && ist().o && ist().o[KOD]) || 0;

    // The page may still be starting: scan until the first count shows that it listens.
    await s.bekleKadar(async () => {
      await tarayici.tara(KOD);
      return s.bekleKadar(() => sayi() > 0, { sure: 4000, ne: 'first count' }).catch(() => false);
    }, { sure: 90000, aralik: 0, ne: 'the kiosk counting scans' });
    const once = await s.bekleKadar(() => { const a = sayi(); return a && a === sayi() ? ist() : null; }, { ne: 'settled counts' });
    const ilkSayi = once.o[KOD];

    const oncelik = ekranOnceligi(true);
    t.diagnostic(`display server priority: ${oncelik}`);
    yuk = yukBaslat(300000, oncelik === 'real-time' ? 0 : 19);
    let enUzunAra = 0;
    for (let i = 0; i < OKUTMA; i++) {
      dosya = listeYaz(d.veri, 2 + i);
      // The keys arrive while the kiosk takes in the new list.
      const bas = Date.now();
      const goruldu = await s.bekleKadar(() => okundu(dosya), { sure: 15000, aralik: 5, ne: 'the kiosk reading the changed list' }).catch(() => false);
      const araliklar = await tarayici.tara(KOD);
      enUzunAra = Math.max(enUzunAra, ...araliklar);
      t.diagnostic(`scan ${i + 1}: list read ${goruldu ? 'after ' + (Date.now() - bas) + ' ms' : 'not seen'}, ` +
        `longest gap between its keys ${araliklar.length ? Math.max(...araliklar) + ' ms' : 'not seen'}`);
    }
    const son = await s.bekleKadar(() => (sayi() >= ilkSayi + OKUTMA ? ist() : null), { sure: 60000, ne: `${OKUTMA} more hits` })
      .catch((e) => {
        e.message += ` (counts: ${JSON.stringify(ist())}; longest gap the display server put between the keys of a scan: ${enUzunAra} ms)`;
        throw e;
      });
    assert.equal(son.o[KOD], ilkSayi + OKUTMA);
    assert.deepEqual(son.y, once.y, 'no fragment of a scan was looked up');
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + '\nstderr:\n' + p.hatalar.slice(-4000);
    throw e;
  } finally {
    for (const c of yuk) c.kill('SIGKILL');
    if (tarayici) tarayici.kapat();
    if (yuk.length) ekranOnceligi(false);
    await s.durdur(p);
    s.temizle(d);
  }
});
