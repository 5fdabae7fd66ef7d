'use strict';
// TARSEL and the kiosk on one product list: changes merge field by field against the record
// as TARSEL last read it, TARSEL follows the stored list (the list, an open product dialog,
// the print screen and the labels it prints), and a write never replaces a list written since.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { tarayiciAc, tarselAc, urun, depodakiler, bildirimler, onayla, kayitBekle } = require('../lib/tarsel');

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici.close(); });

// The kiosk's writes: the stored list replaced behind the page's back, a record at a time.
async function kioskDegistirir(sayfa, degisim) {
  await sayfa.evaluate((d) => {
    const h = window.__host;
    let l = JSON.parse(h.belgeler.urunler);
    for (const [id, ek] of Object.entries(d)) l = ek === null ? l.filter((u) => u.id !== id) : l.map((u) => (u.id === id ? { ...u, ...ek } : u));
    h.belgeler.urunler = JSON.stringify(l);
  }, degisim);
}
// The window gets the focus: the page looks at the stored list.
async function odaklan(sayfa) {
  await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
  await kayitBekle(sayfa);
}
async function duzenle(sayfa, n) {
  await sayfa.click(`#satirlar tr[data-n="${n}"] button.duzenle`);
  await sayfa.waitForSelector('#dUrun:not([hidden])');
}
const kayitli = async (sayfa, id) => (await depodakiler(sayfa)).find((u) => u.id === id);
const uyarilar = async (sayfa) => (await bildirimler(sayfa)).filter((b) => b.tur === 'h').map((b) => b.metin);

// What TARSEL does to product u1 ("Ürün 1", 11,00 ₺, printed) while the kiosk changes it.
const BURADA = {
  hicbir: async () => {},
  raf: async (sayfa) => { await duzenle(sayfa, 0); await sayfa.fill('#fRaf', 'B-2'); await sayfa.click('#uKaydet'); },
  fiyat: async (sayfa) => { await duzenle(sayfa, 0); await sayfa.fill('#fFiyat', '88,80'); await sayfa.click('#uKaydet'); },
  sil: async (sayfa) => { await duzenle(sayfa, 0); await sayfa.click('#uSil'); await onayla(sayfa); },
};
const DURUMLAR = [
  { burada: 'hicbir', orada: { fiyat: 77.7, fiyatTarih: 5000 }, depoda: { fiyat: 77.7, raf: '' }, uyari: [] },
  { burada: 'raf', orada: { fiyat: 77.7, fiyatTarih: 5000 }, depoda: { fiyat: 77.7, raf: 'B-2', fiyatTarih: 5000 }, uyari: [] },
  { burada: 'raf', orada: { kategori: 'Süt' }, depoda: { fiyat: 11, raf: 'B-2', kategori: 'Süt' }, uyari: [] },
  {
    burada: 'fiyat', orada: { fiyat: 77.7, fiyatTarih: 5000 }, depoda: { fiyat: 88.8, raf: '' },
    uyari: ['“Ürün 1” · Satış fiyatı: diğer programda ₺77,70 yapılmıştı, burada ₺88,80 kaydedildi.'],
  },
  { burada: 'fiyat', orada: { raf: 'C-3' }, depoda: { fiyat: 88.8, raf: 'C-3' }, uyari: [] },
  { burada: 'fiyat', orada: null, depoda: { fiyat: 88.8 }, uyari: ['“Ürün 1” diğer programda silinmişti; burada değiştirildiği için listede kaldı.'] },
  { burada: 'hicbir', orada: null, depoda: null, uyari: [] },
  { burada: 'sil', orada: { fiyat: 77.7 }, depoda: null, uyari: ['“Ürün 1” diğer programda değiştirilmişti; burada silindiği için listeden çıkarıldı.'] },
  { burada: 'sil', orada: {}, depoda: null, uyari: [] },
];

for (const d of DURUMLAR) {
  test(`here ${d.burada}, there ${d.orada === null ? 'deleted' : JSON.stringify(d.orada)}: the save keeps what each changed`, async () => {
    const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2)] });
    await kioskDegistirir(sayfa, { u1: d.orada });
    await BURADA[d.burada](sayfa);
    // A save of another product carries the merge when this one saved nothing.
    const n = await sayfa.evaluate(() => cizilen.findIndex((u) => u.id === 'u2'));
    await sayfa.fill(`#satirlar tr[data-n="${n}"] input.adet`, '2');
    await sayfa.press(`#satirlar tr[data-n="${n}"] input.adet`, 'Tab');
    const u1 = await kayitli(sayfa, 'u1');
    if (d.depoda === null) assert.equal(u1, undefined);
    else for (const [k, v] of Object.entries(d.depoda)) assert.equal(u1[k], v, k);
    assert.equal((await kayitli(sayfa, 'u2')).adet, 2);
    assert.deepEqual(await uyarilar(sayfa), d.uyari);
    // What the page holds is what is stored.
    assert.deepEqual(await sayfa.evaluate(() => JSON.parse(JSON.stringify(liste))), await depodakiler(sayfa));
    assert.deepEqual(sayfa.hatalar, []);
    await baglam.close();
  });
}

