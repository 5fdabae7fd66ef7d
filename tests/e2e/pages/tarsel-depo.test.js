'use strict';
// TARSEL and the stored product list: merging with the kiosk's changes before each
// write, keeping an unreadable list aside, failed writes, and the browser fallback.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler, onayla, kayitBekle, urunDoldur } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

// What the kiosk does: replace the stored list behind the page's back.
function kioskYazar(sayfa, liste) {
  return sayfa.evaluate((m) => { window.__host.belgeler.urunler = m; }, JSON.stringify(liste));
}

async function fiyatDuzenle(sayfa, n, fiyat) {
  await sayfa.click(`#satirlar tr[data-n="${n}"] button.duzenle`);
  await sayfa.fill('#fFiyat', fiyat);
  await sayfa.click('#uKaydet');
}

// The host reads and writes the list in pieces; a host without those bindings (and the
// browser) takes it whole. The page must behave the same over both.
const YOLLAR = [{ ad: 'in pieces', parcali: true }, { ad: 'whole', parcali: false }];

for (const { ad: yol, parcali } of YOLLAR) test(`the kiosk's additions and changes survive this page's next save (${yol})`, async () => {
  const A = urun(1, { fiyat: 10 }), B = urun(2, { fiyat: 20 }), C = urun(3), E = urun(5);
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [A, B, C, E], parcali });
  const D = urun(4, { ad: 'Kioskta eklendi', fiyat: 4 });
  await kioskYazar(sayfa, [{ ...A, fiyat: 99, fiyatTarih: 5000 }, { ...B, fiyat: 55 }, C, D]); // E deleted there

  await fiyatDuzenle(sayfa, 1, '21'); // B changed here too: ours wins
  await sayfa.click('#satirlar tr[data-n="2"] button.duzenle');
  await sayfa.click('#uSil');
  await onayla(sayfa); // C deleted here
  let depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.id, u.fiyat]), [['u1', 99], ['u2', 21], ['u4', 4]]);
  assert.equal(depo[0].fiyatTarih, 5000);
  // the page shows the merged list
  assert.equal(await sayfa.textContent('#sUrun'), '3');
  assert.deepEqual(await sayfa.$$eval('#satirlar .urun-ad', (d) => d.map((x) => x.textContent)), ['Ürün 1', 'Ürün 2', 'Kioskta eklendi']);

  // A later kiosk change is measured against what this page wrote last.
  await kioskYazar(sayfa, depo.map((u) => (u.id === 'u4' ? { ...u, fiyat: 7 } : u)));
  await sayfa.fill('#satirlar tr[data-n="0"] input.adet', '5');
  await sayfa.press('#satirlar tr[data-n="0"] input.adet', 'Tab');
  depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.id, u.fiyat, u.adet]), [['u1', 99, 5], ['u2', 21, 1], ['u4', 7, 1]]);
  await baglam.close();
});

test('records this page deleted stay deleted even when the kiosk changed them', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2), urun(3)] });
  await kioskYazar(sayfa, [urun(1), urun(2, { fiyat: 77 }), urun(3), urun(9, { ad: 'Yeni' })]);
  await sayfa.check('#hepsiSec');
  await sayfa.locator('#hepsiSec').blur();
  await sayfa.keyboard.press('Delete');
  assert.equal(await onayla(sayfa), '3 seçili ürün silinsin mi?');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => u.id), ['u9']);
  await baglam.close();
});

