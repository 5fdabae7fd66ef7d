/* ---------- wiring ---------- */

function sayiAlani(id, ad) {
  $(id).addEventListener('change', () => {
    const r = ARALIK[ad];
    const n = Math.min(r[1], Math.max(r[0], Math.trunc(ZK.sayi($(id).value))));
    ayar[ad] = n;
    $(id).value = n;
    ayarKaydet();
  });
}

function metinAlani(id, ad) {
  $(id).addEventListener('input', () => {
    ayar[ad] = $(id).value;
    ayarKaydet();
  });
}

function bagla() {
  const renk = $('ayarRenk');
  RENKLER.forEach((r) => {
    const o = document.createElement('option');
    o.value = r[1];
    o.textContent = r[0];
    renk.appendChild(o);
  });

  document.addEventListener('keydown', tusBasildi);
  $('tarayici').addEventListener('input', function () {
    this.value = '';
  });
  window.addEventListener(
    'pointerdown',
    () => {
      slayt.sonEtkinlik = Date.now();
      slaytKapat();
    },
    true,
  );

  let koseSayac = 0;
  let koseZ = 0;
  $('kose').addEventListener('pointerdown', () => {
    if (yonetici || pinEkrani.acik) return;
    koseSayac++;
    clearTimeout(koseZ);
    koseZ = setTimeout(() => {
      koseSayac = 0;
    }, 1800);
    if (koseSayac >= 5) {
      koseSayac = 0;
      clearTimeout(koseZ);
      pinAc();
    }
  });

  $('tuslar').addEventListener('click', (e) => {
    const t = e.target.closest('.tus');
    if (t) pinTus(t.textContent);
  });
  $('pinVazgec').addEventListener('click', pinKapat);

  document.querySelectorAll('.sekme').forEach((s) => {
    s.addEventListener('click', () => {
      sekmeSec(s.dataset.sekme);
    });
  });
  $('donDugme').addEventListener('click', yonKapat);
  $('tamEkranDugme').addEventListener('click', () => {
    if (typeof window.zkTamEkran === 'function') window.zkTamEkran();
  });
  $('kapatDugme').addEventListener('click', async () => {
    if (!(await sor('VELTO kapatılsın mı?', 'Kapat'))) return;
    if (typeof window.zkKapat === 'function') window.zkKapat();
    else window.close();
  });
  $('onayEvet').addEventListener('click', () => {
    onayBitir(true);
  });
  $('onayHayir').addEventListener('click', () => {
    onayBitir(false);
  });

  metinAlani('ayarAd', 'ad');
  metinAlani('ayarAlt', 'alt');
  metinAlani('ayarRenk', 'renk');
  metinAlani('ayarSes', 'ses');
  sayiAlani('ayarSure', 'sure');
  sayiAlani('ayarBos', 'bos');
  sayiAlani('ayarSl', 'sl');
  $('ayarPin').addEventListener('change', async () => {
    const alan = $('ayarPin');
    const v = alan.value;
    alan.value = '';
    if (!/^\d{4}$/.test(v)) {
      ZK.bildir('PIN 4 rakam olmalı.', 'h');
      return;
    }
    ayar.pin = await pinOzetle(v);
    fabrikaPini = v === FABRIKA_PIN;
    ZK.yaz('fiyat-ayar', ayar, true);
    ZK.bildir('PIN güncellendi.', 'ok');
    ayarUyarisiCiz(fabrikaPiniMi());
    pinUyarisiCiz(fabrikaPiniMi());
  });

  $('slaytEkle').addEventListener('click', () => {
    ayar.slaytlar.push({ e: 'Kampanya', b: '', a: '' });
    ayarKaydet();
    slaytSatirlariCiz();
  });
  $('otoKutu').addEventListener('change', () => {
    ayar.oto = $('otoKutu').checked;
    ayarKaydet();
  });
  metinAlani('kayanMetin', 'kayan');

  $('istSifirla').addEventListener('click', async () => {
    if (!(await sor('İstatistik sıfırlansın mı?', 'Sıfırla'))) return;
    ist.o = sayac(null);
    ist.y = sayac(null);
    ZK.yaz('fiyat-istatistik', ist, true);
    istCiz();
  });
  $('istAktar').addEventListener('click', () => {
    Promise.resolve(ZK.disaKaydet('bulunamayan-barkodlar.csv', basarisizlarMetni())).then((yol) => {
      if (yol) ZK.bildir('Kaydedildi: ' + yol, 'ok');
    });
  });

  $('aktarMetin').addEventListener('input', aktarCoz);
  $('aktarDosya').addEventListener('change', function () {
    const d = this.files && this.files[0];
    if (d)
      dosyaOku(d).catch(() => {
        ZK.bildir('Dosya okunamadı.', 'h');
      });
  });
  $('aktarDugme').addEventListener('click', aktar);
  $('hizliAra').addEventListener('input', hizliBul);
  hizliTuslar();
  oturumBagla();
  $('hizliKaydet').addEventListener('click', hizliKaydet);
}

