/* ---------- small helpers ---------- */

// Counts live in prototype-less maps so a scanned "__proto__" or "constructor" is just a code.
function sayac(kaynak) {
  const d = Object.create(null);
  if (kaynak && typeof kaynak === 'object' && !Array.isArray(kaynak)) {
    Object.keys(kaynak).forEach((k) => {
      d[k] = ZK.sayi(kaynak[k]);
    });
  }
  return d;
}
function bosIstatistik() {
  return { o: sayac(null), y: sayac(null) };
}
function arttir(harita, k) {
  harita[k] = (harita[k] || 0) + 1;
}

function ayarSayisi(ad) {
  const r = ARALIK[ad];
  let n = Math.trunc(ZK.sayi(ayar[ad]));
  if (!(n > 0)) n = r[2];
  return Math.min(r[1], Math.max(r[0], n));
}

function sesAcik() {
  return metin(ayar.ses) === '1';
}
function otoAcik() {
  const o = ayar.oto;
  return !!o && o !== '0' && o !== 'false';
}
