'use strict';
// Kiosk lookup: scanner input, the barcode index, result and not-found panels, sounds, statistics.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc } = require('../lib/tarayici.js');
const { kioskAc, ekran, tara, sesler, sonYazim, urun } = require('./velto-ortam.js');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const URUNLER = [
  urun('8690000000005', 'Tam Yağlı Süt', 42.5, { eski: 50, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A3', kategori: 'Süt ürünleri' }),
  urun('869000000001', 'Beyaz Peynir', 45, { birim: 'g', miktar: 1500 }),
  urun('0123456789012', 'İthal Çikolata', 30, { eski: 30 }),
  urun('ABC-123', '<img src=x onerror="window.__xss=1">Kraker', 12.9),
];

async function ac(secenek = {}) {
  return kioskAc(tarayici, { urunler: URUNLER, ...secenek });
}

test('Enter and the 250 ms timer each look a code up once; short bursts are discarded', async () => {
  const { baglam, sayfa, hatalar } = await ac();
  try {
    await tara(sayfa, '8690000000005');
    assert.equal((await ekran(sayfa)).ad, 'Tam Yağlı Süt');
    await sayfa.clock.runFor(400);
    assert.deepEqual((await sonYazim(sayfa, 'fiyat-istatistik')).o, { '8690000000005': 1 }, 'the later buffer timer finds nothing');

    // Without Enter: shown 250 ms after the last character.
    await tara(sayfa, '869000000001', { enter: false });
    await sayfa.clock.runFor(249);
    assert.equal((await ekran(sayfa)).ad, 'Tam Yağlı Süt');
    await sayfa.clock.runFor(2);
    assert.equal((await ekran(sayfa)).ad, 'Beyaz Peynir');

    // Five characters without Enter are slow typing: nothing happens and nothing is counted.
    await sayfa.clock.runFor(9000);
    await tara(sayfa, '12345', { enter: false });
    await sayfa.clock.runFor(1000);
    assert.equal((await ekran(sayfa)).panel, 'bos');
    assert.deepEqual((await sonYazim(sayfa, 'fiyat-istatistik')).y, {});
    assert.equal((await sesler(sayfa)).tonlar.length, 2);
    assert.deepEqual(hatalar, []);
  } finally { await baglam.close(); }
});

test('codes are found in every form a scanner may read them', async () => {
  const { baglam, sayfa } = await ac();
  try {
    const durumlar = [
      ['8690 0000 00005', 'Tam Yağlı Süt'],    // spaces are removed
      ['869000000001', 'Beyaz Peynir'],         // stored 12-digit code
      ['8690000000012', 'Beyaz Peynir'],        // its check-digit-completed form
      ['0869000000001', 'Beyaz Peynir'],        // "0" + 12 digits, tried without the zero
      ['123456789012', 'İthal Çikolata'],       // UPC-A reading of a stored "0…" EAN-13
      ['ABC-123', '<img src=x onerror="window.__xss=1">Kraker'],
      ['8690000000013', null],                  // near miss stays a miss
      ['869000000000', null],
    ];
    for (const [kod, ad] of durumlar) {
      await tara(sayfa, kod);
      const e = await ekran(sayfa);
      assert.equal(e.panel, ad ? 'sonuc' : 'yok', kod);
      if (ad) assert.equal(e.ad, ad, kod);
    }
    assert.equal(await sayfa.evaluate(() => document.querySelector('#sonucPanel img')), null);
    assert.equal(await sayfa.evaluate(() => window.__xss), undefined);
    await sayfa.clock.runFor(400);
    const ist = await sonYazim(sayfa, 'fiyat-istatistik');
    // Hits count under the stored barcode, misses under the scanned code.
    assert.deepEqual(ist.o, { '8690000000005': 1, '869000000001': 3, '0123456789012': 1, 'ABC-123': 1 });
    assert.deepEqual(ist.y, { '8690000000013': 1, '869000000000': 1 });
  } finally { await baglam.close(); }
});

test('the newest lookup owns the screen for its full time', async () => {
  const { baglam, sayfa } = await ac();
  try {
    // Two hits 3 s apart with sure 8: the second stays 8 s from its own scan.
    await tara(sayfa, '8690000000005');
    await sayfa.clock.runFor(3000);
    await tara(sayfa, '869000000001');
    await sayfa.clock.runFor(7900);
    assert.equal((await ekran(sayfa)).ad, 'Beyaz Peynir');
    await sayfa.clock.runFor(200);
    assert.equal((await ekran(sayfa)).panel, 'bos');

    // A miss, then a hit within 4.5 s: the hit is not cut short by the miss's timer.
    await tara(sayfa, '999999');
    assert.equal((await ekran(sayfa)).panel, 'yok');
    await sayfa.clock.runFor(4400);
    assert.equal((await ekran(sayfa)).panel, 'yok');
    await sayfa.clock.runFor(200);
    assert.equal((await ekran(sayfa)).panel, 'bos');
    await tara(sayfa, '999999');
    await sayfa.clock.runFor(2000);
    await tara(sayfa, '8690000000005');
    await sayfa.clock.runFor(7900);
    assert.equal((await ekran(sayfa)).panel, 'sonuc');
    await sayfa.clock.runFor(200);
    assert.equal((await ekran(sayfa)).panel, 'bos');
  } finally { await baglam.close(); }
});

test('the result panel shows chips, discount, unit price and the countdown', async () => {
  const { baglam, sayfa } = await ac({ ayar: { sure: 12 } });
  const panel = () => sayfa.evaluate(() => ({
    cipler: [...document.querySelectorAll('#cipler .cip')].map((c) => c.textContent),
    fiyat: document.getElementById('fiyat').textContent,
    rozet: document.getElementById('rozet')?.textContent ?? null,
    eski: document.getElementById('eskiFiyat')?.textContent ?? null,
    birim: document.getElementById('birimFiyat')?.textContent ?? null,
    indirim: document.getElementById('sonucPanel').classList.contains('indirimde'),
    sayac: document.getElementById('geriSayim').getAnimations().map((a) => a.effect.getTiming().duration),
  }));
  try {
    await tara(sayfa, '8690000000005');
    assert.deepEqual(await panel(), {
      cipler: ['1 lt', 'Menşe: Türkiye', 'Reyon A3', 'Süt ürünleri'],
      fiyat: '42,50 ₺', rozet: '%15 İNDİRİM', eski: '₺50,00', birim: '₺42,50 / lt', indirim: true, sayac: [12000],
    });
    await tara(sayfa, '869000000001');
    assert.deepEqual(await panel(), {
      cipler: ['1.500 g'], fiyat: '45,00 ₺', rozet: null, eski: null, birim: '₺30,00 / kg', indirim: false, sayac: [12000],
    });
    await tara(sayfa, '0123456789012'); // old price equal to the price: no discount
    const p = await panel();
    assert.equal(p.rozet, null);
    assert.equal(p.eski, null);
    assert.equal(p.indirim, false);
  } finally { await baglam.close(); }
});

test('sounds: one audio context made at start and reused, good and bad tones, silence with ses "0"', async () => {
  let k = await ac();
  try {
    // Made before the first scan, so that the first customer waits no longer than the others.
    assert.deepEqual(await sesler(k.sayfa), { baglam: 1, tonlar: [] });
    await tara(k.sayfa, '8690000000005');
    await tara(k.sayfa, '111111');
    await tara(k.sayfa, '869000000001');
    const s = await sesler(k.sayfa);
    assert.equal(s.baglam, 1);
    assert.deepEqual(s.tonlar, [
      { hz: 1320, sn: 0.09, kazanc: 0.08, tur: 'sine' },
      { hz: 330, sn: 0.25, kazanc: 0.08, tur: 'sine' },
      { hz: 1320, sn: 0.09, kazanc: 0.08, tur: 'sine' },
    ]);
  } finally { await k.baglam.close(); }

  k = await ac({ ayar: { ses: '0' } });
  try {
    await tara(k.sayfa, '8690000000005');
    await tara(k.sayfa, '111111');
    await k.sayfa.keyboard.press('F10');
    await k.sayfa.keyboard.type('0000');
    await k.sayfa.clock.runFor(400);
    assert.deepEqual(await sesler(k.sayfa), { baglam: 0, tonlar: [] });
  } finally { await k.baglam.close(); }
});

test('a 5 000-key burst of any keys neither freezes nor breaks the kiosk', async () => {
  const { baglam, sayfa, hatalar } = await ac();
  try {
    await sayfa.evaluate(() => {
      const tuslar = ['a', 'ş', 'İ', 'ğ', '7', ' ', 'Shift', 'Control', 'Tab', 'Dead', 'ArrowLeft', 'Backspace', '\u0000', '€', 'Ж', '漢'];
      for (let i = 0; i < 5000; i++) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: tuslar[i % tuslar.length], bubbles: true, cancelable: true }));
      }
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
    });
    assert.equal((await ekran(sayfa)).panel, 'bos', 'an overlong burst is not a code');
    await sayfa.keyboard.type('x'.repeat(100), { delay: 0 });
    await sayfa.clock.runFor(300);
    assert.equal((await ekran(sayfa)).panel, 'bos');
    assert.equal(await sayfa.evaluate(() => document.getElementById('tarayici').value), '');

    // Still exact afterwards.
    await tara(sayfa, '8690000000005');
    assert.equal((await ekran(sayfa)).ad, 'Tam Yağlı Süt');
    await sayfa.clock.runFor(400);
    const ist = await sonYazim(sayfa, 'fiyat-istatistik');
    assert.deepEqual(ist, { o: { '8690000000005': 1 }, y: {} });
    const olcu = await sayfa.evaluate(() => ({
      g: document.documentElement.scrollWidth, e: innerWidth, tampon: VELTO.durum().tamponSiniri,
    }));
    assert.ok(olcu.g <= olcu.e, 'nothing pushes the screen wider');
    assert.ok(olcu.tampon <= 64);
    assert.deepEqual(hatalar, []);

    // The focus keeper brings the hidden scanner field back after a touch elsewhere.
    const odak = () => sayfa.evaluate(() => document.activeElement && document.activeElement.id);
    assert.equal(await odak(), 'tarayici');
    await sayfa.evaluate(() => document.activeElement.blur());
    await sayfa.clock.runFor(1500);
    assert.equal(await odak(), 'tarayici');
  } finally { await baglam.close(); }
});

