'use strict';
// TARSEL on real printers: the running program prints through GTK's dialog, worked at the
// keyboard, to the queues of a print server of the test's own. What reaches the office printer
// (its PDF driver's output) is read page by page; what reaches the label printer (its ZPL
// driver's output) is decoded into the printer's own dots and its barcodes read from them.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const b = require('../lib/tarsel-baski');
const { yaziciSunucusu, yaziciSunucusuYok } = require('../lib/yazici');
const { zplSayfalari, pbm } = require('../lib/zpl');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') ? 'TARSEL is not built' : yaziciSunucusuYok();
const KANIT = process.env.ZK_EKRAN_GORUNTULERI || path.join(s.KOK, 'build', 'test-kayit', 'ekran');

// GS1 check digit of the digits before it.
function kontrol(govde) {
  let t = 0;
  for (let i = 0; i < govde.length; i++) t += +govde[govde.length - 1 - i] * (i % 2 === 0 ? 3 : 1);
  return String((10 - (t % 10)) % 10);
}
const ean13 = (n) => { const g = '869' + String(n).padStart(9, '0'); return g + kontrol(g); };

function urun(no, ek = {}) {
  return { id: 'p' + no, barkod: ean13(1000 + no), ad: 'Ürün ' + String(no).padStart(2, '0'), fiyat: 10 + no + 0.5, eski: 0,
    birim: 'adet', miktar: 0, adet: 1, eklendi: 1, fiyatTarih: 1, ...ek };
}
const okunan = (u) => (u.barkod.length === 8 ? 'EAN-8:' : u.barkod.length === 13 ? 'EAN-13:' : 'CODE-128:') + u.barkod;

function kanitla(ad, veri) {
  fs.mkdirSync(KANIT, { recursive: true });
  const dosya = path.join(KANIT, ad);
  fs.writeFileSync(dosya, veri);
  return dosya;
}

async function sunucuyla(fn) {
  const y = await yaziciSunucusu();
  try {
    await fn(y);
  } catch (e) {
    e.message += '\nprint server log:\n' + y.gunluk().split('\n').slice(-40).join('\n');
    throw e;
  } finally {
    await y.kapat();
  }
}

test('a full A4 sheet and a partial one on an office printer whose paper is Letter: A4 pages at full size, every label, every barcode read',
  { skip: atla, timeout: 300000 }, async (t) => {
    // 30 labels: a whole sheet of 24 and 6 on the second; an EAN-8 code, a Code 128 text and
    // discounts among them.
    const urunler = Array.from({ length: 30 }, (_, i) => urun(i + 1, i % 7 === 1 ? { eski: 40 + i } : {}));
    urunler[4].barkod = '96385074';
    urunler[23].barkod = 'TRS-42';
    await sunucuyla(async (y) => {
      y.ofis.varsayilan();
      await b.tarselIle(t, { urunler, sablon: 'a4-3x8', env: y.env }, async (d, p, pencere) => {
        b.yazdir(await b.yazdirIste(pencere));
        const pdf = kanitla('tarsel-ofis.pdf', await y.ofis.isBekle(1));
        await b.basildiBekle(d);

        const bilgi = b.pdfBilgi(pdf);
        assert.equal(bilgi.sayfa, 2);
        for (const [w, h] of bilgi.boyutlar) {
          assert.ok(Math.abs(w - 210 * b.PT) < 0.5 && Math.abs(h - 297 * b.PT) < 0.5, `page ${w} × ${h} pt, A4 expected`);
        }
        const sayfalar = [urunler.slice(0, 24), urunler.slice(24)];
        sayfalar.forEach((liste, i) => {
          const metin = b.sayfaMetni(pdf, i + 1);
          const adlar = [...metin.matchAll(/Ürün \d\d/g)].map((m) => m[0]).sort();
          assert.deepEqual(adlar, liste.map((u) => u.ad).sort(), `labels of page ${i + 1}`);
          assert.deepEqual(b.barkodlar(pdf, i + 1, 300), liste.map(okunan).sort(), `barcodes of page ${i + 1}`);
        });
        const basildi = b.kayitli(d).map((u) => u.basildi);
        assert.ok(basildi.every((x) => x === basildi[0]), 'one common time');
        // At full size on the sheet's cells: each name starts at its cell's corner and inner margin.
        const yerler = b.adYerleri(pdf, 1);
        for (const [no, sol, ust] of [[1, 0, 0], [3, 140, 0], [22, 0, 7 * 37.125], [24, 140, 7 * 37.125]]) {
          const y = yerler.get(urunler[no - 1].ad);
          assert.ok(y, `label ${no} on page 1`);
          assert.ok(Math.abs(y.sol - (sol + 2)) < 0.6, `label ${no} starts ${y.sol.toFixed(2)} mm across, its cell at ${sol} mm`);
          assert.ok(y.ust > ust + 1 && y.ust < ust + 4.5, `label ${no} name at ${y.ust.toFixed(2)} mm down, its cell at ${ust} mm`);
        }
      });
    });
  });

