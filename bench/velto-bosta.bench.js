'use strict';
// CPU the idle kiosk costs: the real VELTO under the display, full screen on its idle panel with
// the scanner picture's moving line, once without and once with the ticker, after the start has
// settled. The figure is the CPU time of the whole process tree (the engine's helpers included)
// over the measured seconds, as a share of one core. Prints figures beside the target and
// the machine's load; asserts nothing.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../tests/e2e/lib/sistem');
const { agac, cpuTik } = require('./surec');

const OLCUM_MS = Number(process.env.ZK_OLCUM_MS || 10000);
const OTURMA_MS = Number(process.env.ZK_OTURMA_MS || 2000);
const TIK = 100; // clock ticks per second in /proc (USER_HZ)

// Colours on the screen: a window the engine has not painted yet is one flat colour.
function ekranRenkleri() {
  try {
    return Number(execFileSync('convert', ['x:root', '-format', '%k', 'info:'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  } catch {
    return 0;
  }
}

async function olc(ad, ayar) {
  const d = s.kullaniciHazirla(`velto-bosta-${ad}`);
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'fiyat-ayar.json'), JSON.stringify({ ad: 'Köşe Market', bos: 600, ...ayar }));
  fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify([{ id: 'a', barkod: '8690000000005', ad: 'Süt', fiyat: 42.5 }]));
  const p = s.baslat(d, 'VELTO');
  try {
    const pencere = await s.pencereBekle('ZELKA.velto');
    await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 20000, ne: 'full screen' });
    // Measured once the page shows (a busy machine takes seconds to paint it first: until then
    // the figure would be that of a blank window) ...
    await s.bekleKadar(() => ekranRenkleri() > 1000, { sure: 60000, ne: 'the kiosk painted' });
    // ... and the start's own work has passed (a bench, not a test).
    await s.bekle(OTURMA_MS);
    const pidler = agac(p.pid);
    const once = cpuTik(pidler);
    const bas = Date.now();
    await s.bekle(OLCUM_MS);
    const sure = (Date.now() - bas) / 1000;
    return ((cpuTik(agac(p.pid)) - once) / TIK / sure) * 100;
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
}

(async () => {
  if (!s.ekranVar() || !s.programVar('VELTO')) {
    console.log('VELTO idle CPU: skipped (no display or VELTO not built)');
    return;
  }
  const sade = await olc('sade', { kayan: '' });
  const kayan = await olc('kayan', { kayan: 'Kartlı alışverişlerde 3 taksit\nHer gün taze ekmek' });
  console.log(`VELTO Kiosk idle at ${s.ekranBoyutu() ? s.ekranBoyutu().genislik + '×' + s.ekranBoyutu().yukseklik : '?'}, ${OLCUM_MS / 1000} s measured ` +
    `(whole process tree; ${os.cpus().length} CPUs, load average ${os.loadavg()[0].toFixed(1)}):`);
  // Before the line stepped between the ticker's steps (1600×1000, 15 CPUs, load ~44): 9.5 %
  // and 76.4 %; before the line took steps at all (1920×1080, load ~11): 60.5 % and 64.8 %.
  console.log(`  idle panel only:      ${sade.toFixed(1)} % of a core   (before: 9.5 %)`);
  console.log(`  idle panel + ticker:  ${kayan.toFixed(1)} % of a core   (target <= 25 %; before: 76.4 %)`);
})().catch((e) => { console.error(e); process.exit(1); });
