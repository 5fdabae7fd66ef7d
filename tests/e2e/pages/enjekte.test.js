'use strict';
// The injected script in headless Chromium, on pages served from loopback under the host
// names the windows meet: the vendor domain (localhost), its subdomains and a foreign host.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { tarayiciAc, belirtecleriDoldur, sayfaOku } = require('../lib/tarayici.js');

const ENJEKTE = belirtecleriDoldur(sayfaOku('enjekte.js'));
const TUM_BAGLAMALAR = ['zkDisAc', 'zkBaslik', 'zkTamEkran', 'zkKucult'];
const YABANCI = 'yabanci.test';

let tarayici;
let sunucu;
let PORT;

// What the page itself sees: every click, key and wheel event after the injected script.
const KAYITCI = `<script>
window.__olaylar = [];
window.__isaret = window.ZELKA_MASAUSTU;
addEventListener('click', function (e) {
  var h = e.composedPath()[0];
  __olaylar.push({ tur: 'click', id: h.id || (h.parentNode && h.parentNode.id), iptal: e.defaultPrevented });
  if (window.__durdur) e.preventDefault();
});
addEventListener('keydown', function (e) { __olaylar.push({ tur: 'keydown', key: e.key, iptal: e.defaultPrevented }); });
addEventListener('wheel', function (e) { __olaylar.push({ tur: 'wheel', iptal: e.defaultPrevented }); }, { passive: false });
window.__yazdir = 0;
window.print = function () { window.__yazdir++; };
</script>`;

function belge(baslik, govde = '', ek = '') {
  const t = baslik === null ? '' : `<title>${baslik}</title>`;
  return `<!doctype html><html lang="tr"><head><meta charset="utf-8">${t}${ek}${KAYITCI}</head>` +
    `<body style="min-height:2000px">${govde}</body></html>`;
}

// Link cases on a page of orben.localhost. `sonuc`: 'dis' = cancelled and sent to zkDisAc,
// 'serbest' = left to the browser (not cancelled, nothing called).
function baglantiDurumlari() {
  const p = PORT;
  return [
    { id: 'goreli', href: '/fatura?no=1', sonuc: 'serbest' },
    { id: 'ust', href: '../liste', sonuc: 'serbest' },
    { id: 'satici', href: `http://localhost:${p}/x`, sonuc: 'serbest' },
    { id: 'altalan', href: `http://telvo.localhost:${p}/`, sonuc: 'serbest' },
    { id: 'derin', href: 'https://a.b.localhost:1/yol', sonuc: 'serbest' },
    { id: 'buyuk', href: `HTTP://TELVO.LOCALHOST:${p}/`, sonuc: 'serbest' },
    { id: 'yabanci', href: `http://${YABANCI}/sayfa`, sonuc: 'dis', adres: `http://${YABANCI}/sayfa` },
    { id: 'benzer', href: 'http://kotulocalhost/', sonuc: 'dis', adres: 'http://kotulocalhost/' },
    { id: 'onek', href: 'https://localhost.yabanci.test/a', sonuc: 'dis', adres: 'https://localhost.yabanci.test/a' },
    { id: 'yabanciBos', href: 'https://ornek.com.tr', hedef: '_blank', sonuc: 'dis', adres: 'https://ornek.com.tr/' },
    { id: 'ctrl', href: `http://${YABANCI}/c`, sonuc: 'dis', adres: `http://${YABANCI}/c`, tuslar: ['Control'] },
    { id: 'ic', href: `http://${YABANCI}/ic`, sonuc: 'dis', adres: `http://${YABANCI}/ic`, icerik: '<span id="icMetin">iç</span>', tikla: '#icMetin' },
    { id: 'iptalli', href: `http://${YABANCI}/iptal`, sonuc: 'dis', adres: `http://${YABANCI}/iptal` },
    { id: 'eposta', href: 'mailto:destek@ornek.com', sonuc: 'dis', adres: 'mailto:destek@ornek.com' },
    { id: 'telefon', href: 'tel:+905551112233', sonuc: 'dis', adres: 'tel:+905551112233' },
    { id: 'indir', href: `http://${YABANCI}/dosya.csv`, indir: true, sonuc: 'serbest' },
    { id: 'capa', href: '#bolum', sonuc: 'serbest' },
    { id: 'kare', href: '#', sonuc: 'serbest' },
    { id: 'bos', href: '', sonuc: 'serbest' },
    { id: 'hrefsiz', href: null, sonuc: 'serbest' },
    { id: 'betik', href: 'javascript:void(0)', sonuc: 'serbest' },
    { id: 'veri', href: 'data:text/plain,merhaba', sonuc: 'serbest' },
  ];
}

