'use strict';
// Application windows as the user meets them: ZELKA --uygulama orben against a loopback
// stand-in for the vendor's server (orben.localhost), and the launcher with no arguments.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const YABANCI = 'http://yabanci.example/kampanya';

// A page of the web application: its title is "Faturalar", a banner links to a foreign site;
// the key "k" adds "(k)" to its title, so that a test can see that this page still answers.
const ORBEN = `<!doctype html>
<html lang="tr"><head><meta charset="utf-8"><title>Faturalar</title>
<style>
*{box-sizing:border-box}body{margin:0;background:#0b1120;color:#e6ebf5;font:15px/1.45 sans-serif}
#kampanya{display:block;height:96px;padding:28px 32px;background:linear-gradient(90deg,#1d4ed8,#0e7490);color:#fff;
font-size:20px;font-weight:600;text-decoration:none}
main{padding:24px 32px}h1{margin:0 0 16px;font-size:22px}
table{border-collapse:collapse;width:100%;max-width:900px}td,th{padding:10px 12px;border-bottom:1px solid #1e293b;text-align:left}
th{color:#94a3b8;font-weight:500}td.t{text-align:right;font-variant-numeric:tabular-nums}
</style></head><body>
<a id="kampanya" href="${YABANCI}">Yeni dönem kampanyası — ayrıntılar</a>
<main><h1>Faturalar</h1><table>
<tr><th>No</th><th>Müşteri</th><th>Tarih</th><th class="t">Tutar</th></tr>
<tr><td>FTR-2024-0141</td><td>Akdeniz Gıda Ltd.</td><td>12.03.2024</td><td class="t">₺12.480,00</td></tr>
<tr><td>FTR-2024-0142</td><td>Yıldız Kırtasiye</td><td>13.03.2024</td><td class="t">₺2.315,50</td></tr>
<tr><td>FTR-2024-0143</td><td>Ege Yapı Market</td><td>15.03.2024</td><td class="t">₺48.900,75</td></tr>
</table></main>
<script>addEventListener('keydown', (e) => { if (e.key === 'k') document.title = 'Faturalar (k)'; });</script>
</body></html>`;

let sunucu;

test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({ 'orben.localhost /': ORBEN });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

// The normal rectangle of a window of this size centred on the screen.
function ortada(genislik, yukseklik) {
  const e = s.ekranBoyutu();
  const x = Math.floor((e.genislik - genislik) / 2);
  const y = Math.floor((e.yukseklik - yukseklik) / 2);
  return { x, y, genislik, yukseklik };
}

