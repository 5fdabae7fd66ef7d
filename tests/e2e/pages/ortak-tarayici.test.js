'use strict';
// The parts of the shared page library that need a real page: notices, the browser
// download that stands in for the host's export, and local storage without the host.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { tarayiciAc, sayfaOku, sahteHost } = require('../lib/tarayici');

const SAYFA = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>deneme</title></head>
<body><main>içerik</main><script>${sayfaOku('ortak.js')}</script></body></html>`;

let tarayici;
test.before(async () => { tarayici = await tarayiciAc(); });
test.after(async () => { await tarayici.close(); });

async function ac({ host, saat } = {}) {
  const baglam = await tarayici.newContext({ acceptDownloads: true });
  const sayfa = await baglam.newPage();
  if (saat) await sayfa.clock.install({ time: 0 });
  await sayfa.addInitScript(sahteHost, { belgeler: {}, secenek: { host } });
  await sayfa.route('http://zelka.test/**', (r) => r.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: SAYFA }));
  await sayfa.goto('http://zelka.test/ortak.html');
  if (saat) await sayfa.clock.pauseAt(60000);   // time moves only when the test says so
  return { baglam, sayfa };
}

test('bildir stacks plain-text notices that fade after 3200 ms and leave 400 ms later', async () => {
  const { baglam, sayfa } = await ac({ host: true, saat: true });
  try {
    await sayfa.evaluate(() => {
      ZK.bildir('Kaydedildi', 'ok');
      ZK.bildir('<b>kalın değil</b>', 'h');
    });
    await sayfa.clock.runFor(1000);
    await sayfa.evaluate(() => ZK.bildir('Nötr'));
    const durum = () => sayfa.evaluate(() => {
      const k = document.getElementById('bildirim');
      return {
        sonEleman: document.body.lastElementChild === k,
        tekKutu: document.querySelectorAll('#bildirim').length,
        notlar: [...k.children].map((n) => [n.className, n.textContent, n.children.length]),
      };
    });
    assert.deepEqual(await durum(), {
      sonEleman: true, tekKutu: 1,
      notlar: [['bld ok', 'Kaydedildi', 0], ['bld h', '<b>kalın değil</b>', 0], ['bld', 'Nötr', 0]],
    });
    await sayfa.clock.runFor(2199);
    assert.deepEqual((await durum()).notlar.map((n) => n[0]), ['bld ok', 'bld h', 'bld']);
    await sayfa.clock.runFor(1);
    assert.deepEqual((await durum()).notlar.map((n) => n[0]), ['bld ok git', 'bld h git', 'bld']);
    await sayfa.clock.runFor(399);
    assert.equal((await durum()).notlar.length, 3);
    await sayfa.clock.runFor(1);
    assert.deepEqual((await durum()).notlar, [['bld', 'Nötr', 0]]);
    await sayfa.clock.runFor(1000);
    assert.deepEqual((await durum()).notlar, []);
  } finally {
    await baglam.close();
  }
});

test('without the host, disaKaydet downloads the text as UTF-8 CSV with a byte-order mark', async () => {
  const { baglam, sayfa } = await ac({ host: false });
  try {
    assert.equal(await sayfa.evaluate(() => ZK.yerelMi), false);
    const [indirme, sonuc] = await Promise.all([
      sayfa.waitForEvent('download'),
      sayfa.evaluate(() => {
        const asil = URL.createObjectURL;
        URL.createObjectURL = (b) => { window.__tur = b.type; return asil(b); };
        return ZK.disaKaydet('urunler-2024.csv', 'Barkod;Ürün adı\r\n1;Çay');
      }),
    ]);
    assert.equal(sonuc, 'urunler-2024.csv');
    assert.equal(indirme.suggestedFilename(), 'urunler-2024.csv');
    const icerik = fs.readFileSync(await indirme.path());
    assert.deepEqual(icerik, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('Barkod;Ürün adı\r\n1;Çay', 'utf8')]));
    assert.equal(await sayfa.evaluate(() => window.__tur), 'text/csv');
  } finally {
    await baglam.close();
  }
});

test('without the host, documents live in local storage under "zk." + name', async () => {
  const { baglam, sayfa } = await ac({ host: false });
  try {
    const sonuc = await sayfa.evaluate(async () => {
      await ZK.yaz('etiket-ayar', { sablon: 'a4-24' }, true);
      localStorage.setItem('zk.bozuk', '{');
      return {
        ham: localStorage.getItem('zk.etiket-ayar'),
        okunan: await ZK.oku('etiket-ayar'),
        bozuk: await ZK.oku('bozuk'),
        yok: await ZK.oku('urunler'),
      };
    });
    assert.deepEqual(sonuc, { ham: '{"sablon":"a4-24"}', okunan: { sablon: 'a4-24' }, bozuk: null, yok: null });
  } finally {
    await baglam.close();
  }
});

test('under the host, documents go through zkVeri and zkVeriYaz', async () => {
  const { baglam, sayfa } = await ac({ host: true });
  try {
    const sonuc = await sayfa.evaluate(async () => {
      const yazildi = await ZK.yaz('urunler', [{ id: 'a' }], true);
      return { yerel: ZK.yerelMi, yazildi, okunan: await ZK.oku('urunler'), yazimlar: window.__host.yazimlar, depo: localStorage.length };
    });
    assert.deepEqual(sonuc, { yerel: true, yazildi: true, okunan: [{ id: 'a' }], yazimlar: [{ ad: 'urunler', metin: '[{"id":"a"}]' }], depo: 0 });
  } finally {
    await baglam.close();
  }
});