function sayfaGovdesi(yol) {
  if (yol === '/baglantilar') {
    const a = baglantiDurumlari().map((d) => {
      const h = d.href === null ? '' : ` href="${d.href}"`;
      const t = d.hedef ? ` target="${d.hedef}"` : '';
      const i = d.indir ? ' download' : '';
      return `<p><a id="${d.id}"${h}${t}${i}>${d.icerik || d.id}</a></p>`;
    }).join('');
    // The page cancels this one itself before anyone else sees it.
    const iptal = `<script>addEventListener('click', function (e) { if (e.target.id === 'iptalli') e.preventDefault(); }, true);</script>`;
    const golge = `<div id="golge"></div><script>golge.attachShadow({ mode: 'open' }).innerHTML = '<a id="golgeBag" href="https://${YABANCI}/golge">gölge</a>';</script>`;
    return belge('Bağlantılar', a + golge + iptal);
  }
  if (yol === '/kabuk') {
    return belge('Yerel', `<a id="yabanci" href="http://${YABANCI}/k">dış</a>`, '<script>window.__msKabuk = true;</script>');
  }
  if (yol === '/basliksiz') return belge(null);
  if (yol === '/uzunBaslik') return belge('B'.repeat(5000));
  if (yol === '/cerceveli') {
    return belge('Çerçeveli', `<iframe id="ic" src="/cerceve-ic" style="width:600px;height:300px"></iframe>
      <input id="yazi"><textarea id="alan"></textarea><input id="kutu" type="checkbox"><div id="duz">düz</div>`);
  }
  if (yol === '/cerceve-ic') {
    return belge('İç', `<a id="yabanciUst" target="_top" href="http://${YABANCI}/ust">dış üst</a>
      <a id="yabanciBos" target="_blank" href="http://${YABANCI}/bos">dış yeni</a>
      <a id="yabanciKendi" href="http://${YABANCI}/kendi">dış çerçevede</a>
      <a id="icBos" target="_blank" href="/hedef?b=">iç yeni</a>
      <a id="icUst" target="_top" href="/hedef?u=">iç üst</a>
      <a id="eposta" target="_top" href="mailto:a@b.c">posta</a>`);
  }
  if (yol.startsWith('/hedef')) return belge('Hedef');
  return belge('Faturalar', `<a id="blank" target="_blank" href="http://a.b.localhost:${PORT}/hedef">yeni</a>`);
}

before(async () => {
  sunucu = http.createServer((istek, yanit) => {
    const yol = new URL(istek.url, 'http://x').pathname;
    yanit.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
    yanit.end(sayfaGovdesi(yol));
  });
  await new Promise((r) => sunucu.listen(0, '127.0.0.1', r));
  PORT = sunucu.address().port;
  tarayici = await tarayiciAc();
});

after(async () => {
  await tarayici?.close();
  await new Promise((r) => sunucu.close(r));
});

// Fake bindings of the window: each call is kept in the page (for same-document checks)
// and reported to the test (for checks across a navigation). The query parameter "b"
// chooses which bindings the document gets; without it, all of them.
function sahteBaglamalar(hepsi) {
  // As in the program: bindings belong to the top-level document only.
  if (window !== window.top) return;
  const b = new URLSearchParams(location.search).get('b');
  const adlar = b === null ? hepsi : b.split(',').filter(Boolean);
  window.__cagrilar = [];
  for (const ad of adlar) {
    window[ad] = function (...a) {
      window.__cagrilar.push({ ad, a });
      return window.__kaydet(ad, a);
    };
  }
}

