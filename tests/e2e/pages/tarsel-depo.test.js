'use strict';
// TARSEL and the stored product list: merging with the kiosk's changes before each
// write, keeping an unreadable list aside, failed writes, and the browser fallback.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler, onayla, kayitBekle } = require('../lib/tarsel');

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

test("the kiosk's additions and changes survive this page's next save", async () => {
  const A = urun(1, { fiyat: 10 }), B = urun(2, { fiyat: 20 }), C = urun(3), E = urun(5);
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [A, B, C, E] });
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

test('a failed write is reported and the next save carries every change', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2)] });
  await sayfa.evaluate(() => { window.__asil = window.zkVeriYaz; window.zkVeriYaz = async () => false; });
  await fiyatDuzenle(sayfa, 0, '50');
  await kayitBekle(sayfa);
  assert.ok((await bildirimler(sayfa)).some((b) => b.metin === 'Ürün listesi kaydedilemedi.' && b.tur === 'h'));
  await sayfa.evaluate(() => { window.zkVeriYaz = window.__asil; });
  await fiyatDuzenle(sayfa, 1, '60');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => u.fiyat), [50, 60]);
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

test('a large list is written in slices as exactly the text of the whole list', async () => {
  const urunler = Array.from({ length: 12001 }, (_, i) => urun(i, { ad: 'Ürün "' + i + '"', barkod: String(i) }));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.fill('#satirlar tr[data-n="0"] input.adet', '9');
  await sayfa.press('#satirlar tr[data-n="0"] input.adet', 'Tab');
  await kayitBekle(sayfa);
  const { ayni, n, adet } = await sayfa.evaluate(() => {
    const t = window.__host.belgeler.urunler;
    return { ayni: t === JSON.stringify(liste), n: JSON.parse(t).length, adet: JSON.parse(t)[0].adet };
  });
  assert.deepEqual({ ayni, n, adet }, { ayni: true, n: 12001, adet: 9 });
  await baglam.close();
});
