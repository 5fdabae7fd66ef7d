/* ---------- PIN ---------- */

const K256 = new Uint32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
  0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
  0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
  0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
  0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
  0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
  0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
  0xc67178f2,
]);

function hex(bayt) {
  let s = '';
  for (let i = 0; i < bayt.length; i++) s += bayt[i].toString(16).padStart(2, '0');
  return s;
}

// WebCrypto needs a secure context, which a page loaded from a string may not be.
function sha256Yedek(veri) {
  const n = veri.length;
  const m = new Uint8Array(((n + 9 + 63) >> 6) << 6);
  m.set(veri);
  m[n] = 0x80;
  const dv = new DataView(m.buffer);
  dv.setUint32(m.length - 8, Math.floor(n / 0x20000000));
  dv.setUint32(m.length - 4, (n << 3) >>> 0);
  const H = new Uint32Array([
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
  ]);
  const W = new Uint32Array(64);
  const ror = function (x, r) {
    return (x >>> r) | (x << (32 - r));
  };
  for (let o = 0; o < m.length; o += 64) {
    for (let i = 0; i < 16; i++) W[i] = dv.getUint32(o + i * 4);
    for (let i = 16; i < 64; i++) {
      const x = W[i - 15],
        y = W[i - 2];
      W[i] = W[i - 16] + (ror(x, 7) ^ ror(x, 18) ^ (x >>> 3)) + W[i - 7] + (ror(y, 17) ^ ror(y, 19) ^ (y >>> 10));
    }
    let a = H[0],
      b = H[1],
      c = H[2],
      d = H[3],
      e = H[4],
      f = H[5],
      g = H[6],
      h = H[7];
    for (let i = 0; i < 64; i++) {
      const t1 = (h + (ror(e, 6) ^ ror(e, 11) ^ ror(e, 25)) + ((e & f) ^ (~e & g)) + K256[i] + W[i]) | 0;
      const t2 = ((ror(a, 2) ^ ror(a, 13) ^ ror(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
      h = g;
      g = f;
      f = e;
      e = (d + t1) | 0;
      d = c;
      c = b;
      b = a;
      a = (t1 + t2) | 0;
    }
    H[0] += a;
    H[1] += b;
    H[2] += c;
    H[3] += d;
    H[4] += e;
    H[5] += f;
    H[6] += g;
    H[7] += h;
  }
  const cikis = new Uint8Array(32);
  const cv = new DataView(cikis.buffer);
  for (let i = 0; i < 8; i++) cv.setUint32(i * 4, H[i]);
  return hex(cikis);
}

async function sha256Hex(veri) {
  const subtle = window.crypto && window.crypto.subtle;
  if (subtle && typeof subtle.digest === 'function') {
    try {
      return hex(new Uint8Array(await subtle.digest('SHA-256', veri)));
    } catch (e) {
      /* fall through */
    }
  }
  return sha256Yedek(veri);
}

function birlestir(tuz, pin) {
  const p = new TextEncoder().encode(pin);
  const v = new Uint8Array(tuz.length + p.length);
  v.set(tuz);
  v.set(p, tuz.length);
  return v;
}

function rastgele(n) {
  const b = new Uint8Array(n);
  if (window.crypto && window.crypto.getRandomValues) window.crypto.getRandomValues(b);
  else for (let i = 0; i < n; i++) b[i] = Math.floor(Math.random() * 256);
  return b;
}

// Stored form: "sha256:" + salt in hex + ":" + SHA-256 of (salt bytes, PIN text) in hex.
async function pinOzetle(pin) {
  const tuz = rastgele(16);
  return 'sha256:' + hex(tuz) + ':' + (await sha256Hex(birlestir(tuz, pin)));
}

function ozetCoz(k) {
  const m = /^sha256:((?:[0-9a-f]{2}){8,64}):([0-9a-f]{64})$/.exec(metin(k));
  if (!m) return null;
  const tuz = new Uint8Array(m[1].length / 2);
  for (let i = 0; i < tuz.length; i++) tuz[i] = parseInt(m[1].substr(i * 2, 2), 16);
  return { tuz: tuz, ozet: m[2] };
}

function pinAyarli() {
  return /^\d{4}$/.test(metin(ayar.pin)) || ozetCoz(ayar.pin) !== null;
}

async function pinDogrula(giris, kayitli) {
  const k = metin(kayitli);
  if (/^\d{4}$/.test(k)) return giris === k;
  const oz = ozetCoz(k);
  if (oz) return (await sha256Hex(birlestir(oz.tuz, giris))) === oz.ozet;
  return /^\d{4}$/.test(FABRIKA_PIN) && giris === FABRIKA_PIN;
}

async function fabrikaPiniMi() {
  if (!pinAyarli()) return true;
  return /^\d{4}$/.test(FABRIKA_PIN) && pinDogrula(FABRIKA_PIN, ayar.pin);
}

let pinGiris = '';
let pinNo = 0;

function noktaCiz() {
  const n = $('noktalar').children;
  for (let i = 0; i < n.length; i++) n[i].classList.toggle('dolu', i < pinGiris.length);
}

function pinAc() {
  // Before the settings are read the shop's own PIN is not known yet.
  if (!ayarHazir) return;
  pinGiris = '';
  pinNo++;
  noktaCiz();
  tamponBosalt();
  $('pinPad').hidden = false;
  pinAcik = true;
  ortuGuncelle();
  slaytKapat();
  if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
}

function pinKapat() {
  pinNo++;
  pinGiris = '';
  noktaCiz();
  $('pinPad').hidden = true;
  pinAcik = false;
  ortuGuncelle();
}

async function pinTus(t) {
  if (!pinAcik) return;
  if (t === 'C') pinGiris = '';
  else if (t === '←') pinGiris = pinGiris.slice(0, -1);
  else if (/^[0-9]$/.test(t)) {
    if (pinGiris.length >= 4) return;
    pinGiris += t;
  } else return;
  noktaCiz();
  if (pinGiris.length !== 4 || !/^[0-9]$/.test(t)) return;
  const no = ++pinNo;
  const dogru = await pinDogrula(pinGiris, ayar.pin);
  if (no !== pinNo || !pinAcik) return;
  if (dogru) {
    pinKapat();
    yonAc();
    return;
  }
  bip('bad');
  animasyonuYenile($('noktalar'), 'salla');
  setTimeout(function () {
    if (no === pinNo) {
      pinGiris = '';
      noktaCiz();
    }
  }, 300);
}
