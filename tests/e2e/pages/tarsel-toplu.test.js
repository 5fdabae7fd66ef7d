'use strict';
// TARSEL bulk prices with rounding, export, deleting everything and the settings screen.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler, onayla } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

async function topluUygula(sayfa, islem, deger) {
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#tpIslem', islem);
  if (deger !== undefined) await sayfa.fill('#tpDeger', deger);
  const onizleme = await sayfa.textContent('#tpOnizleme');
  await sayfa.click('#tpUygula');
  return onizleme;
}

test('bulk discount 20 %, then 10 %, then its end; the selection stays', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 100, eski: 0 }), urun(2)] });
  await sayfa.check('#satirlar tr[data-n="0"] input.sec');
  const adimlar = [
    ['indirim', '20', 'Ürün 1: ₺100,00 → ₺80,00 (eski ₺100,00)', [80, 100]],
    ['indirim', '10', 'Ürün 1: ₺80,00 → ₺90,00 (eski ₺100,00)', [90, 100]],
    ['indirimBitir', undefined, 'Ürün 1: ₺90,00 → ₺100,00', [100, 0]],
  ];
  let onceki = 1000;
  for (const [islem, deger, onizleme, [fiyat, eski]] of adimlar) {
    assert.equal(await topluUygula(sayfa, islem, deger), onizleme);
    assert.equal((await bildirimler(sayfa)).at(-1).metin, '1 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.');
    const [u, diger] = await depodakiler(sayfa);
    assert.deepEqual([u.fiyat, u.eski], [fiyat, eski], islem + ' ' + deger);
    assert.ok(u.fiyatTarih > onceki);
    onceki = u.fiyatTarih;
    assert.equal(diger.fiyat, 12); // not selected
  }
  assert.equal(await sayfa.textContent('#sSecili'), '1');
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#tpIslem', 'indirimBitir');
  assert.equal(await sayfa.isDisabled('#tpDeger'), true);
  await baglam.close();
});

test('a 100 % decrease leaves the product; the preview lists four products and an ellipsis', async () => {
  const urunler = Array.from({ length: 5 }, (_, i) => urun(i + 1, { fiyat: 10 }));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.check('#hepsiSec');
  await sayfa.click('#btnToplu');
  assert.equal(await sayfa.textContent('#tpSay'), '5');
  await sayfa.selectOption('#tpIslem', 'yuzdeAz');
  await sayfa.fill('#tpDeger', '100');
  const satirlar = await sayfa.$$eval('#tpOnizleme div', (d) => d.map((x) => x.textContent));
  assert.deepEqual(satirlar, ['Ürün 1: ₺10,00 → ₺0,00', 'Ürün 2: ₺10,00 → ₺0,00', 'Ürün 3: ₺10,00 → ₺0,00', 'Ürün 4: ₺10,00 → ₺0,00', '…']);
  await sayfa.click('#tpUygula');
  assert.equal((await bildirimler(sayfa)).at(-1).metin, '0 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => [u.fiyat, u.fiyatTarih]), Array(5).fill([10, 1000]));
  await baglam.close();
});

test('store rounding of bulk changes, chosen on the settings screen', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 11 })] });
  await sayfa.click('nav button[data-ekran=ayarlar]');
  await sayfa.selectOption('#ayYuv', '0.9');
  await sayfa.click('nav button[data-ekran=urunler]');
  await sayfa.check('#satirlar input.sec');
  await topluUygula(sayfa, 'yuzde', '10');
  assert.equal((await depodakiler(sayfa))[0].fiyat, 12.9);

  const durumlar = [
    [12, '0.9', 12.9], [12.95, '0.9', 12.9], [12.3, '0.99', 12.99], [12.345, '', 12.35], [1.005, '', 1.01],
    [12.25, '0.5', 12.5], [12.24, '0.5', 12], [12.5, '1', 13], [12.49, '1', 12],
  ];
  const sonuc = await sayfa.evaluate((d) => d.map(([v, y]) => { ayar.yuv = y; return yuvarla(v); }), durumlar);
  assert.deepEqual(sonuc, durumlar.map((d) => d[2]));
  await baglam.close();
});

test('export is named by the UTC date: 01:30 in Istanbul is still yesterday', async () => {
  const saat = Date.parse('2026-12-14T22:30:00Z'); // 15 December, 01:30 at UTC+3
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { ad: 'Süt; tam yağlı', barkod: '8690000000005', fiyat: 2345.6 })], saat });
  await sayfa.click('#btnDisa');
  await sayfa.waitForFunction(() => window.__host.disaKayitlar.length === 1);
  const [k] = await sayfa.evaluate(() => window.__host.disaKayitlar);
  assert.equal(k.ad, 'urunler-2026-12-14.csv');
  assert.equal(k.icerik, 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori\r\n8690000000005;"Süt; tam yağlı";2.345,60;;adet;;;;');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
  assert.equal((await bildirimler(sayfa))[0].metin, 'Kaydedildi: /home/kullanici/Documents/ZELKA/urunler-2026-12-14.csv');
  await sayfa.click('nav button[data-ekran=ayarlar]');
  await sayfa.click('#btnYedek');
  await sayfa.waitForFunction(() => window.__host.disaKayitlar.length === 2);
  await baglam.close();
});

test('deleting all products asks with the count; an empty list asks nothing', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2), urun(3)] });
  await sayfa.check('#satirlar tr[data-n="0"] input.sec');
  await sayfa.click('nav button[data-ekran=ayarlar]');
  await sayfa.click('#btnHepsiniSil');
  assert.equal(await onayla(sayfa), 'Tüm ürünler (3) silinsin mi? Bu işlem geri alınamaz.');
  assert.deepEqual(await depodakiler(sayfa), []);
  assert.equal(await sayfa.textContent('#rozUrun'), '0');
  assert.equal(await sayfa.textContent('#sSecili'), '0');
  await sayfa.click('#btnHepsiniSil');
  assert.equal(await sayfa.isVisible('#dOnay'), false);
  await baglam.close();
});

test('settings fields are saved trimmed, and a new product takes the default origin', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [] });
  await sayfa.click('nav button[data-ekran=ayarlar]');
  await sayfa.fill('#ayMagaza', '  Yıldız Market ');
  await sayfa.fill('#ayMensei', ' Türkiye ');
  await sayfa.waitForFunction(() => JSON.parse(window.__host.belgeler['etiket-ayar'] || '{}').mensei === 'Türkiye');
  const a = await sayfa.evaluate(() => JSON.parse(window.__host.belgeler['etiket-ayar']));
  assert.deepEqual([a.magaza, a.mensei, a.yuv, a.sablon], ['Yıldız Market', 'Türkiye', '', 'a4-3x8']);
  await sayfa.keyboard.press('Control+n');
  assert.equal(await sayfa.inputValue('#fMensei'), 'Türkiye');
  await baglam.close();
});
