'use strict';
// Drops onto the program's own windows on the real engine, dragged by a real hand through the
// display server: a link dragged out of an application's page and dropped onto TARSEL or the
// launcher opens nowhere: the window keeps its own page. A CSV file dropped onto TARSEL from a
// file manager opens the import with that file.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('../lib/sistem');
const { surukle, dosyaKaynagi } = require('../lib/surukle');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('ZELKA') ? 'ZELKA is not built'
  : !s.programVar('TARSEL') ? 'TARSEL is not built' : false;
const atlaDeneme = atla || (!s.programVar('zelka_kabuk_deneme') && 'zelka_kabuk_deneme is not built');
const P = s.PORT;
const KENDI = `http://orben.localhost:${P}`;
const YABANCI = `http://yabanci.localhost:${P}`;
const SABIR = 60000;

// The application's page: one big link to a foreign page; it tells the server how a drag of
// it ended.
const BAGLANTI = `<!doctype html><meta charset="utf-8"><title>Bağlantı</title>
<style>html,body{margin:0;height:100%;background:#0b1120}a{display:block;margin:60px;padding:80px 20px;font:36px sans-serif;color:#8cf;background:#16213a}</style>
<a id="b" href="${YABANCI}/birakilan">Sürükle beni</a>
<script>
var bildir = function (o) { new Image().src = '/rapor?' + encodeURIComponent(JSON.stringify(o)); };
var b = document.getElementById('b');
b.addEventListener('dragend', function (e) { bildir({ olay: 'bitti', etki: e.dataTransfer.dropEffect }); });
bildir({ olay: 'hazir' });
</script>`;

let sunucu;
const raporlar = () => sunucu.istekler.filter((i) => i.yol === '/rapor').map((i) => JSON.parse(decodeURIComponent(i.arama.slice(1))));
const yabanciIstekleri = () => sunucu.istekler.filter((i) => i.konak === 'yabanci.localhost');

test.before(async () => {
  if (atla) return;
  sunucu = await s.sunucuAc({
    'orben.localhost /': BAGLANTI,
    'orben.localhost /rapor': '',
    'yabanci.localhost /birakilan': '<!doctype html><meta charset="utf-8"><title>Yabancı</title>',
    'yabanci.localhost /dosyadan': '',
  });
});
test.after(async () => {
  if (sunucu) await sunucu.kapat();
});

const icinde = (n, g) => n.x >= g.x && n.x < g.x + g.genislik && n.y >= g.y && n.y < g.y + g.yukseklik;

// A point of window `hedef` that no window of `ustundekiler` covers: near its lower right corner.
function birakmaNoktasi(hedef, ustundekiler) {
  const g = s.geometri(hedef);
  const n = { x: g.x + g.genislik - 150, y: g.y + g.yukseklik - 120 };
  for (const u of ustundekiler) assert.ok(!icinde(n, s.geometri(u)), 'the drop point is not covered');
  return n;
}

// The application window at the upper left, 900 × 600 (its placement file says so), showing
// the link page. Gives its window.
async function baglantiPenceresi(d, surecler) {
  fs.mkdirSync(d.veri, { recursive: true });
  fs.writeFileSync(path.join(d.veri, 'pencere-orben.json'), '[1,0,0,900,600]');
  const once = raporlar().length;
  surecler.push(s.baslat(d, 'ZELKA', ['--uygulama', 'orben']));
  const id = await s.pencereBekle('ZELKA.Masaustu.orben', { sure: SABIR });
  await s.bekleKadar(() => raporlar().slice(once).some((r) => r.olay === 'hazir'), { sure: SABIR, ne: 'the link page' });
  return id;
}

