'use strict';
// Kiosk administration: the way in, the PIN and its stored form, settings, import, quick fix,
// statistics and its export, and the unreadable-list mend.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { tarayiciAc } = require('../lib/tarayici.js');
const { BASLANGIC, kioskAc, ekran, tara, host, sesler, sonYazim, urun } = require('./velto-ortam.js');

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

// Opens the administrator area and starts from the products tab, as these tests expect (on the
// factory PIN the area itself opens on the PIN setting).
async function yoneticiAc(sayfa, pin = '7395') {
  await sayfa.keyboard.press('F10');
  await pinGir(sayfa, pin);
  assert.deepEqual(await acik(sayfa), { pin: false, yon: true });
  await sekme(sayfa, 'Ürünler');
}

const FABRIKA_UYARISI = 'PIN kodu değiştirilmeli: kiosk hâlâ fabrika PIN\'iyle açılıyor. Yeni 4 haneli PIN\'i Ayarlar\'daki alana girin.';
const padMetni = (sayfa) => sayfa.textContent('#pinBekle');
const acikSekme = (sayfa) => sayfa.evaluate(() => ['urunlerSekme', 'kampanyaSekme', 'istSekme', 'ayarSekme'].filter((id) => !document.getElementById(id).hidden));

// The question of the page's confirmation card, or null when it is closed.
const onayMetni = (sayfa) => sayfa.evaluate(() => (document.getElementById('onay').hidden ? null : document.getElementById('onayMetin').textContent));

async function sekme(sayfa, ad) { await sayfa.getByRole('button', { name: ad, exact: true }).click(); }

async function alanDegistir(sayfa, secici, deger) {
  await sayfa.fill(secici, deger);
  await sayfa.dispatchEvent(secici, 'change');
  await sayfa.clock.runFor(400);
}

// The stored PIN must be "pbkdf2-sha256:600000:<salt>:<PBKDF2-HMAC-SHA-256(PIN, salt)>",
// checked here independently.
function ozetTutar(kayit, pin) {
  const m = /^pbkdf2-sha256:600000:([0-9a-f]{32}):([0-9a-f]{64})$/.exec(kayit);
  assert.ok(m, 'digest form: ' + kayit);
  return crypto.pbkdf2Sync(pin, Buffer.from(m[1], 'hex'), 600000, 32, 'sha256').toString('hex') === m[2];
}

// The digest form of kiosks set up before: "sha256:<salt>:<SHA-256(salt bytes, PIN)>".
function eskiOzet(pin) {
  const tuz = crypto.randomBytes(16);
  return 'sha256:' + tuz.toString('hex') + ':' + crypto.createHash('sha256').update(Buffer.concat([tuz, Buffer.from(pin)])).digest('hex');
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

test('wrong PINs sound and clear after 300 ms; from the third the pad waits 5 s, doubling; the factory PIN opens on its setting', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await sayfa.keyboard.press('F10');
    assert.equal(await padMetni(sayfa), 'PIN kodunu girin');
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
    // The third wrong PIN: the pad says how long it waits, counting down, and takes no digit.
    assert.equal(await padMetni(sayfa), 'Çok sayıda hatalı deneme. Bekleyin: 0:05');
    // Written at once: the verdict came 300 ms ago.
    const simdi = await sayfa.evaluate(() => Date.now());
    assert.deepEqual(await sonYazim(sayfa, 'fiyat-kilit'), { hatali: 3, sonraki: simdi - 300 + 5000 });
    await sayfa.clock.runFor(1000);
    assert.equal(await padMetni(sayfa), 'Çok sayıda hatalı deneme. Bekleyin: 0:04');
    for (const r of '7395') await sayfa.keyboard.press(r);
    await sayfa.getByRole('button', { name: '7', exact: true }).click({ force: true });
    assert.equal(await dolu(sayfa), 0);
    assert.equal((await acik(sayfa)).yon, false);
    await sayfa.clock.runFor(3699);
    assert.match(await padMetni(sayfa), /Bekleyin: 0:01$/);
    await sayfa.clock.runFor(1);
    assert.equal(await padMetni(sayfa), 'PIN kodunu girin');
    // A fourth wrong one: twice as long.
    await pinGir(sayfa, '0000');
    await sayfa.clock.runFor(300);
    assert.equal(await padMetni(sayfa), 'Çok sayıda hatalı deneme. Bekleyin: 0:10');
    assert.equal((await sonYazim(sayfa, 'fiyat-kilit')).hatali, 4);
    await sayfa.clock.runFor(9700);
    // Keypad buttons: C clears, ← removes one digit.
    for (const t of ['7', '1', 'C', '7', '3', '8', '←', '9']) await sayfa.getByRole('button', { name: t, exact: true }).click();
    assert.equal(await dolu(sayfa), 3);
    await sayfa.getByRole('button', { name: '5', exact: true }).click();
    await sayfa.clock.runFor(1);
    assert.deepEqual(await acik(sayfa), { pin: false, yon: true });
    assert.deepEqual(await sonYazim(sayfa, 'fiyat-kilit'), { hatali: 0, sonraki: 0 });
    // Still on the factory PIN: the area opens on the PIN setting, the field ready to type in.
    assert.deepEqual(await bildirimler(sayfa), [FABRIKA_UYARISI]);
    assert.deepEqual(await acikSekme(sayfa), ['ayarSekme']);
    assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'ayarPin');
    assert.equal(await sayfa.isVisible('#pinUyari'), true);
    const surum = await sayfa.evaluate(() => document.getElementById('surumSatiri').textContent);
    assert.equal(surum, 'VELTO Kiosk · 1.1.0 · ZELKA ekosistemi');
    // Typed right there, a new PIN takes the warning away.
    await sayfa.keyboard.type('2468');
    await sayfa.keyboard.press('Tab');
    await sayfa.waitForFunction(() => document.getElementById('pinUyari').hidden);
    assert.ok(ozetTutar((await sonYazim(sayfa, 'fiyat-ayar')).pin, '2468'));
  } finally { await baglam.close(); }
});

