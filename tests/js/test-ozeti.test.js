'use strict';
// The closing summary of make test (scripts/test-ozeti.js), from folders laid out the way
// scripts/testler.sh leaves them.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const betik = path.resolve(__dirname, '..', '..', 'scripts', 'test-ozeti.js');

const CTEST = `
      Start  1: Katalog.Bir
 1/4 Test  #1: Katalog.Bir ......................   Passed    0.12 sec
 2/4 Test  #2: Katalog.Iki ......................***Failed    1.50 sec
 3/4 Test  #3: Depo.Uc ..........................***Exception: SegFault  0.01 sec
 4/4 Test  #4: Depo.Dort ........................   Passed   12.25 sec
50% tests passed, 2 tests failed out of 4
`;
const js = (kayitlar) => kayitlar.map((k) => JSON.stringify({ dosya: 'tests/js/a.test.js', atlandi: false, ms: 5, ...k })).join('\n') + '\n';

function ozet(t, dosyalar, toplamMs = 61000) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), 'test-ozeti-'));
  t.after(() => fs.rmSync(d, { recursive: true, force: true }));
  for (const [ad, icerik] of Object.entries(dosyalar)) fs.writeFileSync(path.join(d, ad), icerik);
  const r = spawnSync(process.execPath, [betik, d, String(toplamMs)], { encoding: 'utf8' });
  const satirlar = r.stdout.trimEnd().split('\n');
  const katman = (ad) => satirlar.find((s) => s.startsWith(ad + ' '));
  return { kod: r.status, cikti: r.stdout, satirlar, katman };
}

test('every layer passed: exit 0, one line per layer, totals last', (t) => {
  const o = ozet(t, {
    'katmanlar.tsv': 'build\t0\t412000\ncpp\t0\t9500\njs\t0\t3000\nwindows\t0\t120000\n',
    'cpp.log': CTEST.replace(/\*\*\*Failed|\*\*\*Exception: SegFault/g, '   Passed'),
    'js.jsonl': js([{ ad: 'a', gecti: true, ms: 2500 }, { ad: 'b', gecti: true, atlandi: true }]),
    'windows.log': 'windows-test: tamam ZELKA.exe 64 bit GUI\nwindows-test: bilgi\nwindows-test: tamam kabuk pencere: 4 denetim\n',
  });
  assert.equal(o.kod, 0, o.cikti);
  assert.equal(o.satirlar.at(-1), 'total: 7 passed, 0 failed, 1 skipped');
  assert.match(o.katman('build'), /^build\s+passed\s+412 s$/);
  assert.match(o.katman('cpp'), /^cpp\s+passed\s+4\s+0\s+0\s+9\.5 s$/);
  assert.match(o.katman('js'), /^js\s+passed\s+1\s+0\s+1\s+3\.0 s$/);
  assert.match(o.katman('windows'), /^windows\s+passed\s+2\s+0\s+0\s+120 s$/);
  assert.ok(!o.cikti.includes('==== failed'));
  // Slowest first, across layers.
  const yavas = o.satirlar.slice(o.satirlar.indexOf('==== slowest tests') + 1, o.satirlar.indexOf('==== slowest tests') + 3);
  assert.match(yavas[0], /12 s\s+cpp\s+Depo\.Dort$/);
  assert.match(yavas[1], /2\.5 s\s+js\s+tests\/js\/a\.test\.js: a$/);
});

test('failures: each failed test named, layers that could not run or ran nothing are failures', (t) => {
  const o = ozet(t, {
    'katmanlar.tsv': 'build\t2\t5000\ncpp\t-\t0\njs\t1\t3000\npages\t0\t800\nsystem\t-\t0\nwindows\t1\t9000\n',
    'js.jsonl': js([{ ad: 'a', gecti: true }, { ad: 'kirik', gecti: false, hata: 'Expected values to be strictly equal' }]),
    'windows.log': 'windows-test: tamam A\nwindows-test: HATA kabuk kilit (3 denetim geçti)\n',
  });
  assert.equal(o.kod, 1);
  for (const satir of [
    '  js: tests/js/a.test.js: kirik — Expected values to be strictly equal',
    '  windows: kabuk kilit (3 denetim geçti)',
    '  build: exit status 2, see build/test-kayit/build.log',
    '  cpp: not run, the Linux test build failed',
    '  system: not run, the Linux test build failed',
    '  pages: no test ran, see build/test-kayit/pages.log',
  ]) assert.ok(o.satirlar.includes(satir), `${satir}\n${o.cikti}`);
  for (const [ad, sonuc] of [['build', 'FAILED'], ['cpp', 'NOT RUN'], ['js', 'FAILED'], ['pages', 'FAILED'], ['system', 'NOT RUN'], ['windows', 'FAILED']]) {
    assert.match(o.katman(ad), new RegExp(`^${ad}\\s+${sonuc} `), ad);
  }
  // Named failures count one each; layers failing without a name count once.
  assert.equal(o.satirlar.at(-1), 'total: 2 passed, 6 failed, 0 skipped');
  assert.match(o.cikti, /==== make test: FAILED in 61 s/);
});

test('ctest results other than Passed are failures with their reason', (t) => {
  const o = ozet(t, { 'katmanlar.tsv': 'cpp\t8\t14000\n', 'cpp.log': CTEST });
  assert.equal(o.kod, 1);
  assert.ok(o.satirlar.includes('  cpp: Katalog.Iki — Failed'));
  assert.ok(o.satirlar.includes('  cpp: Depo.Uc — Exception: SegFault'));
  assert.match(o.katman('cpp'), /^cpp\s+FAILED\s+2\s+2\s+0 /);
});
