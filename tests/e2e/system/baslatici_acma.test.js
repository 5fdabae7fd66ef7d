'use strict';
// Opening an application from the launcher as users do it, with a double click on its card:
// one process of the application starts, one window opens.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;

// Processes of this user's home started to show the application.
function uygulamaSurecleri(ev, anahtar) {
  const r = [];
  for (const pid of fs.readdirSync('/proc').filter((a) => /^\d+$/.test(a))) {
    try {
      const argv = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (argv.indexOf('--uygulama') < 0 || argv[argv.indexOf('--uygulama') + 1] !== anahtar) continue;
      if (!fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${ev}`)) continue;
      r.push(Number(pid));
    } catch { /* gone meanwhile */ }
  }
  return r;
}

test('a double click on a card in the launcher starts one process of the application', { skip: atla, timeout: 180000 }, async (t) => {
  const sunucu = await s.sunucuAc({ 'orben.localhost /': '<!doctype html><meta charset="utf-8"><title>Faturalar</title><h1>Faturalar</h1>' });
  const d = s.kullaniciHazirla();
  const baslatici = s.baslat(d, 'ZELKA');
  const surecler = [baslatici];
  try {
    await s.programla(t, d, surecler, async () => {
      const id = await s.pencereBekle('ZELKA.Masaustu');
      await s.cizildiBekle(id);
      // The ORBEN card is the first of the first group.
      s.ciftTikla(id, 150, 207);
      const pencere = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: 90000 });
      await s.bekleKadar(() => s.baslik(pencere) === 'Faturalar — ORBEN', { sure: 90000, ne: 'the application\'s page' });
      // By now the second click's process, had there been one, would run: it is started on
      // the click, before the first one has even made its window.
      // (They run in the launcher's process group and stop with it.)
      const pidler = uygulamaSurecleri(d.ev, 'orben');
      assert.equal(pidler.length, 1, `processes: ${pidler}`);
      assert.equal(s.pencereler('ZELKA.Masaustu.orben').length, 1);
    });
  } finally {
    await sunucu.kapat();
  }
});
