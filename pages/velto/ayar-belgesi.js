/* ---------- settings document ---------- */

// A PIN still stored as four digits leaves the document only as its digest.
async function ayarKaydet() {
  const p = metin(ayar.pin);
  if (/^\d{4}$/.test(p)) {
    const oz = await pinOzetle(p);
    if (metin(ayar.pin) === p) ayar.pin = oz;
  }
  ZK.yaz('fiyat-ayar', ayar);
}

function ayarlariAl(kayitli) {
  const a = varsayilanAyar();
  if (kayitli && typeof kayitli === 'object' && !Array.isArray(kayitli)) Object.assign(a, kayitli);
  a.slaytlar = Array.isArray(a.slaytlar)
    ? a.slaytlar.filter(function (s) {
        return s && typeof s === 'object';
      })
    : [];
  ayar = a;
}
