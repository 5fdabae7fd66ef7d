'use strict';
// Per-user installation on a real desktop: the launcher installed from a download folder
// by a user whose home is called "O'Neill Yıldız Market", applications opened with the
// installed copy, removal through the menu entry's "Kaldır" action; an edition that asks
// before it installs itself. Desktop entries are started the way a desktop starts them
// (gio launch), so their quoting is tested by GLib, not by a parser of our own.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') || !s.programVar('DORVIK') ? 'not built' : false;

const UYGULAMALAR = [
  ['orben', 'ORBEN'], ['telvo', 'TELVO'], ['marun', 'MARUN'], ['dorvik', 'DORVIK'], ['palon', 'PALON'],
  ['runelo', 'RUNELO'], ['bakros', 'BAKROS-B2B'], ['zimvar', 'ZIMVAR'], ['lumeko', 'LUMEKO'], ['lms', 'SORVEN'],
  ['zelka', 'ZELKA Yönetim'],
];
const SIMGELER = ['bakros', 'dorvik', 'lms', 'lumeko', 'marun', 'orben', 'palon', 'runelo', 'tarsel', 'telvo',
  'velto', 'zelka', 'zimvar'].map((a) => a + '.ico');

// ---- the user ------------------------------------------------------------------------------

// A user whose home needs quoting everywhere, with no LOCALAPPDATA (so everything lands
// under the home) and a desktop named by user-dirs.dirs. `masaustu` is that desktop's
// path under the home, or null for a home with neither user-dirs.dirs nor ~/Desktop, as a
// new account often has; `masaustuVar` false leaves the named desktop unmade.
function kullanici(ad, { evAdi = "O'Neill Yıldız Market", masaustu = 'Masaüstü', masaustuVar = true } = {}) {
  const d = s.kullaniciHazirla(ad);
  const ev = path.join(d.kok, evAdi);
  const ayar = path.join(ev, '.config');
  fs.mkdirSync(ayar, { recursive: true });
  if (masaustu) fs.writeFileSync(path.join(ayar, 'user-dirs.dirs'), `XDG_DESKTOP_DIR="$HOME/${masaustu}"\n`);
  const masa = path.join(ev, masaustu || 'Desktop');
  const indirilen = path.join(ev, 'İndirilenler');
  for (const k of masaustu && masaustuVar ? [masa, indirilen] : [indirilen]) fs.mkdirSync(k, { recursive: true });
  const env = { ...d.env, HOME: ev, XDG_CONFIG_HOME: ayar, XDG_CACHE_HOME: path.join(ev, '.cache') };
  delete env.LOCALAPPDATA;
  delete env.XDG_DATA_HOME;
  const paylasim = path.join(ev, '.local', 'share');
  return {
    ...d,
    env,
    ev,
    masa,
    indirilen,
    programlar: path.join(paylasim, 'Programs'),
    menu: path.join(paylasim, 'applications', 'ZELKA'),
    veri: path.join(paylasim, 'ZELKA', 'Veri'),
  };
}

function indir(d, ad) {
  const hedef = path.join(d.indirilen, ad);
  fs.copyFileSync(path.join(s.BIN, ad), hedef);
  fs.chmodSync(hedef, 0o755);
  return hedef;
}

// ---- desktop entries -------------------------------------------------------------------------

function degerCoz(v) {
  return v.replace(/\\([sntr\\])/g, (_, c) => ({ s: ' ', n: '\n', t: '\t', r: '\r', '\\': '\\' })[c]);
}

// Groups of key=value lines, values kept raw (as a desktop would hand Exec to GLib).
function girdiOku(dosya) {
  const gruplar = {};
  let g = null;
  for (const satir of fs.readFileSync(dosya, 'utf8').split('\n')) {
    const m = satir.match(/^\[(.+)\]$/);
    if (m) gruplar[g = m[1]] = {};
    else if (g && satir.includes('=')) gruplar[g][satir.slice(0, satir.indexOf('='))] = satir.slice(satir.indexOf('=') + 1);
  }
  return gruplar;
}

const adlar = (klasor) => (fs.existsSync(klasor) ? fs.readdirSync(klasor).sort() : []);
const izinler = (dosya) => fs.statSync(dosya).mode & 0o777;

// Runs an Exec value as the desktop does: GLib unescapes and splits it.
function execCalistir(d, exec) {
  const gecici = path.join(d.kok, `calistir-${Date.now()}.desktop`);
  fs.writeFileSync(gecici, `[Desktop Entry]\nType=Application\nName=deneme\nExec=${exec}\n`);
  execFileSync('gio', ['launch', gecici], { env: d.env, stdio: 'ignore' });
}