test('an unreadable stored list is kept aside by the host under a dated name, told once', async () => {
  const saat = Date.parse('2026-12-15T06:30:00Z'); // 09:30 in Istanbul
  for (const bozuk of ['{"urunler": [', '{"a":1}', '\u0000\u0001binary']) {
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bozuk, saat });
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
    const ad = 'urunler-bozuk-20261215-0930';
    const uyari = 'Kayıtlı ürün listesi okunamadı; özgün hâli “' + ad + '” adıyla ayrıca saklandı.';
    assert.deepEqual(await bildirimler(sayfa), [{ metin: uyari, tur: 'h' }]);
    assert.equal(await sayfa.textContent('#sUrun'), '0');
    assert.equal(await sayfa.evaluate((a) => window.__host.belgeler[a], ad), bozuk);
    await sayfa.keyboard.press('Control+n');
    await sayfa.fill('#fAd', 'Süt');
    await sayfa.fill('#fFiyat', '30');
    await sayfa.press('#fFiyat', 'Enter');
    // the save is scheduled after the key: wait until the list written is a list again
    await sayfa.waitForFunction(() => {
      try { return Array.isArray(JSON.parse(window.__host.belgeler.urunler)); } catch { return false; }
    });
    const depo = await depodakiler(sayfa);
    assert.deepEqual(depo.map((u) => u.ad), ['Süt']);
    const yazimlar = await sayfa.evaluate(() => window.__host.yazimlar.map((y) => y.ad));
    assert.deepEqual(yazimlar, ['urunler'], 'the copy is the host\'s own, not a page write');
    assert.equal(await sayfa.evaluate((a) => window.__host.belgeler[a], ad), bozuk);
    // told once: the save did not keep it aside again nor warn a second time
    const uyarilar = (await bildirimler(sayfa)).filter((b) => b.tur === 'h');
    assert.ok(uyarilar.length <= 1 && uyarilar.every((b) => b.metin === uyari));
    await baglam.close();
  }
});

// The label program's settings, damaged: the program runs on its defaults, says so once, and the
// host's copy of the very file outlives the next save of the settings.
for (const [ne, bozuk] of [['truncated', '{"sablon":"a4-24","magaza":"Köşe'], ['wrong type', '["a4-24"]'], ['not JSON', 'Köşe Market']]) {
  test(`etiket-ayar, ${ne}: kept aside by the host, told once, replaced only by the next save`, async () => {
    const saat = Date.parse('2026-12-15T06:30:00Z');
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)], saat, belgeler: { 'etiket-ayar': bozuk } });
    const ad = 'etiket-ayar-bozuk-20261215-0930';
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
    assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Etiket ayarları okunamadı; özgün hâli “' + ad + '” adıyla ayrıca saklandı.', tur: 'h' }]);
    await sayfa.evaluate(() => { const a = document.getElementById('ayMagaza'); a.value = 'Yeni Market'; a.dispatchEvent(new Event('input')); });
    await sayfa.waitForFunction(() => window.__host.yazimlar.some((y) => y.ad === 'etiket-ayar'));
    const h = await sayfa.evaluate(() => window.__host);
    assert.equal(JSON.parse(h.belgeler['etiket-ayar']).magaza, 'Yeni Market');
    assert.equal(h.belgeler[ad], bozuk);
    assert.deepEqual(h.yazimlar.map((y) => y.ad).filter((a) => a !== 'urunler'), ['etiket-ayar']);
    assert.equal((await bildirimler(sayfa)).length, 1);
    assert.deepEqual(sayfa.hatalar, []);
    await baglam.close();
  });
}

test('a list that turns unreadable while the page is open is kept aside too, under a free name', async () => {
  const saat = Date.parse('2026-12-15T06:30:00Z');
  const { baglam, sayfa } = await tarselAc(tarayici, {
    urunler: [urun(1)], saat, belgeler: { 'urunler-bozuk-20261215-0930': '"önceki"' },
  });
  await sayfa.evaluate(() => { window.__host.belgeler.urunler = 'ÇÖP'; });
  await sayfa.fill('#satirlar input.adet', '3');
  await sayfa.press('#satirlar input.adet', 'Tab');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.id, u.adet]), [['u1', 3]]);
  const b = await sayfa.evaluate(() => window.__host.belgeler);
  assert.equal(b['urunler-bozuk-20261215-0930'], '"önceki"');
  assert.equal(b['urunler-bozuk-20261215-0930-2'], 'ÇÖP');
  await baglam.close();
});