test('every other sheet template on the office printer: two full sheets and a partial one, every label on its page',
  { skip: atla, timeout: 600000 }, async (t) => {
    await sunucuyla(async (y) => {
      y.ofis.varsayilan();
      for (const [sablon, hucre] of [['a4-3x7', 21], ['a4-4x10', 40], ['a4-2x5', 10], ['a4-raf', 30]]) {
        const urunler = Array.from({ length: 2 * hucre + 3 }, (_, i) => urun(i + 1, { ad: 'Etiket ' + String(i + 1).padStart(3, '0') }));
        const oncekiler = y.ofis.isler.length;
        await b.tarselIle(t, { urunler, sablon, env: y.env }, async (d, p, pencere) => {
          b.yazdir(await b.yazdirIste(pencere));
          const pdf = kanitla(`tarsel-ofis-${sablon}.pdf`, await y.ofis.isBekle(oncekiler + 1));
          await b.basildiBekle(d);
          const bilgi = b.pdfBilgi(pdf);
          assert.equal(bilgi.sayfa, 3, sablon);
          for (const [w, h] of bilgi.boyutlar) assert.ok(Math.abs(w - 210 * b.PT) < 0.5 && Math.abs(h - 297 * b.PT) < 0.5, `${sablon}: ${w} × ${h} pt`);
          for (let no = 1; no <= 3; no++) {
            const adlar = [...b.sayfaMetni(pdf, no).matchAll(/Etiket (\d{3})/g)].map((m) => +m[1]).sort((x, z) => x - z);
            const beklenen = Array.from({ length: no < 3 ? hucre : 3 }, (_, i) => (no - 1) * hucre + i + 1);
            assert.deepEqual(adlar, beklenen, `${sablon}, page ${no}`);
          }
        });
      }
    });
  });

test('a thermal roll on a 203 dpi label printer: every label in the printer\'s own dots, of its size, black and white, every barcode read',
  { skip: atla, timeout: 300000 }, async (t) => {
    const urunler = [
      urun(1),
      urun(2, { barkod: '96385074', ad: 'Sakız', eski: 20 }),
      urun(3, { barkod: '8690000000005', ad: 'Ayçiçek yağı 1 lt', fiyat: 89.9, eski: 99.9, birim: 'lt', miktar: 1 }),
      urun(4, { barkod: '4006381333931', ad: 'Kurşun kalem' }),
      urun(5, { barkod: '12345670' }),
    ];
    await sunucuyla(async (y) => {
      y.etiket.varsayilan();
      await b.tarselIle(t, { urunler, sablon: 't-58x40', env: y.env }, async (d, p, pencere) => {
        b.yazdir(await b.yazdirIste(pencere));
        const zpl = await y.etiket.isBekle(1);
        kanitla('tarsel-etiket.zpl', zpl);
        await b.basildiBekle(d);
        const resimler = zplSayfalari(zpl);
        assert.equal(resimler.length, urunler.length, 'one graphic a label');
        resimler.forEach((r, i) => {
          const dosya = kanitla(`tarsel-etiket-${i + 1}.pbm`, pbm(r));
          // 58 × 40 mm at 203 dpi, each side within a dot.
          assert.ok(Math.abs(r.genislik - (58 / 25.4) * 203) <= 1 && Math.abs(r.yukseklik - (40 / 25.4) * 203) <= 1,
            `label ${i + 1}: ${r.genislik} × ${r.yukseklik} dots`);
          assert.deepEqual(b.zbar(dosya), [okunan(urunler[i])], `label ${i + 1} read from its dots`);
        });
        // The discount stripe of the third label is solid black across its left half: a colour
        // or grey drawn in dots would leave a pattern of gaps.
        const r = resimler[2];
        let siyah = 0, hepsi = 0;
        for (let yy = 4; yy < 28; yy++) for (let x = 8; x < r.genislik / 2; x++) { hepsi++; siyah += r.nokta(x, yy); }
        assert.ok(siyah / hepsi > 0.98, `stripe ${(100 * siyah / hepsi).toFixed(1)} % black`);
      });
    });
  });

