'use strict';
// Large documents read a piece at a time: the page gets the stored text in order and whole,
// an unchanged text is not read again, and an unusable one is kept aside and told exactly as
// a document read in one go, whether or not the host gives pieces.
const test = require('node:test');
const assert = require('node:assert/strict');
const { ortakYukle, sahteHost, sahteBelge } = require('./lib/ortak-yukle');

// The library over a fake host; `degistir(host)` may replace some of its bindings.
function hostlu(belgeler, secenek, degistir = () => ({})) {
  const host = sahteHost(belgeler, secenek);
  const b = sahteBelge();
  const k = ortakYukle({ ...host.baglar, ...degistir(host), document: b.belge, setTimeout, clearTimeout });
  return { ZK: k.ZK, host, bildirimler: b.bildirimler };
}

// Reads `ad` as a page does: pieces joined, usable when the text is a JSON array.
async function oku(ZK, ad, onceki) {
  let parcalar = [], baslama = 0;
  const r = await ZK.belgeParcaliOku(ad, {
    onceki,
    basla: () => { parcalar = []; baslama++; },
    parca: (p) => { parcalar.push(p); },
    gecerli: async () => { try { return Array.isArray(JSON.parse(parcalar.join(''))); } catch (e) { return false; } },
  });
  return { ...r, metin: parcalar.join(''), parcaSayisi: parcalar.length, baslama };
}

const LISTE = '[{"id":"a","ad":"Çay 1 kg","fiyat":89.9},{"id":"b","ad":"Süt"}]';

for (const parcasiz of [false, true]) {
  const nasil = parcasiz ? 'in one piece from a host without pieces' : 'in pieces';
  test(`a usable text comes whole and in order, and is not read again while it is stored (${nasil})`, async () => {
    const { ZK, host, bildirimler } = hostlu({ urunler: LISTE }, { parcasiz });
    const ilk = await oku(ZK, 'urunler');
    assert.equal(ilk.durum, 'tamam');
    assert.equal(ilk.metin, LISTE);
    assert.equal(ilk.parcaSayisi, parcasiz ? 1 : Math.ceil(LISTE.length / host.parca));
    assert.ok(ilk.ozet);
    const ikinci = await oku(ZK, 'urunler', ilk.ozet);
    assert.equal(ikinci.durum, 'ayni');
    assert.equal(ikinci.parcaSayisi, 0);
    host.koy('urunler', '[]');  // the kiosk wrote meanwhile
    const ucuncu = await oku(ZK, 'urunler', ilk.ozet);
    assert.equal(ucuncu.durum, 'tamam');
    assert.equal(ucuncu.metin, '[]');
    assert.notEqual(ucuncu.ozet, ilk.ozet);
    assert.equal((await oku(ZK, 'hic')).durum, 'yok');
    assert.deepEqual(bildirimler, []);
  });

  test(`an unusable text is kept aside byte for byte and told once (${nasil})`, async () => {
    const bozuk = Buffer.from('[{"id":"a","ad":"Süt"');
    const { ZK, host, bildirimler } = hostlu({ urunler: bozuk }, { parcasiz });
    assert.equal((await oku(ZK, 'urunler')).durum, 'bozuk');
    assert.ok(host.belgeler['urunler-bozuk-20261215-1125'].equals(bozuk));
    assert.equal(bildirimler.length, 1);
    assert.match(bildirimler[0].metin, /^Kayıtlı ürün listesi okunamadı; .*“urunler-bozuk-20261215-1125”/);
    assert.equal(ZK.belgeDurumu('urunler').ayri, 'urunler-bozuk-20261215-1125');
    assert.equal((await oku(ZK, 'urunler')).durum, 'bozuk');
    assert.equal(bildirimler.length, 1, 'told once');
    assert.equal(host.cagrilar.filter((c) => c[0] === 'zkVeriAyir').length, 1);
  });

  test(`a usable text whose file is not UTF-8 is used and kept aside (${nasil})`, async () => {
    const bayt = Buffer.from('[{"id":"a","ad":"S\xFCt"}]', 'latin1');
    const { ZK, host, bildirimler } = hostlu({ urunler: bayt }, { parcasiz });
    const r = await oku(ZK, 'urunler');
    assert.equal(r.durum, 'karakter');
    assert.equal(r.metin, '[{"id":"a","ad":"S\uFFFDt"}]');
    assert.ok(host.belgeler['urunler-bozuk-20261215-1125'].equals(bayt));
    assert.match(bildirimler[0].metin, /geçersiz karakterler içeriyor/);
  });

  test(`a file over the write limit is not read, only kept aside (${nasil})`, async () => {
    const buyuk = Buffer.alloc(41943041, 0x20);
    const { ZK, host, bildirimler } = hostlu({ urunler: buyuk }, { parcasiz });
    const r = await oku(ZK, 'urunler');
    assert.equal(r.durum, 'buyuk');
    assert.equal(r.parcaSayisi, 0);
    assert.equal(host.cagrilar.filter((c) => c[0] === 'zkVeri' || c[0] === 'zkVeriParca').length, 0);
    assert.ok(host.belgeler['urunler-bozuk-20261215-1125'].equals(buyuk));
    assert.match(bildirimler[0].metin, /40 MB sınırını aşıyor \(40 MB\)/);
  });

  test(`a file replaced while it was being kept aside is read again (${nasil})`, async () => {
    // The kiosk saves a good list just as the page asks for the bad one to be kept.
    const { ZK, host } = hostlu({ urunler: '[{' }, { parcasiz }, (h) => ({
      zkVeriAyir: (ad, d) => { h.koy('urunler', LISTE); return h.baglar.zkVeriAyir(ad, d); },
    }));
    const r = await oku(ZK, 'urunler');
    assert.equal(r.durum, 'tamam');
    assert.equal(r.metin, LISTE);
    assert.equal(r.baslama, 2);
    assert.equal('urunler-bozuk-20261215-1125' in host.belgeler, false, 'the new text is not the one found unusable');
  });
}

test('a host that fails midway gives no verdict and keeps nothing aside', async () => {
  const { ZK, host, bildirimler } = hostlu({ urunler: LISTE });
  host.parcaHatasi = 3;
  const r = await oku(ZK, 'urunler');
  assert.equal(r.durum, 'hata');
  assert.equal(r.parcaSayisi, 2);
  assert.equal(host.cagrilar.filter((c) => c[0] === 'zkVeriAyir').length, 0);
  assert.deepEqual(bildirimler, []);
});