test('a price fixed in the kiosk while the dialog is open survives a save of another field', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 99.9 })] });
  await duzenle(sayfa, 0);
  assert.equal(await sayfa.inputValue('#fFiyat'), '99,90');
  await kioskDegistirir(sayfa, { u1: { fiyat: 77.7, fiyatTarih: 5000 } });
  await sayfa.fill('#fRaf', 'B-2'); // saved before the page looked: the field still shows 99,90
  await sayfa.click('#uKaydet');
  const u1 = await kayitli(sayfa, 'u1');
  assert.deepEqual([u1.fiyat, u1.raf, u1.fiyatTarih], [77.7, 'B-2', 5000]);
  assert.ok((await sayfa.textContent('#satirlar tr[data-n="0"]')).includes('₺77,70'));
  assert.deepEqual(await uyarilar(sayfa), []);
  await baglam.close();
});

test('an open dialog takes the stored values into untouched fields and keeps the one being edited', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 99.9, raf: 'A-1', kategori: 'Süt' })] });
  await duzenle(sayfa, 0);
  await sayfa.fill('#fFiyat', '88,80');
  await kioskDegistirir(sayfa, { u1: { fiyat: 77.7, fiyatTarih: 5000, raf: 'C-3' } });
  await odaklan(sayfa);
  assert.equal(await sayfa.inputValue('#fRaf'), 'C-3', 'untouched: the stored value');
  assert.equal(await sayfa.inputValue('#fFiyat'), '88,80', 'being edited: kept');
  assert.equal(await sayfa.inputValue('#fKategori'), 'Süt');
  assert.equal(await sayfa.textContent('#uDisDegisim'),
    'Diğer programda değişti ve buraya alındı: Raf kodu (C-3). Satış fiyatı diğer programda ₺77,70 olarak değişti; yazdığınız değer korunuyor, kaydederseniz o geçerli olur.');
  assert.equal(await sayfa.isVisible('#uDisDegisim'), true);
  await sayfa.click('#uKaydet');
  const u1 = await kayitli(sayfa, 'u1');
  assert.deepEqual([u1.fiyat, u1.raf], [88.8, 'C-3']);
  assert.deepEqual(await uyarilar(sayfa), ['“Ürün 1” · Satış fiyatı: diğer programda ₺77,70 yapılmıştı, burada ₺88,80 kaydedildi.']);
  // Opened again, the dialog starts without the note.
  await duzenle(sayfa, 0);
  assert.equal(await sayfa.isVisible('#uDisDegisim'), false);
  await baglam.close();
});

test('a product deleted in the kiosk while its dialog is open comes back when saved', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2)] });
  await duzenle(sayfa, 0);
  await kioskDegistirir(sayfa, { u1: null });
  await odaklan(sayfa);
  assert.equal(await sayfa.textContent('#sUrun'), '1');
  assert.equal(await sayfa.textContent('#uDisDegisim'), 'Bu ürün diğer programda silindi; kaydederseniz listeye yeniden eklenir.');
  await sayfa.fill('#fRaf', 'B-2');
  await sayfa.click('#uKaydet');
  assert.deepEqual((await depodakiler(sayfa)).map((u) => [u.id, u.raf]), [['u1', 'B-2'], ['u2', '']]);
  await baglam.close();
});

