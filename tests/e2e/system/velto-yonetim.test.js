'use strict';
// The kiosk's administrator area on the real program, as a shop's staff meet it: the PIN typed
// at the kiosk's keyboard (three wrong ones and the pad waits, a restart does not reset that,
// the factory PIN opens on the PIN setting and the new PIN is stored as a slow digest), a PIN
// left in the clear in the settings file, and the failed-scans export written to a free name
// with a scanned code defused for a spreadsheet, the file manager shown once for a burst.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const { tarayiciAc } = require('../lib/tarayici-tuslari');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('VELTO') ? 'VELTO is not built' : false;
const SABIR = 60000;

// The factory PIN this build was made with.
function fabrikaPini() {
  const onbellek = path.join(s.BIN, '..', 'CMakeCache.txt');
  const m = /^ZELKA_KIOSK_PIN:STRING=(\d{4})$/m.exec(fs.readFileSync(onbellek, 'utf8'));
  return m ? m[1] : '7395';
}

function jsonOku(dosya) {
  try { return JSON.parse(fs.readFileSync(dosya, 'utf8')); } catch { return null; }
}

// Whether the stored PIN is "pbkdf2-sha256:<iterations>:<salt>:<key>" of `pin`, checked here
// with node's own PBKDF2; a large iteration count is part of the check.
function yavasOzetMi(kayit, pin) {
  const m = /^pbkdf2-sha256:(\d+):([0-9a-f]+):([0-9a-f]{64})$/.exec(kayit || '');
  if (!m || Number(m[1]) < 100000) return false;
  return crypto.pbkdf2Sync(pin, Buffer.from(m[2], 'hex'), Number(m[1]), 32, 'sha256').toString('hex') === m[3];
}

// Whether a stand-in xdg-open started for this user still runs (it writes, then ends).
function acicilarCalisiyor(d) {
  const betik = path.join(d.kok, 'bin', 'xdg-open');
  for (const ad of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(ad)) continue;
    let argv = [];
    try { argv = fs.readFileSync(`/proc/${ad}/cmdline`, 'utf8').split('\0'); } catch { continue; }
    if (argv.includes(betik)) return true;
  }
  return false;
}

// The kiosk started, in full screen and painted. Its window is found by its process: the one
// of a kiosk that has just ended may still be listed for a moment.
async function kioskBaslat(d) {
  const p = s.baslat(d, 'VELTO');
  const kendi = (id) => Number(s.ozellik(id, '_NET_WM_PID').match(/=\s*(\d+)/)?.[1] || 0) === p.pid;
  const pencere = await s.bekleKadar(() => s.pencereler('ZELKA.velto').find(kendi), { sure: SABIR, ne: 'the kiosk window' });
  await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: SABIR, ne: 'full screen' });
  await s.cizildiBekle(pencere);
  s.odakla(pencere);
  return { p, pencere };
}

test('the PIN typed at the kiosk: after three wrong ones it waits, across a restart; the factory PIN opens on the PIN setting',
  { skip: atla, timeout: 240000 }, async (t) => {
    const d = s.kullaniciHazirla('velto-pin');
    s.kuruluYap(d, 'velto');
    fs.mkdirSync(d.veri, { recursive: true });
    fs.writeFileSync(path.join(d.veri, 'urunler.json'), '[]');
    const kilitDosyasi = path.join(d.veri, 'fiyat-kilit.json');
    const ayarDosyasi = path.join(d.veri, 'fiyat-ayar.json');
    const hatali = () => (jsonOku(kilitDosyasi) || {}).hatali || 0;
    const surecler = [];
    await s.programla(t, d, surecler, async () => {
      let k = await kioskBaslat(d);
      surecler.push(k.p);
      // Wrong PINs typed at the keyboard, each counted in the kiosk's file as it is refused.
      // (Keys that come before the page listens, or during the pad's 300 ms after a refusal,
      // are lost: the PIN is typed again until it counts.)
      for (let n = 1; n <= 3; n++) {
        const son = Date.now() + 30000;
        while (hatali() < n && Date.now() < son) {
          s.odakla(k.pencere);
          s.tuslar('Escape', 'F10');
          s.yaz('1111');
          await s.bekleKadar(() => hatali() >= n, { sure: 3000, ne: `wrong PIN ${n} counted` }).catch(() => {});
        }
        assert.equal(hatali(), n);
      }
      const kilit = jsonOku(kilitDosyasi);
      const kalan = kilit.sonraki - Date.now();
      assert.ok(kalan > 0 && kalan <= 5000, `waits ${kalan} ms after the third`);
      // While it waits the right PIN is not taken; then the program goes and comes back.
      s.yaz(fabrikaPini());
      await s.durdur(k.p);
      k = await kioskBaslat(d);
      surecler.push(k.p);
      assert.equal(hatali(), 3, 'the count outlived the restart');
      assert.equal(jsonOku(ayarDosyasi), null, 'nothing was set meanwhile');

      // Once the time the kiosk wrote has come, the factory PIN opens the area on the PIN
      // setting, with the field ready: a new PIN typed there is stored as a slow digest.
      const son = Date.now() + 90000;
      while (!yavasOzetMi((jsonOku(ayarDosyasi) || {}).pin, '2468') && Date.now() < son) {
        const sonraki = (jsonOku(kilitDosyasi) || {}).sonraki || 0;
        await s.bekleKadar(() => Date.now() > sonraki, { sure: 310000, ne: 'the wait the kiosk wrote' });
        s.odakla(k.pencere);
        s.tuslar('Escape', 'Escape', 'F10');
        s.yaz(fabrikaPini());
        s.yaz('2468');
        s.tuslar('Tab');
        await s.bekleKadar(() => yavasOzetMi((jsonOku(ayarDosyasi) || {}).pin, '2468'), { sure: 5000, ne: 'the new PIN stored' }).catch(() => {});
      }
      assert.ok(yavasOzetMi(jsonOku(ayarDosyasi).pin, '2468'), JSON.stringify(jsonOku(ayarDosyasi)));
      assert.ok(!fs.readFileSync(ayarDosyasi, 'utf8').includes('2468'));
      assert.deepEqual(jsonOku(kilitDosyasi), { hatali: 0, sonraki: 0 });
    });
  });