// One window with the fake host; `git` loads documents into it.
async function ac(yol, secenek = {}) {
  const baglam = await tarayici.newContext({ locale: 'tr-TR', viewport: { width: 900, height: 600 } });
  // Nothing leaves the machine: the foreign host is answered here, anything else refused.
  await baglam.route(() => true, (yol) => {
    const u = new URL(yol.request().url());
    if (u.hostname === 'localhost' || u.hostname.endsWith('.localhost')) return yol.continue();
    if (u.hostname === YABANCI) {
      return yol.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: sayfaGovdesi(u.pathname) });
    }
    return yol.abort();
  });
  const sayfa = await baglam.newPage();
  const ortam = { baglam, sayfa, cagrilar: [], hatalar: [] };
  sayfa.on('pageerror', (h) => ortam.hatalar.push(h));
  await sayfa.exposeFunction('__kaydet', (ad, a) => { ortam.cagrilar.push({ ad, a }); return null; });
  await sayfa.addInitScript(sahteBaglamalar, TUM_BAGLAMALAR);
  if (secenek.acKaydi) {
    // The browser's own window.open, as the injected script finds it, records instead.
    await sayfa.addInitScript(() => {
      window.__acilan = [];
      window.open = function (u, h) { window.__acilan.push([String(u), h]); return null; };
    });
  }
  if (secenek.enjekte !== false) await sayfa.addInitScript({ content: ENJEKTE });
  await git(ortam, yol, secenek);
  return ortam;
}

async function git({ sayfa }, yol, { host = 'orben.localhost', baglamalar } = {}) {
  const port = host === YABANCI ? '' : `:${PORT}`;
  const sorgu = baglamalar ? `?b=${baglamalar.join(',')}` : '';
  await sayfa.goto(`http://${host}${port}${yol}${sorgu}`);
}

// Calls other than the caption, which every document sends on load.
const sayfaCagrilari = (sayfa) => sayfa.evaluate(() => window.__cagrilar.filter((c) => c.ad !== 'zkBaslik'));
const olaylar = (sayfa, tur) => sayfa.evaluate((t) => window.__olaylar.filter((o) => o.tur === t), tur);
const zoom = (sayfa) => sayfa.evaluate(() => ({
  css: document.documentElement.style.zoom,
  kayit: localStorage.getItem('zk.zoom'),
}));

async function bekle(kosul, ms = 10000) {
  const son = Date.now() + ms;
  while (!kosul()) {
    if (Date.now() > son) throw new Error('zaman aşımı');
    await new Promise((r) => setTimeout(r, 20));
  }
}

test('the marker is set before the page runs and is the only new global', async () => {
  const globaller = async (enjekte) => {
    const { baglam, sayfa } = await ac('/hedef', { baglamalar: [], enjekte });
    const adlar = await sayfa.evaluate(() => Object.getOwnPropertyNames(window));
    const isaret = await sayfa.evaluate(() => window.__isaret);
    await baglam.close();
    return { adlar, isaret };
  };
  const ile = await globaller(true);
  const olmadan = await globaller(false);
  assert.equal(ile.isaret, true);
  assert.equal(olmadan.isaret, undefined);
  assert.deepEqual(ile.adlar.filter((a) => !olmadan.adlar.includes(a)), ['ZELKA_MASAUSTU']);
});

test('link clicks: internal links stay with the browser, foreign ones go to zkDisAc', async () => {
  const { baglam, sayfa, hatalar } = await ac('/baglantilar');
  await sayfa.evaluate(() => { window.__durdur = true; });
  for (const d of baglantiDurumlari()) {
    await sayfa.evaluate(() => { window.__cagrilar.length = 0; window.__olaylar.length = 0; });
    await sayfa.click(d.tikla || `#${d.id}`, { modifiers: d.tuslar });
    const [tik] = await olaylar(sayfa, 'click');
    assert.ok(tik, `${d.id}: the page saw the click`);
    const beklenen = d.sonuc === 'dis' ? [{ ad: 'zkDisAc', a: [d.adres] }] : [];
    assert.deepEqual(await sayfaCagrilari(sayfa), beklenen, d.id);
    assert.equal(tik.iptal, d.sonuc === 'dis', `${d.id}: cancelled`);
  }
  // The target of a click inside an open shadow tree is hidden from the document.
  await sayfa.evaluate(() => { window.__cagrilar.length = 0; });
  await sayfa.click('#golgeBag');
  assert.deepEqual(await sayfaCagrilari(sayfa), [{ ad: 'zkDisAc', a: [`https://${YABANCI}/golge`] }]);
  assert.equal(sayfa.url(), `http://orben.localhost:${PORT}/baglantilar`);
  assert.deepEqual(hatalar, []);
  await baglam.close();
});

test('an internal link is followed in the same window', async () => {
  const { baglam, sayfa, cagrilar } = await ac('/baglantilar');
  await Promise.all([sayfa.waitForURL(`http://telvo.localhost:${PORT}/`), sayfa.click('#altalan')]);
  assert.equal(baglam.pages().length, 1);
  assert.deepEqual(cagrilar.filter((c) => c.ad === 'zkDisAc'), []);
  await baglam.close();
});