test('ZELKA --UYGULAMA ORBEN: own window, caption, full screen, foreign links and remembered placement',
  { skip: atla, timeout: 300000 }, async (t) => {
    const d = s.kullaniciHazirla();
    const surecler = [];
    await s.programla(t, d, surecler, async () => {
      const dosya = path.join(d.veri, 'pencere-orben.json');
      const basladi = Date.now();
      surecler.push(s.baslat(d, 'ZELKA', ['--UYGULAMA', 'ORBEN']));
      const id = await s.pencereBekle('ZELKA.Masaustu.orben');
      assert.deepEqual(s.sinifi(id), ['ZELKA.Masaustu.orben', 'ZELKA.Masaustu.orben']);

      // First start: maximised, on the application's address, captioned by the page title.
      await s.bekleKadar(() => s.buyukMu(id), { ne: 'maximised' });
      await s.bekleKadar(() => s.baslik(id) === 'Faturalar — ORBEN', { sure: 90000, ne: 'caption "Faturalar — ORBEN"' });
      assert.ok(sunucu.istekler.some((i) => i.konak === 'orben.localhost' && i.yol === '/'));

      // The placement file comes with the watcher's first tick, 3 s after the watcher started
      // (so at least that long after the program did, however slow the machine); its normal
      // rectangle is the centred 1440 × 900 the window returns to.
      await s.bekleKadar(() => fs.existsSync(dosya), { sure: 60000, aralik: 20, ne: 'pencere-orben.json' });
      const gecen = Date.now() - basladi;
      assert.ok(gecen >= 2900, `written ${gecen} ms after the program started`);
      const n = ortada(1440, 900);
      const ilk = `[3,${n.x},${n.y},${n.x + 1440},${n.y + 900}]`;
      assert.equal(fs.readFileSync(dosya, 'utf8'), ilk);

      // F11 in the page: full screen over the whole screen, and back to maximised.
      s.odakla(id);
      s.tuslar('F11');
      await s.bekleKadar(() => s.tamEkranMi(id), { ne: 'full screen' });
      const e = s.ekranBoyutu();
      await s.bekleKadar(() => s.geometri(id).genislik === e.genislik && s.geometri(id).yukseklik === e.yukseklik,
        { sure: 5000, ne: 'covers the screen' });
      s.tuslar('F11');
      await s.bekleKadar(() => !s.tamEkranMi(id) && s.buyukMu(id), { ne: 'back to maximised' });

      // A foreign link goes to the default handler; the window stays where it was.
      const oncekiIstekler = sunucu.istekler.length;
      s.tikla(id, 300, 80);
      await s.bekleKadar(() => d.acilanlar().length > 0, { ne: 'xdg-open called' });
      // The same page answers a key after the click: everything the click caused has been
      // through the page and the host by the time its new title is the caption.
      s.tuslar('k');
      await s.bekleKadar(() => s.baslik(id) === 'Faturalar (k) — ORBEN', { ne: 'the page answers after the click' });
      assert.deepEqual(d.acilanlar(), [[YABANCI]]);
      assert.equal(s.baslik(id), 'Faturalar (k) — ORBEN');
      assert.equal(surecler[0].exitCode, null);
      assert.equal(sunucu.istekler.length, oncekiIstekler, 'no navigation');

      // Nothing changed since the first tick: the file is not rewritten.
      assert.equal(fs.readFileSync(dosya, 'utf8'), ilk);
      await s.durdur(surecler[0]);

      // A second start restores it: maximised, and the normal rectangle comes back on restoring.
      const mtime = fs.statSync(dosya).mtimeMs;
      surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
      const id2 = await s.pencereBekle('ZELKA.Masaustu.orben');
      await s.bekleKadar(() => s.buyukMu(id2), { ne: 'maximised again' });
      await s.bekleKadar(() => s.baslik(id2) === 'Faturalar — ORBEN', { sure: 90000, ne: 'caption' });
      s.ciftTikla(id2, 700, 12);  // on the title bar
      await s.bekleKadar(() => !s.buyukMu(id2), { ne: 'restored' });
      await s.bekleKadar(() => JSON.stringify(s.geometri(id2)) === JSON.stringify(n), { sure: 5000, ne: `back at ${JSON.stringify(n)}` });
      await s.bekleKadar(() => fs.readFileSync(dosya, 'utf8') === `[1,${n.x},${n.y},${n.x + 1440},${n.y + 900}]`,
        { sure: 10000, ne: 'normal placement saved' });
      assert.ok(fs.statSync(dosya).mtimeMs > mtime);

      // Ctrl+M minimises; a minimised window's placement is never recorded: closed minimised,
      // it leaves the normal one it would come back to.
      const normal = fs.readFileSync(dosya, 'utf8');
      s.odakla(id2);
      s.tuslar('ctrl+m');
      await s.bekleKadar(() => s.durumu(id2).includes('HIDDEN') || !s.pencereler('ZELKA.Masaustu.orben').length,
        { sure: 5000, ne: 'minimised' });
      s.kapat(id2);
      assert.deepEqual(await surecler[1].bitti, { kod: 0, sinyal: null });
      assert.equal(fs.readFileSync(dosya, 'utf8'), normal);
      // The foreign link of the first run was handed out once, and once only.
      assert.deepEqual(d.acilanlar(), [[YABANCI]]);
    });
  });

test('ZELKA with no arguments opens the launcher: normal, 1080 × 720, centred', { skip: atla, timeout: 60000 }, async (t) => {
  const d = s.kullaniciHazirla();
  const surecler = [];
  await s.programla(t, d, surecler, async () => {
    surecler.push(s.baslat(d, 'ZELKA'));
    const id = await s.pencereBekle('ZELKA.Masaustu');
    assert.deepEqual(s.sinifi(id), ['ZELKA.Masaustu', 'ZELKA.Masaustu']);
    await s.bekleKadar(() => s.baslik(id).startsWith('ZELKA Masaüstü'), { ne: 'caption' });
    await s.bekleKadar(() => JSON.stringify(s.geometri(id)) === JSON.stringify(ortada(1080, 720)),
      { sure: 5000, ne: 'centred 1080 × 720' });
    assert.equal(s.buyukMu(id), false);
  });
});
