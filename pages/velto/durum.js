/* ---------- state ---------- */

var yedekBloklar = []; // blocks of character codes of catalogues no longer in use
var katalog = katalogYeni(); // the product list in use
var tamponSiniri = EN_UZUN_TARAMA;
var kucukAdlar = null;
var yuklemeNo = 0;
var urunOzet = ''; // digest of the stored list that `katalog` was read from
var yukleniyor = null; // the running refresh, if any
var listeHazir = false; // the first list has been read
var bekleyenKod = ''; // a code scanned before that
var ayarHazir = false;

var ayar = varsayilanAyar();
var ist = bosIstatistik();

var tampon = '';
var tamponTasti = false;
var tamponZ = 0;
var tamponBitis = 0; // when the buffer timer should fire (performance.now)
var tamponGec = 0; // how long it has waited for keys held up behind a busy page
var sonTus = 0; // time of the buffer's last key (event.timeStamp)
var biten = null; // the buffer the timer ended last: { kod, son, sayac, anahtar }
var donusZ = 0;
var son = Date.now();

var yonetici = false;
var pinAcik = false;
var slaytAcik = false;
var slaytZ = 0;
var slaytSayac = 0;
