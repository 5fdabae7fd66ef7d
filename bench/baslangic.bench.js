'use strict';
// Start-up and idle memory of an application window: `ZELKA --uygulama orben` against a
// loopback page, beside Debian's Chromium opening the same page as an app window (--app=)
// in the same run. Start-up is the time from starting the process to the page's load event
// (the page reports it to the server); memory is the PSS of the whole process tree, the
// engine's helper processes included, after a few idle seconds. Prints figures only.
// PSS shares library pages among every process that maps them: other browsers running on
// the machine at the same time lower both figures.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const s = require('../tests/e2e/lib/sistem');
const { agac } = require('./surec');

const TURLAR = Number(process.env.ZK_BASLANGIC_TUR || 5);
const BOSTA_MS = Number(process.env.ZK_BOSTA_MS || 5000);
// The page-test flags (tests/e2e/lib/tarayici.js) without headless mode, for a window like ours.
const CHROMIUM_BAYRAKLARI = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-dev-shm-usage', '--font-render-hinting=none', '--password-store=basic', '--no-default-browser-check',
];

const SAYFA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Faturalar</title>
<style>body{margin:0;background:#0b1120;color:#e6ebf5;font:15px sans-serif}main{padding:24px 32px}
td,th{padding:8px 12px;border-bottom:1px solid #1e293b}</style></head><body><main><h1>Faturalar</h1><table>
${Array.from({ length: 40 }, (_, i) => `<tr><td>FTR-${1000 + i}</td><td>Müşteri ${i}</td><td>₺${(i * 137.5).toFixed(2)}</td></tr>`).join('')}
</table></main>
<script>addEventListener('load', function () { navigator.sendBeacon('/yuklendi'); });</script></body></html>`;

function pssKb(pidler) {
  let toplam = 0;
  for (const p of pidler) {
    try {
      const m = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m);
      if (m) toplam += Number(m[1]);
    } catch { /* gone meanwhile */ }
  }
  return toplam;
}

async function olc(sunucu, ad, baslat) {
  const d = s.kullaniciHazirla(`olcum-${ad}`);
  const once = sunucu.istekler.length;
  const bas = Date.now();
  const p = baslat(d);
  try {
    const yuk = await s.bekleKadar(() => sunucu.istekler.slice(once).find((i) => i.yol === '/yuklendi'),
      { sure: 120000, aralik: 20, ne: `${ad} load event` });
    const ms = yuk.zaman - bas;
    const ilk = sunucu.istekler.slice(once).find((i) => i.yol === '/');
    await s.bekle(BOSTA_MS);
    const pidler = agac(p.pid);
    return { ms, ilkMs: ilk ? ilk.zaman - bas : NaN, pssKb: pssKb(pidler), surec: pidler.length };
  } finally {
    try { process.kill(-p.pid, 'SIGTERM'); } catch { /* gone */ }
    await Promise.race([new Promise((r) => p.on('exit', r)), s.bekle(3000)]);
    try { process.kill(-p.pid, 'SIGKILL'); } catch { /* gone */ }
    await s.bekle(500);
    s.temizle(d);
  }
}

const ortanca = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
  if (!s.ekranVar() || !s.programVar('ZELKA')) {
    console.log(`baslangic: skipped (${!s.ekranVar() ? 'no display' : 'ZELKA is not built'})`);
    return;
  }
  const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
  const sunucu = await s.sunucuAc({ 'orben.localhost /': SAYFA, 'orben.localhost /yuklendi': '' });
  const adres = sunucu.adres('orben.localhost');
  const sonuc = { zelka: [], chromium: [] };
  try {
    for (let t = 0; t < TURLAR; t++) {
      sonuc.zelka.push(await olc(sunucu, 'zelka', (d) =>
        spawn(path.join(s.BIN, 'ZELKA'), ['--uygulama', 'orben'], { env: d.env, detached: true, stdio: 'ignore' })));
      if (fs.existsSync(chromium)) {
        sonuc.chromium.push(await olc(sunucu, 'chromium', (d) =>
          spawn(chromium, [...CHROMIUM_BAYRAKLARI, `--user-data-dir=${path.join(d.kok, 'chromium')}`, `--app=${adres}`],
            { env: d.env, detached: true, stdio: 'ignore' })));
      }
    }
  } finally {
    await sunucu.kapat();
  }
  const ozet = (ad, v) => {
    const ms = ortanca(v.map((x) => x.ms));
    const ilkMs = ortanca(v.map((x) => x.ilkMs));
    const mb = ortanca(v.map((x) => x.pssKb)) / 1024;
    console.log(`  ${ad.padEnd(9)} load event ${String(ms).padStart(5)} ms   first request ${String(ilkMs).padStart(5)} ms` +
      `   idle PSS ${mb.toFixed(1).padStart(6)} MB   (${v[0].surec} processes; runs: ${v.map((x) => x.ms).join(', ')} ms)`);
    return { ms, ilkMs, mb };
  };
  console.log(`baslangic: median of ${TURLAR} interleaved runs, page on loopback, ${BOSTA_MS / 1000} s idle before reading memory ` +
    `(${os.cpus().length} CPUs, load average ${os.loadavg()[0].toFixed(1)})`);
  const z = ozet('ZELKA', sonuc.zelka);
  if (sonuc.chromium.length) {
    const c = ozet('Chromium', sonuc.chromium);
    console.log(`  ratio ZELKA/Chromium: start to the load event ${(z.ms / c.ms).toFixed(2)} (target <= 1.00, aim 0.70), ` +
      `to the first request ${(z.ilkMs / c.ilkMs).toFixed(2)}`);
    console.log(`  ratio ZELKA/Chromium: idle memory ${(z.mb / c.mb).toFixed(2)} (target <= 0.50)`);
  } else {
    console.log('  Chromium not found: no ratio');
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