// ---- processes and windows ----------------------------------------------------------------------

const sureciVar = (pid) => fs.existsSync(`/proc/${pid}`) && !/^State:\s*Z/m.test(okuSessiz(`/proc/${pid}/status`));
function okuSessiz(dosya) {
  try { return fs.readFileSync(dosya, 'utf8'); } catch { return ''; }
}
const pencereSureci = (id) => Number(s.ozellik(id, '_NET_WM_PID').match(/=\s*(\d+)/)?.[1] || 0);
const surecDosyasi = (pid) => fs.readlinkSync(`/proc/${pid}/exe`);

// Distinct colours in a window's picture.
const renkler = (id) => Number(execFileSync('import', ['-window', id, '-format', '%k', 'info:'], { encoding: 'utf8' }));

// The page has drawn its cards when the window shows thousands of colours (the application
// pictures) and the count holds still; before that there are a few hundred, and keys typed
// then are lost.
async function sayfaHazir(id) {
  let onceki = 0;
  await s.bekleKadar(() => {
    const n = renkler(id);
    const hazir = n > 2000 && n === onceki;
    onceki = n;
    return hazir;
  }, { ne: 'the launcher page drawn', sure: 20000, aralik: 300 });
}

// Types a search into the launcher and waits until the list has shrunk (fewer pictures,
// fewer colours). Typed once the window has the keyboard; tried again when the list did not
// change (keys can still reach a page before its search field has the focus).
async function ara(id, metin) {
  const once = renkler(id);
  for (let deneme = 0; deneme < 3; deneme++) {
    s.odakla(id);
    s.tuslar('ctrl+a', 'BackSpace');
    s.yaz(metin);
    const oldu = await s.bekleKadar(() => renkler(id) < once * 0.7, { ne: 'search applied', sure: 10000, aralik: 250 })
      .then(() => true, () => false);
    if (oldu) return;
  }
  throw new Error(`the search "${metin}" did not reach the page`);
}

// A window of a process that is still running: on a busy machine the display server may
// still list the window of a process that has just ended.
const canliMi = (id) => sureciVar(pencereSureci(id));

// A window of class `sinif` whose process runs.
function pencereBekle(sinif) {
  return s.bekleKadar(() => s.pencereler(sinif).find(canliMi), { ne: `${sinif} penceresi`, sure: 90000 });
}

// A window of class `sinif` captioned exactly `baslik` (message boxes carry the program's class).
function pencereAdiyla(sinif, baslik) {
  return s.bekleKadar(() => s.pencereler(sinif).find((id) => s.baslik(id) === baslik && canliMi(id)),
    { ne: `"${baslik}" (${sinif})`, sure: 20000 });
}

// Ends a process we started indirectly (through gio or our own program) by its id.
async function bitir(pid) {
  if (!pid || !sureciVar(pid)) return;
  try { process.kill(pid, 'SIGTERM'); } catch { /* gone */ }
  await s.bekleKadar(() => !sureciVar(pid), { ne: `process ${pid} ends`, sure: 5000 }).catch(() => {
    try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ }
  });
}

// Ends every process still running a program from the test's home (started through gio or
// by the program itself), then removes the home: no window of this test reaches the next.
async function temizle(d) {
  for (const ad of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(ad)) continue;
    let dosya = '';
    try { dosya = fs.readlinkSync(`/proc/${ad}/exe`); } catch { continue; }
    if (dosya.startsWith(d.kok + path.sep)) await bitir(Number(ad));
  }
  s.temizle(d);
}

// The user closes the window; the program ends by itself.
async function kapatBitir(id, p) {
  s.kapat(id);
  await s.bekleKadar(() => p.exitCode !== null || p.signalCode !== null, { ne: 'the program ends when its window closes' });
  assert.equal(p.exitCode, 0);
}

async function hataIle(t, p, f) {
  try {
    await f();
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + (p ? '\nstderr:\n' + p.hatalar.slice(-3000) : '');
    throw e;
  }
}

// ---- the launcher ---------------------------------------------------------------------------------

