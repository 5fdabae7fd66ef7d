'use strict';
// TARSEL print screen: page building, label parts, preview scale and the print step.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

const bes = Array.from({ length: 5 }, (_, i) => urun(i + 1, { barkod: String(869000000000 + i), basildi: undefined }));

async function yazdirEkrani(sayfa, { sablon, kaynak = 'hepsi', atla } = {}) {
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click(`label.kaynak:has(input[value=${kaynak}])`);
  if (sablon) await sayfa.selectOption('#sablon', sablon);
  if (atla !== undefined) {
    await sayfa.fill('#atla', String(atla));
    await sayfa.press('#atla', 'Tab');
  }
}

// Pages of the preview with their cells' positions in millimetres, once the preview says it is
// whole (the pages after the first slice come a frame later each).
async function onizlemeSayfalari(sayfa) {
  await sayfa.waitForSelector('#onizleme[data-hazir]', { state: 'attached' });
  return sayfa.$$eval('#onizleme .sayfa', (sayfalar) => sayfalar.map((s) => ({
    w: s.style.width, h: s.style.height,
    hucre: Array.from(s.querySelectorAll('.hucre')).map((h) => [parseFloat(h.style.left), parseFloat(h.style.top), h.querySelector('.e-ad').textContent]),
  })));
}

test('3×8 with 5 labels and a skip of 22 fills the last two cells, then a second page', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bes });
  await yazdirEkrani(sayfa, { atla: 22 });
  const s = await onizlemeSayfalari(sayfa);
  assert.equal(s.length, 2);
  assert.deepEqual(s[0].hucre, [[70, 259.875, 'Ürün 1'], [140, 259.875, 'Ürün 2']]);
  assert.deepEqual(s[1].hucre, [[0, 0, 'Ürün 3'], [70, 0, 'Ürün 4'], [140, 0, 'Ürün 5']]);
  assert.equal(await sayfa.textContent('#ozet'), '5 ürün · 5 etiket · 2 sayfa');

  await sayfa.fill('#atla', '30'); // at most cells per page − 1
  await sayfa.press('#atla', 'Tab');
  assert.equal(await sayfa.inputValue('#atla'), '23');
  const s2 = await onizlemeSayfalari(sayfa);
  assert.deepEqual(s2[0].hucre, [[140, 259.875, 'Ürün 1']]);
  assert.equal(s2[1].hucre.length, 4);
  await baglam.close();
});

test('the preview says when it is whole: not while slices are to come, then with every page its summary counts', async () => {
  const urunler = Array.from({ length: 600 }, (_, i) => urun(i + 1, { barkod: String(869000000000 + i) }));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.click('nav button[data-ekran=yazdir]');
  // Ready or not, pages drawn and pages counted, read in the same task as the change.
  await sayfa.evaluate(() => {
    window.__durum = () => [$('#onizleme').hasAttribute('data-hazir'), $$('#onizleme .sayfa').length, +/(\d+) sayfa$/.exec($('#ozet').textContent)[1]];
  });
  const [ilk, ilkSayfa, toplam] = await sayfa.evaluate(() => {
    const r = document.querySelector('input[name=kaynak][value=hepsi]');
    r.checked = true;
    r.dispatchEvent(new Event('change', { bubbles: true }));
    return __durum();
  });
  assert.equal(ilk, false);
  assert.ok(ilkSayfa < toplam, `${ilkSayfa} of ${toplam} pages in the first slice`);
  await sayfa.waitForSelector('#onizleme[data-hazir]', { state: 'attached' });
  assert.deepEqual(await sayfa.evaluate(() => __durum()), [true, toplam, toplam]);
  // Nothing to print is whole at once.
  assert.equal(await sayfa.evaluate(() => {
    const r = document.querySelector('input[name=kaynak][value=secili]');
    r.checked = true;
    r.dispatchEvent(new Event('change', { bubbles: true }));
    return $('#onizleme').hasAttribute('data-hazir');
  }), true);
  await baglam.close();
});

