'use strict';
// Documents that cannot be read: each of the four is kept aside byte for byte before anything
// can replace it, the user is told once, and a copy that cannot be made stops the saving.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle, sahteSaat, sahteDepo, sahteHost, sahteBelge } = require('./lib/ortak-yukle');

const duz = (v) => JSON.parse(JSON.stringify(v));

function hostlu(belgeler) {
  const saat = sahteSaat();
  const host = sahteHost(belgeler);
  const b = sahteBelge();
  const k = ortakYukle({ ...host.baglar, document: b.belge, setTimeout: saat.setTimeout, clearTimeout: saat.clearTimeout });
  return { ZK: k.ZK, host, bildirimler: b.bildirimler };
}

const bayt = (s) => Buffer.from(s, 'latin1');
const BOZUKLAR = {
  urunler: [
    ['truncated', Buffer.from('[{"id":"a","barkod":"869","ad":"Süt","fiyat":12'), null],
    ['wrong type', Buffer.from('{"id":"a","ad":"Süt"}'), null],
    ['invalid UTF-8', bayt('[{"id":"a","ad":"S\xFCt","fiyat":12}]'), [{ id: 'a', ad: 'S\uFFFDt', fiyat: 12 }]],
  ],
  'etiket-ayar': [
    ['truncated', Buffer.from('{"sablon":"a4-24","magaza":"Ça'), null],
    ['wrong type', Buffer.from('["a4-24"]'), null],
    ['invalid UTF-8', bayt('{"magaza":"\xC7ar\xFE\xFD"}'), { magaza: '\uFFFDar\uFFFD\uFFFD' }],
  ],
  'fiyat-ayar': [
    ['truncated', Buffer.from('{"ad":"Bakkal","pin":"sha256:'), null],
    ['wrong type', Buffer.from('"Bakkal"'), null],
    ['invalid UTF-8', bayt('{"ad":"Bakkal \xDE\xFEk"}'), { ad: 'Bakkal \uFFFD\uFFFDk' }],
  ],
  'fiyat-istatistik': [
    ['truncated', Buffer.from('{"o":{"8690000000005":57,"869'), null],
    ['wrong type', Buffer.from('[57,31]'), null],
    ['counts without o', Buffer.from('{"y":{"123":31}}'), null],
    ['invalid UTF-8', bayt('{"o":{"8690000000005":57},"y":{"\xFF12":31}}'), { o: { 8690000000005: 57 }, y: { '\uFFFD12': 31 } }],
  ],
};

for (const [ad, durumlar] of Object.entries(BOZUKLAR)) {
  for (const [ne, icerik, deger] of durumlar) {
    test(`${ad}, ${ne}: kept aside byte for byte, told once, and the next save replaces only the document`, async () => {
      const { ZK, host, bildirimler } = hostlu({ [ad]: icerik });
      assert.deepEqual(duz(await ZK.oku(ad)), deger);
      const ayri = host.belgeler[ad + '-bozuk-20261215-1125'];
      assert.ok(Buffer.isBuffer(ayri) && ayri.equals(icerik), 'the very bytes are kept');
      assert.equal(bildirimler.length, 1);
      assert.equal(bildirimler[0].tur, 'bld h');
      assert.match(bildirimler[0].metin, new RegExp('“' + ad + '-bozuk-20261215-1125”'));
      assert.equal(ZK.belgeDurumu(ad).ayri, ad + '-bozuk-20261215-1125');

      // Read again (the kiosk does every minute): nothing more is kept and nothing more is said.
      await ZK.oku(ad);
      assert.equal(bildirimler.length, 1);
      assert.equal(host.cagrilar.filter((c) => c[0] === 'zkVeriAyir').length, 1);

      assert.equal(await ZK.yaz(ad, ad === 'urunler' ? [] : {}, true), true);
      assert.equal(await ZK.yaz(ad, ad === 'urunler' ? [1] : { a: 1 }, true), true);
      assert.ok(host.belgeler[ad + '-bozuk-20261215-1125'].equals(icerik));
      assert.deepEqual(Object.keys(host.belgeler).sort(), [ad, ad + '-bozuk-20261215-1125'].sort());
    });
  }
}

test('readable documents and missing ones are left alone', async () => {
  const { ZK, host, bildirimler } = hostlu({
    urunler: '[{"id":"a","ad":"Çay"}]', 'fiyat-ayar': '{"ad":"Bakkal \uFFFD"}', 'fiyat-istatistik': '{}', 'etiket-ayar': '',
  });
  assert.deepEqual(duz(await ZK.oku('urunler')), [{ id: 'a', ad: 'Çay' }]);
  // A replacement character that really is in the file is no damage.
  assert.deepEqual(duz(await ZK.oku('fiyat-ayar')), { ad: 'Bakkal \uFFFD' });
  assert.deepEqual(duz(await ZK.oku('fiyat-istatistik')), {});
  assert.equal(await ZK.oku('etiket-ayar'), null);
  assert.equal(await ZK.oku('hic'), null);
  assert.deepEqual(bildirimler, []);
  assert.equal(host.cagrilar.filter((c) => c[0] === 'zkVeriAyir').length, 0);
  // Other names keep the plain rule: whatever JSON they hold.
  host.koy('baska', '"metin"');
  assert.equal(await ZK.oku('baska'), 'metin');
});

