/* ---------- searching with or without Turkish letters ---------- */

// Many shop keyboards and hands type without the Turkish letters: searches compare texts
// folded on both sides, lower-cased by the Turkish rules (so I and İ both end as i) and
// with ç ğ ı ö ş ü â î û written c g i o s u a i u. Folding keeps the length of a text
// lower-cased by kucuk, so a place in one is the same place in the other. The page that
// includes this file gives it kucuk.
const KATLA_HARF = { ç: 'c', ğ: 'g', ı: 'i', ö: 'o', ş: 's', ü: 'u', â: 'a', î: 'i', û: 'u' };
const KATLA_DESEN = /[çğıöşüâîû]/g;
const KATLA_VAR = /[çğıöşüâîû]/;
// Letters written as a base and a combining mark (some programs store ç as c and U+0327).
const BIRLESEN_ISARET = /[\u0300-\u036f]/;

function katlaHarf(c) {
  return KATLA_HARF[c];
}

// A text already lower-cased by kucuk, folded.
function katlaKucuk(k) {
  return KATLA_VAR.test(k) ? k.replace(KATLA_DESEN, katlaHarf) : k;
}

function katla(v) {
  let k = kucuk(v);
  if (BIRLESEN_ISARET.test(k)) k = kucuk(k.normalize('NFC')).replace(/i\u0307/g, 'i');
  return katlaKucuk(k);
}

// How well a search finds a record by its texts `alanlar`, its name first: 0 the name is the
// search exactly, 1 the name is it once both are folded, 2 the texts joined by spaces hold it
// as typed, 3 they hold it folded; -1 not at all. Lower ranks first.
function aramaHazirla(q) {
  const kucukQ = kucuk(yaziOf(q).trim());
  return { kucuk: kucukQ, katli: katla(kucukQ) };
}
function aramaDerecesi(a, alanlar) {
  if (!a.katli) return 3;
  const kucukler = alanlar.map((x) => kucuk(yaziOf(x)));
  const katlilar = kucukler.map(katlaKucuk);
  if (katlilar.join(' ').indexOf(a.katli) < 0) return -1;
  if (kucukler[0] === a.kucuk) return 0;
  if (katlilar[0] === a.katli) return 1;
  return kucukler.join(' ').indexOf(a.kucuk) >= 0 ? 2 : 3;
}

function yaziOf(v) {
  return v === null || v === undefined ? '' : String(v);
}
