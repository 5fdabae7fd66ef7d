/* ================================================================
   Start-up
   ================================================================ */

// A large stored list takes seconds to read. An action on the whole list (adding a product,
// an import, an export) asked for meanwhile is done once the list is read, not on the part
// read so far, whose records would then be lost or doubled; its button says it waits. It
// is dropped when the dialog it belongs to was closed meanwhile.
async function okununca(dugmeSecici, dialogSecici, islem) {
  if (!acildi) {
    const dugme = $(dugmeSecici);
    if (dugme.classList.contains('bekliyor')) return;
    const yazi = dugme.textContent;
    dugme.classList.add('bekliyor');
    dugme.textContent = 'Liste okunuyor…';
    await ilkOkuma;
    dugme.classList.remove('bekliyor');
    dugme.textContent = yazi;
    if (dialogSecici && $(dialogSecici).hidden) return;
  }
  return islem();
}

// The stored records of a list read in full, with the ids of the places they stand at; a
// record without an id gets one here, reaching the store with the next save.
function okunanKayitlar({ metinler, kayitlar }) {
  const okunan = [],
    kimlikler = new Array(kayitlar.length);
  for (let i = 0; i < kayitlar.length; i++) {
    const u = kayitlar[i];
    if (!kayitMi(u)) continue; // not a product; the list stays usable
    if (!u.id) {
      okunanListe.kimliksiz.add(JSON.stringify(u));
      u.id = ZK.kimlik();
      dokunulan.add(u.id);
    } else kayitMetni.set(u, metinler[i]);
    kimlikler[i] = u.id;
    okunan.push(u);
  }
  okunanListe.kayitlar = { metinler, kimlikler };
  return okunan;
}

async function basla() {
  $('#sablon').innerHTML = SABLON.map((s) => '<option value="' + s.k + '">' + esc(s.ad) + '</option>').join('');
  // The settings are small: shown as soon as read, so that a control changed while the list
  // is still being read saves that change over the stored settings, not over the defaults.
  const ayarOkuma = ZK.oku('etiket-ayar').then((a) => {
    if (kayitMi(a)) ayar = Object.assign({}, AYAR_VARSAYILAN, a);
    ayarlariYansit();
  });
  try {
    const d = await listeOku('', ilkSatirlariGoster);
    if (d.okunan) {
      okunanListe.ozet = d.ozet;
      liste = okunanKayitlar(d.okunan);
    }
    await ayarOkuma;
  } finally {
    acildi = true;
    ilkOkumaBitti();
  }
  if (typeof window.zkSurum === 'function') {
    Promise.resolve(window.zkSurum()).then(
      (v) => {
        $('#hakkinda').textContent = ['TARSEL', metin(v), 'ZELKA ekosistemi'].filter((x) => x !== '').join(' · ');
      },
      () => {},
    );
  }
  ciz();
  takibiBaslat();
  // Ready the search texts while the clerk is still looking at the list.
  if (liste.length > 2000) setTimeout(aramaMetinleri, 300);
  setTimeout(() => baskiEkraniniHazirla(), 400);
}
basla();
