'use strict';
// TARSEL with a product list of 100 000 records (some 25 MB) in the real program: the page
// reads and writes it in pieces through the host, which puts each new text in place whole.
// A product typed in lands in urunler.json beside every stored record, the previous text
// becomes the backup byte for byte, no temporary file is left, and a change the kiosk wrote
// to the file meanwhile survives the next save.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') ? 'TARSEL is not built' : false;
const SABIR = 120000;
const URUN = 100000;

function liste() {
  const l = [];
  for (let i = 0; i < URUN; i++) {
    l.push({
      id: 'k' + i.toString(36), barkod: String(8690000000000 + i), ad: 'Ürün "' + i + '" \\ çeşit ' + (i % 97),
      fiyat: 5 + (i % 900) + (i % 100) / 100, eski: i % 9 ? 0 : 1000, birim: 'adet', miktar: 0, mensei: 'Türkiye',
      raf: 'R' + (i % 300), kategori: 'Kategori ' + (i % 40), adet: 1, eklendi: 1700000000000 + i, fiyatTarih: 1, basildi: 2,
    });
  }
  return l;
}

// What the kiosk does: its own text, put in place under the document's name in one step.
function kioskYazar(dosya, metin) {
  const gecici = dosya + '.tmp.kiosk';
  fs.writeFileSync(gecici, metin);
  fs.renameSync(gecici, dosya);
}

// A digest of what the window shows: the dialog has opened once it differs from before.
function resim(id) {
  try {
    const png = execFileSync('import', ['-window', String(id), 'rgb:-'], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28 });
    return crypto.createHash('sha1').update(png).digest('hex');
  } catch {
    return '';
  }
}

function oku(dosya) {
  try {
    return JSON.parse(fs.readFileSync(dosya, 'utf8'));
  } catch {
    return null;
  }
}

test('a list of 100 000 products is saved whole through the host, merged with the kiosk\'s change', { skip: atla, timeout: 900000 }, async (t) => {
  const d = s.kullaniciHazirla();
  s.kuruluYap(d, 'tarsel');
  fs.mkdirSync(d.veri, { recursive: true });
  const dosya = path.join(d.veri, 'urunler.json');
  const ilk = JSON.stringify(liste());
  fs.writeFileSync(dosya, ilk);
  const p = s.baslat(d, 'TARSEL');
  await s.programla(t, d, p, async () => {
    const pencere = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => /TARSEL/.test(s.baslik(pencere)), { sure: SABIR, ne: 'the TARSEL caption' });
    await s.cizildiBekle(pencere, { sure: SABIR });

    // Adds a product the way a clerk does, until the file holds it (keys typed before the
    // page listens are lost, so a try that left nothing behind is made again). The names are
    // plain ASCII: a letter the keyboard map lacks is typed by remapping a key, which a busy
    // display server may drop, and a mangled name would be added a second time.
    const ekle = async (ad, fiyat) => {
      const var_ = () => { const l = oku(dosya); return l && l.some((u) => u.ad === ad) ? l : null; };
      for (let deneme = 0; deneme < 10 && !var_(); deneme++) {
        s.odakla(pencere);
        s.tuslar('Escape');
        const once = resim(pencere);
        s.tuslar('ctrl+n');
        // The dialog has put the focus in its first field by the time it shows.
        await s.bekleKadar(() => resim(pencere) !== once, { sure: 20000, aralik: 200, ne: 'the product dialog' }).catch(() => {});
        s.tuslar('Tab', 'Tab');
        s.yaz(ad);
        s.tuslar('Tab');
        s.yaz(fiyat);
        s.tuslar('Return');
        await s.bekleKadar(var_, { sure: 60000, aralik: 500, ne: ad + ' in urunler.json' }).catch(() => {});
      }
      const l = var_();
      assert.ok(l, ad + ' reached urunler.json');
      return l;
    };

    let l = await ekle('Buyuk liste bir', '12,50');
    assert.equal(l.length, URUN + 1);
    const yeni = l.find((u) => u.ad === 'Buyuk liste bir');
    assert.equal(yeni.fiyat, 12.5);
    const eski = JSON.parse(ilk);
    const kalan = l.filter((u) => u !== yeni);
    assert.deepEqual(kalan, eski, 'every stored record is written back as it was');
    assert.equal(fs.readFileSync(dosya + '.bak', 'utf8'), ilk, 'the previous text is the backup, byte for byte');
    assert.deepEqual(fs.readdirSync(d.veri).filter((a) => a.includes('.tmp')), [], 'no temporary file is left');

    // The kiosk changes a price deep in the list and adds a product while TARSEL is open.
    const kiosk = l.slice();
    const i = kiosk.findIndex((u) => u.id === 'k' + (77777).toString(36));
    kiosk[i] = { ...kiosk[i], fiyat: 999.99, fiyatTarih: 5 };
    kiosk.push({ id: 'kiosktan', ad: 'Kiosktan eklendi', fiyat: 3 });
    kioskYazar(dosya, JSON.stringify(kiosk));

    l = await ekle('Buyuk liste iki', '7');
    assert.equal(l.length, URUN + 3);
    assert.equal(l.find((u) => u.id === 'k' + (77777).toString(36)).fiyat, 999.99, 'the kiosk\'s price survives');
    assert.ok(l.some((u) => u.id === 'kiosktan'), 'the kiosk\'s product survives');
    assert.ok(l.some((u) => u.ad === 'Buyuk liste bir'));
    assert.deepEqual(fs.readdirSync(d.veri).filter((a) => a.includes('.tmp')), []);
    assert.equal(p.exitCode, null, 'still running');
  });
});
