/* ================================================================
   Shared state and helpers
   ================================================================ */

const $ = (s, k) => (k || document).querySelector(s);
const $$ = (s, k) => Array.from((k || document).querySelectorAll(s));
const esc = ZK.esc;

const SINIR = 600; // rows drawn at most; the rest is reached by searching
const KAYIT_GECIKME = 350; // same burst window as the library's debounced writes
const DOSYA_SINIR = 16 * 1024 * 1024; // far above any real product list, below a frozen page

const AYAR_VARSAYILAN = {
  sablon: 'a4-3x8',
  gBarkod: true,
  gBirim: true,
  gIndirim: true,
  gMagaza: true,
  gTarih: true,
  gMensei: false,
  gRaf: false,
  gCer: true,
  renk: '#e11d2e',
  bosluk: 2,
  magaza: '',
  mensei: '',
  yuv: '',
};

let liste = []; // the product records, in stored order
let acildi = false; // the stored list and settings have been read once
let ilkOkumaBitti;
const ilkOkuma = new Promise((r) => {
  ilkOkumaBitti = r;
}); // resolved when acildi turns true
let ayar = Object.assign({}, AYAR_VARSAYILAN);
const secim = new Set(); // selected ids
let duzenlenen = null; // record open in the product dialog, null for a new one
let surum = 0; // bumped on every change of the list, invalidates derived caches
let cizilen = []; // products behind the drawn rows, by row index
let cizilenToplam = 0; // how many the filter found then
let cizimdenSonra = new Set(); // records changed here since the rows were drawn

function simdi() {
  return Date.now();
}
function adetOf(u) {
  const n = Math.trunc(Number(u.adet));
  return n >= 1 ? Math.min(n, 99) : 1;
}
function metin(v) {
  return v === null || v === undefined ? '' : String(v);
}
function sayiAlan(v) {
  return typeof v === 'number' && isFinite(v) ? v : ZK.sayi(v);
}

function degisti(u) {
  return !u.basildi || (Number(u.fiyatTarih) || 0) > u.basildi;
}
function indirimde(u) {
  const f = sayiAlan(u.fiyat),
    e = sayiAlan(u.eski);
  return e > f && f > 0;
}
function indirimYuzde(u) {
  return Math.round(100 * (1 - sayiAlan(u.fiyat) / sayiAlan(u.eski)));
}
const cozulmus = new Map(); // barcode text -> encodable?
function kodlanir(kod) {
  let r = cozulmus.get(kod);
  if (r === undefined) {
    if (cozulmus.size > 200000) cozulmus.clear();
    r = !!ZK.barkodCoz(kod);
    cozulmus.set(kod, r);
  }
  return r;
}
function barkodHatali(u) {
  const b = metin(u.barkod);
  return b === '' || !kodlanir(b);
}
// Sold by weight, volume or length, yet its label would show no unit price (which a price
// label must): no net quantity, or a unit that has none.
const BIRIM_FIYATLI = new Set(['g', 'kg', 'ml', 'lt', 'm']);
function birimFiyatEksik(u) {
  const b = metin(u.birim);
  if (b === '' || b === 'adet') return false;
  return !BIRIM_FIYATLI.has(b) || !(sayiAlan(u.miktar) > 0) || !(sayiAlan(u.fiyat) > 0);
}