test('damaged or missing documents start empty without breaking lookups', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: '{bozuk', ayar: '[1,', ist: '{"y":{"1":2}}' });
  try {
    await tara(sayfa, '8690000000005');
    assert.equal((await ekran(sayfa)).panel, 'yok');
    await sayfa.clock.runFor(400);
    assert.deepEqual(await sonYazim(sayfa, 'fiyat-istatistik'), { o: {}, y: { '8690000000005': 1 } });
    assert.equal(await sayfa.evaluate(() => document.getElementById('magaza').textContent), 'Mağazamız');
  } finally { await baglam.close(); }
});

test('the catalogue is read again every minute', async () => {
  const { baglam, sayfa } = await ac();
  try {
    await sayfa.evaluate(() => {
      const l = JSON.parse(window.__host.belgeler.urunler);
      l[0].fiyat = 39.9;
      l.push({ barkod: '7000000', ad: 'Yeni Ürün', fiyat: 5 });
      window.__host.belgeler.urunler = JSON.stringify(l);
    });
    await tara(sayfa, '70000009');
    assert.equal((await ekran(sayfa)).panel, 'yok');
    await sayfa.clock.runFor(60000);
    await tara(sayfa, '70000009'); // EAN-8 completed from the stored 7 digits
    assert.equal((await ekran(sayfa)).ad, 'Yeni Ürün');
    await tara(sayfa, '8690000000005');
    assert.equal(await sayfa.evaluate(() => document.getElementById('fiyat').textContent), '39,90 ₺');
  } finally { await baglam.close(); }
});

