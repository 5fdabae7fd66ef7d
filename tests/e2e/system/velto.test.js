'use strict';
// The kiosk as a store uses it: a keyboard-wedge scanner types a code and Enter into the
// real VELTO window, the price shows, and the scan is counted in the data folder.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('VELTO') ? 'VELTO is not built' : false;

test('a scanned barcode with Enter is counted in fiyat-istatistik.json', { skip: atla, timeout: 90000 }, async (t) => {
  const d = s.kullaniciHazirla('velto');
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify([
    { id: 'a1', barkod: '8690000000005', ad: 'Sistem Süt', fiyat: 42.5, eski: 0, birim: 'lt', miktar: 1 },
  ]));
  const p = s.baslat(d, 'VELTO');
  try {
    const pencere = await s.pencereBekle('ZELKA.velto');
    await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 20000, ne: 'full screen' });
    const dosya = path.join(d.veri, 'fiyat-istatistik.json');
    const sayim = () => {
      try { return JSON.parse(fs.readFileSync(dosya, 'utf8')); } catch { return null; }
    };
    // Keys typed before the page listens are lost: scan again until the count appears.
    const son = Date.now() + 60000;
    while (!(sayim() && sayim().o) && Date.now() < son) {
      s.odakla(pencere);
      s.yaz('8690000000005');
      s.tuslar('Return');
      await s.bekleKadar(() => sayim() && sayim().o, { sure: 4000, ne: 'fiyat-istatistik.json' }).catch(() => {});
    }
    const ist = sayim();
    assert.ok(ist && ist.o, 'statistics written');
    assert.ok(ist.o['8690000000005'] >= 1, JSON.stringify(ist));
    assert.deepEqual(ist.y, {}, 'no miss recorded for a known code');
    // An unknown code is counted as a miss under the code scanned.
    s.yaz('1234567');
    s.tuslar('Return');
    await s.bekleKadar(() => sayim() && sayim().y && sayim().y['1234567'] === 1, { sure: 5000, ne: 'miss counted' });
  } catch (e) {
    e.message += '\nscreenshot: ' + s.ekranGoruntusu(t.name) + '\nstderr:\n' + p.hatalar.slice(-4000);
    throw e;
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
});