test('launcher: install from a download folder, open with the installed copy, remove through Kaldır',
  { skip: atla, timeout: 300000 }, async (t) => {
    const d = kullanici('kurulum');
    const indirilen = indir(d, 'ZELKA');
    const kurulum = path.join(d.programlar, 'ZELKA');
    const kurulu = path.join(kurulum, 'ZELKA');
    const simge = (a) => path.join(kurulum, 'simge', a + '.ico');
    const acilanlar = [];
    let p = null;
    try {
      // The user searches "sat" (TELVO and MARUN), turns on shortcut selection, ticks both
      // and installs: all from the keyboard, in the page's own focus order.
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const w = await pencereBekle('ZELKA.Masaustu');
        await sayfaHazir(w);
        await ara(w, 'sat');
        s.tuslar('Tab', 'Tab', 'Tab', 'space', 'shift+Tab', 'space', 'shift+Tab', 'shift+Tab', 'space',
          'Tab', 'Tab', 'Tab', 'Tab', 'space');
        const menuGirdisi = path.join(d.menu, 'ZELKA Masaüstü.desktop');
        await s.bekleKadar(() => fs.existsSync(menuGirdisi) && okuSessiz(menuGirdisi).includes('Actions=Kaldir;'),
          { ne: 'installation', sure: 20000 });
        await kapatBitir(w, p);
      });

      // The program, byte for byte and executable; every icon of the set; nothing else.
      assert.deepEqual(adlar(kurulum), ['ZELKA', 'simge']);
      assert.ok(fs.readFileSync(kurulu).equals(fs.readFileSync(indirilen)), 'installed copy equals the download');
      assert.equal(izinler(kurulu) & 0o111, 0o111);
      assert.deepEqual(adlar(path.join(kurulum, 'simge')), SIMGELER);
      // The icon of an entry is an .ico that GDK can load.
      execFileSync('gdk-pixbuf-csource', [simge('zelka')], { stdio: 'ignore' });

      // The menu: the launcher and the eleven applications; the desktop: the launcher and the two ticked.
      assert.deepEqual(adlar(d.menu), ['ZELKA Masaüstü', ...UYGULAMALAR.map(([, ad]) => ad)].map((a) => a + '.desktop').sort());
      assert.deepEqual(adlar(d.masa), ['MARUN.desktop', 'TELVO.desktop', 'ZELKA Masaüstü.desktop']);
      const beklenen = [
        [d.menu, 'ZELKA Masaüstü', '', 'zelka', 'ZELKA ekosistem uygulamaları', 'ZELKA.Masaustu'],
        [d.masa, 'ZELKA Masaüstü', '', 'zelka', 'ZELKA ekosistem uygulamaları', 'ZELKA.Masaustu'],
        ...UYGULAMALAR.map(([a, ad]) => [d.menu, ad, a, a, null, 'ZELKA.Masaustu.' + a]),
        [d.masa, 'TELVO', 'telvo', 'telvo', 'Mağaza ve restoran satış noktası', 'ZELKA.Masaustu.telvo'],
        [d.masa, 'MARUN', 'marun', 'marun', 'Müşteri, teklif ve satış takibi', 'ZELKA.Masaustu.marun'],
      ];
      const execTirnak = (x) => '"' + x.replace(/[\\"`$]/g, '\\$&').replace(/%/g, '%%').replace(/\\/g, '\\\\') + '"';
      for (const [klasor, ad, anahtar, simgeAdi, aciklama, sinif] of beklenen) {
        const dosya = path.join(klasor, ad + '.desktop');
        const g = girdiOku(dosya)['Desktop Entry'];
        assert.equal(g.Type, 'Application', dosya);
        assert.equal(degerCoz(g.Name), ad);
        if (aciklama) assert.equal(degerCoz(g.Comment), aciklama);
        assert.equal(g.Exec, [kurulu, ...(anahtar ? ['--uygulama', anahtar] : [])].map(execTirnak).join(' '));
        assert.equal(degerCoz(g.Path), kurulum);
        assert.equal(degerCoz(g.Icon), simge(simgeAdi));
        assert.equal(g.StartupWMClass, sinif);
        assert.equal(izinler(dosya), klasor === d.masa ? 0o755 : 0o644, dosya);
      }
      // The uninstall entry: a Kaldır action on the launcher's own menu entry, and only there.
      const girdi = girdiOku(path.join(d.menu, 'ZELKA Masaüstü.desktop'));
      assert.equal(girdi['Desktop Entry'].Actions, 'Kaldir;');
      assert.equal(girdi['Desktop Action Kaldir'].Name, 'Kaldır');
      assert.equal(girdi['Desktop Action Kaldir'].Exec, `${execTirnak(kurulu)} "--kaldir"`);
      assert.equal(girdiOku(path.join(d.masa, 'ZELKA Masaüstü.desktop'))['Desktop Action Kaldir'], undefined);

      // A desktop shortcut started as the desktop starts it runs the installed copy with its key.
      execCalistir(d, girdiOku(path.join(d.masa, 'MARUN.desktop'))['Desktop Entry'].Exec);
      await hataIle(t, null, async () => {
        const w = await pencereBekle('ZELKA.Masaustu.marun');
        const pid = pencereSureci(w);
        acilanlar.push(pid);
        assert.equal(surecDosyasi(pid), kurulu);
        await bitir(pid);
      });

      // A second launcher from the download folder opens applications with the installed copy:
      // a stand-in there records how it is started.
      const kayit = path.join(d.kok, 'baslatilan.json');
      // (moved aside, not overwritten: a process that has just ended may still hold the text)
      const gercek = path.join(d.kok, 'ZELKA.gercek');
      fs.renameSync(kurulu, gercek);
      fs.writeFileSync(kurulu, `#!${process.execPath}\nrequire('fs').writeFileSync(${JSON.stringify(kayit)}, JSON.stringify(process.argv.slice(1)));\n`, { mode: 0o755 });
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const w = await pencereBekle('ZELKA.Masaustu');
        await sayfaHazir(w);
        await ara(w, 'palon');
        s.tuslar('Return');
        await s.bekleKadar(() => fs.existsSync(kayit), { ne: 'the installed copy started' });
        await kapatBitir(w, p);
      });
      assert.deepEqual(JSON.parse(fs.readFileSync(kayit, 'utf8')), [kurulu, '--uygulama', 'palon']);
      p = null;
      fs.renameSync(gercek, kurulu);

      // Removal through the menu entry's action. What else is there stays.
      fs.writeFileSync(path.join(d.masa, 'Notlar.desktop'), '[Desktop Entry]\nType=Link\nName=Notlar\nURL=file:///\n');
      fs.mkdirSync(path.join(d.menu, '..', 'Baska'), { recursive: true });
      const veriDosyasi = path.join(d.veri, 'pencere-baslatici.json');
      assert.ok(fs.existsSync(veriDosyasi), 'the launcher kept its placement');
      execCalistir(d, girdi['Desktop Action Kaldir'].Exec);
      await hataIle(t, null, async () => {
        const mesaj = await pencereAdiyla('ZELKA', 'ZELKA Masaüstü');
        const pid = pencereSureci(mesaj);
        acilanlar.push(pid);
        assert.equal(surecDosyasi(pid), kurulu);
        // While the message is open the program still runs from the folder: it is still there.
        assert.equal(fs.existsSync(d.menu), false);
        assert.deepEqual(adlar(d.masa), ['Notlar.desktop']);
        assert.ok(fs.existsSync(kurulu));
        s.odakla(mesaj);
        s.tuslar('Return');
        await s.bekleKadar(() => !sureciVar(pid), { ne: 'the removing process ends' });
        await s.bekleKadar(() => !fs.existsSync(kurulum), { ne: 'install folder removed', sure: 5000 });
      });
      assert.deepEqual(adlar(d.programlar), []);
      assert.ok(fs.existsSync(path.join(d.menu, '..', 'Baska')));
      assert.ok(fs.existsSync(veriDosyasi), 'the data folder stays');
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });

