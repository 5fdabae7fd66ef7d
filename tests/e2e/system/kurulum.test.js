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
// under the home) and a desktop named by user-dirs.dirs.
function kullanici(ad) {
  const d = s.kullaniciHazirla(ad);
  const ev = path.join(d.kok, "O'Neill Yıldız Market");
  const ayar = path.join(ev, '.config');
  fs.mkdirSync(ayar, { recursive: true });
  fs.writeFileSync(path.join(ayar, 'user-dirs.dirs'), 'XDG_DESKTOP_DIR="$HOME/Masaüstü"\n');
  const masa = path.join(ev, 'Masaüstü');
  const indirilen = path.join(ev, 'İndirilenler');
  for (const k of [masa, indirilen]) fs.mkdirSync(k, { recursive: true });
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
// fewer colours). Keys sent the instant a window becomes active can be lost, so it waits a
// moment after activating and tries again when nothing changed.
async function ara(id, metin) {
  const once = renkler(id);
  for (let deneme = 0; deneme < 3; deneme++) {
    s.odakla(id);
    await s.bekle(600);
    s.tuslar('ctrl+a', 'BackSpace');
    s.yaz(metin);
    const oldu = await s.bekleKadar(() => renkler(id) < once * 0.7, { ne: 'search applied', sure: 3000, aralik: 250 })
      .then(() => true, () => false);
    if (oldu) return;
  }
  throw new Error(`the search "${metin}" did not reach the page`);
}

// A window of class `sinif` captioned exactly `baslik` (message boxes carry the program's class).
function pencereAdiyla(sinif, baslik) {
  return s.bekleKadar(() => s.pencereler(sinif).find((id) => s.baslik(id) === baslik),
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
        const w = await s.pencereBekle('ZELKA.Masaustu');
        await sayfaHazir(w);
        await ara(w, 'sat');
        s.tuslar('Tab', 'Tab', 'Tab', 'space', 'shift+Tab', 'space', 'shift+Tab', 'shift+Tab', 'space',
          'Tab', 'Tab', 'Tab', 'Tab', 'space');
        const menuGirdisi = path.join(d.menu, 'ZELKA Masaüstü.desktop');
        await s.bekleKadar(() => fs.existsSync(menuGirdisi) && okuSessiz(menuGirdisi).includes('Actions=Kaldir;'),
          { ne: 'installation', sure: 20000 });
      });
      await s.durdur(p);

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
        const w = await s.pencereBekle('ZELKA.Masaustu.marun');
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
        const w = await s.pencereBekle('ZELKA.Masaustu');
        await sayfaHazir(w);
        await ara(w, 'palon');
        s.tuslar('Return');
        await s.bekleKadar(() => fs.existsSync(kayit), { ne: 'the installed copy started' });
      });
      assert.deepEqual(JSON.parse(fs.readFileSync(kayit, 'utf8')), [kurulu, '--uygulama', 'palon']);
      await s.durdur(p);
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
        await s.bekle(500);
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
      s.temizle(d);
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
        s.tuslar('alt+n');
        const w = await s.pencereBekle('ZELKA.dorvik');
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
        s.tuslar('alt+y');
        const mesaj = await pencereAdiyla('DORVIK', 'DORVIK Büro');
        assert.deepEqual(adlar(klasor), ['DORVIK', 'dorvik.ico']);
        s.odakla(mesaj);
        s.tuslar('Return');
        const w = await s.pencereBekle('ZELKA.dorvik');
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
        const w = await s.pencereBekle('ZELKA.dorvik');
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
      s.temizle(d);
    }
  });
