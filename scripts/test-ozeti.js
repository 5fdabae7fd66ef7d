'use strict';
// The summary at the end of make test, from what scripts/testler.sh kept in its folder:
// katmanlar.tsv (layer, exit status or "-" when not run, milliseconds), each layer's log,
// and for node layers the records of scripts/test-kaydi.js.
// Usage: node test-ozeti.js <folder> <total milliseconds>; exits 1 when any layer failed.
const fs = require('node:fs');
const path = require('node:path');

const [klasor, toplamMs] = process.argv.slice(2);
const oku = (ad) => { try { return fs.readFileSync(path.join(klasor, ad), 'utf8'); } catch { return ''; } };

// ctest: "  3/312 Test  #3: Grup.Ad ......   Passed    0.12 sec"; a test that did not pass
// says why in place of "Passed" (***Failed, ***Timeout, ***Exception: ..., Not Run).
function ctestKayitlari(gunluk) {
  const desen = /^\s*\d+\/\d+ Test\s+#\d+: (\S+) \.*\s*(.*?)\s+([\d.]+) sec$/gm;
  return [...gunluk.matchAll(desen)].map(([, ad, sonuc, sn]) => ({
    dosya: '', ad, gecti: /^Passed/.test(sonuc) || /Skipped|Disabled/.test(sonuc),
    atlandi: /Skipped|Disabled/.test(sonuc), ms: Math.round(Number(sn) * 1000),
    hata: /^Passed/.test(sonuc) ? undefined : sonuc.replace(/^\*+/, ''),
  }));
}

// The Windows checks print one "windows-test: tamam ..." or "windows-test: HATA ..." per check.
function windowsKayitlari(gunluk) {
  return [...gunluk.matchAll(/^windows-test: (tamam|HATA) (.*)$/gm)].map(([, s, ad]) => ({
    dosya: '', ad, gecti: s === 'tamam', atlandi: false, ms: 0,
  }));
}

function nodeKayitlari(ad) {
  return oku(`${ad}.jsonl`).split('\n').filter(Boolean).map((s) => JSON.parse(s));
}

const katmanlar = oku('katmanlar.tsv').split('\n').filter(Boolean).map((s) => {
  const [ad, kod, ms] = s.split('\t');
  const gunluk = oku(`${ad}.log`);
  const kayitlar = ad === 'cpp' ? ctestKayitlari(gunluk)
    : ad === 'windows' ? windowsKayitlari(gunluk)
      : ad === 'build' ? [] : nodeKayitlari(ad);
  return { ad, kod, ms: Number(ms), kayitlar };
});

const sn = (ms) => `${(ms / 1000).toFixed(ms < 10000 ? 1 : 0)} s`;
const sayi = (k, f) => k.kayitlar.filter(f).length;
const satirlar = [];
const basarisizlar = [];
let [gecen, kalan, atlanan] = [0, 0, 0];
let hepsiGecti = true;

for (const k of katmanlar) {
  const g = sayi(k, (r) => r.gecti && !r.atlandi);
  const b = sayi(k, (r) => !r.gecti);
  const a = sayi(k, (r) => r.atlandi);
  gecen += g; kalan += b; atlanan += a;
  // A test layer that recorded no test at all did not test anything.
  const hic = k.ad !== 'build' && k.kayitlar.length === 0;
  let sonuc;
  if (k.kod === '-') sonuc = 'NOT RUN';
  else if (k.kod === '0' && b === 0 && !hic) sonuc = 'passed';
  else sonuc = 'FAILED';
  if (sonuc !== 'passed') hepsiGecti = false;
  // A layer that failed without naming a test counts as one failure in the total.
  if (sonuc !== 'passed' && b === 0) kalan += 1;
  const sayilar = k.ad === 'build' ? ''.padEnd(26) : `${String(g).padStart(6)} ${String(b).padStart(6)} ${String(a).padStart(7)}   `;
  satirlar.push(`${k.ad.padEnd(9)} ${sonuc.padEnd(8)} ${sayilar} ${sn(k.ms).padStart(7)}`);
  for (const r of k.kayitlar.filter((x) => !x.gecti)) {
    basarisizlar.push(`  ${k.ad}: ${r.dosya ? r.dosya + ': ' : ''}${r.ad}${r.hata ? ' — ' + r.hata : ''}`);
  }
  if (k.kod === '-') basarisizlar.push(`  ${k.ad}: not run, the Linux test build failed`);
  else if (k.kod !== '0' && b === 0) basarisizlar.push(`  ${k.ad}: exit status ${k.kod}, see build/test-kayit/${k.ad}.log`);
  else if (hic) basarisizlar.push(`  ${k.ad}: no test ran, see build/test-kayit/${k.ad}.log`);
}

const yavaslar = katmanlar.flatMap((k) => k.kayitlar.map((r) => ({ ...r, katman: k.ad })))
  .filter((r) => r.ms > 0).sort((x, y) => y.ms - x.ms).slice(0, 10);

console.log('==== slowest tests');
for (const r of yavaslar) console.log(`${sn(r.ms).padStart(8)}  ${r.katman.padEnd(8)} ${r.dosya ? r.dosya + ': ' : ''}${r.ad}`);
if (basarisizlar.length) {
  console.log('==== failed');
  for (const s of basarisizlar) console.log(s);
}
console.log(`==== make test: ${hepsiGecti ? 'every layer passed' : 'FAILED'} in ${sn(Number(toplamMs))}`);
console.log('layer     result   passed failed skipped      time');
for (const s of satirlar) console.log(s);
console.log(`total: ${gecen} passed, ${kalan} failed, ${atlanan} skipped`);
process.exit(hepsiGecti ? 0 : 1);
