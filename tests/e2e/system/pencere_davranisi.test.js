'use strict';
// An application window as a user moves it around: back and forward through pages the
// engine keeps in its page cache, full screen and back to the user's own placement, and a
// server that cannot be reached and then comes back.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';

// Pages of the application. The first page reports on a "z" key its own zoom level in its
// title, so that the caption shows what the injected script applied there.
const ILK = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Birinci</title>
<style>body{margin:0;background:#0b1120;color:#e6ebf5;font:16px sans-serif}
a{display:block;height:300px;padding:40px;color:#93c5fd;font-size:28px}</style></head><body>
<a id="git" href="/ikinci">İkinci sayfaya git</a>
<script>addEventListener('keydown', function (e) {
  if (e.key === 'z') document.title = 'Birinci ' + (document.documentElement.style.zoom || '1');
});</script></body></html>`;
const IKINCI = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>İkinci</title></head>
<body style="background:#0b1120;color:#e6ebf5"><h1>İkinci</h1></body></html>`;
const UYGULAMA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Faturalar</title></head>
<body style="background:#0b1120;color:#e6ebf5"><h1>Faturalar</h1></body></html>`;

const baslikBekle = (id, metin, sure = 30000) =>
  s.bekleKadar(() => s.baslik(id) === metin, { sure, ne: `caption "${metin}"` });

async function pencereAc(d, surecler) {
  surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
  const id = await s.pencereBekle(SINIF);
  return id;
}

test('back and forward: the caption and the zoom follow the page the page cache brings back',
  { skip: atla, timeout: 120000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': ILK, 'orben.localhost /ikinci': IKINCI });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const id = await pencereAc(d, surecler);
        await baslikBekle(id, 'Birinci — ORBEN');
        s.tikla(id, 200, 150);
        await baslikBekle(id, 'İkinci — ORBEN');
        // A zoom change on the second page is stored for the whole site.
        s.tuslar('ctrl+plus');
        const ilkIstekler = sunucu.istekler.filter((i) => i.yol === '/').length;

        s.tuslar('alt+Left');
        await baslikBekle(id, 'Birinci — ORBEN');
        // No new request: the page came back from the page cache, not from the server.
        assert.equal(sunucu.istekler.filter((i) => i.yol === '/').length, ilkIstekler);
        s.tuslar('z');
        await baslikBekle(id, 'Birinci 1.1 — ORBEN');

        s.tuslar('alt+Right');
        await baslikBekle(id, 'İkinci — ORBEN');
      });
    } finally {
      await sunucu.kapat();
    }
  });

test('full screen and back: the same rectangle on screen, and the placement file never changes on the way',
  { skip: atla, timeout: 120000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': UYGULAMA });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const dosya = path.join(d.veri, 'pencere-orben.json');
        const yer = { x: 300, y: 200, genislik: 1100, yukseklik: 760 };
        const metin = `[1,${yer.x},${yer.y},${yer.x + yer.genislik},${yer.y + yer.yukseklik}]`;
        fs.mkdirSync(d.veri, { recursive: true });
        fs.writeFileSync(dosya, metin);

        // Every text the file holds from here on, in order.
        const gorulen = [metin];
        const izle = setInterval(() => {
          try {
            const m = fs.readFileSync(dosya, 'utf8');
            if (m !== gorulen[gorulen.length - 1]) gorulen.push(m);
          } catch { /* between the rename's two halves */ }
        }, 50);
        try {
          const id = await pencereAc(d, surecler);
          await baslikBekle(id, 'Faturalar — ORBEN');
          await s.bekleKadar(() => JSON.stringify(s.geometri(id)) === JSON.stringify(yer), { ne: `at ${JSON.stringify(yer)}` });

          s.odakla(id);
          s.tuslar('F11');
          const e = s.ekranBoyutu();
          await s.bekleKadar(() => s.tamEkranMi(id) && s.geometri(id).genislik === e.genislik &&
            s.geometri(id).yukseklik === e.yukseklik, { ne: 'full screen over the screen' });
          s.tuslar('F11');
          await s.bekleKadar(() => !s.tamEkranMi(id) && JSON.stringify(s.geometri(id)) === JSON.stringify(yer),
            { ne: `back at ${JSON.stringify(yer)}` });
          assert.equal(s.buyukMu(id), false);

          // The watcher goes on after full screen: a change by the user is saved, and it is
          // the first change the file has seen.
          s.boyutla(id, 1000, 700);
          const yeni = `[1,${yer.x},${yer.y},${yer.x + 1000},${yer.y + 700}]`;
          await s.bekleKadar(() => gorulen.includes(yeni), { ne: `saved ${yeni}` });
          assert.deepEqual(gorulen, [metin, yeni]);
        } finally {
          clearInterval(izle);
        }
      });
    } finally {
      await sunucu.kapat();
    }
  });

test('moved and closed at once, also from full screen or minimised: the window opens again at its new place',
  { skip: atla, timeout: 180000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': UYGULAMA });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const dosya = path.join(d.veri, 'pencere-orben.json');
        const metin = (g) => `[1,${g.x},${g.y},${g.x + g.genislik},${g.y + g.yukseklik}]`;
        let yer = { x: 300, y: 200, genislik: 1100, yukseklik: 760 };
        fs.mkdirSync(d.veri, { recursive: true });
        fs.writeFileSync(dosya, metin(yer));
        // What the user does between the move and the close, quicker than the watcher's
        // three seconds.
        const durumlar = [
          ['moved', { x: 360, y: 240 }, async () => {}],
          ['moved, then full screen', { x: 240, y: 160 }, async (id) => {
            await baslikBekle(id, 'Faturalar — ORBEN');
            s.odakla(id);
            s.tuslar('F11');
            await s.bekleKadar(() => s.tamEkranMi(id), { ne: 'full screen' });
          }],
          ['moved, then minimised', { x: 330, y: 180 }, async (id) => {
            s.kucult(id);
            await s.bekleKadar(() => s.durumu(id).includes('HIDDEN'), { ne: 'minimised' });
          }],
        ];
        for (const [ad, konum, sonra] of durumlar) {
          const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
          surecler.push(p);
          const id = await s.pencereBekle(SINIF);
          await s.bekleKadar(() => JSON.stringify(s.geometri(id)) === JSON.stringify(yer), { ne: `${ad}: opened at ${metin(yer)}` });
          // The watcher's first look writes the file anew (a new file under its name); the
          // next is three seconds away.
          const ilk = fs.statSync(dosya).ino;
          await s.bekleKadar(() => fs.statSync(dosya).ino !== ilk, { ne: `${ad}: the watcher's first write`, aralik: 20 });
          const hedef = { ...yer, ...konum };
          s.tasi(id, hedef.x, hedef.y);
          await s.bekleKadar(() => JSON.stringify(s.geometri(id)) === JSON.stringify(hedef), { ne: `${ad}: moved to ${metin(hedef)}` });
          await sonra(id);
          s.kapat(id);
          const son = await p.bitti;
          assert.deepEqual(son, { kod: 0, sinyal: null }, `${ad}: the program ends when its window closes`);
          assert.equal(fs.readFileSync(dosya, 'utf8'), metin(hedef), ad);
          yer = hedef;
        }
      });
    } finally {
      await sunucu.kapat();
    }
  });