// Drags the application page's link onto window `hedef` until a drag has really been dropped
// there (one let go before the target answered is not a drop, and is made again); gives how the
// drag ended as the page saw it.
async function baglantiyiBirak(kaynak, hedef) {
  s.odakla(kaynak);
  const g = s.geometri(kaynak);
  const bas = { x: g.x + 200, y: g.y + 160 };
  const n = birakmaNoktasi(hedef, [kaynak]);
  for (let deneme = 1; ; deneme++) {
    const once = raporlar().length;
    const bunlar = () => raporlar().slice(once);
    // The page's word that the drag began only leaves it once the drag is over: no waiting for it.
    await surukle(bas, n);
    const son = await s.bekleKadar(() => bunlar().find((r) => r.olay === 'bitti'), { sure: SABIR, ne: 'the drag ended' });
    if (son.etki !== 'none' || deneme === 3) return son;
    s.odakla(kaynak);
  }
}

// Drags the stand-in file manager's files onto window `hedef`, again while the target did
// not take the drop; gives the file manager's last word.
async function dosyayiBirak(kaynak, kaynakId, hedef) {
  for (let deneme = 1; ; deneme++) {
    s.odakla(kaynakId);
    const g = s.geometri(kaynakId);
    const n = birakmaNoktasi(hedef, [kaynakId]);
    const once = kaynak.satirlar.length;
    const bunlar = () => kaynak.satirlar.slice(once);
    await surukle({ x: g.x + Math.floor(g.genislik / 2), y: g.y + Math.floor(g.yukseklik / 2) }, n,
      { basladi: () => bunlar().includes('basladi') });
    const son = await s.bekleKadar(() => bunlar().find((x) => x.startsWith('bitti ')), { sure: SABIR, ne: 'the drag ended' });
    if (son === 'bitti birakildi' || deneme === 3) return son;
  }
}

test('TARSEL: a link dragged out of an application\'s page opens nowhere', { skip: atla, timeout: 300000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    s.kuruluYap(d, 'tarsel');
    surecler.push(s.baslat(d, 'TARSEL'));
    const tarsel = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => s.baslik(tarsel) === 'TARSEL', { sure: SABIR, ne: 'the TARSEL caption' });
    await s.cizildiBekle(tarsel);
    const uygulama = await baglantiPenceresi(d, surecler);

    const son = await baglantiyiBirak(uygulama, tarsel);
    assert.notEqual(son.etki, 'none', 'the link was dropped onto TARSEL');
    // The page still takes keys (Ctrl+N opens its product dialog, which changes its picture),
    // so the drop is behind it; nothing was opened, then or since.
    const once = s.renkSayisi(tarsel);
    s.odakla(tarsel);
    s.tuslar('ctrl+n');
    await s.bekleKadar(() => s.renkSayisi(tarsel) !== once, { sure: SABIR, ne: 'the product dialog' });
    assert.deepEqual(yabanciIstekleri(), [], 'the dropped link was not opened');
    assert.equal(s.baslik(tarsel), 'TARSEL');
  });
});

test('TARSEL: a CSV file dropped from a file manager opens the import with it', { skip: atla, timeout: 300000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    s.kuruluYap(d, 'tarsel');
    const csv = path.join(d.kok, 'fiyatlar.csv');
    fs.writeFileSync(csv, 'Barkod;Ürün adı;Fiyat\n8690000000011;Sürüklenen çay;42,50\n');
    surecler.push(s.baslat(d, 'TARSEL'));
    const tarsel = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => s.baslik(tarsel) === 'TARSEL', { sure: SABIR, ne: 'the TARSEL caption' });
    await s.cizildiBekle(tarsel);
    const kaynak = dosyaKaynagi(d, [csv]);
    surecler.push(kaynak);
    await kaynak.satirBekle(/^hazir$/, { sure: SABIR });
    const kaynakId = await s.pencereBekle('ZK.Surukle');

    const once = s.renkSayisi(tarsel);
    assert.equal(await dosyayiBirak(kaynak, kaynakId, tarsel), 'bitti birakildi');
    // The import dialog comes over the page with the file read into it (its text field has
    // the focus); Aktar, two steps on, takes it into the product list on disk.
    await s.bekleKadar(() => s.renkSayisi(tarsel) !== once, { sure: SABIR, ne: 'the import dialog' });
    const dosya = path.join(d.veri, 'urunler.json');
    s.odakla(tarsel);
    s.tuslar('Tab', 'Tab', 'Return');
    await s.bekleKadar(() => fs.existsSync(dosya) && fs.readFileSync(dosya, 'utf8').includes('Sürüklenen çay'), { sure: SABIR, ne: 'urunler.json' });
    const urun = JSON.parse(fs.readFileSync(dosya, 'utf8')).find((u) => u.ad === 'Sürüklenen çay');
    assert.equal(urun.fiyat, 42.5);
    assert.equal(urun.barkod, '8690000000011');
  });
});

