'use strict';
// One product list, two programs: the real TARSEL and the real VELTO open on one data folder,
// worked at the keyboard as a clerk and the kiosk's administrator do. A price fixed in VELTO
// while TARSEL edits another field of that product survives TARSEL's save; prices fixed in
// VELTO reach TARSEL's print screen without a restart and are the prices its labels print
// (read from the PDF of GTK's file printer), and stay in urunler.json once the products are
// marked printed; a field both programs changed is reported in TARSEL.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');
const b = require('../lib/tarsel-baski');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') || !s.programVar('VELTO') ? 'TARSEL or VELTO is not built' : false;
const SABIR = 60000;
const KANIT = process.env.ZK_EKRAN_GORUNTULERI || path.join(s.KOK, 'build', 'test-kayit', 'ekran');
// No print server: the file printer is the only printer.
const YAZICISIZ = { CUPS_SERVER: '/nonexistent/cups.sock' };

// All printed at the start, so that nothing is "changed" until VELTO changes a price. Names in
// plain ASCII: xdotool types them with the keyboard's own keys.
const BASILDI = 1700000000000;
const URUNLER = [
  { id: 'p', barkod: '8690000000005', ad: 'Sistem Sut', fiyat: 99.9, eski: 0, birim: 'adet', miktar: 0, raf: 'A-1', kategori: '', adet: 1, eklendi: 1, fiyatTarih: 1, basildi: BASILDI },
  { id: 'q', barkod: '8690000000012', ad: 'Sistem Cay', fiyat: 44.9, eski: 0, birim: 'adet', miktar: 0, raf: 'A-2', kategori: '', adet: 1, eklendi: 1, fiyatTarih: 1, basildi: BASILDI },
  { id: 'r', barkod: '8690000000029', ad: 'Sistem Kahve', fiyat: 120, eski: 0, birim: 'adet', miktar: 0, raf: 'A-3', kategori: '', adet: 1, eklendi: 1, fiyatTarih: 1, basildi: BASILDI },
];