// Whichever step of the host fails (a piece, putting the text in place, the whole write,
// or reading the stored list back before the merge), nothing is stored, the clerk is told,
// and the next save carries every change.
const ARIZALAR = [
  { ad: 'a piece refused', parcali: true, baglama: 'zkVeriYazParca', yanit: false },
  { ad: 'the text not put in place', parcali: true, baglama: 'zkVeriYazBitir', yanit: { tamam: false, ozet: '' } },
  { ad: 'the reading of the stored list breaks off', parcali: true, baglama: 'zkVeriParca', yanit: null, kioskYazar: true },
  { ad: 'the whole text refused', parcali: false, baglama: 'zkVeriYaz', yanit: false },
];
for (const a of ARIZALAR) test(`a failed write is reported and the next save carries every change (${a.ad})`, async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2), urun(3)], parcali: a.parcali });
  // The kiosk's change makes the page read the list before it writes.
  if (a.kioskYazar) await kioskYazar(sayfa, [urun(1), urun(2), urun(3, { fiyat: 33 })]);
  const once = await sayfa.evaluate(() => window.__host.belgeler.urunler);
  await sayfa.evaluate(({ baglama, yanit }) => {
    window.__asil = window[baglama];
    window[baglama] = async () => yanit;
  }, a);
  await fiyatDuzenle(sayfa, 0, '50');
  await kayitBekle(sayfa);
  assert.ok((await bildirimler(sayfa)).some((b) => b.metin === 'Ürün listesi kaydedilemedi.' && b.tur === 'h'));
  assert.equal(await sayfa.evaluate(() => window.__host.belgeler.urunler), once, 'nothing stored');
  await sayfa.evaluate((baglama) => { window[baglama] = window.__asil; }, a.baglama);
  await fiyatDuzenle(sayfa, 1, '60');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => u.fiyat), [50, 60, a.kioskYazar ? 33 : 13]);
  await baglam.close();
});

test('without the host the list lives in local storage, with the same keeping aside', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { host: false });
  await sayfa.evaluate(() => localStorage.setItem('zk.urunler', 'bozuk'));
  await sayfa.reload();
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
  const anahtarlar = await sayfa.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('zk.urunler-bozuk-')));
  assert.equal(anahtarlar.length, 1);
  assert.equal(await sayfa.evaluate((k) => localStorage.getItem(k), anahtarlar[0]), 'bozuk');
  await sayfa.keyboard.press('Control+n');
  await sayfa.fill('#fAd', 'Çay');
  await sayfa.fill('#fFiyat', '120');
  await sayfa.press('#fAd', 'Enter');
  await kayitBekle(sayfa);
  const liste = await sayfa.evaluate(() => JSON.parse(localStorage.getItem('zk.urunler')));
  assert.deepEqual(liste.map((u) => [u.ad, u.fiyat]), [['Çay', 120]]);
  assert.equal(await sayfa.textContent('#hakkinda'), 'TARSEL · ZELKA ekosistemi');
  await baglam.close();
});

test('a record read without id is written once, with its new id, beside the kiosk records', async () => {
  const kimliksiz = { ad: 'Kimliksiz', fiyat: 5 };
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [kimliksiz, urun(1)] });
  await kioskYazar(sayfa, [kimliksiz, urun(1), { ad: 'Kiosk kimliksiz', fiyat: 6 }, urun(2)]);
  await sayfa.fill('#satirlar tr[data-n="1"] input.adet', '4');
  await sayfa.press('#satirlar tr[data-n="1"] input.adet', 'Tab');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.ad, u.adet ?? null]), [['Kimliksiz', null], ['Ürün 1', 4], ['Kiosk kimliksiz', null], ['Ürün 2', 1]]);
  assert.ok(depo.every((u) => typeof u.id === 'string' && u.id !== ''));
  assert.equal(new Set(depo.map((u) => u.id)).size, 4);
  await baglam.close();
});

