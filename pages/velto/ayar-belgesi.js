/* ---------- settings document ---------- */

let ayar = varsayilanAyar();
let ayarHazir = false; // the stored settings have been read

// A PIN still stored as four digits leaves the document only as its digest.
async function ayarKaydet() {
  const p = metin(ayar.pin);
  if (/^\d{4}$/.test(p)) {
    const oz = await pinOzetle(p);
    if (metin(ayar.pin) === p) ayar.pin = oz;
  }
  ZK.yaz('fiyat-ayar', ayar);
}

// A settings document is an object whose PIN, if it has one, is of a stored form: a value
// such as "12345" is reported and set aside as any damaged document is.
function ayarGecerli(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v) && pinGecerli(v.pin);
}

function ayarOku() {
  return Promise.resolve(ZK.belgeOku('fiyat-ayar', { gecerli: ayarGecerli })).then(
    (b) => b.deger,
    () => null,
  );
}

function ayarlariAl(kayitli) {
  const a = varsayilanAyar();
  if (kayitli && typeof kayitli === 'object' && !Array.isArray(kayitli)) Object.assign(a, kayitli);
  a.slaytlar = Array.isArray(a.slaytlar) ? a.slaytlar.filter((s) => s && typeof s === 'object') : [];
  ayar = a;
}
