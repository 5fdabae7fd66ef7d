// The kiosk's script, its parts in load order inside one function: the build makes them one script.
(function () {
  'use strict';

  /* @include sabitler.js */

  /* @include yardimcilar.js */

  /* @include katalog.js */

  /* @include urunler-belgesi.js */

  /* @include ses.js */

  /* @include sonuc-bilgisi.js */

  /* @include sorgu.js */

  /* @include okuyucu.js */

  /* @include bantlar.js */

  /* @include slaytlar.js */

  /* @include pin.js */

  /* @include onay.js */

  /* @include ayar-belgesi.js */

  /* @include yonetim.js */

  /* @include yonetim-aktarim.js */

  /* @include urun-degisikligi.js */

  /* @include hizli-fiyat.js */

  /* @include oturum.js */

  /* @include baglama.js */
})();
