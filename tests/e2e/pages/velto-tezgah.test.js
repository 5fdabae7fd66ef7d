'use strict';
// The kiosk at the counter and on its stand: the scanned code on the not-found screen, the
// quick price fix from a scanner, names found without Turkish letters, spreadsheet files in
// the administrator import, start at login, an administrator area that hides the idle screen,
// and a portrait screen used to its height.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { tarayiciAc } = require('../lib/tarayici.js');
const { kioskAc, ekran, tara, host, sesler, urun } = require('./velto-ortam.js');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const URUNLER = [
  urun('8690000000005', 'Sütlaç', 45),
  urun('8690000000012', 'Süt', 40),
  urun('8690000000029', 'Çay', 120),
  urun('', 'Islak mendil', 30, { id: 'mendil' }),
];

// The notices, without the one about the factory PIN, which opening the area may show at any moment.
const bildirimler = (sayfa) =>
  sayfa.evaluate(() => [...document.querySelectorAll('#bildirim .bld')].map((b) => b.textContent).filter((t) => !/PIN/.test(t)));
const odak = (sayfa) => sayfa.evaluate(() => document.activeElement.id);
// The kiosk's clock stands still, and the fake host answers on timers: the clock is moved on
// in small steps until the page has done what it was asked.
async function olunca(sayfa, kosul, arg) {
  for (let i = 0; i < 500; i++) {
    if (await sayfa.evaluate(kosul, arg)) return;
    await sayfa.clock.runFor(20);
  }
  assert.fail('never came: ' + kosul);
}

async function yoneticiAc(sayfa) {
  await sayfa.keyboard.press('F10');
  const once = (await sesler(sayfa)).tonlar.length;
  for (const r of '7395') await sayfa.keyboard.press(r);
  await sayfa.waitForFunction((n) => window.__ses.tonlar.length > n || !document.getElementById('yonetim').hidden, once, { polling: 20 });
  assert.equal(await sayfa.isVisible('#yonetim'), true);
  // On the factory PIN the area opens on its PIN setting: the products tab is chosen.
  await sayfa.getByRole('button', { name: 'Ürünler', exact: true }).click();
}

test('the not-found screen shows the code that was scanned', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await tara(sayfa, '1234567');
    assert.equal((await ekran(sayfa)).panel, 'yok');
    assert.equal(await sayfa.textContent('#yokPanel .yok-kod'), 'Okutulan kod: 1234567');
    // A code that would be markup stays text.
    await tara(sayfa, '<i>x</i>');
    assert.equal(await sayfa.textContent('#yokKod'), '<i>x</i>');
    assert.equal(await sayfa.locator('#yokKod i').count(), 0);
  } finally { await baglam.close(); }
});

test('quick price fix from a scanner: the scan goes to the search, Enter to the price, Enter saves', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    // On another tab, no field in use: the scan still reaches the quick fix.
    await sayfa.getByRole('button', { name: 'İstatistik', exact: true }).click();
    await sayfa.keyboard.type('8690000000012', { delay: 4 });
    await sayfa.keyboard.press('Enter');
    assert.equal(await sayfa.isVisible('#urunlerSekme'), true);
    assert.equal(await sayfa.inputValue('#hizliAra'), '8690000000012');
    assert.equal(await sayfa.textContent('#hizliIpucu'), 'Süt · şu an ₺40,00');
    assert.equal(await odak(sayfa), 'hizliFiyat');
    await sayfa.keyboard.type('41,50');
    await sayfa.keyboard.press('Enter');
    await olunca(sayfa, () => document.getElementById('hizliAra').value === '' && document.activeElement.id === 'hizliAra');
    assert.deepEqual(await bildirimler(sayfa), ['Süt: ₺41,50 (TARSEL\'te “fiyatı değişen” olarak işaretlendi)']);
    const liste = JSON.parse((await host(sayfa)).belgeler.urunler);
    assert.equal(liste[1].fiyat, 41.5);
    assert.equal(liste[0].fiyat, 45);

    // The next scan goes straight on; an unknown code stays selected for the one after it.
    await sayfa.keyboard.type('1112223334445', { delay: 4 });
    await sayfa.keyboard.press('Enter');
    assert.equal(await sayfa.textContent('#hizliIpucu'), 'Bulunamadı');
    assert.equal(await odak(sayfa), 'hizliAra');
    await sayfa.keyboard.type('8690000000029', { delay: 4 });
    assert.equal(await sayfa.inputValue('#hizliAra'), '8690000000029');
    // Typing in another field is typing, not a scan.
    await sayfa.getByRole('button', { name: 'Ayarlar', exact: true }).click();
    await sayfa.fill('#ayarAd', '');
    await sayfa.type('#ayarAd', 'Yıldız 24');
    assert.equal(await sayfa.inputValue('#ayarAd'), 'Yıldız 24');
    assert.equal(await sayfa.inputValue('#hizliAra'), '8690000000029');
  } finally { await baglam.close(); }
});

