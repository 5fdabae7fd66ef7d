'use strict';
// Kiosk frame: attract slides, ticker, theme colours, header and clock.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc } = require('../lib/tarayici.js');
const { kioskAc, ekran, tara, urun } = require('./velto-ortam.js');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

// Ten discounted products with distinct relative discounts, stored in a shuffled order.
const INDIRIMLER = [12, 47, 5, 33, 61, 20, 8, 70, 26, 40];
const URUNLER = [
  urun('1000000000001', 'İndirimsiz', 10),
  ...INDIRIMLER.map((y, i) => urun('20000000000' + String(i).padStart(2, '0'), 'İndirim ' + y, 100 - y, { eski: 100 })),
];
const SIRA = ['Hafta sonu fırsatları', ...[...INDIRIMLER].sort((a, b) => b - a).slice(0, 8).map((y) => 'İndirim ' + y)];

const slayt = async (sayfa) => (await ekran(sayfa)).slayt;

test('after 45 s idle: the configured slide, then the 8 largest discounts, then the cycle again', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await sayfa.clock.runFor(44000);
    assert.equal(await slayt(sayfa), null);
    await sayfa.clock.runFor(2000);
    const gorulen = [await slayt(sayfa)];
    for (let i = 0; i < SIRA.length; i++) {
      await sayfa.clock.runFor(7000);
      gorulen.push(await slayt(sayfa));
    }
    assert.deepEqual(gorulen, [...SIRA, SIRA[0]]);

    // A product slide: chip with the rounded discount, old price struck through, new price bold.
    await sayfa.clock.runFor(7000);
    const alt = await sayfa.evaluate(() => ({
      etiket: document.getElementById('slaytEtiket').textContent,
      s: document.querySelector('#slaytAlt s').textContent,
      b: document.querySelector('#slaytAlt b').textContent,
      metin: document.getElementById('slaytAlt').textContent,
    }));
    assert.deepEqual(alt, { etiket: '%70 indirim', s: '₺100,00', b: '₺30,00', metin: '₺100,00 \u00a0₺30,00' });
  } finally { await baglam.close(); }
});

test('a touch restarts the full idle wait; a stray key only closes the current slide', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, { urunler: URUNLER });
  try {
    await sayfa.clock.runFor(46000);
    assert.equal(await slayt(sayfa), SIRA[0]);

    await sayfa.mouse.click(600, 400);
    assert.equal(await slayt(sayfa), null);
    await sayfa.clock.runFor(44000);
    assert.equal(await slayt(sayfa), null);
    await sayfa.clock.runFor(2000);
    assert.equal(await slayt(sayfa), SIRA[1], 'the cycle goes on where it stopped');

    await sayfa.keyboard.press('a');
    assert.equal(await slayt(sayfa), null);
    await sayfa.clock.runFor(1000);
    assert.equal(await slayt(sayfa), SIRA[2]);

    // F11 leaves the slide up; a scan closes it and shows the product.
    await sayfa.keyboard.press('F11');
    assert.equal(await slayt(sayfa), SIRA[2]);
    assert.equal(await sayfa.evaluate(() => window.__host.tamEkranCagri), 1);
    await tara(sayfa, '1000000000001');
    const e = await ekran(sayfa);
    assert.equal(e.slayt, null);
    assert.equal(e.ad, 'İndirimsiz');
  } finally { await baglam.close(); }
});

test('no slide at all when oto is off and the only title is empty', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, {
    urunler: URUNLER, ayar: { oto: false, bos: 10, slaytlar: [{ e: 'Kampanya', b: '', a: 'alt yazı' }] },
  });
  try {
    await sayfa.clock.runFor(40000);
    assert.equal(await slayt(sayfa), null);
  } finally { await baglam.close(); }
});

test('ticker: every line twice with a bullet, one pass lasting max(18 s, characters / 6)', async () => {
  const durumlar = [
    ['a'.repeat(60) + '\n' + 'b'.repeat(60), '20s', 2],
    ['  Kartlı alışverişlerde 3 taksit \r\n\n Taze ekmek  ', '18s', 2],
    ['x'.repeat(150) + '\n' + 'y'.repeat(150) + '\n' + 'z'.repeat(150), '75s', 3],
    ['  \n ', null, 0],
  ];
  for (const [kayan, sure, satir] of durumlar) {
    const { baglam, sayfa } = await kioskAc(tarayici, { ayar: { kayan } });
    try {
      const t = await sayfa.evaluate(() => ({
        gizli: document.getElementById('kayan').hidden,
        sure: document.getElementById('serit').style.animationDuration,
        kalemler: [...document.querySelectorAll('#serit .kalem')].map((k) => k.textContent),
      }));
      if (!sure) { assert.equal(t.gizli, true); continue; }
      assert.equal(t.gizli, false);
      assert.equal(t.sure, sure, JSON.stringify(kayan));
      const satirlar = kayan.split(/\r?\n/).map((s) => s.trim()).filter(Boolean);
      assert.equal(satirlar.length, satir);
      assert.deepEqual(t.kalemler, [...satirlar, ...satirlar].map((s) => '●' + s));
    } finally { await baglam.close(); }
  }
});

