'use strict';
// make lint: ESLint over the pages and the tools that assemble and lint them. The tools are
// linted file by file. A page's scripts are linted as what the engine runs: each script element of
// each assembled page (the parts of one script share a scope, so a name declared in one part
// and assigned in another is seen as such), and the injected window script; findings are
// reported at the source file and line they come from. --fix applies ESLint's fixes and
// writes them back into those source files.
const fs = require('node:fs');
const path = require('node:path');
const { ESLint } = require('eslint');
const { birlestir } = require('./sayfa-birlestir');

// --kok DIR lints the pages and tools of another tree with this project's rules (the tests do).
const arguman = (ad) => {
  const i = process.argv.indexOf(ad);
  return i < 0 ? undefined : process.argv[i + 1];
};
const KOK = path.resolve(arguman('--kok') || path.join(__dirname, '..'));
const SAYFALAR = path.join(KOK, 'pages');
const DUZELT = process.argv.includes('--fix');

// Files linted one by one.
const DOSYALAR = ['eslint.config.js', 'scripts/lint.js', 'scripts/sayfa-birlestir.js', 'scripts/katmanlar.js'];

// A page source file holds one job; past this many lines it holds more (rule sayfa/dosya-boyu).
const EN_COK_SATIR = 500;

// Run-time placeholders of the launcher and the error page: for lint, identifiers of the same
// length, so that columns stay where they are.
const YER_TUTUCU = /\{\{([A-Z]+)\}\}/g;
const yerTutucuAdi = (ad) => '__' + ad + '__';

// The page templates' script elements and the scripts no page includes, each with the
// source of each of its lines.
function birimler() {
  const dosyalar = fs.readdirSync(SAYFALAR, { recursive: true }).map((d) => path.join(SAYFALAR, d));
  const dahil = new Set();
  for (const d of dosyalar.filter((d) => /\.(js|html)$/.test(d))) {
    for (const k of birlestir(d).kaynak) if (k.dosya !== path.resolve(d)) dahil.add(k.dosya);
  }
  const sonuc = [];
  for (const d of dosyalar.sort()) {
    if (d.endsWith('.js') && !dahil.has(d)) sonuc.push(birlestir(d));
    if (!d.endsWith('.html')) continue;
    const { metin, kaynak } = birlestir(d);
    const satirlar = metin.split(/(?<=\n)/);
    let bas = -1;
    satirlar.forEach((s, i) => {
      if (s === '<script>\n') bas = i + 1;
      else if (s === '</script>\n' && bas >= 0) {
        sonuc.push({ metin: satirlar.slice(bas, i).join(''), kaynak: kaynak.slice(bas, i) });
        bas = -1;
      } else if (bas < 0 && /<script\b/.test(s)) {
        throw new Error(
          `${kaynak[i].dosya}:${kaynak[i].satir}: a page's script opens with <script> on a line of its own`,
        );
      }
    });
  }
  // The library is part of two pages: once is enough.
  const gorulen = new Set();
  return sonuc.filter((b) => !gorulen.has(b.metin) && gorulen.add(b.metin));
}

// Writes the fixed text of a script back into the lines it came from; a fix that adds or
// removes lines cannot be placed and is refused.
function geriYaz(birim, duzeltilmis, degisen) {
  const satirlar = duzeltilmis.split(/(?<=\n)/);
  if (satirlar.length !== birim.kaynak.length)
    throw new Error(`a fix changed the number of lines of ${birim.kaynak[0].dosya}'s script`);
  satirlar.forEach((s, i) => {
    const { dosya, satir } = birim.kaynak[i];
    if (!degisen.has(dosya)) degisen.set(dosya, fs.readFileSync(dosya, 'utf8').split(/(?<=\n)/));
    const eski = degisen.get(dosya);
    const yeni = s.replace(/__([A-Z]+)__/g, (tam, ad) =>
      eski[satir - 1].includes('{{' + ad + '}}') ? '{{' + ad + '}}' : tam,
    );
    eski[satir - 1] = yeni;
  });
}

async function main() {
  const eslint = new ESLint({
    cwd: KOK,
    overrideConfigFile: path.join(__dirname, '..', 'eslint.config.js'),
    fix: DUZELT,
  });
  // (no files at all would make ESLint lint the whole tree)
  const varolan = DOSYALAR.filter((d) => fs.existsSync(path.join(KOK, d)));
  const sonuclar = varolan.length ? await eslint.lintFiles(varolan) : [];
  if (DUZELT) await ESLint.outputFixes(sonuclar);

  // Page findings, grouped under the source file each comes from.
  const sayfaSonuclari = new Map();
  const sonucu = (dosya) => {
    if (!sayfaSonuclari.has(dosya)) {
      sayfaSonuclari.set(dosya, {
        filePath: dosya,
        messages: [],
        suppressedMessages: [],
        errorCount: 0,
        fatalErrorCount: 0,
        warningCount: 0,
        fixableErrorCount: 0,
        fixableWarningCount: 0,
        usedDeprecatedRules: [],
      });
    }
    return sayfaSonuclari.get(dosya);
  };
  const degisen = new Map();
  const gorulen = new Set();
  for (const birim of birimler()) {
    const metin = birim.metin.replace(YER_TUTUCU, (tam, ad) => yerTutucuAdi(ad));
    // Under the name of its first file, or of its page when that is the template.
    const ilk = birim.kaynak[0].dosya;
    const [r] = await eslint.lintText(metin, { filePath: ilk.endsWith('.js') ? ilk : ilk + '.js' });
    if (DUZELT && r.output !== undefined && r.output !== metin) geriYaz(birim, r.output, degisen);
    for (const m of r.messages) {
      const k = birim.kaynak[(m.line || 1) - 1] || birim.kaynak[birim.kaynak.length - 1];
      const anahtar = [k.dosya, k.satir, m.column, m.ruleId, m.message].join('\0');
      if (gorulen.has(anahtar)) continue;
      gorulen.add(anahtar);
      const s = sonucu(k.dosya);
      const satirFarki = k.satir - (m.line || 1);
      s.messages.push({ ...m, line: k.satir, endLine: m.endLine === undefined ? undefined : m.endLine + satirFarki });
      if (m.severity === 2) s.errorCount++;
      else s.warningCount++;
      if (m.fatal) s.fatalErrorCount++;
    }
  }
  for (const [dosya, satirlar] of degisen) fs.writeFileSync(dosya, satirlar.join(''));

  for (const d of fs.readdirSync(SAYFALAR, { recursive: true }).sort()) {
    const dosya = path.join(SAYFALAR, d);
    if (!/\.(js|css|html)$/.test(d) || !fs.statSync(dosya).isFile()) continue;
    const n = fs.readFileSync(dosya, 'utf8').split('\n').length - 1;
    if (n <= EN_COK_SATIR) continue;
    const s = sonucu(dosya);
    s.messages.push({
      ruleId: 'sayfa/dosya-boyu',
      severity: 2,
      message: `${n} lines, more than ${EN_COK_SATIR}: split the file into parts of one job each`,
      line: EN_COK_SATIR + 1,
      column: 1,
    });
    s.errorCount++;
  }

  const hepsi = [...sonuclar, ...sayfaSonuclari.values()];
  const bicim = await eslint.loadFormatter('stylish');
  const cikti = await bicim.format(hepsi);
  if (cikti) process.stdout.write(cikti);
  const hata = hepsi.reduce((n, s) => n + s.errorCount + s.warningCount, 0);
  process.exitCode = hata ? 1 : 0;
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 2;
});