test('templates place cells by their own geometry; thermal rolls ignore the skip', async () => {
  const durumlar = [
    { sablon: 'a4-3x7', atla: 3, sayfa: ['210mm', '297mm'], ilk: [0, 42.75] },
    { sablon: 'a4-4x10', atla: 5, sayfa: ['210mm', '297mm'], ilk: [52.5, 29.7] },
    { sablon: 'a4-2x5', atla: 9, sayfa: ['210mm', '297mm'], ilk: [105, 237.6], sayfaSay: 2 },
    { sablon: 't-58x40', atla: 4, sayfa: ['58mm', '40mm'], ilk: [0, 0], sayfaSay: 5 },
    { sablon: 't-100x50', atla: 4, sayfa: ['100mm', '50mm'], ilk: [0, 0], sayfaSay: 5 },
  ];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bes });
  for (const d of durumlar) {
    await yazdirEkrani(sayfa, { sablon: d.sablon, atla: d.atla });
    const s = await onizlemeSayfalari(sayfa);
    assert.equal(s.length, d.sayfaSay || 1, d.sablon);
    assert.deepEqual([s[0].w, s[0].h], d.sayfa, d.sablon);
    assert.deepEqual(s[0].hucre[0].slice(0, 2), d.ilk, d.sablon);
    if (d.sablon.startsWith('t-')) assert.ok(s.every((p) => p.hucre.length === 1), d.sablon);
  }
  await baglam.close();
});

test('copies repeat a label; printing marks each product once, after the print call', async () => {
  const urunler = [urun(1, { adet: 3, basildi: undefined }), urun(2, { basildi: undefined }), urun(3)];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.evaluate(() => {
    window.__baski = [];
    window.print = () => window.__baski.push(document.getElementById('baski').querySelectorAll('.hucre').length);
  });
  await sayfa.click('nav button[data-ekran=yazdir]');
  // nothing selected and two changed products: the changed ones are offered
  assert.equal(await sayfa.isChecked('input[name=kaynak][value=degisen]'), true);
  assert.equal(await sayfa.textContent('#kDegisen'), '2 ürün');
  await sayfa.waitForSelector('#onizleme[data-hazir]', { state: 'attached' });
  const adlar = await sayfa.$$eval('#onizleme .e-ad', (d) => d.map((x) => x.textContent));
  assert.deepEqual(adlar, ['Ürün 1', 'Ürün 1', 'Ürün 1', 'Ürün 2']);
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => window.__baski.length === 1);
  assert.deepEqual(await sayfa.evaluate(() => window.__baski), [4]);
  assert.equal(await sayfa.textContent('#sayfaStil'), '@page { size: 210mm 297mm; margin: 0; }');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
  // The page printed by itself, so nobody knows whether it reached paper: the notice offers undo.
  assert.deepEqual((await bildirimler(sayfa)).at(-1), { metin: '4 etiket yazdırmaya gönderildi.', tur: 'ok', eylem: 'Geri al' });
  const depo = await depodakiler(sayfa);
  assert.ok(depo[0].basildi > 0 && depo[0].basildi === depo[1].basildi);
  assert.equal(depo[2].basildi, 2000);
  assert.equal(depo[0].adet, 3);
  assert.equal(await sayfa.textContent('#kDegisen'), '0 ürün');
  assert.equal(await sayfa.isHidden('#rozDegisen'), true);
  await baglam.close();
});

