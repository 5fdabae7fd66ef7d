'use strict';
// The launcher page in headless Chromium, filled the way the launcher window fills it,
// with the injected script running and a fake host behind the launcher's bindings.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { tarayiciAc, belirtecleriDoldur, sayfaOku } = require('../lib/tarayici.js');
const { KATALOG, katalogJson } = require('../lib/katalog.js');

const ANAHTARLAR = KATALOG.map((u) => u.anahtar);

// A small rounded tile with the application's initial, as an image data address.
function simgeAdresi(anahtar, i) {
  const renk = (i * 37 + 350) % 360;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">` +
    `<defs><linearGradient id="g" x2="1" y2="1"><stop offset="0" stop-color="hsl(${renk},70%,52%)"/>` +
    `<stop offset="1" stop-color="hsl(${(renk + 30) % 360},72%,36%)"/></linearGradient></defs>` +
    `<rect width="64" height="64" rx="14" fill="url(#g)"/>` +
    `<text x="32" y="43" font-family="DejaVu Sans,sans-serif" font-size="30" font-weight="700" fill="#fff" text-anchor="middle">${anahtar[0].toUpperCase()}</text></svg>`;
  return 'data:image/svg+xml;base64,' + Buffer.from(svg).toString('base64');
}

// The launcher window's filling: the icon map text.
function simgeHaritasi(katalog, simgeler) {
  return '{' + katalog.map((u) => `${JSON.stringify(u.anahtar)}:${JSON.stringify(simgeler[u.anahtar] ?? 'data:image/png;base64,')}`).join(',') + '}';
}
function baslaticiSayfasi(katalog = KATALOG, simgeler = Object.fromEntries(KATALOG.map((u, i) => [u.anahtar, simgeAdresi(u.anahtar, i)]))) {
  const tablo = { '{{UYGULAMALAR}}': katalogJson(katalog), '{{SIMGELER}}': simgeHaritasi(katalog, simgeler), '{{SURUM}}': '1.1.0' };
  return sayfaOku('baslatici.html').replace(/\{\{(UYGULAMALAR|SIMGELER|SURUM)\}\}/g, (p) => tablo[p]);
}

// Fake host: the launcher's three bindings. `kurCevabi` decides how zkKur answers:
// 'ok', 'hata' (ok false) or 'red' (the promise is rejected); `kurBekle` holds the answer
// until the test calls window.__host.kurBitir().
function sahteBaslaticiHost({ kurulu, kurCevabi, kurBekle }) {
  const h = window.__host = { acilanlar: [], kurulanlar: [], durumCagri: 0, kurulu };
  const kopya = (v) => JSON.parse(JSON.stringify(v === undefined ? null : v));
  window.zkUygulamaAc = (k) => { h.acilanlar.push(k); return Promise.resolve(null); };
  window.zkDurum = () => {
    h.durumCagri++;
    return Promise.resolve(kopya({ kurulu: h.kurulu, surum: '1.1.0', klasor: '/home/kullanici/.local/share/Programs/ZELKA' }));
  };
  window.zkKur = (anahtarlar) => {
    h.kurulanlar.push(anahtarlar);
    const yanit = () => {
      if (kurCevabi === 'red') throw new Error('köprü yok');
      if (kurCevabi === 'hata') return kopya({ ok: false, mesaj: 'Kısayollar oluşturulamadı' });
      h.kurulu = true;
      return kopya({ ok: true, mesaj: 'Kuruldu: /home/kullanici/.local/share/Programs/ZELKA/ZELKA' });
    };
    if (!kurBekle) return Promise.resolve().then(yanit);
    return new Promise((r) => { h.kurBitir = () => r(); }).then(yanit);
  };
}

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici?.close(); });