test('the list follows the stored one every few seconds, without a save', async () => {
  const saat = Date.parse('2026-12-15T06:30:00Z');
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 44.9 }), urun(2)], saat });
  await kioskDegistirir(sayfa, { u1: { fiyat: 55.55, fiyatTarih: saat + 1000 }, u3: null });
  await sayfa.evaluate(() => {
    const h = window.__host, l = JSON.parse(h.belgeler.urunler);
    l.push({ id: 'u3', ad: 'Kioskta eklendi', fiyat: 3 });
    h.belgeler.urunler = JSON.stringify(l);
  });
  const okuma = () => sayfa.evaluate(() => window.__host.okuma || 0);
  await sayfa.evaluate(() => { const a = window.zkVeriAc; window.zkVeriAc = (...x) => { window.__host.okuma = (window.__host.okuma || 0) + 1; return a(...x); }; });
  assert.equal(await okuma(), 0);
  await sayfa.clock.runFor(3100);
  await sayfa.waitForFunction(() => document.querySelector('#sUrun').textContent === '3');
  assert.ok((await sayfa.textContent('#satirlar tr[data-n="0"]')).includes('₺55,55'));
  assert.ok((await sayfa.textContent('#satirlar tr[data-n="0"]')).includes('yeni fiyat'));
  assert.equal(await okuma(), 1);
  assert.equal(await sayfa.evaluate(() => window.__host.yazimlar.length), 0, 'following writes nothing');
  // Unchanged since: a look reads nothing.
  await sayfa.clock.runFor(3100);
  await sayfa.waitForFunction(() => (window.__host.okuma || 0) === 2);
  await kayitBekle(sayfa);
  assert.equal(await sayfa.textContent('#sUrun'), '3');
  assert.deepEqual(sayfa.hatalar, []);
  await baglam.close();
});

test('the print screen and the labels printed carry the kiosk\'s new price, and the price stays stored', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 44.9, basildi: undefined }), urun(2)] });
  await sayfa.evaluate(() => {
    window.__baski = [];
    window.print = () => window.__baski.push(document.getElementById('baski').textContent);
  });
  await kioskDegistirir(sayfa, { u1: { fiyat: 55.55, fiyatTarih: 5000 } });
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => document.querySelector('#onizleme').textContent.includes('55'));
  assert.ok(!(await sayfa.textContent('#onizleme')).includes('44'));
  assert.equal(await sayfa.textContent('#ozet'), '1 ürün · 1 etiket · 1 sayfa');
  // Changed again just before printing: the labels are made after the page looked.
  await kioskDegistirir(sayfa, { u1: { fiyat: 66.65, fiyatTarih: 6000 } });
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => window.__baski.length === 1);
  const basilan = await sayfa.evaluate(() => window.__baski[0]);
  assert.ok(basilan.includes('66') && basilan.includes(',65'), basilan);
  const u1 = await kayitli(sayfa, 'u1');
  assert.equal(u1.fiyat, 66.65);
  assert.ok(u1.basildi > 6000);
  await baglam.close();
});

test('a kiosk price the page had not seen yet: the print screen offers it, and printing counts it', async () => {
  // Everything printed: nothing is to print until the kiosk's change is read.
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 44.9 }), urun(2)] });
  await sayfa.evaluate(() => {
    window.__baski = [];
    window.print = () => window.__baski.push(document.getElementById('baski').textContent);
  });
  await kioskDegistirir(sayfa, { u1: { fiyat: 55.55, fiyatTarih: 5000 } });
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => document.querySelector('#ozet').textContent === '1 ürün · 1 etiket · 1 sayfa');
  assert.equal(await sayfa.isChecked('input[name=kaynak][value=degisen]'), true);
  assert.ok((await sayfa.textContent('#onizleme')).includes(',55'));
  // On the print screen, "Fiyatı değişenler" empty once printed; the kiosk changes another
  // product and the clerk prints before the next look: its label is the one printed.
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => window.__baski.length === 1);
  await kayitBekle(sayfa);
  await kioskDegistirir(sayfa, { u2: { fiyat: 33.35, fiyatTarih: 9000000000000 } });
  await sayfa.keyboard.press('Control+p');
  await sayfa.waitForFunction(() => window.__baski.length === 2);
  const basilan = await sayfa.evaluate(() => window.__baski[1]);
  assert.ok(basilan.includes('Ürün 2') && basilan.includes(',35') && !basilan.includes('Ürün 1'), basilan);
  assert.ok(!(await uyarilar(sayfa)).includes('Basılacak etiket yok.'));
  await kayitBekle(sayfa);
  const u2 = await kayitli(sayfa, 'u2');
  assert.equal(u2.fiyat, 33.35);
  assert.ok(u2.basildi > 2000);
  await baglam.close();
});