test('a large list is written in pieces as exactly the text of the whole list, and merged piece by piece', async () => {
  const urunler = Array.from({ length: 12001 }, (_, i) => urun(i, { ad: 'Ürün "' + i + '" \\ ]', barkod: String(i) }));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.evaluate(() => {
    const h = window.__host;
    h.parcaOkunan = 0;
    const asil = window.zkVeriParca;
    window.zkVeriParca = (n) => { h.parcaOkunan++; return asil(n); };
  });
  const adetYaz = async (n, deger) => {
    await sayfa.fill(`#satirlar tr[data-n="${n}"] input.adet`, deger);
    await sayfa.press(`#satirlar tr[data-n="${n}"] input.adet`, 'Tab');
    await kayitBekle(sayfa);
  };
  const durum = () => sayfa.evaluate(() => {
    const h = window.__host, y = h.yazimlar[h.yazimlar.length - 1], t = h.belgeler.urunler;
    return { ayni: t === JSON.stringify(liste), n: JSON.parse(t).length, parca: y.parcaSayisi, okunan: h.parcaOkunan };
  });
  await adetYaz(0, '9');
  let d = await durum();
  assert.ok(d.parca > 1, 'written in pieces: ' + d.parca);
  assert.deepEqual({ ayni: d.ayni, n: d.n, okunan: d.okunan }, { ayni: true, n: 12001, okunan: 0 }, 'the list it wrote is not read back');

  // The kiosk changes a record deep in the list and adds one: the next save merges both.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__host.belgeler.urunler);
    l[7000].fiyat = 123.45;
    l.push({ id: 'kiosk', ad: 'Kiosktan', fiyat: 5 });
    window.__host.belgeler.urunler = JSON.stringify(l);
  });
  await adetYaz(1, '4');
  d = await durum();
  assert.deepEqual({ ayni: d.ayni, n: d.n }, { ayni: true, n: 12002 });
  assert.ok(d.okunan > 1, 'the changed list was read in pieces: ' + d.okunan);
  const depo = await depodakiler(sayfa);
  assert.deepEqual([depo[0].adet, depo[1].adet, depo[7000].fiyat, depo[12001].ad], [9, 4, 123.45, 'Kiosktan']);
  assert.equal(await sayfa.textContent('#sUrun'), '12002');
  await baglam.close();
});

test('a large unreadable list is kept aside whole, however many pieces it came in', async () => {
  const saat = Date.parse('2026-12-15T06:30:00Z');
  const iyi = JSON.stringify(Array.from({ length: 3000 }, (_, i) => urun(i)));
  const k = iyi.indexOf('},{', 200000);
  // No closing bracket; a brace too many far into the text; a record that is no JSON.
  for (const bozuk of [iyi.slice(0, -1), iyi.slice(0, k) + '}' + iyi.slice(k), iyi.replace('"u2500"', 'u2500')]) {
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bozuk, saat });
    await sayfa.waitForFunction(() => window.__host.belgeler['urunler-bozuk-20261215-0930'], null, { timeout: 120000 });
    assert.equal(await sayfa.textContent('#sUrun'), '0');
    assert.equal(await sayfa.evaluate(() => window.__host.belgeler['urunler-bozuk-20261215-0930']), bozuk);
    await baglam.close();
  }
});

// The merge of a large list runs in slices; what the clerk does between them must survive:
// products added, others deleted, and the kiosk's change and deletion all reach the store.
test('products added and deleted while a large list is being merged are neither lost nor brought back', async () => {
  const urunler = Array.from({ length: 20000 }, (_, i) => urun(i));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.fill('#satirlar tr[data-n="0"] input.adet', '2');
  await sayfa.press('#satirlar tr[data-n="0"] input.adet', 'Tab');
  await kayitBekle(sayfa);
  await kioskYazar(sayfa, urunler.filter((u) => u.id !== 'u100').map((u) => (u.id === 'u15000' ? { ...u, fiyat: 77 } : u)));
  // Every slice of the merge ends at once, and between any two the clerk adds a product and
  // deletes another.
  await sayfa.evaluate(() => {
    const saat = performance.now.bind(performance);
    let ileri = 0;
    performance.now = () => saat() + (ileri += 10);
    const asil = window.nefes;
    window.__arada = [];
    window.nefes = () => {
      if (new Error().stack.includes('birlestir')) {
        const n = window.__arada.length;
        urunAc(null);
        $('#fAd').value = 'Arada ' + n;
        $('#fFiyat').value = '5';
        urunKaydet();
        urunleriSil([liste.find((u) => u.id === 'u' + (5 + n))]);
        window.__arada.push(n);
      }
      return asil();
    };
  });
  await sayfa.fill('#satirlar tr[data-n="1"] input.adet', '3');
  await sayfa.press('#satirlar tr[data-n="1"] input.adet', 'Tab');
  await kayitBekle(sayfa);
  const arada = await sayfa.evaluate(() => { window.nefes = () => new Promise((r) => setTimeout(r, 0)); return window.__arada.length; });
  assert.ok(arada > 10, 'the clerk acted between many slices: ' + arada);
  await kayitBekle(sayfa); // the save the new products asked for
  const depo = await depodakiler(sayfa);
  const ids = new Set(depo.map((u) => u.id));
  for (let n = 0; n < arada; n++) {
    assert.equal(depo.filter((u) => u.ad === 'Arada ' + n).length, 1, 'Arada ' + n);
    assert.ok(!ids.has('u' + (5 + n)), 'deleted here stays deleted: u' + (5 + n));
  }
  assert.ok(!ids.has('u100'), 'deleted there stays deleted');
  assert.equal(depo.find((u) => u.id === 'u15000').fiyat, 77);
  assert.equal(depo.length, 20000 - 1 - arada + arada);
  assert.equal(await sayfa.evaluate(() => liste.length), depo.length);
  await baglam.close();
});

