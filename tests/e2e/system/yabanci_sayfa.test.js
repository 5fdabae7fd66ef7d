'use strict';
// A foreign site in an application window, on the real engine: a plain link of the ORBEN page
// loads a site that draws an "ORBEN" sign-in form. The caption names the foreign host, a bar
// over the page says it is not ZELKA's, and its button goes back to the application.
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('../lib/sistem');
const renk = require('../lib/renk');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';
const SABIR = 90000;
const SARI = '#FBBF24';  // the bar
const KOYU = '#0B1120';  // its button

const ORBEN = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Faturalar</title></head>
<body style="margin:0;background:#fff;color:#000;font:18px sans-serif">
<a id="git" href="http://yabanci.localhost:${s.PORT}/giris" style="display:block;height:200px;padding:40px;font-size:28px">Kampanya</a>
</body></html>`;
const SAHTE = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>ORBEN — Oturumunuzun süresi doldu</title></head>
<body style="margin:0;background:#fff;color:#000;font:18px sans-serif"><h1>ORBEN</h1>
<p>Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.</p><input placeholder="Parola" type="password"></body></html>`;

test('a foreign page: its host in the caption, a bar saying it is not ZELKA\'s, and a way back',
  { skip: atla, timeout: 180000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': ORBEN, 'yabanci.localhost /giris': SAHTE });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
        const id = await s.pencereBekle(SINIF, { sure: SABIR });
        await s.bekleKadar(() => s.baslik(id) === 'Faturalar — ORBEN', { sure: SABIR, ne: 'the application' });
        assert.equal(renk.bolge(id, SARI), null, 'no bar over the application\'s own page');

        s.tikla(id, 200, 120);
        await s.bekleKadar(() => s.baslik(id) === 'yabanci.localhost — ORBEN', { sure: SABIR, ne: 'the foreign host in the caption' });
        assert.ok(sunucu.istekler.some((i) => i.konak === 'yabanci.localhost' && i.yol === '/giris'));
        // The bar spans the window's width right under the title bar.
        const cubuk = await s.bekleKadar(() => renk.bolge(id, SARI, { enAz: 2000 }), { ne: 'the bar' });
        const g = s.geometri(id);
        assert.ok(cubuk.sag - cubuk.sol > g.genislik * 0.9 && cubuk.ust < 60 && cubuk.alt - cubuk.ust < 50, JSON.stringify(cubuk));
        s.ekranGoruntusu('yabanci-sayfa');
        // The page's own title never reaches the caption.
        assert.equal(s.baslik(id), 'yabanci.localhost — ORBEN');

        const dugme = renk.bolge(id, KOYU, { y0: cubuk.ust, y1: cubuk.alt });
        assert.ok(dugme && dugme.sol > g.genislik / 2, 'the button at the bar\'s right: ' + JSON.stringify(dugme));
        const once = sunucu.istekler.filter((i) => i.konak === 'orben.localhost' && i.yol === '/').length;
        s.tikla(id, dugme.x, dugme.y);
        await s.bekleKadar(() => s.baslik(id) === 'Faturalar — ORBEN', { sure: SABIR, ne: 'back at the application' });
        assert.equal(sunucu.istekler.filter((i) => i.konak === 'orben.localhost' && i.yol === '/').length, once + 1);
        await s.bekleKadar(() => renk.bolge(id, SARI) === null, { ne: 'the bar gone' });
      });
    } finally {
      await sunucu.kapat();
    }
  });
