/* ---------- sound ---------- */

// Made at start (and again at a key if the engine held it back), so that the first
// customer does not wait for the sound system to start.
var sesBaglami = null;
function sesHazirla() {
  try {
    if (!sesBaglami) {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      sesBaglami = new AC();
    }
    if (sesBaglami.state === 'suspended' && sesBaglami.resume) sesBaglami.resume().catch(function () {});
  } catch (e) {
    sesBaglami = null;
  }
  return sesBaglami;
}

function bip(tur) {
  if (!sesAcik()) return;
  try {
    var c = sesHazirla();
    if (!c) return;
    var o = c.createOscillator();
    var g = c.createGain();
    g.gain.value = 0.08;
    o.frequency.value = tur === 'good' ? 1320 : 330;
    o.connect(g);
    g.connect(c.destination);
    var t = c.currentTime;
    o.start(t);
    o.stop(t + (tur === 'good' ? 0.09 : 0.25));
  } catch (e) {
    /* a kiosk without sound still shows prices */
  }
}