test('internal links with target _blank load in this window, no second window', async () => {
  const durumlar = [
    { ad: 'deep subdomain', host: 'orben.localhost', yol: '/', bag: '#blank', hedef: () => `http://a.b.localhost:${PORT}/hedef` },
    { ad: 'own host, other port', host: YABANCI, yol: '/sahip', bag: '#sahip', hedef: () => `http://${YABANCI}:8123/hedef` },
  ];
  const o = await ac('/');
  const { baglam, sayfa, cagrilar } = o;
  for (const d of durumlar) {
    await git(o, d.yol, { host: d.host });
    if (d.bag === '#sahip') {
      await sayfa.evaluate(() => {
        document.body.insertAdjacentHTML('beforeend',
          '<a id="sahip" target="_blank" href="http://yabanci.test:8123/hedef">sahip</a>' +
          '<a id="satici" href="http://localhost:1/">satıcı</a>');
      });
    }
    await Promise.all([sayfa.waitForURL(d.hedef()), sayfa.click(d.bag)]);
    assert.equal(baglam.pages().length, 1, d.ad);
    assert.equal(await sayfa.title(), 'Hedef', d.ad);
    assert.deepEqual(cagrilar.filter((c) => c.ad === 'zkDisAc'), [], d.ad);
  }
  await baglam.close();
});

test('on a foreign page its own host and the vendor domain are internal', async () => {
  const { baglam, sayfa } = await ac('/sayfa', { host: YABANCI });
  await sayfa.evaluate(() => {
    window.__durdur = true;
    document.body.insertAdjacentHTML('beforeend',
      '<a id="kendi" href="https://yabanci.test:9/x">kendi</a>' +
      '<a id="satici" href="http://localhost:1/">satıcı</a>' +
      '<a id="baska" href="https://baska.test/">başka</a>');
  });
  for (const id of ['#kendi', '#satici', '#baska']) await sayfa.click(id);
  assert.deepEqual(await sayfaCagrilari(sayfa), [{ ad: 'zkDisAc', a: ['https://baska.test/'] }]);
  await baglam.close();
});

test('window.open: foreign gives null, internal navigates here, empty is the browser\'s own', async () => {
  const { baglam, sayfa, hatalar } = await ac('/baglantilar');

  const dis = await sayfa.evaluate(() => window.open('https://yabanci.test/x?a=1', 'ad', 'popup'));
  assert.equal(dis, null);
  assert.deepEqual(await sayfaCagrilari(sayfa), [{ ad: 'zkDisAc', a: ['https://yabanci.test/x?a=1'] }]);
  assert.equal(baglam.pages().length, 1);

  for (const arg of [[], ['']]) {
    const [acilan, sonuc] = await Promise.all([
      baglam.waitForEvent('page'),
      sayfa.evaluate((a) => { const w = window.open(...a); return w !== null && w !== window; }, arg),
    ]);
    assert.equal(sonuc, true, `window.open(${JSON.stringify(arg)}) gives a new window`);
    await acilan.close();
  }

  await Promise.all([
    sayfa.waitForURL(`http://orben.localhost:${PORT}/hedef?x=1`),
    sayfa.evaluate(() => setTimeout(() => sessionStorage.setItem('sonuc', String(window.open('/hedef?x=1') === window)))),
  ]);
  assert.equal(await sayfa.evaluate(() => sessionStorage.getItem('sonuc')), 'true');
  assert.equal(baglam.pages().length, 1);
  assert.deepEqual(hatalar, []);
  await baglam.close();
});

test('zoom steps are rounded and kept between 0.67 and 1.75', async () => {
  const { baglam, sayfa } = await ac('/', { host: 'localhost' });
  const gorulen = [];
  for (const tus of ['Control+-', 'Control+-', 'Control+-', 'Control+-', 'Control++']) {
    await sayfa.keyboard.press(tus);
    gorulen.push(await zoom(sayfa));
  }
  assert.deepEqual(gorulen.map((z) => z.css), ['0.9', '0.8', '0.7', '0.67', '0.77']);
  assert.deepEqual(gorulen.map((z) => z.kayit), ['0.9', '0.8', '0.7', '0.67', '0.77']);
  const tuslar = await olaylar(sayfa, 'keydown');
  assert.ok(tuslar.filter((o) => o.key !== 'Control').every((o) => o.iptal));

  await sayfa.keyboard.press('Control+0');
  assert.deepEqual(await zoom(sayfa), { css: '', kayit: '1' });
  await baglam.close();
});

