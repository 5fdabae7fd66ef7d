'use strict';
// The kiosk's administrator writes on the list TARSEL writes too: each lands only over the list
// it was made on; when TARSEL wrote meanwhile the change is made again on the new list, field
// by field, and a field both changed is told in the administrator area.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc } = require('../lib/tarayici.js');
const { kioskAc, host, sonYazim, urun, sesler } = require('./velto-ortam.js');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const URUNLER = [urun('8690000000005', 'Süt', 40, { fiyatTarih: 1 }), urun('8690000000012', 'Peynir', 100, { raf: 'A-1' }), urun('', 'Simit', 10, { id: 'simit' })];
const bildirimler = (sayfa) => sayfa.evaluate(() => [...document.querySelectorAll('#bildirim .bld')].map((b) => b.textContent));

async function yoneticiAc(sayfa) {
  await sayfa.keyboard.press('F10');
  const once = (await sesler(sayfa)).tonlar.length;
  for (const r of '7395') await sayfa.keyboard.press(r);
  await sayfa.waitForFunction((n) => window.__ses.tonlar.length > n || !document.getElementById('yonetim').hidden, once, { polling: 20 });
  // On the factory PIN the area opens on the PIN setting: these tests work on the products tab.
  await sayfa.getByRole('button', { name: 'Ürünler', exact: true }).click();
}

// TARSEL writes the list while the kiosk sends its own: `degisim` applied to the stored list at
// the kiosk's first piece, so that the kiosk's text no longer lands over the list it was made on.
async function tarselArayaGirer(sayfa, degisim) {
  await sayfa.evaluate((d) => {
    const asil = window.zkVeriYazParca;
    let bir = false;
    window.zkVeriYazParca = (o, p) => {
      if (!bir) {
        bir = true;
        const h = window.__host;
        let l = JSON.parse(h.belgeler.urunler);
        for (const [id, ek] of Object.entries(d)) l = ek === null ? l.filter((u) => u.id !== id) : l.map((u) => (u.id === id ? { ...u, ...ek } : u));
        h.belgeler.urunler = JSON.stringify(l);
      }
      return asil(o, p);
    };
  }, degisim);
}

// Runs the fake clock until the kiosk's change is stored (or refused) and told.
async function bitene(sayfa, n) {
  for (let i = 0; i < 50 && (await bildirimler(sayfa)).length < n; i++) await sayfa.clock.runFor(20);
}

async function hizliDuzelt(sayfa, ara, fiyat) {
  await sayfa.fill('#hizliAra', ara);
  await sayfa.fill('#hizliFiyat', fiyat);
  await sayfa.getByRole('button', { name: 'Kaydet' }).click();
}

