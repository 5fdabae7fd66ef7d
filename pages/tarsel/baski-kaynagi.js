// Which products the print screen prints: the chosen source, and chosen products found
// quickly in a long list.
function kaynakSec(d) {
  const r = $('input[name=kaynak][value="' + d + '"]');
  if (r) r.checked = true;
}
function secilenKaynak() {
  const r = $('input[name=kaynak]:checked');
  return r ? r.value : 'secili';
}
function kaynakSuzgeci() {
  const d = secilenKaynak();
  return d === 'degisen' ? degisti : d === 'indirim' ? indirimde : d === 'hepsi' ? () => true : (u) => secim.has(u.id);
}
function basilacaklar() {
  return secilenKaynak() === 'secili' ? seciliUrunler() : liste.filter(kaynakSuzgeci());
}

// Where each product stands in the list, made in slices while the clerk looks at the list:
// the print screen then finds a thousand chosen products among 100 000 without walking them
// all. Checked on use; a list of another length or a product no longer at its place sends
// the search back to the walk.
const konum = {
  dizin: null, // { dizi, boy, harita: id -> index }
  zaman: null, // the slices making it are under way
};
function konumlariTazele() {
  if (
    liste.length < 5000 ||
    konum.zaman !== null ||
    (konum.dizin && konum.dizin.dizi === liste && konum.dizin.boy === liste.length)
  )
    return;
  konum.zaman = setTimeout(async () => {
    const dilim = dilimci(),
      dizi = liste,
      boy = dizi.length,
      harita = new Map();
    for (let i = 0; i < boy; i++) {
      const id = dizi[i].id;
      if (harita.has(id)) break; // two products with one id: only the walk finds both
      harita.set(id, i);
      if ((i & 4095) === 4095) await dilim();
    }
    konum.zaman = null;
    if (liste !== dizi || dizi.length !== boy) konumlariTazele();
    else konum.dizin = { dizi, boy, harita: harita.size === boy ? harita : null };
  }, 300);
}
function seciliUrunler() {
  if (konum.dizin && konum.dizin.harita && konum.dizin.boy === liste.length && secim.size * 8 < liste.length) {
    const yerler = [];
    for (const id of secim) {
      const i = konum.dizin.harita.get(id);
      if (i === undefined || i >= liste.length || liste[i].id !== id) {
        yerler.length = 0;
        break;
      }
      yerler.push(i);
    }
    if (yerler.length === secim.size) return yerler.sort((a, b) => a - b).map((i) => liste[i]);
  }
  konumlariTazele();
  return liste.filter((u) => secim.has(u.id));
}
// The same in slices, for a redraw the clerk did not ask for (after a merge); null when the
// list changed meanwhile.
async function basilacaklarDilimli() {
  const dilim = dilimci();
  const f = kaynakSuzgeci(),
    dizi = liste,
    s0 = surum;
  const r = [];
  for (let i = 0; i < dizi.length; i++) {
    if (f(dizi[i])) r.push(dizi[i]);
    if ((i & 4095) === 4095) await dilim();
  }
  return liste === dizi && surum === s0 ? r : null;
}
