'use strict';
// An unattended kiosk: VELTO started outside its install folder, with nobody to answer its
// installation question, opens by itself and scans; its start-at-login entry, as the
// backend writes it, goes again when the program is removed.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('../lib/sistem');
const { tarayiciAc } = require('../lib/tarayici-tuslari');

const ekranYok = !s.ekranVar() ? 'no display' : false;
const atla = ekranYok || (!s.programVar('VELTO') ? 'VELTO is not built' : false);
const DENEME = 'zelka_kabuk_deneme';
const atlaOturum = atla || (!s.programVar(DENEME) ? `${DENEME} is not built` : false);

// The kiosk as a shop copies it somewhere: not in its install folder.
function indir(d) {
  const dosya = path.join(d.kok, 'indirilen', 'VELTO');
  fs.mkdirSync(path.dirname(dosya), { recursive: true });
  fs.copyFileSync(path.join(s.BIN, 'VELTO'), dosya);
  fs.chmodSync(dosya, 0o755);
  return dosya;
}

test('VELTO outside its folder opens by itself when nobody answers the installation question, and scans',
  { skip: atla, timeout: 240000 }, async (t) => {
    const d = s.kullaniciHazirla('velto');
    fs.mkdirSync(d.veri, { recursive: true });
    fs.writeFileSync(path.join(d.veri, 'urunler.json'), JSON.stringify([
      { id: 'a1', barkod: '8690000000005', ad: 'Gözetimsiz Süt', fiyat: 42.5, eski: 0, birim: 'lt', miktar: 1 },
    ]));
    const program = indir(d);
    const p = s.baslat(d, program);
    let tarayici = null;
    t.after(() => tarayici && tarayici.kapat());
    await s.programla(t, d, p, async () => {
      // The question comes, and nobody answers it.
      const soru = await s.bekleKadar(() => s.pencereler('VELTO').find((id) => s.baslik(id) === 'VELTO Kiosk Kurulum'),
        { ne: 'the installation question', sure: 60000, aralik: 50 });
      const pencere = await s.pencereBekle('ZELKA.velto', { sure: 120000 });
      assert.ok(!s.pencereler('VELTO').includes(soru), 'the question closed itself');
      assert.equal(fs.existsSync(path.join(d.yerel, 'Programs', 'ZELKA-velto')), false, 'nothing was installed');
      await s.bekleKadar(() => s.tamEkranMi(pencere), { sure: 60000, ne: 'full screen' });

      // And the kiosk works: a scan is counted.
      const dosya = path.join(d.veri, 'fiyat-istatistik.json');
      const sayildi = () => {
        try { return (JSON.parse(fs.readFileSync(dosya, 'utf8')).o || {})['8690000000005'] >= 1; } catch { return false; }
      };
      await s.cizildiBekle(pencere);
      s.odakla(pencere);
      tarayici = tarayiciAc();
      const son = Date.now() + 60000;
      while (!sayildi() && Date.now() < son) {
        await tarayici.tara('8690000000005');
        await s.bekleKadar(sayildi, { sure: 4000, ne: 'the scan counted' }).catch(() => {});
      }
      assert.ok(sayildi(), 'the scan was counted');
    });
  });

test('the start-at-login entry is a desktop entry in the autostart folder, and removing VELTO removes it',
  { skip: atlaOturum, timeout: 180000 }, async (t) => {
    await s.kullaniciyla(t, async (d, surecler) => {
      const kurulu = path.join(d.yerel, 'Programs', 'ZELKA-velto', 'VELTO');
      s.kuruluYap(d, 'velto');
      fs.copyFileSync(path.join(s.BIN, 'VELTO'), kurulu);
      const girdi = path.join(d.env.XDG_CONFIG_HOME, 'autostart', 'VELTO Kiosk.desktop');

      // The backend writes the entry and reads it back.
      const p = s.baslat(d, DENEME, ['about:blank']);
      surecler.push(p);
      await p.satirBekle(/^HAZIR$/);
      const cevap = async (komut) => {
        const once = p.satirlar.length;
        p.komut(komut);
        return s.bekleKadar(() => p.satirlar.slice(once).find((l) => l.startsWith('OTURUM ')), { ne: komut });
      };
      assert.equal(await cevap(`oturum var VELTO Kiosk`), 'OTURUM var 0');
      assert.equal(await cevap(`oturum yaz VELTO Kiosk|${kurulu}`), 'OTURUM tamam');
      assert.equal(await cevap(`oturum var VELTO Kiosk`), 'OTURUM var 1');
      const metin = fs.readFileSync(girdi, 'utf8');
      assert.match(metin, /^\[Desktop Entry\]\nType=Application\n/);
      assert.match(metin, /^Name=VELTO Kiosk$/m);
      assert.equal(metin.match(/^Exec=(.*)$/m)[1], `"${kurulu}"`);
      assert.match(metin, /^X-GNOME-Autostart-enabled=true$/m);

      // Removed with the program: its final message is answered, and the entry is gone.
      const kaldir = s.baslat(d, kurulu, ['--kaldir']);
      surecler.push(kaldir);
      const mesaj = await s.bekleKadar(() => s.pencereler('VELTO').find((id) => s.baslik(id) === 'VELTO Kiosk'),
        { ne: 'the removal message', sure: 60000 });
      assert.equal(fs.existsSync(girdi), false, 'the entry went before the message');
      s.odakla(mesaj);
      s.tuslar('Return');
      assert.deepEqual(await kaldir.bitti, { kod: 0, sinyal: null });
      assert.equal(await cevap(`oturum var VELTO Kiosk`), 'OTURUM var 0');
    });
  });
