'use strict';
// VELTO Kiosk with 100 000 products in headless Chromium: index rebuild time, and the time from
// the scanner's Enter to the result panel painted (measured after the next animation frame).
const { tarayiciAc, yerelSayfa, sahteHostBetigi } = require('../tests/e2e/lib/tarayici.js');

const URUN = 100000;
const YENIDEN = 15;
const OKUTMA = 30;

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
  window.__host.belgeler.urunler = JSON.stringify(liste);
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

(async () => {
  const tarayici = await tarayiciAc();
  try {
    const baglam = await tarayici.newContext({ viewport: { width: 1920, height: 1080 }, locale: 'tr-TR' });
    const sayfa = await baglam.newPage();
    await sayfa.addInitScript(sahteHostBetigi, { belgeler: {}, secenek: { host: true } });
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

    const kodlar = [];
    for (let i = 0; i < OKUTMA; i++) {
      const j = Math.floor((i * 7919) % URUN);
      kodlar.push(i % 3 === 2 ? '8699' + String(i).padStart(9, '0') : '869' + String(100000000 + j).slice(0, 9) + (j % 4 === 0 ? '' : String(j % 10)));
    }
    // The first scan of a kiosk's life also creates its audio context: reported apart.
    kodlar.unshift(kodlar[0]);
    for (let i = 0; i < kodlar.length; i++) {
      await sayfa.keyboard.type(kodlar[i]);
      await sayfa.keyboard.press('Enter');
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
    console.log(`    first scan (creates the audio context): ${ms(ilk)}`);
    await baglam.close();
  } finally {
    await tarayici.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
