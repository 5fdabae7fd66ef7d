'use strict';
// What keeps test runs apart on one machine: the private network of scripts/ozel-ag.sh and the
// private displays of scripts/ekran.sh.
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const path = require('node:path');
const { execFile, spawnSync } = require('node:child_process');

const kok = path.resolve(__dirname, '..', '..');
const betik = (ad) => path.join(kok, 'scripts', ad);
const calistir = (args, env = {}) => new Promise((r) => {
  execFile('bash', args, { env: { ...process.env, ...env }, encoding: 'utf8', timeout: 120000 },
    (hata, stdout, stderr) => r({ kod: hata ? hata.code : 0, stdout, stderr }));
});
const var_ = (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status === 0;

const ozelAgYok = spawnSync('bash', [betik('ozel-ag.sh'), 'true'], { encoding: 'utf8' }).stderr.includes('no private network namespace');

test('inside the private network a port held outside is free, and the outside is out of reach',
  { skip: ozelAgYok && 'this machine allows no private network namespace' }, async (t) => {
    const disarida = net.createServer((s) => s.end('dışarısı'));
    await new Promise((r) => disarida.listen(0, '127.0.0.1', r));
    t.after(() => disarida.close());
    const port = disarida.address().port;
    const icerde = `
      const net = require('node:net');
      const sonuc = { kullanici: process.getuid() };
      const baglan = net.connect(${port}, '127.0.0.1');
      baglan.on('connect', () => { sonuc.baglandi = true; baglan.destroy(); dinle(); });
      baglan.on('error', (e) => { sonuc.baglanti = e.code; dinle(); });
      function dinle() {
        const s = net.createServer();
        s.on('error', (e) => { sonuc.dinleme = e.code; bitti(); });
        s.listen(${port}, '127.0.0.1', () => { sonuc.dinleme = 'tamam'; s.close(bitti); });
      }
      function bitti() { console.log(JSON.stringify(sonuc)); }`;
    const r = await calistir([betik('ozel-ag.sh'), process.execPath, '-e', icerde], { ZK_OZEL_AG: '' });
    assert.equal(r.kod, 0, r.stderr);
    assert.deepEqual(JSON.parse(r.stdout), { kullanici: process.getuid(), baglanti: 'ECONNREFUSED', dinleme: 'tamam' });
  });

test('displays started at the same moment get numbers of their own, each with its window manager running',
  { skip: !(var_('Xvfb') && var_('openbox')) && 'Xvfb or openbox is not installed' }, async () => {
    // Each keeps its display until both have one: on a loaded machine the second could
    // otherwise start after the first had ended and rightly take the same number.
    const bulusma = require('node:fs').mkdtempSync(path.join(require('node:os').tmpdir(), 'ekran-'));
    const goster = 'echo "$DISPLAY"; xprop -root _NET_SUPPORTING_WM_CHECK; touch "$BULUSMA/$SIRA"; n=0; ' +
      'until [ -e "$BULUSMA/1" ] && [ -e "$BULUSMA/2" ]; do n=$((n + 1)); [ $n -lt 1200 ] || exit 3; sleep 0.1; done';
    const sonuclar = await Promise.all([1, 2].map((i) =>
      calistir([betik('ekran.sh'), 'sh', '-c', goster], { ZK_YENI_EKRAN: '1', BULUSMA: bulusma, SIRA: String(i) })));
    require('node:fs').rmSync(bulusma, { recursive: true, force: true });
    for (const r of sonuclar) {
      assert.equal(r.kod, 0, r.stderr);
      assert.match(r.stdout, /^:\d+\n_NET_SUPPORTING_WM_CHECK\(WINDOW\): window id # 0x[0-9a-f]+\n$/);
    }
    assert.notEqual(sonuclar[0].stdout.split('\n')[0], sonuclar[1].stdout.split('\n')[0]);
    // The command's status comes back, and the display goes with it.
    const r = await calistir([betik('ekran.sh'), 'sh', '-c', 'echo "$DISPLAY"; exit 7'], { ZK_YENI_EKRAN: '1' });
    assert.equal(r.kod, 7, r.stderr);
    const no = r.stdout.trim().slice(1);
    assert.ok(!require('node:fs').existsSync(`/tmp/.X${no}-lock`), `display ${no} still locked`);
  });
