'use strict';
// Kiosk administration: the way in, the PIN and its stored form, settings, import, quick fix,
// statistics and its export, and the unreadable-list mend.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { tarayiciAc } = require('../lib/tarayici.js');
const { kioskAc, ekran, tara, host, sesler, sonYazim, urun } = require('./velto-ortam.js');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const URUNLER = [
  urun('8690000000005', 'Süt', 40, { eski: 45, fiyatTarih: 1, ozelAlan: 'korunur' }),
  urun('869000000001', 'Peynir', 100),
  urun('', 'Barkodsuz Simit', 10, { id: 'simit' }),
];

const bildirimler = (sayfa) => sayfa.evaluate(() => [...document.querySelectorAll('#bildirim .bld')].map((b) => b.textContent));
const dolu = (sayfa) => sayfa.evaluate(() => document.querySelectorAll('#noktalar .dolu').length);
const acik = (sayfa) => sayfa.evaluate(() => ({ pin: !document.getElementById('pinPad').hidden, yon: !document.getElementById('yonetim').hidden }));

// Types a PIN and waits for its verdict (a digest check may take a moment): the area or the low tone.
async function pinGir(sayfa, pin) {
  const once = (await sesler(sayfa)).tonlar.length;
  for (const r of pin) await sayfa.keyboard.press(r);
  await sayfa.waitForFunction((n) => window.__ses.tonlar.length > n || !document.getElementById('yonetim').hidden, once, { polling: 20 });
}

async function yoneticiAc(sayfa, pin = '7395') {
  await sayfa.keyboard.press('F10');
  await pinGir(sayfa, pin);
  assert.deepEqual(await acik(sayfa), { pin: false, yon: true });
}

// The question of the page's confirmation card, or null when it is closed.
const onayMetni = (sayfa) => sayfa.evaluate(() => (document.getElementById('onay').hidden ? null : document.getElementById('onayMetin').textContent));

async function sekme(sayfa, ad) { await sayfa.getByRole('button', { name: ad, exact: true }).click(); }

async function alanDegistir(sayfa, secici, deger) {
  await sayfa.fill(secici, deger);
  await sayfa.dispatchEvent(secici, 'change');
  await sayfa.clock.runFor(400);
}

// The stored PIN must be "sha256:<salt>:<SHA-256(salt bytes, PIN)>", checked here independently.
function ozetTutar(kayit, pin) {
  const m = /^sha256:([0-9a-f]+):([0-9a-f]{64})$/.exec(kayit);
  assert.ok(m, 'digest form: ' + kayit);
  const beklenen = crypto.createHash('sha256').update(Buffer.concat([Buffer.from(m[1], 'hex'), Buffer.from(pin)])).digest('hex');
  return beklenen === m[2];
}

test('five corner taps within 1.8 s open the PIN pad; four and a pause do not', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  const kose = () => sayfa.mouse.click(1270, 10);
  try {
    for (let i = 0; i < 4; i++) { await kose(); await sayfa.clock.runFor(1000); }
    await sayfa.clock.runFor(1000);
    await kose();
    assert.equal((await acik(sayfa)).pin, false);
    for (let i = 0; i < 4; i++) { await kose(); await sayfa.clock.runFor(1700); }
    assert.equal((await acik(sayfa)).pin, true);

    // No scanning behind the pad; Escape closes it.
    await tara(sayfa, '8690000000005');
    assert.equal((await ekran(sayfa)).panel, 'bos');
    await sayfa.keyboard.press('Escape');
    assert.equal((await acik(sayfa)).pin, false);
  } finally { await baglam.close(); }
});

test('wrong PINs sound and clear after 300 ms, any number of times; the factory PIN opens and warns', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await sayfa.keyboard.press('F10');
    for (let deneme = 1; deneme <= 3; deneme++) {
      await pinGir(sayfa, '1234');
      assert.equal(await dolu(sayfa), 4);
      assert.equal((await sesler(sayfa)).tonlar.length, deneme);
      assert.equal((await sesler(sayfa)).tonlar[deneme - 1].hz, 330);
      await sayfa.clock.runFor(298);
      assert.equal(await dolu(sayfa), 4);
      await sayfa.clock.runFor(2);
      assert.equal(await dolu(sayfa), 0);
    }
    // Keypad buttons: C clears, ← removes one digit.
    for (const t of ['7', '1', 'C', '7', '3', '8', '←', '9']) await sayfa.getByRole('button', { name: t, exact: true }).click();
    assert.equal(await dolu(sayfa), 3);
    await sayfa.getByRole('button', { name: '5', exact: true }).click();
    await sayfa.clock.runFor(1);
    assert.deepEqual(await acik(sayfa), { pin: false, yon: true });
    assert.deepEqual(await bildirimler(sayfa), ['Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.']);
    const surum = await sayfa.evaluate(() => document.getElementById('surumSatiri').textContent);
    assert.equal(surum, 'VELTO Kiosk · 1.1.0 · ZELKA ekosistemi');
  } finally { await baglam.close(); }
});

