/* ---------- product dialog ---------- */

// The dialog's fields and the record fields they show.
const URUN_ALANLARI = [
  ['#fBarkod', 'barkod'],
  ['#fKategori', 'kategori'],
  ['#fAd', 'ad'],
  ['#fFiyat', 'fiyat'],
  ['#fEski', 'eski'],
  ['#fMiktar', 'miktar'],
  ['#fBirim', 'birim'],
  ['#fMensei', 'mensei'],
  ['#fRaf', 'raf'],
];
// The text a field shows for a record's value.
function alanMetni(k, u) {
  if (k === 'fiyat' || k === 'eski') return sayiAlan(u[k]) ? ZK.para(u[k], true) : '';
  if (k === 'miktar') return sayiAlan(u.miktar) ? String(sayiAlan(u.miktar)).replace('.', ',') : '';
  if (k === 'birim') return metin(u.birim) || 'adet';
  return metin(u[k]);
}
const ALAN_KIMLIGI = Object.fromEntries(URUN_ALANLARI.map(([id, k]) => [k, id]));
function alanGoster(id, v) {
  const el = $(id);
  if (el.tagName === 'SELECT' && !$$('option', el).some((o) => o.value === v)) el.add(new Option(v, v));
  el.value = v;
}

function urunAc(u) {
  duzenlenen = u || null;
  const f = (id) => $(id);
  f('#dUrunBaslik').textContent = u ? 'Ürünü düzenle' : 'Yeni ürün';
  const bos = { birim: 'adet', mensei: metin(ayar.mensei) };
  for (const [id, k] of URUN_ALANLARI) alanGoster(id, u ? alanMetni(k, u) : metin(bos[k]));
  urunTakibiniBaslat(u);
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
  miktarAlaniniGuncelle();
  if (bf) parcalar.push('Birim fiyat: ' + bf);
  else if (BIRIM_FIYATLI.has($('#fBirim').value)) parcalar.push('Birim fiyat için net miktarı girin');
  $('#ipucu').textContent = parcalar.join(' · ');
}

const kurus = (x) => Math.round(x * 100);
function barkodDuzelt(b) {
  const k = b ? ZK.barkodCoz(b) : null;
  return k && (k.tur === 'ean13' || k.tur === 'ean8') ? k.yazi : b;
}
let miktarSoruluyor = false;
async function urunKaydet() {
  const ad = $('#fAd').value.trim();
  const fiyat = ZK.sayi($('#fFiyat').value);
  if (!ad || !(fiyat > 0)) {
    ZK.bildir('Ürün adı ve fiyat zorunlu.', 'h');
    return;
  }
  const u0 = duzenlenen;
  // An existing product takes only the fields the clerk changed: the others keep the stored
  // values, which the other program may have set meanwhile.
  const yazildi = (id) => !u0 || alanDegistiMi(id);
  // A quantity the clerk typed that its unit makes unlikely is asked about first.
  if (yazildi('#fMiktar') || yazildi('#fBirim')) {
    const soru = miktarSorusu(ZK.sayi($('#fMiktar').value), $('#fBirim').value, fiyat);
    if (soru) {
      if (miktarSoruluyor) return;
      miktarSoruluyor = true;
      const evet = await sor(soru, 'Yine de kaydet').finally(() => (miktarSoruluyor = false));
      // Closed meanwhile, or another product opened: nothing is saved.
      if (!evet || $('#dUrun').hidden || duzenlenen !== u0) {
        if (!$('#dUrun').hidden) $('#fMiktar').focus();
        return;
      }
    }
  }
  const barkod = barkodDuzelt(yazildi('#fBarkod') ? $('#fBarkod').value.replace(/\s+/g, '') : metin(u0.barkod));
  if (barkod) {
    const diger = liste.find((x) => x !== u0 && metin(x.barkod) === barkod);
    if (diger) {
      ZK.bildir('Bu barkod zaten kayıtlı: ' + metin(diger.ad), 'h');
      return;
    }
  }
  const an = simdi();
  const u = u0 || { id: ZK.kimlik(), adet: 1, eklendi: an };
  const yeni = {
    barkod,
    ad,
    fiyat,
    eski: ZK.sayi($('#fEski').value),
    miktar: ZK.sayi($('#fMiktar').value),
    birim: $('#fBirim').value,
    mensei: $('#fMensei').value.trim(),
    raf: $('#fRaf').value.trim(),
    kategori: $('#fKategori').value.trim(),
  };
  const deger = {};
  for (const k of Object.keys(yeni)) deger[k] = k === 'barkod' || yazildi(ALAN_KIMLIGI[k]) ? yeni[k] : u[k];
  if (
    !u0 ||
    kurus(sayiAlan(u.fiyat)) !== kurus(sayiAlan(deger.fiyat)) ||
    kurus(sayiAlan(u.eski)) !== kurus(sayiAlan(deger.eski))
  )
    u.fiyatTarih = an;
  const cakismalar = urunTakibiCakismalari(deger);
  for (const k of Object.keys(deger)) if (deger[k] !== undefined || k in u) u[k] = deger[k];
  if (!u0) {
    liste.unshift(u);
    secim.add(u.id);
  }
  // Deleted by the other program while the dialog was open: saving brings it back.
  else if (urunTakibi.silindi) liste.unshift(u);
  dokun(u);
  kaydet();
  ciz();
  dialogKapat('#dUrun');
  ZK.bildir(u0 ? 'Ürün güncellendi.' : 'Ürün eklendi ve yazdırma için seçildi.', 'ok');
  if (cakismalar.length)
    eylemliBildir(ZK.cakismaMetni(u.ad, cakismalar), 'Tamam', 'h', () => {}, BIRLESME_BILDIRIM_SURE);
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