// The stored list is read in pieces, over seconds when it is large. What the clerk does
// meanwhile is done on the list once read: nothing stored is lost, nothing doubled.
const OKUNURKEN = [
  {
    ad: 'a product added',
    async yap(sayfa) {
      await sayfa.keyboard.press('Control+n');
      await urunDoldur(sayfa, { fBarkod: '8690000000029', fAd: 'Okunurken eklendi', fFiyat: '12,50' });
      await sayfa.press('#fFiyat', 'Enter');
      await sayfa.click('#uKaydet'); // pressed again while waiting: saved once
      return { dugme: '#uKaydet', dialog: '#dUrun' };
    },
    beklenen: [['Okunurken eklendi', 12.5], ['Ürün 1', 11], ['Ürün 2', 12], ['Ürün 3', 13]],
    bildirim: 'Ürün eklendi ve yazdırma için seçildi.',
  },
  {
    ad: 'an import made', // matches the stored barcode once the list is read
    async yap(sayfa) {
      await sayfa.click('#btnIce');
      await sayfa.fill('#iceMetin', 'Barkod;Ürün adı;Fiyat\n8690000000005;Ürün 1;44\n8690000000012;İçe gelen;9');
      await sayfa.click('#iceAktar');
      return { dugme: '#iceAktar', dialog: '#dIce' };
    },
    beklenen: [['Ürün 1', 44], ['Ürün 2', 12], ['Ürün 3', 13], ['İçe gelen', 9]],
  },
];
for (const d of OKUNURKEN) test(`${d.ad} while the stored list is still being read is kept, with the stored products`, async () => {
  const stored = [urun(1, { barkod: '8690000000005' }), urun(2), urun(3)];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: stored, parcaTut: true });
  assert.equal(await sayfa.textContent('#satirlar'), 'Ürün listesi okunuyor…');
  await sayfa.fill('#ara', 'ürün'); // a search meanwhile keeps saying so
  await sayfa.waitForFunction(() => arama.zaman === null);
  assert.equal(await sayfa.textContent('#satirlar'), 'Ürün listesi okunuyor…');
  assert.equal(await sayfa.isVisible('#bos'), false);
  await sayfa.fill('#ara', '');
  const { dugme, dialog } = await d.yap(sayfa);
  assert.equal(await sayfa.textContent(dugme), 'Liste okunuyor…');
  assert.equal(await sayfa.isVisible(dialog), true);
  assert.equal(await sayfa.evaluate(() => window.__host.yazimlar.filter((y) => y.ad === 'urunler').length), 0,
    'nothing is written before the list is read');

  await sayfa.evaluate(() => window.__host.parcalariBirak());
  await sayfa.waitForFunction((s) => acildi && document.querySelector(s).hidden, dialog);
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.ad, u.fiyat]), d.beklenen);
  assert.deepEqual(await sayfa.evaluate(() => liste.map((u) => u.ad)), depo.map((u) => u.ad));
  assert.equal(await sayfa.textContent('#sUrun'), String(d.beklenen.length));
  assert.notEqual(await sayfa.textContent(dugme), 'Liste okunuyor…');
  if (d.bildirim) assert.ok((await bildirimler(sayfa)).some((b) => b.metin === d.bildirim));
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

