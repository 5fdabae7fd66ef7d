'use strict';
// Two programs, one product list: a record merged field by field against the record as this
// program last read it, the user told of fields both changed; and a large text written in
// pieces that lands only over the stored text it was made from.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle, sahteHost } = require('./lib/ortak-yukle');

const { ZK } = ortakYukle();
const duz = (v) => JSON.parse(JSON.stringify(v));

const TABAN = { id: 'u1', barkod: '8690000000005', ad: 'Süt 1 lt', fiyat: 99.9, eski: 0, raf: 'A-1', adet: 1, eklendi: 1000, fiyatTarih: 1000, basildi: 2000 };
const ile = (ek) => ({ ...TABAN, ...ek });

// Each side: changed nothing, another field, the same field, or deleted the record.
const DURUMLAR = [
  { ad: 'neither changed', bizim: ile({}), depodaki: ile({}), kayit: ile({}) },
  { ad: 'only there: the stored price', bizim: ile({}), depodaki: ile({ fiyat: 77.7, fiyatTarih: 5000 }), kayit: ile({ fiyat: 77.7, fiyatTarih: 5000 }) },
  { ad: 'only here: the shelf', bizim: ile({ raf: 'B-2' }), depodaki: ile({}), kayit: ile({ raf: 'B-2' }) },
  {
    ad: 'another field each: the shelf here, the price there',
    bizim: ile({ raf: 'B-2' }), depodaki: ile({ fiyat: 77.7, fiyatTarih: 5000 }),
    kayit: ile({ raf: 'B-2', fiyat: 77.7, fiyatTarih: 5000 }),
  },
  {
    ad: 'printed here, price fixed there: both stand, so the product is changed again',
    bizim: ile({ basildi: 6000 }), depodaki: ile({ fiyat: 55.55, fiyatTarih: 7000 }),
    kayit: ile({ basildi: 6000, fiyat: 55.55, fiyatTarih: 7000 }),
  },
  {
    ad: 'the same field, each its own value: ours stands, told, the later price moment kept',
    bizim: ile({ fiyat: 88.8, fiyatTarih: 4000 }), depodaki: ile({ fiyat: 77.7, fiyatTarih: 5000 }),
    kayit: ile({ fiyat: 88.8, fiyatTarih: 5000 }), cakismalar: [{ alan: 'fiyat', bizim: 88.8, depodaki: 77.7 }],
  },
  {
    ad: 'the same field, the same value: nothing to tell',
    bizim: ile({ fiyat: 77.7, fiyatTarih: 4000 }), depodaki: ile({ fiyat: 77.7, fiyatTarih: 5000 }),
    kayit: ile({ fiyat: 77.7, fiyatTarih: 5000 }),
  },
  {
    ad: 'two fields in common, one apart',
    bizim: ile({ ad: 'Süt', raf: 'B-2', kategori: 'Kahvaltı' }), depodaki: ile({ ad: 'Süt 1 L', raf: 'C-3', mensei: 'Türkiye' }),
    kayit: { ...ile({ ad: 'Süt', raf: 'B-2', kategori: 'Kahvaltı' }), mensei: 'Türkiye' },
    cakismalar: [{ alan: 'ad', bizim: 'Süt', depodaki: 'Süt 1 L' }, { alan: 'raf', bizim: 'B-2', depodaki: 'C-3' }],
  },
  { ad: 'a field removed here, untouched there', bizim: (() => { const r = ile({}); delete r.raf; return r; })(), depodaki: ile({}), kayit: (() => { const r = ile({}); delete r.raf; return r; })() },
  { ad: 'a field the other program added is kept', bizim: ile({ raf: 'B-2' }), depodaki: ile({ stok: 4 }), kayit: { ...ile({ raf: 'B-2' }), stok: 4 } },
  { ad: 'deleted here, untouched there', bizim: null, depodaki: ile({}), kayit: null },
  { ad: 'deleted here, changed there: it goes, told', bizim: null, depodaki: ile({ fiyat: 77.7 }), kayit: null, silme: 'burada' },
  { ad: 'untouched here, deleted there', bizim: ile({}), depodaki: null, kayit: null },
  { ad: 'changed here, deleted there: it stays, told', bizim: ile({ raf: 'B-2' }), depodaki: null, kayit: ile({ raf: 'B-2' }), silme: 'orada' },
  { ad: 'deleted on both sides', bizim: null, depodaki: null, kayit: null },
  { ad: 'added here', taban: null, bizim: ile({ id: 'y1' }), depodaki: null, kayit: ile({ id: 'y1' }) },
  { ad: 'added there', taban: null, bizim: null, depodaki: ile({ id: 'k1' }), kayit: ile({ id: 'k1' }) },
];