// On the real engine too (its own inflating and XML parsing), a spreadsheet made by
// LibreOffice Calc lands in the product list on disk with its prices and barcodes exact.
test('TARSEL: an .xlsx file dropped from a file manager imports with its prices and barcodes exact', { skip: atla, timeout: 300000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    s.kuruluYap(d, 'tarsel');
    const xlsx = path.join(d.kok, 'urunler.xlsx');
    fs.copyFileSync(path.join(__dirname, '..', 'veri', 'urunler.xlsx'), xlsx);
    surecler.push(s.baslat(d, 'TARSEL'));
    const tarsel = await s.pencereBekle('ZELKA.tarsel', { sure: SABIR });
    await s.bekleKadar(() => s.baslik(tarsel) === 'TARSEL', { sure: SABIR, ne: 'the TARSEL caption' });
    await s.cizildiBekle(tarsel);
    const kaynak = dosyaKaynagi(d, [xlsx]);
    surecler.push(kaynak);
    await kaynak.satirBekle(/^hazir$/, { sure: SABIR });
    const kaynakId = await s.pencereBekle('ZK.Surukle');

    const once = s.renkSayisi(tarsel);
    assert.equal(await dosyayiBirak(kaynak, kaynakId, tarsel), 'bitti birakildi');
    await s.bekleKadar(() => s.renkSayisi(tarsel) !== once, { sure: SABIR, ne: 'the import dialog' });
    const dosya = path.join(d.veri, 'urunler.json');
    const liste = () => { try { return JSON.parse(fs.readFileSync(dosya, 'utf8')); } catch { return []; } };
    s.odakla(tarsel);
    s.tuslar('Tab', 'Tab', 'Return');
    await s.bekleKadar(() => liste().length === 9, { sure: SABIR, ne: 'nine products in urunler.json' });
    assert.deepEqual(liste().map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim, u.miktar, u.raf]), [
      ['8690000000005', 'Çaykur Rize Çayı 1 kg', 189.9, 209.9, 'kg', 1, 'A-01'],
      ['8691234567890', 'Toz Şeker 5 kg', 249.5, 0, 'kg', 5, 'B-12'],
      ['8695550001113', "Islak Mendil 72'li", 34.75, 0, 'adet', 0, 'C-03'],
      ['8697771234509', 'Ayçiçek Yağı 5 lt', 459.9, 499.9, 'lt', 5, 'B-02'],
      ['8693334445559', 'Gül Suyu 250 ml', 42, 0, 'ml', 250, 'D-07'],
      ['8698889990004', 'Baldo Pirinç 25 kg', 1234.56, 0, 'kg', 25, 'E-01'],
      ['8691112223337', 'Kahve "Türk" 100 g', 79.95, 0, 'g', 100, 'A-04'],
      ['96385074', 'Sakız', 3.5, 0, 'adet', 0, ''],
      ['8692468135794', 'Öğrenci Defteri A4', 27.5, 0, 'adet', 0, 'F-09'],
    ]);
  });
});

