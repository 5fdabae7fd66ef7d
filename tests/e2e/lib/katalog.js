'use strict';
// The web-application catalogue as the program carries it, for tests that fill the launcher
// page the way the launcher window does.
const KATALOG = [
  ['orben', 'ORBEN', 'Ön muhasebe, stok, e-Fatura ve kasa', 'İşletme'],
  ['telvo', 'TELVO', 'Mağaza ve restoran satış noktası', 'İşletme'],
  ['marun', 'MARUN', 'Müşteri, teklif ve satış takibi', 'İşletme'],
  ['dorvik', 'DORVIK', 'Mali müşavir bürosu yönetimi', 'İşletme'],
  ['palon', 'PALON', 'Personel, izin ve bordro', 'İşletme'],
  ['runelo', 'RUNELO', 'Araç, yakıt, bakım ve sürücü takibi', 'İşletme'],
  ['bakros', 'BAKROS-B2B', 'Bayi portalı, depo ve sipariş', 'İşletme'],
  ['zimvar', 'ZIMVAR', 'Pazaryeri ve e-ticaret entegrasyonu', 'İşletme'],
  ['lumeko', 'LUMEKO', 'Oto yıkama NFC kartlı kontör sistemi', 'Hizmet'],
  ['lms', 'SORVEN', 'Online eğitim, sınav ve sertifika', 'Hizmet'],
  ['zelka', 'ZELKA Yönetim', 'Ekosistem yönetim paneli', 'Yönetim'],
].map(([anahtar, ad, aciklama, grup]) => ({
  anahtar, ad, aciklama,
  adres: anahtar === 'zelka' ? 'http://localhost/admin' : `http://${anahtar}.localhost/`,
  grup,
}));

// The catalogue as JSON that is safe inside a script element.
function katalogJson(katalog = KATALOG) {
  return JSON.stringify(katalog.map((u) => ({ anahtar: u.anahtar, ad: u.ad, aciklama: u.aciklama, adres: u.adres, grup: u.grup })))
    .replace(/[<>&\u2028\u2029]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

module.exports = { KATALOG, katalogJson };
