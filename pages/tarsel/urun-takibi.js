/* ---------- the product dialog follows the stored list ---------- */

// While the dialog is open on a product, the other program may change it. A merge then shows
// the new values in the fields the clerk has not touched; a field the clerk is editing keeps
// what was typed, and the dialog says that the stored value changed (saving it over the other
// program's value is told like any field both programs changed).
const urunTakibi = {
  gosterilen: null, // field id -> the text it shows for the stored product
  disDegisim: new Map(), // record field -> the other program's value, for fields being edited
  silindi: false, // the product was deleted there while the dialog was open
};
const ALAN_ADI = {
  barkod: 'Barkod',
  kategori: 'Kategori',
  ad: 'Ürün adı',
  fiyat: 'Satış fiyatı',
  eski: 'Eski fiyat',
  miktar: 'Net miktar',
  birim: 'Birim',
  mensei: 'Menşe',
  raf: 'Raf kodu',
};

function urunTakibiniBaslat(u) {
  urunTakibi.gosterilen = u ? Object.fromEntries(URUN_ALANLARI.map(([id]) => [id, $(id).value])) : null;
  urunTakibi.disDegisim = new Map();
  urunTakibi.silindi = false;
  const kutu = $('#uDisDegisim');
  kutu.textContent = '';
  kutu.hidden = true;
}

// Whether the clerk changed the field since it showed the stored value.
function alanDegistiMi(id) {
  return !urunTakibi.gosterilen || $(id).value !== urunTakibi.gosterilen[id];
}

function degerYazisi(k, v) {
  if (k === 'fiyat' || k === 'eski') return ZK.para(v);
  const t = metin(v);
  return t === '' ? 'boş' : t;
}

// After a merge changed (or took away) the product open in the dialog.
function urunPenceresiniTazele(silindi) {
  const u = duzenlenen;
  if (!u || !urunTakibi.gosterilen) return;
  const notlar = [];
  if (silindi) {
    urunTakibi.silindi = true;
    notlar.push('Bu ürün diğer programda silindi; kaydederseniz listeye yeniden eklenir.');
  } else {
    const alinan = [];
    for (const [id, k] of URUN_ALANLARI) {
      const yeni = alanMetni(k, u);
      if (yeni === urunTakibi.gosterilen[id]) continue;
      if ($(id).value === urunTakibi.gosterilen[id]) {
        alanGoster(id, yeni);
        alinan.push(ALAN_ADI[k] + ' (' + degerYazisi(k, u[k]) + ')');
      } else {
        urunTakibi.disDegisim.set(k, u[k]);
        notlar.push(
          ALAN_ADI[k] +
            ' diğer programda ' +
            degerYazisi(k, u[k]) +
            ' olarak değişti; yazdığınız değer korunuyor, kaydederseniz o geçerli olur.',
        );
      }
      urunTakibi.gosterilen[id] = yeni;
    }
    if (alinan.length) notlar.unshift('Diğer programda değişti ve buraya alındı: ' + alinan.join(', ') + '.');
    ipucuGuncelle();
  }
  if (!notlar.length) return;
  const kutu = $('#uDisDegisim');
  kutu.textContent = (kutu.textContent ? kutu.textContent + ' ' : '') + notlar.join(' ');
  kutu.hidden = false;
}

// The fields the clerk saves over a value the other program set while the dialog was open,
// as { alan, bizim, depodaki }.
function urunTakibiCakismalari(deger) {
  const c = [];
  for (const [k, v] of urunTakibi.disDegisim) {
    if (!(k in deger) || deger[k] === v || alanMetni(k, deger) === alanMetni(k, { [k]: v })) continue;
    c.push({ alan: k, bizim: deger[k], depodaki: v });
  }
  return c;
}
