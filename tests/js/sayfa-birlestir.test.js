'use strict';
// Page assembly, both readers of the include lines on the same cases: the build's
// (cmake/sayfa.cmake, which makes the embedded texts) and the tools' (scripts/sayfa-birlestir.js,
// which the node tests and lint read the sources with). Both must give the same text, byte
// for byte, or a test would see another page than the program shows.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { birlestir } = require('../../scripts/sayfa-birlestir');

const KOK = path.resolve(__dirname, '..', '..');

function klasor(dosyalar) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-sayfa-'));
  for (const [ad, metin] of Object.entries(dosyalar)) {
    fs.mkdirSync(path.dirname(path.join(d, ad)), { recursive: true });
    fs.writeFileSync(path.join(d, ad), metin);
  }
  return d;
}

// The build's assembler: the text it wrote, or the error it stopped with.
function cmakeIle(girdi) {
  const cikti = girdi + '.cikti';
  try {
    execFileSync('cmake', [`-DGIRDI=${girdi}`, `-DCIKTI=${cikti}`, '-P', path.join(KOK, 'cmake', 'sayfa.cmake')], { stdio: 'pipe' });
  } catch (e) {
    return { hata: String(e.stderr) };
  }
  return { metin: fs.readFileSync(cikti, 'utf8') };
}

function jsIle(girdi) {
  try {
    return { metin: birlestir(girdi).metin };
  } catch (e) {
    return { hata: e.message };
  }
}

// Text that a careless reader would change: list separators, escapes and variable syntax of
// cmake, regular-expression characters, a dollar brace of a template string.
const ZOR = 'a;b;;c \\n \\\\ ${x} $<y> [[z]] ]=] "q" \'r\' `${s}` ^$.*+?()|{}\n';

const DURUMLAR = [
  {
    ad: 'lines of an include become the included text, in place and in order',
    dosyalar: {
      'sayfa.html': '<style>\n/* @include a.css */\n/* @include b.css */\n</style>\n<p>x</p>\n',
      'a.css': 'p { color: red; }\n',
      'b.css': 'p { margin: 0; }\n',
    },
    beklenen: '<style>\np { color: red; }\np { margin: 0; }\n</style>\n<p>x</p>\n',
  },
  {
    ad: 'nested includes are read relative to the file they stand in, indented or not',
    dosyalar: {
      'p/sayfa.html': '<script>\n/* @include sayfa.js */\n</script>\n',
      'p/sayfa.js': '(function () {\n  /* @include ic/bir.js */\n  /* @include ../ortak/iki.js */  \n})();\n',
      'p/ic/bir.js': '  var bir = 1;\n',
      'ortak/iki.js': '\t/* @include uc.js */\n',
      'ortak/uc.js': '  var uc = 3;\n',
    },
    giris: 'p/sayfa.html',
    beklenen: '<script>\n(function () {\n  var bir = 1;\n  var uc = 3;\n})();\n</script>\n',
  },
  {
    ad: 'an include that is not alone on its line, or not written exactly so, is text',
    dosyalar: {
      'sayfa.js': 'x(); /* @include a.js */\n/* @include a.js */ y();\n/*@include a.js*/\n/* @Include a.js */\n// @include a.js\n/* @include a b.js */\n',
      'a.js': 'HATA\n',
    },
    beklenen: 'x(); /* @include a.js */\n/* @include a.js */ y();\n/*@include a.js*/\n/* @Include a.js */\n// @include a.js\n/* @include a b.js */\n',
  },
  {
    ad: 'every other byte stays as it is, but a CR LF line end becomes LF',
    dosyalar: { 'sayfa.js': ZOR + '/* @include a.js */\r\n' + ZOR + '\n\n  \n\r\n\r \r x', 'a.js': ZOR + 'Çığ şüphe ₺ \u2028 😀\r\n' },
    beklenen: ZOR + ZOR + 'Çığ şüphe ₺ \u2028 😀\n' + ZOR + '\n\n  \n\n\r \r x',
  },
  {
    ad: 'an included file without a last line end still ends its line; an empty one adds nothing',
    dosyalar: { 'sayfa.js': 'a\n/* @include son.js */\n/* @include bos.js */\nb', 'son.js': 'x = 1;', 'bos.js': '' },
    beklenen: 'a\nx = 1;\nb',
  },
  {
    ad: 'an include on the last line, without a line end',
    dosyalar: { 'sayfa.js': 'a\n/* @include son.js */', 'son.js': 'x\n' },
    beklenen: 'a\nx\n',
  },
  {
    ad: 'a missing file stops the assembly',
    dosyalar: { 'sayfa.js': 'a\n/* @include yok.js */\n' },
    hata: /yok\.js/,
  },
  {
    ad: 'a file that includes itself, through another, stops the assembly',
    dosyalar: { 'sayfa.js': '/* @include a.js */\n', 'a.js': '/* @include b.js */\n', 'b.js': '/* @include a.js */\n' },
    hata: /loop/,
  },
];

test('both assemblers on the same cases', async (t) => {
  for (const d of DURUMLAR) {
    await t.test(d.ad, () => {
      const k = klasor(d.dosyalar);
      try {
        const girdi = path.join(k, d.giris || 'sayfa.' + (d.dosyalar['sayfa.html'] ? 'html' : 'js'));
        for (const [okuyan, r] of [['cmake', cmakeIle(girdi)], ['js', jsIle(girdi)]]) {
          if (d.hata) {
            assert.equal(r.metin, undefined, okuyan);
            assert.match(r.hata, d.hata, okuyan);
          } else {
            assert.equal(r.hata, undefined, okuyan);
            assert.equal(r.metin, d.beklenen, okuyan);
          }
        }
      } finally {
        fs.rmSync(k, { recursive: true, force: true });
      }
    });
  }
});

test('the tools read every page as the build assembles it', () => {
  const k = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-sayfa-'));
  try {
    for (const sayfa of ['tarsel/tarsel.html', 'velto/velto.html', 'baslatici/baslatici.html', 'hata/hata.html', 'enjekte/enjekte.js', 'ortak/ortak.js']) {
      const girdi = path.join(KOK, 'pages', sayfa);
      const cikti = path.join(k, path.basename(sayfa));
      execFileSync('cmake', [`-DGIRDI=${girdi}`, `-DCIKTI=${cikti}`, '-P', path.join(KOK, 'cmake', 'sayfa.cmake')]);
      const r = birlestir(girdi);
      assert.equal(r.metin, fs.readFileSync(cikti, 'utf8'), sayfa);
      assert.doesNotMatch(r.metin, /\/\* @include /, sayfa);
      // Each line of the text is known to come from a line of a source file.
      assert.equal(r.kaynak.length, r.metin.split(/(?<=\n)/).length, sayfa);
    }
  } finally {
    fs.rmSync(k, { recursive: true, force: true });
  }
});