// The host's print answers: first its printer choice (zkYaziciSec), then the job's outcome
// (zkYazdir). Only a job that printed marks the products; one cancelled in the queue or left
// waiting there leaves the marks to the user, who may set them from the notice.
const YAZ_OK = { durum: 'secildi', yazici: 'etiket', dpi: 203, dosya: '' };
const HOST_SONUCLARI = [
  { ne: 'printed', secim: YAZ_OK, is: { durum: 'basildi', dosya: '', sayfalar: [1, 2, 3] },
    bildirim: { metin: '3 etiket yazdırıldı.', tur: 'ok' }, isaretli: true },
  { ne: 'printed to a file', secim: { ...YAZ_OK, dosya: '/ev/Belgeler/e.pdf' }, is: { durum: 'basildi', dosya: '/ev/Belgeler/e.pdf', sayfalar: [1, 2, 3] },
    bildirim: { metin: '3 etiket yazdırıldı. Dosya: /ev/Belgeler/e.pdf', tur: 'ok' }, isaretli: true },
  { ne: 'dialog cancelled', secim: { durum: 'iptal' }, bildirim: { metin: 'Yazdırma iptal edildi. Hiçbir ürünün işareti değişmedi.', tur: '' }, isaretli: false },
  { ne: 'no dialog', secim: { durum: 'hata' }, bildirim: { metin: 'Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', tur: 'h' }, isaretli: false },
  { ne: 'choice rejected', secim: 'ret', bildirim: { metin: 'Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', tur: 'h' }, isaretli: false },
  { ne: 'job failed', secim: YAZ_OK, is: { durum: 'hata' }, bildirim: { metin: 'Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', tur: 'h' }, isaretli: false },
  { ne: 'job rejected', secim: YAZ_OK, is: 'ret', bildirim: { metin: 'Etiketler yazdırılamadı. Hiçbir ürünün işareti değişmedi.', tur: 'h' }, isaretli: false },
  { ne: 'cancelled in the queue', secim: YAZ_OK, is: { durum: 'durdu', dosya: '', sayfalar: [1, 2, 3] },
    bildirim: { metin: 'Yazdırma işi yazıcıda iptal edildi ya da durduruldu. Hiçbir ürünün işareti değişmedi.', tur: 'h', eylem: 'Basıldı olarak işaretle' },
    isaretli: false, onay: true },
  { ne: 'still waiting in the queue', secim: YAZ_OK, is: { durum: 'bekliyor', dosya: '', sayfalar: [1, 2, 3] },
    bildirim: { metin: 'Etiketler hâlâ yazıcı kuyruğunda; basılıp basılmadığı bilinmiyor. Hiçbir ürünün işareti değişmedi.', tur: 'h', eylem: 'Basıldı olarak işaretle' },
    isaretli: false, onay: true },
];

// Stands in for the host's two print bindings with scripted answers ("ret" rejects the call),
// recording the calls and how many pages the print container held at each.
async function hostYazicisi(sayfa, secim, is) {
  await sayfa.evaluate(([secim, is]) => {
    window.__istekler = [];
    window.__sayfaBaskisi = 0;
    window.print = () => window.__sayfaBaskisi++;
    const cevap = (c) => new Promise((r, j) => setTimeout(() => (c === 'ret' ? j(new Error('function arguments mismatch')) : r(c)), 0));
    window.zkYaziciSec = (w, h) => { window.__istekler.push(['zkYaziciSec', w, h]); return cevap(secim); };
    window.zkYazdir = (n) => { window.__istekler.push(['zkYazdir', n, document.querySelectorAll('#baski .sayfa').length]); return cevap(is); };
  }, [secim, is]);
}

