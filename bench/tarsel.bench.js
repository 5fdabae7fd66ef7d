'use strict';
// TARSEL with a large product list, in Chromium over a fake host: start-up to the first rows
// (drawn from the first pieces while the rest is read) and to the whole list drawn, a search
// keystroke to redrawn rows, opening the print screen with 1 000 labels, saves
// of the whole list (one where nobody else wrote, one merging a change the kiosk made to a
// product not on the labels shown, one to a product on them, which draws them again, one
// merging a product both changed field by field, one the kiosk wrote during), and the page
// following the stored list (unchanged, one kiosk price, 1 000 kiosk prices).
// Prints figures in milliseconds (median of a few runs): wall clock; the page's main-thread
// CPU time, which on a busy machine says more than the wall clock (mostly waiting for a core
// there); the longest task; and for the saves the longest gap between animation frames while
// the save ran, which is what a clerk typing meanwhile would feel. Beside them the figures of
// the page before this release's big-list work, measured the same way (TARSEL_ONCE=dir runs
// the benchmark on the pages in dir), and the targets; sets no pass mark. Search figures
// leave out the 120 ms debounce.
// The list is made inside the page before its scripts run. The fake host charges the page
// what the real bridge costs it: the request encoded as JSON text, the answer parsed back
// from a script; the host's own work happens outside the page there and costs nearly
// nothing here.
const fs = require('node:fs');
const path = require('node:path');
const { tarayiciAc, yerelSayfa, belirtecleriDoldur } = require('../tests/e2e/lib/tarayici');

const URUN_SAYISI = +(process.env.TARSEL_URUN || 100000);
const TEKRAR = +(process.env.TARSEL_TEKRAR || 3);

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

// The same figures for the page before this release's big-list work (the commit before it,
// run with TARSEL_ONCE), 100 000 products, this kind of machine (2 cores, load average
// ONCE_YUK): wall, main-thread CPU, longest task and longest frame gap in ms.
// Measured with the pages of fc49bde, median of 3; the whole list then crossed the bridge as
// one message each way, which this host charges as the real bridge does.
const ONCE_YUK = 8.7;
const ONCE = {
  'start-up to drawn list': [25455, 6858, NaN, NaN],
  'search keystroke, first': [92, 116, 0, NaN],
  'search keystroke, next': [82, 149, 55, NaN],
  'print screen, 1 000 labels': [572, 384, 393, NaN],
  '  all 42 pages in the preview': [866, 510, NaN, NaN],
  'print container, 1 000 labels': [195, 129, 0, NaN],
  'save, store unchanged': [25795, 7369, 18558, 18499],
  'save, merging a kiosk change': [30307, 8298, 22515, 22532],
};
// What a clerk should not feel, with which figure says it: [row, column, target ms].
const HEDEFLER = [
  ['start-up to first rows', 'duvar', 500, 'the first rows of the stored list drawn'],
  ['search keystroke, next', 'duvar', 100, 'a search keystroke to the redrawn rows'],
  ['print screen, 1 000 labels', 'duvar', 100, 'opening the print screen with 1 000 labels'],
  ['save, store unchanged', 'bosluk', 50, 'the longest pause of typing during a save'],
  ['save, merging a kiosk change', 'bosluk', 50, 'the same while merging the kiosk\'s change'],
  ['follow, merging a kiosk price', 'bosluk', 50, 'following the list: merging a kiosk price'],
  ['follow, merging 1 000 kiosk prices', 'bosluk', 50, 'following the list: merging 1 000 prices'],
  ['save, field merge of one product', 'bosluk', 50, 'a save merging one product field by field'],
  ['save, the kiosk writing meanwhile', 'bosluk', 50, 'a save refused once, merged and written again'],
];
const SUTUNLAR = ['duvar', 'cpu', 'uzun', 'bosluk'];

const medyan = (d) => d.slice().sort((a, b) => a - b)[Math.floor(d.length / 2)];

