/* ---------- JSON arrays in pieces ---------- */

// Splits the text of a JSON array, fed in pieces of any size, into the texts of its
// elements, each exactly as it stands in the text: a large stored list can then be read
// a little at a time, and an element whose text did not change need not be parsed at all.
// Only the structure is checked here (brackets, commas, strings); the caller parses the
// elements, so every text JSON.parse rejects is rejected by the one or the other.
//   ekle(parca, hedef) appends the elements completed by this piece to hedef;
//   bitir() is true when the text was one whole array with nothing after it.
const D_BAS = 0,
  D_ILK = 1,
  D_ELEMAN = 2,
  D_SONRA = 3,
  D_VIRGUL = 4,
  D_SON = 5,
  D_BOZUK = 6;
function jsonBosluk(c) {
  return c === 32 || c === 10 || c === 13 || c === 9;
}

function diziBolucu() {
  let durum = D_BAS;
  let tampon = ''; // the unfinished element's text so far
  let tur = 0; // of the element: 1 object or array, 2 string, 3 number or word
  let derinlik = 0,
    dizgide = false;

  // Index of the quote that closes a string whose text goes on at i; -1 when not in t yet.
  function dizgiSonu(t, i) {
    for (let j = t.indexOf('"', i); j >= 0; j = t.indexOf('"', j + 1)) {
      let k = j - 1;
      while (t.charCodeAt(k) === 92) k--;
      if ((j - k) % 2 === 1) return j; // an even number of backslashes before it
    }
    return -1;
  }

  function ekle(parca, hedef) {
    if (durum === D_BOZUK) return;
    const t = tampon ? tampon + parca : parca;
    const n = t.length;
    let i = tampon.length;
    let bas = 0;
    while (i < n) {
      const c = t.charCodeAt(i);
      if (durum === D_ELEMAN) {
        if (dizgide) {
          const j = dizgiSonu(t, i);
          if (j < 0) {
            i = n;
            break;
          }
          dizgide = false;
          i = j + 1;
          if (tur === 2) {
            hedef.push(t.slice(bas, i));
            durum = D_SONRA;
          }
          continue;
        }
        if (tur === 1) {
          if (c === 34) dizgide = true;
          else if (c === 123 || c === 91) derinlik++;
          else if ((c === 125 || c === 93) && --derinlik === 0) {
            hedef.push(t.slice(bas, i + 1));
            durum = D_SONRA;
          }
          i++;
          continue;
        }
        // A number or a word ends where the next element or the array's end begins; one
        // with anything else in it fails the caller's parse.
        if (jsonBosluk(c) || c === 44 || c === 93) {
          hedef.push(t.slice(bas, i));
          durum = D_SONRA;
          continue;
        }
        i++;
        continue;
      }
      i++;
      if (jsonBosluk(c)) continue;
      if (durum === D_BAS) {
        if (c !== 91) {
          durum = D_BOZUK;
          return;
        }
        durum = D_ILK;
      } else if (durum === D_ILK || durum === D_VIRGUL) {
        if (c === 93 && durum === D_ILK) {
          durum = D_SON;
          continue;
        }
        if (c === 93 || c === 44 || c === 125 || c === 58) {
          durum = D_BOZUK;
          return;
        }
        durum = D_ELEMAN;
        bas = i - 1;
        tur = c === 123 || c === 91 ? 1 : c === 34 ? 2 : 3;
        derinlik = tur === 1 ? 1 : 0;
        dizgide = tur === 2;
      } else if (durum === D_SONRA) {
        if (c === 44) durum = D_VIRGUL;
        else if (c === 93) durum = D_SON;
        else {
          durum = D_BOZUK;
          return;
        }
      } else {
        durum = D_BOZUK; // anything after the array's end
        return;
      }
    }
    tampon = durum === D_ELEMAN ? t.slice(bas) : '';
  }

  return {
    ekle: ekle,
    bitir() {
      return durum === D_SON;
    },
  };
}
