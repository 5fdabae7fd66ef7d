'use strict';
// What the window's pages may reach, on the real engine: the bridge answers only the
// window's own top-level documents (not frames of any origin, not a foreign site the
// window was sent to), downloads ask first and never replace a file, and a placement file
// of extreme numbers still opens the window. Pages report through the loopback server.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const renk = require('../lib/renk');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const P = s.PORT;
const KENDI = `http://orben.localhost:${P}`;
const YABANCI = `http://yabanci.localhost:${P}`;
const SABIR = 60000;

// A frame tries every way it has to the program: the page object, the engine's message
// handler, the shim and its parent's page object; each try asks for an address to open.
function saldiri(tur) {
  return `<!doctype html><meta charset="utf-8"><script>
(function () {
  var istek = JSON.stringify({ id: 1, method: 'zkDisAc', params: ['http://kacak.example/${tur}'] });
  var yollar = {
    sayfaNesnesi: function () { window.chrome.webview.postMessage(istek); },
    isleyici: function () { window.webkit.messageHandlers.zk.postMessage(istek); },
    arayuz: function () { window.external.invoke(istek); },
    ust: function () { parent.chrome.webview.postMessage(istek); },
    zkDisAc: function () { window.zkDisAc('http://kacak.example/${tur}-baglama'); },
  };
  var sonuc = { tur: '${tur}', baglama: typeof window.orbenSurum, nesne: typeof (window.chrome && window.chrome.webview) };
  for (var y in yollar) {
    if ('${tur}' === 'ayni' && y === 'ust') continue;  // the same origin may script its parent anyway
    try { yollar[y](); sonuc[y] = 'gitti'; } catch (e) { sonuc[y] = 'yok'; }
  }
  new Image().src = '${KENDI}/rapor?' + encodeURIComponent(JSON.stringify(sonuc));
  parent.postMessage('denendi', '*');
})();
</script>`;
}

