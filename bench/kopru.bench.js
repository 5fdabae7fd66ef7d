'use strict';
// Round trip of a bound call: 10 000 sequential calls of a () -> text binding from a page,
// beside the engine's raw round trip (script message -> script evaluation, no decoding),
// once with a script numbered per call like a reply and once with a constant script,
// measured in the same page in alternating rounds. Prints figures beside the target and the
// machine's load; asserts nothing.
const os = require('node:os');
const path = require('node:path');
const s = require('../tests/e2e/lib/sistem');

const PROGRAM = 'zelka_kabuk_deneme';

async function main() {
  if (!s.ekranVar() || !s.programVar(PROGRAM)) {
    console.log(`kopru: skipped (${!s.ekranVar() ? 'no display' : PROGRAM + ' is not built'})`);
    return;
  }
  const n = Number(process.env.ZK_KOPRU_N || 10000);
  const sayfa = path.join(__dirname, 'sayfalar', 'kopru-olcum.html');
  const d = s.kullaniciHazirla('kopru-olcum');
  const p = s.baslat(d, PROGRAM, [`file://${sayfa}?n=${n}`]);
  try {
    const satir = await p.satirBekle(/^RAPOR olcum /, { sure: 600000, aralik: 250 });
    const [adet, kopruMs, numaraliMs, sabitMs, kuyrukMs] = satir.split(' ').slice(2).map(Number);
    const hiz = (ms) => adet / (ms / 1000);
    const yaz = (ad, ms) => console.log(`  ${ad.padEnd(38)} ${hiz(ms).toFixed(0).padStart(6)} calls/s  (${(ms * 1000 / adet).toFixed(1)} µs per call)`);
    console.log(`kopru: ${adet} sequential calls from a page, alternating rounds (${os.cpus().length} CPUs, load average ${os.loadavg()[0].toFixed(1)})`);
    yaz('bridge, () -> text binding', kopruMs);
    yaz('engine raw, numbered script', numaraliMs);
    yaz('engine raw, constant script', sabitMs);
    yaz('engine raw, numbered, next loop turn', kuyrukMs);
    const oran = (ms) => (hiz(kopruMs) / hiz(ms)).toFixed(2);
    console.log(`  ratio bridge / raw numbered: ${oran(numaraliMs)}   (target >= 0.80)`);
    console.log(`  ratio bridge / raw constant: ${oran(sabitMs)}, / raw numbered at the next loop turn: ${oran(kuyrukMs)}`);
    console.log('  (the bridge also crosses from the page into the program\'s own script world and back, and its');
    console.log('   messages carry the origin envelope; a reply answers the message itself, at once unless work');
    console.log('   the call queued comes first)');
  } finally {
    await s.durdur(p);
    s.temizle(d);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