test('a new PIN is stored only as a salted digest, with or without WebCrypto', async () => {
  // Over https WebCrypto digests; over plain http (like a page loaded from a string) there is no
  // crypto.subtle and the page's own SHA-256 must give the same form.
  for (const guvenli of [true, false]) {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, guvenli });
    const betik = !guvenli;
    try {
      assert.equal(await sayfa.evaluate(() => typeof window.crypto.subtle), guvenli ? 'object' : 'undefined');
      await yoneticiAc(sayfa);
      await sekme(sayfa, 'Ayarlar');
      assert.equal(await sayfa.getAttribute('#ayarPin', 'type'), 'password');
      await alanDegistir(sayfa, '#ayarPin', '12a');
      await alanDegistir(sayfa, '#ayarPin', '2468');
      assert.deepEqual((await bildirimler(sayfa)).slice(1), ['PIN 4 rakam olmalı.', 'PIN güncellendi.']);
      assert.equal(await sayfa.inputValue('#ayarPin'), '');
      const kayit = await sonYazim(sayfa, 'fiyat-ayar');
      assert.ok(ozetTutar(kayit.pin, '2468'), betik ? 'pure-JS digest' : 'WebCrypto digest');
      assert.ok(!(await host(sayfa)).belgeler['fiyat-ayar'].includes('"2468"'));

      await sayfa.keyboard.press('Escape');
      await sayfa.keyboard.press('F10');
      await pinGir(sayfa, '7395');
      assert.deepEqual(await acik(sayfa), { pin: true, yon: false });
      await sayfa.clock.runFor(300);
      await pinGir(sayfa, '2468');
      assert.deepEqual(await acik(sayfa), { pin: false, yon: true });
    } finally { await baglam.close(); }
  }
});

test('a stored four-digit PIN opens the area and leaves the document as a digest at the next save', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ayar: { pin: '1357', ad: 'Dükkan' } });
  try {
    await sayfa.keyboard.press('F10');
    await pinGir(sayfa, '7395');
    assert.equal((await acik(sayfa)).yon, false, 'the factory PIN no longer applies');
    await sayfa.clock.runFor(300);
    await pinGir(sayfa, '1357');
    assert.equal((await acik(sayfa)).yon, true);
    assert.deepEqual(await bildirimler(sayfa), [], 'no factory-PIN warning');
    await sekme(sayfa, 'Ayarlar');
    await sayfa.fill('#ayarAd', 'Dükkan 2');
    await sayfa.clock.runFor(400);
    const kayit = await sonYazim(sayfa, 'fiyat-ayar');
    assert.equal(kayit.ad, 'Dükkan 2');
    assert.ok(ozetTutar(kayit.pin, '1357'));
  } finally { await baglam.close(); }
});

test('the pure-JS SHA-256 matches known vectors and node at every padding boundary', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, {});
  try {
    const vektor = await sayfa.evaluate(() => [
      VELTO.sha256Yedek(''), VELTO.sha256Yedek('abc'),
      VELTO.sha256Yedek('abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq'),
      VELTO.sha256Yedek('a'.repeat(1000000)),
    ]);
    assert.deepEqual(vektor, [
      'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855',
      'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad',
      '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1',
      'cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0',
    ]);
    const bayt = [...crypto.randomBytes(140)];
    const sayfadan = await sayfa.evaluate((b) => b.map((_, n) => VELTO.sha256Yedek(new Uint8Array(b.slice(0, n)))), bayt);
    sayfadan.forEach((h, n) => assert.equal(h, crypto.createHash('sha256').update(Buffer.from(bayt.slice(0, n))).digest('hex'), 'length ' + n));
  } finally { await baglam.close(); }
});

