'use strict';
// Reading the clipboard from page script on the real engine, after a real click: the window's
// own pages (an application's, an embedded one) read what another program put there without
// any question; a foreign page the window was sent to gets nothing, and no question is left
// on screen; with a foreign frame in an own page the user is asked first. Pages report to the
// loopback server (a foreign page's title does not reach the caption) or, embedded, through
// the test window's binding.
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('../lib/sistem');
const { panoyaKoy } = require('../lib/pano');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built'
  : !s.programVar('zelka_kabuk_deneme') ? 'zelka_kabuk_deneme is not built' : false;
const P = s.PORT;
const KENDI = `http://orben.localhost:${P}`;
const YABANCI = `http://yabanci.localhost:${P}`;
const SABIR = 60000;
const METIN = 'Barkod;Ürün adı;Fiyat\n8690000000011;Çay 500 g;89,90';

// A page that is one big button: a click reads the clipboard; `bildir` tells what became of it.
const okuyan = (bildir) => `<!doctype html><meta charset="utf-8"><title>Pano</title>
<style>html,body{margin:0;height:100%;background:#0b1120}button{width:100%;height:100%;font:32px sans-serif;background:#16213a;color:#e6ebf5;border:0}</style>
<button id="oku">Panoyu oku</button>
<script>
var bildir = ${bildir};
document.getElementById('oku').addEventListener('click', function () {
  if (!navigator.clipboard) return bildir({ sonuc: 'pano yok' });
  navigator.clipboard.readText().then(function (t) { bildir({ sonuc: 'okundu', metin: t }); },
    function (e) { bildir({ sonuc: 'reddedildi', hata: e.name }); });
});
bildir({ sonuc: 'hazir', koken: location.origin });
</script>`;
const SUNUCUYA = `function (o) { new Image().src = '${KENDI}/rapor?' + encodeURIComponent(JSON.stringify(o)); }`;
const OKUYAN = okuyan(SUNUCUYA);

let sunucu;
let anaSayfa = OKUYAN;  // what the application's address serves, per test
const raporlar = () => sunucu.istekler.filter((i) => i.yol === '/rapor').map((i) => JSON.parse(decodeURIComponent(i.arama.slice(1))));

test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({
    'orben.localhost /': () => ({ govde: anaSayfa }),
    'orben.localhost /rapor': '',
    'orben.localhost /yonlen': () => ({ durum: 302, basliklar: { location: `${YABANCI}/oku` }, govde: '' }),
    'yabanci.localhost /oku': OKUYAN,
    'yabanci.localhost /cerceve': OKUYAN,
  });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

// Once the page is there, clicks its button (again while nothing comes of it: a click may
// reach a window still being mapped) until the read is answered; gives that answer.
async function tiklaOku(id, cevaplar) {
  const g = s.geometri(id);
  return s.bekleKadar(() => {
    const c = cevaplar().find((r) => r.sonuc !== 'hazir');
    if (!c) s.tikla(id, Math.floor(g.genislik / 2), Math.floor(g.yukseklik / 2));
    return c;
  }, { sure: SABIR, aralik: 1000, ne: 'the read answered' });
}

// Runs `fn(pano)` with METIN on the clipboard, for a new user whose program `fn` starts.
async function panoyla(t, fn) {
  const pano = await panoyaKoy(METIN);
  try {
    await s.kullaniciyla(t, fn);
  } finally {
    await pano.kapat();
  }
}

// Opens the application on `sayfa` for a new user with METIN on the clipboard and clicks once
// the reading page of origin `koken` is there; gives what became of the read. No window but
// the application's may be left on screen by then: no question was asked, or one stays.
async function uygulamadaOku(t, sayfa, koken) {
  anaSayfa = sayfa;
  const once = raporlar().length;
  let sonuc;
  await panoyla(t, async (d, surecler) => {
    surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
    const id = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: SABIR });
    const bunlar = () => raporlar().slice(once);
    await s.bekleKadar(() => bunlar().some((r) => r.sonuc === 'hazir' && r.koken === koken), { sure: SABIR, ne: `the page of ${koken}` });
    sonuc = await tiklaOku(id, bunlar);
    assert.deepEqual(s.pencereler('ZELKA.Masaustu.orben'), [id], 'no question on screen');
  });
  return sonuc;
}

