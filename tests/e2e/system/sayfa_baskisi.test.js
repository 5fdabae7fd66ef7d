'use strict';
// A web page's own print (window.print, Ctrl+P) in an application window, on the real engine
// and GTK's print dialog driven with keys to the file printer: the file goes to the user's
// documents folder under the page's title and never over a file; a page printing in a loop
// gets one dialog at a time and none for a few seconds after a cancel; the window closes
// while the dialog is open.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';
const SABIR = 90000;

const SAYFA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Fatura 12/2024</title></head>
<body style="margin:0;background:#fff;color:#000;font:18px sans-serif"><h1>Fatura FTR-2024-0141</h1>
<p>Akdeniz Gıda Ltd. — ₺12.480,00</p>
<script>
var n = 0;
addEventListener('keydown', function (e) {
  // A page that prints every 300 ms, and counts the calls that came back.
  if (e.key === 'd') setInterval(function () { print(); new Image().src = '/sayac?' + (++n); }, 300);
});
</script></body></html>`;

let sunucu;
test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({ 'orben.localhost /': SAYFA, 'orben.localhost /sayac': '' });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

const diyaloglar = (id) => s.pencereler(SINIF).filter((k) => k !== id && s.baslik(k) === 'Yazdır');
const diyalogBekle = (id) => s.bekleKadar(() => diyaloglar(id)[0], { sure: SABIR, ne: 'the print dialog' });

async function pencereAc(d, surecler) {
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben'], { cwd: d.ev });
  surecler.push(p);
  const id = await s.pencereBekle(SINIF, { sure: SABIR });
  await s.bekleKadar(() => s.baslik(id) === 'Fatura 12/2024 — ORBEN', { sure: SABIR, ne: 'the page' });
  return { p, id };
}

test('a page printed to a file lands in the documents folder under its title, never over a file',
  { skip: atla, timeout: 180000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const belgeler = path.join(d.ev, 'Documents');
      fs.mkdirSync(belgeler, { recursive: true });
      fs.writeFileSync(path.join(belgeler, 'Fatura 12-2024.pdf'), 'önceki');
      const { id } = await pencereAc(d, surecler);
      s.odakla(id);
      s.tuslar('ctrl+p');
      const diyalog = await diyalogBekle(id);
      s.odakla(diyalog);
      s.tuslar('Tab', 'Down', 'Return');  // the file printer, then Yazdır
      const dosya = path.join(belgeler, 'Fatura 12-2024 (2).pdf');
      await s.bekleKadar(() => {
        try {
          return /^Pages:\s+1$/m.test(execFileSync('pdfinfo', [dosya], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
        } catch { return false; }
      }, { sure: SABIR, ne: 'the printed PDF' });
      assert.match(execFileSync('pdftotext', [dosya, '-'], { encoding: 'utf8' }), /Akdeniz Gıda Ltd\./);
      assert.equal(fs.readFileSync(path.join(belgeler, 'Fatura 12-2024.pdf'), 'utf8'), 'önceki');
      assert.deepEqual(fs.readdirSync(belgeler).sort(), ['Fatura 12-2024 (2).pdf', 'Fatura 12-2024.pdf']);
      // Nothing in the working folder.
      assert.deepEqual(fs.readdirSync(d.ev).filter((a) => a.endsWith('.pdf')), []);
    });
  });

test('a page printing in a loop: one dialog at a time, none for a few seconds after a cancel; the window closes while it asks',
  { skip: atla, timeout: 180000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const { p, id } = await pencereAc(d, surecler);
      const sayac = () => sunucu.istekler.filter((i) => i.yol === '/sayac').length;
      s.odakla(id);
      s.tuslar('d');
      const diyalog = await diyalogBekle(id);
      // The page goes on calling: its calls come back at once, and no second dialog opens.
      let simdi = sayac();
      await s.bekleKadar(() => sayac() >= simdi + 5, { sure: SABIR, ne: 'five more print calls' });
      assert.equal(diyaloglar(id).length, 1);
      s.odakla(diyalog);
      s.tuslar('Escape');
      await s.bekleKadar(() => !diyaloglar(id).length, { ne: 'the dialog cancelled' });
      simdi = sayac();
      await s.bekleKadar(() => sayac() >= simdi + 5, { sure: SABIR, ne: 'five print calls after the cancel' });
      assert.equal(diyaloglar(id).length, 0, 'no dialog within a few seconds of the cancel');
      const satirlar = p.hatalar.match(/^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d print request refused without asking: .*$/gm) || [];
      assert.equal(satirlar.length, 1, p.hatalar);

      // Later the dialog comes back; Alt+F4 on the window closes it, dialog and all.
      await diyalogBekle(id);
      s.odakla(id);
      s.tuslar('alt+F4');
      const son = await Promise.race([p.bitti, s.bekleKadar(() => false, { sure: 20000, ne: 'the process ended' }).catch(() => null)]);
      assert.ok(son, 'Alt+F4 closed the window while its print dialog was open');
      assert.equal(son.kod, 0);
    });
  });
