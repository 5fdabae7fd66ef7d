'use strict';
// TARSEL printing to GTK's file printer through the real path: the running program, WebKitGTK's
// print operation and GTK's print dialog, driven with keys. The PDF is measured as the paper
// would be: where it was written, page size and count (pdfinfo), every label of every page
// (pdftotext), where a label's discount stripe lies (rendered with pdftoppm), and every barcode
// read back at a thermal head's 203 dpi (zbarimg).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const b = require('../lib/tarsel-baski');

const atla = !s.ekranVar() ? 'no display' : !s.programVar('TARSEL') ? 'TARSEL is not built' : false;
const KANIT = process.env.ZK_EKRAN_GORUNTULERI || path.join(s.KOK, 'build', 'test-kayit', 'ekran');
// No print server: the file printer is the only printer.
const YAZICISIZ = { CUPS_SERVER: '/nonexistent/cups.sock' };

// Never printed, so all are "changed" and the print screen offers exactly them.
// The discounted one stands second: on a sheet its stripe is away from every page edge.
const URUNLER = [
  { id: 'a', barkod: '96385074', ad: 'Sakız', fiyat: 3.5, eski: 0, birim: 'adet', miktar: 0, adet: 1, eklendi: 1, fiyatTarih: 1 },
  { id: 'b', barkod: '8690000000005', ad: 'Ayçiçek yağı 1 lt', fiyat: 80, eski: 100, birim: 'lt', miktar: 1, adet: 1, eklendi: 1, fiyatTarih: 1 },
  { id: 'c', barkod: '4006381333931', ad: 'Kurşun kalem', fiyat: 12.75, eski: 0, birim: 'adet', miktar: 0, adet: 1, eklendi: 1, fiyatTarih: 1 },
];
const OKUNAN = { a: 'EAN-8:96385074', b: 'EAN-13:8690000000005', c: 'EAN-13:4006381333931' };

// A full sheet and three labels more: 24 products with plain names and codes after the three.
function tamSayfa() {
  const ek = Array.from({ length: 24 }, (_, i) => ({
    ...URUNLER[2], id: 'd' + i, ad: 'Defter ' + String(i + 1).padStart(2, '0'), barkod: String(869123450000 + i),
  }));
  return [...URUNLER, ...ek];
}

// The stripe inside the region (mm) where one label is expected, drawn in pixels for which
// `renkte` holds: its top and bottom rows and its left and right ends, in millimetres from the
// page's top-left corner.
function serit(resim, bolge, renkte) {
  const { w, piksel, pxMm } = resim;
  const icinde = (x, y) => { const o = (y * w + x) * 3; return renkte(piksel[o], piksel[o + 1], piksel[o + 2]); };
  const [x0, x1] = [Math.max(0, Math.floor((bolge.sol - 5) * pxMm)), Math.min(w - 1, Math.ceil((bolge.sag + 5) * pxMm))];
  const [y0, y1] = [Math.max(0, Math.floor((bolge.ust - 5) * pxMm)), Math.ceil((bolge.ust + 15) * pxMm)];
  const satirlar = [];
  for (let y = y0; y <= y1 && y < resim.h; y++) {
    let n = 0;
    for (let x = x0; x <= x1; x++) if (icinde(x, y)) n++;
    if (n > 0.6 * (bolge.sag - bolge.sol) * pxMm) satirlar.push(y);
  }
  assert.ok(satirlar.length > 0, 'no stripe near ' + JSON.stringify(bolge));
  const orta = satirlar[Math.floor(satirlar.length / 2)];
  let sol = x0, sag = x1;
  while (sol < x1 && !icinde(sol, orta)) sol++;
  while (sag > x0 && !icinde(sag, orta)) sag--;
  return { ust: satirlar[0] / pxMm, alt: (satirlar.at(-1) + 1) / pxMm, sol: sol / pxMm, sag: (sag + 1) / pxMm };
}
const kirmizi = (r, g, bl) => r > 170 && g < 100 && bl < 110;
const siyah = (r, g, bl) => r < 60 && g < 60 && bl < 60;

// The PDF the file printer wrote, once the page has marked the products (the job has finished
// then): in the user's documents folder under a name that says what it is, and nowhere else.
async function basilanPdf(d, sablon) {
  await b.basildiBekle(d);
  const bul = (k) => fs.readdirSync(k, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? bul(path.join(k, e.name)) : e.name.endsWith('.pdf') ? [path.join(k, e.name)] : []));
  const pdfler = bul(d.ev);
  assert.equal(pdfler.length, 1, 'one PDF: ' + pdfler.join(', '));
  assert.equal(path.dirname(pdfler[0]), path.join(d.ev, 'Documents'));
  assert.match(path.basename(pdfler[0]), /^TARSEL etiketleri \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf$/);
  // Kept beside the screenshots, to be looked at when a check fails.
  fs.mkdirSync(KANIT, { recursive: true });
  fs.copyFileSync(pdfler[0], path.join(KANIT, `tarsel-baski-${sablon}.pdf`));
  return pdfler[0];
}