// A large list is read over seconds: its first rows show from the first piece, as a view.
test('the first rows of a list still being read show from its first piece, usable once the whole list is read', async () => {
  const urunler = Array.from({ length: 600 }, (_, i) => urun(i));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler, parcaTut: true });
  const satirlar = () => sayfa.evaluate(() => [...document.querySelectorAll('#satirlar tr')].map((tr) =>
    tr.dataset.n === undefined ? tr.textContent : tr.querySelector('.urun-ad').textContent));
  const ilkler = [...Array.from({ length: 30 }, (_, i) => 'Ürün ' + i), 'Ürün listesi okunuyor…'];
  await sayfa.waitForSelector('#satirlar tr[data-n="29"]');
  assert.deepEqual(await satirlar(), ilkler);
  assert.equal(await sayfa.evaluate(() => [...document.querySelectorAll('#satirlar input, #satirlar button')].every((e) => e.disabled)), true);
  // A view only: opening, ticking or changing a row waits for the list as read.
  await sayfa.dblclick('#satirlar tr[data-n="3"] .urun-ad');
  assert.equal(await sayfa.isVisible('#dUrun'), false);
  assert.equal(await sayfa.evaluate(() => secim.size), 0);
  // A search meanwhile shows the reading line alone, and the first rows come back without it.
  await sayfa.fill('#ara', 'ürün 5');
  await sayfa.waitForFunction(() => arama.zaman === null);
  assert.equal(await sayfa.textContent('#satirlar'), 'Ürün listesi okunuyor…');
  await sayfa.fill('#ara', '');
  await sayfa.waitForFunction(() => arama.zaman === null);
  assert.deepEqual(await satirlar(), ilkler);
  assert.equal(await sayfa.evaluate(() => window.__host.yazimlar.filter((y) => y.ad === 'urunler').length), 0);

  await sayfa.evaluate(() => window.__host.parcalariBirak());
  await sayfa.waitForFunction(() => acildi && document.querySelectorAll('#satirlar tr[data-n]').length === 600 &&
    !document.querySelector('#satirlar tr.okunuyor'));
  assert.equal(await sayfa.textContent('#sUrun'), '600');
  assert.equal(await sayfa.evaluate(() => [...document.querySelectorAll('#satirlar input, #satirlar button')].some((e) => e.disabled)), false);
  await sayfa.fill('#satirlar tr[data-n="1"] input.adet', '4');
  await sayfa.press('#satirlar tr[data-n="1"] input.adet', 'Tab');
  const depo = await depodakiler(sayfa);
  assert.equal(depo.length, 600);
  assert.equal(depo.find((u) => u.id === 'u1').adet, 4);
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

test('a dialog closed while the list is read drops the save it was waiting for', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)], parcaTut: true });
  await sayfa.click('#btnYeni');
  await urunDoldur(sayfa, { fAd: 'Vazgeçildi', fFiyat: '3' });
  await sayfa.click('#uKaydet');
  await sayfa.click('#dUrun footer [data-kapat]');
  await sayfa.evaluate(() => window.__host.parcalariBirak());
  await sayfa.waitForFunction(() => acildi);
  await kayitBekle(sayfa);
  assert.deepEqual(await sayfa.evaluate(() => liste.map((u) => u.ad)), ['Ürün 1']);
  assert.equal(await sayfa.evaluate(() => window.__host.yazimlar.filter((y) => y.ad === 'urunler').length), 0);
  await baglam.close();
});

test('a setting changed while the list is read is saved over the stored settings', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)], ayar: { magaza: 'Köşe Market', renk: '#1d4ed8' }, parcaTut: true });
  await sayfa.click('.gezinti button[data-ekran="ayarlar"]');
  await sayfa.fill('#ayMensei', 'Türkiye');
  await sayfa.waitForFunction(() => /Türkiye/.test(window.__host.belgeler['etiket-ayar']));
  const ayar = await sayfa.evaluate(() => JSON.parse(window.__host.belgeler['etiket-ayar']));
  assert.deepEqual([ayar.magaza, ayar.renk, ayar.mensei], ['Köşe Market', '#1d4ed8', 'Türkiye']);
  await sayfa.evaluate(() => window.__host.parcalariBirak());
  await baglam.close();
});

