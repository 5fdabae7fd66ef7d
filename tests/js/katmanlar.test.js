'use strict';
// The layer check of make lint on small trees of C++ files: an include that goes up, sideways
// or from a backend into the core fails with its file and line; what the layers may include
// passes; each folder's README.md says what it may include; the list of includes still to be mended lets those through and fails once one of
// them is gone.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const DENETIM = path.resolve(__dirname, '..', '..', 'scripts', 'katmanlar.js');

function agac(dosyalar) {
  const kok = fs.mkdtempSync(path.join(os.tmpdir(), 'katman-'));
  for (const [ad, icerik] of Object.entries(dosyalar)) {
    fs.mkdirSync(path.dirname(path.join(kok, ad)), { recursive: true });
    fs.writeFileSync(path.join(kok, ad), icerik);
  }
  return kok;
}

function calistir(kok) {
  const r = spawnSync(process.execPath, [DENETIM, '--kok', kok], { encoding: 'utf8' });
  fs.rmSync(kok, { recursive: true, force: true });
  return { kod: r.status, satirlar: r.stderr.split('\n').filter(Boolean) };
}

const DUZGUN = {
  'src/temel/README.md': 'May include: nothing outside itself.\n\nThe base.\n',
  'src/platform/README.md': 'May include: temel/.\n',
  'src/shell/README.md': 'May include: temel/, platform/ (the interface).\n',
  'src/windows/README.md': 'May include: temel/, platform/ (the interface), shell/.\n',
  'src/local/README.md': 'May include: temel/, platform/ (the interface), shell/.\n',
  'src/install/README.md': 'May include: temel/, platform/ (the interface), shell/.\n',
  'src/app/README.md': 'May include: temel/, platform/ (the interface), shell/, windows/, install/, local/.\n',
  'src/platform/gtk/README.md': 'May include: temel/, platform/ (the interface), shell/.\n',
  'src/platform/win32/README.md': 'May include: temel/, platform/ (the interface), shell/.\n',
  'src/temel/yapi_ayarlari.hpp.in': '#pragma once\n',
  'src/temel/hata.hpp': '#pragma once\n#include <string>\n',
  'src/platform/platform.hpp': '#pragma once\n#include "temel/hata.hpp"\n',
  'src/shell/webview.hpp': '#pragma once\n#include "platform/platform.hpp"\n#include "yapi_ayarlari.hpp"\n',
  'src/windows/pencere.cpp': '#include "windows/pencere.hpp"\n#include "shell/webview.hpp"\n',
  'src/app/main.cpp': '#include "windows/pencere.hpp"\n#include "local/depo.hpp"\n#include "install/plan.hpp"\n',
  'src/platform/gtk/webview_gtk.cpp': '#include "shell/webview.hpp"\n#include "platform/gtk/ortak.hpp"\n',
};

test('the layers as drawn pass, generated headers included', () => {
  const { kod, satirlar } = calistir(agac(DUZGUN));
  assert.deepEqual(satirlar, []);
  assert.equal(kod, 0);
});

test('an include upwards, sideways or from a backend into the core fails at its line; a folder without its line is no layer', () => {
  const durumlar = [
    ['src/temel/utf8.cpp', '#include "temel/utf8.hpp"\n#include "app/klasorler.hpp"\n', 'src/temel/utf8.cpp:2: temel/ may not include app/klasorler.hpp'],
    ['src/shell/indirme.cpp', '  #  include "windows/metin.hpp"\n', 'src/shell/indirme.cpp:1: shell/ may not include windows/metin.hpp'],
    ['src/local/depo.cpp', '\n#include "windows/krom.hpp"\n', 'src/local/depo.cpp:2: local/ may not include windows/krom.hpp'],
    ['src/platform/platform.hpp', '#include "shell/webview.hpp"\n', 'src/platform/platform.hpp:1: platform/ may not include shell/webview.hpp'],
    ['src/platform/gtk/surec.cpp', '#include "app/klasorler.hpp"\n', 'src/platform/gtk/surec.cpp:1: platform/gtk/ may not include app/klasorler.hpp'],
    ['src/platform/win32/surec.cpp', '#include "platform/gtk/ortak.hpp"\n', 'src/platform/win32/surec.cpp:1: platform/win32/ may not include platform/gtk/ortak.hpp'],
    ['src/yeni/a.cpp', '#include "temel/hata.hpp"\n', 'src/yeni/a.cpp: src/yeni/ is no layer'],
    ['src/local/depo.cpp', '#include "temel/yapi_ayarlari.hpp.in"\n#include "install/plan.hpp"\n', 'src/local/depo.cpp:2: local/ may not include install/plan.hpp (it may include temel/, platform/, shell/)'],
  ];
  for (const [ad, icerik, beklenen] of durumlar) {
    const { kod, satirlar } = calistir(agac({ ...DUZGUN, [ad]: icerik }));
    assert.equal(kod, 1, ad);
    assert.equal(satirlar.length, 2, satirlar.join('\n'));
    assert.ok(satirlar[0].startsWith(beklenen), satirlar[0]);
    assert.match(satirlar[1], /^katmanlar: 1 include/);
  }
});

test('includes still to be mended pass while listed, and a listed one that is gone fails', () => {
  const borclu = {
    ...DUZGUN,
    'src/windows/yakinlik.cpp': '#include "local/depo.hpp"\n',
    'scripts/katman-borcu.txt': '# still to mend\nsrc/windows/yakinlik.cpp -> local/depo.hpp\n',
  };
  assert.equal(calistir(agac(borclu)).kod, 0);

  const { kod, satirlar } = calistir(agac({ ...borclu, 'src/windows/yakinlik.cpp': '#include "shell/webview.hpp"\n' }));
  assert.equal(kod, 1);
  assert.ok(satirlar[0].includes('src/windows/yakinlik.cpp -> local/depo.hpp is gone'), satirlar[0]);
});