// Without a GPU the engine paints one rectangle around all that moved in a frame: the line
// and the ticker stepping in the same frames would have it paint the screen between them.
test('the scanner line steps 20 times a second alone; beside the ticker 30, halfway between the ticker\'s steps, also after a pause', async () => {
  const adimlar = (sayfa) => sayfa.evaluate(() => {
    const bul = (ad) => document.getAnimations().find((a) => a.animationName === ad);
    const k = bul('kay'), t = bul('tara');
    const adim = 1000 / 30;
    const kalan = (x) => ((x % adim) + adim) % adim;
    return {
      cizgi: t && getComputedStyle(document.querySelector('.isin')).animationTimingFunction,
      serit: k && getComputedStyle(document.getElementById('serit')).animationTimingFunction,
      calisiyor: !!(k && t) && k.playState === 'running' && t.playState === 'running',
      // where each starts on the clock of 30 steps a second
      kayma: k && t && k.startTime !== null && t.startTime !== null ? [kalan(k.startTime), kalan(t.startTime)] : null,
    };
  });
  const yarimAdim = async (sayfa) => {
    await sayfa.waitForFunction(() => {
      const bul = (ad) => document.getAnimations().find((a) => a.animationName === ad);
      const k = bul('kay'), t = bul('tara');
      if (!k || !t || k.startTime === null || t.startTime === null || k.playState !== 'running' || t.playState !== 'running') return false;
      const adim = 1000 / 30, fark = (((t.startTime - k.startTime) % adim) + adim) % adim;
      return Math.abs(fark - adim / 2) < 0.01;
    });
    const a = await adimlar(sayfa);
    assert.ok(Math.abs(a.kayma[0]) < 0.01 || Math.abs(a.kayma[0] - 1000 / 30) < 0.01, 'the ticker on the clock: ' + a.kayma);
    return a;
  };
  {
    const { baglam, sayfa } = await kioskAc(tarayici, { ayar: { kayan: 'a'.repeat(60) + '\n' + 'b'.repeat(60) } });
    try {
      const a = await yarimAdim(sayfa);
      assert.equal(a.cizgi, 'steps(9)', 'six stretches of 0.3 s, 9 steps each');
      assert.equal(a.serit, 'steps(600)', '20 s at 30 steps a second');
      // The PIN pad covers the stage and pauses both; they run on aligned again.
      await sayfa.keyboard.press('F10');
      await sayfa.waitForFunction(() => document.getAnimations().filter((x) => ['kay', 'tara'].includes(x.animationName)).every((x) => x.playState === 'paused'));
      await sayfa.keyboard.press('Escape');
      await yarimAdim(sayfa);
    } finally { await baglam.close(); }
  }
  {
    const { baglam, sayfa } = await kioskAc(tarayici, { ayar: { kayan: '' } });
    try {
      const a = await adimlar(sayfa);
      assert.equal(a.cizgi, 'steps(6)');
      assert.equal(a.serit, undefined, 'no ticker');
    } finally { await baglam.close(); }
  }
});

test('theme colour, store name and clock come from the settings and the Turkish locale', async () => {
  const { baglam, sayfa } = await kioskAc(tarayici, {
    ayar: { renk: '#2563eb', ad: '<b>Köşe</b> Market', alt: 'İndirim & fırsat', ozel: 'korunur' },
  });
  try {
    const d = await sayfa.evaluate(() => {
      const s = getComputedStyle(document.documentElement);
      return {
        vurgu: s.getPropertyValue('--vurgu').trim(), acik: s.getPropertyValue('--vurgu-acik').trim(),
        ad: document.getElementById('magaza').innerHTML, alt: document.getElementById('altYazi').textContent,
        saat: document.getElementById('saatZaman').textContent, tarih: document.getElementById('saatTarih').textContent,
      };
    });
    // light accent: 70 % of each channel plus 30 % white
    assert.deepEqual(d, {
      vurgu: '#2563eb', acik: '#6692f1', ad: '&lt;b&gt;Köşe&lt;/b&gt; Market', alt: 'İndirim & fırsat',
      saat: '10:00', tarih: d.tarih,
    });
    assert.match(d.tarih, /^15 Aralık Salı$/);
    await sayfa.clock.runFor(15000 * 4);
    assert.equal(await sayfa.evaluate(() => document.getElementById('saatZaman').textContent), '10:01');
  } finally { await baglam.close(); }
});