for (const d of HOST_SONUCLARI) {
  test(`host print, ${d.ne}: the marks and the notice follow the outcome`, async () => {
    const urunler = [urun(1, { adet: 2, basildi: undefined }), urun(2, { fiyatTarih: 5000 }), urun(3)];
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { sablon: 't-58x40' } });
    await hostYazicisi(sayfa, d.secim, d.is);
    await sayfa.click('nav button[data-ekran=yazdir]');
    assert.equal(await sayfa.textContent('#kDegisen'), '2 ürün');
    await sayfa.click('#btnYazdir');
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
    const istekler = [['zkYaziciSec', 58, 40]];
    if (d.is !== undefined) istekler.push(['zkYazdir', 3, 3]);
    assert.deepEqual(await sayfa.evaluate(() => [window.__istekler, window.__sayfaBaskisi]), [istekler, 0]);
    assert.deepEqual(await bildirimler(sayfa), [d.bildirim]);
    let depo = await depodakiler(sayfa);
    if (d.isaretli) {
      assert.ok(depo[0].basildi > 5000 && depo[0].basildi === depo[1].basildi);
      assert.equal(await sayfa.textContent('#kDegisen'), '0 ürün');
    } else {
      assert.deepEqual(depo.map((u) => u.basildi), [undefined, 2000, 2000]);
      assert.equal(await sayfa.textContent('#kDegisen'), '2 ürün');
    }
    if (d.onay) {
      // The user saw the labels come out.
      await sayfa.click('#bildirim .bld button');
      await sayfa.waitForFunction(() => document.querySelector('#kDegisen').textContent === '0 ürün');
      depo = await depodakiler(sayfa);
      assert.ok(depo[0].basildi > 5000 && depo[0].basildi === depo[1].basildi);
      assert.equal(depo[2].basildi, 2000);
    }
    await baglam.close();
  });
}

test('only products whose every label is on a printed page are marked when some pages were asked for', async () => {
  // 3×8 with a skip of 20: page 1 holds four labels (products 1 and 2, two copies each), page 2
  // 24 of product 3's 30 copies, page 3 its last 6 and product 4.
  const urunler = [urun(1, { adet: 2, fiyatTarih: 5000 }), urun(2, { adet: 2, fiyatTarih: 5000 }),
    urun(3, { adet: 30, fiyatTarih: 5000 }), urun(4, { fiyatTarih: 5000 })];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { sablon: 'a4-3x8' } });
  await hostYazicisi(sayfa, { durum: 'secildi', yazici: 'ofis', dpi: 600, dosya: '' }, { durum: 'basildi', dosya: '', sayfalar: [1, 2] });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.fill('#atla', '20');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
  assert.deepEqual((await sayfa.evaluate(() => window.__istekler)).at(-1), ['zkYazdir', 3, 3]);
  // Pages 1 and 2 hold 4 + 24 labels: products 1 and 2 whole, 24 of product 3's 30.
  assert.deepEqual(await bildirimler(sayfa), [{ metin: '28 etiket yazdırıldı. Yalnız bütün etiketleri basılan 2 ürün işaretlendi.', tur: 'ok' }]);
  const depo = await depodakiler(sayfa);
  assert.ok(depo[0].basildi > 5000 && depo[1].basildi === depo[0].basildi);
  assert.deepEqual(depo.slice(2).map((u) => u.basildi), [2000, 2000]);
  await baglam.close();
});

test('thermal labels are laid out in the chosen printer\'s dots: whole dots a module, at least 0.264 mm', async () => {
  const urunler = [urun(1, { barkod: '96385074', fiyatTarih: 5000 }), urun(2, { barkod: '8690000000005', fiyatTarih: 5000 })];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { sablon: 't-100x50' } });
  const olculer = async () => sayfa.$$eval('#baski svg.bk', (l) => l.map((svg) => {
    const [, , w] = svg.getAttribute('viewBox').split(' ').map(Number);
    const ilk = /M([\d.]+),0h([\d.]+)/.exec(svg.querySelector('path').getAttribute('d'));
    return { genislikMm: parseFloat(svg.style.width), birim: w, ilkBar: [+ilk[1], +ilk[2]] };
  }));
  for (const [dpi, nokta] of [[203, 3], [300, 4], [0, 3]]) {
    await hostYazicisi(sayfa, { durum: 'secildi', yazici: 'etiket', dpi, dosya: '' }, { durum: 'hata' });
    await sayfa.click('nav button[data-ekran=yazdir]');
    await sayfa.click('#btnYazdir');
    await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
    await sayfa.evaluate(() => document.getElementById('bildirim').replaceChildren());
    const cizimler = await olculer();
    assert.equal(cizimler.length, 2);
    const d = dpi || 203; // a printer that names no resolution: a thermal printer's usual one
    for (const c of cizimler) {
      // The drawing's units are the printer's dots; its box is whole CSS pixels.
      assert.ok(Math.abs(c.birim - (c.genislikMm / 25.4) * d) < 0.01, `${dpi}: ${c.birim} units over ${c.genislikMm} mm`);
      assert.ok(Math.abs(c.genislikMm / (25.4 / 96) - Math.round(c.genislikMm / (25.4 / 96))) < 0.01, `${c.genislikMm} mm is whole pixels`);
      // The first bar of each symbol is one module, less the burn allowance on both sides.
      assert.ok(Math.abs(c.ilkBar[1] - (nokta - 0.6)) < 1e-6, `${dpi}: first bar ${c.ilkBar[1]} dots`);
      assert.ok(nokta * 25.4 / d >= 0.264);
    }
  }
  await baglam.close();
});