test('number settings are whole numbers within their ranges; closing applies the settings', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ayar: { bilinmeyen: 7 } });
  try {
    await yoneticiAc(sayfa);
    await sekme(sayfa, 'Ayarlar');
    const durumlar = [
      ['#ayarSure', '100', 'sure', 60], ['#ayarSure', '', 'sure', 3], ['#ayarSure', '12', 'sure', 12],
      ['#ayarBos', '5', 'bos', 10], ['#ayarBos', '1000', 'bos', 600], ['#ayarSl', '7.8', 'sl', 7],
    ];
    for (const [secici, deger, ad, beklenen] of durumlar) {
      await alanDegistir(sayfa, secici, deger);
      assert.equal((await sonYazim(sayfa, 'fiyat-ayar'))[ad], beklenen, `${ad} ← ${JSON.stringify(deger)}`);
      assert.equal(await sayfa.inputValue(secici), String(beklenen));
    }
    await sayfa.fill('#ayarAd', ' Yeni Mağaza ');
    await sayfa.selectOption('#ayarRenk', '#16a34a');
    await sayfa.selectOption('#ayarSes', '0');
    await sayfa.clock.runFor(400);
    const kayit = await sonYazim(sayfa, 'fiyat-ayar');
    assert.equal(kayit.ad, ' Yeni Mağaza ');
    assert.equal(kayit.renk, '#16a34a');
    assert.equal(kayit.ses, '0');
    assert.equal(kayit.bilinmeyen, 7, 'unknown keys are kept');
    assert.equal(kayit.pin, undefined);

    assert.equal(await sayfa.evaluate(() => document.getElementById('magaza').textContent), 'Mağazamız', 'applied only on closing');
    await sayfa.getByRole('button', { name: 'Kiosk ekranına dön' }).click();
    assert.equal(await sayfa.evaluate(() => document.getElementById('magaza').textContent), ' Yeni Mağaza ');
    // sure 12 applies to the next lookup
    await tara(sayfa, '8690000000005');
    await sayfa.clock.runFor(11900);
    assert.equal((await ekran(sayfa)).panel, 'sonuc');
    await sayfa.clock.runFor(200);
    assert.equal((await ekran(sayfa)).panel, 'bos');
  } finally { await baglam.close(); }
});

test('administrator import: its own merge rules', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    const metin = [
      'Barkod;Ürün adı;Fiyat;Eski fiyat',
      '8690000000005;;40;99',             // old price only: nothing changes
      '8690000000012;Peynir Tam Yağlı;120;130', // completed code of a stored 12-digit barcode
      '7770000000001;Yeni Çay;55;',
      '7770000000001;Yeni Çay;56;',       // same new barcode: a second product
      ';Adsız fiyatsız;0;',                // skipped
    ].join('\n');
    await sayfa.fill('#aktarMetin', metin);
    assert.equal(await sayfa.textContent('#aktarDurum'), '5 satır okundu');
    await sayfa.getByRole('button', { name: 'Aktar', exact: true }).click();
    await sayfa.clock.runFor(20);
    assert.deepEqual((await bildirimler(sayfa)).slice(1), ['2 ürün eklendi, 1 fiyat güncellendi.']);
    const h = await host(sayfa);
    assert.equal(h.yazimlar.filter((y) => y.ad === 'urunler').length, 1, 'written at once');
    const liste = JSON.parse(h.belgeler.urunler);
    assert.equal(liste.length, 5);
    assert.deepEqual(liste[0], URUNLER[0]);
    assert.equal(liste[1].ad, 'Peynir Tam Yağlı');
    assert.equal(liste[1].fiyat, 120);
    assert.equal(liste[1].eski, 130);
    assert.ok(liste[1].fiyatTarih > 0);
    const yeniler = liste.slice(3);
    assert.deepEqual(yeniler.map((u) => [u.barkod, u.ad, u.fiyat, u.adet]), [['7770000000001', 'Yeni Çay', 55, 1], ['7770000000001', 'Yeni Çay', 56, 1]]);
    assert.notEqual(yeniler[0].id, yeniler[1].id);
    assert.equal(yeniler[0].eklendi, yeniler[0].fiyatTarih);
    assert.equal(await sayfa.inputValue('#aktarMetin'), '');
    assert.equal(await sayfa.textContent('#urunSayisi'), '5');

    // A file that is not UTF-8 is read again as Windows-1254 (Ş = 0xDE, ı = 0xFD in that code page).
    const dosya = Buffer.from('Barkod;\u00dcr\u00fcn ad\u00fd;Fiyat\n1112223334445;\u00deeker;30', 'latin1');
    await sayfa.setInputFiles('#aktarDosya', { name: 'liste.csv', mimeType: 'text/csv', buffer: dosya });
    await sayfa.waitForFunction(() => document.getElementById('aktarMetin').value !== '');
    assert.equal(await sayfa.inputValue('#aktarMetin'), 'Barkod;Ürün adı;Fiyat\n1112223334445;Şeker;30');
    assert.equal(await sayfa.textContent('#aktarDurum'), '1 satır okundu');
  } finally { await baglam.close(); }
});