test('an application\'s own page reads the clipboard after a click, without a question', { skip: atla, timeout: 180000 }, async (t) => {
  assert.deepEqual(await uygulamadaOku(t, OKUYAN, KENDI), { sonuc: 'okundu', metin: METIN });
});

test('a foreign page the window was sent to reads nothing, and no question stays', { skip: atla, timeout: 180000 }, async (t) => {
  // The vendor's page sends the window on to a foreign site (a sign-in, say).
  const giden = '<!doctype html><meta charset="utf-8"><title>Giden</title><script>location.href = "/yonlen";</script>';
  assert.deepEqual(await uygulamadaOku(t, giden, YABANCI), { sonuc: 'reddedildi', hata: 'NotAllowedError' });
});

test('a foreign frame in an own page reads nothing unless the user allows it in a question', { skip: atla, timeout: 180000 }, async (t) => {
  // The engine does not say which frame reads: with a foreign frame in the page, the user is asked.
  anaSayfa = '<!doctype html><meta charset="utf-8"><title>Çerçeveli</title><style>html,body{margin:0;height:100%}' +
    `iframe{border:0;width:100%;height:100%;display:block}</style><iframe src="${YABANCI}/cerceve" allow="clipboard-read"></iframe>`;
  const once = raporlar().length;
  await panoyla(t, async (d, surecler) => {
    surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
    const id = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: SABIR });
    const bunlar = () => raporlar().slice(once);
    await s.bekleKadar(() => bunlar().some((r) => r.sonuc === 'hazir' && r.koken === YABANCI), { sure: SABIR, ne: 'the foreign frame' });
    const g = s.geometri(id);
    const soru = () => s.pencereler('ZELKA.Masaustu.orben').find((w) => w !== id && s.baslik(w) === 'İzin isteği');
    // Clicked again only while neither a question nor an answer came of it.
    const ilk = await s.bekleKadar(() => {
      const c = soru() || bunlar().find((r) => r.sonuc !== 'hazir');
      if (!c) s.tikla(id, Math.floor(g.genislik / 2), Math.floor(g.yukseklik / 2));
      return c;
    }, { sure: SABIR, aralik: 1000, ne: 'a question or an answer' });
    assert.equal(typeof ilk, 'string', `a question first, not ${JSON.stringify(ilk)}`);
    assert.deepEqual(bunlar().filter((r) => r.sonuc !== 'hazir'), [], 'nothing read while the question is open');
    s.odakla(ilk);
    s.tuslar('Escape');
    const cevap = await s.bekleKadar(() => bunlar().find((r) => r.sonuc !== 'hazir'), { sure: SABIR, ne: 'the read answered' });
    assert.deepEqual(cevap, { sonuc: 'reddedildi', hata: 'NotAllowedError' });
  });
});

test('an embedded page reads the clipboard after a click, without a question', { skip: atla, timeout: 180000 }, async (t) => {
  await panoyla(t, async (d, surecler) => {
    const p = s.baslat(d, 'zelka_kabuk_deneme', ['--genislik', '600', '--yukseklik', '400', '--gomulu', 'deneme']);
    surecler.push(p);
    await p.satirBekle(/^HAZIR/, { sure: SABIR });
    p.komut('html ' + okuyan('function (o) { rapor(JSON.stringify(o)); }').replace(/\n/g, ' '));
    const id = await s.pencereBekle('ZELKA.KabukDeneme', { sure: SABIR });
    const bunlar = () => p.satirlar.filter((x) => x.startsWith('RAPOR ')).map((x) => JSON.parse(x.slice(6)));
    await s.bekleKadar(() => bunlar().some((r) => r.sonuc === 'hazir' && r.koken === 'zelka://deneme'), { sure: SABIR, ne: 'the embedded page' });
    assert.deepEqual(await tiklaOku(id, bunlar), { sonuc: 'okundu', metin: METIN });
    assert.deepEqual(s.pencereler('ZELKA.KabukDeneme'), [id], 'no question was shown');
  });
});