test('thermal labels are black and white; sheets keep the accent colour', async () => {
  const urunler = [urun(1, { fiyat: 80, eski: 100, fiyatTarih: 5000, birim: 'lt', miktar: 1 })];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { sablon: 't-58x40', renk: '#e11d2e', gMagaza: true, magaza: 'Market' } });
  await sayfa.click('nav button[data-ekran=yazdir]');
  const renkler = () => sayfa.$eval('#onizleme .etk', (e) => {
    const c = (q) => getComputedStyle(e.querySelector(q)).color;
    return { serit: getComputedStyle(e).borderTopColor, fiyat: c('.e-fiyat'), eski: c('.e-eski'), cizgi: getComputedStyle(e.querySelector('.e-eski')).textDecorationColor, birim: c('.e-bf'), alt: c('.e-alt') };
  });
  const siyah = 'rgb(0, 0, 0)';
  assert.deepEqual(await renkler(), { serit: siyah, fiyat: siyah, eski: siyah, cizgi: siyah, birim: siyah, alt: siyah });
  await sayfa.selectOption('#sablon', 'a4-3x8');
  const sayfaRenkleri = await renkler();
  assert.equal(sayfaRenkleri.serit, 'rgb(225, 29, 46)');
  assert.equal(sayfaRenkleri.fiyat, 'rgb(225, 29, 46)');
  await baglam.close();
});

test('"Geri al" after the page printed by itself restores exactly the marks it cleared', async () => {
  const urunler = [urun(1, { basildi: undefined }), urun(2, { fiyatTarih: 5000, basildi: 3000 }), urun(3)];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForSelector('#bildirim .bld button');
  assert.equal(await sayfa.textContent('#kDegisen'), '0 ürün');
  await sayfa.click('#bildirim .bld button');
  await sayfa.waitForFunction(() => document.querySelector('#kDegisen').textContent === '2 ürün');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => u.basildi), [undefined, 3000, 2000]);
  assert.ok(!('basildi' in depo[0]), 'a never printed product has no basildi again');
  assert.deepEqual((await bildirimler(sayfa)).map((b) => b.metin).at(-1), 'Yazdırma işaretleri geri alındı.');
  await baglam.close();
});

test('nothing to print: the preview says so and printing refuses', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1)] });
  await sayfa.evaluate(() => { window.__baski = 0; window.print = () => window.__baski++; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  assert.equal(await sayfa.textContent('#onizleme .bos-baski b'), 'Basılacak etiket yok');
  assert.equal(await sayfa.textContent('#ozet'), '0 ürün · 0 etiket · 0 sayfa');
  await sayfa.click('#btnYazdir');
  // The page's answer to the click: its notice; by then it has decided not to print.
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
  assert.equal(await sayfa.evaluate(() => window.__baski), 0);
  assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Basılacak etiket yok.', tur: 'h' }]);
  await baglam.close();
});

