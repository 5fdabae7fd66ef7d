'use strict';
// TARSEL with a large product list, in Chromium over the fake host: start-up to a drawn
// list, a search keystroke to redrawn rows, opening the print screen with 1 000 labels.
// Prints figures in milliseconds (median of a few runs), wall clock and the page's
// main-thread CPU time and the longest task (what the clerk feels as a pause), beside the
// figures before this release's work and the targets; sets no pass mark. Search figures
// leave out the 120 ms debounce.
// The list is made inside the page before its scripts run and handed over by a fake
// zkVeri, so the figures hold the page's own work, not the test driver's transport.
const { tarayiciAc, yerelSayfa } = require('../tests/e2e/lib/tarayici');

const URUN_SAYISI = +(process.env.TARSEL_URUN || 100000);
const TEKRAR = 3;

function urunler(n) { // eslint-disable-line no-unused-vars -- also runs in the page
  const adlar = ['Ayçiçek yağı', 'Tam buğday unu', 'Kaşar peyniri', 'Süzme bal', 'Türk kahvesi', 'Çay bardağı', 'Zeytin', 'Makarna', 'Pirinç', 'Şeker'];
  const ekler = ['1 lt', '2 kg', '500 g', '850 g', '100 g', '6 adet', '1 kg', '500 g', '2,5 kg', '3 kg'];
  const kategoriler = Array.from({ length: 40 }, (_, i) => ['Temel gıda', 'İçecek', 'Şarküteri', 'Kahvaltılık', 'Temizlik'][i % 5] + ' ' + (i + 1));
  const kontrol = (s) => { let t = 0; for (let i = s.length - 1, k = 0; i >= 0; i--, k++) t += (s.charCodeAt(i) - 48) * (k % 2 ? 1 : 3); return (10 - t % 10) % 10; };
  const liste = [];
  for (let i = 0; i < n; i++) {
    const govde = String(869000000000 + i * 7);
    const fiyat = Math.round((5 + (i * 37) % 900) * 100 + (i % 100)) / 100;
    liste.push({
      id: 'k' + i.toString(36), barkod: govde + kontrol(govde), ad: adlar[i % 10] + ' ' + ekler[(i >> 3) % 10] + ' #' + i,
      fiyat, eski: i % 9 === 0 ? Math.round(fiyat * 120) / 100 : 0, birim: ['lt', 'kg', 'g', 'g', 'g', 'adet', 'kg', 'g', 'kg', 'kg'][i % 10],
      miktar: [1, 2, 500, 850, 100, 0, 1, 500, 2.5, 3][i % 10], mensei: 'Türkiye', raf: 'R' + (i % 300), kategori: kategoriler[i % 40],
      adet: 1, eklendi: 1700000000000 + i, fiyatTarih: 1700000000000 + i, basildi: i % 4 ? 1800000000000 : undefined,
    });
  }
  return liste;
}

// The same figures measured before the print-path and big-list work of this release, with
// 100 000 products on this kind of machine (2 cores, load average 23.9): wall, main-thread
// CPU and longest task in ms. Printed beside today's so that a change shows.
const ONCE = {
  'start-up to drawn list': [5181, 836, NaN],
  'search keystroke, first': [399, 129, 209],
  'search keystroke, next': [481, 148, 238],
  'print screen, 1 000 labels': [1166, 268, 460],
  '  all 42 pages in the preview': [2037, 438, NaN],
  'print container, 1 000 labels': [910, 122, 0],
  'save, store unchanged': [4178, 732, 1116],
  'save, merging a kiosk change': [9020, 1420, 3072],
};
// What a clerk should not feel, with which figure says it: [row, column (1 wall, 2 longest task), target ms].
const HEDEFLER = [
  ['search keystroke, next', 1, 100, 'a search keystroke to the redrawn rows'],
  ['print screen, 1 000 labels', 1, 100, 'opening the print screen with 1 000 labels'],
  ['save, store unchanged', 2, 50, 'the longest pause of typing during a save'],
  ['save, merging a kiosk change', 2, 50, 'the same while merging the kiosk\'s change'],
];

const medyan = (d) => d.slice().sort((a, b) => a - b)[Math.floor(d.length / 2)];
const ms = (x) => x.toFixed(0).padStart(6) + ' ms';

