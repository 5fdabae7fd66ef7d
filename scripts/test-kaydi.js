'use strict';
// A reporter for node --test that writes one JSON line per finished test: its file, name,
// whether it passed, was skipped, and how long it took. scripts/test-ozeti.js reads these for
// the summary of make test. Suites and file wrappers are left out: only tests that have no
// subtests of their own are counted.
const path = require('node:path');

const KOK = path.resolve(__dirname, '..');

module.exports = async function* testKaydi(olaylar) {
  // altVar[n]: a test at nesting n finished since the last one at nesting n - 1 did.
  const altVar = [];
  for await (const { type, data } of olaylar) {
    if (type !== 'test:pass' && type !== 'test:fail') continue;
    const n = data.nesting || 0;
    const yaprak = !altVar[n + 1];
    altVar[n + 1] = false;
    altVar[n] = true;
    const tur = data.details && data.details.type;
    if (!yaprak || tur === 'suite') continue;
    const kayit = {
      dosya: data.file ? path.relative(KOK, data.file) : '',
      ad: data.name,
      gecti: type === 'test:pass',
      atlandi: Boolean(data.skip || data.todo),
      ms: Math.round((data.details && data.details.duration_ms) || 0),
    };
    if (type === 'test:fail') {
      const h = data.details && data.details.error;
      const neden = h && (h.cause || h);
      kayit.hata = String((neden && neden.message) || neden || '').split('\n')[0].slice(0, 200);
    }
    yield JSON.stringify(kayit) + '\n';
  }
};