const kayitli = (d) => {
  try { return JSON.parse(fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8')); } catch { return null; }
};
const urunu = (d, id) => (kayitli(d) || []).find((u) => u.id === id);

// A digest of what the window shows: a screen has changed once it differs from before.
function resim(id) {
  try {
    const png = execFileSync('import', ['-window', String(id), 'rgb:-'], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28 });
    return crypto.createHash('sha1').update(png).digest('hex');
  } catch {
    return '';
  }
}
async function degisince(id, once, ne) {
  await s.bekleKadar(() => resim(id) !== once, { sure: 20000, aralik: 150, ne }).catch(() => {});
}

// Pixels of a colour in a region of the window at one of its corners (bottom right unless told).
function renkliPiksel(id, genislik, yukseklik, renkte, kose = 'SouthEast') {
  let cikti = '';
  try {
    cikti = execFileSync('import', ['-window', String(id), '-gravity', kose, '-crop', `${genislik}x${yukseklik}+0+0`, '-depth', '8', 'txt:-'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  } catch { return 0; }
  let n = 0;
  for (const m of cikti.matchAll(/\((\d+),(\d+),(\d+)/g)) if (renkte(+m[1], +m[2], +m[3])) n++;
  return n;
}

// Brings the window to the front and waits until it is the active one: keys sent before that
// would reach the other program (an Escape there closes the dialog being edited).
async function one(id) {
  const aktif = () => {
    try { return execFileSync('xdotool', ['getactivewindow'], { encoding: 'utf8' }).trim() === String(id); } catch { return false; }
  };
  for (let i = 0; i < 20 && !aktif(); i++) {
    s.odakla(id);
    await s.bekleKadar(aktif, { sure: 1000, aralik: 50, ne: 'the window active' }).catch(() => {});
  }
  assert.ok(aktif(), 'window ' + id + ' active');
}

// Whether TARSEL shows a dialog: its backdrop dims the light work area (a point near the
// bottom, left of the notices).
function perdeAcik(id) {
  let cikti = '';
  try {
    cikti = execFileSync('import', ['-window', String(id), '-gravity', 'SouthWest', '-crop', '1x1+300+30', '-depth', '8', 'txt:-'], { encoding: 'utf8' });
  } catch { return false; }
  const m = /\((\d+),(\d+),(\d+)/.exec(cikti);
  return !!m && +m[1] < 180 && +m[2] < 180;
}

// TARSEL: the product dialog of the one product the search finds (from the search field:
// the filter, the category, the header box, the row's box, its copies, its "Düzenle").
async function tarselDuzenle(pencere, ara) {
  for (let deneme = 0; deneme < 5 && !perdeAcik(pencere); deneme++) {
    await one(pencere);
    s.tuslar('Escape');
    const once = resim(pencere);
    s.tuslar('ctrl+f', 'ctrl+a');
    s.yaz(ara);
    await degisince(pencere, once, 'the search drawn');
    s.tuslar('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Return');
    await s.bekleKadar(() => perdeAcik(pencere), { sure: 10000, ne: 'the product dialog' }).catch(() => {});
  }
  assert.ok(perdeAcik(pencere), 'the product dialog of ' + ara);
  // The dialog puts the focus in the price field a moment after it shows.
  await s.bekle(300);
}

// Whether VELTO shows its administrator area: the red "Kiosk ekranına dön" in its top bar.
function yonetimAcik(id) {
  const g = s.geometri(id);
  return renkliPiksel(id, Math.floor(g.genislik / 2), 70, (r, gr, bl) => r > 200 && gr < 60 && bl < 80, 'NorthEast') > 1500;
}

// The shop's own PIN, stored as the kiosk stores it: on the factory PIN the area would open on
// the PIN setting instead of the products.
const PIN = '2468';
function pinBelgesi() {
  const tuz = crypto.randomBytes(16);
  return 'pbkdf2-sha256:600000:' + tuz.toString('hex') + ':' + crypto.pbkdf2Sync(PIN, tuz, 600000, 32, 'sha256').toString('hex');
}

// VELTO: "Hızlı fiyat düzelt" in the administrator area (F10 and the PIN; from the scanner's
// field: the three buttons of the top bar, the four tabs, the import's text and button, then
// the search field, the price and "Kaydet"). Tried again until urunler.json has the price.
async function veltoFiyat(d, pencere, barkod, fiyat, sayi) {
  const tamam = () => { const u = (kayitli(d) || []).find((x) => x.barkod === barkod); return u && u.fiyat === sayi; };
  for (let deneme = 0; deneme < 6 && !tamam(); deneme++) {
    await one(pencere);
    s.tuslar('Escape', 'Escape');
    await s.bekle(300);
    const once = resim(pencere);
    s.tuslar('F10');
    await degisince(pencere, once, 'the PIN pad');
    s.yaz(PIN);
    await s.bekleKadar(() => yonetimAcik(pencere), { sure: 30000, aralik: 100, ne: 'the administrator area' }).catch(() => {});
    if (!yonetimAcik(pencere)) continue;
    s.tuslar(...Array(10).fill('Tab'), 'ctrl+a');
    s.yaz(barkod);
    s.tuslar('Tab', 'ctrl+a');
    s.yaz(fiyat);
    s.tuslar('Tab', 'Return');
    await s.bekleKadar(tamam, { sure: 15000, ne: 'VELTO\'s price in urunler.json' }).catch(() => {});
  }
  assert.ok(tamam(), 'VELTO stored ' + fiyat + ' for ' + barkod);
  // Back to the kiosk screen; the Escape must not reach the clerk's dialog.
  await one(pencere);
  s.tuslar('Escape');
}

test('TARSEL and VELTO on one list: VELTO\'s prices survive TARSEL\'s saves, reach its labels and stay stored; a field both changed is reported',
  { skip: atla, timeout: 600000 }, async (t) => {
    const d = s.kullaniciHazirla();
    Object.assign(d.env, YAZICISIZ);
    s.kuruluYap(d, 'tarsel');
    s.kuruluYap(d, 'velto');
    fs.mkdirSync(d.veri, { recursive: true });
    fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify(URUNLER));
    fs.writeFileSync(path.join(d.veri, 'etiket-ayar.json'), JSON.stringify({ sablon: 'a4-3x8', magaza: 'Yildiz Market' }));
    fs.writeFileSync(path.join(d.veri, 'fiyat-ayar.json'), JSON.stringify({ pin: pinBelgesi() }));
    const surecler = [s.baslat(d, 'VELTO')];
    await s.programla(t, d, surecler, async () => {
      const velto = await s.pencereBekle('ZELKA.velto', { sure: SABIR });
      await s.bekleKadar(() => s.tamEkranMi(velto), { sure: SABIR, ne: 'VELTO in full screen' });
      await s.cizildiBekle(velto);
      surecler.push(s.baslat(d, 'TARSEL'));
      const tarsel = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
      await s.bekleKadar(() => /TARSEL/.test(s.baslik(tarsel)), { sure: SABIR, ne: 'the TARSEL caption' });
      await s.cizildiBekle(tarsel);

      // 1. The clerk opens "Sistem Sut" (99,90) and, while the dialog is open, VELTO fixes its
      // price; the clerk changes only the shelf code and saves.
      await tarselDuzenle(tarsel, 'Sistem Sut');
      await veltoFiyat(d, velto, '8690000000005', '77,70', 77.7);
      await one(tarsel);
      assert.ok(perdeAcik(tarsel), 'the dialog still open');
      s.tuslar('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'ctrl+a');
      s.yaz('B-2');
      s.tuslar('shift+Tab', 'shift+Tab', 'shift+Tab', 'shift+Tab', 'shift+Tab', 'Return'); // Enter in the price field saves
      await s.bekleKadar(() => urunu(d, 'p') && urunu(d, 'p').raf === 'B-2', { sure: SABIR, ne: 'TARSEL\'s shelf code stored' });
      let p = urunu(d, 'p');
      assert.equal(p.fiyat, 77.7, 'VELTO\'s price survived TARSEL\'s save');
      assert.equal(p.raf, 'B-2');
      assert.ok(p.fiyatTarih > p.basildi, 'the product is changed again: its label is to be printed');

      // 2. VELTO fixes "Sistem Cay" while TARSEL is open; TARSEL prints the changed products
      // (its print screen offers them) to a file: the labels carry the prices VELTO set.
      // TARSEL follows without a restart: the count of changed products beside "Etiket yazdır"
      // (1, "Sistem Sut") changes as soon as TARSEL has merged VELTO's price.
      const rozet = () => {
        try {
          const png = execFileSync('import', ['-window', String(tarsel), '-crop', '80x40+150+170', 'rgb:-'], { stdio: ['ignore', 'pipe', 'ignore'] });
          return crypto.createHash('sha1').update(png).digest('hex');
        } catch { return ''; }
      };
      await one(tarsel);
      const rozetOnce = rozet();
      await veltoFiyat(d, velto, '8690000000012', '55,55', 55.55);
      await one(tarsel); // above the kiosk's full screen, whose pixels would be read otherwise
      await s.bekleKadar(() => { const r = rozet(); return r !== '' && r !== rozetOnce; }, { sure: 20000, aralik: 100, ne: 'TARSEL counting VELTO\'s change' });
      // The whole list, for the eye: "Sistem Cay" at ₺55,55.
      const once = resim(tarsel);
      s.tuslar('ctrl+f', 'ctrl+a');
      s.yaz('Sistem');
      await degisince(tarsel, once, 'the search typed');
      // The rows follow the typing after the search's pause: a picture that holds still.
      let son = '', ayni = 0;
      await s.bekleKadar(() => { const r = resim(tarsel); ayni = r === son ? ayni + 1 : 0; son = r; return ayni >= 4; }, { sure: 20000, aralik: 150, ne: 'the list drawn' }).catch(() => {});
      s.ekranGoruntusu('tarsel-velto-liste');
      b.dosyayaYazdir(await b.yazdirIste(tarsel));
      // The job has finished once the products are marked printed anew.
      await s.bekleKadar(() => ['p', 'q'].every((id) => urunu(d, id) && urunu(d, id).basildi > BASILDI), { sure: 2 * SABIR, ne: 'marked printed' });
      const bul = (k) => fs.readdirSync(k, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? bul(path.join(k, e.name)) : e.name.endsWith('.pdf') ? [path.join(k, e.name)] : []));
      const pdfler = bul(d.ev);
      assert.equal(pdfler.length, 1, pdfler.join(', '));
      fs.mkdirSync(KANIT, { recursive: true });
      fs.copyFileSync(pdfler[0], path.join(KANIT, 'tarsel-velto.pdf'));
      const metin = b.sayfaMetni(pdfler[0], 1);
      assert.ok(/Sistem Sut/.test(metin) && /Sistem Cay/.test(metin), metin);
      assert.ok(!/Sistem Kahve/.test(metin), 'only the changed products: ' + metin);
      // The price as a label shows it: the whole part, then ",55 ₺".
      assert.match(metin, /55\s*,55/);
      assert.match(metin, /77\s*,70/);
      assert.doesNotMatch(metin, /44\s*,90|99\s*,90/, 'no label carries a price older than the stored one');
      p = urunu(d, 'p');
      const q = urunu(d, 'q');
      assert.deepEqual([p.fiyat, q.fiyat], [77.7, 55.55], 'the new prices stay stored');
      assert.ok(q.basildi >= q.fiyatTarih && p.basildi >= p.fiyatTarih, 'marked printed after the price was set');
      assert.equal(urunu(d, 'r').basildi, BASILDI);

      // 3. The clerk types a new price for "Sistem Kahve" while VELTO fixes the same price: the
      // clerk's price is saved and TARSEL reports the field both changed (a red notice).
      await tarselDuzenle(tarsel, 'Sistem Kahve');
      s.tuslar('ctrl+a');
      s.yaz('130');
      await veltoFiyat(d, velto, '8690000000029', '110', 110);
      await one(tarsel);
      assert.ok(perdeAcik(tarsel), 'the dialog still open');
      const kirmizi = (r, g, bl) => r > 170 && g < 90 && bl < 90;
      const onceKirmizi = renkliPiksel(tarsel, 700, 400, kirmizi);
      s.tuslar('Return');
      await s.bekleKadar(() => urunu(d, 'r') && urunu(d, 'r').fiyat === 130, { sure: SABIR, ne: 'the clerk\'s price stored' });
      await s.bekleKadar(() => renkliPiksel(tarsel, 700, 400, kirmizi) > onceKirmizi + 500, { sure: 20000, aralik: 100, ne: 'the conflict reported' });
      s.ekranGoruntusu('tarsel-velto-cakisma');
      assert.deepEqual((kayitli(d) || []).map((u) => [u.id, u.fiyat]), [['p', 77.7], ['q', 55.55], ['r', 130]]);
      for (const k of surecler) assert.equal(k.exitCode, null, 'still running');
    });
  });