test('quick price fix finds by barcode or name and marks the price as changed', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await yoneticiAc(sayfa);
    const ipucu = () => sayfa.textContent('#hizliIpucu');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.fill('#hizliAra', 'si');
    assert.equal(await ipucu(), 'Bulunamadı');
    await sayfa.fill('#hizliAra', 'SİMİT');
    assert.equal(await ipucu(), 'Barkodsuz Simit · şu an ₺10,00');
    await sayfa.fill('#hizliAra', ' 8690000000012 ');
    assert.equal(await ipucu(), 'Peynir · şu an ₺100,00');
    await sayfa.fill('#hizliFiyat', '0');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.fill('#hizliFiyat', '1.234,5');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.clock.runFor(20);
    assert.deepEqual((await bildirimler(sayfa)).slice(1), [
      'Ürün ve fiyat seçin.', 'Ürün ve fiyat seçin.',
      'Peynir: ₺1.234,50 (TARSEL\'te “fiyatı değişen” olarak işaretlendi)',
    ]);
    const liste = await sonYazim(sayfa, 'urunler');
    assert.equal(liste[1].fiyat, 1234.5);
    assert.equal(liste[1].eski, 0);
    assert.ok(liste[1].fiyatTarih > 0);
    assert.deepEqual([await sayfa.inputValue('#hizliAra'), await sayfa.inputValue('#hizliFiyat'), await ipucu()], ['', '', '']);

    // A product without barcode is found again by its id.
    await sayfa.fill('#hizliAra', 'simit');
    await sayfa.fill('#hizliFiyat', '12');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.clock.runFor(20);
    assert.equal((await sonYazim(sayfa, 'urunler'))[2].fiyat, 12);
  } finally { await baglam.close(); }
});

// Each of the kiosk's documents, damaged: the kiosk runs, says so once, the host keeps the very
// file aside (not the text that reached the page), and the next save replaces only the document.
const KIOSK_BOZUK = [
  ['urunler', 'truncated', '[{"barkod":"1","ad":"yarım kal', 'Kayıtlı ürün listesi okunamadı'],
  ['urunler', 'wrong type', '{"barkod":"1"}', 'Kayıtlı ürün listesi okunamadı'],
  ['fiyat-ayar', 'truncated', '{"ad":"Köşe Market","pin":"sha', 'Kiosk ayarları okunamadı'],
  ['fiyat-ayar', 'wrong type', '["Köşe Market"]', 'Kiosk ayarları okunamadı'],
  ['fiyat-istatistik', 'truncated', '{"o":{"8690000000005":57},"y":{"12":31', 'Okutma istatistiği okunamadı'],
  ['fiyat-istatistik', 'wrong type', '[57,31]', 'Okutma istatistiği okunamadı'],
];
for (const [ad, ne, bozuk, ileti] of KIOSK_BOZUK) {
  test(`${ad}, ${ne}: kept aside as found, told once, replaced only by the next save`, async () => {
    const belgeler = { urunler: JSON.stringify(URUNLER), [ad]: bozuk };
    const { baglam, sayfa, hatalar } = await kioskAc(tarayici, { belgeler });
    const ayri = ad + '-bozuk-20261215-1000';
    try {
      assert.equal((await host(sayfa)).belgeler[ayri], bozuk);
      assert.deepEqual((await bildirimler(sayfa)).filter((m) => m.includes(ayri)), [ileti + '; özgün hâli “' + ayri + '” adıyla ayrıca saklandı.']);
      // The kiosk works: a scan, and the refresh that finds nothing new says nothing again.
      await tara(sayfa, '8690000000005');
      assert.equal((await ekran(sayfa)).panel, ad === 'urunler' ? 'yok' : 'sonuc');
      await sayfa.evaluate(() => { VELTO.yukleUrun(); });
      await sayfa.clock.runFor(400);
      // The next save of each document: a scan saves the statistics, the import the list, a setting the settings.
      await yoneticiAc(sayfa);
      await sayfa.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n5550000000001;Kalem;7,5');
      await sayfa.getByRole('button', { name: 'Aktar', exact: true }).click();
      await sekme(sayfa, 'Ayarlar');
      await sayfa.fill('#ayarAd', 'Yeni Ad');
      await sayfa.clock.runFor(400);
      const h = await host(sayfa);
      assert.equal(h.belgeler[ayri], bozuk, 'the copy outlives the save');
      assert.ok(h.yazimlar.some((y) => y.ad === ad), 'the document itself was saved');
      assert.ok(!h.yazimlar.some((y) => y.ad.includes('-bozuk-')), 'the copy is the host\'s, not a page write');
      assert.equal(Object.keys(h.belgeler).filter((k) => k.includes('-bozuk-')).length, 1);
      assert.equal((await bildirimler(sayfa)).filter((m) => m.includes(ayri)).length, 1);
      assert.deepEqual(hatalar, []);
    } finally { await baglam.close(); }
  });
}

