'use strict';
// A print server of the tests' own: the system's cupsd with its own configuration, spool and
// socket in a temporary folder, started and stopped by the test, with two queues whose devices
// are raw sockets on loopback that the test listens on:
//  - "ofis", an A4 office printer: the print system's generic PDF driver, Letter as its default
//    paper (so that a job that does not ask for A4 by name comes out on Letter);
//  - "etiket", a label printer: the print system's Zebra ZPL driver at 203 dpi, whose jobs
//    arrive as the printer's own dots.
// Programs reach it through CUPS_SERVER (the socket's path).
const fs = require('node:fs');
const os = require('node:os');
const net = require('node:net');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const { bekleKadar } = require('./sistem');

const CUPSD = ['/usr/sbin/cupsd', '/usr/local/sbin/cupsd'].find((p) => fs.existsSync(p));
const OFIS_PPD = '/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd';

// Why a print server cannot be had here, or false.
function yaziciSunucusuYok() {
  if (!CUPSD) return 'cupsd is not installed (scripts/deps.sh installs the cups packages)';
  if (!fs.existsSync(OFIS_PPD)) return 'the generic PDF driver is not installed (cups-filters)';
  for (const k of ['lpadmin', 'lpstat', 'cancel', 'cupsdisable', 'cupsenable']) {
    try {
      execFileSync('sh', ['-c', `command -v ${k}`], { stdio: 'ignore' });
    } catch {
      return `${k} is not installed (cups-client)`;
    }
  }
  return false;
}

// One socket the print system's socket backend connects to, a connection per job: each job's
// bytes once the connection closes.
function dinleyici() {
  const isler = [];
  const sunucu = net.createServer((baglanti) => {
    const parcalar = [];
    baglanti.on('data', (p) => parcalar.push(p));
    baglanti.on('end', () => {
      isler.push(Buffer.concat(parcalar));
      baglanti.end();
    });
    baglanti.on('error', () => {});
  });
  return new Promise((coz, red) => {
    sunucu.once('error', red);
    sunucu.listen(0, '127.0.0.1', () => coz({ sunucu, isler, port: sunucu.address().port }));
  });
}

