'use strict';
// The web-application catalogue as the program carries it (katalog.json, which a unit test of
// the program holds to its own catalogue), for tests that fill the launcher page the way the
// launcher window does. Addresses are those of the vendor domain localhost without a port.
const KATALOG = require('./katalog.json').map((u) => ({
  anahtar: u.anahtar,
  ad: u.ad,
  aciklama: u.aciklama,
  adres: u.anahtar === 'zelka' ? 'http://localhost/admin' : `http://${u.anahtar}.localhost/`,
  grup: u.grup,
}));

// The catalogue as JSON that is safe inside a script element.
function katalogJson(katalog = KATALOG) {
  return JSON.stringify(katalog.map((u) => ({ anahtar: u.anahtar, ad: u.ad, aciklama: u.aciklama, adres: u.adres, grup: u.grup })))
    .replace(/[<>&\u2028\u2029]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

module.exports = { KATALOG, katalogJson };
