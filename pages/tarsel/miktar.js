/* ---------- net quantity and its unit ---------- */

// The quantity field names its unit, with an example of that unit: "Ör. 500" under
// kilograms reads like grams.
const MIKTAR_BIRIMI = {
  adet: ['adet', 'Ör. 6'],
  g: ['g', 'Ör. 500'],
  kg: ['kg', 'Ör. 1,5'],
  ml: ['ml', 'Ör. 330'],
  lt: ['lt', 'Ör. 1,5'],
  m: ['m', 'Ör. 10'],
};
function miktarAlaniniGuncelle() {
  const b = $('#fBirim').value;
  const t = MIKTAR_BIRIMI[b];
  $('#fMiktarAd').textContent = 'Net miktar (' + (t ? t[0] : b) + ')';
  $('#fMiktar').placeholder = t ? t[1] : '';
}

const MIKTAR_SAYI = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 3 });
// A quantity its unit makes unlikely (1000 "kg" typed for grams, 0,5 "g" for kilograms), as
// the question to ask before saving; empty when it looks right. The label's unit price,
// which a wrong unit makes a thousand times off, is named in it.
function miktarSorusu(miktar, birim, fiyat) {
  if (!(miktar > 0)) return '';
  const DIGER = {
    kg: ['gram', 'Gram (g)'],
    lt: ['mililitre', 'Mililitre (ml)'],
    g: ['kilogram', 'Kilogram (kg)'],
    ml: ['litre', 'Litre (lt)'],
  };
  let digeri = null;
  if ((birim === 'kg' || birim === 'lt') && miktar > 100) digeri = DIGER[birim];
  else if ((birim === 'g' || birim === 'ml') && (miktar < 1 || miktar >= 100000)) digeri = DIGER[birim];
  else if (!(birim === 'm' && miktar > 1000)) return '';
  const bf = ZK.birimFiyat({ fiyat, miktar, birim });
  let t = 'Net miktar ' + MIKTAR_SAYI.format(miktar) + ' ' + birim + ' girildi';
  t += bf ? '; etikette birim fiyat ' + bf + ' olur.' : '.';
  if (digeri) t += ' Miktar ' + digeri[0] + ' ise Birim olarak “' + digeri[1] + '” seçin.';
  return t + ' Yine de böyle kaydedilsin mi?';
}
