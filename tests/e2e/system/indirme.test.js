'use strict';
// Downloads in an application window, on the real engine: a finished one is told in the
// window, whose buttons open the file and show it in its folder; a failed one is told too;
// the error page's retry of an address that turns out to be a download returns to the page
// before it; and a page that starts downloads in a loop neither keeps the user answering
// nor holds the window, which closes with Alt+F4 or its title bar's × while it asks.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const renk = require('../lib/renk');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built' : false;
const SINIF = 'ZELKA.Masaustu.orben';
const SABIR = 90000;

// The notice's colours: its main button "Aç" in the accent red, "Klasörde göster" beside it.
const AC = '#E11D2E';
const KLASOR = '#1F2A46';
const BILDIRIM = '#111A2E';

// The page: keys start what the test needs, and what it does is reported in its title.
const ANA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Ana</title></head>
<body style="margin:0;background:#fff;color:#000;font:18px sans-serif"><h1>Ana sayfa</h1>
<script>
var dongu = 0;
addEventListener('keydown', function (e) {
  if (e.key === 'i') location.href = '/ek/rapor.pdf';
  if (e.key === 'k') location.href = '/kesik/buyuk.pdf';
  if (e.key === 'b') location.href = '/bozuk/rapor.pdf';
  if (e.key === 'p') location.href = '/ek/kurulum.desktop';
  // A page that asks for a download every 200 ms, without a click.
  if (e.key === 'd' && !dongu) dongu = setInterval(function () { location.href = '/ek/rapor.pdf?' + Date.now(); }, 200);
});
</script></body></html>`;

let sunucu;
let bozukAcik = false;
const ek = (ad, govde) => ({ tur: 'application/pdf', govde, basliklar: { 'content-disposition': `attachment; filename="${ad}"` } });

test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({
    'orben.localhost /': ANA,
    'orben.localhost /ek/rapor.pdf': () => ek('rapor.pdf', '%PDF-1.4 kendi ek'),
    'orben.localhost /ek/kurulum.desktop': () => ({ ...ek('kurulum.desktop', '[Desktop Entry]\nType=Application\nExec=sh -c "touch /tmp/zk-calisti"\n'), tur: 'application/x-desktop' }),
    // Promises a large file and breaks off after its first bytes.
    'orben.localhost /kesik/buyuk.pdf': (req) => {
      setTimeout(() => req.socket.destroy(), 300);
      return { tur: 'application/pdf', govde: 'x'.repeat(1000),
        basliklar: { 'content-disposition': 'attachment; filename="buyuk.pdf"', 'content-length': '1000000' } };
    },
    // Cannot be reached until the test says so; then it is an attachment.
    'orben.localhost /bozuk/rapor.pdf': (req) => {
      if (!bozukAcik) {
        req.socket.destroy();
        return { govde: '' };
      }
      return ek('rapor.pdf', '%PDF-1.4 bozuktan');
    },
  });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

async function pencereAc(d, surecler) {
  const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
  surecler.push(p);
  const id = await s.pencereBekle(SINIF, { sure: SABIR });
  await s.bekleKadar(() => s.baslik(id) === 'Ana — ORBEN', { sure: SABIR, ne: 'the page' });
  return { p, id };
}

// The download question: a box of the window's class titled with the application's name.
const soruKutusu = (id) => s.pencereler(SINIF).find((k) => k !== id && s.baslik(k) === 'ORBEN');
const soruBekle = (id) => s.bekleKadar(() => soruKutusu(id), { sure: SABIR, ne: 'the download question' });

test('a finished download is told in the window: Aç opens the file, Klasörde göster its folder; a failed one is told too',
  { skip: atla, timeout: 240000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const indirilenler = path.join(d.ev, 'Downloads');
      fs.mkdirSync(indirilenler, { recursive: true });
      fs.writeFileSync(path.join(indirilenler, 'rapor.pdf'), 'önceki');
      const { id } = await pencereAc(d, surecler);
      s.odakla(id);
      s.tuslar('i');
      const kutu = await soruBekle(id);
      s.odakla(kutu);
      s.tuslar('Return');  // Evet is the question's default
      const yeni = path.join(indirilenler, 'rapor (2).pdf');
      await s.bekleKadar(() => fs.existsSync(yeni) && fs.readFileSync(yeni, 'utf8') === '%PDF-1.4 kendi ek', { sure: SABIR, ne: 'rapor (2).pdf' });
      assert.equal(fs.readFileSync(path.join(indirilenler, 'rapor.pdf'), 'utf8'), 'önceki');

      // The notice stands over the page's bottom right corner; nothing was opened unasked.
      const ac = await s.bekleKadar(() => renk.bolge(id, AC), { ne: 'the notice\'s Aç button' });
      assert.ok(ac.x > s.geometri(id).genislik / 2 && ac.y > s.geometri(id).yukseklik / 2, JSON.stringify(ac));
      s.ekranGoruntusu('indirme-bildirimi');
      assert.deepEqual(d.acilanlar(), []);
      s.tikla(id, ac.x, ac.y);
      await s.bekleKadar(() => d.acilanlar().length === 1, { ne: 'the file opened' });
      assert.deepEqual(d.acilanlar(), [[yeni]]);
      const klasor = renk.bolge(id, KLASOR, { y0: ac.ust, y1: ac.alt });
      assert.ok(klasor && klasor.sag < ac.sol, 'Klasörde göster beside Aç: ' + JSON.stringify(klasor));
      s.tikla(id, klasor.x, klasor.y);
      // Without a file manager on the session bus, the folder itself is opened.
      await s.bekleKadar(() => d.acilanlar().length === 2, { ne: 'the folder shown' });
      assert.deepEqual(d.acilanlar()[1], [indirilenler]);

      // A download that breaks off: the notice says so and offers nothing to open.
      s.odakla(id);
      s.tuslar('k');
      const kutu2 = await soruBekle(id);
      s.odakla(kutu2);
      s.tuslar('Return');
      await s.bekleKadar(() => /download failed: /.test(surecler[0].hatalar), { sure: SABIR, ne: 'the download failed' });
      await s.bekleKadar(() => !renk.bolge(id, AC) && renk.bolge(id, BILDIRIM), { ne: 'the notice without Aç' });
      s.ekranGoruntusu('indirme-basarisiz');
      assert.equal(fs.existsSync(path.join(indirilenler, 'buyuk.pdf')), false, 'no half file left under the name');
    });
  });

test('a downloaded file the desktop would run as a program is offered in its folder only, never to open',
  { skip: atla, timeout: 180000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const { id } = await pencereAc(d, surecler);
      s.odakla(id);
      s.tuslar('p');
      const kutu = await soruBekle(id);
      s.odakla(kutu);
      s.tuslar('Return');
      const dosya = path.join(d.ev, 'Downloads', 'kurulum.desktop');
      await s.bekleKadar(() => fs.existsSync(dosya) && fs.statSync(dosya).size > 0, { sure: SABIR, ne: 'kurulum.desktop saved' });
      const klasor = await s.bekleKadar(() => renk.bolge(id, KLASOR), { ne: 'the notice\'s Klasörde göster' });
      assert.equal(renk.bolge(id, AC), null, 'no Aç for a file that would run');
      s.ekranGoruntusu('indirme-calisabilir');
      s.tikla(id, klasor.x, klasor.y);
      await s.bekleKadar(() => d.acilanlar().length === 1, { ne: 'the folder shown' });
      assert.deepEqual(d.acilanlar(), [[path.join(d.ev, 'Downloads')]]);
    });
  });

test('the error page\'s retry of an address that is a download saves it and returns to the page before',
  { skip: atla, timeout: 180000 }, async (t) => {
    bozukAcik = false;
    await s.kullaniciyla(t, async (d, surecler) => {
      const { id } = await pencereAc(d, surecler);
      s.odakla(id);
      s.tuslar('b');
      // The server broke the connection off without a word.
      await s.bekleKadar(() => s.baslik(id) === 'Sunucuya ulaşılamadı — ORBEN', { sure: SABIR, ne: 'the error page' });
      bozukAcik = true;
      s.odakla(id);
      s.tuslar('Return');  // its "Yeniden dene" has the focus
      const kutu = await soruBekle(id);
      s.odakla(kutu);
      s.tuslar('Return');
      const dosya = path.join(d.ev, 'Downloads', 'rapor.pdf');
      await s.bekleKadar(() => fs.existsSync(dosya) && fs.readFileSync(dosya, 'utf8') === '%PDF-1.4 bozuktan', { sure: SABIR, ne: 'the file saved' });
      await s.bekleKadar(() => s.baslik(id) === 'Ana — ORBEN', { sure: 20000, ne: 'back on the page before' });
    });
  });

// Starts the loop and waits for its first question.
async function donguBaslat(d, surecler) {
  const o = await pencereAc(d, surecler);
  s.odakla(o.id);
  s.tuslar('d');
  o.kutu = await soruBekle(o.id);
  return o;
}

const istekSayisi = () => sunucu.istekler.filter((i) => i.yol === '/ek/rapor.pdf').length;

test('a page downloading every 200 ms: after a no it asks nothing for a while, refused with one line; the window always closes',
  { skip: atla, timeout: 240000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const { p, id, kutu } = await donguBaslat(d, surecler);
      s.odakla(kutu);
      s.tuslar('Escape');
      await s.bekleKadar(() => !s.pencereler(SINIF).includes(kutu), { ne: 'the question answered' });
      // The page goes on asking: twenty more requests, and none of them was a question.
      const sonra = istekSayisi();
      await s.bekleKadar(() => istekSayisi() >= sonra + 20, { sure: SABIR, ne: 'twenty more requests' });
      assert.equal(soruKutusu(id), undefined, 'no question while the page is told no');
      const satirlar = p.hatalar.match(/^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d download refused without asking: .*$/gm) || [];
      assert.equal(satirlar.length, 1, p.hatalar);
      assert.match(satirlar[0], /\(http:\/\/orben\.localhost:\d+, orben\.localhost:\d+\)$/);
      assert.deepEqual(fs.readdirSync(d.ev).includes('Downloads') ? fs.readdirSync(path.join(d.ev, 'Downloads')) : [], []);

      // Some seconds later the page may ask again; with the question up, Alt+F4 on the
      // window closes it, answering no.
      await soruBekle(id);
      s.odakla(id);
      s.tuslar('alt+F4');
      const son = await Promise.race([p.bitti, s.bekleKadar(() => false, { sure: 20000, ne: 'the process ended' }).catch(() => null)]);
      assert.ok(son, 'Alt+F4 closed the window while it asked');
      assert.equal(son.kod, 0);
    });
    await s.kullaniciyla(t, async (d, surecler) => {
      const { p, id } = await donguBaslat(d, surecler);
      // The title bar's close button, at the window's top right corner.
      s.tikla(id, s.geometri(id).genislik - 20, 15);
      const son = await Promise.race([p.bitti, s.bekleKadar(() => false, { sure: 20000, ne: 'the process ended' }).catch(() => null)]);
      assert.ok(son, 'the title bar\'s × closed the window while it asked');
      assert.equal(fs.existsSync(path.join(d.ev, 'Downloads', 'rapor.pdf')), false, 'closing answered no');
    });
  });