test('damaged settings keep the factory PIN, and the administrator area says so until it is changed', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ayar: '{"ad":"Köşe","pin":"sha256:00' });
  try {
    await yoneticiAc(sayfa, '7395');
    const uyari = () => sayfa.evaluate(() => { const u = document.getElementById('ayarUyari'); return u.hidden ? null : u.textContent; });
    assert.equal(await uyari(), 'Kayıtlı kiosk ayarları okunamadı; varsayılan ayarlar kullanılıyor. Özgün dosya “fiyat-ayar-bozuk-20261215-1000” adıyla saklandı. ' +
      'Yönetici PIN\'i, Ayarlar sekmesinden değiştirilene kadar fabrika PIN\'idir.');
    await sekme(sayfa, 'Ayarlar');
    await alanDegistir(sayfa, '#ayarPin', '2468');
    await sayfa.waitForFunction(() => !document.getElementById('ayarUyari').textContent.includes('fabrika'));
    assert.equal(await uyari(), 'Kayıtlı kiosk ayarları okunamadı; varsayılan ayarlar kullanılıyor. Özgün dosya “fiyat-ayar-bozuk-20261215-1000” adıyla saklandı.');
  } finally { await baglam.close(); }
  // Readable settings show no warning.
  const k = await kioskAc(tarayici, { urunler: URUNLER, ayar: { ad: 'Köşe' } });
  try {
    await yoneticiAc(k.sayfa, '7395');
    assert.equal(await k.sayfa.evaluate(() => document.getElementById('ayarUyari').hidden), true);
  } finally { await k.baglam.close(); }
});

test('without the host the unreadable list is kept aside in local storage', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, {
    host: false, betik: () => { if (!localStorage.getItem('zk.urunler')) localStorage.setItem('zk.urunler', '{bozuk'); },
  });
  try {
    await yoneticiAc(sayfa);
    await sayfa.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n5550000000001;Kalem;7,5');
    await sayfa.getByRole('button', { name: 'Aktar', exact: true }).click();
    await sayfa.waitForFunction(() => JSON.parse(localStorage.getItem('zk.urunler') || 'null') !== null);
    const d = await sayfa.evaluate(() => ({ yedek: localStorage.getItem('zk.urunler-bozuk-20261215-1000'), liste: JSON.parse(localStorage.getItem('zk.urunler')) }));
    assert.equal(d.yedek, '{bozuk');
    assert.deepEqual(d.liste.map((u) => u.ad), ['Kalem']);
  } finally { await baglam.close(); }
});

