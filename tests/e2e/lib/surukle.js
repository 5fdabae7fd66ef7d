'use strict';
// A drag and drop as a hand makes it, through the display server's test extension: press on a
// point, move past the drag threshold, travel to the target in steps, come to rest over it and
// release. Motion events are spaced a little, as a hand's are, so that source and target see
// each step. Over the target the hand waits for the drag's cursor (the display server shows
// it) to say that the target takes the drop before it lets go: a slow target is waited for,
// not dropped on before it has answered.
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { baslat, bekle, bekleKadar } = require('./sistem');

const ADIM_ARASI = 40;  // ms between two motion events of the hand
const SABIR = 30000;    // how long the hand waits over the target for it to take the drop

const xdotool = (...a) => execFileSync('xdotool', a.map(String), { stdio: 'ignore' });

// The pointer's cursor by name (imlec.py): during a drag "dnd-none" or "dnd-no-drop" while no
// window under it takes the drop, another "dnd-…" once one does.
const imlec = () => execFileSync('python3', [path.join(__dirname, 'imlec.py')], { encoding: 'utf8' }).trim();
const alinir = () => {
  const ad = imlec();
  return ad.startsWith('dnd-') && ad !== 'dnd-none' && ad !== 'dnd-no-drop';
};

// Moves the hand a pixel to and fro at `n`, a step at a time, until `kosul()` holds (at least
// `enAz` steps) or SABIR has passed; gives whether it held.
async function kipirda(n, kosul, enAz = 0) {
  const son = Date.now() + SABIR;
  for (let i = 0; ; i++) {
    if (i >= enAz && kosul()) return true;
    if (i >= enAz && Date.now() > son) return false;
    xdotool('mousemove', n.x + (i % 2), n.y + (i % 3));
    await bekle(ADIM_ARASI);
  }
}

// Presses at `kaynak`, starts the drag and waits until `basladi()`, where given, says it has
// begun (an engine's link drag begins only some way off, on its own time), moves to `hedef`,
// comes to rest over it until the drag's cursor says the window there takes the drop, and
// releases. A target that never takes it is let go after SABIR: the caller sees how the drag
// ended. Points are on the screen.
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
    await kipirda(hedef, alinir, 8);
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
