'use strict';
// An office worker's text and dates in an application window, in a session whose locale is
// not Turkish (en_US): misspelled words are marked in Turkish as in English, while correct
// Turkish is not; a date field takes its parts in Turkish order (day, month, year), and its
// calendar starts the week on Monday.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');
const renk = require('../lib/renk');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';

// White text areas with black text: the only red on the page is the engine's spelling mark.
// A date field that tells its value in the title whenever it changes.
const SAYFA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Notlar</title>
<style>body{margin:0;background:#fff;color:#000;font:20px sans-serif}
textarea{position:absolute;left:20px;width:700px;height:90px;font:24px sans-serif;color:#000;background:#fff;
border:1px solid #999;outline:none;resize:none}#a{top:20px}#b{top:140px}
input{position:absolute;left:20px;width:180px;font:24px sans-serif}#t{top:260px}#p{top:330px}</style></head><body>
<textarea id="a"></textarea><textarea id="b"></textarea><input id="t" type="date">
<input id="p" type="date" value="2024-03-10">
<script>
var t = document.getElementById('t');
t.addEventListener('input', function () { document.title = 'tarih ' + t.value; });
addEventListener('keydown', function (e) {
  if (e.key === 'F2') { e.preventDefault(); document.getElementById('a').focus(); document.title = 'a'; }
  if (e.key === 'F3') { e.preventDefault(); document.getElementById('b').focus(); document.title = 'b'; }
  if (e.key === 'F4') { e.preventDefault(); t.focus(); document.title = 'tarih'; }
});
</script></body></html>`;

// Reddish pixels in the window's picture between the rows y0 and y1 (relative to the window):
// the marks are thin dotted lines, smoothed into the white around them.
function kirmizi(id, y0, y1) {
  const resim = execFileSync('import', ['-window', String(id), '-crop', `760x${y1 - y0}+0+${y0}`, '-depth', '8', 'rgb:-'],
    { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26 });
  let n = 0;
  for (let i = 0; i + 2 < resim.length; i += 3) {
    const [r, g, b] = [resim[i], resim[i + 1], resim[i + 2]];
    if (r >= 200 && r - g >= 80 && r - b >= 80) n++;
  }
  return n;
}

test('spelling is checked in Turkish and in the session\'s language; dates read day, month, year',
  { skip: atla, timeout: 180000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': SAYFA });
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        d.env.LANG = 'en_US.UTF-8';
        surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
        const id = await s.pencereBekle(SINIF);
        await s.bekleKadar(() => s.baslik(id) === 'Notlar — ORBEN', { sure: 90000, ne: 'the page' });
        // The title bar is 34 px high; the first area's text lies some 40-110 px below the
        // window's top, the second's 160-230.
        const [aUst, aAlt, bUst, bAlt] = [40, 125, 160, 245];
        s.odakla(id);
        s.tuslar('F2');
        await s.bekleKadar(() => s.baslik(id) === 'a — ORBEN', { ne: 'first area focused' });
        s.yaz('Bu sabah bir kitap okudum ve yemek yedik. This morning I read a book. ');
        s.tuslar('F3');
        await s.bekleKadar(() => s.baslik(id) === 'b — ORBEN', { ne: 'second area focused' });
        s.yaz('Bir kitapp okudumm and a bokk. ');
        // The second area's three misspellings get their marks...
        await s.bekleKadar(() => kirmizi(id, bUst, bAlt) > 40, { sure: 20000, ne: 'misspelled words marked' });
        // ...while the correct Turkish and English of the first (checked as it was typed) have none,
        // which an English-only or Turkish-only check would give them.
        assert.equal(kirmizi(id, aUst, aAlt), 0, 'no marks under correct Turkish and English');
        s.ekranGoruntusu('yazim-denetimi');

        // The date field's first part is the day, then the month, then the year: typed in
        // that order they make 25 December 2024 (in the US form they would make no date).
        s.tuslar('F4');
        await s.bekleKadar(() => s.baslik(id) === 'tarih — ORBEN', { ne: 'date field focused' });
        s.yaz('25');
        s.tuslar('Right');
        s.yaz('12');
        s.tuslar('Right');
        s.yaz('2024');
        await s.bekleKadar(() => s.baslik(id) === 'tarih 2024-12-25 — ORBEN', { sure: 10000, ne: 'the date 25.12.2024' });

        // The calendar of a field holding Sunday 10 March 2024: the day is marked in the
        // week's last column (first in a week that starts on Sunday), right of the field's middle.
        const alan = { x: 20 + 90, alt: 34 + 330 + 40 };
        s.tikla(id, alan.x, alan.alt - 20);
        const gun = await s.bekleKadar(() => renk.bolge(id, '#3584E4', { y0: alan.alt + 8, y1: alan.alt + 300, enAz: 20 }),
          { ne: 'the calendar with its day marked' });
        s.ekranGoruntusu('tarih-takvimi');
        assert.ok(gun.x > alan.x + 40, `Sunday in the last column: ${JSON.stringify(gun)}`);
      });
    } finally {
      await sunucu.kapat();
    }
  });