test('switching from a long preview to an empty source leaves no label of the earlier one', async () => {
  const urunler = Array.from({ length: 6000 }, (_, i) => urun(i + 1, { barkod: String(869000000000 + i) }));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  await sayfa.click('nav button[data-ekran=yazdir]');
  const sonuc = await sayfa.evaluate(async () => {
    const sec = (d) => { const r = document.querySelector(`input[name=kaynak][value=${d}]`); r.checked = true; r.dispatchEvent(new Event('change', { bubbles: true })); };
    sec('hepsi');
    const ilk = document.querySelectorAll('#onizleme .hucre').length;
    sec('secili'); // nothing selected
    // Let every slice the long preview had queued come due: each waits for a frame, then a
    // turn of the loop.
    for (let i = 0; i < 6000 / ONIZLEME_DILIM + 5; i++) await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    return { ilk, hucre: document.querySelectorAll('#onizleme .hucre').length, bos: document.querySelector('#onizleme .bos-baski b')?.textContent };
  });
  assert.ok(sonuc.ilk > 0 && sonuc.ilk < 6000, `the long preview came in slices (${sonuc.ilk} at first)`);
  assert.deepEqual([sonuc.hucre, sonuc.bos], [0, 'Basılacak etiket yok']);
  assert.equal(await sayfa.textContent('#ozet'), '0 ürün · 0 etiket · 0 sayfa');
  await baglam.close();
});

test('a selection in a long list prints in list order, also after the list changed under its index', async () => {
  const urunler = Array.from({ length: 6000 }, (_, i) => urun(i + 1));
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler });
  const adlar = () => sayfa.$$eval('#onizleme .hucre .e-ad', (e) => e.map((x) => x.textContent));
  // The index of places is made after the list is drawn; each case changes the list its own way.
  const durumlar = [
    ['selected out of order', () => { for (const n of [5001, 11, 2501]) secim.add('u' + n); }, ['Ürün 11', 'Ürün 2501', 'Ürün 5001']],
    ['a product added on top', () => { liste.unshift({ ...liste[0], id: 'yeni', ad: 'Yeni' }); secim.add('yeni'); }, ['Yeni', 'Ürün 11', 'Ürün 2501', 'Ürün 5001']],
    ['one moved to the end', () => { const [u] = liste.splice(3000, 1); liste.push(u); secim.add(u.id); }, ['Yeni', 'Ürün 11', 'Ürün 2501', 'Ürün 5001', 'Ürün 3000']],
    ['one deleted', () => { liste = liste.filter((x) => x.id !== 'u11'); secim.delete('u11'); }, ['Yeni', 'Ürün 2501', 'Ürün 5001', 'Ürün 3000']],
    ['two products with one id', () => { liste.push({ ...liste[5], ad: 'İkiz' }); secim.add(liste[5].id); }, ['Yeni', 'Ürün 5', 'Ürün 2501', 'Ürün 5001', 'Ürün 3000', 'İkiz']],
  ];
  for (const [ad, degistir, beklenen] of durumlar) {
    await sayfa.waitForFunction(() => konum.dizin && konum.dizin.dizi === liste); // eslint-disable-line no-undef
    await sayfa.evaluate(`(${degistir})(); surum++; ciz();`);
    await yazdirEkrani(sayfa, { kaynak: 'secili' });
    assert.deepEqual(await adlar(), beklenen, ad);
    await sayfa.click('nav button[data-ekran=urunler]');
  }
  await baglam.close();
});

