/* ---------- writing a large document in pieces ---------- */

function parcaliYazimHostuMu() {
  return (
    yerelMi &&
    typeof kok.zkVeriYazAc === 'function' &&
    typeof kok.zkVeriYazParca === 'function' &&
    typeof kok.zkVeriYazBitir === 'function'
  );
}

// A whole text stored as it is; false when it was not (a full local storage included).
function butunYaz(ad, t) {
  if (yerelMi) return hostCagir(() => kok.zkVeriYaz(ad, t), false).then((r) => r === true);
  try {
    yerelDepo().setItem(ONEK + ad, t);
    return Promise.resolve(true);
  } catch (e) {
    return Promise.resolve(false);
  }
}

// A new text of a document handed over a piece at a time (a list of 100 000 products is never
// one message): resolves with { parca, bitir }, or null when nothing can be written.
//   parca(text)  appends; (a promise of) false once the text cannot be stored.
//   bitir(iyi, beklenen)  puts it in place when iyi, else drops it; with `beklenen`, only
//     over the stored text of that digest (belgeParcaliOku's ozet; '' for none), so that a
//     text written since by the other program is never replaced unseen. Resolves with
//     { tamam, ozet, degisti }: ozet the digest of the text now stored, degisti when the
//     stored text was not the one expected (read it, merge again, write again).
// Without a host that takes pieces the text goes whole, and its digest is the text itself,
// as belgeParcaliOku has it there.
function belgeYazici(ad) {
  if (durumlar[ad] && durumlar[ad].korunuyor) return Promise.resolve(null);
  const basarisiz = { tamam: false, ozet: '', degisti: false };
  if (parcaliYazimHostuMu()) {
    return hostCagir(() => kok.zkVeriYazAc(ad), 0).then((o) => {
      if (!o) return null;
      return {
        parca(p) {
          return hostCagir(() => kok.zkVeriYazParca(o, p), false).then((r) => r === true);
        },
        bitir(iyi, beklenen) {
          if (!iyi) {
            hostCagir(() => kok.zkVeriYazIptal(o), null);
            return Promise.resolve(basarisiz);
          }
          const kosullu = beklenen !== undefined && beklenen !== null && typeof kok.zkVeriYazBitirEger === 'function';
          return hostCagir(
            () => (kosullu ? kok.zkVeriYazBitirEger(o, String(beklenen)) : kok.zkVeriYazBitir(o)),
            null,
          ).then((r) => {
            if (!nesneMi(r)) return basarisiz;
            return {
              tamam: r.tamam === true,
              ozet: r.tamam === true ? String(r.ozet) : '',
              degisti: r.degisti === true,
            };
          });
        },
      };
    });
  }
  const parcalar = [];
  return Promise.resolve({
    parca(p) {
      parcalar.push(p);
      return Promise.resolve(true);
    },
    bitir(iyi, beklenen) {
      if (!iyi) return Promise.resolve(basarisiz);
      const t = parcalar.join('');
      const denetim =
        beklenen === undefined || beklenen === null
          ? Promise.resolve(true)
          : hamMetin(ad).then((simdi) => simdi === String(beklenen));
      return denetim.then((ayni) => {
        if (!ayni) return { tamam: false, ozet: '', degisti: true };
        return butunYaz(ad, t).then((r) => (r ? { tamam: true, ozet: t, degisti: false } : basarisiz));
      });
    },
  });
}