function baslat() {
  bagla();
  saatCiz();
  setInterval(saatCiz, 15000);
  setInterval(slaytDenetle, 1000);
  setInterval(odakla, 1500);
  setInterval(() => {
    if (!yonetici && !pinEkrani.acik && okunan.hazir) yukleUrun();
  }, YENILEME_MS);
  odakla();

  // The small documents first: the shop's own name and colours show at once (the page stays
  // neutral until then), and no count is made before the statistics are in.
  const oku = (ad) => Promise.resolve(ZK.oku(ad)).catch(() => null);
  // The count of wrong PINs comes with the settings, read alongside them.
  Promise.all([ayarOku(), oku(KILIT_BELGESI)])
    .then((r) => {
      ayarlariAl(r[0]);
      ayarUygula();
      kilitAl(r[1]);
      ayarHazir = true;
      if (sesAcik()) sesHazirla();
      // A PIN still in the clear leaves the document at once, as its digest.
      if (acikPin(ayar.pin)) pinYenile(metin(ayar.pin));
      return oku('fiyat-istatistik');
    })
    .then((i) => {
      ist =
        i && typeof i === 'object' && !Array.isArray(i) && 'o' in i
          ? Object.assign({}, i, { o: sayac(i.o), y: sayac(i.y) })
          : bosIstatistik();
      return yukleUrun();
    })
    .then(() => {
      // An empty or unreadable list is still the list: lookups miss from here on.
      listeHazirOldu();
      odakla();
    });

  if (typeof window.zkSurum === 'function') {
    Promise.resolve(window.zkSurum()).then(
      (v) => {
        if (v) $('surumSatiri').textContent = 'VELTO Kiosk · ' + metin(v) + ' · ZELKA ekosistemi';
      },
      () => {},
    );
  }
}

function toplam(harita) {
  let n = 0;
  for (const k in harita) n += harita[k];
  return n;
}

// A read-only handle for diagnostics and benchmarks; the kiosk itself is driven by keys and touches.
window.VELTO = Object.freeze({
  indeksle: indeksle,
  yukleUrun: yukleUrun,
  goster: goster,
  sha256Yedek(metinVeya) {
    return sha256Yedek(typeof metinVeya === 'string' ? new TextEncoder().encode(metinVeya) : metinVeya);
  },
  pbkdf2Yedek(pin, tuz, tur) {
    return pbkdf2Yedek(new TextEncoder().encode(pin), tuz, tur);
  },
  durum() {
    return {
      tampon: okuma.tampon,
      tamponSiniri: okunan.tamponSiniri,
      urun: katalog.adet(),
      kod: katalog.kodSayisi(),
      yonetici: yonetici,
      pinAcik: pinEkrani.acik,
      slaytAcik: slayt.acik,
      slaytSayac: slayt.sayac,
      bulunan: toplam(ist.o),
      bulunamayan: toplam(ist.y),
    };
  },
});

baslat();
