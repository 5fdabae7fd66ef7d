/* ---------- quick price fix ---------- */

const hizli = {
  secili: null, // the product found for what was typed or scanned
  adlar: null, // the names of the list in use, in lower case and folded, made at the first search by name
};

// The product for what was typed or scanned: the code's product, else the product whose name
// comes closest (typed exactly, the same folded for Turkish, holding it as typed, holding it
// folded; each the first in list order), so that "cay" finds Çay as "çay" does.
function hizliBul() {
  const t = $('hizliAra').value.trim();
  hizli.secili = null;
  if (t) {
    hizli.secili = katalog.bul(t);
    const a = ZK.aramaHazirla(t);
    if (!hizli.secili && a.kucuk.length > 2) {
      if (!hizli.adlar) {
        const k = katalog.hepsi().map((p) => (p && typeof p === 'object' ? ZK.kucuk(p.ad) : ''));
        hizli.adlar = { kucuk: k, katli: k.map(ZK.katlaKucuk) };
      }
      const { kucuk, katli } = hizli.adlar;
      let en = -1,
        enDerece = 4;
      for (let i = 0; i < katli.length && enDerece > 0; i++) {
        if (katli[i].indexOf(a.katli) < 0) continue;
        const d = kucuk[i] === a.kucuk ? 0 : katli[i] === a.katli ? 1 : kucuk[i].indexOf(a.kucuk) >= 0 ? 2 : 3;
        if (d < enDerece) {
          en = i;
          enDerece = d;
        }
      }
      if (en >= 0) hizli.secili = katalog.kayit(en);
    }
  }
  $('hizliIpucu').textContent = hizli.secili
    ? metin(hizli.secili.ad) + ' · şu an ' + ZK.para(hizli.secili.fiyat)
    : t
      ? 'Bulunamadı'
      : '';
}

// From the keyboard, as a scanner ends a code with Enter: Enter in the search goes on to the
// price once a product is found (else the text stays selected for the next scan), Enter in
// the price saves, and the search takes the next code.
function hizliTuslar() {
  $('hizliAra').addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.isComposing) return;
    e.preventDefault();
    hizliBul();
    const hedef = hizli.secili ? $('hizliFiyat') : $('hizliAra');
    hedef.focus();
    hedef.select();
  });
  $('hizliFiyat').addEventListener('keydown', async (e) => {
    if (e.key !== 'Enter' || e.isComposing) return;
    e.preventDefault();
    await hizliKaydet();
    if (yonetici && !$('hizliAra').value && !$('hizliFiyat').value) $('hizliAra').focus();
  });
}

// Typed while no field of the administrator area has the focus, a scan goes to the quick
// fix's search, the area's barcode field. The first character starts it anew.
function hizliyaTara(e) {
  const k = e.key;
  if (typeof k !== 'string' || k.length !== 1 || k === ' ' || e.isComposing) return false;
  if ((e.ctrlKey || e.metaKey) && !e.altKey) return false;
  const el = document.activeElement;
  const alan =
    el &&
    el.id !== 'tarayici' &&
    ((el.tagName === 'INPUT' && !/^(checkbox|radio|button|submit|reset|file|color|range)$/.test(el.type)) ||
      el.tagName === 'TEXTAREA' ||
      el.tagName === 'SELECT' ||
      el.isContentEditable);
  if (alan) return false;
  e.preventDefault();
  sekmeSec('urunlerSekme');
  const ara = $('hizliAra');
  ara.focus();
  ara.value = k;
  ara.dispatchEvent(new Event('input', { bubbles: true }));
  return true;
}

async function hizliKaydet() {
  if (mesgul) return;
  const fiyat = ZK.sayi($('hizliFiyat').value);
  if (!hizli.secili || !(fiyat > 0)) {
    ZK.bildir('Ürün ve fiyat seçin.', 'h');
    return;
  }
  mesgul = true;
  try {
    const eski = hizli.secili;
    let p = null;
    // The product found again in the list as stored now, by its barcode or else by its id;
    // the price is its one change (the old price stays).
    const r = await urunleriDegistir((liste) => {
      let i = eski.barkod ? katalog.sira(metin(eski.barkod)) : -1;
      if (i < 0 && eski.id !== undefined) i = liste.findIndex((x) => x && typeof x === 'object' && x.id === eski.id);
      if (i < 0) return null;
      p = liste[i];
      return { guncel: [{ taban: p, yer: i, alanlar: { fiyat: fiyat }, fiyatli: true }], yeni: [] };
    });
    if (r === null) {
      // Deleted in the label program since it was looked up: the administrator must know.
      ZK.bildir(
        '“' + metin(eski.ad) + "” artık ürün listesinde yok (TARSEL'te silinmiş olabilir); fiyat kaydedilmedi.",
        'h',
      );
      return;
    }
    if (!r) return;
    ZK.bildir(metin(p.ad) + ': ' + ZK.para(fiyat) + " (TARSEL'te “fiyatı değişen” olarak işaretlendi)", 'ok');
    $('hizliAra').value = '';
    $('hizliFiyat').value = '';
    $('hizliIpucu').textContent = '';
    hizli.secili = null;
  } finally {
    mesgul = false;
  }
}
