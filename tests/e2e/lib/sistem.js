'use strict';
// Helpers for system tests: the real executables under the display that scripts/ekran.sh
// provides, each user in a temporary home (HOME, LOCALAPPDATA, XDG folders) with a stand-in
// xdg-open first on PATH that records what it is asked to open. Windows are found with
// xdotool and read with xprop; tests keep a screenshot when they fail.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { spawn, execFileSync } = require('node:child_process');

const KOK = path.resolve(__dirname, '..', '..', '..');
const BIN = process.env.ZELKA_BIN || path.join(KOK, 'build', 'test', 'bin');
// The port the test build's catalogue addresses carry (make passes its TEST_PORT). make runs
// the system tests in a network namespace of their own where it can, so the port is theirs.
const PORT = Number(process.env.ZELKA_TEST_PORT || 18473);
// Screenshots of failed tests stay with this checkout, apart from any other run's.
const EKRAN_GORUNTULERI = process.env.ZK_EKRAN_GORUNTULERI || path.join(KOK, 'build', 'test-kayit', 'ekran');

// ---- waiting ---------------------------------------------------------------------------

const bekle = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls until `kosul` gives a truthy value and returns it; throws naming `ne` after `sure` ms.
async function bekleKadar(kosul, { sure = 15000, aralik = 100, ne = 'koşul' } = {}) {
  const son = Date.now() + sure;
  let sonHata;
  for (;;) {
    try {
      const v = await kosul();
      if (v) return v;
    } catch (e) {
      sonHata = e;
    }
    if (Date.now() > son) throw new Error(`${ne}: ${sure} ms içinde gerçekleşmedi${sonHata ? ' (' + sonHata.message + ')' : ''}`);
    await bekle(aralik);
  }
}

// A display client that stops answering would hold node's whole event loop in a synchronous
// call, the test's own time limit included, so every such call has a limit of its own.
const ISTEMCI_SABRI = 120000;

function calistir(program, argumanlar) {
  try {
    return execFileSync(program, argumanlar, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: ISTEMCI_SABRI });
  } catch (e) {
    return e.stdout || '';
  }
}

// ---- the display and the build ---------------------------------------------------------

function ekranVar() {
  if (!process.env.DISPLAY) return false;
  try {
    execFileSync('xdpyinfo', [], { stdio: 'ignore', timeout: ISTEMCI_SABRI });
    return true;
  } catch {
    return false;
  }
}

const programVar = (ad) => fs.existsSync(path.join(BIN, ad));

function ekranBoyutu() {
  const m = calistir('xdpyinfo', []).match(/dimensions:\s+(\d+)x(\d+)/);
  return m ? { genislik: Number(m[1]), yukseklik: Number(m[2]) } : null;
}

// ---- users -----------------------------------------------------------------------------

// A temporary user. `d.env` is the environment for programs, `d.veri` the data folder,
// `d.acilanlar()` the argument lists xdg-open was called with, in the order the calls wrote them
// (calls close together may write in either order).
function kullaniciHazirla(ad = 'zelka') {
  const kok = fs.mkdtempSync(path.join(os.tmpdir(), `${ad}-sistem-`));
  const ev = path.join(kok, 'ev');
  const yerel = path.join(kok, 'yerel');
  const bin = path.join(kok, 'bin');
  const gecici = path.join(kok, 'tmp');
  for (const k of [ev, yerel, bin, gecici, path.join(ev, '.config'), path.join(ev, '.cache')]) fs.mkdirSync(k, { recursive: true });
  const kayit = path.join(kok, 'xdg-open.jsonl');
  fs.writeFileSync(path.join(bin, 'xdg-open'),
    `#!${process.execPath}\nrequire('fs').appendFileSync(${JSON.stringify(kayit)}, JSON.stringify(process.argv.slice(2)) + '\\n');\n`,
    { mode: 0o755 });
  const env = {
    PATH: `${bin}:${process.env.PATH}`,
    HOME: ev,
    USER: process.env.USER || 'root',
    LOCALAPPDATA: yerel,
    XDG_CONFIG_HOME: path.join(ev, '.config'),
    XDG_CACHE_HOME: path.join(ev, '.cache'),
    XDG_DATA_HOME: path.join(ev, '.local', 'share'),
    XDG_RUNTIME_DIR: kok,
    TMPDIR: gecici,
    DISPLAY: process.env.DISPLAY,
    LANG: 'C.UTF-8',
    // No session bus here: keep the accessibility bridge from waiting for one.
    NO_AT_BRIDGE: '1',
  };
  // A sanitizer build (make sanitize) reads its settings from these.
  for (const k of ['ASAN_OPTIONS', 'UBSAN_OPTIONS']) if (process.env[k]) env[k] = process.env[k];
  return {
    kok,
    ev,
    env,
    yerel,
    gecici,
    veri: path.join(yerel, 'ZELKA', 'Veri'),
    acilanlar() {
      if (!fs.existsSync(kayit)) return [];
      return fs.readFileSync(kayit, 'utf8').trim().split('\n').filter(Boolean).map((s) => JSON.parse(s));
    },
  };
}

