'use strict';
// The X clipboard as another program holds it: xclip keeps the text and serves it to whoever
// asks until it is stopped or another program takes the clipboard over.
const { spawn, execFileSync } = require('node:child_process');
const { bekleKadar } = require('./sistem');

function panodaki() {
  try {
    return execFileSync('xclip', ['-selection', 'clipboard', '-o'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 5000 });
  } catch {
    return null;
  }
}

// Puts `metin` on the clipboard and waits until the display hands it out; `kapat()` lets go of it.
async function panoyaKoy(metin) {
  const p = spawn('xclip', ['-selection', 'clipboard', '-quiet', '-t', 'text/plain;charset=utf-8'], { stdio: ['pipe', 'ignore', 'ignore'] });
  const bitti = new Promise((r) => p.on('exit', r));
  p.stdin.end(metin);
  await bekleKadar(() => panodaki() === metin, { ne: 'the text on the clipboard', sure: 10000 });
  return {
    async kapat() {
      if (p.exitCode === null && p.signalCode === null) p.kill();
      await bitti;
    },
  };
}

module.exports = { panoyaKoy, panodaki };
