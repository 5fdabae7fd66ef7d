/* ---------- text helpers ---------- */

const ESC_TABLO = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
const ESC_DESEN = /[&<>"']/g;
const ESC_VAR = /[&<>"']/;
function escKarakter(c) {
  return ESC_TABLO[c];
}

function esc(v) {
  if (v === null || v === undefined) return '';
  const s = String(v);
  return ESC_VAR.test(s) ? s.replace(ESC_DESEN, escKarakter) : s;
}

// Plain ASCII without a capital I lower-cases the same under Turkish rules; skip the locale call then.
const TR_OZEL = /[I\u0080-\uffff]/;
function kucuk(v) {
  if (v === null || v === undefined) return '';
  const s = String(v);
  return TR_OZEL.test(s) ? s.toLocaleLowerCase('tr-TR') : s.toLowerCase();
}