test('statistics: ordered view, reset, and the failed-codes export text', async () => {
  const ist = { o: { '869000000001': 2, '8690000000005': 5, '4440000000000': 2 }, y: { 123: 2, ABC: 1 } };
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ist });
  const motor = [];
  sayfa.on('dialog', (d) => { motor.push(d.message()); d.dismiss(); });
  try {
    await yoneticiAc(sayfa);
    await sekme(sayfa, 'İstatistik');
    const tablo = () => sayfa.evaluate(() => [...document.querySelectorAll('#istTablo tr')].map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.deepEqual(await tablo(), [['Süt', '8690000000005', '5'], ['Peynir', '869000000001', '2'], ['—', '4440000000000', '2']]);
    assert.equal(await sayfa.textContent('#istBasarisiz'), '123, ABC');

    await sayfa.getByRole('button', { name: 'Bulunamayanları dışa aktar' }).click();
    await sayfa.clock.runFor(20);
    assert.deepEqual((await host(sayfa)).disaKayitlar, [{ ad: 'bulunamayan-barkodlar.csv', icerik: 'Barkod;Okutma\r\n123;2\r\nABC;1' }]);
    assert.deepEqual((await bildirimler(sayfa)).slice(1), ['Kaydedildi: /home/kullanici/Documents/ZELKA/bulunamayan-barkodlar.csv']);

    // The page's own card asks; "Vazgeç" changes nothing, "Sıfırla" empties.
    await sayfa.getByRole('button', { name: 'İstatistiği sıfırla' }).click();
    assert.equal(await onayMetni(sayfa), 'İstatistik sıfırlansın mı?');
    await sayfa.getByRole('button', { name: 'Vazgeç', exact: true }).click();
    await sayfa.clock.runFor(400);
    assert.equal(await onayMetni(sayfa), null);
    assert.equal(await sayfa.textContent('#istBasarisiz'), '123, ABC');
    await sayfa.getByRole('button', { name: 'İstatistiği sıfırla' }).click();
    await sayfa.getByRole('button', { name: 'Sıfırla', exact: true }).click();
    await sayfa.clock.runFor(20);
    assert.deepEqual(motor, [], 'no dialog of the engine');
    assert.deepEqual(await sonYazim(sayfa, 'fiyat-istatistik'), { o: {}, y: {} });
    assert.deepEqual(await tablo(), [['Henüz okutma yok.']]);
    assert.equal(await sayfa.textContent('#istBasarisiz'), 'yok');
  } finally { await baglam.close(); }
});

test('failed codes that would break a CSV row or run as a formula are exported quoted or defused', async () => {
  // A code typed at the kiosk may hold a comma or a tab: a spreadsheet opening the file with
  // that separator would start a cell there.
  const ist = { o: {}, y: { '=HYPERLINK("x")': 1, 'a;b': 2, '-5+3': 1, '869': 4, '1,=HYPERLINK(A1)': 1, 'x\t@SUM(A1)': 3 } };
  const { baglam, sayfa } = await kioskAc(tarayici, { ist });
  try {
    await yoneticiAc(sayfa);
    await sekme(sayfa, 'İstatistik');
    await sayfa.getByRole('button', { name: 'Bulunamayanları dışa aktar' }).click();
    await sayfa.clock.runFor(20);
    assert.equal((await host(sayfa)).disaKayitlar[0].icerik,
      'Barkod;Okutma\r\n869;4\r\n"\'=HYPERLINK(""x"")";1\r\n"a;b";2\r\n\'-5+3;1\r\n1,\'=HYPERLINK(A1);1\r\nx\t\'@SUM(A1);3');
  } finally { await baglam.close(); }
});

test('slide editor, ticker text, full screen and closing the program', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  const motor = [];
  sayfa.on('dialog', (d) => { motor.push(d.message()); d.dismiss(); });
  try {
    await yoneticiAc(sayfa);
    await sekme(sayfa, 'Kampanyalar');
    await sayfa.getByRole('button', { name: '+ Slayt ekle' }).click();
    await sayfa.getByPlaceholder('Başlık').nth(1).fill('Bayram <indirimi>');
    await sayfa.getByRole('button', { name: '×' }).first().click();
    await sayfa.uncheck('#otoKutu');
    await sayfa.fill('#kayanMetin', 'Bir\nİki');
    await sayfa.clock.runFor(400);
    const kayit = await sonYazim(sayfa, 'fiyat-ayar');
    assert.deepEqual(kayit.slaytlar, [{ e: 'Kampanya', b: 'Bayram <indirimi>', a: '' }]);
    assert.equal(kayit.oto, false);
    assert.equal(kayit.kayan, 'Bir\nİki');

    await sayfa.getByRole('button', { name: 'Tam ekran aç / kapat' }).click();
    assert.equal((await host(sayfa)).tamEkranCagri, 1);
    await sayfa.getByRole('button', { name: 'Programı kapat' }).click();
    assert.equal(await onayMetni(sayfa), 'VELTO kapatılsın mı?');
    await sayfa.keyboard.press('Escape');
    assert.equal(await onayMetni(sayfa), null);
    assert.equal((await host(sayfa)).kapatildi, false, 'Escape answers no');
    assert.equal(await sayfa.evaluate(() => !document.getElementById('yonetim').hidden), true, 'and leaves the area open');
    await sayfa.getByRole('button', { name: 'Programı kapat' }).click();
    await sayfa.getByRole('button', { name: 'Kapat', exact: true }).click();
    await sayfa.clock.runFor(20);
    assert.equal((await host(sayfa)).kapatildi, true);
    assert.deepEqual(motor, [], 'no dialog of the engine');
  } finally { await baglam.close(); }
});