test('every product of a large list is found under the list\'s last entry for each of its codes', async () => {
  // Enough products for several lots and growths of the code table; two barcodes whose digests
  // the table cannot tell apart; entries of every shape a stored list may hold.
  const liste = [];
  for (let i = 0; i < 6000; i++) liste.push(urun('869' + (2000000000 + i), 'Ürün ' + i, 1 + i / 100));
  liste.splice(1000, 0,
    urun('8691000667786', 'Çarpışan A', 10), urun('8691001526240', 'Çarpışan B', 11),
    null, 5, 'metin', [1, 2], { ad: 'Barkodsuz', fiyat: 3 },
    { barkod: 8690000000005, ad: 'Sayı barkod', fiyat: 4 },
    urun('  4006381333931 ', 'Boşluklu', 5), urun('7000000', 'Eksik EAN-8', 6),
    urun('ESC-1', 'Tırnak "çift" \\ ters \u00e7', 7),
    urun('8693000000006', 'İlk kayıt', 8));
  liste.push(urun('8691000667786', 'Çarpışan A yeni', 12), urun('8693000000006', 'Son kayıt', 9));
  const { baglam, sayfa, hatalar } = await kioskAc(tarayici, { urunler: liste });
  try {
    const durumlar = [
      ['8691000667786', 'Çarpışan A yeni'], ['8691001526240', 'Çarpışan B'],
      ['8690000000005', 'Sayı barkod'], ['4006381333931', 'Boşluklu'], ['  4006381333931 ', 'Boşluklu'],
      ['7000000', 'Eksik EAN-8'], ['70000009', 'Eksik EAN-8'], ['ESC-1', 'Tırnak "çift" \\ ters \u00e7'],
      ['8693000000006', 'Son kayıt'], ['Barkodsuz', null], ['5', null], ['metin', null], ['8691000667785', null],
    ];
    for (let i = 0; i < 6000; i += 59) durumlar.push(['869' + (2000000000 + i), 'Ürün ' + i]);
    const bulunan = await sayfa.evaluate((d) => d.map(([kod]) => {
      const r = VELTO.goster(kod);
      return r && r.tur === 'o' ? document.getElementById('sonucAd').textContent : null;
    }), durumlar);
    assert.deepEqual(bulunan, durumlar.map(([, ad]) => ad));
    const d = await sayfa.evaluate(() => VELTO.durum());
    assert.equal(d.urun, liste.length);
    // 6000 generated, A, B, the number, the spaced one (and its trimmed form), EAN-8 (and completed), ESC-1, 8693…
    assert.equal(d.kod, 6000 + 2 + 1 + 2 + 2 + 1 + 1);
    assert.equal(await sayfa.evaluate(() => VELTO.indeksle()), d.kod);
    assert.equal(await sayfa.evaluate(() => VELTO.goster('8691000667786').kod), '8691000667786');
    assert.deepEqual(hatalar, []);
  } finally { await baglam.close(); }
});