// The fake host runs in a worker of its own, as the real host runs outside the page: it
// makes the list, keeps the documents and does the file work there. The page pays what the
// real bridge costs it: each call encoded as JSON text by the binding's stub, each answer
// parsed from a script. __host(tur) asks it directly (the kiosk's change, the stored text).
function hostIsci() {
  const belgeler = Object.create(null); // name -> { metin, ozet }
  let surum = 0, oturum = 0;
  const okumalar = new Map(), yazmalar = new Map();
  const koy = (ad, metin) => { belgeler[ad] = { metin, ozet: metin ? 'v' + ++surum : '' }; };
  const metinOf = (ad) => (belgeler[ad] ? belgeler[ad].metin : '');
  // The kiosk's writes: the price of product `no` (and of `adet` - 1 more, spread over the
  // list, as an import does) one lira up; product 7 also brings a new product.
  let araya = null;
  const degistir = (m) => {
    const d = JSON.parse(metinOf('urunler'));
    for (let i = 0, n = m.adet || 1; i < n; i++) d[(m.no + i * 97) % d.length].fiyat += 1;
    if (m.no === 7) d.push({ id: 'kiosk1', ad: 'Kiosktan', fiyat: 3 });
    koy('urunler', JSON.stringify(d));
  };
  const islemler = {
    zkVeri: (ad) => metinOf(ad),
    zkVeriYaz: (ad, t) => { koy(ad, t); return true; },
    zkVeriAc: (ad, bilinen) => {
      const b = belgeler[ad];
      if (!b || !b.metin) return { ozet: '', damga: '', boyut: 0, utf8: true, oturum: 0, ayni: false };
      const a = { ozet: b.ozet, damga: b.ozet, boyut: b.metin.length, utf8: true };
      if (b.ozet === bilinen) return { ...a, oturum: 0, ayni: true };
      okumalar.set(++oturum, { t: b.metin, i: 0 });
      return { ...a, oturum, ayni: false };
    },
    zkVeriParca: (o) => {
      const r = okumalar.get(o);
      if (!r) return null;
      const p = r.t.slice(r.i, r.i + 32768); // the host's piece size
      r.i += p.length;
      return p;
    },
    zkVeriYazAc: (ad) => { yazmalar.set(++oturum, { ad, p: [] }); return oturum; },
    zkVeriYazParca: (o, p) => {
      // The kiosk writes while the page sends its text (the 'araya' request): the text is refused.
      if (araya) { degistir(araya); araya = null; }
      yazmalar.get(o).p.push(p);
      return true;
    },
    zkVeriYazBitir: (o) => { const y = yazmalar.get(o); koy(y.ad, y.p.join('')); return { tamam: true, ozet: belgeler[y.ad].ozet }; },
    zkVeriYazBitirEger: (o, beklenen) => {
      const y = yazmalar.get(o);
      if (((belgeler[y.ad] || {}).ozet || '') !== beklenen) { yazmalar.delete(o); return { tamam: false, ozet: '', degisti: true }; }
      koy(y.ad, y.p.join(''));
      return { tamam: true, ozet: belgeler[y.ad].ozet, degisti: false };
    },
    zkVeriYazIptal: (o) => { yazmalar.delete(o); return null; },
    zkDisaKaydet: () => '',
    zkSurum: () => '1.1.0',
  };
  onmessage = (e) => {
    const m = e.data;
    if (m.tur === 'istek') {
      const r = JSON.parse(m.metin);
      const v = islemler[r.method](...r.params);
      postMessage({ betik: 'window.__rpcCoz(' + r.id + ',' + JSON.stringify(v === undefined ? null : v) + ')' });
    } else if (m.tur === 'kur') {
      koy('urunler', JSON.stringify((0, eval)('(' + m.kaynak + ')')(m.n)));
      postMessage({ cevap: 'kur', boyut: belgeler.urunler.metin.length });
    } else if (m.tur === 'kiosk') {
      degistir(m);
      postMessage({ cevap: 'kiosk' });
    } else if (m.tur === 'araya') {
      araya = m;
      postMessage({ cevap: 'araya' });
    } else if (m.tur === 'metin') {
      postMessage({ cevap: 'metin', metin: metinOf(m.ad) });
    }
  };
}

