'use strict';
// Damaged documents on a real disk: the real kiosk starts with an unreadable product list, cut
// settings and statistics holding windows-1254 bytes; it runs, and after its next save every one
// of the three files is on the disk byte for byte under its aside name.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('VELTO') ? 'VELTO is not built' : false;

const BOZUK = {
  urunler: Buffer.from('{"barkod":"8690000000005","ad":"Süt"}'),                       // wrong type
  'fiyat-ayar': Buffer.from('{"ad":"Köşe Market","pin":"sha256:0a'),                     // cut short
  'fiyat-istatistik': Buffer.from('{"o":{"8690000000005":57},"y":{"S\xFCt":31}}', 'latin1'), // not UTF-8
};

test('each unreadable document of the kiosk is kept aside byte for byte and the kiosk runs on', { skip: atla, timeout: 180000 }, async (t) => {
  const d = s.kullaniciHazirla('belge-bozuk');
  s.kuruluYap(d, 'velto');
  fs.mkdirSync(d.veri, { recursive: true });
  for (const [ad, bayt] of Object.entries(BOZUK)) fs.writeFileSync(path.join(d.veri, ad + '.json'), bayt);
  const p = s.baslat(d, 'VELTO');
  await s.programla(t, d, p, async () => {
    const pencere = await s.pencereBekle('ZELKA.velto', { sure: 60000 });
    await s.cizildiBekle(pencere);
    const ist = () => { try { return JSON.parse(fs.readFileSync(path.join(d.veri, 'fiyat-istatistik.json'), 'utf8')); } catch { return null; } };
    // A scan: the list is empty (unreadable), so a miss, and the statistics are saved.
    const son = Date.now() + 60000;
    while (!(ist() && ist().y && ist().y['8690000000005']) && Date.now() < son) {
      s.odakla(pencere);
      s.yaz('8690000000005');
      s.tuslar('Return');
      await s.bekleKadar(() => ist() && ist().y && ist().y['8690000000005'], { sure: 4000, ne: 'the miss saved' }).catch(() => {});
    }
    const kayit = ist();
    assert.ok(kayit && kayit.y['8690000000005'] >= 1, JSON.stringify(kayit));
    // Readable apart from its bytes, the statistics were carried on.
    assert.equal(kayit.o['8690000000005'], 57);
    const dosyalar = fs.readdirSync(d.veri);
    for (const [ad, bayt] of Object.entries(BOZUK)) {
      const ayri = dosyalar.filter((f) => new RegExp('^' + ad + '-bozuk-\\d{8}-\\d{4}\\.json$').test(f));
      assert.equal(ayri.length, 1, ad + ': ' + dosyalar.join(' '));
      assert.ok(fs.readFileSync(path.join(d.veri, ayri[0])).equals(bayt), ad + ' kept byte for byte');
    }
    assert.notDeepEqual(fs.readFileSync(path.join(d.veri, 'fiyat-istatistik.json')), BOZUK['fiyat-istatistik'], 'replaced by the save');
  });
});
