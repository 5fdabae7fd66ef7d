/* ---------- a product list chosen or dropped as a file ---------- */

// A product list in text is text: a PDF, an image or another program's file is refused
// before it reaches the parser.
function metinMi(t) {
  if (t.startsWith('%PDF')) return false;
  const n = Math.min(t.length, 65536);
  let kontrol = 0;
  for (let i = 0; i < n; i++) {
    const c = t.charCodeAt(i);
    if (c === 0) return false;
    if (c < 32 && c !== 9 && c !== 10 && c !== 13 && c !== 12) kontrol++;
  }
  return kontrol <= n / 200;
}

// The file's rows for an import: a spreadsheet (.xlsx, .ods) as the cells of its first
// sheet, with the text shown for them; text (CSV, TXT, a copied sheet) decoded as UTF-8,
// or as Windows-1254 (the Turkish code page spreadsheets save CSV in) when UTF-8 does not
// fit. Gives { tur: 'xlsx' | 'ods' | 'metin', metin, satirlar (spreadsheets) } or { hata }.
async function urunDosyasiOku(dosya) {
  let bayt;
  try {
    bayt = new Uint8Array(await dosya.arrayBuffer());
  } catch (e) {
    return { hata: 'Dosya okunamadı.' };
  }
  if (tabloTuru(bayt)) {
    const t = await tabloOku(bayt);
    if (t.hata) return { hata: t.hata };
    return { tur: t.tur, satirlar: t.satirlar, metin: tabloMetni(t.satirlar) };
  }
  let t = new TextDecoder('utf-8').decode(bayt);
  if (t.includes('\uFFFD')) t = new TextDecoder('windows-1254').decode(bayt);
  if (!metinMi(t)) return { hata: TABLO_DEGIL };
  return { tur: 'metin', metin: t };
}