test('server down: a readable Turkish page at the address; F5, Ctrl+R and its button try the address again',
  { skip: atla, timeout: 180000 }, async (t) => {
    let sunucu = null;
    const ac = async () => { sunucu = await s.sunucuAc({ 'orben.localhost /': UYGULAMA }); };
    const kapat = async () => { if (sunucu) await sunucu.kapat(); sunucu = null; };
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const id = await pencereAc(d, surecler);
        // Nothing listens on the port: the server refuses the connection.
        await baslikBekle(id, 'Sunucu bağlantıyı kabul etmedi — ORBEN');
        s.ekranGoruntusu('sunucuya-ulasilamadi');

        for (const tus of ['F5', 'ctrl+r', 'Return']) {
          await ac();
          s.odakla(id);
          s.tuslar(tus);
          await baslikBekle(id, 'Faturalar — ORBEN');
          assert.ok(sunucu.istekler.some((i) => i.konak === 'orben.localhost' && i.yol === '/'), tus);
          // Down again: reloading the application shows the page once more.
          await kapat();
          s.tuslar('F5');
          await baslikBekle(id, 'Sunucu bağlantıyı kabul etmedi — ORBEN');
        }
        assert.equal(surecler[0].exitCode, null);
      });
    } finally {
      await kapat();
    }
  });

// A log-out ends every process at once with SIGTERM; the engine writes a page's storage to
// disk a moment after it changes. The program keeps each zoom change of its own pages at once.
test('a zoom level changed just before the program is ended is there at the next start',
  { skip: atla, timeout: 180000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': ILK });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const dosya = path.join(d.veri, 'yakinlik.json');
        const koken = `http://orben.localhost:${s.PORT}`;
        let id = await pencereAc(d, surecler);
        await baslikBekle(id, 'Birinci — ORBEN');
        s.odakla(id);
        s.tuslar('ctrl+plus');
        s.tuslar('z');
        await baslikBekle(id, 'Birinci 1.1 — ORBEN');
        // Kept by the program: ended at once, as a log-out ends it.
        await s.bekleKadar(() => fs.existsSync(dosya) && JSON.parse(fs.readFileSync(dosya, 'utf8'))[koken] === 1.1,
          { ne: 'the level in yakinlik.json' });
        await s.durdur(surecler[0]);

        id = await pencereAc(d, surecler);
        await baslikBekle(id, 'Birinci — ORBEN');
        s.odakla(id);
        s.tuslar('z');
        await baslikBekle(id, 'Birinci 1.1 — ORBEN');
      });
    } finally {
      await sunucu.kapat();
    }
  });