test('the launcher: a dragged link and a dropped web page file open nowhere', { skip: atla, timeout: 300000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    surecler.push(s.baslat(d, 'ZELKA'));
    const baslatici = await s.pencereBekle('ZELKA.Masaustu', { sure: SABIR });
    await s.cizildiBekle(baslatici);
    const baslik = s.baslik(baslatici);
    const uygulama = await baglantiPenceresi(d, surecler);

    const son = await baglantiyiBirak(uygulama, baslatici);
    assert.notEqual(son.etki, 'none', 'the link was dropped onto the launcher');

    // A web page file from a file manager: shown in the window, it would ask the server.
    const html = path.join(d.kok, 'sayfa.html');
    fs.writeFileSync(html, `<!doctype html><meta charset="utf-8"><title>Dosya</title><img src="${YABANCI}/dosyadan">`);
    const kaynak = dosyaKaynagi(d, [html]);
    surecler.push(kaynak);
    await kaynak.satirBekle(/^hazir$/, { sure: SABIR });
    const kaynakId = await s.pencereBekle('ZK.Surukle');
    await dosyayiBirak(kaynak, kaynakId, baslatici);

    // The launcher still shows its own page, which still takes keys: a search that finds
    // nothing changes its picture. Neither drop was opened, then or since.
    const once = s.renkSayisi(baslatici);
    s.odakla(baslatici);
    s.yaz('qqqqzz');
    await s.bekleKadar(() => s.renkSayisi(baslatici) !== once, { sure: SABIR, ne: 'the search applied' });
    assert.deepEqual(yabanciIstekleri(), []);
    assert.equal(s.baslik(baslatici), baslik);
  });
});

// A plain embedded page, which takes no drop itself: the engine would open what is dropped
// onto it, so here it is the window's rule alone that keeps it on its page.
test('an embedded page\'s window: a dropped address and a dropped web page file open nowhere', { skip: atlaDeneme, timeout: 300000 }, async (t) => {
  await s.kullaniciyla(t, async (d, surecler) => {
    const p = s.baslat(d, 'zelka_kabuk_deneme', ['--genislik', '700', '--yukseklik', '500', '--gomulu', 'deneme']);
    surecler.push(p);
    await p.satirBekle(/^HAZIR/, { sure: SABIR });
    p.komut('html <!doctype html><meta charset="utf-8"><title>Gömülü</title><style>html,body{margin:0;height:100%;background:#16213a}</style>' +
      '<script>rapor("yuklendi " + location.href)</script>');
    await p.satirBekle(/^RAPOR yuklendi zelka:\/\/deneme\/$/, { sure: SABIR });
    const pencere = await s.pencereBekle('ZELKA.KabukDeneme', { sure: SABIR });
    // Out of the way of the file managers, which open at the upper left.
    execFileSync('xdotool', ['windowmove', pencere, '700', '300']);
    await s.bekleKadar(() => s.geometri(pencere).x >= 700, { ne: 'the window moved' });

    const html = path.join(d.kok, 'sayfa.html');
    fs.writeFileSync(html, `<!doctype html><meta charset="utf-8"><title>Dosya</title><img src="${YABANCI}/dosyadan">`);
    const kaynak = dosyaKaynagi(d, [`${YABANCI}/birakilan`]);
    surecler.push(kaynak);
    await kaynak.satirBekle(/^hazir$/, { sure: SABIR });
    const kaynakId = await s.pencereBekle('ZK.Surukle');
    assert.equal(await dosyayiBirak(kaynak, kaynakId, pencere), 'bitti birakildi');
    const kaynak2 = dosyaKaynagi(d, [html]);
    surecler.push(kaynak2);
    await kaynak2.satirBekle(/^hazir$/, { sure: SABIR });
    const kaynak2Id = (await s.bekleKadar(() => s.pencereler('ZK.Surukle').find((id) => id !== kaynakId), { ne: 'the second file manager' }));
    assert.equal(await dosyayiBirak(kaynak2, kaynak2Id, pencere), 'bitti birakildi');

    // A reload shows what the window holds: its own page, after both drops.
    p.komut('eval location.reload()');
    await s.bekleKadar(() => p.satirlar.filter((x) => /^RAPOR yuklendi zelka:\/\/deneme\/$/.test(x)).length === 2, { sure: SABIR, ne: 'the own page reloaded' });
    assert.deepEqual(yabanciIstekleri(), []);
  });
});