// Keys as the engine hands them to the page, with their own event times (ms): what a busy page or
// machine does to a scan is deliver its keys late and together, which only these times reveal.
function tuslar(sayfa, metin, bas, aralik = 5) {
  return sayfa.evaluate(({ metin, bas, aralik }) => {
    [...metin].forEach((k, i) => {
      const e = new KeyboardEvent('keydown', { key: k === '\n' ? 'Enter' : k, bubbles: true, cancelable: true });
      Object.defineProperty(e, 'timeStamp', { value: bas + i * aralik });
      document.dispatchEvent(e);
    });
  }, { metin, bas, aralik });
}

test('scanner timing follows the keys\' own times, whenever the page gets to them', async () => {
  // Each case: steps of ['tus', text ('\n' is Enter), time of the first key, gap] and
  // ['saat', ms] (time passes, timers on time) or ['ileri', ms] (the page was held up: timers
  // fire late, once); then what the screen shows, what was counted and the tones played (a
  // fragment looked up too early would sound the low tone first).
  const durumlar = [
    ['a scan whose last keys were held up after the buffer time ran out',
      [['tus', '8690000', 1000], ['saat', 300], ['tus', '000005\n', 1035]], 'Tam Yağlı Süt', { '8690000000005': 1 }, {}, [330, 1320]],
    ['its first three keys alone before the hold-up',
      [['tus', '869', 1000], ['saat', 300], ['tus', '0000000005\n', 1015]], 'Tam Yağlı Süt', { '8690000000005': 1 }, {}, [1320]],
    ['the page itself held up past the buffer time',
      [['tus', '8690000', 1000], ['ileri', 2000], ['tus', '000005\n', 1035]], 'Tam Yağlı Süt', { '8690000000005': 1 }, {}, [1320]],
    ['a scanner without Enter, two codes delivered together',
      [['tus', '8690000000005', 1000], ['tus', '869000000001', 1500], ['saat', 300]], 'Beyaz Peynir', { '8690000000005': 1, '869000000001': 1 }, {}, [1320, 1320]],
    ['slow typing: keys 300 ms apart, delivered at once, then Enter late',
      [['tus', '86900000', 1000, 300], ['tus', '\n', 3400], ['saat', 300]], null, {}, {}, []],
    ['slow typing with the clock running between keys',
      [['tus', '8', 1000], ['saat', 300], ['tus', '6', 1300], ['saat', 300], ['tus', '9', 1600], ['saat', 300], ['tus', '0', 1900], ['saat', 300],
        ['tus', '1', 2200], ['saat', 300], ['tus', '2', 2500], ['saat', 300], ['tus', '\n', 2800]], null, {}, {}, []],
    ['Enter after the gap finds the buffer already over',
      [['tus', '8690000000005', 1000], ['tus', '\n', 1400], ['saat', 300]], 'Tam Yağlı Süt', { '8690000000005': 1 }, {}, [1320]],
    ['a real miss is still counted under the code scanned',
      [['tus', '869000', 1000], ['saat', 300], ['tus', '7777\n', 1400]], null, {}, { 869000: 1, 7777: 1 }, [330, 330]],
  ];
  for (const [ne, adimlar, ad, o, y, tonlar] of durumlar) {
    const { baglam, sayfa, hatalar } = await ac();
    try {
      for (const a of adimlar) {
        if (a[0] === 'tus') await tuslar(sayfa, a[1], a[2], a[3]);
        else if (a[0] === 'saat') await sayfa.clock.runFor(a[1]);
        else await sayfa.clock.fastForward(a[1]);
      }
      await sayfa.clock.runFor(400);
      const e = await ekran(sayfa);
      if (ad) assert.equal(e.ad, ad, ne);
      assert.equal(e.panel, ad ? 'sonuc' : (Object.keys(y).length ? 'yok' : 'bos'), ne);
      const ist = await sonYazim(sayfa, 'fiyat-istatistik');
      assert.deepEqual({ o: ist ? ist.o : {}, y: ist ? ist.y : {} }, { o, y }, ne);
      assert.deepEqual((await sesler(sayfa)).tonlar.map((t) => t.hz), tonlar, ne);
      assert.deepEqual(hatalar, [], ne);
    } finally { await baglam.close(); }
  }
});