// ---- an edition -----------------------------------------------------------------------------------

test('edition: asks outside its folder, opens once on No, installs and starts the installed copy on Yes, removes itself',
  { skip: atla, timeout: 300000 }, async (t) => {
    const d = kullanici('tekil');
    const indirilen = indir(d, 'DORVIK');
    const klasor = path.join(d.programlar, 'ZELKA-dorvik');
    const kurulu = path.join(klasor, 'DORVIK');
    const acilanlar = [];
    let p = null;
    try {
      // No: the program opens once from where it is, and nothing is installed.
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const soru = await pencereAdiyla('DORVIK', 'DORVIK Büro Kurulum');
        s.odakla(soru);
        s.tuslar('alt+h');  // "_Hayır"
        const w = await pencereBekle('ZELKA.dorvik');
        assert.equal(surecDosyasi(pencereSureci(w)), indirilen);
      });
      assert.equal(fs.existsSync(klasor), false);
      assert.deepEqual(adlar(d.masa), []);
      await s.durdur(p);

      // Yes: installed, announced, and the installed copy is started in its place.
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const soru = await pencereAdiyla('DORVIK', 'DORVIK Büro Kurulum');
        s.odakla(soru);
        s.tuslar('alt+e');  // "_Evet"
        const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
        assert.deepEqual(adlar(klasor), ['DORVIK', 'dorvik.ico']);
        s.odakla(mesaj);
        s.tuslar('Return');
        const w = await pencereBekle('ZELKA.dorvik');
        const pid = pencereSureci(w);
        acilanlar.push(pid);
        assert.equal(surecDosyasi(pid), kurulu);
        assert.deepEqual(await p.bitti, { kod: 0, sinyal: null });
      });
      p = null;
      assert.ok(fs.readFileSync(kurulu).equals(fs.readFileSync(indirilen)));
      assert.deepEqual(adlar(d.menu), ['DORVIK Büro.desktop']);
      assert.deepEqual(adlar(d.masa), ['DORVIK Büro.desktop']);
      const menu = girdiOku(path.join(d.menu, 'DORVIK Büro.desktop'));
      const masa = girdiOku(path.join(d.masa, 'DORVIK Büro.desktop'));
      for (const g of [menu['Desktop Entry'], masa['Desktop Entry']]) {
        assert.equal(g.Name, 'DORVIK Büro');
        assert.equal(g.Comment, 'Mali müşavir bürosu yönetimi');
        assert.equal(degerCoz(g.Icon), path.join(klasor, 'dorvik.ico'));
        assert.equal(degerCoz(g.Path), klasor);
        assert.equal(g.StartupWMClass, 'ZELKA.dorvik');
      }
      assert.equal(menu['Desktop Entry']['X-ZELKA-Kaldirma'], 'ZELKA-dorvik');
      assert.equal(masa['Desktop Action Kaldir'], undefined);
      for (const pid of acilanlar.splice(0)) await bitir(pid);

      // The desktop shortcut starts the installed copy.
      execCalistir(d, masa['Desktop Entry'].Exec);
      await hataIle(t, null, async () => {
        const w = await pencereBekle('ZELKA.dorvik');
        const pid = pencereSureci(w);
        acilanlar.push(pid);
        assert.equal(surecDosyasi(pid), kurulu);
      });
      for (const pid of acilanlar.splice(0)) await bitir(pid);

      // Kaldır: the shortcuts and the (now empty) menu folder go at once, the folder after exit.
      execCalistir(d, menu['Desktop Action Kaldir'].Exec);
      await hataIle(t, null, async () => {
        const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
        const pid = pencereSureci(mesaj);
        acilanlar.push(pid);
        assert.equal(fs.existsSync(d.menu), false);
        assert.deepEqual(adlar(d.masa), []);
        assert.ok(fs.existsSync(kurulu));
        s.odakla(mesaj);
        s.tuslar('Return');
        await s.bekleKadar(() => !sureciVar(pid), { ne: 'the removing process ends' });
        await s.bekleKadar(() => !fs.existsSync(klasor), { ne: 'program folder removed', sure: 5000 });
      });
      assert.ok(fs.existsSync(d.veri), 'the data folder stays');
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });

// ---- homes as they really are ---------------------------------------------------------------------

// Runs a menu entry's removal action, says yes to its question and waits for the program
// folder to go; nothing of the edition is left in the menu or on the desktop. `exe`, when
// given, is the program the question must come from.
async function kaldirVeBekle(t, d, girdi, klasor, acilanlar, exe) {
  execCalistir(d, girdiOku(girdi)['Desktop Action Kaldir'].Exec);
  await hataIle(t, null, async () => {
    const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
    const pid = pencereSureci(mesaj);
    acilanlar.push(pid);
    if (exe) assert.equal(surecDosyasi(pid), exe);
    s.odakla(mesaj);
    s.tuslar('Return');
    await s.bekleKadar(() => !fs.existsSync(klasor), { ne: 'program folder removed', sure: 10000 });
  });
  assert.equal(fs.existsSync(d.menu), false);
  assert.deepEqual(adlar(d.masa), []);
}

// Pixels of a colour (within a few percent) in the bottom-left corner of a window, where
// the launcher's status pill sits: green when installed, amber when not.
function pillRengi(id, renk) {
  const resim = execFileSync('import', ['-window', id, 'png:-']);
  const cikti = execFileSync('convert', ['png:-', '-gravity', 'SouthWest', '-crop', '260x80+0+0', '+repage',
    '-fuzz', '8%', '-fill', 'black', '+opaque', renk, '-fill', 'white', '-opaque', renk,
    '-format', '%[fx:mean*w*h]', 'info:'], { input: resim, encoding: 'utf8' });
  return Math.round(Number(cikti));
}
const YESIL = '#34d399';
const AMBER = '#fbbf24';

// Answers the edition's question with Yes and returns the window that follows the message.
async function evetDe(d, p) {
  const soru = await pencereAdiyla('DORVIK', 'DORVIK Büro Kurulum');
  s.odakla(soru);
  s.tuslar('alt+e');  // "_Evet"
  const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
  s.odakla(mesaj);
  s.tuslar('Return');
  return pencereBekle('ZELKA.dorvik');
}