test('quick price fix finds names with or without Turkish letters, the closest first', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    const tablo = [
      ['süt', 'Süt'], // the name itself before the one that holds it (Sütlaç comes first in the list)
      ['sut', 'Süt'],
      ['SÜT', 'Süt'],
      ['sutl', 'Sütlaç'],
      ['cay', 'Çay'],
      ['ÇAY', 'Çay'],
      ['islak', 'Islak mendil'],
      ['ISLAK', 'Islak mendil'],
      ['ıslak men', 'Islak mendil'],
    ];
    for (const [q, ad] of tablo) {
      await sayfa.fill('#hizliAra', q);
      assert.equal((await sayfa.textContent('#hizliIpucu')).split(' · ')[0], ad, q);
    }
    await sayfa.fill('#hizliAra', 'kahve');
    assert.equal(await sayfa.textContent('#hizliIpucu'), 'Bulunamadı');
  } finally { await baglam.close(); }
});

for (const ad of ['urunler.xlsx', 'urunler.ods']) {
  test(`the administrator import reads ${ad} from LibreOffice Calc with its prices and barcodes exact`, async () => {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: [] });
    try {
      await yoneticiAc(sayfa);
      await sayfa.setInputFiles('#aktarDosya', { name: ad, mimeType: 'application/octet-stream', buffer: fs.readFileSync(path.join(__dirname, '..', 'veri', ad)) });
      await olunca(sayfa, () => document.getElementById('aktarDurum').textContent !== '');
      assert.equal(await sayfa.textContent('#aktarDurum'), '9 satır okundu');
      assert.equal(await sayfa.textContent('#dosyaAdi'), ad);
      await sayfa.getByRole('button', { name: 'Aktar', exact: true }).click();
      await olunca(sayfa, () => document.getElementById('aktarMetin').value === '');
      assert.deepEqual(await bildirimler(sayfa), ['9 ürün eklendi, 0 fiyat güncellendi.']);
      const liste = JSON.parse((await host(sayfa)).belgeler.urunler);
      assert.deepEqual(liste.map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim, u.miktar]), [
        ['8690000000005', 'Çaykur Rize Çayı 1 kg', 189.9, 209.9, 'kg', 1],
        ['8691234567890', 'Toz Şeker 5 kg', 249.5, 0, 'kg', 5],
        ['8695550001113', "Islak Mendil 72'li", 34.75, 0, 'adet', 0],
        ['8697771234509', 'Ayçiçek Yağı 5 lt', 459.9, 499.9, 'lt', 5],
        ['8693334445559', 'Gül Suyu 250 ml', 42, 0, 'ml', 250],
        ['8698889990004', 'Baldo Pirinç 25 kg', 1234.56, 0, 'kg', 25],
        ['8691112223337', 'Kahve "Türk" 100 g', 79.95, 0, 'g', 100],
        ['96385074', 'Sakız', 3.5, 0, 'adet', 0],
        ['8692468135794', 'Öğrenci Defteri A4', 27.5, 0, 'adet', 0],
      ]);
      // The kiosk finds them at once.
      await sayfa.keyboard.press('Escape');
      await tara(sayfa, '8698889990004');
      assert.equal((await ekran(sayfa)).ad, 'Baldo Pirinç 25 kg');
    } finally { await baglam.close(); }
  });
}

test('the administrator import refuses a file of another kind, naming the kinds that are read', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: [] });
  try {
    await yoneticiAc(sayfa);
    await sayfa.setInputFiles('#aktarDosya', { name: 'eski.xls', mimeType: 'application/vnd.ms-excel', buffer: Buffer.concat([Buffer.from('d0cf11e0a1b11ae1', 'hex'), Buffer.alloc(600)]) });
    const reddi = () => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent.startsWith('Bu dosya eski'));
    await olunca(sayfa, reddi);
    assert.match((await bildirimler(sayfa)).find((b) => b.startsWith('Bu dosya eski')), /^Bu dosya eski Excel biçiminde \(\.xls\).*Okunan dosyalar: Excel \(\.xlsx\), OpenDocument hesap tablosu \(\.ods\), CSV ve metin \(\.txt\)\.$/);
    assert.equal(await sayfa.inputValue('#aktarMetin'), '');
  } finally { await baglam.close(); }
});

// The host's start-at-login bindings, recorded; `hata` makes turning it on fail.
function oturumHostu({ hata }) {
  const h = (window.__oturum = { acik: false, cagrilar: [] });
  window.zkOturumBaslangici = () => Promise.resolve(h.acik);
  window.zkOturumBaslangiciAyarla = (acik) => {
    h.cagrilar.push(acik);
    if (hata && acik) return Promise.resolve({ acik: h.acik, hata });
    h.acik = acik;
    return Promise.resolve({ acik, hata: '' });
  };
}