for (const d of DURUMLAR) test(`field merge: ${d.ad}`, () => {
  const taban = d.taban === undefined ? ile({}) : d.taban;
  const r = duz(ZK.alanBirlestir(taban, d.bizim, d.depodaki));
  assert.deepEqual(r.kayit, d.kayit);
  if (d.kayit) assert.deepEqual(Object.keys(r.kayit), Object.keys(d.kayit), 'the fields keep their order');
  assert.deepEqual(r.cakismalar, d.cakismalar || []);
  assert.equal(r.silme, d.silme || '');
});

test('the merge leaves its three records as they were', () => {
  const taban = ile({}), bizim = ile({ fiyat: 88.8 }), depodaki = ile({ fiyat: 77.7, raf: 'C' });
  const kopya = duz([taban, bizim, depodaki]);
  ZK.alanBirlestir(taban, bizim, depodaki);
  assert.deepEqual(duz([taban, bizim, depodaki]), kopya);
});

test('the user is told which product and field, with both values', () => {
  assert.equal(ZK.cakismaMetni('Süt 1 lt', [{ alan: 'fiyat', bizim: 88.8, depodaki: 77.7 }]),
    '“Süt 1 lt” · Satış fiyatı: diğer programda ₺77,70 yapılmıştı, burada ₺88,80 kaydedildi.');
  assert.equal(ZK.cakismaMetni('Çay', [{ alan: 'raf', bizim: 'B-2', depodaki: '' }, { alan: 'miktar', bizim: 1500, depodaki: 500 }, { alan: 'stok', bizim: 3, depodaki: 4 }]),
    '“Çay” · Raf kodu: diğer programda boş yapılmıştı, burada “B-2” kaydedildi; Net miktar: diğer programda 500 yapılmıştı, burada 1.500 kaydedildi; stok: diğer programda 4 yapılmıştı, burada 3 kaydedildi.');
  assert.equal(ZK.silmeMetni('Çay', 'burada'), '“Çay” diğer programda değiştirilmişti; burada silindiği için listeden çıkarıldı.');
  assert.equal(ZK.silmeMetni('Çay', 'orada'), '“Çay” diğer programda silinmişti; burada değiştirildiği için listede kaldı.');
});

// The writer: pieces go to the host and land whole; the conditional end lands only over the
// text it was made from.
async function yaz(ZK, parcalar, beklenen) {
  const y = await ZK.belgeYazici('urunler');
  for (const p of parcalar) assert.equal(await y.parca(p), true);
  return duz(await y.bitir(true, beklenen));
}

test('a text in pieces lands only over the stored text it was made from', async () => {
  for (const parcasiz of [false, true]) {
    const host = sahteHost({ urunler: '[1]' }, { parcasiz });
    const { ZK } = ortakYukle(host.baglar);
    const okunan = await ZK.belgeParcaliOku('urunler', {});
    host.koy('urunler', '[2]'); // the other program wrote since
    assert.deepEqual(await yaz(ZK, ['[', '3]'], okunan.ozet), { tamam: false, ozet: '', degisti: true }, parcasiz ? 'whole' : 'pieces');
    assert.equal(host.belgeler['urunler'], '[2]');
    const yeni = await ZK.belgeParcaliOku('urunler', {});
    const r = await yaz(ZK, ['[2,', '3]'], yeni.ozet);
    assert.deepEqual([r.tamam, r.degisti], [true, false]);
    assert.equal(host.belgeler['urunler'], '[2,3]');
    // The digest it gives is the one the next reading finds unchanged.
    assert.equal((await ZK.belgeParcaliOku('urunler', { onceki: r.ozet })).durum, 'ayni');
    // None expected, none there: the first list lands; without a condition, it always does.
    delete host.belgeler.urunler;
    assert.equal((await yaz(ZK, ['[]'], '')).tamam, true);
    host.koy('urunler', '[9]');
    assert.equal((await yaz(ZK, ['[8]'])).tamam, true);
    assert.equal(host.belgeler['urunler'], '[8]');
  }
});

test('a text dropped midway, or refused by the host, stores nothing', async () => {
  const host = sahteHost({ urunler: '[1]' });
  const baglam = ortakYukle(host.baglar), { ZK } = baglam;
  const y = await ZK.belgeYazici('urunler');
  await y.parca('[2]');
  assert.deepEqual(duz(await y.bitir(false, '')), { tamam: false, ozet: '', degisti: false });
  baglam.zkVeriYazAc = () => Promise.resolve(0);
  assert.equal(await ZK.belgeYazici('urunler'), null);
  assert.equal(host.belgeler['urunler'], '[1]');
});
