/* ---------- administrator area ---------- */

let yonetici = false; // the area is open

function yonAc() {
  yonetici = true;
  tamponBosalt();
  slaytKapat();
  $('yonetim').hidden = false;
  $('ayarAd').value = metin(ayar.ad);
  $('ayarAlt').value = metin(ayar.alt);
  $('ayarSure').value = ayarSayisi('sure');
  $('ayarBos').value = ayarSayisi('bos');
  $('ayarSl').value = ayarSayisi('sl');
  $('ayarRenk').value = gecerliRenk(ayar.renk);
  $('ayarSes').value = sesAcik() ? '1' : '0';
  $('ayarPin').value = '';
  $('otoKutu').checked = otoAcik();
  $('kayanMetin').value = metin(ayar.kayan);
  slaytSatirlariCiz();
  istCiz();
  oturumDurumuCiz();
  ortuGuncelle();
  const fabrika = fabrikaPiniMi();
  ayarUyarisiCiz(fabrika);
  pinUyarisiCiz(fabrika);
  // The factory PIN is the same on every kiosk of the build: the area opens where it is changed.
  if (fabrika) {
    sekmeSec('ayarSekme');
    $('ayarPin').focus();
    ZK.bildir(
      "PIN kodu değiştirilmeli: kiosk hâlâ fabrika PIN'iyle açılıyor. Yeni 4 haneli PIN'i Ayarlar'daki alana girin.",
      'h',
    );
  }
}

function pinUyarisiCiz(fabrika) {
  $('pinUyari').hidden = !fabrika;
}

// Unreadable settings leave the kiosk on its defaults and the factory PIN (otherwise the shop
// would be locked out); the area says so for as long as that lasts.
function ayarUyarisiCiz(fabrika) {
  const d = ZK.belgeDurumu('fiyat-ayar');
  const kutu = $('ayarUyari');
  if (!d.bozuk) {
    kutu.hidden = true;
    return;
  }
  let t =
    d.bozuk === 'karakter'
      ? 'Kayıtlı kiosk ayarlarında geçersiz karakterler vardı; okunabilenler kullanılıyor.'
      : 'Kayıtlı kiosk ayarları okunamadı; varsayılan ayarlar kullanılıyor.';
  if (d.ayri) t += ' Özgün dosya “' + d.ayri + '” adıyla saklandı.';
  if (fabrika) t += " Yönetici PIN'i, Ayarlar sekmesinden değiştirilene kadar fabrika PIN'idir.";
  kutu.textContent = t;
  kutu.hidden = false;
}

function yonKapat() {
  yonetici = false;
  onayBitir(false);
  $('yonetim').hidden = true;
  ortuGuncelle();
  ayarUygula();
  bekle();
  slayt.sonEtkinlik = Date.now();
  odakla();
}

function sekmeSec(id) {
  document.querySelectorAll('.sekme').forEach((s) => {
    s.classList.toggle('secili', s.dataset.sekme === id);
  });
  ['urunlerSekme', 'kampanyaSekme', 'istSekme', 'ayarSekme'].forEach((s) => {
    $(s).hidden = s !== id;
  });
}

function slaytSatirlariCiz() {
  const kutu = $('slaytSatirlari');
  kutu.replaceChildren();
  ayar.slaytlar.forEach((s, i) => {
    const satir = document.createElement('div');
    satir.className = 'slayt-satir';
    [
      ['b', 'Başlık'],
      ['a', 'Alt yazı'],
      ['e', 'Etiket'],
    ].forEach((alan) => {
      const g = document.createElement('input');
      g.type = 'text';
      g.placeholder = alan[1];
      g.value = metin(s[alan[0]]);
      g.addEventListener('input', () => {
        s[alan[0]] = g.value;
        ayarKaydet();
      });
      satir.appendChild(g);
    });
    const sil = document.createElement('button');
    sil.type = 'button';
    sil.textContent = '×';
    sil.title = 'Slaytı sil';
    sil.addEventListener('click', () => {
      ayar.slaytlar.splice(i, 1);
      ayarKaydet();
      slaytSatirlariCiz();
    });
    satir.appendChild(sil);
    kutu.appendChild(satir);
  });
}

function istCiz() {
  const govde = $('istTablo');
  govde.replaceChildren();
  const kodlar = Object.keys(ist.o);
  const sira = kodlar.map((k, i) => ({ k: k, n: ist.o[k], i: i }));
  sira.sort((a, b) => b.n - a.n || a.i - b.i);
  sira.slice(0, 30).forEach((x) => {
    const tr = document.createElement('tr');
    const p = katalog.bul(x.k);
    const ad = document.createElement('td');
    ad.textContent = p ? metin(p.ad) : '—';
    const kod = document.createElement('td');
    kod.className = 'mono';
    kod.textContent = x.k;
    const n = document.createElement('td');
    const b = document.createElement('b');
    b.textContent = SAYI_TR.format(x.n);
    n.appendChild(b);
    tr.append(ad, kod, n);
    govde.appendChild(tr);
  });
  if (!sira.length) {
    const tr = document.createElement('tr');
    const td = document.createElement('td');
    td.colSpan = 3;
    td.className = 'bos';
    td.textContent = 'Henüz okutma yok.';
    tr.appendChild(td);
    govde.appendChild(tr);
  }
  const yok = Object.keys(ist.y).slice(0, 40);
  $('istBasarisiz').textContent = yok.length ? yok.join(', ') : 'yok';
}

// A typed code reaches the file: the library's value rule quotes what would break the row
// and defuses what a spreadsheet would run as a formula under any usual separator.
function basarisizlarMetni() {
  const satirlar = ['Barkod;Okutma'];
  Object.keys(ist.y).forEach((k) => {
    satirlar.push(ZK.csvDeger(k) + ';' + ist.y[k]);
  });
  return satirlar.join('\r\n');
}
