/* ---------- product dialog ---------- */

function urunAc(u) {
  duzenlenen = u || null;
  const f = (id) => $(id);
  const fiyatMetni = (v) => (sayiAlan(v) ? ZK.para(v, true) : '');
  f('#dUrunBaslik').textContent = u ? 'Ürünü düzenle' : 'Yeni ürün';
  f('#fBarkod').value = u ? metin(u.barkod) : '';
  f('#fKategori').value = u ? metin(u.kategori) : '';
  f('#fAd').value = u ? metin(u.ad) : '';
  f('#fFiyat').value = u ? fiyatMetni(u.fiyat) : '';
  f('#fEski').value = u ? fiyatMetni(u.eski) : '';
  f('#fMiktar').value = u && sayiAlan(u.miktar) ? String(sayiAlan(u.miktar)).replace('.', ',') : '';
  const birim = u ? metin(u.birim) || 'adet' : 'adet';
  const sec = f('#fBirim');
  if (!$$('option', sec).some((o) => o.value === birim)) sec.add(new Option(birim, birim));
  sec.value = birim;
  f('#fMensei').value = u ? metin(u.mensei) : metin(ayar.mensei);
  f('#fRaf').value = u ? metin(u.raf) : '';
  f('#uSil').hidden = !u;
  ipucuGuncelle();
  dialogAc('#dUrun');
  // Unless the clerk (or a scanner) is already in one of its fields by then.
  setTimeout(() => {
    if (!f('#dUrun').contains(document.activeElement)) (u ? f('#fFiyat') : f('#fBarkod')).focus();
  }, 30);
}

function ipucuGuncelle() {
  const parcalar = [];
  const b = $('#fBarkod').value.trim();
  if (b) {
    const k = ZK.barkodCoz(b);
    if (k) {
      let t = k.tur === 'code128' ? 'Code128 barkod' : k.tur.toUpperCase() + ' barkod geçerli';
      if (k.yazi !== b) t += ' (kontrol hanesiyle: ' + k.yazi + ')';
      parcalar.push(t);
    } else parcalar.push('Barkod okunamadı');
  }
  const bf = ZK.birimFiyat({
    fiyat: ZK.sayi($('#fFiyat').value),
    miktar: ZK.sayi($('#fMiktar').value),
    birim: $('#fBirim').value,
  });
  if (bf) parcalar.push('Birim fiyat: ' + bf);
  $('#ipucu').textContent = parcalar.join(' · ');
}

const kurus = (x) => Math.round(x * 100);
function urunKaydet() {
  const ad = $('#fAd').value.trim();
  const fiyat = ZK.sayi($('#fFiyat').value);
  if (!ad || !(fiyat > 0)) {
    ZK.bildir('Ürün adı ve fiyat zorunlu.', 'h');
    return;
  }
  let barkod = $('#fBarkod').value.replace(/\s+/g, '');
  const k = barkod ? ZK.barkodCoz(barkod) : null;
  if (k && (k.tur === 'ean13' || k.tur === 'ean8')) barkod = k.yazi;
  const u0 = duzenlenen;
  if (barkod) {
    const diger = liste.find((x) => x !== u0 && metin(x.barkod) === barkod);
    if (diger) {
      ZK.bildir('Bu barkod zaten kayıtlı: ' + metin(diger.ad), 'h');
      return;
    }
  }
  const eski = ZK.sayi($('#fEski').value);
  const an = simdi();
  const u = u0 || { id: ZK.kimlik(), adet: 1, eklendi: an };
  if (!u0 || kurus(sayiAlan(u.fiyat)) !== kurus(fiyat) || kurus(sayiAlan(u.eski)) !== kurus(eski)) u.fiyatTarih = an;
  u.barkod = barkod;
  u.ad = ad;
  u.fiyat = fiyat;
  u.eski = eski;
  u.miktar = ZK.sayi($('#fMiktar').value);
  u.birim = $('#fBirim').value;
  u.mensei = $('#fMensei').value.trim();
  u.raf = $('#fRaf').value.trim();
  u.kategori = $('#fKategori').value.trim();
  if (!u0) {
    liste.unshift(u);
    secim.add(u.id);
  }
  dokun(u);
  kaydet();
  ciz();
  dialogKapat('#dUrun');
  ZK.bildir(u0 ? 'Ürün güncellendi.' : 'Ürün eklendi ve yazdırma için seçildi.', 'ok');
}

function urunleriSil(silinecek) {
  const ids = new Set(silinecek.map((u) => u.id));
  liste = liste.filter((u) => !ids.has(u.id));
  for (const id of ids) {
    secim.delete(id);
    silinen.add(id);
    dokunulan.delete(id);
  }
  kaydet();
  ciz();
  if (gorunen === 'yazdir') onizle();
}

async function birSil() {
  const u = duzenlenen;
  if (!u) return;
  if (!(await sor('“' + metin(u.ad) + '” silinsin mi?'))) return;
  urunleriSil([u]);
  dialogKapat('#dUrun');
}

async function seciliSil() {
  if (!(await sor(secim.size + ' seçili ürün silinsin mi?'))) return;
  urunleriSil(liste.filter((u) => secim.has(u.id)));
  secim.clear();
  ciz();
}

async function hepsiniSil() {
  if (!liste.length) return;
  if (!(await sor('Tüm ürünler (' + liste.length + ') silinsin mi? Bu işlem geri alınamaz.', 'Tümünü sil'))) return;
  urunleriSil(liste.slice());
  secim.clear();
  ciz();
}