test('barcode digits only from 33 mm labels; discount parts follow the switch', async () => {
  const urunler = [urun(1, { barkod: '8690000000005', fiyat: 80, eski: 100, birim: 'g', miktar: 500, raf: 'A-1', mensei: 'Türkiye' })];
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler, ayar: { magaza: 'Yıldız Market', gRaf: true, gMensei: true } });
  await yazdirEkrani(sayfa, {});
  const etiket = () => sayfa.$eval('#onizleme .etk', (e) => ({
    ind: e.classList.contains('ind'),
    rozet: e.querySelector('.e-rozet')?.textContent ?? null,
    eski: e.querySelector('.e-eski')?.textContent ?? null,
    renk: getComputedStyle(e.querySelector('.e-fiyat')).color,
    fiyat: e.querySelector('.e-fiyat').textContent,
    bf: e.querySelector('.e-bf')?.textContent ?? null,
    bk: e.querySelector('svg.bk')?.getAttribute('viewBox') ?? null,
    yazi: e.querySelectorAll('svg.bk text').length,
    alt: Array.from(e.querySelectorAll('.e-alt span')).map((s) => s.textContent),
  }));
  const e1 = await etiket();
  assert.deepEqual([e1.ind, e1.rozet, e1.eski, e1.renk, e1.fiyat, e1.bf], [true, 'İNDİRİM %20', '₺100,00', 'rgb(225, 29, 46)', '80,00 ₺', '₺160,00 / kg']);
  assert.equal(e1.bk, '0 0 113 58');
  assert.equal(e1.yazi, 3);
  assert.deepEqual(e1.alt.slice(0, 3), ['Yıldız Market', 'Raf A-1', 'Menşe: Türkiye']);
  assert.match(e1.alt[3], /^\d{2}\.\d{2}\.\d{4}$/);

  await sayfa.selectOption('#sablon', 'a4-4x10');
  await sayfa.uncheck('#gIndirim');
  await sayfa.uncheck('#gBirim');
  const e2 = await etiket();
  assert.deepEqual([e2.ind, e2.rozet, e2.eski, e2.renk, e2.bf], [false, null, null, 'rgb(0, 0, 0)', null]);
  assert.equal(e2.bk, '0 0 113 51');
  assert.equal(e2.yazi, 0);

  await sayfa.selectOption('#sablon', 'a4-raf'); // shelf strip: no footer
  assert.equal(await sayfa.locator('#onizleme .e-raf .e-raf-sol svg.bk').count(), 1);
  assert.equal(await sayfa.locator('#onizleme .e-alt').count(), 0);
  await sayfa.uncheck('#gBarkod');
  assert.equal(await sayfa.locator('#onizleme svg.bk').count(), 0);
  await sayfa.waitForFunction(() => JSON.parse(window.__host.belgeler['etiket-ayar'] || '{}').gBarkod === false);
  const a = await sayfa.evaluate(() => JSON.parse(window.__host.belgeler['etiket-ayar']));
  assert.deepEqual([a.sablon, a.gIndirim, a.gBirim, a.magaza], ['a4-raf', false, false, 'Yıldız Market']);
  await baglam.close();
});

test('preview scale is the area width less 44 px over the page width, within 0.3 and 1.6', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bes, boyut: { width: 1366, height: 860 } });
  await yazdirEkrani(sayfa, {});
  const durumlar = [[500, 456 / 793.8], [3000, 1.6], [200, 0.3]];
  for (const [gen, olcek] of durumlar) {
    await sayfa.evaluate((g) => { document.getElementById('onizleme').style.width = g + 'px'; window.dispatchEvent(new Event('resize')); }, gen);
    // the scale follows the preview's new width (its resize observer sets it)
    const zoom = () => sayfa.$eval('#onizleme .sayfa', (s) => parseFloat(getComputedStyle(s).zoom));
    await sayfa.waitForFunction((o) => Math.abs(parseFloat(getComputedStyle(document.querySelector('#onizleme .sayfa')).zoom) - o) < 1e-3, olcek)
      .catch(async (e) => { throw new Error(`${gen}px: the scale stayed ${await zoom()} (${e.message})`); });
    const z = await zoom();
    assert.ok(Math.abs(z - olcek) < 1e-3, `${gen}px: ${z}`);
  }
  await baglam.close();
});

