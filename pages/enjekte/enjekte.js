// Runs at the start of every document a window loads, before the page's own scripts.
// It makes a web page behave like a desktop program: foreign links leave for the default
// browser, the family's own links stay here, and keys, zoom and the caption work as in a
// desktop window. Only `window.ZELKA_MASAUSTU` and the replaced `window.open` are visible.
(function () {
  'use strict';

  /* @include temel.js */

  /* @include baglantilar.js */

  /* @include birakma.js */

  /* @include yakinlastirma.js */

  /* @include tuslar.js */

  /* @include baslik.js */
})();