// Makes a single-program edition count as installed for this user, so it opens at once
// instead of offering to install itself: its program, and the menu entry carrying its
// removal action (an installation without one counts as broken and is offered again).
function kuruluYap(d, anahtar) {
  const klasor = path.join(d.yerel, 'Programs', `ZELKA-${anahtar}`);
  fs.mkdirSync(klasor, { recursive: true });
  const program = path.join(klasor, anahtar.replace(/-/g, '').toUpperCase());
  fs.writeFileSync(program, '');
  const menu = path.join(d.env.XDG_DATA_HOME, 'applications', 'ZELKA');
  fs.mkdirSync(menu, { recursive: true });
  fs.writeFileSync(path.join(menu, `ZELKA-${anahtar}.desktop`),
    `[Desktop Entry]\nType=Application\nName=${anahtar}\nExec="${program}"\nActions=Kaldir;\n` +
    `X-ZELKA-Kaldirma=ZELKA-${anahtar}\n\n[Desktop Action Kaldir]\nName=Kaldır\nExec="${program}" "--kaldir"\n`);
}

function temizle(d) {
  fs.rmSync(d.kok, { recursive: true, force: true });
}

// ---- programs --------------------------------------------------------------------------

// Starts a program of the build for the user, in its own process group so that stopping it
// also stops the engine's helper processes. The child process carries `hatalar` (its
// standard error so far), `satirlar` (its standard output, line by line), `satirBekle`
// and `komut` (one line to its standard input). `cwd` is its working folder (the test's by default).
function baslat(d, ad, argumanlar = [], { cwd } = {}) {
  const dosya = path.isAbsolute(ad) ? ad : path.join(BIN, ad);
  const p = spawn(dosya, argumanlar, { env: d.env, cwd, stdio: ['pipe', 'pipe', 'pipe'], detached: true });
  p.hatalar = '';
  p.satirlar = [];
  let tampon = '';
  p.stdout.setEncoding('utf8');
  p.stdout.on('data', (parca) => {
    tampon += parca;
    let i;
    while ((i = tampon.indexOf('\n')) >= 0) {
      p.satirlar.push(tampon.slice(0, i));
      tampon = tampon.slice(i + 1);
    }
  });
  p.stderr.setEncoding('utf8');
  p.stderr.on('data', (parca) => { p.hatalar += parca; });
  p.stdin.on('error', () => {});
  p.bitti = new Promise((r) => p.on('exit', (kod, sinyal) => r({ kod, sinyal })));
  p.satirBekle = (desen, secenek = {}) =>
    bekleKadar(() => p.satirlar.find((s) => desen.test(s)), { ne: `çıktı ${desen}`, ...secenek });
  p.komut = (satir) => p.stdin.write(satir + '\n');
  return p;
}

// Stops the program (and its helpers) and waits until it has gone.
async function durdur(p) {
  if (p.exitCode === null && p.signalCode === null) {
    try { process.kill(-p.pid, 'SIGTERM'); } catch { /* gone already */ }
    const zaman = setTimeout(() => { try { process.kill(-p.pid, 'SIGKILL'); } catch { /* gone */ } }, 3000);
    await p.bitti;
    clearTimeout(zaman);
  }
  // Helpers left in the group go with it.
  try { process.kill(-p.pid, 'SIGKILL'); } catch { /* none left */ }
}

// ---- windows ---------------------------------------------------------------------------

// Visible top-level windows whose class is exactly `sinif`.
function pencereler(sinif) {
  const desen = '^' + sinif.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '$';
  return calistir('xdotool', ['search', '--onlyvisible', '--class', desen]).split('\n').filter(Boolean);
}

function pencereBekle(sinif, secenek = {}) {
  return bekleKadar(() => pencereler(sinif)[0], { ne: `${sinif} penceresi`, sure: 30000, ...secenek });
}

function ozellik(id, ad) {
  return calistir('xprop', ['-id', id, ad]);
}

