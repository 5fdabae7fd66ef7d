'use strict';
// A page that cannot be loaded, on the real engine: the program's error page says in Turkish
// what kind of failure it was (a name not found, no way to the network, an untrusted
// certificate; a refused connection is in pencere_davranisi), with the engine's text only as
// a detail, and it is the program's own page wherever it stands: no foreign-page bar.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const https = require('node:https');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');
const renk = require('../lib/renk');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';
const SABIR = 90000;
const TLS_PORT = s.PORT + 1;
// Only loopback is up in the tests' own network namespace: any other address is unreachable.
const OZEL_AG = process.env.ZK_OZEL_AG === '1';

const ANA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Ana</title></head>
<body style="margin:0;background:#fff;color:#000;font:18px sans-serif"><h1>Ana sayfa</h1><script>
addEventListener('keydown', function (e) {
  if (e.key === 'n') location.href = 'http://bilinmeyen.invalid/';
  if (e.key === 'u') location.href = 'http://10.255.255.1:${s.PORT}/';
  if (e.key === 's') location.href = 'https://yabanci.localhost:${TLS_PORT}/giris';
});
</script></body></html>`;

let sunucu, tls, klasor;

test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({ 'orben.localhost /': ANA });
  // A site with a certificate of its own making, which no authority vouches for.
  klasor = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-tls-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=yabanci.localhost',
    '-keyout', path.join(klasor, 'anahtar.pem'), '-out', path.join(klasor, 'sertifika.pem')], { stdio: 'ignore' });
  tls = https.createServer({ key: fs.readFileSync(path.join(klasor, 'anahtar.pem')), cert: fs.readFileSync(path.join(klasor, 'sertifika.pem')) },
    (req, res) => { res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }); res.end('<!doctype html><title>ORBEN — Giriş</title><h1>Giriş</h1>'); });
  await new Promise((r) => tls.listen(TLS_PORT, '127.0.0.1', r));
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
  if (tls) await new Promise((r) => { tls.closeAllConnections(); tls.close(r); });
  if (klasor) fs.rmSync(klasor, { recursive: true, force: true });
});

test('each kind of load failure has its Turkish heading in the caption, and the error page no foreign bar',
  { skip: atla, timeout: 240000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
      const id = await s.pencereBekle(SINIF, { sure: SABIR });
      await s.bekleKadar(() => s.baslik(id) === 'Ana — ORBEN', { sure: SABIR, ne: 'the page' });
      const durumlar = [
        { tus: 'n', baslik: 'Sunucu bulunamadı' },
        ...(OZEL_AG ? [{ tus: 'u', baslik: 'İnternet bağlantısı yok' }] : []),
        { tus: 's', baslik: 'Güvenli bağlantı kurulamadı' },
      ];
      for (const c of durumlar) {
        s.odakla(id);
        s.tuslar(c.tus);
        await s.bekleKadar(() => s.baslik(id) === `${c.baslik} — ORBEN`, { sure: SABIR, ne: `caption "${c.baslik}"` });
        s.ekranGoruntusu(`yukleme-hatasi-${c.tus}`);
        assert.equal(renk.bolge(id, '#FBBF24'), null, 'the error page is the program\'s own');
        s.tuslar('alt+Left');
        await s.bekleKadar(() => s.baslik(id) === 'Ana — ORBEN', { sure: SABIR, ne: 'back on the page' });
      }
      // The site with the untrusted certificate was never shown.
      assert.equal(s.baslik(id), 'Ana — ORBEN');
    });
  });