test('printing A4 sheets to a file: a cancel changes nothing; a full sheet and a partial one, every label on its cell, barcodes that read',
  { skip: atla, timeout: 300000 }, async (t) => {
    const sablon = 'a4-3x8';
    const urunler = tamSayfa();
    // Started from a folder of its own, as from a menu entry: nothing is written there.
    const calisma = (d) => { const k = path.join(d.kok, 'kurulu'); fs.mkdirSync(k); return k; };
    await b.tarselIle(t, { urunler, sablon, env: YAZICISIZ, cwd: calisma }, async (d, p, pencere) => {
      const ilk = fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8');
      b.iptal(await b.yazdirIste(pencere));
      await s.bekleKadar(() => !b.baskiPenceresi(), { ne: 'the dialog closed' });
      // Still all changed: the print screen offers them again, so the dialog comes back.
      b.dosyayaYazdir(await b.yazdirIste(pencere));
      const pdf = await basilanPdf(d, sablon);
      assert.notEqual(ilk, fs.readFileSync(path.join(d.veri, 'urunler.json'), 'utf8'));
      const basildi = b.kayitli(d).map((u) => u.basildi);
      assert.ok(basildi.every((x) => x === basildi[0]), 'one common time');
      assert.deepEqual(fs.readdirSync(path.join(d.kok, 'kurulu')), []);

      const bilgi = b.pdfBilgi(pdf);
      assert.equal(bilgi.sayfa, 2);
      for (const [w, h] of bilgi.boyutlar) assert.ok(Math.abs(w - 210 * b.PT) < 0.5 && Math.abs(h - 297 * b.PT) < 0.5, `page ${w} × ${h} pt`);
      // Every label of the full first sheet, its last row included, and the rest on the second.
      const adlar = (no) => urunler.filter((u) => b.sayfaMetni(pdf, no).includes(u.ad)).map((u) => u.id);
      assert.deepEqual(adlar(1), urunler.slice(0, 24).map((u) => u.id));
      assert.deepEqual(adlar(2), urunler.slice(24).map((u) => u.id));
      // The discounted product's label is in the second cell: 70 to 140 mm across, from the top.
      const sr = serit(b.sayfaResmi(pdf, 1, 254), { sol: 70, sag: 140, ust: 0 }, kirmizi);
      const beklenen = { sol: 70, sag: 140, ust: 0, alt: 37.125 * 0.1 };
      for (const k of Object.keys(beklenen)) assert.ok(Math.abs(sr[k] - beklenen[k]) < 0.5, `stripe ${k}: ${sr[k].toFixed(2)} mm, cell ${beklenen[k]} mm`);
      const kod = (u) => (u.barkod.length === 8 ? 'EAN-8:' : 'EAN-13:') + (u.barkod.length === 12 ? u.barkod + ean13Kontrol(u.barkod) : u.barkod);
      assert.deepEqual(b.barkodlar(pdf, 1), urunler.slice(0, 24).map(kod).sort());
      assert.deepEqual(b.barkodlar(pdf, 2), urunler.slice(24).map(kod).sort());
    });
  });

function ean13Kontrol(govde) {
  let t = 0;
  for (let i = 0; i < 12; i++) t += +govde[11 - i] * (i % 2 === 0 ? 3 : 1);
  return String((10 - (t % 10)) % 10);
}

test('printing on a thermal roll to a file: one label-sized page per label, the black stripe at the paper\'s edges, barcodes that read',
  { skip: atla, timeout: 300000 }, async (t) => {
    const sablon = 't-58x40';
    await b.tarselIle(t, { urunler: URUNLER, sablon, env: YAZICISIZ }, async (d, p, pencere) => {
      b.dosyayaYazdir(await b.yazdirIste(pencere));
      const pdf = await basilanPdf(d, sablon);
      const bilgi = b.pdfBilgi(pdf);
      assert.equal(bilgi.sayfa, 3);
      for (const [w, h] of bilgi.boyutlar) assert.ok(Math.abs(w - 58 * b.PT) < 0.5 && Math.abs(h - 40 * b.PT) < 0.5, `page ${w} × ${h} pt`);
      const sr = serit(b.sayfaResmi(pdf, 2, 254), { sol: 0, sag: 58, ust: 0 }, siyah);
      const beklenen = { sol: 0, sag: 58, ust: 0, alt: 4 };
      for (const k of Object.keys(beklenen)) assert.ok(Math.abs(sr[k] - beklenen[k]) < 0.5, `stripe ${k}: ${sr[k].toFixed(2)} mm, label ${beklenen[k]} mm`);
      ['a', 'b', 'c'].forEach((id, i) => assert.deepEqual(b.barkodlar(pdf, i + 1), [OKUNAN[id]], `page ${i + 1}`));
    });
  });