// Before the page's scripts: the host worker with the generated list, the bindings, and
// marks for when the page may start, the first product rows are in the table and the frame after.
function sahneKur([kaynak, n, isciKaynak]) {
  const isci = new Worker(URL.createObjectURL(new Blob(['(' + isciKaynak + ')()'], { type: 'text/javascript' })));
  const bekleyen = new Map(), cevaplar = new Map();
  let seq = 0;
  window.__rpcCoz = (id, v) => { const r = bekleyen.get(id); bekleyen.delete(id); r(v); };
  isci.onmessage = (e) => {
    if (e.data.betik) { (0, eval)(e.data.betik); return; }
    const r = cevaplar.get(e.data.cevap);
    cevaplar.delete(e.data.cevap);
    if (r) r(e.data);
  };
  window.__host = (tur, ek) => new Promise((r) => { cevaplar.set(tur, r); isci.postMessage({ tur, ...ek }); });
  for (const ad of ['zkVeri', 'zkVeriYaz', 'zkVeriAc', 'zkVeriParca', 'zkVeriYazAc', 'zkVeriYazParca', 'zkVeriYazBitir', 'zkVeriYazBitirEger', 'zkVeriYazIptal', 'zkDisaKaydet', 'zkSurum']) {
    window[ad] = (...params) => {
      const id = ++seq;
      isci.postMessage({ tur: 'istek', metin: JSON.stringify({ id, method: ad, params }) });
      return new Promise((r) => bekleyen.set(id, r));
    };
  }
  window.__olcum = { bas: performance.now() };
  cevaplar.set('kur', (c) => { window.__olcum.boyut = c.boyut; window.__olcum.hazir = performance.now(); });
  isci.postMessage({ tur: 'kur', kaynak, n });
  const kareden = (ad) => requestAnimationFrame(() => setTimeout(() => { window.__olcum[ad] = performance.now(); }, 0));
  new MutationObserver((_, gozcu) => {
    const t = document.getElementById('satirlar');
    if (!t || !t.querySelector('tr[data-n]')) return; // a product's row, not the reading notice
    if (window.__olcum.ilk === undefined) { window.__olcum.ilk = performance.now(); kareden('ilkKare'); }
    if (t.querySelector('tr.okunuyor')) return; // the first rows, shown while the rest is read
    gozcu.disconnect();
    window.__olcum.satirlar = performance.now();
    kareden('kare');
  }).observe(document, { childList: true, subtree: true });
}

// Runs fn in the page and waits for the frame that shows its result; meanwhile an animation
// frame heartbeat measures the longest time the page could not draw.
function kareSonrasi(sayfa, fn, arg) {
  return sayfa.evaluate(async ([kod, a]) => {
    const uzun = [];
    const gozcu = new PerformanceObserver((l) => { for (const e of l.getEntries()) uzun.push(e.duration); });
    gozcu.observe({ type: 'longtask' });
    let son = performance.now(), bosluk = 0, atiyor = true;
    const atis = (t) => { bosluk = Math.max(bosluk, t - son); son = t; if (atiyor) requestAnimationFrame(atis); };
    requestAnimationFrame(atis);
    const t0 = performance.now();
    await (0, eval)(kod)(a);
    document.body.offsetHeight;
    const t1 = performance.now();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const kare = performance.now() - t0;
    atiyor = false;
    bosluk = Math.max(bosluk, performance.now() - son);
    await new Promise((r) => setTimeout(r, 50)); // let the observer report
    for (const e of gozcu.takeRecords()) uzun.push(e.duration);
    gozcu.disconnect();
    return { is: t1 - t0, kare, uzun: Math.max(0, ...uzun), bosluk };
  }, [fn.toString(), arg]);
}

