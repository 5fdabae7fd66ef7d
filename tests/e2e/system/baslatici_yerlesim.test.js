'use strict';
// The launcher page on the real engine and its fonts, in windows of 900 × 600 (the minimum),
// 1080 × 720 (its own size) and 1920 × 1080 (or the largest the screen holds): no name, description,
// status line or subtitle is cut, and the shortcut boxes are drawn in the page's colours.
// The page is filled as the launcher fills it, with the build's own pictures, and shown in
// the shell's test window, whose page the test can measure.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const { KATALOG, katalogJson } = require('../lib/katalog');

const PROGRAM = 'zelka_kabuk_deneme';
const SIMGELER = path.join(s.BIN, '..', 'gen', 'simge');
const atla = !s.ekranVar() ? 'no display' : !s.programVar(PROGRAM) ? `${PROGRAM} is not built`
  : !fs.existsSync(SIMGELER) ? 'no icon set in the build' : false;

function sayfa() {
  const sablon = fs.readFileSync(path.join(s.BIN, '..', 'gen', 'gomulu', 'baslatici.html'), 'utf8'); // as embedded
  const simgeler = '{' + KATALOG.map((u) => JSON.stringify(u.anahtar) + ':' + JSON.stringify('data:image/png;base64,' +
    fs.readFileSync(path.join(SIMGELER, `${u.anahtar}.png`)).toString('base64'))).join(',') + '}';
  return sablon.replace('{{UYGULAMALAR}}', katalogJson()).replace('{{SIMGELER}}', simgeler);
}

// Measured in the page: what is cut, and how the first shortcut box is drawn, empty and ticked
// (without its fade, so that the colour read is the final one). Sent as one line: no comments.
const OLCUM = `document.fonts.ready.then(function () {
  var tasar = function (el) { return el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight; };
  var icinde = function (ic, dis) { return ic.left >= dis.left && ic.right <= dis.right && ic.top >= dis.top && ic.bottom <= dis.bottom; };
  var kesik = [];
  [false, true].forEach(function (secim) {
    document.body.classList.toggle('kurulum', secim);
    document.querySelectorAll('.kart').forEach(function (k) {
      k.querySelectorAll('.ad, .aciklama').forEach(function (m) {
        if (tasar(m) || tasar(k) || !icinde(m.getBoundingClientRect(), k.getBoundingClientRect())) {
          kesik.push(k.dataset.anahtar + ' ' + m.className + (secim ? ' (selecting)' : ''));
        }
      });
    });
  });
  document.body.classList.remove('kurulum');
  var ekran = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  ['#durumMetin', '#durum', '.alt', '.ipucu', '#secBtn', '#kurBtn'].forEach(function (q) {
    var el = document.querySelector(q);
    if (tasar(el) || !icinde(el.getBoundingClientRect(), ekran)) kesik.push(q);
  });
  var kutu = document.querySelector('.sec');
  kutu.style.transition = 'none';
  var zemin = function () { return getComputedStyle(kutu).backgroundColor; };
  var bos = zemin();
  kutu.checked = true;
  var dolu = zemin();
  kutu.checked = false;
  rapor('olcu ' + JSON.stringify({ kesik: kesik, bos: bos, dolu: dolu, gorunum: getComputedStyle(kutu).appearance }));
});`;

const parlaklik = (renk) => {
  const [r, g, b] = renk.match(/\d+(\.\d+)?/g).map(Number);
  return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
};

test('the launcher page at 900 × 600, 1080 × 720 and 1920 × 1080 on the real engine', { skip: atla, timeout: 180000 }, async (t) => {
  const ekran = s.ekranBoyutu();
  await s.kullaniciyla(t, async (d, surecler) => {
    const dosya = path.join(d.kok, 'baslatici.html');
    fs.writeFileSync(dosya, sayfa());
    for (const [genislik, yukseklik] of [[900, 600], [1080, 720], [1920, 1080]]) {
      const w = Math.min(genislik, ekran.genislik);
      const h = Math.min(yukseklik, ekran.yukseklik);
      const p = s.baslat(d, PROGRAM, ['--genislik', String(w), '--yukseklik', String(h), '--ortala', dosya]);
      surecler.push(p);
      const id = await s.pencereBekle('ZELKA.KabukDeneme');
      await s.bekleKadar(() => JSON.stringify([s.geometri(id).genislik, s.geometri(id).yukseklik]) === JSON.stringify([w, h]),
        { ne: `${w} × ${h}` });
      // The page is there once its cards are; ask until they are.
      await s.bekleKadar(() => {
        p.komut("eval if (document.querySelector('.kart')) rapor('hazir')");
        return p.satirlar.includes('RAPOR hazir');
      }, { ne: 'the page', sure: 90000, aralik: 300 });
      p.komut('eval ' + OLCUM.replace(/\n/g, ' '));
      const satir = await p.satirBekle(/^RAPOR olcu /, { sure: 20000 });
      const olcu = JSON.parse(satir.slice('RAPOR olcu '.length));
      s.ekranGoruntusu(`baslatici-${w}x${h}`);
      const ad = `${w} × ${h}`;
      assert.deepEqual(olcu.kesik, [], ad);
      assert.equal(olcu.gorunum, 'none', ad);
      assert.ok(parlaklik(olcu.bos) < 0.15, `${ad}: an empty box is dark (${olcu.bos})`);
      assert.equal(olcu.dolu, 'rgb(225, 29, 46)', ad);
      await s.durdur(p);
    }
  });
});
