'use strict';
// VELTO Kiosk with 100 000 products in headless Chromium: index rebuild time, and the time from
// the scanner's Enter to the result panel painted (measured after the next animation frame).
const { tarayiciAc, yerelSayfa, sahteHost } = require('../tests/e2e/lib/tarayici.js');

const URUN = 100000;
const YENIDEN = 15;
const OKUTMA = 30;
const YENILEME = 10;

// Runs in the page before it starts: a deterministic list of 100 000 products, every fourth one
// with a 12-digit barcode (indexed twice), every fifth one discounted.
function katalogKur(adet) {
  let tohum = 7395;
  const rast = () => ((tohum = (tohum * 1103515245 + 12345) >>> 0) / 4294967296);
  const cins = ['Ayçiçek Yağı', 'Çay', 'Şeker', 'Un', 'Pirinç', 'Mercimek', 'Süt', 'Yoğurt', 'Peynir', 'Zeytin', 'Makarna', 'Deterjan'];
  const marka = ['Öztürk', 'Güneş', 'Işık', 'Çınar', 'Doğan', 'Yıldız', 'Kaya', 'Ege'];
  const liste = [];
  for (let i = 0; i < adet; i++) {
    const kok = '869' + String(100000000 + i).slice(0, 9);
    const fiyat = Math.round(rast() * 50000) / 100 + 1;
    liste.push({
      id: 'b' + i, barkod: i % 4 === 0 ? kok : kok + (i % 10), ad: `${marka[i % 8]} ${cins[i % 12]} ${1 + (i % 5)} kg`,
      fiyat, eski: i % 5 === 0 ? Math.round(fiyat * 125) / 100 : 0, birim: 'kg', miktar: 1 + (i % 5),
      mensei: 'Türkiye', raf: 'A' + (i % 40), kategori: 'Gıda', adet: 1, eklendi: 1700000000000 + i,
    });
  }
  // Two versions of the list (one price apart), stored in turn: every refresh finds a changed
  // list, and the bench makes no garbage of its own on the page's heap while it is measured.
  const metinler = [JSON.stringify(liste)];
  liste[1].fiyat += 1;
  metinler.push(JSON.stringify(liste));
  window.__host.belgeler.urunler = metinler[0];
  // The host reads the file and makes its digest on a thread of its own and hands the text over
  // in pieces of 32 KiB; here the digests are made up front, outside the measured span, so that
  // the page's thread carries only what the real page's does. Each answer comes as a task of
  // its own, as the host's do (a chain of timers would be slowed to 4 ms a step).
  const h = window.__host;
  const ozetler = new Map(metinler.map((t, i) => [t, 'o' + i + ':' + t.length]));
  let oturumNo = 0;
  const okumalar = new Map();
  const kanal = new MessageChannel(), bekleyen = [];
  kanal.port1.onmessage = () => bekleyen.shift()();
  const yanit = (v) => new Promise((r) => { bekleyen.push(() => r(v)); kanal.port2.postMessage(0); });
  // The stored list: a text, or the pieces of the text an administrator's write put in place
  // (kept as they came, as the host keeps its file: the page's thread never joins them).
  let simdiki = { metin: metinler[0], ozet: ozetler.get(metinler[0]), boyut: metinler[0].length };
  let surum = 0;
  window.__degistir = () => {
    const t = metinler[++surum % 2];
    simdiki = { metin: t, ozet: ozetler.get(t), boyut: t.length };
    h.belgeler.urunler = t;
  };
  // An administrator's write, in pieces, lands only over the text of the digest it was made
  // from; the text it puts in place gets a digest of its own (the host makes it on its thread).
  let yazNo = 0;
  const yazmalar = new Map();
  const yerlestir = (o) => {
    const parcalar = yazmalar.get(o);
    yazmalar.delete(o);
    simdiki = { parcalar, ozet: 'w' + o, boyut: parcalar.reduce((n, p) => n + p.length, 0) };
    return simdiki.ozet;
  };
  window.zkVeriYazAc = () => { yazmalar.set(++yazNo, []); return yanit(yazNo); };
  window.zkVeriYazParca = (o, p) => { const y = yazmalar.get(o); if (y) y.push(p); return yanit(!!y); };
  window.zkVeriYazIptal = (o) => { yazmalar.delete(o); return yanit(null); };
  window.zkVeriYazBitir = (o) => yanit({ tamam: true, ozet: yerlestir(o) });
  window.zkVeriYazBitirEger = (o, beklenen) => (simdiki.ozet !== beklenen
    ? yanit({ tamam: false, ozet: '', degisti: true })
    : yanit({ tamam: true, ozet: yerlestir(o), degisti: false }));
  window.zkVeriAc = (ad, bilinen) => {
    const c = simdiki;
    const o = c.ozet;
    if (o === bilinen) return yanit({ ozet: o, damga: o, boyut: c.boyut, utf8: true, oturum: 0, ayni: true });
    okumalar.set(++oturumNo, { c, i: 0 });
    return yanit({ ozet: o, damga: o, boyut: c.boyut, utf8: true, oturum: oturumNo, ayni: false });
  };
  window.zkVeriParca = (n) => {
    const r = okumalar.get(n);
    if (!r) return yanit(null);
    let p;
    if (r.c.parcalar) p = r.c.parcalar[r.i++] || '';
    else {
      p = r.c.metin.slice(r.i, r.i + 32768);
      r.i += p.length;
    }
    if (!p) okumalar.delete(n);
    return yanit(p);
  };
  window.__olcum = [];
  window.__betik = [];
  // Capture runs ahead of the page's own key handler (the moment Enter arrives), bubbling on the
  // window after it (the script's share); the paint is over once the next frame has been handled.
  let t0 = 0;
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    t0 = performance.now();
    requestAnimationFrame(() => setTimeout(() => window.__olcum.push(performance.now() - t0), 0));
  }, true);
  window.addEventListener('keydown', (e) => { if (e.key === 'Enter') window.__betik.push(performance.now() - t0); });
}

