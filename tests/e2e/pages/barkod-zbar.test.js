'use strict';
// Draws barcodes with ZK.barkodSvg in Chromium, photographs them and reads them back with
// zbarimg, an independent decoder: this is what shows the pattern tables are the real ones.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { execFileSync } = require('node:child_process');
const { tarayiciAc, sayfaOku } = require('../lib/tarayici');

const ORTAK = sayfaOku('ortak.js');
const { ZK } = (() => { const b = vm.createContext({}); vm.runInContext(ORTAK, b); return b; })();

const MODUL_PX = 3;

function durumlar() {
  const liste = [];
  // EAN-13 with every leading digit, so each row of the parity table is used.
  for (let d = 0; d <= 9; d++) liste.push({ ad: `EAN-13 ilk hane ${d}`, metin: `${d}${'01234567890123456789'.slice(d, d + 11)}`, tur: 'ean13' });
  liste.push({ ad: 'EAN-13 tam', metin: '8690000000005', tur: 'ean13' });
  liste.push({ ad: 'EAN-13 tüm haneler', metin: '598765432109', tur: 'ean13' });
  for (const m of ['9638507', '0123456', '7351353', '4987654']) liste.push({ ad: `EAN-8 ${m}`, metin: m, tur: 'ean8' });
  // Code 128 set B: every printable character between them, and odd-length digits.
  const b = [
    'AB-9', 'Fiyat: 12,50 TL (KDV dahil)', '!"#$%&\'()*+,-./0123456789', ':;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ',
    '[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~', '8690000000001', '123',
  ];
  for (const m of b) liste.push({ ad: `Code 128 B ${m}`, metin: m, tur: 'code128' });
  // Values 95 to 102 are reached only as check values: pick two-character texts that produce them.
  for (let hedef = 95; hedef <= 102; hedef++) liste.push({ ad: `Code 128 B kontrol ${hedef}`, metin: ikiKarakter(hedef), tur: 'code128' });
  // Set C: even-length digit texts that together use every pair 00 to 99.
  const ciftler = Array.from({ length: 100 }, (_, i) => String(i).padStart(2, '0')).join('');
  for (let i = 0; i < 200; i += 50) liste.push({ ad: `Code 128 C ${i / 2}-${i / 2 + 24}`, metin: ciftler.slice(i, i + 50), tur: 'code128' });
  liste.push({ ad: 'Code 128 C 5678', metin: '5678', tur: 'code128' });
  liste.push({ ad: 'Code 128 C 96385070', metin: '96385070', tur: 'code128' });
  liste.push({ ad: 'Code 128 C 14 hane', metin: '12345678901234', tur: 'code128' });
  return liste;
}

// A set-B text of two characters whose check value is `hedef`.
function ikiKarakter(hedef) {
  for (let a = 33; a <= 126; a++) {
    for (let c = 33; c <= 126; c++) {
      if ((104 + (a - 32) + 2 * (c - 32)) % 103 === hedef) return String.fromCharCode(a, c);
    }
  }
  throw new Error('no text for check value ' + hedef);
}

// zbarimg prints one line per symbol it finds; exit status 4 means it found none.
function zbarOku(dosya) {
  try {
    return execFileSync('zbarimg', ['--nodbus', '--raw', '-q', dosya], { encoding: 'utf8', timeout: 60000, stdio: ['ignore', 'pipe', 'pipe'] })
      .split('\n').filter((s) => s !== '');
  } catch (e) {
    if (e.status === 4) return [];
    throw e;
  }
}

test('zbarimg reads every drawn EAN-13, EAN-8 and Code 128 symbol back to its text', async () => {
  const liste = durumlar().map((d) => ({ ...d, b: ZK.barkodCoz(d.metin) }));
  for (const d of liste) {
    assert.ok(d.b, d.ad);
    assert.equal(d.b.tur, d.tur, d.ad);
  }
  assert.equal(new Set(liste.map((d) => d.b.yazi)).size, liste.length, 'texts are distinct');
  const klasor = fs.mkdtempSync(path.join(os.tmpdir(), 'barkod-zbar-'));
  const dosya = path.join(klasor, 'barkodlar.png');
  const tarayici = await tarayiciAc();
  try {
    const sayfa = await tarayici.newPage({ viewport: { width: 1400, height: 900 } });
    // One symbol per row, so that no scan line crosses two of them.
    const govde = liste.map((d) => {
      const w = d.b.bit.length + 18;
      return ZK.barkodSvg(d.metin).replace('<svg ', `<svg style="display:block;width:${w * MODUL_PX}px;height:${30 * MODUL_PX}px;margin:0 0 40px" `);
    }).join('');
    await sayfa.setContent(`<!doctype html><html><head><meta charset="utf-8"><style>
      body{margin:0;padding:30px;background:#fff}
    </style></head><body>${govde}</body></html>`);
    await sayfa.screenshot({ path: dosya, fullPage: true });
  } finally {
    await tarayici.close();
  }
  const okunan = zbarOku(dosya);
  const beklenen = liste.map((d) => d.b.yazi);
  const eksik = liste.filter((d) => !okunan.includes(d.b.yazi)).map((d) => `${d.ad}: ${JSON.stringify(d.b.yazi)}`);
  const fazla = okunan.filter((o) => !beklenen.includes(o));
  assert.deepEqual({ eksik, fazla }, { eksik: [], fazla: [] }, `picture: ${dosya}`);
  assert.equal(okunan.length, beklenen.length);
  fs.rmSync(klasor, { recursive: true, force: true });
});
