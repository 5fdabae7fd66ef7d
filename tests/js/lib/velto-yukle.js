'use strict';
// Loads parts of VELTO's script from their module files (pages/velto/) into a vm context that
// holds the page library, as the page runs them: each part strict, after the kiosk's constants
// (sabitler.js), the parts sharing one scope. Gives a function that reads a name of that scope.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { ortakYukle } = require('./ortak-yukle');

const VELTO = path.join(__dirname, '..', '..', '..', 'pages', 'velto');

function veltoYukle(parcalar, globaller = {}) {
  const baglam = ortakYukle(globaller);
  for (const d of ['sabitler.js', ...parcalar]) {
    vm.runInContext("'use strict';" + fs.readFileSync(path.join(VELTO, d), 'utf8'), baglam, { filename: d });
  }
  return (ad) => vm.runInContext(ad, baglam);
}

module.exports = { veltoYukle };
