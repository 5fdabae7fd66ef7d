/* ---------- splitting delimited text into rows and fields ---------- */

const SEKME = 9,
  NOKTALI_VIRGUL = 59,
  VIRGUL = 44,
  TIRNAK = 34,
  LF = 10,
  CR = 13;

function ayracSec(s) {
  let sekme = 0,
    nv = 0,
    v = 0;
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    if (c === LF || c === CR) break;
    if (c === SEKME) sekme++;
    else if (c === NOKTALI_VIRGUL) nv++;
    else if (c === VIRGUL) v++;
  }
  if (sekme >= nv && sekme >= v) return SEKME; // also when none of them is there
  return nv >= v ? NOKTALI_VIRGUL : VIRGUL;
}

// The white space that String.prototype.trim removes.
function boslukMu(c) {
  if (c > 32 && c < 160) return false; // letters, digits and signs: nearly every character
  return (
    c === 32 ||
    (c >= 9 && c <= 13) ||
    c === 160 ||
    c === 5760 ||
    (c >= 8192 && c <= 8202) ||
    c === 8232 ||
    c === 8233 ||
    c === 8239 ||
    c === 8287 ||
    c === 12288 ||
    c === 65279
  );
}

// One split row, kept as positions in the text so that cells that are read as numbers
// never become strings. Field k is s[bas[k], son[k]) unless quotes made it a built text
// ozel[k]. The object is reused from row to row.
class Satir {
  constructor(s) {
    this.s = s;
    this.n = 0;
    this.a = this.b = this.h = 0;
    this.bas = [];
    this.son = [];
    this.ozel = [];
  }

  metin(k) {
    const o = this.ozel[k];
    return o !== null ? o : this.s.slice(this.bas[k], this.son[k]);
  }

  dizi() {
    const d = new Array(this.n);
    for (let k = 0; k < this.n; k++) d[k] = this.metin(k);
    return d;
  }

  // A row survives when some field holds more than white space.
  doluMu() {
    for (let k = 0; k < this.n; k++) {
      const o = this.ozel[k];
      if (o !== null) {
        if (o.trim() !== '') return true;
        continue;
      }
      for (let i = this.bas[k], son = this.son[k]; i < son; i++) {
        if (!boslukMu(this.s.charCodeAt(i))) return true;
      }
    }
    return false;
  }

  // Trimmed text of field k; empty for a column the row does not reach.
  hucre(k) {
    if (k < 0 || k >= this.n) return '';
    const o = this.ozel[k];
    if (o !== null) return o.trim();
    const s = this.s;
    let a = this.bas[k],
      b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    return a === b ? '' : s.slice(a, b);
  }

  // Field k as the text an export was made from: the apostrophes that defused it (csvDeger)
  // taken off the field without its leading white space, then trimmed as any field is (a
  // defused tab at the end is part of the text until then).
  metinGeri(k) {
    const t = this.hucre(k);
    if (t.indexOf("'") < 0) return t;
    const m = this.metin(k);
    let a = 0;
    while (a < m.length && boslukMu(m.charCodeAt(a))) a++;
    return formulGeri(m.slice(a)).trim();
  }

  // Trims plain field k to this.a..this.b and hashes it into this.h, so that a text seen
  // before is found in a table without being cut out again; false for a quoted field, or
  // (kesme) one holding an apostrophe that metinGeri may take off: those go the long way.
  ozetle(k, kesme) {
    if (k < 0 || k >= this.n || this.ozel[k] !== null) return false;
    const s = this.s;
    let a = this.bas[k],
      b = this.son[k],
      h = 0;
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    for (let i = a; i < b; i++) {
      const c = s.charCodeAt(i);
      if (kesme && c === 39) return false;
      h = (h * 31 + c) | 0;
    }
    this.a = a;
    this.b = b;
    this.h = h ^ (b - a);
    return true;
  }

  // Whether text t is the text this.a..this.b.
  ayni(t) {
    return t.length === this.b - this.a && this.s.startsWith(t, this.a);
  }

  // metinGeri(k) as the string table d (tekil) keeps for that text.
  tekilGeri(k, d) {
    if (!this.ozetle(k, true)) return tekil(d, this.metinGeri(k));
    const v = d.get(this.h);
    if (v !== undefined && this.ayni(v)) return v;
    const t = this.s.slice(this.a, this.b);
    if (v === undefined && d.size < 4096) d.set(this.h, t);
    return t;
  }