test('the wait after wrong PINs outlasts a restart, and never exceeds 5 minutes', async () => {
  const acilis = BASLANGIC + 1000 + 20;   // the page's clock when the pad is opened
  const durumlar = [
    // [stored lock, what the pad says when opened, ms on which it still waits, ms by which it takes digits]
    [{ hatali: 3, sonraki: acilis + 4000 }, '0:04', 3999, 4000],
    [{ hatali: 9, sonraki: acilis + 200000 }, '3:20', 199999, 200000],
    [{ hatali: 40, sonraki: BASLANGIC + 86400000 }, '5:00', 299000, 300000],   // a clock set back, an edited file
    [{ hatali: 2, sonraki: 0 }, null, 0, 0],
    ['bozuk', null, 0, 0],
  ];
  for (const [kilit, metin, bekliyor, bitti] of durumlar) {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, belgeler: { 'fiyat-kilit': typeof kilit === 'string' ? kilit : JSON.stringify(kilit) } });
    try {
      await sayfa.keyboard.press('F10');
      if (metin) {
        assert.equal(await padMetni(sayfa), 'Çok sayıda hatalı deneme. Bekleyin: ' + metin, JSON.stringify(kilit));
        await sayfa.clock.runFor(bekliyor);
        for (const r of '7395') await sayfa.keyboard.press(r);
        assert.equal(await dolu(sayfa), 0);
        assert.equal((await acik(sayfa)).yon, false);
        await sayfa.clock.runFor(bitti - bekliyor);
      }
      assert.equal(await padMetni(sayfa), 'PIN kodunu girin', JSON.stringify(kilit));
      if (kilit.hatali === 2) {
        // Two wrong ones were counted before the restart: the next wrong one is the third.
        await pinGir(sayfa, '1111');
        await sayfa.clock.runFor(300);
        assert.match(await padMetni(sayfa), /Bekleyin: 0:05$/);
        await sayfa.clock.runFor(4700);
      }
      await pinGir(sayfa, '7395');
      assert.deepEqual(await acik(sayfa), { pin: false, yon: true }, JSON.stringify(kilit));
    } finally { await baglam.close(); }
  }
});

