'use strict';
// Documents, debounced writes and export in the shared page library, with and without the host.
const test = require('node:test');
const assert = require('node:assert/strict');
const vm = require('node:vm');
const { ortakYukle, sahteSaat, sahteDepo, sahteHost } = require('./lib/ortak-yukle');

const duz = (v) => JSON.parse(JSON.stringify(v));
const tur = () => new Promise((r) => setImmediate(r));

function hostlu(belgeler) {
  const saat = sahteSaat();
  const host = sahteHost(belgeler);
  const b = ortakYukle({ ...host.baglar, setTimeout: saat.setTimeout, clearTimeout: saat.clearTimeout });
  return { ZK: b.ZK, saat, host };
}

function hostsuz(depoSecenek) {
  const saat = sahteSaat();
  const depo = sahteDepo(depoSecenek);
  const b = ortakYukle({ localStorage: depo, setTimeout: saat.setTimeout, clearTimeout: saat.clearTimeout });
  return { ZK: b.ZK, saat, depo, baglam: b };
}

test('the library adds exactly the globals __msKabuk and ZK', () => {
  const onceki = Object.keys(vm.runInContext('this', vm.createContext({})));
  const b = ortakYukle();
  const sonraki = Object.getOwnPropertyNames(b).filter((k) => !onceki.includes(k));
  assert.deepEqual(sonraki.sort(), ['ZK', '__msKabuk']);
  assert.equal(b.__msKabuk, true);
});

test('yerelMi follows the presence of zkVeri when the library runs, and only then', async () => {
  assert.equal(hostlu().ZK.yerelMi, true);
  const { ZK, baglam, depo } = hostsuz();
  assert.equal(ZK.yerelMi, false);
  // A binding that turns up later does not move the library to the host.
  let cagrildi = false;
  baglam.zkVeri = () => { cagrildi = true; return Promise.resolve('[1]'); };
  depo.setItem('zk.urunler', '[2]');
  assert.deepEqual(duz(await ZK.oku('urunler')), [2]);
  assert.equal(cagrildi, false);
});

test('oku under the host parses the document and gives null for missing, empty or broken text', async () => {
  const { ZK } = hostlu({ urunler: '[{"id":"a","fiyat":12.5}]', bos: '', bozuk: '{"a":', sifir: '0' });
  assert.deepEqual(duz(await ZK.oku('urunler')), [{ id: 'a', fiyat: 12.5 }]);
  assert.equal(await ZK.oku('yok'), null);
  assert.equal(await ZK.oku('bos'), null);
  assert.equal(await ZK.oku('bozuk'), null);
  assert.equal(await ZK.oku('sifir'), 0);
});

test('oku gives null when the binding rejects or throws', async () => {
  for (const zkVeri of [() => Promise.reject(new Error('x')), () => { throw new Error('y'); }]) {
    const { ZK } = ortakYukle({ zkVeri, zkVeriYaz: () => Promise.resolve(true) });
    assert.equal(await ZK.oku('urunler'), null);
  }
});

test('oku without the host reads local storage under "zk." + name, null on any failure', async () => {
  const { ZK, depo } = hostsuz();
  depo.setItem('zk.etiket-ayar', '{"sablon":"a4"}');
  depo.setItem('etiket-ayar', '{"yanlis":true}');
  depo.setItem('zk.bozuk', 'nope');
  assert.deepEqual(duz(await ZK.oku('etiket-ayar')), { sablon: 'a4' });
  assert.equal(await ZK.oku('yok'), null);
  assert.equal(await ZK.oku('bozuk'), null);
  assert.equal(await hostsuz({ bozuk: true }).ZK.oku('etiket-ayar'), null);
});

test('a burst of yaz calls becomes one write of the state when the timer fires', async () => {
  const { ZK, saat, host } = hostlu();
  const liste = [{ id: 'a', fiyat: 1 }];
  assert.equal(await ZK.yaz('urunler', liste), true);
  saat.ilerlet(200);
  liste[0].fiyat = 2;
  await ZK.yaz('urunler', liste);
  saat.ilerlet(200);
  await ZK.yaz('urunler', liste);
  liste[0].fiyat = 3;                  // changed in place after the last call
  saat.ilerlet(349);
  await tur();
  assert.equal(host.yazimlar.length, 0, 'each call restarts the 350 ms wait');
  saat.ilerlet(1);
  await tur();
  assert.deepEqual(host.yazimlar, [{ ad: 'urunler', metin: '[{"id":"a","fiyat":3}]' }]);
  saat.ilerlet(5000);
  await tur();
  assert.equal(host.yazimlar.length, 1);
});

test('an immediate yaz writes at once, cancels the pending write of its name and returns the host result', async () => {
  const { ZK, saat, host } = hostlu();
  ZK.yaz('fiyat-ayar', { a: 1 });
  ZK.yaz('urunler', []);
  const sonuc = ZK.yaz('fiyat-ayar', { a: 2 }, true);
  assert.deepEqual(host.yazimlar, [{ ad: 'fiyat-ayar', metin: '{"a":2}' }], 'the binding is called synchronously');
  assert.equal(await sonuc, true);
  saat.ilerlet(1000);
  await tur();
  // the other document's pending write still lands
  assert.deepEqual(host.yazimlar, [{ ad: 'fiyat-ayar', metin: '{"a":2}' }, { ad: 'urunler', metin: '[]' }]);
  assert.equal(saat.bekleyenSayisi(), 0);
});

test('an immediate yaz reports a failed host write as false', async () => {
  const ZK1 = ortakYukle({ zkVeri: () => Promise.resolve(''), zkVeriYaz: () => Promise.resolve(false) }).ZK;
  assert.equal(await ZK1.yaz('urunler', [], true), false);
  const ZK2 = ortakYukle({ zkVeri: () => Promise.resolve(''), zkVeriYaz: () => Promise.reject(new Error('bağımsız değişken')) }).ZK;
  assert.equal(await ZK2.yaz('urunler', [], true), false);
});

test('yaz without the host stores JSON under "zk." + name and swallows storage failures', async () => {
  const { ZK, saat, depo } = hostsuz();
  await ZK.yaz('etiket-ayar', { sablon: 'a4' });
  assert.equal(depo.getItem('zk.etiket-ayar'), null);
  saat.ilerlet(350);
  assert.equal(depo.getItem('zk.etiket-ayar'), '{"sablon":"a4"}');
  assert.equal(await ZK.yaz('fiyat-istatistik', { n: 1 }, true), true);
  assert.equal(depo.getItem('zk.fiyat-istatistik'), '{"n":1}');

  const bozuk = hostsuz({ bozuk: true });
  assert.equal(await bozuk.ZK.yaz('urunler', [1], true), true);
  await bozuk.ZK.yaz('urunler', [1]);
  assert.doesNotThrow(() => bozuk.saat.ilerlet(350));
});

test('disaKaydet under the host hands name and text to zkDisaKaydet and yields its path', async () => {
  const { ZK, host } = hostlu();
  assert.equal(await ZK.disaKaydet('urunler.csv', 'a;b'), '/home/kullanici/Documents/ZELKA/urunler.csv');
  assert.deepEqual(host.disaKayitlar, [{ ad: 'urunler.csv', icerik: 'a;b' }]);
  const red = ortakYukle({ zkVeri: () => Promise.resolve(''), zkDisaKaydet: () => Promise.reject(new Error('x')) }).ZK;
  assert.equal(await red.disaKaydet('a.csv', ''), '');
});