test('the stored level is read once per document and used as read', async () => {
  const durumlar = [
    { kayit: '3', ilk: '3', tus: 'Control+-', sonra: '1.75' },
    { kayit: '1.7', ilk: '1.7', tus: 'Control+=', sonra: '1.75' },
    { kayit: '1.5', ilk: '1.5', tus: 'Control+0', sonra: '' },
    { kayit: 'yüzde', ilk: '', tus: 'Control+=', sonra: '1.1' },
    { kayit: '0', ilk: '', tus: 'Control+-', sonra: '0.9' },
  ];
  const { baglam, sayfa } = await ac('/', { host: 'localhost' });
  for (const d of durumlar) {
    // As a level stored in an earlier session of the window: this window has changed none.
    await sayfa.evaluate((k) => { localStorage.setItem('zk.zoom', k); sessionStorage.removeItem('zk.zoom'); }, d.kayit);
    await sayfa.reload();
    assert.deepEqual(await zoom(sayfa), { css: d.ilk, kayit: d.kayit }, `stored ${d.kayit}`);
    await sayfa.keyboard.press(d.tus);
    assert.equal((await zoom(sayfa)).css, d.sonra, `stored ${d.kayit}, then ${d.tus}`);
  }
  await baglam.close();
});

test('Ctrl+wheel zooms and cancels scrolling; plain and Meta wheel do not', async () => {
  const { baglam, sayfa } = await ac('/', { host: 'localhost' });
  await sayfa.mouse.move(200, 200);
  await sayfa.keyboard.down('Control');
  await sayfa.mouse.wheel(0, -120);
  await sayfa.waitForFunction(() => document.documentElement.style.zoom === '1.1');
  await sayfa.mouse.wheel(0, 120);
  await sayfa.waitForFunction(() => document.documentElement.style.zoom === '');
  await sayfa.keyboard.up('Control');
  await sayfa.mouse.wheel(0, 120);
  await sayfa.waitForFunction(() => window.__olaylar.filter((o) => o.tur === 'wheel').length === 3);
  assert.deepEqual((await olaylar(sayfa, 'wheel')).map((o) => o.iptal), [true, true, false]);

  // A delta of 0 zooms out; Meta is not Ctrl here.
  const sonuc = await sayfa.evaluate(() => {
    const g = (o) => { const e = new WheelEvent('wheel', { cancelable: true, ...o }); window.dispatchEvent(e); return [e.defaultPrevented, document.documentElement.style.zoom]; };
    return [g({ ctrlKey: true, deltaY: 0 }), g({ metaKey: true, deltaY: -100 })];
  });
  assert.deepEqual(sonuc, [[true, '0.9'], [false, '0.9']]);
  await baglam.close();
});

test('key table: each row acts and cancels the key; others are left to the page', async () => {
  const durumlar = [
    { tus: 'F11', iptal: true, cagri: ['zkTamEkran'] },
    { tus: 'F11', baglamalar: [], iptal: true, cagri: [] },
    { tus: 'Control+p', iptal: true, yazdir: 1 },
    { tus: 'Meta+P', iptal: true, yazdir: 1 },
    { tus: 'Control+m', iptal: true, cagri: ['zkKucult'] },
    { tus: 'Control+Shift+M', iptal: true, cagri: ['zkKucult'] },
    { tus: 'Control+m', baglamalar: ['zkDisAc', 'zkBaslik', 'zkTamEkran'], iptal: false, cagri: [] },
    { tus: 'Control+s', iptal: false, cagri: [] },
    { tus: 'r', iptal: false, cagri: [] },
    { tus: 'Alt+ArrowUp', iptal: false, cagri: [] },
  ];
  const o = await ac('/');
  const { baglam, sayfa, hatalar } = o;
  for (const d of durumlar) {
    const ad = `${d.tus} with [${(d.baglamalar || TUM_BAGLAMALAR).join(',')}]`;
    await git(o, '/', { baglamalar: d.baglamalar });
    await sayfa.keyboard.press(d.tus);
    const son = (await olaylar(sayfa, 'keydown')).at(-1);
    assert.equal(son.iptal, d.iptal, ad);
    const cagri = (await sayfaCagrilari(sayfa)).map((c) => c.ad);
    assert.deepEqual(cagri, d.cagri || [], ad);
    assert.equal(await sayfa.evaluate(() => window.__yazdir), d.yazdir || 0, ad);
    assert.deepEqual(hatalar, [], ad);
  }
  await baglam.close();
});

