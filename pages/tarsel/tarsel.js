// TARSEL's own script, its parts in load order: the build makes them one script.
'use strict';

/* @include durum.js */

/* @include depo.js */

/* @include depo-okuma.js */

/* @include depo-birlesme.js */

/* @include depo-yazma.js */

/* @include urun-listesi.js */

/* @include ekranlar.js */

/* @include pencereler.js */

/* @include miktar.js */

/* @include urun-penceresi.js */

/* @include urun-takibi.js */

/* @include sablonlar.js */

/* @include baski-kaynagi.js */

/* @include etiket.js */

/* @include baski.js */

/* @include aktarim.js */

/* @include olaylar.js */

/* @include klavye.js */

/* @include baslangic.js */
