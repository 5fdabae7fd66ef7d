/* ZELKA local programs: shared page library (storage, numbers and money, notices,
   barcodes, spreadsheet import and CSV export). A plain script: it defines only the
   globals __msKabuk and ZK, and touches the page only when one of its operations is
   called, so it also loads outside a browser. */
(function (kok) {
  'use strict';

  // The injected window script leaves shortcuts and Ctrl+wheel zoom to the page while this is true.
  kok.__msKabuk = true;

  // Decided once: the host binds zkVeri before any page script runs.
  const yerelMi = typeof kok.zkVeri === 'function';

  /* @include metin.js */

  /* @include katla.js */

  /* @include sayi.js */

  /* @include belge.js */

  /* @include okunamayan.js */

  /* @include bildirim.js */

  /* @include barkod.js */

  /* @include csv-bolme.js */

  /* @include csv.js */

  /* @include tablo.js */

  /* @include urun-dosyasi.js */

  /* @include parcali-dizi.js */

  /* @include parcali-yazim.js */

  /* @include birlesme.js */

  /* @include kutuphane.js */
})(typeof window !== 'undefined' ? window : globalThis);