test('the print screen is made ready unseen while the list is shown, and leaves nothing behind', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bes, boyut: { width: 1366, height: 860 } });
  // Ready once the preview knows its width, without ever having been shown.
  await sayfa.waitForFunction(() => !document.getElementById('onizleme').classList.contains('olceksiz'));
  assert.deepEqual(await sayfa.evaluate(() => [
    $('#ekUrunler').hidden, $('#ekYazdir').hidden, $('#ekYazdir').className, $('#onizleme').innerHTML,
  ]), [false, true, 'ekran', '']);
  await sayfa.click('nav button[data-ekran=yazdir]');
  const [z, beklenen] = await sayfa.$eval('#onizleme .sayfa', (s) => [parseFloat(getComputedStyle(s).zoom), (s.parentElement.clientWidth - 44) / 793.8]);
  assert.ok(Math.abs(z - beklenen) < 1e-3, `${z} against ${beklenen}`);
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

test('cut lines show in the preview only; print media shows just the print container', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: bes });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await yazdirEkrani(sayfa, {});
  assert.equal(await sayfa.$eval('#onizleme .etk', (e) => getComputedStyle(e).outlineStyle), 'dashed');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
  assert.equal(await sayfa.locator('#baski .cer').count(), 0);
  assert.equal(await sayfa.isChecked('#gCer'), true);
  await sayfa.emulateMedia({ media: 'print' });
  const d = await sayfa.evaluate(() => ({
    kabuk: getComputedStyle(document.querySelector('.kabuk')).display,
    baski: getComputedStyle(document.getElementById('baski')).display,
    bildirim: getComputedStyle(document.getElementById('bildirim')).display,
    cizgi: getComputedStyle(document.querySelector('#baski .etk')).outlineStyle,
    kir: getComputedStyle(document.querySelector('#baski .sayfa')).breakAfter,
  }));
  assert.deepEqual(d, { kabuk: 'none', baski: 'block', bildirim: 'none', cizgi: 'none', kir: 'auto' }); // one page: no break after the last
  await baglam.close();
});

// The label font as installed here, and fonts far wider or narrower than it: the price is
// measured as drawn, so whichever font a machine falls back to, it keeps to its room.
for (const yazi of [null, '"DejaVu Sans"', '"DejaVu Sans Mono"', '"Nimbus Sans Narrow"']) {
  test(`a long price on a narrow label is set smaller instead of running over the barcode (${yazi || 'label font'})`, async () => {
    const urunler = [urun(1, { barkod: '8690000000005', fiyat: 12345.67, eski: 15000 })];
    // The font is the page's from the start, as on a machine that has only it.
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler, stil: yazi && `.etk { font-family: ${yazi} !important; }` });
    await yazdirEkrani(sayfa, {});
    for (const k of ['t-40x30', 't-50x30', 'a4-4x10', 'a4-3x8', 'a4-raf']) {
      await sayfa.selectOption('#sablon', k);
      const d = await sayfa.$eval('#onizleme .hucre', (h) => {
        const alan = (b) => [b.left, b.right, b.top, b.bottom];
        const kutu = (e) => { const r = document.createRange(); r.selectNodeContents(e); return alan(r.getBoundingClientRect()); };
        // A barcode that cannot be drawn readable here leaves its flag in its place.
        const bk = alan(h.querySelector('svg.bk, .e-bk-yok').getBoundingClientRect());
        return { hucre: h.getBoundingClientRect().right, fiyat: kutu(h.querySelector('.e-fiyat')), eski: kutu(h.querySelector('.e-eski')), bk };
      });
      for (const parca of ['fiyat', 'bk', 'eski']) assert.ok(d[parca][1] <= d.hucre + 0.5, `${k}: ${parca} ends at ${d[parca][1]}, label at ${d.hucre}`);
      // Beside the price or on a row of its own under it, the barcode shares no point with it.
      const [f, b] = [d.fiyat, d.bk];
      const yanyana = f[1] <= b[0] + 0.5 || b[1] <= f[0] + 0.5, altalta = f[3] <= b[2] + 0.5 || b[3] <= f[2] + 0.5;
      assert.ok(yanyana || altalta, `${k}: price ${f} overlaps barcode ${b}`);
    }
    await baglam.close();
  });
}