test('F5 and Ctrl+R (any case, other modifiers ignored) reload the page', async () => {
  const { baglam, sayfa } = await ac('/');
  for (const tus of ['F5', 'Control+r', 'Control+Shift+R', 'Meta+r']) {
    await sayfa.evaluate(() => { window.__eski = true; });
    await Promise.all([sayfa.waitForEvent('load'), sayfa.keyboard.press(tus)]);
    assert.equal(await sayfa.evaluate(() => window.__eski), undefined, tus);
  }
  await baglam.close();
});

test('Alt+arrows move through the history', async () => {
  const { baglam, sayfa } = await ac('/');
  const ilk = sayfa.url();
  await sayfa.goto(`http://orben.localhost:${PORT}/hedef`);
  await Promise.all([sayfa.waitForURL(ilk), sayfa.keyboard.press('Alt+ArrowLeft')]);
  await Promise.all([sayfa.waitForURL(/\/hedef$/), sayfa.keyboard.press('Alt+ArrowRight')]);
  await Promise.all([sayfa.waitForURL(ilk), sayfa.keyboard.press('Control+Alt+ArrowLeft')]);
  await baglam.close();
});

test('a key the page already cancelled is left alone', async () => {
  const { baglam, sayfa } = await ac('/');
  await sayfa.evaluate(() => {
    window.addEventListener('keydown', (e) => e.preventDefault(), true);
  });
  await sayfa.keyboard.press('Control+=');
  await sayfa.keyboard.press('F11');
  assert.equal((await zoom(sayfa)).css, '');
  assert.deepEqual(await sayfaCagrilari(sayfa), []);
  await baglam.close();
});

test('with __msKabuk set, keys and wheel belong to the page but links are still routed', async () => {
  const { baglam, sayfa } = await ac('/kabuk');
  await sayfa.evaluate(() => { window.__eski = true; });
  for (const tus of ['F5', 'Control+r', 'F11', 'Control+=', 'Control+p']) await sayfa.keyboard.press(tus);
  await sayfa.mouse.move(100, 100);
  await sayfa.keyboard.down('Control');
  await sayfa.mouse.wheel(0, -120);
  await sayfa.keyboard.up('Control');
  await sayfa.waitForFunction(() => window.__olaylar.some((o) => o.tur === 'wheel'));
  const tuslar = (await olaylar(sayfa, 'keydown')).filter((o) => o.key !== 'Control');
  assert.equal(tuslar.length, 5);
  assert.ok(tuslar.every((o) => !o.iptal));
  assert.deepEqual((await olaylar(sayfa, 'wheel')).map((o) => o.iptal), [false]);
  assert.equal((await zoom(sayfa)).css, '');
  assert.equal(await sayfa.evaluate(() => window.__eski), true);

  await sayfa.click('#yabanci');
  assert.deepEqual(await sayfaCagrilari(sayfa), [{ ad: 'zkDisAc', a: [`http://${YABANCI}/k`] }]);
  await baglam.close();
});

test('the page title goes to zkBaslik on load and after every change', async () => {
  const o = await ac('/');
  const { baglam, sayfa, cagrilar } = o;
  const basliklar = () => cagrilar.filter((c) => c.ad === 'zkBaslik').map((c) => c.a[0]);
  await bekle(() => basliklar().length === 1);
  await sayfa.evaluate(() => { document.title = 'Yeni fatura'; });
  await bekle(() => basliklar().length === 2);
  await sayfa.evaluate(() => { document.querySelector('title').firstChild.data = 'Cari hesaplar'; });
  await bekle(() => basliklar().length === 3);
  assert.deepEqual(basliklar(), ['Faturalar', 'Yeni fatura', 'Cari hesaplar']);

  await git(o, '/basliksiz');
  await bekle(() => basliklar().length === 4);
  assert.equal(basliklar()[3], '');
  await baglam.close();
});

test('without any binding nothing fails', async () => {
  const { baglam, sayfa, hatalar } = await ac('/baglantilar', { baglamalar: [] });
  await sayfa.evaluate(() => { window.__durdur = true; });
  await sayfa.click('#yabanci');
  await sayfa.keyboard.press('F11');
  await sayfa.keyboard.press('Control+m');
  assert.equal(await sayfa.evaluate(() => window.open('https://yabanci.test/')), null);
  const tik = (await olaylar(sayfa, 'click'))[0];
  assert.equal(tik.iptal, true);
  assert.deepEqual(hatalar, []);
  await baglam.close();
});

