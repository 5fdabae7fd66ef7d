/* ---------- sound ---------- */

// Made at start (and again at a key if the engine held it back), so that the first
// customer does not wait for the sound system to start.
let sesBaglami = null;
function sesHazirla() {
  try {
    if (!sesBaglami) {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      sesBaglami = new AC();
    }
    if (sesBaglami.state === 'suspended' && sesBaglami.resume) sesBaglami.resume().catch(() => {});
  } catch (e) {
    sesBaglami = null;
  }
  return sesBaglami;
}

function bip(tur) {
  if (!sesAcik()) return;
  try {
    const c = sesHazirla();
    if (!c) return;
    const o = c.createOscillator();
    const g = c.createGain();
    g.gain.value = 0.08;
    o.frequency.value = tur === 'good' ? 1320 : 330;
    o.connect(g);
    g.connect(c.destination);
    const t = c.currentTime;
    o.start(t);
    o.stop(t + (tur === 'good' ? 0.09 : 0.25));
  } catch (e) {
    /* a kiosk without sound still shows prices */
  }
}
