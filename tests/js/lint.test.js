'use strict';
// make lint on a small tree of pages: findings land at the source file and line they come
// from, a script's parts are judged together (a name declared in one part and assigned in
// another is no constant), fixes go back into the parts without touching anything else, and a
// page file of more than 500 lines is reported.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const LINT = path.resolve(__dirname, '..', '..', 'scripts', 'lint.js');

const AGAC = {
  'pages/p/p.html': [
    '<!doctype html>',
    '<html lang="tr">',
    '<body>',
    '<script>',
    '/* @include ../o/o.js */',
    '</script>',
    '<script>',
    '(function () {',
    "'use strict';",
    'var U = {{UYGULAMALAR}};',
    '/* @include durum.js */',
    '/* @include kullanim.js */',
    '})();',
    '</script>',
    '</body>',
    '</html>',
    '',
  ].join('\n'),
  'pages/p/durum.js': ['// State.', 'var sayac = 0;', 'var sabit = 1;', 'let tanimsiz = yok;', ''].join('\n'),
  'pages/p/kullanim.js': [
    'function artir() {',
    '  sayac = sayac + sabit + U.length;',
    '}',
    'artir();',
    'window.T = tanimsiz;',
    '',
  ].join('\n'),
  // The library: a frame whose part uses what the frame declares.
  'pages/o/o.js': [
    '(function (kok) {',
    "  'use strict';",
    '  var ic = 2;',
    '  /* @include parca.js */',
    '})(window);',
    '',
  ].join('\n'),
  'pages/o/parca.js': ['  kok.ZK = { ic: ic };', ''].join('\n'),
  // A style sheet of more than 500 lines holds more than one job.
  'pages/p/uzun.css': Array.from({ length: 501 }, (_, i) => `.s${i} { color: red; }`).join('\n') + '\n',
  'pages/p/sinirda.css': Array.from({ length: 500 }, (_, i) => `.s${i} { color: red; }`).join('\n') + '\n',
  // A script no page includes is linted alone.
  'pages/e/e.js': ['(function () {', '  var x = 1;', '  window.X = x;', '})();', ''].join('\n'),
};

function agac() {
  const k = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-lint-'));
  for (const [ad, metin] of Object.entries(AGAC)) {
    fs.mkdirSync(path.dirname(path.join(k, ad)), { recursive: true });
    fs.writeFileSync(path.join(k, ad), metin);
  }
  return k;
}

function lint(kok, ...ek) {
  return spawnSync(process.execPath, [LINT, '--kok', kok, ...ek], { encoding: 'utf8' });
}

// file -> ["line:rule"], from the stylish report
function bulgular(cikti, kok) {
  const r = {};
  let dosya = null;
  for (const satir of cikti.split('\n')) {
    if (satir.startsWith(kok)) dosya = path.relative(kok, satir.trim());
    const m = /^\s+(\d+):\d+\s+(?:error|warning)\s+.*?\s(\S+)$/.exec(satir);
    if (m && dosya) (r[dosya] ||= []).push(m[1] + ':' + m[2]);
  }
  return r;
}

test('findings at their source lines, parts of a script judged together', () => {
  const k = agac();
  try {
    const r = lint(k);
    assert.equal(r.status, 1, r.stderr);
    assert.deepEqual(bulgular(r.stdout, k), {
      'pages/p/p.html': ['10:no-var'],
      'pages/p/durum.js': ['2:no-var', '3:no-var', '4:prefer-const', '4:no-undef'],
      'pages/o/o.js': ['3:no-var'],
      'pages/e/e.js': ['2:no-var'],
      'pages/p/uzun.css': ['501:sayfa/dosya-boyu'],
    });
  } finally {
    fs.rmSync(k, { recursive: true, force: true });
  }
});

test('--fix writes each fix into the part it belongs to, placeholders and other lines as they were', () => {
  const k = agac();
  try {
    lint(k, '--fix');
    const oku = (ad) => fs.readFileSync(path.join(k, ad), 'utf8');
    assert.equal(
      oku('pages/p/p.html'),
      AGAC['pages/p/p.html'].replace('var U = {{UYGULAMALAR}};', 'const U = {{UYGULAMALAR}};'),
    );
    // sayac is assigned in the other part: let; sabit never: const.
    assert.equal(
      oku('pages/p/durum.js'),
      ['// State.', 'let sayac = 0;', 'const sabit = 1;', 'const tanimsiz = yok;', ''].join('\n'),
    );
    assert.equal(oku('pages/p/kullanim.js'), AGAC['pages/p/kullanim.js']);
    assert.equal(oku('pages/o/o.js'), AGAC['pages/o/o.js'].replace('var ic', 'const ic'));
    assert.equal(oku('pages/o/parca.js'), AGAC['pages/o/parca.js']);
    assert.equal(oku('pages/e/e.js'), AGAC['pages/e/e.js'].replace('var x', 'const x'));
    // What is left cannot be fixed.
    assert.deepEqual(bulgular(lint(k).stdout, k), {
      'pages/p/durum.js': ['4:no-undef'],
      'pages/p/uzun.css': ['501:sayfa/dosya-boyu'],
    });
  } finally {
    fs.rmSync(k, { recursive: true, force: true });
  }
});