test('a new PIN is stored only as a slow salted digest, with or without WebCrypto, and written at once', async () => {
  // Over https WebCrypto derives; over plain http (like a page loaded from a string) there is
  // no crypto.subtle and the page's own PBKDF2 must give the same form.
  for (const guvenli of [true, false]) {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, guvenli });
    const betik = !guvenli;
    try {
      assert.equal(await sayfa.evaluate(() => typeof window.crypto.subtle), guvenli ? 'object' : 'undefined');
      await yoneticiAc(sayfa);
      await sekme(sayfa, 'Ayarlar');
      assert.equal(await sayfa.getAttribute('#ayarPin', 'type'), 'password');
      await alanDegistir(sayfa, '#ayarPin', '12a');
      await sayfa.fill('#ayarPin', '2468');
      await sayfa.dispatchEvent('#ayarPin', 'change');
      // No debounce for the PIN: the write is there before any timer runs.
      await sayfa.waitForFunction(() => (window.__host.belgeler['fiyat-ayar'] || '').includes('pbkdf2-sha256:'));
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
      // Not the factory PIN any more: no new warning (the one shown is from the first opening).
      assert.equal((await bildirimler(sayfa)).filter((b) => b === FABRIKA_UYARISI).length, 1);
      assert.equal(await sayfa.isVisible('#pinUyari'), false);
    } finally { await baglam.close(); }
  }
});

test('a PIN stored in the clear becomes its digest as the kiosk starts; an old digest is renewed at the next right PIN', async () => {
  for (const [ad, pin] of [['clear', '1357'], ['old digest', eskiOzet('1357')]]) {
    const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER, ayar: { pin, ad: 'Dükkan' } });
    try {
      if (ad === 'clear') {
        // At once, before anyone types a PIN or changes a setting.
        await sayfa.waitForFunction(() => (window.__host.belgeler['fiyat-ayar'] || '').includes('pbkdf2-sha256:'));
        const kayit = await sonYazim(sayfa, 'fiyat-ayar');
        assert.ok(ozetTutar(kayit.pin, '1357'), ad);
        assert.equal(kayit.ad, 'Dükkan');
        assert.ok(!(await host(sayfa)).belgeler['fiyat-ayar'].includes('1357'));
      } else {
        assert.equal((await sonYazim(sayfa, 'fiyat-ayar')).pin, pin, 'an old digest stays until the right PIN');
      }
      await sayfa.keyboard.press('F10');
      await pinGir(sayfa, '7395');
      assert.equal((await acik(sayfa)).yon, false, 'the factory PIN no longer applies');
      await sayfa.clock.runFor(300);
      await pinGir(sayfa, '1357');
      assert.equal((await acik(sayfa)).yon, true, ad);
      assert.deepEqual(await bildirimler(sayfa), [], 'no factory-PIN warning');
      assert.deepEqual(await acikSekme(sayfa), ['urunlerSekme']);
      await sayfa.waitForFunction(() => (window.__host.belgeler['fiyat-ayar'] || '').includes('pbkdf2-sha256:'));
      assert.ok(ozetTutar((await sonYazim(sayfa, 'fiyat-ayar')).pin, '1357'), ad);
      await sekme(sayfa, 'Ayarlar');
      await sayfa.fill('#ayarAd', 'Dükkan 2');
      await sayfa.clock.runFor(400);
      const kayit = await sonYazim(sayfa, 'fiyat-ayar');
      assert.equal(kayit.ad, 'Dükkan 2');
      assert.ok(ozetTutar(kayit.pin, '1357'));
    } finally { await baglam.close(); }
  }
});

test('the page\'s own PBKDF2 gives what node gives', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, {});
  try {
    const tuz = [...crypto.randomBytes(16)];
    for (const [pin, tur] of [['1234', 1], ['0000', 2], ['7395', 1000], ['2468', 600000]]) {
      const sayfadan = await sayfa.evaluate(([p, t, n]) => VELTO.pbkdf2Yedek(p, new Uint8Array(t), n), [pin, tuz, tur]);
      assert.equal(sayfadan, crypto.pbkdf2Sync(pin, Buffer.from(tuz), tur, 32, 'sha256').toString('hex'), `${pin} × ${tur}`);
    }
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
  // A PIN of no stored form is no PIN: reported as damaged, never silently the factory one.
  ['fiyat-ayar', 'an invalid PIN', '{"ad":"Köşe Market","pin":"12345"}', 'Kiosk ayarları okunamadı'],
  ['fiyat-ayar', 'a PIN of another type', '{"ad":"Köşe Market","pin":{"sha256":"00"}}', 'Kiosk ayarları okunamadı'],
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
