'use strict';
// Talking to the user outside the page: the program's message boxes and questions, a
// page's permission requests, GTK's own dialogs, and what a start without a display says.
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('../lib/sistem');

const DENEME = 'zelka_kabuk_deneme';
const ekranYok = !s.ekranVar() ? 'no display' : false;
const atlaDeneme = ekranYok || (!s.programVar(DENEME) ? `${DENEME} is not built` : false);
const atlaZelka = ekranYok || (!s.programVar('ZELKA') ? 'ZELKA is not built' : false);

const kutuBekle = (sinif, baslik) =>
  s.bekleKadar(() => s.pencereler(sinif).find((id) => s.baslik(id) === baslik), { ne: `box "${baslik}"`, sure: 20000 });

test('boxes answer in Turkish: Evet by Enter or Alt+E, Hayır by Escape or Alt+H, Tamam by Alt+T',
  { skip: atlaDeneme, timeout: 120000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const p = s.baslat(d, DENEME, ['about:blank']);
      surecler.push(p);
      await p.satirBekle(/^HAZIR$/);
      await s.pencereBekle('ZELKA.KabukDeneme');
      const durumlar = [
        { tus: 'Return', cevap: 'evet' },
        { tus: 'Escape', cevap: 'hayir' },
        { tus: 'alt+h', cevap: 'hayir' },
        { tus: 'alt+e', cevap: 'evet' },
      ];
      for (const [i, c] of durumlar.entries()) {
        const once = p.satirlar.length;
        p.komut(`soru Soru ${i}|Program bu bilgisayara kurulsun mu?`);
        const kutu = await kutuBekle('ZELKA.KabukDeneme', `Soru ${i}`);
        s.odakla(kutu);
        s.tuslar(c.tus);
        await s.bekleKadar(() => p.satirlar.slice(once).find((l) => l.startsWith('SORU ')), { ne: `answer to ${c.tus}` });
        assert.equal(p.satirlar.slice(once).find((l) => l.startsWith('SORU ')), `SORU ${c.cevap}`, c.tus);
      }
      p.komut('mesaj Bilgi|Kuruldu.');
      const kutu = await kutuBekle('ZELKA.KabukDeneme', 'Bilgi');
      s.odakla(kutu);
      s.tuslar('alt+t');
      await p.satirBekle(/^MESAJ kapandi$/);
    });
  });

// A question with a patience (the kiosk's installation question): unanswered, it takes its
// "no" by itself; answered in time, it gives the answer given.
test('a question nobody answers takes its no by itself; one answered in time gives its answer',
  { skip: atlaDeneme, timeout: 120000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const p = s.baslat(d, DENEME, ['about:blank']);
      surecler.push(p);
      await p.satirBekle(/^HAZIR$/);
      await s.pencereBekle('ZELKA.KabukDeneme');
      const cevap = (once) => s.bekleKadar(() => p.satirlar.slice(once).find((l) => l.startsWith('SORU ')), { ne: 'the answer', sure: 30000 });

      // Answered at once.
      let once = p.satirlar.length;
      p.komut('sorusure 1500 Erken|Program bu bilgisayara kurulsun mu?');
      const kutu = await kutuBekle('ZELKA.KabukDeneme', 'Erken');
      s.odakla(kutu);
      s.tuslar('Return');
      assert.equal(await cevap(once), 'SORU evet');

      // Nobody answers this one: it closes itself with "no", and the box is gone.
      once = p.satirlar.length;
      p.komut('sorusure 3000 Kimse yok|Program bu bilgisayara kurulsun mu?');
      const ikinci = await kutuBekle('ZELKA.KabukDeneme', 'Kimse yok');
      assert.equal(await cevap(once), 'SORU hayir');
      await s.bekleKadar(() => !s.pencereler('ZELKA.KabukDeneme').includes(ikinci), { ne: 'the box closed' });
      assert.equal(p.exitCode, null, 'the program lives on');
    });
  });

// A page asks for notifications and the location; the user answers the question naming the
// site. "İzin ver" is never the default, an answer holds for the window, a box closed
// without a choice is asked again.
const IZIN_SAYFASI = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Hazır</title></head>
<body style="background:#0b1120;color:#e6ebf5"><h1>İzinler</h1><script>
addEventListener('keydown', function (e) {
  if (e.key === 'b') Notification.requestPermission().then(function (r) { document.title = 'bildirim ' + r; });
  if (e.key === 'k') navigator.geolocation.getCurrentPosition(function () { document.title = 'konum verildi'; },
    function (h) { document.title = h.code === h.PERMISSION_DENIED ? 'konum reddedildi' : 'konum verildi'; });
});
</script></body></html>`;

test('a permission request asks the user in Turkish; refusing is the default', { skip: atlaZelka, timeout: 300000 }, async (t) => {
  const sunucu = await s.sunucuAc({ 'orben.localhost /': IZIN_SAYFASI });
  try {
    await s.kullaniciyla(t, async (d, surecler) => {
      surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
      const id = await s.pencereBekle('ZELKA.Masaustu.orben');
      await s.bekleKadar(() => s.baslik(id) === 'Hazır — ORBEN', { ne: 'page ready', sure: 90000 });
      const sor = async (tus, cevapTusu, beklenen) => {
        s.odakla(id);
        s.tuslar(tus);
        if (cevapTusu) {
          const kutu = await kutuBekle('ZELKA.Masaustu.orben', 'İzin isteği');
          s.odakla(kutu);
          s.tuslar(cevapTusu);
        }
        await s.bekleKadar(() => s.baslik(id) === `${beklenen} — ORBEN`, { ne: `caption "${beklenen}"` });
        s.tuslar('ctrl+r');  // a fresh page for the next request
        await s.bekleKadar(() => s.baslik(id) === 'Hazır — ORBEN', { ne: 'page ready again', sure: 90000 });
      };
      await sor('b', 'Escape', 'bildirim denied');
      await sor('b', 'alt+v', 'bildirim granted');
      await sor('b', null, 'bildirim granted');
      await sor('k', 'Return', 'konum reddedildi');
      await sor('k', null, 'konum reddedildi');
    });
  } finally {
    await sunucu.kapat();
  }
});

// A page's own dialogs: confirm and prompt answer as the user chose; an alert shown again and
// again never holds the window, which closes with Alt+F4 while one is up.
const BETIK_SAYFASI = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Hazır</title></head>
<body style="background:#0b1120;color:#e6ebf5"><h1>Diyaloglar</h1><script>
addEventListener('keydown', function (e) {
  if (e.key === 'c') document.title = confirm('Kayıt silinsin mi?') ? 'onaylandı' : 'vazgeçildi';
  if (e.key === 'p') { var v = prompt('Adınız?', 'Ayşe'); document.title = v === null ? 'yok' : 'ad ' + v; }
  if (e.key === 'a') (function dongu() { alert('Kaydedildi'); setTimeout(dongu, 0); })();
});
</script></body></html>`;

