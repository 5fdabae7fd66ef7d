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

function baytlar(onaltili) {
  const b = new Uint8Array(onaltili.length / 2);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(onaltili.substr(i * 2, 2), 16);
  return b;
}

// One 64-byte block (16 big-endian words of M from o) into the SHA-256 state H.
const W = new Int32Array(64);
function sha256Blok(H, M, o) {
  let i;
  for (i = 0; i < 16; i++) W[i] = M[o + i];
  for (i = 16; i < 64; i++) {
    const x = W[i - 15],
      y = W[i - 2];
    W[i] =
      (W[i - 16] +
        (((x >>> 7) | (x << 25)) ^ ((x >>> 18) | (x << 14)) ^ (x >>> 3)) +
        W[i - 7] +
        (((y >>> 17) | (y << 15)) ^ ((y >>> 19) | (y << 13)) ^ (y >>> 10))) |
      0;
  }
  let a = H[0],
    b = H[1],
    c = H[2],
    d = H[3],
    e = H[4],
    f = H[5],
    g = H[6],
    h = H[7];
  for (i = 0; i < 64; i++) {
    const t1 =
      (h +
        (((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7))) +
        ((e & f) ^ (~e & g)) +
        K256[i] +
        W[i]) |
      0;
    const t2 =
      ((((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10))) +
        ((a & b) ^ (a & c) ^ (b & c))) |
      0;
    h = g;
    g = f;
    f = e;
    e = (d + t1) | 0;
    d = c;
    c = b;
    b = a;
    a = (t1 + t2) | 0;
  }
  H[0] = (H[0] + a) | 0;
  H[1] = (H[1] + b) | 0;
  H[2] = (H[2] + c) | 0;
  H[3] = (H[3] + d) | 0;
  H[4] = (H[4] + e) | 0;
  H[5] = (H[5] + f) | 0;
  H[6] = (H[6] + g) | 0;
  H[7] = (H[7] + h) | 0;
}

const SHA256_IV = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];

// The bytes as padded SHA-256 blocks of words, for a message that `onceki` bytes precede.
function bloklar(veri, onceki) {
  const n = veri.length,
    toplam = onceki + n;
  const m = new Uint8Array(((n + 9 + 63) >> 6) << 6);
  m.set(veri);
  m[n] = 0x80;
  const dv = new DataView(m.buffer);
  dv.setUint32(m.length - 8, Math.floor(toplam / 0x20000000));
  dv.setUint32(m.length - 4, (toplam << 3) >>> 0);
  const w = new Int32Array(m.length / 4);
  for (let i = 0; i < w.length; i++) w[i] = dv.getInt32(i * 4);
  return w;
}

function durumHex(H) {
  let s = '';
  for (let i = 0; i < 8; i++) s += (H[i] >>> 0).toString(16).padStart(8, '0');
  return s;
}

// The engine's Web Crypto does the work where it is offered (a secure context); these
// stand in where it is not, with the same results.
function sha256Yedek(veri) {
  const H = new Int32Array(SHA256_IV);
  const m = bloklar(veri, 0);
  for (let o = 0; o < m.length; o += 16) sha256Blok(H, m, o);
  return durumHex(H);
}

// PBKDF2 with HMAC-SHA-256 for one 32-byte block, for a key of at most 64 bytes (a PIN).
function pbkdf2Yedek(parola, tuz, tur) {
  const anahtar = new Uint8Array(64);
  anahtar.set(parola.subarray(0, 64));
  const kv = new DataView(anahtar.buffer);
  const ic = new Int32Array(SHA256_IV);
  const dis = new Int32Array(SHA256_IV);
  const ped = new Int32Array(16);
  let i;
  for (i = 0; i < 16; i++) ped[i] = kv.getInt32(i * 4) ^ 0x36363636;
  sha256Blok(ic, ped, 0);
  for (i = 0; i < 16; i++) ped[i] = kv.getInt32(i * 4) ^ 0x5c5c5c5c;
  sha256Blok(dis, ped, 0);
  const ilk = new Uint8Array(tuz.length + 4);
  ilk.set(tuz);
  ilk[tuz.length + 3] = 1;
  const H = new Int32Array(8),
    U = new Int32Array(8),
    T = new Int32Array(8);
  H.set(ic);
  const m = bloklar(ilk, 64);
  for (let o = 0; o < m.length; o += 16) sha256Blok(H, m, o);
  // Every later message is one block: a 32-byte digest after the 64-byte pad.
  const M = new Int32Array(16);
  M[8] = 0x80000000 | 0;
  M[15] = (64 + 32) * 8;
  for (i = 0; i < 8; i++) M[i] = H[i];
  U.set(dis);
  sha256Blok(U, M, 0);
  T.set(U);
  for (let k = 1; k < tur; k++) {
    for (i = 0; i < 8; i++) M[i] = U[i];
    H.set(ic);
    sha256Blok(H, M, 0);
    for (i = 0; i < 8; i++) M[i] = H[i];
    U.set(dis);
    sha256Blok(U, M, 0);
    for (i = 0; i < 8; i++) T[i] ^= U[i];
  }
  return durumHex(T);
}