// The host's print answers held until the test lets them go: the other program writes while
// the printer is chosen, or while the job runs.
async function tutulanBaski(sayfa) {
  await sayfa.evaluate(() => {
    window.__istekler = [];
    window.__birak = {};
    const bekle = (ad, v) => new Promise((r) => { window.__birak[ad] = () => r(v); });
    window.zkYaziciSec = () => { window.__istekler.push(['zkYaziciSec']); return bekle('sec', { durum: 'secildi', dpi: 300, yazici: 'Ofis' }); };
    window.zkYazdir = (n) => {
      window.__istekler.push(['zkYazdir', n, document.getElementById('baski').textContent]);
      return bekle('yaz', { durum: 'basildi', dosya: '', sayfalar: [1] });
    };
  });
}

test('a price fixed while the printer is chosen reaches the labels; one fixed while they print is not marked printed', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 44.9, basildi: undefined }), urun(2, { basildi: undefined })] });
  await tutulanBaski(sayfa);
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => window.__birak.sec);
  await kioskDegistirir(sayfa, { u1: { fiyat: 55.55, fiyatTarih: 5000 } });
  await sayfa.evaluate(() => window.__birak.sec());
  await sayfa.waitForFunction(() => window.__birak.yaz);
  const [, , basilan] = await sayfa.evaluate(() => window.__istekler.at(-1));
  assert.ok(basilan.includes(',55') && !basilan.includes('44'), basilan);
  // The kiosk fixes product 2 while the job runs: its label carries the old price.
  await kioskDegistirir(sayfa, { u2: { fiyat: 99.99, fiyatTarih: 6000 } });
  await odaklan(sayfa);
  await sayfa.evaluate(() => window.__birak.yaz());
  await sayfa.waitForFunction(() => Array.from(document.querySelectorAll('#bildirim .bld')).some((b) => b.textContent.includes('işaretlenmedi')));
  const depo = await depodakiler(sayfa);
  assert.ok(depo[0].basildi > 5000, 'printed with its stored price: marked');
  assert.equal(depo[1].basildi, undefined, 'printed with a price no longer stored: still to print');
  assert.equal(depo[1].fiyat, 99.99);
  assert.ok((await uyarilar(sayfa)).some((m) => m.startsWith('1 ürünün fiyatı etiketleri basılırken diğer programda değişti') && m.includes('“Ürün 2” ₺99,99')));
  assert.equal(await sayfa.textContent('#sDegisen'), '1');
  await baglam.close();
});

test('a price fixed after printing but before the mark is stored takes the mark back', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1, { fiyat: 44.9, basildi: undefined })] });
  await sayfa.evaluate(() => { window.print = () => {}; });
  await sayfa.click('nav button[data-ekran=yazdir]');
  await sayfa.click('label.kaynak:has(input[value=hepsi])');
  // The kiosk's write lands after the labels went out, before the page stores its mark.
  await sayfa.evaluate(() => {
    const asil = window.print;
    window.print = () => {
      asil();
      const h = window.__host, l = JSON.parse(h.belgeler.urunler);
      l[0].fiyat = 55.55; l[0].fiyatTarih = 1;
      h.belgeler.urunler = JSON.stringify(l);
    };
  });
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => Array.from(document.querySelectorAll('#bildirim .bld')).some((b) => b.textContent.includes('eski fiyatı taşıyor')));
  const u1 = await kayitli(sayfa, 'u1');
  assert.equal(u1.fiyat, 55.55);
  assert.equal(u1.basildi, undefined);
  assert.equal(await sayfa.textContent('#sDegisen'), '1');
  await baglam.close();
});

test('a write that finds the list written since reads it, merges again and writes again', async () => {
  const { baglam, sayfa } = await tarselAc(tarayici, { urunler: [urun(1), urun(2)] });
  // The kiosk writes while the page sends its text: the page's text is refused once.
  await sayfa.evaluate(() => {
    const asil = window.zkVeriYazParca;
    let bir = false;
    window.zkVeriYazParca = (o, p) => {
      if (!bir) {
        bir = true;
        const h = window.__host, l = JSON.parse(h.belgeler.urunler);
        l[1].fiyat = 77.7;
        h.belgeler.urunler = JSON.stringify(l);
      }
      return asil(o, p);
    };
  });
  await sayfa.fill('#satirlar tr[data-n="0"] input.adet', '3');
  await sayfa.press('#satirlar tr[data-n="0"] input.adet', 'Tab');
  const depo = await depodakiler(sayfa);
  assert.deepEqual(depo.map((u) => [u.adet, u.fiyat]), [[3, 11], [1, 77.7]]);
  assert.equal(await sayfa.evaluate(() => window.__host.reddedilen), 1);
  assert.deepEqual(await uyarilar(sayfa), []);
  await baglam.close();
});