test('"Oturum açılınca VELTO başlasın" turns start at login on and off through the host', async () => {
  for (const hata of ['', 'Run anahtarı: Erişim engellendi.']) {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, betik: { content: `(${oturumHostu})(${JSON.stringify({ hata })})` } });
    try {
      await yoneticiAc(sayfa);
      await sayfa.getByRole('button', { name: 'Ayarlar', exact: true }).click();
      const kutu = sayfa.getByLabel('Oturum açılınca VELTO başlasın');
      assert.equal(await kutu.isVisible(), true);
      assert.equal(await kutu.isChecked(), false);
      await kutu.click();
      await olunca(sayfa, () => !document.getElementById('oturumKutu').disabled && window.__oturum.cagrilar.length === 1);
      assert.deepEqual(await sayfa.evaluate(() => window.__oturum.cagrilar), [true]);
      if (hata) {
        assert.equal(await kutu.isChecked(), false);
        assert.equal((await bildirimler(sayfa)).at(-1), 'Oturum başlangıcı ayarlanamadı: ' + hata);
        continue;
      }
      assert.equal(await kutu.isChecked(), true);
      assert.equal((await bildirimler(sayfa)).at(-1), 'VELTO oturum açılınca başlayacak.');
      // Opened again, the area shows the host's state.
      await sayfa.keyboard.press('Escape');
      await yoneticiAc(sayfa);
      await sayfa.getByRole('button', { name: 'Ayarlar', exact: true }).click();
      await olunca(sayfa, () => document.getElementById('oturumKutu').checked);
      await kutu.click();
      await olunca(sayfa, () => window.__oturum.cagrilar.length === 2 && !document.getElementById('oturumKutu').disabled);
      assert.equal(await sayfa.evaluate(() => window.__oturum.acik), false);
      assert.equal((await bildirimler(sayfa)).at(-1), 'VELTO oturum açılınca başlamayacak.');
    } finally { await baglam.close(); }
  }
  // In a browser without the host the choice is not offered.
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    await sayfa.getByRole('button', { name: 'Ayarlar', exact: true }).click();
    assert.equal(await sayfa.isVisible('#oturumSatiri'), false);
  } finally { await baglam.close(); }
});

test('the administrator area is opaque: nothing of the idle screen behind it is drawn', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ayar: { kayan: 'Kartlı alışverişlerde 3 taksit' } });
  try {
    const gorunur = () => sayfa.evaluate(() => ['sahne', 'ust', 'kayan'].map((id) => getComputedStyle(document.getElementById(id)).visibility));
    assert.deepEqual(await gorunur(), ['visible', 'visible', 'visible']);
    await yoneticiAc(sayfa);
    assert.deepEqual(await gorunur(), ['hidden', 'hidden', 'hidden']);
    const zemin = await sayfa.evaluate(() => ['yonetim', 'y-ust'].map((s) => getComputedStyle(document.getElementById(s) || document.querySelector('.' + s)).backgroundColor));
    for (const r of zemin) assert.match(r, /^rgb\(\d+, \d+, \d+\)$/, 'no alpha: ' + r);
    await sayfa.keyboard.press('Escape');
    assert.deepEqual(await gorunur(), ['visible', 'visible', 'visible']);
  } finally { await baglam.close(); }
});

test('a portrait screen uses its height: the price large on a line of its own, discount and unit price below; beside it on a landscape screen', async () => {
  const urunler = [urun('8690000000005', 'Ayçiçek Yağı 5 lt', 459.9, { eski: 499.9, birim: 'lt', miktar: 5, mensei: 'Türkiye' })];
  const olc = async (boyut) => {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler, boyut });
    try {
      await tara(sayfa, '8690000000005');
      await sayfa.clock.runFor(400); // past the panel's entrance
      // Layout boxes, not drawn ones: the panel's entrance animation scales what is drawn.
      return await sayfa.evaluate(() => {
        const el = (id) => document.getElementById(id);
        const fiyat = el('fiyat'), sag = el('sag'), panel = el('sonucPanel');
        return {
          fiyatBoyu: parseFloat(getComputedStyle(fiyat).fontSize),
          sagAltinda: sag.offsetTop >= fiyat.offsetTop + fiyat.offsetHeight - 1,
          panelYuksekligi: panel.offsetHeight / innerHeight,
          panelGenisligi: panel.offsetWidth / innerWidth,
          tasma: panel.scrollWidth > panel.clientWidth,
        };
      });
    } finally { await baglam.close(); }
  };
  const dikey = await olc({ width: 1080, height: 1920 });
  const yatay = await olc({ width: 1920, height: 1080 });
  assert.equal(dikey.sagAltinda, true, 'discount and unit price below the price');
  assert.equal(yatay.sagAltinda, false, 'beside it on a landscape screen');
  assert.ok(dikey.fiyatBoyu >= 240, 'price ' + dikey.fiyatBoyu + ' px');
  assert.ok(dikey.panelYuksekligi >= 0.4, 'panel ' + dikey.panelYuksekligi + ' of the height');
  assert.ok(dikey.panelGenisligi > 0.9);
  assert.equal(dikey.tasma, false);
});
