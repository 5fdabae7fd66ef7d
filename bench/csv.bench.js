'use strict';
// Import speed: ZK.urunleriCoz on a 100 000-row product CSV against papaparse splitting the
// same text (papaparse only splits; urunleriCoz also maps columns and reads numbers and units).
const os = require('node:os');
const vm = require('node:vm');
const Papa = require('papaparse');
const { sayfaOku } = require('../tests/e2e/lib/tarayici');

const SATIR = 100000;
const TUR = 9;

const b = vm.createContext({});
vm.runInContext(sayfaOku('ortak.js'), b); // the library as the build assembled it
const { ZK } = b;

// Deterministic pseudo-random numbers, so every run parses the same text.
let tohum = 20240601;
const rast = () => ((tohum = (tohum * 1103515245 + 12345) >>> 0) / 4294967296);
const sec = (dizi) => dizi[Math.floor(rast() * dizi.length)];

function veriUret() {
  const cins = ['Ayçiçek Yağı', 'Çay', 'Şeker', 'Un', 'Pirinç', 'Mercimek', 'Süt', 'Yoğurt', 'Peynir', 'Zeytin', 'Bulgur', 'Makarna', 'Deterjan', 'Şampuan', 'Kahve'];
  const marka = ['Öztürk', 'Güneş', 'Işık', 'Çınar', 'Doğan', 'Yıldız', 'Kaya', 'Ege'];
  const birim = ['kg', 'g', 'lt', 'ml', 'adet', 'Kilogram', 'gr', 'Litre'];
  const mensei = ['Türkiye', 'İzmir', 'Rize', 'Gaziantep', 'Konya', 'Bursa'];
  const kategori = ['Gıda', 'Temizlik', 'İçecek', 'Kahvaltılık', 'Bakliyat'];
  const satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori'];
  for (let i = 0; i < SATIR; i++) {
    const barkod = '869' + String(1000000000 + i).slice(1);
    let ad = `${sec(marka)} ${sec(cins)} ${1 + Math.floor(rast() * 5)} ${sec(['kg', 'lt', 'adet'])}`;
    const k = rast();
    if (k < 0.05) ad = `"${ad}; ekonomik paket"`;                  // delimiter inside quotes
    else if (k < 0.08) ad = `"${ad} ""özel seri"""`;                 // doubled quotes
    const fiyat = (rast() * 3000).toFixed(2).replace('.', ',').replace(/\B(?=(\d{3})+,)/g, '.');
    const eski = rast() < 0.3 ? (rast() * 3500).toFixed(2).replace('.', ',') : '';
    satirlar.push([barkod, ad, fiyat, eski, sec(birim), String(Math.floor(rast() * 1000)), sec(mensei),
      `${String.fromCharCode(65 + Math.floor(rast() * 8))}-${Math.floor(rast() * 40)}`, sec(kategori)].join(';'));
  }
  return satirlar.join('\r\n');
}

// Runs the contenders in turn, round after round, so that a busy machine slows them alike.
// Wall time and the process's CPU time are both kept; CPU time is steadier on a shared machine.
function olc(yarismacilar) {
  const sonuc = yarismacilar.map((y) => ({ ad: y.ad, duvar: [], islemci: [] }));
  for (let tur = 0; tur < TUR; tur++) {
    yarismacilar.forEach((y, i) => {
      const c0 = process.cpuUsage();
      const t0 = process.hrtime.bigint();
      const n = y.fn();
      const duvar = Number(process.hrtime.bigint() - t0) / 1e6;
      const c = process.cpuUsage(c0);
      if (n !== SATIR) throw new Error(`${y.ad}: ${n} rows, expected ${SATIR}`);
      sonuc[i].duvar.push(duvar);
      sonuc[i].islemci.push((c.user + c.system) / 1000);
    });
  }
  const orta = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
  return sonuc.map((s) => ({ ad: s.ad, duvar: orta(s.duvar), islemci: orta(s.islemci) }));
}

const metin = veriUret();
console.log(`csv: ${SATIR} rows, ${(Buffer.byteLength(metin) / 1048576).toFixed(1)} MiB, median of ${TUR} interleaved runs ` +
  `(${os.cpus().length} CPUs, load average ${os.loadavg()[0].toFixed(1)})`);

// Warm both parsers up before measuring.
ZK.urunleriCoz(metin);
Papa.parse(metin, { header: false, delimiter: ';' });

const [zk, papa, bol] = olc([
  { ad: 'ZK.urunleriCoz', fn: () => ZK.urunleriCoz(metin).length },
  { ad: 'papaparse', fn: () => Papa.parse(metin, { header: false, delimiter: ';' }).data.length - 1 },
  { ad: 'ZK csv (split only)', fn: () => ZK._ic.csv(metin).length - 1 },
]);

const hiz = (ms) => Math.round(SATIR / (ms / 1000)).toLocaleString('en-US').padStart(10);
console.log(`${''.padEnd(22)} ${'wall ms'.padStart(8)} ${'rows/s'.padStart(10)}   ${'cpu ms'.padStart(8)} ${'rows/s'.padStart(10)}`);
for (const s of [zk, papa, bol]) {
  console.log(`${s.ad.padEnd(22)} ${s.duvar.toFixed(1).padStart(8)} ${hiz(s.duvar)}   ${s.islemci.toFixed(1).padStart(8)} ${hiz(s.islemci)}`);
}
console.log(`urunleriCoz / papaparse speed ratio: wall ${(papa.duvar / zk.duvar).toFixed(2)}, cpu ${(papa.islemci / zk.islemci).toFixed(2)}` +
  '   (target >= 1.00 on both)');