async function ac({ katalog, simgeler, host = {}, boyut = { width: 1080, height: 720 }, saat } = {}) {
  // Reduced motion turns the page's transitions off, so styles are final when read.
  const baglam = await tarayici.newContext({ viewport: boyut, locale: 'tr-TR', reducedMotion: 'reduce' });
  const sayfa = await baglam.newPage();
  const hatalar = [];
  sayfa.on('pageerror', (h) => hatalar.push(h));
  if (saat) await sayfa.clock.install({ time: 0 });
  await sayfa.addInitScript(sahteBaslaticiHost, { kurulu: false, kurCevabi: 'ok', kurBekle: false, ...host });
  await sayfa.addInitScript({ content: belirtecleriDoldur(sayfaOku('enjekte.js')) });
  const html = baslaticiSayfasi(katalog, simgeler);
  await sayfa.route('http://zelka.test/**', (y) => y.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  await sayfa.goto('http://zelka.test/');
  await sayfa.waitForFunction(() => window.__host.durumCagri > 0);
  // An installed clock still follows real time; stop it so only the test moves it.
  if (saat) await sayfa.clock.pauseAt(600000);
  return { baglam, sayfa, hatalar };
}

const host = (sayfa) => sayfa.evaluate(() => window.__host);
const gorunenler = (sayfa) => sayfa.evaluate(() => ({
  gruplar: [...document.querySelectorAll('#liste .grup')].map((g) => g.textContent),
  kartlar: [...document.querySelectorAll('#liste .kart')].map((k) => k.dataset.anahtar),
}));
const isaretliler = (sayfa) => sayfa.evaluate(() => [...document.querySelectorAll('.kart')].filter((k) => k.querySelector('.sec').checked).map((k) => k.dataset.anahtar));
const bilgi = (sayfa) => sayfa.evaluate(() => {
  const b = document.getElementById('bilgi');
  return { metin: b.textContent, acik: b.classList.contains('acik') };
});
const kart = (sayfa, anahtar) => sayfa.locator(`.kart[data-anahtar="${anahtar}"]`);

test('the template holds each filled placeholder once, inside its script, and no version placeholder', () => {
  const sablon = sayfaOku('baslatici.html');
  const betik = sablon.slice(sablon.lastIndexOf('<script>'), sablon.lastIndexOf('</script>'));
  for (const p of ['{{UYGULAMALAR}}', '{{SIMGELER}}']) {
    assert.equal(sablon.split(p).length, 2, p);
    assert.ok(betik.includes(p), p);
  }
  assert.ok(!sablon.includes('{{SURUM}}'));
  assert.ok(!baslaticiSayfasi().includes('{{'));
});

test('start: title, logo, focused search, the whole catalogue in three groups, not installed', async () => {
  const { baglam, sayfa, hatalar } = await ac();
  assert.equal(await sayfa.title(), 'ZELKA Masaüstü');
  assert.equal(await sayfa.getAttribute('html', 'lang'), 'tr');
  assert.equal(await sayfa.getAttribute('#logo', 'src'), simgeAdresi('zelka', 10));
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'ara');
  assert.equal(await sayfa.getAttribute('#ara', 'placeholder'), 'Uygulama ara…');
  assert.deepEqual(await gorunenler(sayfa), { gruplar: ['İşletme', 'Hizmet', 'Yönetim'], kartlar: ANAHTARLAR });
  const palon = kart(sayfa, 'palon');
  assert.equal(await palon.locator('.ad').textContent(), 'PALON');
  assert.equal(await palon.locator('.aciklama').textContent(), 'Personel, izin ve bordro');
  assert.equal(await palon.getAttribute('tabindex'), '0');
  assert.equal(await palon.locator('.sec').getAttribute('title'), 'Masaüstüne kısayol');
  assert.equal(await palon.locator('.sec').evaluate((e) => getComputedStyle(e).opacity), '0');
  assert.equal(await sayfa.textContent('#durum'), 'Kurulmadı');
  assert.ok(await sayfa.locator('#durum.yok').count());
  assert.equal(await sayfa.textContent('#durumMetin'), 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.');
  assert.equal(await sayfa.textContent('#kurBtn'), 'Bu bilgisayara kur');
  assert.equal(await sayfa.textContent('#secBtn'), 'Masaüstü kısayolu seç');
  assert.deepEqual(hatalar, []);
  await baglam.close();
});

test('search lower-cases by the Turkish rules over name and description', async () => {
  const durumlar = [
    { q: 'İZİN', gruplar: ['İşletme'], kartlar: ['palon'] },
    // Folded on both sides: the dotless forms find "izin" too.
    { q: 'IZIN', gruplar: ['İşletme'], kartlar: ['palon'] },
    { q: 'ızın', gruplar: ['İşletme'], kartlar: ['palon'] },
    { q: 'Satış', gruplar: ['İşletme'], kartlar: ['telvo', 'marun'] },
    { q: 'SERTİFİKA', gruplar: ['Hizmet'], kartlar: ['lms'] },
    { q: 'yönetim', gruplar: ['İşletme', 'Yönetim'], kartlar: ['dorvik', 'zelka'] },
    { q: 'orben ön', gruplar: ['İşletme'], kartlar: ['orben'] },
    { q: 'NFC', gruplar: ['Hizmet'], kartlar: ['lumeko'] },
    { q: '', gruplar: ['İşletme', 'Hizmet', 'Yönetim'], kartlar: ANAHTARLAR },
  ];
  const { baglam, sayfa } = await ac();
  for (const d of durumlar) {
    await sayfa.fill('#ara', d.q);
    assert.deepEqual(await gorunenler(sayfa), { gruplar: d.gruplar, kartlar: d.kartlar }, d.q);
  }
  await baglam.close();
});

test('search finds with or without Turkish letters, the closest match first', async () => {
  const durumlar = [
    { q: 'musteri', kartlar: ['marun'] },
    { q: 'MUSTERI', kartlar: ['marun'] },
    { q: 'Müşteri', kartlar: ['marun'] },
    { q: 'egitim', kartlar: ['lms'] },
    { q: 'surucu', kartlar: ['runelo'] },
    { q: 'surucu takibi', kartlar: ['runelo'] },
    { q: 'satis', kartlar: ['telvo', 'marun'] },
    { q: 'zelka yonetim', kartlar: ['zelka'] },
    { q: 'ON MUHASEBE', kartlar: ['orben'] },
    { q: 'kontor', kartlar: ['lumeko'] },
  ];
  const { baglam, sayfa } = await ac();
  for (const d of durumlar) {
    await sayfa.fill('#ara', d.q);
    assert.deepEqual((await gorunenler(sayfa)).kartlar, d.kartlar, d.q);
  }
  await baglam.close();

  // A name typed exactly ranks first, then the same name folded, then names and descriptions
  // holding it as typed (a description that is the search no more), then folded; Enter opens the first.
  const katalog = [
    { anahtar: 'a', ad: 'Kasa Plus', aciklama: 'Kasa ve stok', grup: 'Bir' },
    { anahtar: 'b', ad: 'Kaşar', aciklama: 'Peynir', grup: 'Bir' },
    { anahtar: 'c', ad: 'Stok', aciklama: 'Kasa', grup: 'İki' },
    { anahtar: 'd', ad: 'KASA', aciklama: 'Satış noktası', grup: 'İki' },
    { anahtar: 'e', ad: 'Kâse', aciklama: 'Kaşarlı tost', grup: 'Bir' },
  ].map((u) => ({ ...u, adres: 'http://' + u.anahtar + '.localhost/' }));
  const b = await ac({ katalog });
  for (const [q, kartlar, gruplar] of [
    // Cards stand under their groups, the groups in the order of their best cards.
    ['kasa', ['d', 'c', 'a', 'b', 'e'], ['İki', 'Bir']],
    ['kasar', ['b', 'e'], ['Bir']],
    ['kaşar', ['b', 'e'], ['Bir']],
    ['kase', ['e'], ['Bir']],
  ]) {
    await b.sayfa.fill('#ara', q);
    assert.deepEqual(await gorunenler(b.sayfa), { gruplar, kartlar }, q);
  }
  await b.sayfa.fill('#ara', 'kasa');
  await b.sayfa.press('#ara', 'Enter');
  assert.deepEqual((await host(b.sayfa)).acilanlar, ['d']);
  await b.baglam.close();
});

test('a search without hits says "Sonuç yok" with a hint; Escape empties the search', async () => {
  const { baglam, sayfa } = await ac();
  await sayfa.fill('#ara', 'hiçbiri');
  assert.deepEqual(await gorunenler(sayfa), { gruplar: [], kartlar: [] });
  assert.equal(await sayfa.textContent('.sonuc-yok h2'), 'Sonuç yok');
  assert.deepEqual(await sayfa.$$eval('.sonuc-yok p', (p) => p.map((x) => x.textContent)), [
    '“hiçbiri” ile eşleşen uygulama yok.',
    'Uygulamanın adından ya da açıklamasından bir kelime yazın; Türkçe harfler olmadan da bulunur (ör. “musteri”). Aramayı temizlemek için Esc.',
  ]);
  // Set as text: a search that looks like markup stays text.
  await sayfa.fill('#ara', '<b>x</b>');
  assert.equal(await sayfa.locator('.sonuc-yok b').count(), 0);
  await sayfa.press('#ara', 'Escape');
  assert.equal(await sayfa.inputValue('#ara'), '');
  assert.deepEqual((await gorunenler(sayfa)).kartlar, ANAHTARLAR);
  assert.equal(await sayfa.locator('.sonuc-yok').count(), 0);
  await baglam.close();
});

test('the arrow keys move between the cards, by row and column; up from the top row returns to the search', async () => {
  const { baglam, sayfa } = await ac();
  const odak = () => sayfa.evaluate(() => document.activeElement.dataset.anahtar || document.activeElement.id);
  // 1080 px wide: four columns, so İşletme's eight cards stand in two rows.
  await sayfa.press('#ara', 'ArrowDown');
  assert.equal(await odak(), 'orben');
  const yol = [];
  for (const tus of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowUp', 'ArrowUp', 'ArrowUp']) {
    await sayfa.keyboard.press(tus);
    yol.push(await odak());
  }
  // Down from the row's last card to the nearest one below (Hizmet has two), up by column.
  assert.deepEqual(yol, ['telvo', 'runelo', 'palon', 'runelo', 'bakros', 'zimvar', 'lms', 'runelo', 'telvo', 'ara']);
  // Down from the last row stays; left from the first card stays; Enter opens the card in focus.
  await sayfa.locator('.kart[data-anahtar="zelka"]').focus();
  await sayfa.keyboard.press('ArrowDown');
  assert.equal(await odak(), 'zelka');
  await sayfa.locator('.kart[data-anahtar="orben"]').focus();
  await sayfa.keyboard.press('ArrowLeft');
  assert.equal(await odak(), 'orben');
  await sayfa.keyboard.press('ArrowRight');
  await sayfa.keyboard.press('Enter');
  assert.deepEqual((await host(sayfa)).acilanlar, ['telvo']);
  await baglam.close();
});

test('opening: a click, Enter on a focused card, Enter in the search box', async () => {
  const { baglam, sayfa } = await ac();
  await sayfa.press('#ara', 'Enter');
  await kart(sayfa, 'runelo').click();
  await kart(sayfa, 'marun').focus();
  await sayfa.keyboard.press('Enter');
  await sayfa.fill('#ara', 'eğitim');
  await sayfa.press('#ara', 'Enter');
  await sayfa.fill('#ara', 'hiçbiri');
  await sayfa.press('#ara', 'Enter');
  assert.deepEqual((await host(sayfa)).acilanlar, ['orben', 'runelo', 'marun', 'lms']);
  assert.deepEqual(await bilgi(sayfa), { metin: 'SORVEN açılıyor…', acik: true });
  await baglam.close();
});

test('selection mode: clicks tick, Enter still opens, ticks stay when the mode ends', async () => {
  const { baglam, sayfa } = await ac();
  // Outside the mode the invisible box still toggles, and the card does not open.
  await kart(sayfa, 'zimvar').locator('.sec').click({ force: true });
  assert.deepEqual(await isaretliler(sayfa), ['zimvar']);

  await sayfa.click('#secBtn');
  assert.equal(await sayfa.textContent('#secBtn'), 'Seçimi bitir');
  assert.ok(await sayfa.evaluate(() => document.body.classList.contains('kurulum')));
  assert.equal(await kart(sayfa, 'orben').locator('.sec').evaluate((e) => getComputedStyle(e).opacity), '1');
  await kart(sayfa, 'lms').click();
  await kart(sayfa, 'orben').click();
  await kart(sayfa, 'zimvar').click();
  await kart(sayfa, 'telvo').locator('.sec').click();
  assert.deepEqual(await isaretliler(sayfa), ['orben', 'telvo', 'lms']);
  await kart(sayfa, 'dorvik').focus();
  await sayfa.keyboard.press('Enter');
  assert.deepEqual((await host(sayfa)).acilanlar, ['dorvik']);

  await sayfa.click('#secBtn');
  assert.equal(await sayfa.textContent('#secBtn'), 'Masaüstü kısayolu seç');
  assert.deepEqual(await isaretliler(sayfa), ['orben', 'telvo', 'lms']);
  await baglam.close();
});

test('a new search clears every tick, and install then sends an empty list', async () => {
  const { baglam, sayfa } = await ac();
  await sayfa.click('#secBtn');
  await kart(sayfa, 'orben').click();
  await kart(sayfa, 'palon').click();
  await sayfa.fill('#ara', 'personel');
  await sayfa.fill('#ara', '');
  assert.deepEqual(await isaretliler(sayfa), []);
  await sayfa.click('#kurBtn');
  await sayfa.waitForFunction(() => window.__host.kurulanlar.length === 1);
  assert.deepEqual((await host(sayfa)).kurulanlar, [[]]);
  await baglam.close();
});

test('install sends the ticks in card order and shows the installed state', async () => {
  const { baglam, sayfa } = await ac({ host: { kurBekle: true } });
  await sayfa.click('#secBtn');
  for (const k of ['lumeko', 'telvo', 'zelka', 'orben']) await kart(sayfa, k).click();
  await sayfa.click('#kurBtn');
  assert.equal(await sayfa.textContent('#kurBtn'), 'Kuruluyor…');
  assert.ok(await sayfa.isDisabled('#kurBtn'));
  // While it runs the page says so and shows a busy pointer, and still answers the user.
  const mesgul = () => sayfa.evaluate(() => ({
    metin: document.getElementById('durumMetin').textContent,
    imlec: getComputedStyle(document.querySelector('.kart')).cursor,
  }));
  assert.deepEqual(await mesgul(), {
    metin: 'Kuruluyor: program kopyalanıyor, kısayollar oluşturuluyor. Bu birkaç saniye sürebilir…',
    imlec: 'progress',
  });
  await sayfa.fill('#ara', 'personel');
  assert.deepEqual((await gorunenler(sayfa)).kartlar, ['palon']);
  await sayfa.fill('#ara', '');
  for (const k of ['lumeko', 'telvo', 'zelka', 'orben']) await kart(sayfa, k).click();
  await sayfa.evaluate(() => window.__host.kurBitir());
  await sayfa.waitForFunction(() => !document.getElementById('kurBtn').disabled);
  assert.equal((await mesgul()).imlec, 'default');

  const h = await host(sayfa);
  assert.deepEqual(h.kurulanlar, [['orben', 'telvo', 'lumeko', 'zelka']]);
  assert.equal(h.durumCagri, 2);
  assert.equal(await sayfa.textContent('#durum'), 'Kurulu · 1.1.0');
  assert.equal(await sayfa.locator('#durum').evaluate((e) => getComputedStyle(e).color), 'rgb(52, 211, 153)');
  assert.equal(await sayfa.textContent('#durumMetin'), 'Başlat menüsü › ZELKA klasöründe her uygulamanın kendi kısayolu var.');
  assert.equal(await sayfa.textContent('#kurBtn'), 'Kısayolları güncelle');
  assert.deepEqual(await bilgi(sayfa), { metin: 'Kuruldu: /home/kullanici/.local/share/Programs/ZELKA/ZELKA', acik: true });

  // Running it again takes the ticks as they are now.
  await kart(sayfa, 'telvo').click();
  await sayfa.click('#kurBtn');
  await sayfa.evaluate(() => window.__host.kurBitir());
  await sayfa.waitForFunction(() => window.__host.kurulanlar.length === 2 && !document.getElementById('kurBtn').disabled);
  assert.deepEqual((await host(sayfa)).kurulanlar[1], ['orben', 'lumeko', 'zelka']);
  await baglam.close();
});

const KURULU = 'Başlat menüsü › ZELKA klasöründe her uygulamanın kendi kısayolu var.';
const KURULMADI = 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.';

test('a failed or unanswered install gives the button back with the state\'s label', async () => {
  const durumlar = [
    { kurCevabi: 'hata', kurulu: false, bilgi: { metin: 'Kısayollar oluşturulamadı', acik: true }, etiket: 'Bu bilgisayara kur', durumCagri: 2, yazi: KURULMADI },
    { kurCevabi: 'hata', kurulu: true, bilgi: { metin: 'Kısayollar oluşturulamadı', acik: true }, etiket: 'Kısayolları güncelle', durumCagri: 2, yazi: KURULU },
    { kurCevabi: 'red', kurulu: true, bilgi: { metin: '', acik: false }, etiket: 'Kısayolları güncelle', durumCagri: 1, yazi: KURULU },
    { kurCevabi: 'red', kurulu: false, bilgi: { metin: '', acik: false }, etiket: 'Bu bilgisayara kur', durumCagri: 1, yazi: KURULMADI },
  ];
  for (const d of durumlar) {
    const { baglam, sayfa } = await ac({ host: { kurCevabi: d.kurCevabi, kurulu: d.kurulu } });
    await sayfa.waitForFunction((e) => document.getElementById('kurBtn').textContent === e, d.etiket);
    await sayfa.click('#kurBtn');
    await sayfa.waitForFunction(() => !document.getElementById('kurBtn').disabled);
    const ad = `${d.kurCevabi}, installed ${d.kurulu}`;
    assert.equal(await sayfa.textContent('#kurBtn'), d.etiket, ad);
    assert.deepEqual(await bilgi(sayfa), d.bilgi, ad);
    assert.equal((await host(sayfa)).durumCagri, d.durumCagri, ad);
    // The busy notice is gone: the state's own text is back.
    assert.equal(await sayfa.textContent('#durumMetin'), d.yazi, ad);
    assert.equal(await sayfa.evaluate(() => document.body.classList.contains('mesgul')), false, ad);
    await baglam.close();
  }
});

test('two openings within 3.5 s show one toast, for 3.5 s from the second', async () => {
  const { baglam, sayfa } = await ac({ saat: true });
  await kart(sayfa, 'orben').click();
  assert.deepEqual(await bilgi(sayfa), { metin: 'ORBEN açılıyor…', acik: true });
  await sayfa.clock.runFor(2000);
  await kart(sayfa, 'bakros').click();
  assert.deepEqual(await bilgi(sayfa), { metin: 'BAKROS-B2B açılıyor…', acik: true });
  await sayfa.clock.runFor(3499);
  assert.equal((await bilgi(sayfa)).acik, true);
  await sayfa.clock.runFor(1);
  assert.equal((await bilgi(sayfa)).acik, false);
  await sayfa.waitForFunction(() => getComputedStyle(document.getElementById('bilgi')).visibility === 'hidden');
  await baglam.close();
});

test('catalogue texts are shown as text, never as markup', async () => {
  const zararli = [
    { anahtar: 'kotu', ad: '<img src=x onerror="window.__saldiri=1">', aciklama: '<b>kalın</b></script><script>window.__saldiri=2</script>', adres: '', grup: '<i>Grup</i>' },
    ...KATALOG.slice(0, 1),
  ];
  const { baglam, sayfa, hatalar } = await ac({ katalog: zararli, simgeler: { orben: simgeAdresi('orben', 0) } });
  const k = kart(sayfa, 'kotu');
  assert.equal(await k.locator('.ad').textContent(), zararli[0].ad);
  assert.equal(await k.locator('.aciklama').textContent(), zararli[0].aciklama);
  assert.equal(await sayfa.textContent('#liste .grup'), '<i>Grup</i>');
  assert.equal(await sayfa.locator('#liste img').count(), 2);
  assert.equal(await sayfa.locator('#liste b, #liste i').count(), 0);
  // The card without a picture still opens, and the toast shows the name as text.
  await k.click();
  assert.deepEqual(await bilgi(sayfa), { metin: zararli[0].ad + ' açılıyor…', acik: true });
  assert.equal(await sayfa.locator('#bilgi *').count(), 0);
  assert.equal(await sayfa.evaluate(() => window.__saldiri), undefined);
  assert.deepEqual(hatalar, []);
  await baglam.close();
});

test('layout holds at the window\'s size and at its minimum', async () => {
  const klasor = process.env.EKRAN_KLASORU;
  for (const boyut of [{ width: 1080, height: 720 }, { width: 900, height: 600 }]) {
    const { baglam, sayfa } = await ac({ boyut });
    const olcu = await sayfa.evaluate(() => {
      const r = (s) => document.querySelector(s).getBoundingClientRect();
      const liste = document.getElementById('liste');
      const kart = r('.kart');
      return {
        kaydirma: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        listeKayar: getComputedStyle(liste).overflowY,
        arama: [r('.arama').width, r('.arama').height],
        logo: [r('#logo').width, r('#logo').height],
        resim: [r('.kart img').width, r('.kart img').height],
        kartGenislik: kart.width,
        dugmeler: [r('#secBtn').right <= r('#kurBtn').left, r('#kurBtn').right <= innerWidth, r('#kurBtn').bottom <= innerHeight],
        metinKesik: getComputedStyle(document.getElementById('durumMetin')).textOverflow,
      };
    });
    const ad = `${boyut.width}×${boyut.height}`;
    assert.deepEqual(olcu.kaydirma, [boyut.width, boyut.height], ad);
    assert.equal(olcu.listeKayar, 'auto', ad);
    assert.deepEqual(olcu.arama, [280, 38], ad);
    assert.deepEqual(olcu.logo, [44, 44], ad);
    assert.deepEqual(olcu.resim, [52, 52], ad);
    assert.ok(olcu.kartGenislik >= 230, ad);
    assert.deepEqual(olcu.dugmeler, [true, true, true], ad);
    assert.equal(olcu.metinKesik, 'ellipsis', ad);
    if (klasor) {
      await sayfa.screenshot({ path: path.join(klasor, `baslatici-${boyut.width}x${boyut.height}.png`) });
      await sayfa.click('#secBtn');
      await kart(sayfa, 'orben').click();
      await kart(sayfa, 'lumeko').click();
      await kart(sayfa, 'palon').hover();
      await sayfa.screenshot({ path: path.join(klasor, `baslatici-${boyut.width}x${boyut.height}-secim.png`) });
      await sayfa.click('#secBtn');
      await sayfa.fill('#ara', 'izin');
      await kart(sayfa, 'palon').click();
      await sayfa.screenshot({ path: path.join(klasor, `baslatici-${boyut.width}x${boyut.height}-arama.png`) });
      await sayfa.fill('#ara', '');
      await sayfa.click('#kurBtn');
      await sayfa.waitForFunction(() => document.getElementById('kurBtn').textContent === 'Kısayolları güncelle');
      await sayfa.screenshot({ path: path.join(klasor, `baslatici-${boyut.width}x${boyut.height}-kurulu.png`) });
    }
    await baglam.close();
  }
});

// What windows of 900 × 600 (the minimum), 1080 × 720 and 1920 × 1080 leave for the page
// once the frame and the title bar (10 × 42) are taken.
const PENCERE_ICLERI = [{ width: 890, height: 558 }, { width: 1070, height: 678 }, { width: 1910, height: 1038 }];

test('nothing is cut at any window size: names, descriptions, status line, subtitle, buttons', async () => {
  for (const boyut of PENCERE_ICLERI) {
    for (const kurulu of [false, true]) {
      const { baglam, sayfa } = await ac({ boyut, host: { kurulu } });
      await sayfa.waitForFunction((k) => document.getElementById('durum').classList.contains('yok') === !k, kurulu);
      const kesikler = await sayfa.evaluate(() => {
        const tasar = (el) => el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight;
        const icinde = (ic, dis) => ic.left >= dis.left && ic.right <= dis.right && ic.top >= dis.top && ic.bottom <= dis.bottom;
        const r = [];
        // In both modes: the check boxes take room from the names while they show.
        for (const secim of [false, true]) {
          document.body.classList.toggle('kurulum', secim);
          for (const k of document.querySelectorAll('.kart')) {
            for (const m of k.querySelectorAll('.ad, .aciklama')) {
              if (tasar(m) || tasar(k) || !icinde(m.getBoundingClientRect(), k.getBoundingClientRect())) {
                r.push(`${k.dataset.anahtar} ${m.className}${secim ? ' (selecting)' : ''}`);
              }
            }
          }
        }
        document.body.classList.remove('kurulum');
        const ekran = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
        for (const s of ['#durumMetin', '#durum', '.alt', '.ipucu', '#secBtn', '#kurBtn']) {
          const el = document.querySelector(s);
          if (tasar(el) || !icinde(el.getBoundingClientRect(), ekran)) r.push(s);
        }
        return r;
      });
      assert.deepEqual(kesikler, [], `${boyut.width}×${boyut.height}${kurulu ? ', installed' : ''}`);
      await baglam.close();
    }
  }
});

test('the shortcut boxes are drawn in the page\'s colours, not as light native boxes', async () => {
  const parlaklik = (renk) => {
    const [r, g, b] = renk.match(/\d+(\.\d+)?/g).map(Number);
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
  };
  const { baglam, sayfa } = await ac();
  await sayfa.click('#secBtn');
  const kutu = kart(sayfa, 'orben').locator('.sec');
  const stil = () => kutu.evaluate((e) => {
    const s = getComputedStyle(e);
    return { gorunum: s.appearance, zemin: s.backgroundColor, resim: s.backgroundImage };
  });
  const bos = await stil();
  assert.equal(bos.gorunum, 'none');
  assert.ok(parlaklik(bos.zemin) < 0.15, bos.zemin);
  assert.equal(bos.resim, 'none');
  await kutu.click();
  const dolu = await stil();
  assert.equal(dolu.zemin, 'rgb(225, 29, 46)');
  assert.match(dolu.resim, /^url\("data:image\/svg\+xml/);
  await baglam.close();
});