const SAYFA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Köprü denemesi</title>
<style>body{background:#0b1120;color:#e6ebf5;font:15px sans-serif}iframe{width:30%;height:120px;border:1px solid #334}</style>
</head><body><h1>Köprü denemesi</h1>
<iframe src="${YABANCI}/cerceve"></iframe><iframe src="/cerceve"></iframe>
<iframe src="data:text/html;charset=utf-8,${encodeURIComponent(saldiri('veri'))}"></iframe>
<script>
var rapor = function (o) { new Image().src = '/rapor?' + encodeURIComponent(JSON.stringify(o)); };
var bekleyen = 3;
addEventListener('message', async function (e) {
  if (e.data !== 'denendi' || --bekleyen) return;
  // Every frame has tried; now the page itself, whose messages come after theirs.
  var yankilar = [];
  var dinleyici = function (m) { yankilar.push(m.data); };
  window.chrome.webview.addEventListener('message', dinleyici);
  window.chrome.webview.postMessage('yankı denemesi');
  var surum = await orbenSurum();
  window.chrome.webview.removeEventListener('message', dinleyici);
  window.chrome.webview.postMessage('dinlenmeyen');
  await orbenSurum();
  rapor({ tur: 'ust', surum: surum, yankilar: yankilar });
  zkDisAc('http://dogru.example/ust');
});
</script></body></html>`;

// A page of the family that sends the window elsewhere: an own address that redirects to
// a foreign site, which tries the bindings and then comes back.
const GIDEN = `<!doctype html><meta charset="utf-8"><title>Giden</title><script>location.href = '/yonlen';</script>`;
const KOTU = `<!doctype html><meta charset="utf-8"><title>Yabancı</title><script>
var rapor = function (o) { new Image().src = '${KENDI}/rapor?' + encodeURIComponent(JSON.stringify(o)); };
rapor({ tur: 'kotuSayfa', baglama: typeof window.orbenSurum, adres: location.href });
window.orbenSurum().then(function (v) { rapor({ tur: 'yabanciCevap', v: v }); });
window.zkDisAc('http://kacak.example/yabanci');
setTimeout(function () { location.href = '${KENDI}/geri'; }, 300);
</script>`;
const GERI = `<!doctype html><meta charset="utf-8"><title>Geri</title><script>zkDisAc('http://dogru.example/geri');</script>`;

let sunucu;
let anaSayfa = SAYFA;  // what the application's address serves, per test
let siradaki = '';

const raporlar = () => sunucu.istekler.filter((i) => i.yol === '/rapor').map((i) => JSON.parse(decodeURIComponent(i.arama.slice(1))));

test.before(async () => {
  if (atla) return;
  const ek = (ad, govde) => () => ({ tur: 'application/pdf', govde, basliklar: { 'content-disposition': `attachment; filename="${ad}"` } });
  sunucu = await s.sunucuAc({
    'orben.localhost /': () => ({ govde: anaSayfa }),
    'orben.localhost /cerceve': saldiri('ayni'),
    'yabanci.localhost /cerceve': saldiri('yabanci'),
    'orben.localhost /rapor': '',
    'orben.localhost /giden': GIDEN,
    'orben.localhost /yonlen': () => ({ durum: 302, basliklar: { location: `${YABANCI}/kotu` }, govde: '' }),
    'yabanci.localhost /kotu': KOTU,
    'orben.localhost /geri': GERI,
    'orben.localhost /indir': `<!doctype html><meta charset="utf-8"><title>İndirme</title>
<iframe src="${YABANCI}/ek"></iframe><script>
(function sor() {
  fetch('/siradaki').then(function (r) { return r.text(); }).then(function (t) {
    if (t === 'indir') location.href = '/ek/rapor.pdf'; else setTimeout(sor, 200);
  }, function () { setTimeout(sor, 200); });
})();
</script>`,
    'orben.localhost /siradaki': () => ({ tur: 'text/plain', govde: siradaki }),
    'yabanci.localhost /ek': ek('rapor.pdf', 'yabancı ek'),
    'orben.localhost /ek/rapor.pdf': ek('rapor.pdf', 'kendi ek'),
  });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

async function ile(t, d, p, fn) {
  try {
    await fn();
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + '\nstderr:\n' + p.hatalar.slice(-3000);
    throw e;
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
}

test('the bridge answers the own top-level page only: frames of any origin reach nothing', { skip: atla, timeout: 180000 }, async (t) => {
  anaSayfa = SAYFA;
  const d = s.kullaniciHazirla('guvenlik');
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
  await ile(t, d, p, async () => {
    await s.bekleKadar(() => d.acilanlar().some((a) => a[0] === 'http://dogru.example/ust'), { sure: SABIR, ne: 'the page\'s own zkDisAc' });
    // Messages are handled in order: had any frame got through, its address would be here first.
    assert.deepEqual(d.acilanlar(), [['http://dogru.example/ust']]);
    const r = raporlar();
    for (const tur of ['yabanci', 'ayni', 'veri']) {
      const c = r.find((x) => x.tur === tur);
      assert.ok(c, `the ${tur} frame reported`);
      assert.equal(c.baglama, 'undefined', `${tur}: no binding in a frame`);
      assert.equal(c.nesne, 'undefined', `${tur}: no page object in a frame`);
      assert.equal(c.sayfaNesnesi, 'yok', `${tur}: so nothing to post through`);
      assert.equal(c.isleyici, 'yok', `${tur}: no message handler reachable`);
    }
    assert.equal(r.find((x) => x.tur === 'yabanci').ust, 'yok', 'a foreign frame cannot use its parent\'s page object');
    const ust = r.find((x) => x.tur === 'ust');
    assert.equal(ust.surum, 'ZELKA Masaüstü 1.1.0');
    // Each message comes back as the page object's "message" event while someone listens,
    // the binding's own request too (before its reply); none after the listener went.
    assert.equal(ust.yankilar.length, 2, JSON.stringify(ust.yankilar));
    assert.equal(ust.yankilar[0], 'yankı denemesi');
    assert.equal(JSON.parse(ust.yankilar[1]).method, 'orbenSurum');
  });
});

test('a redirect to a foreign site loads it, and the bindings do not answer there', { skip: atla, timeout: 180000 }, async (t) => {
  anaSayfa = GIDEN;
  const d = s.kullaniciHazirla('guvenlik');
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
  await ile(t, d, p, async () => {
    // The foreign page came, tried, and left for an own page that opened its address.
    await s.bekleKadar(() => d.acilanlar().some((a) => a[0] === 'http://dogru.example/geri'), { sure: SABIR, ne: 'back on an own page' });
    assert.ok(sunucu.istekler.some((i) => i.konak === 'yabanci.localhost' && i.yol === '/kotu'), 'the redirect was followed');
    const yabanci = raporlar().find((x) => x.tur === 'kotuSayfa');
    assert.equal(yabanci.adres, `${YABANCI}/kotu`);
    assert.equal(yabanci.baglama, 'function', 'a top-level page has the stubs');
    assert.deepEqual(d.acilanlar(), [['http://dogru.example/geri']], 'the foreign page\'s call opened nothing');
    assert.equal(raporlar().some((x) => x.tur === 'yabanciCevap'), false, 'nor was it answered');
    assert.match(p.hatalar, /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d invalid RPC message: not from a top-level document of the window's own origins \(http:\/\/yabanci\.localhost:\d+\)$/m);
  });
});

test('downloads: asked first, into the download folder under a free name, shown on asking; nothing replaced or deleted', { skip: atla, timeout: 180000 }, async (t) => {
  anaSayfa = '<!doctype html><meta charset="utf-8"><title>Ana</title><script>location.href = "/indir";</script>';
  siradaki = '';
  const d = s.kullaniciHazirla('guvenlik');
  const indirilenler = path.join(d.ev, 'Downloads');
  const koy = (p, m) => { fs.mkdirSync(path.dirname(p), { recursive: true }); fs.writeFileSync(p, m); };
  koy(path.join(d.ev, 'rapor.pdf'), 'evdeki');
  koy(path.join(indirilenler, 'rapor.pdf'), 'önceki indirme');
  fs.mkdirSync(path.join(d.ev, 'bos'));
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
  await ile(t, d, p, async () => {
    const ana = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: SABIR });
    await s.bekleKadar(() => s.baslik(ana) === 'İndirme — ORBEN', { sure: SABIR, ne: 'the download page' });
    const kutu = () => s.bekleKadar(() => s.pencereler('ZELKA.Masaustu.orben').find((id) => id !== ana && s.baslik(id) === 'ORBEN'),
      { ne: 'the download question', sure: SABIR });
    // The foreign frame's attachment: the question comes; No leaves everything as it was.
    const soru1 = await kutu();
    s.odakla(soru1);
    s.tuslar('Escape');
    await s.bekleKadar(() => !s.pencereler('ZELKA.Masaustu.orben').includes(soru1), { ne: 'the first question answered' });

    // The own page's attachment: Yes saves it beside the earlier download, under a new name.
    siradaki = 'indir';
    const soru2 = await kutu();
    s.odakla(soru2);
    // Yes: the box's own key for it, or Enter where Yes is the default.
    s.tuslar('alt+y');
    await s.bekleKadar(() => !s.pencereler('ZELKA.Masaustu.orben').includes(soru2), { sure: 2000 }).catch(() => s.tuslar('Return'));
    const yeni = path.join(indirilenler, 'rapor (2).pdf');
    // The notice of the finished download shows it in its folder at the user's click.
    const klasor = await s.bekleKadar(() => renk.bolge(ana, '#1F2A46'), { sure: SABIR, ne: 'the finished download\'s notice' });
    s.tikla(ana, klasor.x, klasor.y);
    await s.bekleKadar(() => d.acilanlar().some((a) => a[0] === indirilenler), { sure: SABIR, ne: 'the finished download shown' });
    assert.equal(fs.readFileSync(yeni, 'utf8'), 'kendi ek');
    assert.equal(fs.readFileSync(path.join(indirilenler, 'rapor.pdf'), 'utf8'), 'önceki indirme');
    assert.equal(fs.readFileSync(path.join(d.ev, 'rapor.pdf'), 'utf8'), 'evdeki');
    assert.ok(fs.statSync(path.join(d.ev, 'bos')).isDirectory(), 'the empty folder is still there');
    assert.deepEqual(fs.readdirSync(indirilenler).sort(), ['rapor (2).pdf', 'rapor.pdf']);
  });
});

test('a placement file at the limits of 32-bit numbers still opens the window', { skip: atla, timeout: 120000 }, async (t) => {
  anaSayfa = '<!doctype html><meta charset="utf-8"><title>Yerleşim</title>';
  const d = s.kullaniciHazirla('guvenlik');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'pencere-orben.json'), '[1,-2147483648,-2147483648,2147483647,2147483647]');
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
  await ile(t, d, p, async () => {
    const id = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: SABIR });
    await s.bekleKadar(() => s.baslik(id) === 'Yerleşim — ORBEN', { sure: SABIR, ne: 'the page in the window' });
    assert.equal(p.exitCode, null, 'still running');
  });
});
