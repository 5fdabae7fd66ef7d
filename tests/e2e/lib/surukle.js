'use strict';
// A drag and drop as a hand makes it, through the display server's test extension: press on a
// point, move past the drag threshold, travel to the target in steps, come to rest over it and
// release. Motion events are spaced a little, as a hand's are, so that source and target see
// each step. The hand goes by the drag's cursor (the display server shows it): it travels once
// the drag has begun and lets go once the target takes the drop, so that a slow source or
// target is waited for, not dragged past or dropped on before it has answered.
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { baslat, bekle } = require('./sistem');

const ADIM_ARASI = 40;  // ms between two motion events of the hand
const SABIR = 30000;    // how long the hand waits for the drag to begin, or the target to take it
const ILK_YOL = 120;    // how far off the press point the hand goes at most before the drag begins

const xdotool = (...a) => execFileSync('xdotool', a.map(String), { stdio: 'ignore', timeout: 120000 });

// The pointer's cursor by name (imlec.py): "dnd-…" once a drag has begun; "dnd-none" or
// "dnd-no-drop" while no window under it takes the drop, another "dnd-…" once one does.
const imlec = () => execFileSync('python3', [path.join(__dirname, 'imlec.py')], { encoding: 'utf8', timeout: 120000 }).trim();
const surukleniyor = () => imlec().startsWith('dnd-');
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

// Presses at `kaynak` and moves off towards `hedef` a few pixels a step until `basladi()` says
// the drag has begun (by default the drag's cursor: an engine begins a link's drag only tens of
// pixels off, and on a loaded machine a good while later), travels to `hedef`, comes to rest
// over it until the drag's cursor says the window there takes the drop, and releases. A target
// that never takes it is let go after SABIR: the caller sees how the drag ended. Points are on
// the screen.
async function surukle(kaynak, hedef, { basladi = surukleniyor, adim = 24 } = {}) {
  const uzaklik = Math.max(1, Math.hypot(hedef.x - kaynak.x, hedef.y - kaynak.y));
  const yone = (d) => ({ x: Math.round(kaynak.x + (hedef.x - kaynak.x) * d / uzaklik),
    y: Math.round(kaynak.y + (hedef.y - kaynak.y) * d / uzaklik) });
  xdotool('mousemove', '--sync', kaynak.x, kaynak.y);
  xdotool('mousedown', 1);
  try {
    let bas = kaynak;
    const son = Date.now() + SABIR;
    for (let i = 1; ; i++) {
      bas = yone(Math.min(3 * i, ILK_YOL));
      xdotool('mousemove', bas.x + (i % 2), bas.y);
      await bekle(ADIM_ARASI);
      if (i >= 6 && (await basladi())) break;
      if (Date.now() > son) throw new Error('the drag did not begin (by its cursor, named by adwaita-icon-theme)');
    }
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
