#include "app/baslat.hpp"

#include <algorithm>

#include "local/yerel_pencere.hpp"
#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "shell/baslangic_hatasi.hpp"
#include "shell/karakter.hpp"
#include "shell/teshis.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

void calismaZamaniMesaji() {
    platform::mesaj(std::string(yapi::URUN),
                    "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı."
                    "\n\nWindows 10/11'de genellikle kuruludur. Kurmak için:\n" +
                        indirmeAdresi());
    platform::adresAc(indirmeAdresi());
}

// Where the user finds the right loader file, for the two messages below.
const std::string YUKLEYICI_KAYNAGI =
    "Bu dosya Microsoft'un WebView2 SDK'sındadır: NuGet paketi Microsoft.Web.WebView2, içindeki "
    "build\\native\\x64\\WebView2Loader.dll dosyası (BENIOKU.txt adım adım anlatır).";

// The runtime may well be installed: what is missing is the program's own file, which a
// download page cannot bring back.
void yukleyiciMesaji() {
    platform::mesaj(std::string(yapi::URUN),
                    "Programın kendi dosyası WebView2Loader.dll bulunamadı.\n\n" + YUKLEYICI_KAYNAGI +
                        "\n\nDosyayı programın yanına koyun ya da programı, bu dosyayı içeren paketten yeniden kurun.");
}

// A file of that name is there but cannot serve (the SDK's x86 copy, an unrelated DLL).
void yanlisYukleyiciMesaji(const std::string& kusur) {
    platform::mesaj(std::string(yapi::URUN), "Programın yanındaki WebView2Loader.dll dosyası yanlış türde: " + kusur +
                                                 ".\n\n" + YUKLEYICI_KAYNAGI +
                                                 "\n\nYanlış dosyanın yerine bu 64 bit (x64) kopyayı koyun.");
}

// What an unanswered question does, in whole seconds rounded up.
std::string sureNotu(std::optional<std::chrono::milliseconds> sure) {
    if (!sure) return {};
    const auto saniye = std::max<long long>(1, (sure->count() + 999) / 1000);
    return "\nYanıt verilmezse " + std::to_string(saniye) + " saniye sonra kurulmadan açılır.";
}

// The name the program shows itself under: the edition's display name, else the product's.
std::string programAdi(std::string_view tekilAnahtar) {
    if (!tekilAnahtar.empty()) {
        const uygulama* e = bul(uygulamalar(), tekilAnahtar);
        if (!e) e = bul(yerelProgramlar(), tekilAnahtar);
        if (e) return gorunenAd(*e);
    }
    return std::string(yapi::URUN);
}

}  // namespace

std::string klasorYokMesaji(const Hata& h) {
    return "Program çalışamadı: " + h.metin + ".\n\nKullanıcı klasörü olmadan program hiçbir dosyaya dokunmaz.";
}

std::optional<std::chrono::milliseconds> kurulumSorusuSuresi(const uygulama& e) {
    if (!kioskMu(e)) return std::nullopt;
    return std::chrono::milliseconds(yapi::KIOSK_SORU_MS);
}

std::string kurulumSorusu(const uygulama& e) {
    const char* kaldirma = platform::kaldirmaYeri() == platform::KaldirmaYeri::ProgramListesi
                               ? "• Denetim Masası › Programlar'dan kaldırılabilir"
                               : "• Uygulama menüsünde kısayola sağ tıklayıp \"Kaldır\" ile kaldırılabilir";
    return gorunenAd(e) + " — " + e.Aciklama +
           "\n\nProgram bu bilgisayara kurulsun mu?\n\n"
           "• Başlat menüsü › ZELKA klasörüne ve masaüstüne kısayol eklenir\n"
           "• Yönetici izni gerekmez\n" +
           kaldirma + "\n\nHayır derseniz program kurulmadan bir kez açılır." + sureNotu(kurulumSorusuSuresi(e));
}

std::optional<int> tekilCalis(std::string_view tekilAnahtar, const std::vector<std::string>& argumanlar,
                              const Roller& roller) {
    if (tekilAnahtar.empty()) return std::nullopt;
    bool web = true;
    const uygulama* e = bul(uygulamalar(), tekilAnahtar);
    if (!e) {
        e = bul(yerelProgramlar(), tekilAnahtar);
        web = false;
    }
    if (!e) return std::nullopt;
    const std::string D = gorunenAd(*e);

    if (std::ranges::any_of(argumanlar, [](const std::string& a) { return kucukHarf(a) == "--kaldir"; })) {
        roller.tekilKaldir(*e);
        return 0;
    }

    const auto exe = platform::calisanDosya();
    const bool disarida = !exe || !ayniKlasor(exe->parent_path(), tekilKlasor(*e));
    // An installed copy without its uninstall entry is what a broken installation left:
    // offered again, so that it can be made whole.
    const bool kurulu = fileVar(tekilKlasor(*e) / tekilDosya(*e)) && platform::kaldirmaKaydiVar("ZELKA-" + e->Anahtar);
    if (disarida && !kurulu) {
        if (platform::soru(D + " Kurulum", kurulumSorusu(*e), kurulumSorusuSuresi(*e))) {
            auto kurulan = roller.tekilKur(*e);
            if (kurulan) {
                platform::mesaj(D, D + " kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz."
                                       "\n\nŞimdi açılıyor…");
                (void)platform::baslatProgram(*kurulan, {});
                return 0;
            }
            platform::mesaj(D, "Kurulum tamamlanamadı: " + kurulan.error().metin + "\n\nProgram kurulmadan açılacak.");
        }
    }

    platform::gorevCubuguKimligi("ZELKA." + e->Anahtar);
    const bool acildi = web ? roller.pencere(e->Anahtar, e->Adres, D, 1440, 900, true) : roller.yerelPencere(*e, D);
    return acildi ? 0 : 1;
}

int calistir(std::string_view tekilAnahtar, const std::vector<std::string>& argumanlar, const Roller& roller) {
    if (auto surum = platform::calismaZamaniSurumu(); !surum || surum->empty()) {
        if (platform::calismaZamaniYukleyicisiYok()) {
            if (!surum) teshis(surum.error().metin);  // the why, for whoever looks into it
            if (auto kusur = platform::calismaZamaniYukleyiciKusuru()) yanlisYukleyiciMesaji(*kusur);
            else yukleyiciMesaji();
        } else {
            calismaZamaniMesaji();
        }
        return 0;
    }
    // Every role keeps its files under the local folder. Without one the program would work
    // in whatever folder it was started from, and a removal would delete there.
    if (auto y = yerelBul(); !y) {
        platform::mesaj(programAdi(tekilAnahtar), klasorYokMesaji(y.error()));
        return 1;
    }
    if (auto durum = tekilCalis(tekilAnahtar, argumanlar, roller)) return *durum;

    for (size_t i = 0; i < argumanlar.size(); ++i) {
        const std::string a = kucukHarf(argumanlar[i]);
        if (a == "--kaldir") {
            roller.kaldir();
            return 0;
        }
        if (a == "--uygulama" && i + 1 < argumanlar.size()) {
            if (const uygulama* e = bul(uygulamalar(), kucukHarf(argumanlar[i + 1]))) {
                platform::gorevCubuguKimligi("ZELKA.Masaustu." + e->Anahtar);
                return roller.pencere(e->Anahtar, e->Adres, e->Ad, 1440, 900, true) ? 0 : 1;
            }
            // the key matched nothing: it is examined next as an ordinary argument
        }
    }
    platform::gorevCubuguKimligi("ZELKA.Masaustu");
    return roller.baslatici() ? 0 : 1;
}

}  // namespace zelka
