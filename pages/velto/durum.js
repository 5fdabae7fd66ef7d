/* ---------- state ---------- */

let katalog = katalogYeni(); // the product list in use
let tamponSiniri = EN_UZUN_TARAMA;
let kucukAdlar = null;
let yuklemeNo = 0;
let urunOzet = ''; // digest of the stored list that `katalog` was read from
let yukleniyor = null; // the running refresh, if any
let listeHazir = false; // the first list has been read
let bekleyenKod = ''; // a code scanned before that
let ayarHazir = false;

let ayar = varsayilanAyar();
let ist = bosIstatistik();

let tampon = '';
let tamponTasti = false;
let tamponZ = 0;
let tamponBitis = 0; // when the buffer timer should fire (performance.now)
let tamponGec = 0; // how long it has waited for keys held up behind a busy page
let sonTus = 0; // time of the buffer's last key (event.timeStamp)
let biten = null; // the buffer the timer ended last: { kod, son, sayac, anahtar }
let donusZ = 0;
let son = Date.now();

let yonetici = false;
let pinAcik = false;
let slaytAcik = false;
let slaytZ = 0;
let slaytSayac = 0;