test('a document over the write limit is not read, and its file is kept aside as it is', async () => {
  const host = sahteHost({ urunler: '[]' });
  const b = sahteBelge();
  // Stands in for a 300 MB file: only its size is looked at, never its text.
  host.baglar.zkVeriBilgi = () => Promise.resolve({ damga: '314572800:1', boyut: 314572800, utf8: true });
  host.baglar.zkVeriAyir = (ad, damga) => { host.cagrilar.push(['zkVeriAyir', ad, damga]); return Promise.resolve('urunler-bozuk-20261215-1125'); };
  const saat = sahteSaat();
  const { ZK } = ortakYukle({ ...host.baglar, document: b.belge, setTimeout: saat.setTimeout, clearTimeout: saat.clearTimeout });
  const sonuc = await ZK.belgeOku('urunler');
  assert.equal(sonuc.durum, 'buyuk');
  assert.equal(sonuc.deger, null);
  assert.deepEqual(host.cagrilar.filter((c) => c[0] === 'zkVeri'), [], 'the text is never asked for');
  assert.deepEqual(host.cagrilar.filter((c) => c[0] === 'zkVeriAyir'), [['zkVeriAyir', 'urunler', '314572800:1']]);
  assert.equal(b.bildirimler.length, 1);
  assert.match(b.bildirimler[0].metin, /^Kayıtlı ürün listesi 40 MB sınırını aşıyor \(300 MB\) ve okunmadı; .*“urunler-bozuk-20261215-1125”/);
});

test('a damaged document that cannot be kept aside is never written over', async () => {
  const { ZK, host, bildirimler } = hostlu({ 'fiyat-istatistik': '{"o":{"1":5' });
  host.ayirmaHatasi = true;
  assert.equal(await ZK.oku('fiyat-istatistik'), null);
  assert.deepEqual(duz(ZK.belgeDurumu('fiyat-istatistik')), { bozuk: 'bozuk', ayri: '', korunuyor: true });
  assert.equal(await ZK.yaz('fiyat-istatistik', { o: {}, y: {} }, true), false);
  assert.equal(host.belgeler['fiyat-istatistik'], '{"o":{"1":5');
  assert.deepEqual(host.yazimlar, []);
  await ZK.oku('fiyat-istatistik');
  assert.deepEqual(bildirimler.map((x) => x.metin), ['Okutma istatistiği okunamadı ve ayrıca saklanamadı; üzerine yazılmayacak.']);
  // Once the document is readable again (fixed by hand), saving resumes.
  host.koy('fiyat-istatistik', '{"o":{}}');
  assert.deepEqual(duz(await ZK.oku('fiyat-istatistik')), { o: {} });
  assert.equal(await ZK.yaz('fiyat-istatistik', { o: { 1: 1 }, y: {} }, true), true);
});

test('a document replaced between the reading and the copy is read again, and nothing is kept', async () => {
  const host = sahteHost({ urunler: '[{"id":"a"' });
  const ayir = host.baglar.zkVeriAyir;
  let ilk = true;
  host.baglar.zkVeriAyir = (ad, damga) => {
    if (ilk) { ilk = false; host.koy('urunler', '[{"id":"b"}]'); } // the label program saved meanwhile
    return ayir(ad, damga);
  };
  const b = sahteBelge();
  const { ZK } = ortakYukle({ ...host.baglar, document: b.belge, setTimeout, clearTimeout });
  assert.deepEqual(duz(await ZK.oku('urunler')), [{ id: 'b' }]);
  assert.deepEqual(Object.keys(host.belgeler), ['urunler']);
  assert.deepEqual(b.bildirimler, []);
  assert.equal(ilk, false);
});

test('a stamp that has not moved means nothing is read', async () => {
  const { ZK, host } = hostlu({ urunler: '[{"id":"a"}]' });
  const ilk = await ZK.belgeOku('urunler');
  assert.equal(ilk.durum, 'tamam');
  const once = host.cagrilar.length;
  const ikinci = await ZK.belgeOku('urunler', { onceki: ilk.damga });
  assert.equal(ikinci.durum, 'ayni');
  assert.deepEqual(host.cagrilar.slice(once).map((c) => c[0]), ['zkVeriBilgi']);
  host.koy('urunler', '[{"id":"b"}]');
  const ucuncu = await ZK.belgeOku('urunler', { onceki: ilk.damga });
  assert.equal(ucuncu.durum, 'tamam');
  assert.deepEqual(duz(ucuncu.deger), [{ id: 'b' }]);
  assert.notEqual(ucuncu.damga, ilk.damga);
});

test('without the host the unreadable text is kept aside in local storage', async () => {
  const saat = sahteSaat();
  const depo = sahteDepo();
  depo.setItem('zk.urunler', '[{"id":"a"');
  const b = sahteBelge();
  const { ZK } = ortakYukle({ localStorage: depo, document: b.belge, setTimeout: saat.setTimeout, clearTimeout: saat.clearTimeout });
  assert.equal(await ZK.oku('urunler'), null);
  const kopyalar = [...depo.veri.keys()].filter((k) => /^zk\.urunler-bozuk-\d{8}-\d{4}$/.test(k));
  assert.equal(kopyalar.length, 1);
  assert.equal(depo.getItem(kopyalar[0]), '[{"id":"a"');
  await ZK.oku('urunler');
  assert.equal(b.bildirimler.length, 1);
});