test('a page\'s dialogs are titled with the application\'s name and the page\'s host; the window closes while one shows',
  { skip: atlaZelka, timeout: 180000 }, async (t) => {
    const sunucu = await s.sunucuAc({ 'orben.localhost /': BETIK_SAYFASI });
    const BASLIK = 'ORBEN — orben.localhost';
    try {
      await s.kullaniciyla(t, async (d, surecler) => {
        const p = s.baslat(d, 'ZELKA', ['--uygulama', 'orben']);
        surecler.push(p);
        const id = await s.pencereBekle('ZELKA.Masaustu.orben');
        await s.bekleKadar(() => s.baslik(id) === 'Hazır — ORBEN', { ne: 'page ready', sure: 90000 });
        const cevapla = async (tus, cevapTusu, beklenen) => {
          s.odakla(id);
          s.tuslar(tus);
          const kutu = await kutuBekle('ZELKA.Masaustu.orben', BASLIK);
          s.odakla(kutu);
          s.tuslar(cevapTusu);
          await s.bekleKadar(() => s.baslik(id) === `${beklenen} — ORBEN`, { ne: `caption "${beklenen}"` });
        };
        await cevapla('c', 'Escape', 'vazgeçildi');
        await cevapla('c', 'Return', 'onaylandı');
        await cevapla('p', 'Return', 'ad Ayşe');
        await cevapla('p', 'Escape', 'yok');

        s.odakla(id);
        s.tuslar('a');
        const ilk = await kutuBekle('ZELKA.Masaustu.orben', BASLIK);
        s.odakla(ilk);
        s.tuslar('Return');
        // The page shows its alert again at once.
        await s.bekleKadar(() => s.pencereler('ZELKA.Masaustu.orben').some((k) => k !== ilk && s.baslik(k) === BASLIK),
          { ne: 'the next alert' });
        s.odakla(id);
        s.tuslar('alt+F4');
        const son = await Promise.race([p.bitti, s.bekleKadar(() => false, { sure: 20000, ne: 'the process ended' }).catch(() => null)]);
        assert.ok(son, 'Alt+F4 closed the window while an alert was up');
      });
    } finally {
      await sunucu.kapat();
    }
  });

test('GTK\'s own dialogs speak Turkish: Ctrl+P opens "Yazdır"', { skip: atlaZelka, timeout: 120000 }, async (t) => {
  const sunucu = await s.sunucuAc({ 'orben.localhost /': '<!doctype html><title>Faturalar</title><h1>Faturalar</h1>' });
  try {
    await s.kullaniciyla(t, async (d, surecler) => {
      surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
      const id = await s.pencereBekle('ZELKA.Masaustu.orben');
      await s.bekleKadar(() => s.baslik(id) === 'Faturalar — ORBEN', { ne: 'page ready', sure: 90000 });
      s.odakla(id);
      s.tuslar('ctrl+p');
      const yazdir = await kutuBekle('ZELKA.Masaustu.orben', 'Yazdır');
      s.odakla(yazdir);
      s.tuslar('Escape');
      await s.bekleKadar(() => !s.pencereler('ZELKA.Masaustu.orben').includes(yazdir), { ne: 'print dialog closed' });
    });
  } finally {
    await sunucu.kapat();
  }
});

test('without a display: a clear line on standard error and exit status 1', { skip: !s.programVar('ZELKA') && 'ZELKA is not built', timeout: 60000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    for (const ekran of [':9999', undefined]) {
      d.env.DISPLAY = ekran;
      if (ekran === undefined) delete d.env.DISPLAY;
      for (const argumanlar of [[], ['--uygulama', 'orben']]) {
        const p = s.baslat(d, 'ZELKA', argumanlar);
        surecler.push(p);
        const { kod } = await p.bitti;
        assert.equal(kod, 1, `${ekran} ${argumanlar}`);
        // The exit may be reported before the last of standard error has been read.
        const satir = /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d cannot open a display \(DISPLAY=(.*), WAYLAND_DISPLAY=unset\): the program needs a graphical session$/m;
        await s.bekleKadar(() => satir.test(p.hatalar), { ne: 'the diagnostic', sure: 5000 });
        assert.equal(p.hatalar.match(satir)[1], ekran || 'unset');
      }
    }
  });
});