test('edition in a new home: no desktop yet, "%", quotes and Turkish letters in its name; installs whole and gio starts it',
  { skip: atla, timeout: 180000 }, async (t) => {
    const d = kullanici('yeni-ev', { evAdi: 'Ayşe "Çiçek" O\'Neill %100 İğ', masaustu: null });
    const indirilen = indir(d, 'DORVIK');
    const klasor = path.join(d.programlar, 'ZELKA-dorvik');
    const kurulu = path.join(klasor, 'DORVIK');
    const acilanlar = [];
    let p = null;
    try {
      assert.equal(fs.existsSync(d.masa), false);
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const w = await evetDe(d, p);
        const pid = pencereSureci(w);
        acilanlar.push(pid);
        assert.equal(surecDosyasi(pid), kurulu);
        assert.deepEqual(await p.bitti, { kod: 0, sinyal: null });
      });
      p = null;
      for (const pid of acilanlar.splice(0)) await bitir(pid);

      // The desktop was made (~/Desktop, as there is no user-dirs.dirs), and holds the entry.
      assert.deepEqual(adlar(d.masa), ['DORVIK Büro.desktop']);
      assert.deepEqual(adlar(d.menu), ['DORVIK Büro.desktop']);
      assert.deepEqual(adlar(klasor), ['DORVIK', 'dorvik.ico']);
      const menu = path.join(d.menu, 'DORVIK Büro.desktop');
      assert.equal(girdiOku(menu)['Desktop Entry']['X-ZELKA-Kaldirma'], 'ZELKA-dorvik');
      execFileSync('desktop-file-validate', [menu, path.join(d.masa, 'DORVIK Büro.desktop')]);

      // Both entries, started by GLib as a desktop starts them, run the installed copy.
      for (const girdi of [path.join(d.masa, 'DORVIK Büro.desktop'), menu]) {
        execFileSync('gio', ['launch', girdi], { env: d.env, stdio: 'ignore' });
        await hataIle(t, null, async () => {
          const w = await pencereBekle('ZELKA.dorvik');
          const pid = pencereSureci(w);
          acilanlar.push(pid);
          assert.equal(surecDosyasi(pid), kurulu, girdi);
        });
        for (const pid of acilanlar.splice(0)) await bitir(pid);
      }

      // The removal action, too; it removes everything, the empty menu folder included.
      await kaldirVeBekle(t, d, menu, klasor, acilanlar, kurulu);
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });

test('edition whose installation fails: nothing is left, it opens uninstalled, and is offered again',
  { skip: atla, timeout: 180000 }, async (t) => {
    // The desktop user-dirs.dirs names cannot be made: a file stands where its folder goes.
    const d = kullanici('kurulamayan', { masaustu: 'engel/Masaüstü', masaustuVar: false });
    fs.writeFileSync(path.join(d.ev, 'engel'), 'bir dosya');
    const indirilen = indir(d, 'DORVIK');
    const klasor = path.join(d.programlar, 'ZELKA-dorvik');
    let p = null;
    try {
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        // "Kurulum tamamlanamadı", then the program from where it is.
        const w = await evetDe(d, p);
        assert.equal(surecDosyasi(pencereSureci(w)), indirilen);
      });
      await s.durdur(p);
      p = null;
      assert.equal(fs.existsSync(d.programlar), false, 'no program folder is left');
      assert.equal(fs.existsSync(path.join(d.menu, '..')), false, 'no menu folder is left');

      // Next time the question comes again; with the desktop mended it installs whole.
      fs.rmSync(path.join(d.ev, 'engel'));
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const w = await evetDe(d, p);
        const pid = pencereSureci(w);
        assert.equal(surecDosyasi(pid), path.join(klasor, 'DORVIK'));
        await bitir(pid);
      });
      await s.durdur(p);
      p = null;
      assert.deepEqual(adlar(path.join(d.ev, 'engel', 'Masaüstü')), ['DORVIK Büro.desktop']);
      assert.equal(girdiOku(path.join(d.menu, 'DORVIK Büro.desktop'))['Desktop Entry'].Actions, 'Kaldir;');
    } finally {
      if (p) await s.durdur(p);
      await temizle(d);
    }
  });