function webCrypto() {
  const subtle = window.crypto && window.crypto.subtle;
  return subtle && typeof subtle.digest === 'function' && typeof subtle.deriveBits === 'function' ? subtle : null;
}

async function sha256Hex(veri) {
  const subtle = webCrypto();
  if (subtle) {
    try {
      return hex(new Uint8Array(await subtle.digest('SHA-256', veri)));
    } catch (e) {
      /* fall through */
    }
  }
  return sha256Yedek(veri);
}

async function pbkdf2Hex(pin, tuz, tur) {
  const parola = new TextEncoder().encode(pin);
  const subtle = webCrypto();
  if (subtle) {
    try {
      const k = await subtle.importKey('raw', parola, 'PBKDF2', false, ['deriveBits']);
      const b = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: tuz, iterations: tur }, k, 256);
      return hex(new Uint8Array(b));
    } catch (e) {
      /* fall through */
    }
  }
  return pbkdf2Yedek(parola, tuz, tur);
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

// Stored form: "pbkdf2-sha256:" + iterations + ":" + salt in hex + ":" + the 32 bytes that
// PBKDF2 with HMAC-SHA-256 derives from the PIN, in hex. Deliberately slow: a copied
// settings file gives the four digits away only after ten thousand such derivations, not in
// milliseconds. Kiosks set up earlier hold "sha256:" + salt + ":" + one SHA-256 of (salt,
// PIN): still read, and replaced by the slow form at the next right PIN.
const PIN_TURU = 600000;
const OZET_YENI = /^pbkdf2-sha256:([1-9]\d{4,7}):((?:[0-9a-f]{2}){16,64}):([0-9a-f]{64})$/;
const OZET_ESKI = /^sha256:((?:[0-9a-f]{2}){8,64}):([0-9a-f]{64})$/;

async function pinOzetle(pin) {
  const tuz = rastgele(16);
  return 'pbkdf2-sha256:' + PIN_TURU + ':' + hex(tuz) + ':' + (await pbkdf2Hex(pin, tuz, PIN_TURU));
}

// { tur, tuz, ozet } of a stored digest (tur 0: the old single SHA-256), or null. An iteration
// count out of reason is no digest of ours.
function ozetCoz(k) {
  const s = metin(k);
  let m = OZET_YENI.exec(s);
  if (m && +m[1] >= 10000 && +m[1] <= 10000000) return { tur: +m[1], tuz: baytlar(m[2]), ozet: m[3] };
  m = OZET_ESKI.exec(s);
  return m ? { tur: 0, tuz: baytlar(m[1]), ozet: m[2] } : null;
}

function acikPin(k) {
  return /^\d{4}$/.test(metin(k));
}

// What a settings document may hold as its PIN: nothing (the factory PIN), four digits still
// waiting for their digest, or a digest. Anything else makes the document unreadable, and
// the kiosk says so as for any damaged file.
function pinGecerli(k) {
  if (k === undefined || k === null || k === '') return true;
  return (typeof k === 'string' || typeof k === 'number') && (acikPin(k) || ozetCoz(k) !== null);
}

function pinAyarli() {
  return acikPin(ayar.pin) || ozetCoz(ayar.pin) !== null;
}

// Whether the digits are the PIN in force, and whether its stored form should be renewed
// (four digits in the clear, the old digest, fewer iterations than today's).
async function pinDogrula(giris, kayitli) {
  if (acikPin(kayitli)) return { dogru: giris === metin(kayitli), yenile: true };
  const oz = ozetCoz(kayitli);
  if (!oz) return { dogru: /^\d{4}$/.test(FABRIKA_PIN) && giris === FABRIKA_PIN, yenile: false };
  const bulunan = oz.tur === 0 ? await sha256Hex(birlestir(oz.tuz, giris)) : await pbkdf2Hex(giris, oz.tuz, oz.tur);
  return { dogru: bulunan === oz.ozet, yenile: oz.tur !== PIN_TURU };
}

// Whether the PIN in force is the factory one: known without a derivation, from what was
// typed or set last (fabrikaPini) or, with no PIN stored, by that alone.
let fabrikaPini = false;
function fabrikaPiniMi() {
  return !pinAyarli() || fabrikaPini;
}

// The PIN's stored form renewed and written at once, unless the PIN changed meanwhile.
async function pinYenile(pin) {
  const onceki = ayar.pin;
  const oz = await pinOzetle(pin);
  if (ayar.pin !== onceki) return false;
  ayar.pin = oz;
  return ZK.yaz('fiyat-ayar', ayar, true);
}

/* ---------- wrong PINs in a row ---------- */