// WM_CLASS as its two parts.
function sinifi(id) {
  const m = ozellik(id, 'WM_CLASS').match(/=\s*"([^"]*)",\s*"([^"]*)"/);
  return m ? [m[1], m[2]] : null;
}

// The caption as the window manager reads it (UTF-8). xprop writes the bytes it cannot show
// in its locale as octal escapes (every non-ASCII one under the C locale of a bare machine):
// they are read back as bytes.
function baslik(id) {
  const m = ozellik(id, '_NET_WM_NAME').match(/=\s*"(.*)"\s*$/m);
  if (!m) return '';
  const baytlar = [];
  for (const p of m[1].matchAll(/\\([0-7]{3})|\\(.)|([^\\]+)/gsu)) {
    if (p[1]) baytlar.push(parseInt(p[1], 8));
    else baytlar.push(...Buffer.from(p[2] ?? p[3], 'utf8'));
  }
  return Buffer.from(baytlar).toString('utf8');
}

// The _NET_WM_STATE atoms without their prefix: MAXIMIZED_VERT, FULLSCREEN, HIDDEN, ...
function durumu(id) {
  const m = ozellik(id, '_NET_WM_STATE').match(/=\s*(.*)$/m);
  return m ? m[1].split(',').map((s) => s.trim().replace(/^_NET_WM_STATE_/, '')).filter(Boolean) : [];
}

const buyukMu = (id) => { const d = durumu(id); return d.includes('MAXIMIZED_VERT') && d.includes('MAXIMIZED_HORZ'); };
const tamEkranMi = (id) => durumu(id).includes('FULLSCREEN');

// Position and size of the window on the screen.
function geometri(id) {
  const g = {};
  for (const satir of calistir('xdotool', ['getwindowgeometry', '--shell', id]).split('\n')) {
    const [k, v] = satir.split('=');
    if (v !== undefined) g[k.trim()] = Number(v);
  }
  return { x: g.X, y: g.Y, genislik: g.WIDTH, yukseklik: g.HEIGHT };
}

// ---- the user's hands ------------------------------------------------------------------

// Activates the window and waits until it has the keyboard: keys sent before that are lost.
function odakla(id) {
  calistir('xdotool', ['windowactivate', '--sync', id]);
  const son = Date.now() + 15000;
  while (calistir('xdotool', ['getwindowfocus']).trim() !== String(id)) {
    if (Date.now() > son) throw new Error(`window ${id} did not get the keyboard`);
    calistir('xdotool', ['windowactivate', '--sync', id]);
  }
}

// Keys as xdotool names them, one after the other, to the focused window.
function tuslar(...adlar) {
  for (const a of adlar) calistir('xdotool', ['key', '--clearmodifiers', a]);
}

// Types text into the focused window.
function yaz(metin) {
  calistir('xdotool', ['type', '--delay', '20', metin]);
}

