'use strict';
const path = require('node:path');
const { spawn } = require('node:child_process');

// The stand-in scanner (tarayici-tuslari.py): one process for a whole test, a line per scan;
// the display server paces its keys `ms` apart, so a busy machine that holds
// the stand-in up delays a scan but never stretches the gaps inside it. Each scan answers with
// the gaps between its keys as the server stamped them.
function tarayiciAc(ms = 5) {
  const c = spawn('python3', [path.join(__dirname, 'tarayici-tuslari.py'), String(ms)], { stdio: ['pipe', 'pipe', 'inherit'] });
  let bekleyen = [];
  let artik = '';
  c.stdout.setEncoding('utf8');
  c.stdout.on('data', (v) => {
    artik += v;
    let i;
    while ((i = artik.indexOf('\n')) >= 0) {
      const satir = artik.slice(0, i);
      artik = artik.slice(i + 1);
      const r = bekleyen.shift();
      if (r) r.coz(satir.replace(/^ok ?/, '').split(',').filter(Boolean).map(Number));
    }
  });
  c.on('exit', (kod) => {
    for (const r of bekleyen) r.red(new Error(`the stand-in scanner ended (${kod})`));
    bekleyen = [];
  });
  return {
    tara: (kod) => new Promise((coz, red) => {
      if (c.exitCode !== null) { red(new Error('the stand-in scanner has ended')); return; }
      bekleyen.push({ coz, red });
      c.stdin.write(kod + '\n');
    }),
    kapat: () => { c.stdin.end(); c.kill(); },
  };
}

module.exports = { tarayiciAc };