const ms = (x) => x.toFixed(2) + ' ms';
function ozet(d) {
  const s = [...d].sort((a, b) => a - b);
  return `median ${ms(s[Math.floor(s.length / 2)])}, min ${ms(s[0])}, max ${ms(s[s.length - 1])}`;
}

// A scanner: 13 characters 5 ms apart and Enter, stamped with their own times and sent without
// waiting for the page, as keys from a device queue up while the page is busy.
async function tarayiciTuslari(cdp, kod) {
  const bas = Date.now() / 1000;
  const gonder = [];
  [...kod, '\r'].forEach((k, i) => {
    const ortak = { timestamp: bas + i * 0.005, key: k === '\r' ? 'Enter' : k, code: k === '\r' ? 'Enter' : 'Digit' + k,
      windowsVirtualKeyCode: k === '\r' ? 13 : k.charCodeAt(0) };
    gonder.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: k, ...ortak }));
    gonder.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...ortak }));
  });
  await Promise.all(gonder);
}

// Refreshes of a changed list with a scan sent the moment each starts; the page's longest stall
// is the longest gap between turns of a probe that gives way after every turn. The scan is of a
// listed product: anything the page counts as not found meanwhile is a fragment of it.
// The page thread's tasks and collector pauses while refreshing, from a trace: a task's time on
// the processor against its time on the clock tells the page's own work from waiting for a
// processor on a loaded machine.
async function izlemeBaslat(cdp) {
  const olaylar = [];
  cdp.on('Tracing.dataCollected', (d) => olaylar.push(...d.value));
  const bitti = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', { categories: 'toplevel,devtools.timeline,blink.user_timing', transferMode: 'ReportEvents' });
  return async () => {
    await cdp.send('Tracing.end');
    await bitti;
    const ana = new Set(olaylar.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain').map((e) => e.pid + ':' + e.tid));
    const araliklar = [];
    for (const e of olaylar.filter((x) => x.name === 'yenileme-bas').sort((a, b) => a.ts - b.ts)) {
      const son = olaylar.find((x) => x.name === 'yenileme-son' && x.ts > e.ts);
      if (son) araliklar.push([e.ts, son.ts]);
    }
    const icinde = (e) => ana.has(e.pid + ':' + e.tid) && e.ph === 'X' && araliklar.some(([a, b]) => e.ts >= a && e.ts <= b);
    const enUzun = (ad) => olaylar.filter((e) => e.name === ad && icinde(e))
      .reduce((m, e) => (e.dur / 1000 > m.duvar ? { duvar: e.dur / 1000, islemci: (e.tdur || 0) / 1000 } : m), { duvar: 0, islemci: 0 });
    const islemciEnUzun = olaylar.filter((e) => e.name === 'ThreadControllerImpl::RunTask' && icinde(e))
      .reduce((m, e) => Math.max(m, (e.tdur || 0) / 1000), 0);
    return { gorev: enUzun('ThreadControllerImpl::RunTask'), islemciEnUzun, kucukGc: enUzun('MinorGC'), buyukGc: enUzun('MajorGC') };
  };
}

async function yenilemeOlc(sayfa, cdp) {
  const izleme = await izlemeBaslat(cdp);
  const sure = [];
  let enUzun = 0;
  let bulunan = 0;
  let parca = 0;
  for (let r = 0; r < YENILEME; r++) {
    const once = await sayfa.evaluate(() => {
      window.__degistir();
      window.__yoklama = { en: 0, son: performance.now(), dur: false };
      const y = window.__yoklama;
      (function tur() {
        const t = performance.now();
        y.en = Math.max(y.en, t - y.son);
        y.son = t;
        if (!y.dur) setTimeout(tur, 0);
      })();
      performance.mark('yenileme-bas');
      window.__yenileme = { bas: performance.now(), bitti: VELTO.yukleUrun().then(() => { performance.mark('yenileme-son'); return performance.now(); }) };
      return VELTO.durum();
    });
    await tarayiciTuslari(cdp, '869' + String(100000000 + 4001).slice(0, 9) + '1');
    const r2 = await sayfa.evaluate(async () => {
      const bitis = await window.__yenileme.bitti;
      window.__yoklama.dur = true;
      return { sure: bitis - window.__yenileme.bas, en: window.__yoklama.en };
    });
    sure.push(r2.sure);
    enUzun = Math.max(enUzun, r2.en);
    // The scan is over once it was found, or once its keys' time has run out.
    await sayfa.waitForFunction((o) => {
      const d = VELTO.durum();
      return d.bulunan > o.bulunan || (d.bulunamayan > o.bulunamayan && !d.tampon);
    }, once, { timeout: 30000 }).catch(() => {});
    const sonra = await sayfa.evaluate(() => VELTO.durum());
    if (sonra.bulunan > once.bulunan) bulunan++;
    parca += sonra.bulunamayan - once.bulunamayan;
  }
  return { sure, enUzun, bulunan, toplam: YENILEME, parca, iz: await izleme() };
}

// The administrator's quick price fix, as the administrator makes it (F10, the PIN, a barcode
// and a price, "Kaydet"): the time until its notice, and the longest gap between turns of a
// probe meanwhile.
const HIZLI = 3;
async function hizliOlc(sayfa) {
  await sayfa.keyboard.press('F10');
  for (const r of '7395') await sayfa.keyboard.press(r);
  await sayfa.waitForFunction(() => VELTO.durum().yonetici, null, { timeout: 30000 });
  // On the factory PIN the area opens on the PIN setting: the fix is on the products tab.
  await sayfa.getByRole('button', { name: 'Ürünler', exact: true }).click();
  const sure = [], en = [];
  for (let i = 0; i < HIZLI; i++) {
    const kod = '869' + String(100000000 + 1001 + i * 4).slice(0, 9) + String((1001 + i * 4) % 10);
    await sayfa.fill('#hizliAra', kod);
    await sayfa.fill('#hizliFiyat', (12 + i).toFixed(2).replace('.', ','));
    const r = await sayfa.evaluate(async () => {
      const y = { en: 0, son: performance.now(), dur: false };
      (function tur() {
        const t = performance.now();
        y.en = Math.max(y.en, t - y.son);
        y.son = t;
        if (!y.dur) setTimeout(tur, 0);
      })();
      const onceki = new Set(document.querySelectorAll('#bildirim .bld'));
      const yeni = () => [...document.querySelectorAll('#bildirim .bld')].find((b) => !onceki.has(b));
      const t0 = performance.now();
      document.getElementById('hizliKaydet').click();
      while (!yeni()) await new Promise((r) => setTimeout(r, 1));
      y.dur = true;
      return { sure: performance.now() - t0, en: y.en, metin: yeni().textContent };
    });
    if (!r.metin.includes('işaretlendi')) throw new Error('the quick fix did not land: ' + r.metin);
    sure.push(r.sure);
    en.push(r.en);
  }
  return { sure, en };
}

(async () => {
  const tarayici = await tarayiciAc();
  try {
    const baglam = await tarayici.newContext({ viewport: { width: 1920, height: 1080 }, locale: 'tr-TR' });
    const sayfa = await baglam.newPage();
    await sayfa.addInitScript(sahteHost, { belgeler: {}, secenek: { host: true } });
    await sayfa.addInitScript(katalogKur, URUN);
    const html = yerelSayfa('velto.html');
    await sayfa.route('http://zelka.test/**', (y) => y.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: html }));
    await sayfa.goto('http://zelka.test/velto.html');
    await sayfa.waitForFunction((n) => window.VELTO && VELTO.durum().urun === n, URUN, { timeout: 60000 });

    const yeniden = await sayfa.evaluate((n) => {
      const sure = [];
      let kod = 0;
      for (let i = 0; i < n; i++) {
        const t0 = performance.now();
        kod = VELTO.indeksle();
        sure.push(performance.now() - t0);
      }
      return { sure, kod };
    }, YENIDEN);

    // Scans as a scanner sends them (typed keys, each its own round trip, come as far apart as a
    // loaded machine makes them, and keys that far apart are a person typing, not a scan).
    const cdp = await baglam.newCDPSession(sayfa);
    const kodlar = [];
    for (let i = 0; i < OKUTMA; i++) {
      const j = Math.floor((i * 7919) % URUN);
      kodlar.push(i % 3 === 2 ? '8699' + String(i).padStart(9, '0') : '869' + String(100000000 + j).slice(0, 9) + (j % 4 === 0 ? '' : String(j % 10)));
    }
    // The first scan of a kiosk's life also creates its audio context: reported apart.
    kodlar.unshift(kodlar[0]);
    for (let i = 0; i < kodlar.length; i++) {
      await tarayiciTuslari(cdp, kodlar[i]);
      await sayfa.waitForFunction((n) => window.__olcum.length >= n, i + 1);
    }
    const [ilk, ...olcum] = await sayfa.evaluate(() => window.__olcum);
    const betik = (await sayfa.evaluate(() => window.__betik)).slice(1);
    if (process.env.AYRINTI) console.log(olcum.map((x) => x.toFixed(1)).join(" "));
    const panel = await sayfa.evaluate(() => document.getElementById('sonucPanel').hidden ? 'not-found' : 'result');

    console.log(`VELTO Kiosk, ${URUN.toLocaleString('en')} products (${yeniden.kod.toLocaleString('en')} index keys)`);
    console.log(`  index rebuild (${YENIDEN} runs):          ${ozet(yeniden.sure)}   aim < 100 ms`);
    console.log(`  Enter to panel painted (${OKUTMA} scans):  ${ozet(olcum)}   aim < 50 ms (last panel: ${panel})`);
    console.log(`    of which the page's key handler:     ${ozet(betik)}`);
    console.log(`    first scan of the kiosk's life:         ${ms(ilk)}`);

    const yenileme = await yenilemeOlc(sayfa, cdp);
    console.log(`  list refresh of ${URUN.toLocaleString('en')} changed products (${YENILEME} refreshes):`);
    console.log(`    refresh time:                        ${ozet(yenileme.sure)}`);
    const iz = yenileme.iz;
    console.log(`    machine load (1-minute average, ${require('node:os').cpus().length} processors): ${require('node:os').loadavg()[0].toFixed(1)}`);
    console.log(`    longest page stall during a refresh:  ${ms(yenileme.enUzun)}   aim < 50 ms`);
    console.log(`      longest page task: ${ms(iz.gorev.duvar)} (${ms(iz.gorev.islemci)} on the processor); most processor time of one task: ${ms(iz.islemciEnUzun)}`);
    console.log(`      longest collector pause: minor ${ms(iz.kucukGc.duvar)} (${ms(iz.kucukGc.islemci)} on the processor), major ${ms(iz.buyukGc.duvar)} (${ms(iz.buyukGc.islemci)})`);
    console.log(`    scans during refreshes found:         ${yenileme.bulunan}/${yenileme.toplam} (fragments counted as misses: ${yenileme.parca})`);

    const hizli = await hizliOlc(sayfa);
    console.log(`  administrator's quick price fix (${HIZLI} fixes: the list read again, the price merged in, the list written in pieces):`);
    console.log(`    from "Kaydet" to its notice:          ${ozet(hizli.sure)}`);
    console.log(`    longest page stall meanwhile:         ${ozet(hizli.en)}   (the administrator area waits; the kiosk does not scan then)`);
    await baglam.close();
  } finally {
    await tarayici.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