// After the third wrong PIN the pad waits before it takes the next: 5 s, twice as long after
// each further wrong one, at most 5 minutes. The count and the time of the next try live in
// a document of their own, written at once, so that a restart forgets neither.
const KILIT_BELGESI = 'fiyat-kilit';
const EN_UZUN_BEKLEME = 300000;
const kilit = { hatali: 0, sonraki: 0 };

function bekleme(hatali) {
  return hatali < 3 ? 0 : Math.min(EN_UZUN_BEKLEME, 5000 * Math.pow(2, Math.min(hatali - 3, 16)));
}

// A stored time further ahead than any wait (a clock set back, an edited file) counts as
// the longest wait from now.
function kilitAl(k) {
  const h = k && typeof k === 'object' ? Math.trunc(Number(k.hatali)) : 0;
  const t = k && typeof k === 'object' ? Number(k.sonraki) : 0;
  kilit.hatali = isFinite(h) && h > 0 ? h : 0;
  kilit.sonraki = isFinite(t) && t > 0 ? Math.min(t, Date.now() + EN_UZUN_BEKLEME) : 0;
}

function kalanBekleme() {
  return Math.max(0, kilit.sonraki - Date.now());
}

function kilitKaydet() {
  return ZK.yaz(KILIT_BELGESI, { hatali: kilit.hatali, sonraki: kilit.sonraki }, true);
}

function sureMetni(ms) {
  const sn = Math.ceil(ms / 1000);
  return Math.floor(sn / 60) + ':' + String(sn % 60).padStart(2, '0');
}

// The pad on screen: whether it is open, the digits typed so far, the number of the entry
// last checked (a check that ends after a newer entry began is dropped), the timer of its wait line.
const pinEkrani = { acik: false, giris: '', no: 0, bekleme: 0 };

// The pad's line under its title: the wait while there is one, counting down.
function beklemeCiz() {
  clearTimeout(pinEkrani.bekleme);
  const kalan = kalanBekleme();
  const satir = $('pinBekle');
  $('pinPad').classList.toggle('bekliyor', kalan > 0);
  if (kalan <= 0) {
    satir.textContent = 'PIN kodunu girin';
    return;
  }
  satir.textContent = 'Çok sayıda hatalı deneme. Bekleyin: ' + sureMetni(kalan);
  if (pinEkrani.acik) pinEkrani.bekleme = setTimeout(beklemeCiz, kalan % 1000 || 1000);
}

function noktaCiz() {
  const n = $('noktalar').children;
  for (let i = 0; i < n.length; i++) n[i].classList.toggle('dolu', i < pinEkrani.giris.length);
}

function pinAc() {
  // Before the settings are read the shop's own PIN is not known yet.
  if (!ayarHazir) return;
  pinEkrani.giris = '';
  pinEkrani.no++;
  noktaCiz();
  tamponBosalt();
  $('pinPad').hidden = false;
  pinEkrani.acik = true;
  beklemeCiz();
  ortuGuncelle();
  slaytKapat();
  if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
}

function pinKapat() {
  pinEkrani.no++;
  pinEkrani.giris = '';
  noktaCiz();
  clearTimeout(pinEkrani.bekleme);
  $('pinPad').hidden = true;
  pinEkrani.acik = false;
  ortuGuncelle();
}

async function pinTus(t) {
  if (!pinEkrani.acik) return;
  // While the pad waits it takes no digit at all.
  if (kalanBekleme() > 0) {
    beklemeCiz();
    return;
  }
  if (t === 'C') pinEkrani.giris = '';
  else if (t === '←') pinEkrani.giris = pinEkrani.giris.slice(0, -1);
  else if (/^[0-9]$/.test(t)) {
    if (pinEkrani.giris.length >= 4) return;
    pinEkrani.giris += t;
  } else return;
  noktaCiz();
  if (pinEkrani.giris.length !== 4 || !/^[0-9]$/.test(t)) return;
  const no = ++pinEkrani.no;
  const giris = pinEkrani.giris;
  const sonuc = await pinDogrula(giris, ayar.pin);
  if (no !== pinEkrani.no || !pinEkrani.acik) return;
  if (sonuc.dogru) {
    if (kilit.hatali || kilit.sonraki) {
      kilit.hatali = 0;
      kilit.sonraki = 0;
      kilitKaydet();
    }
    fabrikaPini = giris === FABRIKA_PIN;
    if (pinAyarli() && sonuc.yenile) pinYenile(giris);
    pinKapat();
    yonAc();
    return;
  }
  kilit.hatali++;
  const b = bekleme(kilit.hatali);
  if (b) kilit.sonraki = Date.now() + b;
  kilitKaydet();
  bip('bad');
  animasyonuYenile($('noktalar'), 'salla');
  setTimeout(() => {
    if (no === pinEkrani.no) {
      pinEkrani.giris = '';
      noktaCiz();
      beklemeCiz();
    }
  }, 300);
}