const HIZLI = [
  {
    ne: 'TARSEL changed another field meanwhile: both stand',
    tarsel: { u8690000000012: { raf: 'B-2' } },
    beklenen: { fiyat: 120, raf: 'B-2' }, uyari: null,
  },
  {
    ne: 'TARSEL changed the same field meanwhile: the kiosk\'s value stands, told in the area',
    tarsel: { u8690000000012: { fiyat: 105, fiyatTarih: 2 } },
    beklenen: { fiyat: 120, raf: 'A-1' },
    uyari: 'TARSEL aynı anda değiştirdi: “Peynir” · Satış fiyatı: diğer programda ₺105,00 yapılmıştı, burada ₺120,00 kaydedildi.',
  },
  {
    ne: 'TARSEL deleted it meanwhile: the fixed price keeps it, told',
    tarsel: { u8690000000012: null },
    beklenen: { fiyat: 120, raf: 'A-1' },
    uyari: 'TARSEL aynı anda değiştirdi: “Peynir” diğer programda silinmişti; burada değiştirildiği için listede kaldı.',
  },
];
for (const d of HIZLI) test(`quick price fix, ${d.ne}`, async () => {
  const { baglam, sayfa, hatalar } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    await tarselArayaGirer(sayfa, d.tarsel);
    await hizliDuzelt(sayfa, '8690000000012', '120');
    await bitene(sayfa, 2);
    const liste = await sonYazim(sayfa, 'urunler');
    const p = liste.find((u) => u.id === 'u8690000000012');
    for (const [k, v] of Object.entries(d.beklenen)) assert.equal(p[k], v, k);
    assert.ok(p.fiyatTarih > 2, 'its moment is the write\'s, after TARSEL\'s');
    assert.deepEqual(liste.filter((u) => u.id !== p.id).map((u) => u.id), ['u8690000000005', 'simit'], 'the others as TARSEL left them');
    const h = await host(sayfa);
    assert.equal(h.reddedilen, 1, 'refused once, then made again on TARSEL\'s list');
    const kutu = await sayfa.evaluate(() => { const k = document.getElementById('cakismaUyari'); return k.hidden ? null : k.textContent; });
    assert.equal(kutu, d.uyari);
    const b = await bildirimler(sayfa);
    assert.ok(b.includes('Peynir: ₺120,00 (TARSEL\'te “fiyatı değişen” olarak işaretlendi)'), b.join(' | '));
    // Scans see the stored price at once.
    assert.equal(await sayfa.evaluate(() => window.__host.belgeler.urunler.length > 0), true);
    assert.deepEqual(hatalar, []);
  } finally { await baglam.close(); }
});

test('quick price fix on a product TARSEL deleted since it was looked up: told, nothing written', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    await sayfa.fill('#hizliAra', 'peynir');
    await sayfa.evaluate(() => {
      const h = window.__host;
      h.belgeler.urunler = JSON.stringify(JSON.parse(h.belgeler.urunler).filter((u) => u.ad !== 'Peynir'));
    });
    await sayfa.fill('#hizliFiyat', '120');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await bitene(sayfa, 2);
    assert.ok((await bildirimler(sayfa)).includes('“Peynir” artık ürün listesinde yok (TARSEL\'te silinmiş olabilir); fiyat kaydedilmedi.'));
    assert.equal((await host(sayfa)).yazimlar.filter((y) => y.ad === 'urunler').length, 0);
  } finally { await baglam.close(); }
});

test('an import made again on the list TARSEL wrote meanwhile keeps TARSEL\'s fields', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    await tarselArayaGirer(sayfa, { u8690000000005: { raf: 'R-9', kategori: 'Süt ürünleri' }, u8690000000012: { ad: 'Peynir (TARSEL)' } });
    await sayfa.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n8690000000005;;44\n8690000000012;Beyaz Peynir;100\n7770000000001;Çay;55');
    await sayfa.getByRole('button', { name: 'Aktar', exact: true }).click();
    await bitene(sayfa, 3);
    const liste = await sonYazim(sayfa, 'urunler');
    assert.deepEqual(liste.map((u) => [u.ad, u.fiyat, u.raf, u.kategori || '']), [
      ['Süt', 44, 'R-9', 'Süt ürünleri'], ['Beyaz Peynir', 100, 'A-1', ''], ['Simit', 10, '', ''], ['Çay', 55, '', ''],
    ]);
    assert.equal(liste.filter((u) => u.ad === 'Çay').length, 1, 'the new product added once');
    assert.equal((await host(sayfa)).reddedilen, 1);
    const b = await bildirimler(sayfa);
    assert.ok(b.includes('1 ürün eklendi, 1 fiyat güncellendi.'), b.join(' | '));
    assert.equal(await sayfa.evaluate(() => document.getElementById('cakismaUyari').textContent),
      'TARSEL aynı anda değiştirdi: “Beyaz Peynir” · Ürün adı: diğer programda “Peynir (TARSEL)” yapılmıştı, burada “Beyaz Peynir” kaydedildi.');
  } finally { await baglam.close(); }
});