async function yaziciSunucusu() {
  const kok = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-cups-'));
  fs.chmodSync(kok, 0o755);
  const yollar = {};
  for (const k of ['etc', 'etc/ppd', 'spool', 'spool/tmp', 'cache', 'state', 'log']) {
    yollar[k] = path.join(kok, k);
    fs.mkdirSync(yollar[k], { recursive: true, mode: 0o755 });
  }
  const soket = path.join(kok, 'cups.sock');
  const kok0 = process.getuid && process.getuid() === 0;
  // As root the scheduler runs filters and backends as lp; otherwise as the user it runs as.
  const kullanici = kok0 ? 'lp' : os.userInfo().username;
  const grup = kok0 ? 'lp' : execFileSync('id', ['-gn'], { encoding: 'utf8' }).trim();
  fs.writeFileSync(path.join(yollar.etc, 'cupsd.conf'), [
    `Listen ${soket}`,
    'Browsing Off',
    'BrowseLocalProtocols none',
    'DefaultAuthType None',
    'WebInterface No',
    'LogLevel info',
    // A cancelled job stays listed, so that the test sees what became of it.
    'PreserveJobHistory Yes',
    'JobRetryLimit 0',
    '<Location />', '  Order allow,deny', '  Allow all', '</Location>',
    '<Policy default>', '  <Limit All>', '    Order deny,allow', '  </Limit>', '</Policy>',
    '',
  ].join('\n'));
  fs.writeFileSync(path.join(yollar.etc, 'cups-files.conf'), [
    `ServerRoot ${yollar.etc}`,
    `RequestRoot ${yollar.spool}`,
    `TempDir ${yollar['spool/tmp']}`,
    `CacheDir ${yollar.cache}`,
    `StateDir ${yollar.state}`,
    `ErrorLog ${path.join(yollar.log, 'error_log')}`,
    `AccessLog ${path.join(yollar.log, 'access_log')}`,
    `PageLog ${path.join(yollar.log, 'page_log')}`,
    `User ${kullanici}`,
    `Group ${grup}`,
    `SystemGroup ${kok0 ? 'root' : grup}`,
    '',
  ].join('\n'));
  const env = { ...process.env, CUPS_SERVER: soket };
  const cupsd = spawn(CUPSD, ['-f', '-c', path.join(yollar.etc, 'cupsd.conf'), '-s', path.join(yollar.etc, 'cups-files.conf')],
    { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let cikti = '';
  cupsd.stdout.on('data', (p) => { cikti += p; });
  cupsd.stderr.on('data', (p) => { cikti += p; });
  const bitti = new Promise((r) => cupsd.on('exit', r));
  // A command of the print system's, again while the scheduler turns its connection away (it
  // may, for a moment, on a loaded machine), for up to half a minute.
  const komut = (program, argumanlar) => {
    const son = Date.now() + 30000;
    for (;;) {
      try {
        return execFileSync(program, argumanlar, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      } catch (e) {
        if (!/Unable to connect to server|Bağlanılamadı/.test(String(e.stderr)) || Date.now() > son || cupsd.exitCode !== null) throw e;
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 100);
      }
    }
  };
  const gunluk = () => {
    try { return fs.readFileSync(path.join(yollar.log, 'error_log'), 'utf8'); } catch { return ''; }
  };
  await bekleKadar(() => {
    if (cupsd.exitCode !== null) throw new Error('cupsd ended: ' + cikti + gunluk());
    try { return /running/.test(komut('lpstat', ['-r'])); } catch { return false; }
  }, { sure: 30000, ne: 'the print server' });

  // The scheduler may still turn a connection away just after it says it runs (seen on a
  // loaded machine): each queue is asked for until it is there.
  const kuyrukKur = async (ad, argumanlar) => {
    let son = '';
    try {
      await bekleKadar(() => {
        try {
          komut('lpadmin', ['-p', ad, '-E', ...argumanlar]);
          return komut('lpstat', ['-p', ad]).includes(ad);
        } catch (e) {
          son = String(e.stderr || e.message).trim();
          return false;
        }
      }, { sure: 30000, aralik: 250, ne: `the ${ad} queue` });
    } catch (e) {
      e.message += ': ' + son;
      throw e;
    }
  };
  const ofis = await dinleyici();
  const etiket = await dinleyici();
  await kuyrukKur('ofis', ['-v', `socket://127.0.0.1:${ofis.port}`, '-P', OFIS_PPD, '-o', 'PageSize=Letter']);
  await kuyrukKur('etiket', ['-v', `socket://127.0.0.1:${etiket.port}`, '-m', 'drv:///sample.drv/zebra.ppd', '-o', 'Resolution=203dpi']);

  const kuyruk = (ad, d) => ({
    ad,
    // The bytes of every job the printer received so far.
    isler: d.isler,
    // Waits until the printer has received `n` jobs, and gives the last.
    isBekle: (n = 1, secenek = {}) => bekleKadar(() => (d.isler.length >= n ? d.isler[n - 1] : null),
      { sure: 120000, ne: `job ${n} at the ${ad} printer`, ...secenek }),
    varsayilan: () => komut('lpadmin', ['-d', ad]),
    durdur: () => komut('cupsdisable', [ad]),
    surdur: () => komut('cupsenable', [ad]),
    // The queue's jobs not yet done: [{ no, ... }].
    bekleyenIsler: () => komut('lpstat', ['-o', ad]).split('\n').filter(Boolean).map((s) => ({ no: s.split(/\s+/)[0] })),
    iptal: (no) => komut('cancel', [no]),
  });
  return {
    env: { CUPS_SERVER: soket },
    ofis: kuyruk('ofis', ofis),
    etiket: kuyruk('etiket', etiket),
    gunluk,
    async kapat() {
      if (cupsd.exitCode === null) cupsd.kill('SIGTERM');
      const zaman = setTimeout(() => cupsd.kill('SIGKILL'), 5000);
      await bitti;
      clearTimeout(zaman);
      for (const d of [ofis, etiket]) d.sunucu.close();
      fs.rmSync(kok, { recursive: true, force: true });
    },
  };
}

module.exports = { yaziciSunucusu, yaziciSunucusuYok };