test('in a frame: links leaving the frame are judged by the window\'s page and go out as new windows', async () => {
  const { baglam, sayfa, cagrilar } = await ac('/cerceveli', { acKaydi: true });
  const cerceve = sayfa.frameLocator('#ic');
  const ic = sayfa.frame({ url: /cerceve-ic/ });
  await ic.waitForLoadState();
  await ic.evaluate(() => { window.__durdur = true; });
  const durumlar = [
    // A foreign page for the window: out through a new window, which the program sends to the default browser.
    { id: 'yabanciUst', iptal: true, acilan: [[`http://${YABANCI}/ust`, '_blank']] },
    { id: 'yabanciBos', iptal: true, acilan: [[`http://${YABANCI}/bos`, '_blank']] },
    { id: 'eposta', iptal: true, acilan: [['mailto:a@b.c', '_blank']] },
    // Staying in the frame: the frame's business, whatever the host.
    { id: 'yabanciKendi', iptal: false, acilan: [] },
    // Internal: _blank loads in the window, _top is the browser's.
    { id: 'icBos', iptal: true, acilan: [[`http://orben.localhost:${PORT}/hedef?b=`, '_top']] },
    { id: 'icUst', iptal: false, acilan: [] },
  ];
  for (const d of durumlar) {
    await ic.evaluate(() => { window.__acilan.length = 0; window.__olaylar.length = 0; });
    await cerceve.locator(`#${d.id}`).click();
    const [tik] = await ic.evaluate(() => window.__olaylar.filter((o) => o.tur === 'click'));
    assert.equal(tik.iptal, d.iptal, `${d.id}: cancelled`);
    assert.deepEqual(await ic.evaluate(() => window.__acilan), d.acilan, d.id);
  }
  assert.equal(await ic.evaluate(() => typeof window.zkDisAc), 'undefined');
  assert.deepEqual(cagrilar.filter((c) => c.ad === 'zkDisAc'), [], 'no binding was reached from the frame');
  await baglam.close();
});

test('in a frame: window.open goes out or to the window\'s page; zoom stays the top page\'s', async () => {
  const { baglam, sayfa } = await ac('/cerceveli', { acKaydi: true });
  await sayfa.evaluate(() => localStorage.setItem('zk.zoom', '1.5'));
  await sayfa.reload();
  const ic = sayfa.frame({ url: /cerceve-ic/ });
  await ic.waitForLoadState();
  assert.equal(await sayfa.evaluate(() => document.documentElement.style.zoom), '1.5');
  assert.equal(await ic.evaluate(() => document.documentElement.style.zoom), '', 'not scaled twice');
  const sonuc = await ic.evaluate(() => [window.open('https://baska.test/a'), window.open('/hedef')]);
  assert.deepEqual(sonuc, [null, null]);
  assert.deepEqual(await ic.evaluate(() => window.__acilan), [
    ['https://baska.test/a', '_blank'], [`http://orben.localhost:${PORT}/hedef`, '_top'],
  ]);
  // Keys in the frame leave the window's zoom alone.
  await sayfa.frameLocator('#ic').locator('body').click();
  await sayfa.keyboard.press('Control+Equal');
  assert.equal(await sayfa.evaluate(() => localStorage.getItem('zk.zoom')), '1.5');
  await baglam.close();
});

test('drops stay with the page: nothing dropped opens in the window, fields still take text', async () => {
  const { baglam, sayfa } = await ac('/cerceveli');
  const birak = (secici, sayfaIcinde) => sayfa.evaluate(({ secici, sayfaIcinde }) => {
    const dt = new DataTransfer();
    dt.setData('text/uri-list', 'https://yabanci.test/surukle');
    const hedef = document.querySelector(secici);
    let goren = false;
    if (sayfaIcinde) hedef.addEventListener('drop', () => { goren = true; }, { once: true });
    const ust = new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true });
    hedef.dispatchEvent(ust);
    const b = new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true });
    hedef.dispatchEvent(b);
    return { ust: ust.defaultPrevented, birak: b.defaultPrevented, goren };
  }, { secici, sayfaIcinde });
  assert.deepEqual(await birak('#duz', true), { ust: true, birak: true, goren: true }, 'the page still sees its drop');
  assert.deepEqual(await birak('body', false), { ust: true, birak: true, goren: false });
  assert.deepEqual(await birak('#kutu', false), { ust: true, birak: true, goren: false });
  assert.deepEqual(await birak('#yazi', false), { ust: false, birak: false, goren: false }, 'a text field takes the text');
  assert.deepEqual(await birak('#alan', false), { ust: false, birak: false, goren: false });
  await baglam.close();
});

