'use strict';
// The window shell and the bridge on the real engine: a test-only program opens one window
// with test bindings, its page reports what the bridge did, and commands on its standard
// input drive the shell's operations from a thread of its own.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const s = require('../lib/sistem');

const PROGRAM = 'zelka_kabuk_deneme';
const SINIF = 'ZELKA.KabukDeneme';
const SAYFA = path.join(__dirname, 'sayfalar', 'kopru-1.html');
const atla = !s.ekranVar() ? 'no display' : !s.programVar(PROGRAM) ? `${PROGRAM} is not built` : false;

async function ile(t, argumanlar, fn) {
  const d = s.kullaniciHazirla('kabuk');
  const p = s.baslat(d, PROGRAM, argumanlar);
  try {
    await fn(p, d);
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + '\nstdout:\n' + p.satirlar.join('\n') +
      '\nstderr:\n' + p.hatalar.slice(-3000);
    throw e;
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
}

const rapor = (p, ad) => p.satirBekle(new RegExp(`^RAPOR ${ad}( |$)`), { sure: 20000 }).then((x) => x.slice(`RAPOR ${ad} `.length));

test('the bridge on the engine, and the shell driven from another thread', { skip: atla, timeout: 120000 }, async (t) => {
  await ile(t, ['--genislik', '0', '--yukseklik', '0', '--ortala', SAYFA], async (p) => {
    const id = await s.pencereBekle(SINIF);

    // 0 × 0 asks for 640 × 480, centred on the screen with halves rounded down.
    const ekran = s.ekranBoyutu();
    await s.bekleKadar(() => s.geometri(id).genislik === 640, { sure: 5000, ne: '640 wide' });
    const g = s.geometri(id);
    assert.deepEqual(g, { x: Math.floor((ekran.genislik - 640) / 2), y: Math.floor((ekran.yukseklik - 480) / 2), genislik: 640, yukseklik: 480 });

    // Page to program and back: numbering per document, results, rejections as plain strings.
    assert.equal(await rapor(p, 'numaralar'), '1,2');
    assert.equal(await rapor(p, 'hic'), 'null null');
    assert.equal(await rapor(p, 'red'), 'string olmadı');
    assert.equal(await rapor(p, 'sayi'), 'function arguments mismatch');
    assert.equal(await rapor(p, 'tur'), 'string');
    assert.equal(await rapor(p, 'topla'), '5');
    assert.equal(await rapor(p, 'metin'), 'ZELKA Masaüstü 1.1.0');
    assert.equal(await rapor(p, 'ui'), 'true', 'bound functions run on the UI thread');
    assert.equal(await rapor(p, 'bilinmeyen'), 'null');
    await rapor(p, 'sayfa1');
    assert.match(p.hatalar, /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d invalid RPC message: .+$/m);
    // After a navigation the new document numbers from 1 again.
    assert.equal(await rapor(p, 'numaralar2'), '1');
    await rapor(p, 'sayfa2');

    // Five dispatches from the reader thread before the loop turns: all on the UI thread, in order.
    p.komut('arka 5');
    await p.satirBekle(/^ARKA 4/);
    assert.deepEqual(p.satirlar.filter((x) => x.startsWith('ARKA ')), ['ARKA 0 ui', 'ARKA 1 ui', 'ARKA 2 ui', 'ARKA 3 ui', 'ARKA 4 ui']);

    // A minimum size leaves the current size alone and refuses a smaller one: read once the
    // window manager has the hint and has dealt with it, and has answered the request.
    p.komut('boyut 600 400 2');
    await p.satirBekle(/^TAMAM boyut/);
    await s.bekleKadar(() => /minimum size: 600 by 400/.test(s.ozellik(id, 'WM_NORMAL_HINTS')), { ne: 'the minimum size hint' });
    s.yoneticiBekle(id);
    assert.deepEqual([s.geometri(id).genislik, s.geometri(id).yukseklik], [640, 480]);
    s.boyutlaBekle(id, 300, 200);
    const kucuk = s.geometri(id);
    assert.ok(kucuk.genislik >= 600 && kucuk.yukseklik >= 400, `refused below 600 × 400: ${JSON.stringify(kucuk)}`);

    // No hint: the page's area becomes the size asked for; the frame stays resizable.
    p.komut('boyut 800 500 0');
    await s.bekleKadar(() => { p.komut('istemci'); return p.satirlar.includes('ISTEMCI 800 500'); }, { sure: 5000, aralik: 300, ne: 'client area 800 × 500' });
    s.boyutla(id, 1000, 700);
    await s.bekleKadar(() => s.geometri(id).genislik === 1000, { sure: 3000, ne: 'resized by the user' });

    // Fixed: the client area is as asked and the user can no longer resize the window.
    p.komut('boyut 700 450 1');
    await s.bekleKadar(() => { p.komut('istemci'); return p.satirlar.includes('ISTEMCI 700 450'); }, { sure: 5000, aralik: 300, ne: 'client area 700 × 450' });
    await s.bekleKadar(() => /minimum size: (\d+ by \d+)[\s\S]*maximum size: \1/.test(s.ozellik(id, 'WM_NORMAL_HINTS')),
      { ne: 'a fixed size hint' });
    const sabit = s.geometri(id);
    s.boyutlaBekle(id, 900, 700);
    assert.deepEqual(s.geometri(id), sabit);

    // Terminate ends the loop; the window is still there when Run returns.
    p.komut('bitir');
    await p.satirBekle(/^DONGU BITTI/);
    assert.ok(p.satirlar.includes('DONGU BITTI pencere var'));
    assert.equal((await p.bitti).kod, 0);
  });
});

test('a creator that takes the first show over keeps the window hidden; Destroy closes it', { skip: atla, timeout: 60000 }, async (t) => {
  await ile(t, ['--kendi-gosterir', SAYFA], async (p) => {
    await p.satirBekle(/^HAZIR/, { sure: 90000 });
    // The page loads and calls in, but no window was shown.
    await rapor(p, 'numaralar');
    assert.deepEqual(s.pencereler(SINIF), []);
    p.komut('kapat');
    await p.satirBekle(/^DONGU BITTI/);
    assert.ok(p.satirlar.includes('DONGU BITTI pencere yok'));
  });
});
