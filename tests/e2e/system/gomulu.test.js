'use strict';
// Embedded pages on the real engine: served from the program's own scheme, one origin per
// page, so a reload shows the page again and its storage lasts; the window shows that page
// and goes nowhere else, and the scheme serves nothing but the page.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const PROGRAM = 'zelka_kabuk_deneme';
const atla = !s.ekranVar() ? 'no display' : !s.programVar(PROGRAM) ? `${PROGRAM} is not built` : false;
const SABIR = 60000;

// One line of the test program's "html" command: the page counts its loads in its storage.
const SAYFA = '<!doctype html><meta charset="utf-8"><title>Gömülü</title><script>' +
  "var n = +(localStorage.getItem('n') || 0) + 1; localStorage.setItem('n', n);" +
  "rapor('yuklendi ' + location.href + ' ' + n);</script>";

let sunucu;
test.before(async () => {
  if (!atla) sunucu = await s.sunucuAc({ 'yabanci.localhost /x': 'yabancı' });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

test('an embedded page reloads, keeps its storage, stays in its window and is all the scheme serves', { skip: atla, timeout: 180000 }, async (t) => {
  const d = s.kullaniciHazirla('gomulu');
  const veri = path.join(d.kok, 'wv2');
  const surecler = [];
  await s.programla(t, d, surecler, async () => {
    const p = s.baslat(d, PROGRAM, ['--veri', veri, '--gomulu', 'deneme']);
    surecler.push(p);
    await p.satirBekle(/^HAZIR/, { sure: SABIR });
    p.komut('html ' + SAYFA);
    await p.satirBekle(/^RAPOR yuklendi zelka:\/\/deneme\/ 1$/, { sure: SABIR });

    // Reload: the same page again, its storage still there.
    p.komut('eval location.reload()');
    await p.satirBekle(/^RAPOR yuklendi zelka:\/\/deneme\/ 2$/, { sure: SABIR });

    // Nothing else under the scheme: not another address of this page, not another page.
    p.komut("eval Promise.all(['zelka://deneme/baska', 'zelka://tarsel/'].map(function (a) { return fetch(a).then(function () { return 'var'; }, function () { return 'yok'; }); })).then(function (r) { rapor('sema ' + r.join(',')); })");
    assert.equal((await p.satirBekle(/^RAPOR sema /, { sure: SABIR })), 'RAPOR sema yok,yok');

    // Neither a foreign address nor a file: the window stays on its page.
    p.komut(`git http://yabanci.localhost:${s.PORT}/x`);
    p.komut('git file:///etc/hostname');
    p.komut("eval location.href = 'http://yabanci.localhost:" + s.PORT + "/x'");
    p.komut('eval location.reload()');
    await p.satirBekle(/^RAPOR yuklendi zelka:\/\/deneme\/ 3$/, { sure: SABIR });
    assert.equal(sunucu.istekler.filter((i) => i.konak === 'yabanci.localhost').length, 0);

    p.komut('kapat');
    await p.satirBekle(/^DONGU BITTI/);

    // The next start finds the page's storage where it left it.
    const p2 = s.baslat(d, PROGRAM, ['--veri', veri, '--gomulu', 'deneme']);
    surecler.push(p2);
    await p2.satirBekle(/^HAZIR/, { sure: SABIR });
    p2.komut('html ' + SAYFA);
    await p2.satirBekle(/^RAPOR yuklendi zelka:\/\/deneme\/ 4$/, { sure: SABIR });
    // Another page has storage of its own.
    const p3 = s.baslat(d, PROGRAM, ['--veri', path.join(d.kok, 'wv2b'), '--gomulu', 'baska']);
    surecler.push(p3);
    await p3.satirBekle(/^HAZIR/, { sure: SABIR });
    p3.komut('html ' + SAYFA);
    await p3.satirBekle(/^RAPOR yuklendi zelka:\/\/baska\/ 1$/, { sure: SABIR });
  });
});

// How much the window's picture varies: an empty window is one flat colour.
function cesitlilik(id) {
  const resim = path.join(require('node:os').tmpdir(), `zk-gomulu-${process.pid}-${id}.png`);
  execFileSync('import', ['-window', id, resim]);
  return Number(execFileSync('identify', ['-format', '%[fx:standard_deviation]', resim], { encoding: 'utf8' }));
}

test('the launcher shows its page again after a reload', { skip: atla, timeout: 120000 }, async (t) => {
  const d = s.kullaniciHazirla('gomulu');
  const surecler = [];
  await s.programla(t, d, surecler, async () => {
    const p = s.baslat(d, 'ZELKA');
    surecler.push(p);
    const id = await s.pencereBekle('ZELKA.Masaustu', { sure: SABIR });
    const tam = await s.bekleKadar(() => { const v = cesitlilik(id); return v > 0.05 && v; }, { sure: SABIR, ne: 'the launcher page drawn' });
    const ayni = (v) => Math.abs(v - tam) < 0.004;
    // A search that finds nothing leaves a different picture; a reload brings the full page
    // back (an empty window would stay one flat colour).
    for (const tus of ['ctrl+r', 'F5']) {
      s.odakla(id);
      s.yaz('qqqqzz');
      await s.bekleKadar(() => !ayni(cesitlilik(id)), { sure: SABIR, ne: 'the search applied' });
      s.tuslar(tus);
      await s.bekleKadar(() => ayni(cesitlilik(id)), { sure: SABIR, ne: `the launcher page after ${tus}` });
    }
    assert.equal(p.exitCode, null);
  });
});