// CPU time of the page's main thread in ms: on a busy machine the wall clock mostly
// measures waiting for a core, this measures the page's own work.
async function cpu(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ThreadTime').value * 1000;
}
// A click as the clerk makes it, timed by the engine from the input event to the first frame
// drawn after its handlers ran (what a clerk sees); work the page left for after that frame
// is not in it. The engine gives it in steps of 8 ms.
async function tikla(sayfa, cdp, secici) {
  const c0 = await cpu(cdp);
  await sayfa.evaluate(() => {
    window.__tik = new Promise((r) => {
      const uzun = [];
      const u = new PerformanceObserver((l) => { for (const e of l.getEntries()) uzun.push(e.duration); });
      u.observe({ type: 'longtask' });
      const g = new PerformanceObserver((l) => {
        for (const e of l.getEntries()) {
          if (e.name !== 'click') continue;
          g.disconnect();
          setTimeout(() => { u.disconnect(); r({ kare: e.duration, is: e.processingEnd - e.startTime, uzun: Math.max(0, ...uzun) }); }, 50);
        }
      });
      g.observe({ type: 'event', durationThreshold: 16 });
    });
  });
  await sayfa.click(secici);
  const r = await sayfa.evaluate(() => window.__tik);
  return { ...r, cpu: (await cpu(cdp)) - c0 };
}
async function olc(sayfa, cdp, fn, arg) {
  const c0 = await cpu(cdp);
  const r = await kareSonrasi(sayfa, fn, arg);
  return { ...r, cpu: (await cpu(cdp)) - c0 };
}

