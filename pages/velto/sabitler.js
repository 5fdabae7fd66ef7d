/* ---------- constants ---------- */

// The build writes the factory PIN here; it is never a literal of the page.
const FABRIKA_PIN = '%%ZELKA_KIOSK_PIN%%';
const RENKLER = [
  ['ZELKA kırmızı', '#e11d2e'],
  ['Yeşil', '#16a34a'],
  ['Mavi', '#2563eb'],
  ['Turuncu', '#ea580c'],
  ['Mor', '#7c3aed'],
];
const BIRIM_ETIKET = { adet: 'adet', g: 'g', kg: 'kg', ml: 'ml', lt: 'lt', m: 'm' };
const ARALIK = { sure: [3, 60, 8], bos: [10, 600, 45], sl: [3, 60, 7] };
// Real codes (EAN, UPC, GS1-128) are far shorter; a longer burst is not a scan.
const EN_UZUN_TARAMA = 64;
// Most time between two keys of one scan, by the keys' own times.
const TARAMA_ARASI = 250;
// A buffer timer this late (ms) means the page was held up: keys may still be queued behind it.
const GEC_KALDI = 50;
// Product list refresh; the build may set another period.
const YENILEME_MS = ((v) => (v >= 100 ? v : 60000))(parseInt('%%ZELKA_KIOSK_YENILEME%%', 10));
// Parsing and indexing a large list give the page back after about this long (ms).
const DILIM_MS = 6;
// A piece of the list's text is taken apart this many characters at a time, between which
// the page may be given back.
const PARCA_METIN = 1 << 15;

function varsayilanAyar() {
  return {
    ad: 'Mağazamız',
    alt: 'Fiyat gör',
    sure: 8,
    bos: 45,
    sl: 7,
    renk: '#e11d2e',
    ses: '1',
    slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }],
    oto: true,
    kayan: '',
  };
}

const $ = (id) => document.getElementById(id);
const metin = (v) => (v === null || v === undefined ? '' : String(v));
const SAYI_TR = new Intl.NumberFormat('tr-TR');
const SAAT = new Intl.DateTimeFormat('tr-TR', { hour: '2-digit', minute: '2-digit' });
const TARIH = new Intl.DateTimeFormat('tr-TR', { weekday: 'long', day: 'numeric', month: 'long' });