// Fake host over a generated list; marks when the page may start, when the first rows
// are in the table and the frame after it.
function sahneKur([kaynak, n]) {
  const metin = JSON.stringify((0, eval)('(' + kaynak + ')')(n));
  const belgeler = window.__belgeler = { urunler: metin };
  const cevap = (v) => new Promise((r) => setTimeout(() => r(v), 0));
  window.zkVeri = (ad) => cevap(belgeler[ad] || '');
  window.zkVeriYaz = (ad, t) => { belgeler[ad] = t; return cevap(true); };
  window.zkDisaKaydet = () => cevap('');
  window.zkSurum = () => cevap('1.1.0');
  window.__olcum = { bas: performance.now(), boyut: metin.length };
  new MutationObserver((_, gozcu) => {
    const t = document.getElementById('satirlar');
    if (!t || !t.firstChild) return;
    gozcu.disconnect();
    window.__olcum.satirlar = performance.now();
    requestAnimationFrame(() => setTimeout(() => { window.__olcum.kare = performance.now(); }, 0));
  }).observe(document, { childList: true, subtree: true });
}

// Runs fn in the page and waits for the frame that shows its result.
function kareSonrasi(sayfa, fn, arg) {
  return sayfa.evaluate(async ([kod, a]) => {
    const uzun = [];
    const gozcu = new PerformanceObserver((l) => { for (const e of l.getEntries()) uzun.push(e.duration); });
    gozcu.observe({ type: 'longtask' });
    const t0 = performance.now();
    await (0, eval)(kod)(a);
    document.body.offsetHeight;
    const t1 = performance.now();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const kare = performance.now() - t0;
    await new Promise((r) => setTimeout(r, 50)); // let the observer report
    for (const e of gozcu.takeRecords()) uzun.push(e.duration);
    gozcu.disconnect();
    return { is: t1 - t0, kare, uzun: Math.max(0, ...uzun) };
  }, [fn.toString(), arg]);
}

// CPU time of the page's main thread in ms: on a busy machine the wall clock mostly
// measures waiting for a core, this measures the page's own work.
async function cpu(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ThreadTime').value * 1000;
}
async function olc(sayfa, cdp, fn, arg) {
  const c0 = await cpu(cdp);
  const r = await kareSonrasi(sayfa, fn, arg);
  return { ...r, cpu: (await cpu(cdp)) - c0 };
}