test('after a merge the product rows are drawn again only when a product on them changed', async () => {
  const urunler = Array.from({ length: 700 }, (_, i) => urun(i));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.waitForSelector('#satirlar[data-hazir]', { state: 'attached' });
  const isaretle = () => sayfa.evaluate(() => { document.querySelector('#satirlar tr[data-n]').dataset.iz = '1'; });
  const ayniSatirlar = () => sayfa.evaluate(() => document.querySelector('#satirlar tr[data-n]').dataset.iz === '1');
  const kaydetBekle = async (id) => {
    await sayfa.evaluate((x) => { dokun(liste.find((u) => u.id === x)); kaydet(); }, id);
    return depodakiler(sayfa);
  };
  // Past the drawn rows: a product changed and one added there, one changed here.
  await isaretle();
  await kioskYazar(sayfa, [...urunler.map((u, i) => (i === 650 ? { ...u, fiyat: 99 } : u)), urun(700)]);
  assert.equal((await kaydetBekle('u680')).length, 701);
  assert.equal(await ayniSatirlar(), true, 'rows drawn again for products past them');
  assert.equal(await sayfa.textContent('#satirlar tr.sinir'), 'İlk 600 ürün gösteriliyor — aramayı daraltın (701 sonuç).');
  assert.equal(await sayfa.textContent('#sUrun'), '701');
  // On the rows: the kiosk's new price shows.
  const depo = await depodakiler(sayfa);
  await kioskYazar(sayfa, depo.map((u) => (u.id === 'u5' ? { ...u, fiyat: 123.45 } : u)));
  await kaydetBekle('u680');
  await sayfa.waitForFunction(() => document.querySelector('#satirlar tr[data-n="5"]').textContent.includes('123,45'));
  assert.equal(await ayniSatirlar(), false);
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

test('the preview open on the print screen shows the kiosk\'s product once a save merged it', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2)] });
  await sayfa.click('.gezinti button[data-ekran="yazdir"]');
  await sayfa.click('label.kaynak:has(input[value="hepsi"])');
  await sayfa.waitForFunction(() => document.querySelectorAll('#onizleme .hucre').length === 2);
  await kioskYazar(sayfa, [urun(1), urun(2), urun(3, { ad: 'Kioskta eklendi' })]);
  await sayfa.evaluate(() => { dokun(liste[0]); kaydet(); }); // a change made here asks for a save
  assert.equal((await depodakiler(sayfa)).length, 3);
  await sayfa.waitForFunction(() => document.querySelectorAll('#onizleme .hucre').length === 3);
  assert.equal(await sayfa.textContent('#ozet'), '3 ürün · 3 etiket · 1 sayfa');
  assert.ok((await sayfa.textContent('#onizleme')).includes('Kioskta eklendi'));

  // Printing the selection (1 and 2): a merge that changed only product 3 leaves the labels
  // as drawn; one that changed a product on them, there or here, draws them again.
  await sayfa.evaluate(() => { secim.clear(); secim.add('u1'); secim.add('u2'); kaynakSec('secili'); onizle(); });
  await sayfa.waitForFunction(() => document.querySelectorAll('#onizleme .hucre').length === 2);
  const ayniSayfa = () => sayfa.evaluate(() => document.querySelector('#onizleme .sayfa').dataset.iz === '1');
  const isaretle = () => sayfa.evaluate(() => { document.querySelector('#onizleme .sayfa').dataset.iz = '1'; });
  const kaydetBekle = async (id) => {
    await sayfa.evaluate((x) => { dokun(liste.find((u) => u.id === x)); kaydet(); }, id);
    await depodakiler(sayfa);
  };
  await isaretle();
  await kioskYazar(sayfa, [urun(1), urun(2), urun(3, { ad: 'Kioskta eklendi' }), urun(5)]);
  await kaydetBekle('u3');
  assert.equal((await depodakiler(sayfa)).length, 4);
  assert.equal(await ayniSayfa(), true, 'redrawn for a product it does not show');
  await kioskYazar(sayfa, [urun(1, { fiyat: 123.45 }), urun(2), urun(3, { ad: 'Kioskta eklendi' }), urun(5)]);
  await kaydetBekle('u3');
  await sayfa.waitForFunction(() => document.querySelector('#onizleme').textContent.includes('123,45'));
  assert.equal(await ayniSayfa(), false);
  await isaretle();
  await sayfa.evaluate(() => { liste.find((u) => u.id === 'u2').fiyat = 67.89; });
  await kaydetBekle('u2'); // changed here: the kiosk's write has not moved
  assert.equal(await ayniSayfa(), true, 'no merge, no redraw');
  await kioskYazar(sayfa, [...(await depodakiler(sayfa)), urun(4)]);
  await kaydetBekle('u3');
  await sayfa.waitForFunction(() => document.querySelector('#onizleme').textContent.includes('67,89'));
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});
