'use strict';
// The kiosk as a store uses it: it switches itself to full screen, a keyboard-wedge scanner
// types a code and Enter into the real VELTO window, and the scan is counted in the data folder.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const { tarayiciAc } = require('../lib/tarayici-tuslari');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('VELTO') ? 'VELTO is not built' : false;

test('a scanned barcode with Enter is counted in fiyat-istatistik.json', { skip: atla, timeout: 180000 }, async (t) => {
  const d = s.kullaniciHazirla('velto');
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify([
    { id: 'a1', barkod: '8690000000005', ad: 'Sistem Süt', fiyat: 42.5, eski: 0, birim: 'lt', miktar: 1 },
  ]));
  const p = s.baslat(d, 'VELTO');
  let tarayici = null;
  t.after(() => tarayici && tarayici.kapat());
  await s.programla(t, d, p, async () => {
    const pencere = await s.pencereBekle('ZELKA.velto', { sure: 60000 });
    await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 60000, ne: 'full screen' });
    const dosya = path.join(d.veri, 'fiyat-istatistik.json');
    const sayim = () => {
      try { return JSON.parse(fs.readFileSync(dosya, 'utf8')); } catch { return null; }
    };
    // Scan once the page has painted (its script listens by then); should the keys still
    // be lost on a loaded machine, nothing is counted and the scan is repeated. The keys
    // come as a scanner's do: paced and stamped by the display server, 5 ms apart.
    await s.cizildiBekle(pencere);
    s.odakla(pencere);
    tarayici = tarayiciAc();
    const sayildi = () => sayim() && Object.keys(sayim().o || {}).length + Object.keys(sayim().y || {}).length > 0;
    const son = Date.now() + 60000;
    while (!sayildi() && Date.now() < son) {
      await tarayici.tara('8690000000005');
      await s.bekleKadar(sayildi, { sure: 4000, ne: 'fiyat-istatistik.json' }).catch(() => {});
    }
    const ist = sayim();
    assert.ok(ist && ist.o, 'statistics written');
    assert.ok(ist.o['8690000000005'] >= 1, JSON.stringify(ist));
    assert.deepEqual(ist.y, {}, 'no miss recorded for a known code');
    // An unknown code is counted as a miss under the code scanned.
    await tarayici.tara('1234567');
    await s.bekleKadar(() => sayim() && sayim().y && sayim().y['1234567'] === 1, { sure: 5000, ne: 'miss counted' });
    // The kiosk went full screen once by itself and stayed there through the scans.
    assert.ok(s.tamEkranMi(pencere), 'still full screen');
  });
});
