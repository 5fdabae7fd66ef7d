/* ---------- documents ---------- */

const ONEK = 'zk.';
const BEKLEME_MS = 350;
const bekleyen = Object.create(null); // document name -> pending timer

function yerelDepo() {
  return kok.localStorage;
}

// Calls a binding at once (so requests reach the host in call order); a binding that throws
// or rejects yields the failure value the host itself would give.
function hostCagir(cagri, basarisiz) {
  let sonuc;
  try {
    sonuc = cagri();
  } catch (e) {
    return Promise.resolve(basarisiz);
  }
  return Promise.resolve(sonuc).then(null, () => basarisiz);
}