async function sayfaAc(tarayici, html) {
  const baglam = await tarayici.newContext({ viewport: { width: 1366, height: 860 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  await sayfa.addInitScript(sahneKur, [urunler.toString(), URUN_SAYISI]);
  await sayfa.route('http://zelka.test/**', (y) => y.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  const cdp = await baglam.newCDPSession(sayfa);
  await cdp.send('Performance.enable');
  await sayfa.goto('http://zelka.test/tarsel.html', { timeout: 120000 });
  await sayfa.waitForFunction(() => window.__olcum && window.__olcum.kare, null, { timeout: 120000 });
  return { baglam, sayfa, cdp, o: await sayfa.evaluate(() => window.__olcum), cpuSimdi: await cpu(cdp) };
}

// The same start with an empty page: its main-thread time is what the harness costs.
const BOS_SAYFA = '<!DOCTYPE html><html><body><div id="satirlar"></div><script>document.getElementById("satirlar").textContent = "x";</script></body></html>';

(async () => {
  const html = yerelSayfa('tarsel.html');
  const tarayici = await tarayiciAc();
  let boyut = 0;
  const f = {};
  const ekle = (ad, duvar, islem, uzun) => {
    const d = f[ad] = f[ad] || { duvar: [], cpu: [], uzun: [] };
    d.duvar.push(duvar); d.cpu.push(islem); d.uzun.push(uzun);
  };
  try {
    for (let r = 0; r < TEKRAR; r++) {
      const bos = await sayfaAc(tarayici, BOS_SAYFA);
      await bos.baglam.close();
      const { baglam, sayfa, cdp, o, cpuSimdi } = await sayfaAc(tarayici, html);
      boyut = o.boyut;
      ekle('start-up to drawn list', o.kare - o.bas, cpuSimdi - bos.cpuSimdi, NaN);

      // A keystroke: the 120 ms pause is the page's own debounce; what follows it is the work.
      const yaz = (deger) => olc(sayfa, cdp, async (v) => {
        const a = document.getElementById('ara');
        a.value = v;
        a.dispatchEvent(new Event('input', { bubbles: true }));
        await new Promise((res) => {
          new MutationObserver((_, g) => { g.disconnect(); res(); }).observe(document.getElementById('satirlar'), { childList: true });
        });
      }, deger);
      await sayfa.waitForTimeout(500); // the clerk looks at the list before typing
      const k1 = await yaz('a');
      ekle('search keystroke, first', k1.kare - 120, k1.cpu, k1.uzun);
      const k2 = await yaz('ay');
      const k3 = await yaz('ayç');
      ekle('search keystroke, next', (k2.kare + k3.kare) / 2 - 120, (k2.cpu + k3.cpu) / 2, Math.max(k2.uzun, k3.uzun));
      await yaz('');

      await sayfa.evaluate(() => { for (let i = 0; i < 1000; i++) secim.add(liste[(i * 97) % liste.length].id); ciz(); });
      const b = await olc(sayfa, cdp, () => { document.querySelector('nav button[data-ekran=yazdir]').click(); });
      ekle('print screen, 1 000 labels', b.kare, b.cpu, b.uzun);
      // The later pages join the preview in slices; time until the last one is in.
      const c0 = await cpu(cdp);
      const hepsi = await sayfa.evaluate(async () => {
        const t0 = performance.now();
        while (document.querySelectorAll('#onizleme .hucre').length < 1000) await new Promise((r) => setTimeout(r, 5));
        return performance.now() - t0;
      });
      ekle('  all 42 pages in the preview', b.kare + hepsi, b.cpu + (await cpu(cdp)) - c0, NaN);
      const p = await olc(sayfa, cdp, () => { sayfalar(document.getElementById('baski'), 0, false); });
      ekle('print container, 1 000 labels', p.is, p.cpu, p.uzun);

      // A save reads the stored list first; when the kiosk changed it, the two are merged.
      const k = await olc(sayfa, cdp, async () => { dokun(liste[5]); await listeyiYaz(); });
      ekle('save, store unchanged', k.is, k.cpu, k.uzun);
      await sayfa.evaluate(() => {
        const d = JSON.parse(window.__belgeler.urunler);
        d[7].fiyat += 1;
        d.push({ id: 'kiosk1', ad: 'Kiosktan', fiyat: 3 });
        window.__belgeler.urunler = JSON.stringify(d);
      });
      const m = await olc(sayfa, cdp, async () => { dokun(liste[9]); await listeyiYaz(); });
      ekle('save, merging a kiosk change', m.is, m.cpu, m.uzun);
      if (await sayfa.evaluate(() => liste.length) !== URUN_SAYISI + 1) throw new Error('merge lost the kiosk record');
      await sayfa.waitForFunction(() => document.querySelectorAll('#onizleme .hucre').length === 1000); // redrawn after the merge
      await baglam.close();
    }
  } finally {
    await tarayici.close();
  }
  const yuk = require('node:os').loadavg()[0].toFixed(1);
  console.log(`TARSEL, ${URUN_SAYISI.toLocaleString('en')} products (${(boyut / 1048576).toFixed(1)} MB of JSON), median of ${TEKRAR}, load average ${yuk}`);
  const uzunMetni = (u) => (Number.isNaN(u) ? '     —' : u ? ms(u) : ' < 50 ms');
  console.log('                                      wall   main-thread CPU   longest task' +
    (URUN_SAYISI === 100000 ? '   | before: wall, CPU, longest task' : ''));
  for (const [ad, d] of Object.entries(f)) {
    const o = URUN_SAYISI === 100000 && ONCE[ad];
    console.log(`  ${ad.padEnd(32)}${ms(medyan(d.duvar))}   ${ms(medyan(d.cpu))}        ${uzunMetni(medyan(d.uzun))}` +
      (o ? `   | ${ms(o[0])} ${ms(o[1])} ${uzunMetni(o[2])}` : ''));
  }
  console.log('Targets (wall clock; a loaded machine adds its waiting to them):');
  for (const [ad, sutun, hedef, metin] of HEDEFLER) {
    if (!f[ad]) continue;
    const v = medyan(sutun === 1 ? f[ad].duvar : f[ad].uzun);
    const o = URUN_SAYISI === 100000 ? ONCE[ad][sutun === 1 ? 0 : 2] : NaN;
    console.log(`  ${metin.padEnd(46)} ${ms(v)}  (target < ${hedef} ms${Number.isNaN(o) ? '' : ', before ' + o.toFixed(0) + ' ms'})`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