test('launcher in a home without a desktop: "Kurulu" only once whole; its removal keeps an installed edition',
  { skip: atla, timeout: 240000 }, async (t) => {
    const d = kullanici('baslatici-tekil', { masaustu: 'Masaüstü', masaustuVar: false });
    const dorvik = indir(d, 'DORVIK');
    const zelka = indir(d, 'ZELKA');
    const tekilKlasor = path.join(d.programlar, 'ZELKA-dorvik');
    const kurulum = path.join(d.programlar, 'ZELKA');
    const acilanlar = [];
    let p = null;
    try {
      // The edition first.
      p = s.baslat(d, dorvik);
      await hataIle(t, p, async () => {
        const w = await evetDe(d, p);
        acilanlar.push(pencereSureci(w));
      });
      await s.durdur(p);
      for (const pid of acilanlar.splice(0)) await bitir(pid);
      fs.rmSync(d.masa, { recursive: true });  // the user deletes the desktop folder

      // The launcher: amber before, green once its entries and removal action are there.
      p = s.baslat(d, zelka);
      await hataIle(t, p, async () => {
        const w = await pencereBekle('ZELKA.Masaustu');
        await sayfaHazir(w);
        assert.ok(pillRengi(w, AMBER) > 20 && pillRengi(w, YESIL) === 0, 'not installed yet');
        // No card shown: Tab goes to the shortcut button, then to the install button.
        await ara(w, 'yokyokyok');
        s.tuslar('Tab', 'Tab', 'space');
        const menuGirdisi = path.join(d.menu, 'ZELKA Masaüstü.desktop');
        await s.bekleKadar(() => okuSessiz(menuGirdisi).includes('Actions=Kaldir;'), { ne: 'installation', sure: 90000 });
        await s.bekleKadar(() => pillRengi(w, YESIL) > 20, { ne: 'the pill turns green', sure: 10000, aralik: 300 });
      });
      await s.durdur(p);
      p = null;
      assert.deepEqual(adlar(d.masa), ['ZELKA Masaüstü.desktop']);
      assert.equal(adlar(d.menu).length, 1 + 11 + 1);

      // The launcher's Kaldır: its own entries go; the edition's entry and action stay.
      const baslaticiGirdisi = girdiOku(path.join(d.menu, 'ZELKA Masaüstü.desktop'));
      execCalistir(d, baslaticiGirdisi['Desktop Action Kaldir'].Exec);
      await hataIle(t, null, async () => {
        const mesaj = await pencereAdiyla('ZELKA', 'ZELKA Masaüstü');
        const pid = pencereSureci(mesaj);
        acilanlar.push(pid);
        s.odakla(mesaj);
        s.tuslar('Return');
        await s.bekleKadar(() => !fs.existsSync(kurulum), { ne: 'install folder removed', sure: 10000 });
      });
      assert.deepEqual(adlar(d.menu), ['DORVIK Büro.desktop']);
      assert.deepEqual(adlar(d.masa), []);
      assert.deepEqual(adlar(tekilKlasor), ['DORVIK', 'dorvik.ico']);

      // And the edition's own Kaldır still works; the last one out takes the menu folder.
      await kaldirVeBekle(t, d, path.join(d.menu, 'DORVIK Büro.desktop'), tekilKlasor, acilanlar);
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });

// ---- removal in odd folders -------------------------------------------------------------------

// Whether a delayed removal started for this user is still running: it is started before
// the final message shows and lives until it has deleted what it was given.
function silicilerCalisiyor(d) {
  for (const ad of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(ad)) continue;
    const argv = okuSessiz(`/proc/${ad}/cmdline`).split('\0');
    if (argv[0] === '/bin/sh' && argv.some((a) => a.startsWith(d.kok + path.sep)) && sureciVar(Number(ad))) return true;
  }
  return false;
}

// Every file and folder under `klasor`, with the content of each file.
function icerik(klasor) {
  const v = [];
  const gez = (k) => {
    for (const ad of fs.readdirSync(k).sort()) {
      const p = path.join(k, ad);
      const st = fs.lstatSync(p);
      v.push(path.relative(klasor, p) + (st.isDirectory() ? '/' : ' = ' + fs.readFileSync(p, 'utf8')));
      if (st.isDirectory()) gez(p);
    }
  };
  gez(klasor);
  return v;
}

// Runs a removal (`program --kaldir`), answers its final message, and waits until the
// program and any removal it started have ended.
async function kaldirCalistir(t, d, program, baslik, { env = d.env, cwd, kod = 0 } = {}) {
  const p = s.baslat({ ...d, env }, program, ['--kaldir'], { cwd });
  await hataIle(t, p, async () => {
    const mesaj = await pencereAdiyla(path.basename(program), baslik);
    s.odakla(mesaj);
    s.tuslar('Return');
    assert.deepEqual(await p.bitti, { kod, sinyal: null });
    await s.bekleKadar(() => !silicilerCalisiyor(d), { ne: 'the delayed removal ends', sure: 10000 });
  });
}