test('a PIN in the clear is replaced by its digest at start; the failed-scans export is defused, goes to a free name, shows the folder once',
  { skip: atla, timeout: 240000 }, async (t) => {
    const d = s.kullaniciHazirla('velto-disa');
    s.kuruluYap(d, 'velto');
    fs.mkdirSync(d.veri, { recursive: true });
    fs.writeFileSync(path.join(d.veri, 'urunler.json'), '[]');
    const ayarDosyasi = path.join(d.veri, 'fiyat-ayar.json');
    fs.writeFileSync(ayarDosyasi, JSON.stringify({ ad: 'Deneme Market', pin: '1357' }));
    const istDosyasi = path.join(d.veri, 'fiyat-istatistik.json');
    const belgeler = path.join(d.ev, 'Documents', 'ZELKA');
    const ilk = path.join(belgeler, 'bulunamayan-barkodlar.csv');
    const ikinci = path.join(belgeler, 'bulunamayan-barkodlar (2).csv');
    // A file of the same name from before: an export never replaces it.
    fs.mkdirSync(belgeler, { recursive: true });
    fs.writeFileSync(ilk, 'önceki dışa aktarım');
    const kod = '1,=1-1';
    let tarayici = null;
    t.after(() => tarayici && tarayici.kapat());
    const surecler = [];
    await s.programla(t, d, surecler, async () => {
      const k = await kioskBaslat(d);
      surecler.push(k.p);
      await s.bekleKadar(() => yavasOzetMi((jsonOku(ayarDosyasi) || {}).pin, '1357'), { sure: SABIR, ne: 'the clear PIN replaced by its digest' });
      assert.ok(!fs.readFileSync(ayarDosyasi, 'utf8').includes('1357'));
      assert.equal(jsonOku(ayarDosyasi).ad, 'Deneme Market');

      // A code that a spreadsheet opening the export with commas would start a formula in.
      tarayici = tarayiciAc();
      const sayildi = () => ((jsonOku(istDosyasi) || {}).y || {})[kod] >= 1;
      const son = Date.now() + 30000;
      while (!sayildi() && Date.now() < son) {
        s.odakla(k.pencere);
        await tarayici.tara(kod);
        await s.bekleKadar(sayildi, { sure: 4000, ne: 'the miss counted' }).catch(() => {});
      }
      assert.ok(sayildi(), JSON.stringify(jsonOku(istDosyasi)));

      // Into the area with the shop's PIN. A wrong one first: the right one then resets the
      // kiosk's count of wrong PINs, which tells from outside that the area is open.
      const kilitDosyasi = path.join(d.veri, 'fiyat-kilit.json');
      const hatali = () => (jsonOku(kilitDosyasi) || {}).hatali;
      s.tuslar('Escape', 'F10');
      s.yaz('0000');
      await s.bekleKadar(() => hatali() === 1, { sure: 10000, ne: 'a wrong PIN counted' });
      s.tuslar('Escape', 'F10');
      s.yaz('1357');
      await s.bekleKadar(() => hatali() === 0, { sure: 10000, ne: 'the right PIN taken' });
      // By keys to the statistics tab and its export button: the area's buttons in their order
      // (full screen, close, back, four tabs).
      s.tuslar('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'space', 'Tab', 'Tab', 'Tab', 'space');
      await s.bekleKadar(() => fs.existsSync(ikinci), { sure: 20000, ne: 'the first export (under a free name)' });
      s.tuslar('space');
      const ucuncu = path.join(belgeler, 'bulunamayan-barkodlar (3).csv');
      await s.bekleKadar(() => fs.existsSync(ucuncu), { sure: 20000, ne: 'the second export' });
      await s.bekleKadar(() => !acicilarCalisiyor(d), { ne: 'the file manager stand-in has written' });

      assert.equal(fs.readFileSync(ilk, 'utf8'), 'önceki dışa aktarım');
      const beklenen = '\uFEFFBarkod;Okutma\r\n' + "1,'=1-1;" + jsonOku(istDosyasi).y[kod];
      assert.equal(fs.readFileSync(ikinci, 'utf8'), beklenen);
      assert.equal(fs.readFileSync(ucuncu, 'utf8'), beklenen);
      const gosterilen = d.acilanlar().filter((a) => a[0] === belgeler);
      assert.equal(gosterilen.length, 1, JSON.stringify(d.acilanlar()));
    });
  });