async function sayfaAc(tarayici, html) {
  const baglam = await tarayici.newContext({ viewport: { width: 1366, height: 860 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  await sayfa.addInitScript(sahneKur, [urunler.toString(), URUN_SAYISI, hostIsci.toString()]);
  await sayfa.route('http://zelka.test/**', (y) => y.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
  const cdp = await baglam.newCDPSession(sayfa);
  await cdp.send('Performance.enable');
  await sayfa.goto('http://zelka.test/tarsel.html', { timeout: 120000 });
  await sayfa.waitForFunction(() => window.__olcum && window.__olcum.kare && window.__olcum.ilkKare, null, { timeout: 120000 });
  return { baglam, sayfa, cdp, o: await sayfa.evaluate(() => window.__olcum), cpuSimdi: await cpu(cdp) };
}

// The same start with an empty page: its main-thread time is what the harness costs.
const BOS_SAYFA = '<!DOCTYPE html><html><body><table><tbody id="satirlar"></tbody></table><script>document.getElementById("satirlar").innerHTML = \'<tr data-n="0"><td>x</td></tr>\';</script></body></html>';

// The page as the build assembled it, or the one in TARSEL_ONCE: an assembled tarsel.html, or
// the pages folder of a checkout from before pages were assembled at build time, whose page
// took the library at its marker when the program opened it.
function tarselHtml() {
  const kok = process.env.TARSEL_ONCE;
  if (!kok) return yerelSayfa('tarsel.html');
  const oku = (ad) => belirtecleriDoldur(fs.readFileSync(path.join(kok, ad), 'utf8'));
  const sayfa = oku('tarsel.html');
  const i = sayfa.indexOf('<!--ORTAK-->');
  if (i < 0) return sayfa;
  return sayfa.slice(0, i) + '<script>' + oku('ortak.js') + '</script>' + sayfa.slice(i + '<!--ORTAK-->'.length);
}

(async () => {
  const html = tarselHtml();
  const tarayici = await tarayiciAc();
  let boyut = 0;
  const f = {};
  const ekle = (ad, olcum) => {
    const d = f[ad] = f[ad] || { duvar: [], cpu: [], uzun: [], bosluk: [] };
    for (const k of SUTUNLAR) d[k].push(olcum[k] === undefined ? NaN : olcum[k]);
  };
  try {
    for (let r = 0; r < TEKRAR; r++) {
      const bos = await sayfaAc(tarayici, BOS_SAYFA);
      await bos.baglam.close();
      const { baglam, sayfa, cdp, o, cpuSimdi } = await sayfaAc(tarayici, html);
      boyut = o.boyut;
      // From when the stored list is there to read (the fake host makes it first, in its worker).
      ekle('start-up to first rows', { duvar: o.ilkKare - Math.max(o.bas, o.hazir) });
      ekle('start-up to drawn list', { duvar: o.kare - o.bas, cpu: cpuSimdi - bos.cpuSimdi });

      // A keystroke: the 120 ms pause is the page's own debounce; what follows it is the work.
      const yaz = (deger) => olc(sayfa, cdp, async (v) => {
        const a = document.getElementById('ara');
        a.value = v;
        a.dispatchEvent(new Event('input', { bubbles: true }));
        await new Promise((res) => {
          // Rows the page still draws for the previous text do not count: only a redraw once
          // the debounce has run (it clears its timer first).
          new MutationObserver((_, g) => {
            if (arama.zaman !== null) return; // eslint-disable-line no-undef
            g.disconnect(); res();
          }).observe(document.getElementById('satirlar'), { childList: true });
        });
      }, deger);
      await sayfa.waitForTimeout(500); // the clerk looks at the list before typing
      const k1 = await yaz('a');
      ekle('search keystroke, first', { duvar: k1.kare - 120, cpu: k1.cpu, uzun: k1.uzun });
      const k2 = await yaz('ay');
      const k3 = await yaz('ayç');
      ekle('search keystroke, next', { duvar: (k2.kare + k3.kare) / 2 - 120, cpu: (k2.cpu + k3.cpu) / 2, uzun: Math.max(k2.uzun, k3.uzun) });
      await yaz('');

      await sayfa.evaluate(() => { for (let i = 0; i < 1000; i++) secim.add(liste[(i * 97) % liste.length].id); ciz(); });
      const b = await tikla(sayfa, cdp, 'nav button[data-ekran=yazdir]');
      ekle('print screen, 1 000 labels', { duvar: b.kare, cpu: b.cpu, uzun: b.uzun });
      // The later pages join the preview in slices; time until the last one is in.
      const c0 = await cpu(cdp);
      const hepsi = await sayfa.evaluate(async () => {
        const t0 = performance.now();
        while (document.querySelectorAll('#onizleme .hucre').length < 1000) await new Promise((r) => setTimeout(r, 5));
        return performance.now() - t0;
      });
      ekle('  all 42 pages in the preview', { duvar: b.kare + hepsi, cpu: b.cpu + (await cpu(cdp)) - c0 });
      const p = await olc(sayfa, cdp, () => { sayfalar(document.getElementById('baski'), false); });
      ekle('print container, 1 000 labels', { duvar: p.is, cpu: p.cpu, uzun: p.uzun });

      // Saves go after the page's own looks at the stored list, as its own saves do: on a slow
      // machine a look every few seconds runs among them.
      await sayfa.evaluate(() => { window.yazSirada = () => (kayitSirasi.zincir = kayitSirasi.zincir.then(listeyiYaz)); });
      // A save reads the stored list first; when the kiosk changed it, the two are merged.
      const k = await olc(sayfa, cdp, async () => { dokun(liste[5]); await yazSirada(); });
      ekle('save, store unchanged', { duvar: k.is, cpu: k.cpu, uzun: k.uzun, bosluk: k.bosluk });
      await sayfa.evaluate(() => window.__host('kiosk', { no: 7 })); // not on the labels
      const m = await olc(sayfa, cdp, async () => { dokun(liste[9]); await yazSirada(); });
      ekle('save, merging a kiosk change', { duvar: m.is, cpu: m.cpu, uzun: m.uzun, bosluk: m.bosluk });
      const depo = await sayfa.evaluate(async () => {
        const d = JSON.parse((await window.__host('metin', { ad: 'urunler' })).metin);
        return [d.length, d[7].fiyat === liste[7].fiyat];
      });
      if (depo[0] !== URUN_SAYISI + 1 || !depo[1]) throw new Error('the merge lost the kiosk\'s change');
      // A change to a product on the labels: the preview is drawn again.
      await sayfa.evaluate(() => window.__host('kiosk', { no: 97 }));
      const e = await olc(sayfa, cdp, async () => { dokun(liste[9]); await yazSirada(); });
      ekle('  the same, a labelled product', { duvar: e.is, cpu: e.cpu, uzun: e.uzun, bosluk: e.bosluk });
      await sayfa.waitForFunction(() => document.querySelectorAll('#onizleme .hucre').length === 1000); // redrawn after the merge

      // Following the stored list: a look that finds it unchanged; one that merges a kiosk
      // price into what the page shows; one that merges 1 000 (an import there).
      const t0 = await olc(sayfa, cdp, () => listeyiTakipEt());
      ekle('follow, store unchanged', { duvar: t0.is, cpu: t0.cpu, uzun: t0.uzun, bosluk: t0.bosluk });
      await sayfa.evaluate(() => window.__host('kiosk', { no: 1234 }));
      const t1 = await olc(sayfa, cdp, () => listeyiTakipEt());
      ekle('follow, merging a kiosk price', { duvar: t1.is, cpu: t1.cpu, uzun: t1.uzun, bosluk: t1.bosluk });
      await sayfa.evaluate(() => window.__host('kiosk', { no: 11, adet: 1000 }));
      const t2 = await olc(sayfa, cdp, () => listeyiTakipEt());
      ekle('follow, merging 1 000 kiosk prices', { duvar: t2.is, cpu: t2.cpu, uzun: t2.uzun, bosluk: t2.bosluk });
      // A product changed here whose price the kiosk changed too: merged field by field.
      await sayfa.evaluate(() => window.__host('kiosk', { no: 13 }));
      const a = await olc(sayfa, cdp, async () => { liste[13].raf = 'Burada'; dokun(liste[13]); await yazSirada(); });
      ekle('save, field merge of one product', { duvar: a.is, cpu: a.cpu, uzun: a.uzun, bosluk: a.bosluk });
      // The kiosk writes while the page sends its text: refused, read, merged and written again.
      await sayfa.evaluate(() => window.__host('araya', { no: 17 }));
      const y = await olc(sayfa, cdp, async () => { dokun(liste[19]); await yazSirada(); });
      ekle('save, the kiosk writing meanwhile', { duvar: y.is, cpu: y.cpu, uzun: y.uzun, bosluk: y.bosluk });
      const son = await sayfa.evaluate(async () => {
        const d = JSON.parse((await window.__host('metin', { ad: 'urunler' })).metin);
        return [d[13].raf === 'Burada' && d[13].fiyat === liste[13].fiyat, d[17].fiyat === liste[17].fiyat];
      });
      if (!son[0] || !son[1]) throw new Error('a merge lost a change: ' + son);
      await baglam.close();
    }
  } finally {
    await tarayici.close();
  }
  const yuk = require('node:os').loadavg()[0].toFixed(1);
  const once = URUN_SAYISI === 100000 && !process.env.TARSEL_ONCE;
  console.log(`TARSEL${process.env.TARSEL_ONCE ? ' (pages in ' + process.env.TARSEL_ONCE + ')' : ''}, ${URUN_SAYISI.toLocaleString('en')} products ` +
    `(${(boyut / 1048576).toFixed(1)} MB of JSON), median of ${TEKRAR}, load average ${yuk}`);
  const hucre = (v) => (Number.isNaN(v) ? '—' : v.toFixed(0)).padStart(7);
  console.log(''.padEnd(34) + '   wall    CPU  longest  longest' + (once ? `  | before (load ${ONCE_YUK}): wall, CPU, task, gap` : ''));
  console.log(''.padEnd(34) + '                  task      gap');
  for (const [ad, d] of Object.entries(f)) {
    const o = once && ONCE[ad];
    console.log(`  ${ad.padEnd(32)}${SUTUNLAR.map((k) => hucre(medyan(d[k]))).join('  ')}` + (o ? '  | ' + o.map(hucre).join(' ') : ''));
  }
  console.log('Targets (the wall clock of a loaded machine adds its waiting for a core):');
  for (const [ad, sutun, hedef, metin] of HEDEFLER) {
    if (!f[ad]) continue;
    const v = medyan(f[ad][sutun]);
    const o = once && ONCE[ad] ? ONCE[ad][SUTUNLAR.indexOf(sutun)] : NaN;
    const c = medyan(f[ad].cpu);
    console.log(`  ${metin.padEnd(46)} ${hucre(v)} ms (target < ${hedef} ms${Number.isNaN(c) ? '' : '; page CPU ' + c.toFixed(0) + ' ms'}` +
      `${Number.isNaN(o) ? '' : '; before ' + o.toFixed(0) + ' ms'})`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
