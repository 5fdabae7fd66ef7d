'use strict';
// Runs test files side by side, each in a world of its own: a network namespace of its own
// (scripts/ozel-ag.sh: the test port, the loopback servers and the print server are its alone)
// and a display of its own (scripts/ekran.sh: windows, focus and keyboard are its alone), so
// that system tests, which each take the whole of both, need not wait for one another.
//
//   node scripts/yan-yana.js [--es N] [--sureler FILE] [node --test reporter options] -- FILE...
//
// --es: at most N files at once; one where no namespace of its own can be made (the files
// would meet on the test port). --sureler: a record of each file's last time, kept between
// runs, so that the longest start first. Reporter options are those of node --test
// (--test-reporter=R --test-reporter-destination=D, in pairs): each file reports to its own
// copies, and each file's report joins the common one whole, in the order the files end.
// Exits 1 when any file failed.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');

const KOK = path.resolve(__dirname, '..');

function argumanlar(argv) {
  const a = { es: 1, sureler: null, raporcular: [], dosyalar: [] };
  let i = 0;
  for (; i < argv.length && argv[i] !== '--'; i++) {
    const [ad, deger] = argv[i].includes('=') ? [argv[i].slice(0, argv[i].indexOf('=')), argv[i].slice(argv[i].indexOf('=') + 1)]
      : [argv[i], argv[i + 1]];
    if (!argv[i].includes('=')) i++;
    if (ad === '--es') a.es = Math.max(1, Number(deger) || 1);
    else if (ad === '--sureler') a.sureler = deger;
    else if (ad === '--test-reporter') a.raporcular.push({ raporcu: deger, hedef: 'stdout' });
    else if (ad === '--test-reporter-destination') a.raporcular[a.raporcular.length - 1].hedef = deger;
    else throw new Error(`yan-yana: unknown option ${ad}`);
  }
  a.dosyalar = argv.slice(i + 1);
  return a;
}

// Whether a namespace of its own can be made for each file here.
function ozelAgVar() {
  const env = { ...process.env };
  delete env.ZK_OZEL_AG;
  const r = spawnSync('bash', [path.join(KOK, 'scripts', 'ozel-ag.sh'), 'true'], { env, encoding: 'utf8' });
  return r.status === 0 && !/no private network namespace/.test(r.stderr);
}

function sureleriOku(dosya) {
  try { return JSON.parse(fs.readFileSync(dosya, 'utf8')); } catch { return {}; }
}

async function main() {
  const a = argumanlar(process.argv.slice(2));
  let es = a.es;
  if (es > 1 && !ozelAgVar()) {
    console.log('yan-yana: no network namespace of their own here: one file at a time');
    es = 1;
  }
  const oncekiler = a.sureler ? sureleriOku(a.sureler) : {};
  // Longest first; files never timed before come first of all (they may be long).
  const sira = a.dosyalar.slice().sort((x, y) => (oncekiler[y] ?? Infinity) - (oncekiler[x] ?? Infinity));
  const gecici = fs.mkdtempSync(path.join(os.tmpdir(), 'yan-yana-'));
  for (const r of a.raporcular) if (r.hedef !== 'stdout') fs.writeFileSync(r.hedef, '');
  const sureler = { ...oncekiler };
  let basarisiz = 0;

  const kos = (dosya, n) => new Promise((bitti) => {
    const secenekler = ['--test', '--test-concurrency=1'];
    const kopyalar = a.raporcular.map((r, k) => {
      const kopya = r.hedef === 'stdout' ? 'stdout' : path.join(gecici, `${n}-${k}`);
      secenekler.push(`--test-reporter=${r.raporcu}`, `--test-reporter-destination=${kopya}`);
      return { hedef: r.hedef, kopya };
    });
    const env = { ...process.env, ZK_YENI_EKRAN: '1' };
    delete env.ZK_OZEL_AG;
    const t0 = Date.now();
    const p = spawn('bash', [path.join(KOK, 'scripts', 'ozel-ag.sh'), 'bash', path.join(KOK, 'scripts', 'ekran.sh'),
      process.execPath, ...secenekler, dosya], { cwd: KOK, env, stdio: ['ignore', 'pipe', 'pipe'] });
    const cikti = [];
    p.stdout.on('data', (b) => cikti.push(b));
    p.stderr.on('data', (b) => cikti.push(b));
    p.on('close', (kod, sinyal) => {
      sureler[dosya] = Date.now() - t0;
      process.stdout.write(`# ${dosya}\n`);
      process.stdout.write(Buffer.concat(cikti));
      for (const k of kopyalar) {
        if (k.kopya !== 'stdout' && fs.existsSync(k.kopya)) fs.appendFileSync(k.hedef, fs.readFileSync(k.kopya));
      }
      if (kod !== 0) {
        basarisiz++;
        process.stdout.write(`# ${dosya}: failed (${sinyal || 'exit ' + kod})\n`);
      }
      bitti();
    });
  });

  let siradaki = 0;
  const isci = async () => {
    while (siradaki < sira.length) {
      const n = siradaki++;
      await kos(sira[n], n);
    }
  };
  await Promise.all(Array.from({ length: Math.min(es, sira.length) }, isci));
  if (a.sureler) {
    fs.mkdirSync(path.dirname(a.sureler), { recursive: true });
    fs.writeFileSync(a.sureler, JSON.stringify(sureler, null, 1) + '\n');
  }
  fs.rmSync(gecici, { recursive: true, force: true });
  process.exit(basarisiz ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(2);
});