test('every other thermal template on the label printer: each label of its size in dots, its barcode read from them',
  { skip: atla, timeout: 600000 }, async (t) => {
    await sunucuyla(async (y) => {
      y.etiket.varsayilan();
      // An EAN-13 symbol is wider than a 40 mm label at a readable module: that roll gets EAN-8 codes.
      for (const [sablon, w, h, kodlar] of [['t-50x30', 50, 30, ['8690000000005', '96385074', '4006381333931']],
        ['t-40x30', 40, 30, ['96385074', '12345670', '55123457']], ['t-100x50', 100, 50, ['8690000000005', '96385074', 'TRS-42RAF']]]) {
        const urunler = kodlar.map((kod, i) => urun(i + 1, { barkod: kod, eski: i === 1 ? 40 : 0 }));
        const oncekiler = y.etiket.isler.length;
        await b.tarselIle(t, { urunler, sablon, env: y.env }, async (d, p, pencere) => {
          b.yazdir(await b.yazdirIste(pencere));
          const zpl = await y.etiket.isBekle(oncekiler + 1);
          await b.basildiBekle(d);
          const resimler = zplSayfalari(zpl);
          assert.equal(resimler.length, urunler.length, sablon);
          resimler.forEach((r, i) => {
            assert.ok(Math.abs(r.genislik - (w / 25.4) * 203) <= 8 && Math.abs(r.yukseklik - (h / 25.4) * 203) <= 1,
              `${sablon} label ${i + 1}: ${r.genislik} × ${r.yukseklik} dots`);
            const dosya = kanitla(`tarsel-etiket-${sablon}-${i + 1}.pbm`, pbm(r));
            assert.deepEqual(b.zbar(dosya), [okunan(urunler[i])], `${sablon} label ${i + 1} read from its dots`);
          });
        });
      }
    });
  });

test('a job cancelled in the print system, or left waiting in a stopped queue, marks nothing; printed again, it marks',
  { skip: atla, timeout: 300000 }, async (t) => {
    const urunler = [urun(1), urun(2)];
    await sunucuyla(async (y) => {
      y.etiket.varsayilan();
      y.etiket.durdur();
      await b.tarselIle(t, { urunler, sablon: 't-50x30', env: y.env }, async (d, p, pencere) => {
        const ilk = fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8');
        // Cancelled while it waits in the queue.
        b.yazdir(await b.yazdirIste(pencere));
        const [is] = await s.bekleKadar(() => { const l = y.etiket.bekleyenIsler(); return l.length ? l : null; },
          { sure: b.SABIR, ne: 'the job in the queue' });
        y.etiket.iptal(is.no);
        await s.bekleKadar(() => /cancelled or aborted/.test(p.hatalar), { sure: b.SABIR, ne: 'the cancel noticed' });
        // Left waiting: the program stops watching after its patience and asks the user.
        b.yazdir(await b.yazdirIste(pencere));
        const [bekleyen] = await s.bekleKadar(() => { const l = y.etiket.bekleyenIsler(); return l.length ? l : null; },
          { sure: b.SABIR, ne: 'the second job in the queue' });
        await s.bekleKadar(() => /has not finished within/.test(p.hatalar), { sure: b.SABIR, ne: 'the wait given up' });
        assert.equal(fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8'), ilk);
        y.etiket.iptal(bekleyen.no);
        // Neither marked the products: the print screen still offers them, and now they print.
        y.etiket.surdur();
        b.yazdir(await b.yazdirIste(pencere));
        assert.equal(zplSayfalari(await y.etiket.isBekle(1)).length, 2);
        await b.basildiBekle(d);
      });
    });
  });
