  /* ---------- the library object ---------- */

  kok.ZK = {
    yerelMi: yerelMi,
    oku: oku,
    yaz: yaz,
    belgeOku: belgeOku,
    belgeParcaliOku: belgeParcaliOku,
    belgeDurumu: belgeDurumu,
    disaKaydet: disaKaydet,
    sayi: sayi,
    para: para,
    esc: esc,
    kucuk: kucuk,
    birimFiyat: birimFiyat,
    bildir: bildir,
    kimlik: kimlik,
    eanKontrol: eanKontrol,
    barkodCoz: barkodCoz,
    barkodSvg: barkodSvg,
    urunleriCoz: urunleriCoz,
    csvYaz: csvYaz,
    diziBolucu: diziBolucu,
    // Internals, reachable for tests and diagnostics; pages do not use them.
    _ic: {
      csv: csv,
      sutunlar: sutunlar,
      birimCoz: birimCoz,
      ean13: ean13,
      ean8: ean8,
      code128: code128,
      ALAN: ALAN,
      ALAN_ADLARI: ALAN_ADLARI,
      DISA_BASLIK: DISA_BASLIK,
      EAN_L: EAN_L,
      EAN_G: EAN_G,
      EAN_R: EAN_R,
      EAN13_PARITE: EAN13_PARITE,
      C128: C128,
      BEKLEME_MS: BEKLEME_MS,
      EN_BUYUK_BELGE: EN_BUYUK_BELGE
    }
  };