  // birimCoz of field k's trimmed text, kept in table d for each text seen.
  birim(k, d) {
    if (!this.ozetle(k, false)) return birimOku(d, this.hucre(k));
    const v = d.get(this.h);
    if (v !== undefined && this.ayni(v[0])) return v[1];
    const t = this.s.slice(this.a, this.b);
    const birim = birimCoz(t);
    if (v === undefined && d.size < 4096) d.set(this.h, [t, birim]);
    return birim;
  }

  // Field k read with sayi, straight from the text when it has a common plain form.
  sayi(k) {
    if (k < 0 || k >= this.n) return 0;
    const o = this.ozel[k];
    if (o !== null) return sayi(o.trim());
    const s = this.s;
    let a = this.bas[k],
      b = this.son[k];
    while (a < b && boslukMu(s.charCodeAt(a))) a++;
    while (b > a && boslukMu(s.charCodeAt(b - 1))) b--;
    if (a === b) return 0;
    if (b - a < 16) {
      const h = sayiKisa(s, a, b);
      if (h >= 0) return h;
    }
    return sayi(s.slice(a, b));
  }

  ekle(a, b, ozel) {
    const k = this.n++;
    this.bas[k] = a;
    this.son[k] = b;
    this.ozel[k] = ozel;
  }
}

// Walks the text once. A row without quotes is cut at each delimiter found with indexOf,
// one search per field, which the engine scans faster than a loop over character codes; the
// next line break and quote are remembered until the walk passes them, so every search stays
// linear. Where a quote stands, the characters up to the next special one are read in a
// loop. Fields are cut out between special characters, never built up character by
// character. satirVar gets each surviving row; the row object is reused afterwards.
function csvGez(metin, satirVar) {
  let s = metin === null || metin === undefined ? '' : String(metin);
  if (s.charCodeAt(0) === 0xfeff) s = s.slice(1);
  const n = s.length;
  const ayrac = ayracSec(s);
  const ayracMetni = String.fromCharCode(ayrac);
  const satir = new Satir(s);
  let alan = ''; // text gathered for the field before the current run (after quotes)
  let parcali = false;
  let i = 0; // start of the current unquoted run
  let sA = -1,
    sL = -1,
    sC = -1,
    sT = -1; // next delimiter, LF, CR, quote at or after i
  for (;;) {
    if (sL < i) {
      sL = s.indexOf('\n', i);
      if (sL < 0) sL = n;
    }
    if (sC < i) {
      sC = s.indexOf('\r', i);
      if (sC < 0) sC = n;
    }
    if (sT < i) {
      sT = s.indexOf('"', i);
      if (sT < 0) sT = n;
    }
    const son = sL < sC ? sL : sC; // the end of this row
    if (!parcali && sT > son) {
      // No quote before the row's end: its fields end at its delimiters and at its end.
      for (;;) {
        if (sA < i) {
          sA = s.indexOf(ayracMetni, i);
          if (sA < 0) sA = n;
        }
        if (sA >= son) break;
        satir.ekle(i, sA, null);
        i = sA + 1;
      }
      satir.ekle(i, son, null);
      i = son + 1;
      if (son === sC && sL === i) i++; // CR LF is one line break
      if (satir.doluMu()) satirVar(satir);
      satir.n = 0;
      continue;
    }
    let j = i,
      c = 0;
    while (j < n) {
      c = s.charCodeAt(j);
      if (c === ayrac || c === LF || c === CR || c === TIRNAK) break;
      j++;
    }
    if (j >= n) break;
    if (c === TIRNAK) {
      // Quoted section: runs to the next lone quote; a doubled quote stands for one.
      alan += s.slice(i, j);
      parcali = true;
      let k = j + 1;
      for (;;) {
        const q = s.indexOf('"', k);
        if (q < 0) {
          alan += s.slice(k);
          k = n;
          break;
        }
        alan += s.slice(k, q);
        if (s.charCodeAt(q + 1) === TIRNAK) {
          alan += '"';
          k = q + 2;
          continue;
        }
        k = q + 1;
        break;
      }
      i = k;
      if (i >= n) break;
      continue;
    }
    satir.ekle(i, j, parcali ? alan + s.slice(i, j) : null);
    alan = '';
    parcali = false;
    i = j + 1;
    if (c !== ayrac) {
      if (c === CR && s.charCodeAt(i) === LF) i++; // CR LF is one line break
      if (satir.doluMu()) satirVar(satir);
      satir.n = 0;
    }
  }
  satir.ekle(i, n, parcali ? alan + s.slice(i, n) : null);
  if (satir.doluMu()) satirVar(satir);
}

function csv(metin) {
  const satirlar = [];
  csvGez(metin, (satir) => satirlar.push(satir.dizi()));
  return satirlar;
}