test('removal with relative or missing folder settings deletes nothing under the working folder',
  { skip: atla, timeout: 240000 }, async (t) => {
    const d = kullanici('goreli');
    const dorvik = indir(d, 'DORVIK');
    const zelka = indir(d, 'ZELKA');
    const klasor = path.join(d.programlar, 'ZELKA-dorvik');
    const acilanlar = [];
    let p = null;
    try {
      p = s.baslat(d, dorvik);
      await hataIle(t, p, async () => {
        const w = await evetDe(d, p);
        acilanlar.push(pencereSureci(w));
      });
      await s.durdur(p);
      p = null;
      for (const pid of acilanlar.splice(0)) await bitir(pid);

      // A folder of the user's that looks like an installation, menu entries and all.
      const calisma = path.join(d.kok, 'calisma');
      for (const [dosya, metin] of [
        ['Programs/ZELKA/ZELKA', 'kullanıcının programı'], ['Programs/ZELKA/notlar.txt', 'notlar'],
        ['Programs/ZELKA-dorvik/DORVIK', 'kullanıcının programı'], ['Programs/ZELKA-dorvik/fatura.pdf', '%PDF'],
        ['.local/share/Programs/ZELKA/ZELKA', 'başka bir kopya'],
        ['paylasim/applications/ZELKA/DORVIK Büro.desktop', '[Desktop Entry]\n'],
      ]) {
        fs.mkdirSync(path.dirname(path.join(calisma, dosya)), { recursive: true });
        fs.writeFileSync(path.join(calisma, dosya), metin);
      }
      const once = icerik(calisma);

      // LOCALAPPDATA and XDG_DATA_HOME relative: ignored, so the edition installed in the
      // home is the one removed.
      const goreli = { ...d.env, LOCALAPPDATA: '.', XDG_DATA_HOME: 'paylasim' };
      await kaldirCalistir(t, d, path.join(klasor, 'DORVIK'), 'DORVIK Büro', { env: goreli, cwd: calisma });
      assert.equal(fs.existsSync(klasor), false, 'the installed edition is removed');
      assert.equal(fs.existsSync(d.menu), false);
      assert.deepEqual(adlar(d.masa), []);
      assert.deepEqual(icerik(calisma), once);

      // The launcher, never installed here, from a copy in the working folder.
      await kaldirCalistir(t, d, zelka, 'ZELKA Masaüstü', { env: goreli, cwd: calisma });
      assert.deepEqual(icerik(calisma), once);

      // No home at all: the user is told, and nothing is touched.
      const evsiz = { ...d.env };
      delete evsiz.HOME;
      await kaldirCalistir(t, d, zelka, 'ZELKA Masaüstü', { env: evsiz, cwd: calisma, kod: 1 });
      assert.deepEqual(icerik(calisma), once);
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });

test('removal of an edition installed through a linked Programs folder leaves the link\'s target',
  { skip: atla, timeout: 180000 }, async (t) => {
    const d = kullanici('bagli');
    const baska = path.join(d.kok, 'baska-disk', 'Programlar');
    fs.mkdirSync(baska, { recursive: true });
    fs.mkdirSync(path.dirname(d.programlar), { recursive: true });
    fs.symlinkSync(baska, d.programlar);
    const indirilen = indir(d, 'DORVIK');
    const acilanlar = [];
    let p = null;
    try {
      p = s.baslat(d, indirilen);
      await hataIle(t, p, async () => {
        const w = await evetDe(d, p);
        acilanlar.push(pencereSureci(w));
      });
      await s.durdur(p);
      p = null;
      for (const pid of acilanlar.splice(0)) await bitir(pid);
      const hedef = path.join(baska, 'ZELKA-dorvik');
      assert.deepEqual(adlar(hedef), ['DORVIK', 'dorvik.ico']);
      const once = icerik(hedef);

      const menu = girdiOku(path.join(d.menu, 'DORVIK Büro.desktop'));
      execCalistir(d, menu['Desktop Action Kaldir'].Exec);
      await hataIle(t, null, async () => {
        const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
        const pid = pencereSureci(mesaj);
        acilanlar.push(pid);
        s.odakla(mesaj);
        s.tuslar('Return');
        await s.bekleKadar(() => !sureciVar(pid), { ne: 'the removing process ends' });
        await s.bekleKadar(() => !silicilerCalisiyor(d), { ne: 'the delayed removal ends', sure: 10000 });
      });
      // Its entries are gone; the folder behind the link is as it was.
      assert.equal(fs.existsSync(d.menu), false);
      assert.deepEqual(adlar(d.masa), []);
      assert.deepEqual(icerik(hedef), once);
    } finally {
      if (p) await s.durdur(p);
      for (const pid of acilanlar) await bitir(pid);
      await temizle(d);
    }
  });
