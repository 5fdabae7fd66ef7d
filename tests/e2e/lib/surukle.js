'use strict';
// A drag and drop as a hand makes it, through the display server's test extension: press on a
// point, move past the drag threshold, travel to the target in steps, release. Motion events
// are spaced a little, as a hand's are, so that source and target see each step.
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { baslat, bekle, bekleKadar } = require('./sistem');

const ADIM_ARASI = 40;  // ms between two motion events of the hand

const xdotool = (...a) => execFileSync('xdotool', a.map(String), { stdio: 'ignore' });

// Presses at `kaynak`, starts the drag and waits until `basladi()` says it has started,
// moves to `hedef` and over it a little, and releases. Points are on the screen.
async function surukle(kaynak, hedef, { basladi, adim = 24 } = {}) {
  xdotool('mousemove', '--sync', kaynak.x, kaynak.y);
  xdotool('mousedown', 1);
  try {
    for (let i = 1; i <= 6; i++) {
      xdotool('mousemove', kaynak.x + i * 3, kaynak.y + i * 2);
      await bekle(ADIM_ARASI);
    }
    if (basladi) await bekleKadar(basladi, { sure: 10000, ne: 'the drag started' });
    const bas = { x: kaynak.x + 18, y: kaynak.y + 12 };
    for (let i = 1; i <= adim; i++) {
      xdotool('mousemove', Math.round(bas.x + (hedef.x - bas.x) * i / adim), Math.round(bas.y + (hedef.y - bas.y) * i / adim));
      await bekle(ADIM_ARASI);
    }
    // A hand coming to rest over the target: the target answers each position it is told.
    for (let i = 0; i < 8; i++) {
      xdotool('mousemove', hedef.x + (i % 2), hedef.y + (i % 3));
      await bekle(ADIM_ARASI);
    }
  } finally {
    xdotool('mouseup', 1);
  }
}

// The stand-in file manager (surukle-kaynak.py) holding `dosyalar`, started for user `d` as
// sistem.baslat starts a program: its lines are in `satirlar`.
function dosyaKaynagi(d, dosyalar) {
  return baslat(d, '/usr/bin/python3', [path.join(__dirname, 'surukle-kaynak.py'), ...dosyalar]);
}

module.exports = { surukle, dosyaKaynagi };