// Clicks at a point given relative to the window.
function tikla(id, x, y) {
  odakla(id);
  calistir('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
}

function ciftTikla(id, x, y) {
  odakla(id);
  calistir('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '--repeat', '2', '--delay', '80', '1']);
}

// Resizes the window as a user dragging its frame would ask the window manager to.
function boyutla(id, genislik, yukseklik) {
  calistir('xdotool', ['windowsize', id, String(genislik), String(yukseklik)]);
}

// Moves the window as a user dragging its title bar would ask the window manager to.
function tasi(id, x, y) {
  calistir('xdotool', ['windowmove', id, String(x), String(y)]);
}

function kucult(id) {
  calistir('xdotool', ['windowminimize', id]);
}

const pencereYoneticisi = (...a) =>
  execFileSync('python3', [path.join(__dirname, 'pencere-yoneticisi.py'), ...a.map(String)], { stdio: 'ignore', timeout: 30000 });

// Closes the window as a taskbar's "Close" does: the window manager asks the program, which
// closes it itself (a minimised window too). The caller waits for what closing does.
function kapat(id) {
  pencereYoneticisi('kapat', id);
}

// Asks the window manager to resize the window as a drag of its frame does, and returns once
// it has answered (granted, clamped or refused): the geometry can then be read at once.
function boyutlaBekle(id, genislik, yukseklik) {
  pencereYoneticisi('boyutla', id, genislik, yukseklik);
}

// Returns once the window manager has dealt with all the display server had for it so far
// about the window (a new size hint, a request).
function yoneticiBekle(id) {
  pencereYoneticisi('bekle', id);
}

// Distinct colours in the window's picture: one or a few while it is empty, thousands once a
// page with pictures, gradients or smoothed text has painted.
function renkSayisi(id) {
  try {
    const resim = execFileSync('import', ['-window', String(id), 'png:-'], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28, timeout: ISTEMCI_SABRI });
    return Number(execFileSync('identify', ['-format', '%k', '-'], { input: resim, encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'], timeout: ISTEMCI_SABRI })) || 0;
  } catch {
    return 0;
  }
}

// Waits until the window shows its page painted (at least `renk` colours): the page's script
// has run by then, so keys typed after it are not lost to a page still loading.
function cizildiBekle(id, { renk = 2000, ...secenek } = {}) {
  return bekleKadar(() => renkSayisi(id) >= renk, { ne: 'the page painted', sure: 60000, aralik: 250, ...secenek });
}

function ekranGoruntusu(ad) {
  fs.mkdirSync(EKRAN_GORUNTULERI, { recursive: true });
  const dosya = path.join(EKRAN_GORUNTULERI, `${String(ad).replace(/[^\w.-]+/g, '_')}.png`);
  calistir('import', ['-window', 'root', dosya]);
  return dosya;
}

// ---- a loopback web server ---------------------------------------------------------------

// An HTTP server on 127.0.0.1 and the test port. `sayfalar` maps "host path" (host without
// port) to a response: an HTML text, or a function (req, url) -> { durum, tur, govde, basliklar }
// (basliklar: further response headers, such as location or content-disposition).
// Every request is kept in `istekler` with its host, path, query and time.
function sunucuAc(sayfalar, port = PORT) {
  const istekler = [];
  const sunucu = http.createServer((req, res) => {
    const konak = String(req.headers.host || '').replace(/:\d+$/, '');
    const url = new URL(req.url, `http://${req.headers.host || 'localhost'}`);
    istekler.push({ konak, yol: url.pathname, arama: url.search, zaman: Date.now() });
    const y = sayfalar[`${konak} ${url.pathname}`];
    if (y === undefined) {
      res.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' });
      res.end('yok');
      return;
    }
    const c = typeof y === 'function' ? y(req, url) : { govde: y };
    res.writeHead(c.durum || 200, { 'content-type': c.tur || 'text/html; charset=utf-8', 'cache-control': 'no-store', ...c.basliklar });
    res.end(c.govde);
  });
  return new Promise((r, j) => {
    sunucu.once('error', (e) => {
      if (e.code === 'EADDRINUSE') {
        e.message += ` (another program or test run holds 127.0.0.1:${port}; make test-system runs the tests` +
          ' in a network namespace of their own when run as root or where unprivileged user namespaces are allowed,' +
          ' otherwise build and test with another TEST_PORT)';
      }
      j(e);
    });
    sunucu.listen(port, '127.0.0.1', () => r({
      istekler,
      adres: (konak, yol = '/') => `http://${konak}:${port}${yol}`,
      kapat: () => new Promise((k) => { sunucu.closeAllConnections(); sunucu.close(() => k()); }),
    }));
  });
}

// Runs `fn` while the programs `surecler` (one, or a list `fn` may still add to) run for user
// `d`: a failure carries a screenshot and the programs' last standard error; the programs are
// stopped and the home removed in any case.
async function programla(t, d, surecler, fn) {
  const hepsi = () => (Array.isArray(surecler) ? surecler : [surecler]);
  try {
    await fn();
  } catch (e) {
    e.message += '\nscreenshot: ' + ekranGoruntusu(t.name) + '\nstderr:\n' +
      hepsi().map((p) => p.hatalar.slice(-4000)).join('\n---\n');
    throw e;
  } finally {
    for (const p of hepsi()) await durdur(p);
    temizle(d);
  }
}

// Runs `fn(d, surecler)` for a new temporary user, as `programla` does for the programs
// `fn` pushes on `surecler`.
async function kullaniciyla(t, fn) {
  const d = kullaniciHazirla();
  const surecler = [];
  await programla(t, d, surecler, () => fn(d, surecler));
}

module.exports = {
  KOK, BIN, PORT, bekle, bekleKadar, ekranVar, programVar, ekranBoyutu, kullaniciHazirla, kuruluYap, temizle,
  baslat, durdur, pencereler, pencereBekle, ozellik, sinifi, baslik, durumu, buyukMu, tamEkranMi, geometri,
  odakla, tuslar, yaz, tikla, ciftTikla, boyutla, boyutlaBekle, yoneticiBekle, tasi, kucult, kapat, renkSayisi, cizildiBekle, ekranGoruntusu, sunucuAc, programla, kullaniciyla,
};