test('a title of thousands of characters reaches zkBaslik cut to 1024', async () => {
  const { baglam, sayfa } = await ac('/uzunBaslik');
  const [c] = await sayfa.evaluate(() => window.__cagrilar.filter((x) => x.ad === 'zkBaslik'));
  assert.equal(c.a[0], 'B'.repeat(1024));
  await baglam.close();
});

// A page brought back from the page cache gets no new document, only a persisted pageshow:
// the caption and the stored zoom level must follow it; an ordinary pageshow changes nothing.
test('a page shown again from the page cache sends its title and takes the stored zoom', async () => {
  const o = await ac('/');
  const { baglam, sayfa, cagrilar } = o;
  const basliklar = () => cagrilar.filter((c) => c.ad === 'zkBaslik').map((c) => c.a[0]);
  await bekle(() => basliklar().length === 1);
  const goster = (persisted) => sayfa.evaluate((p) => {
    window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: p }));
  }, persisted);

  await sayfa.evaluate(() => localStorage.setItem('zk.zoom', '1.3'));
  await goster(false);
  assert.equal((await zoom(sayfa)).css, '');
  await goster(true);
  assert.equal((await zoom(sayfa)).css, '1.3');
  await bekle(() => basliklar().length === 2);
  assert.deepEqual(basliklar(), ['Faturalar', 'Faturalar']);

  // The level read is the one the keys go on from; back at 1 the CSS zoom is cleared.
  await sayfa.keyboard.press('Control+=');
  assert.deepEqual(await zoom(sayfa), { css: '1.4', kayit: '1.4' });
  // Another page of the site in this window sets 1, as its script would.
  await sayfa.evaluate(() => { localStorage.setItem('zk.zoom', '1'); sessionStorage.setItem('zk.zoom', '1'); });
  await goster(true);
  assert.equal((await zoom(sayfa)).css, '');
  await baglam.close();
});

// A level changed just before the program ended may be missing from the page's storage (the
// engine writes it a moment later); the program keeps each change of its own pages at once
// and writes the levels kept into the script of the next window.
test('the program keeps each change at once; its levels come before the page storage\'s until the window changes one', async () => {
  const kokenBetigi = (kayitli) => ENJEKTE.replace('/*{{YAKINLIK}}*/ {}', JSON.stringify(kayitli));
  const ORBEN = () => `http://orben.localhost:${PORT}`;
  const baglam = await tarayici.newContext({ locale: 'tr-TR', viewport: { width: 900, height: 600 } });
  const sayfa = await baglam.newPage();
  const cagrilar = [];
  await sayfa.exposeFunction('__kaydet', (ad, a) => { cagrilar.push({ ad, a }); return null; });
  await sayfa.addInitScript(sahteBaglamalar, [...TUM_BAGLAMALAR, 'zkYakinlik']);
  // The level the program kept for ORBEN, newer than what the page storage holds.
  await sayfa.addInitScript({ content: kokenBetigi({ [ORBEN()]: 1.3 }) });
  await sayfa.goto(`${ORBEN()}/`);
  await sayfa.evaluate(() => localStorage.setItem('zk.zoom', '1.1'));
  await sayfa.reload();
  assert.deepEqual(await zoom(sayfa), { css: '1.3', kayit: '1.1' }, 'the program\'s copy is newer');

  // A change: the page's storage, and the program at once, with the page's origin.
  await sayfa.keyboard.press('Control+=');
  assert.deepEqual(await zoom(sayfa), { css: '1.4', kayit: '1.4' });
  await bekle(() => cagrilar.some((c) => c.ad === 'zkYakinlik'));
  assert.deepEqual(cagrilar.filter((c) => c.ad === 'zkYakinlik').map((c) => c.a), [[ORBEN(), 1.4]]);
  // From now on this window's own change counts, not the copy from when it opened.
  await sayfa.reload();
  assert.equal((await zoom(sayfa)).css, '1.4');

  // Another origin of the family has no kept level: its page storage counts.
  await sayfa.goto(`http://telvo.localhost:${PORT}/`);
  assert.equal((await zoom(sayfa)).css, '');
  await baglam.close();
});
