'use strict';
// The label program as a real window: TARSEL saves through the host into the data folder.
// (The kiosk's own window, full screen and scans, is in velto.test.js.)
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') ? 'TARSEL is not built' : false;

// Runs one program for a test; on failure keeps a screenshot and the program's stderr.
async function ile(t, ad, anahtar, fn) {
  const d = s.kullaniciHazirla();
  s.kuruluYap(d, anahtar);
  const p = s.baslat(d, ad);
  try {
    await fn(d, p);
  } catch (e) {
    const resim = s.ekranGoruntusu(t.name);
    e.message += '\nscreenshot: ' + resim + '\nstderr of ' + ad + ':\n' + p.hatalar.slice(-4000);
    throw e;
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
}

// A loaded machine may take many seconds to bring a page up.
const SABIR = 60000;

test('TARSEL opens its window and a product saved in the page lands in urunler.json', { skip: atla, timeout: 180000 }, async (t) => {
  await ile(t, 'TARSEL', 'tarsel', async (d, p) => {
    const pencere = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    // The page's title reaches the caption through the host once the page runs.
    await s.bekleKadar(() => /TARSEL/.test(s.baslik(pencere)), { sure: SABIR, ne: 'the TARSEL caption' });
    const dosya = path.join(d.veri, 'urunler.json');

    // Add a product the way a user does; keys may come before the page listens, so try
    // again (Escape closes whatever dialog a half-finished try left open).
    const kaydedildi = () => fs.existsSync(dosya) && fs.readFileSync(dosya, 'utf8').includes('Sistem deneme');
    for (let deneme = 0; deneme < 8 && !kaydedildi(); deneme++) {
      s.odakla(pencere);
      s.tuslar('Escape');
      const once = s.renkSayisi(pencere);
      s.tuslar('ctrl+n');
      // Typed once the dialog is on screen (its picture changed); it gives its first field the
      // focus as it opens, and a try that came too early is made again.
      const acildi = await s.bekleKadar(() => s.renkSayisi(pencere) !== once, { sure: 10000, aralik: 50, ne: 'the product dialog' })
        .then(() => true, () => false);
      if (!acildi) continue;
      s.tuslar('Tab', 'Tab');
      s.yaz('Sistem deneme');
      s.tuslar('Tab');
      s.yaz('12,50');
      s.tuslar('Return');
      await s.bekleKadar(kaydedildi, { sure: 5000, ne: 'urunler.json' }).catch(() => {});
    }
    assert.ok(kaydedildi(), 'urunler.json holds the new product');
    const liste = JSON.parse(fs.readFileSync(dosya, 'utf8'));
    const urun = liste.find((u) => u.ad === 'Sistem deneme');
    assert.equal(urun.fiyat, 12.5);
    assert.equal(p.exitCode, null, 'still running');
    assert.equal(s.tamEkranMi(pencere), false, 'the label program stays out of full screen');
  });
});
