// The launcher's installation and removal: the copy, the icons, the shortcut plan, the
// uninstall entry, the results and the removal steps, against the fake platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "install/kurulum.hpp"
#include "install/plan.hpp"
#include "kurulum_ortam.hpp"
#include "temel/gomulu.hpp"
#include "temel/katalog.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

struct Beklenen {
    fs::path dosya;
    std::string argumanlar;
    std::string simge;
    std::string aciklama;
    std::string kimlik;
};

}  // namespace

class BaslaticiKurulumTest : public KurulumTest {
protected:
    fs::path exe() const { return kurulum() / "ZELKA.exe"; }
    void planiDenetle(const std::vector<platform::Kisayol>& v, const std::vector<Beklenen>& beklenen) {
        ASSERT_EQ(v.size(), beklenen.size());
        for (size_t i = 0; i < v.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(v[i].dosya, beklenen[i].dosya);
            EXPECT_EQ(v[i].hedef, exe());
            EXPECT_EQ(kisayolKlasoru(v[i]), kurulum());
            EXPECT_EQ(v[i].argumanlar, beklenen[i].argumanlar);
            EXPECT_EQ(v[i].simge, kurulum() / "simge" / beklenen[i].simge);
            EXPECT_EQ(v[i].aciklama, beklenen[i].aciklama);
            EXPECT_EQ(v[i].kimlik, beklenen[i].kimlik);
        }
    }
    std::vector<Beklenen> menuVeMasaustu() const {
        std::vector<Beklenen> b{
            {menu() / "ZELKA Masaüstü", "", "zelka.ico", "ZELKA ekosistem uygulamaları", "ZELKA.Masaustu"},
            {masa() / "ZELKA Masaüstü", "", "zelka.ico", "ZELKA ekosistem uygulamaları", "ZELKA.Masaustu"},
        };
        for (const auto& e : uygulamalar())
            b.push_back({menu() / e.Ad, "--uygulama " + e.Anahtar, e.Anahtar + ".ico", e.Aciklama,
                         "ZELKA.Masaustu." + e.Anahtar});
        return b;
    }
    Beklenen masaustunde(const std::string& anahtar) const {
        const uygulama* e = bul(uygulamalar(), anahtar);
        return {masa() / e->Ad, "--uygulama " + anahtar, anahtar + ".ico", e->Aciklama, "ZELKA.Masaustu." + anahtar};
    }
};

TEST_F(BaslaticiKurulumTest, FromADownloadedCopy) {
    const auto r = kurulumYap({"palon", "yok", "tarsel", "PALON", "zelka", "palon"});
    ASSERT_FALSE(r.hata) << r.hata->metin;
    EXPECT_EQ(r.yol, exe());
    EXPECT_EQ(kur({}).value(), exe());

    // The copy, byte for byte, renamed into place.
    EXPECT_EQ(oku(exe()), "MZ indirilen kopya");
    EXPECT_EQ(adlar(kurulum()), (std::vector<std::string>{"ZELKA.exe", "simge"}));
    // Every .ico of the icon set, and nothing else.
    std::vector<std::string> simgeler;
    for (auto ad : gomulu::adlar())
        if (ad.starts_with("simge/") && ad.ends_with(".ico")) simgeler.emplace_back(ad.substr(6));
    std::sort(simgeler.begin(), simgeler.end());
    EXPECT_EQ(simgeler.size(), 13u);
    EXPECT_EQ(adlar(kurulum() / "simge"), simgeler);
    EXPECT_EQ(oku(kurulum() / "simge" / "orben.ico"), std::string(*gomulu::dosya("simge/orben.ico")));
    EXPECT_TRUE(fs::is_directory(menu()));

    // Start menu: the launcher and the eleven applications; the desktop: the launcher and the
    // chosen web applications in the order given, a repeated key twice, others skipped.
    ASSERT_EQ(d().kisayolCagrilari.size(), 2u);
    auto beklenen = menuVeMasaustu();
    for (const char* a : {"palon", "zelka", "palon"}) beklenen.push_back(masaustunde(a));
    planiDenetle(d().kisayolCagrilari[0], beklenen);
    EXPECT_EQ(d().kisayolCagrilari[0].size(), 2u + 11u + 3u);

    ASSERT_EQ(d().kayitlar.size(), 2u);
    const auto& k = d().kayitlar[0];
    EXPECT_EQ(k.anahtar, "ZELKA-Masaustu");
    EXPECT_EQ(k.DisplayName, "ZELKA Masaüstü");
    EXPECT_EQ(k.DisplayVersion, "1.1.0");
    EXPECT_EQ(k.Publisher, "ZELKA");
    EXPECT_EQ(k.DisplayIcon, kurulum() / "simge" / "zelka.ico");
    EXPECT_EQ(k.kurulu, exe());
    EXPECT_FALSE(k.URLInfoAbout.has_value());
    ASSERT_EQ(k.menuKisayollari.size(), 1u);
    EXPECT_EQ(k.menuKisayollari[0].dosya, menu() / "ZELKA Masaüstü");
    EXPECT_EQ(k.menuKisayollari[0].kimlik, "ZELKA.Masaustu");
}

TEST_F(BaslaticiKurulumTest, NoKeysNoDesktopApplications) {
    ASSERT_TRUE(kur({}));
    planiDenetle(d().kisayolCagrilari.at(0), menuVeMasaustu());
    // Only web-application keys count; the local programs are never in that catalogue.
    sahte::durum().kisayolCagrilari.clear();
    ASSERT_TRUE(kur({"velto", "tarsel", "Orben", " orben", ""}));
    planiDenetle(d().kisayolCagrilari.at(0), menuVeMasaustu());
}

TEST_F(BaslaticiKurulumTest, DesktopFallsBackToOneDrive) {
    fs::remove(masa());
    ASSERT_TRUE(kur({"orben"}));
    const auto& v = d().kisayolCagrilari.at(0);
    EXPECT_EQ(v[1].dosya, profil / "OneDrive" / "Desktop" / "ZELKA Masaüstü");
    EXPECT_EQ(v.back().dosya, profil / "OneDrive" / "Desktop" / "ORBEN");
}

TEST_F(BaslaticiKurulumTest, AFailedInstallationTakesBackWhatItMade) {
    // Each failure after the copy leaves the user's folders exactly as they were, with no
    // uninstall entry, and says why.
    struct {
        const char* ad;
        std::function<void()> hazirla;
        std::string hata;
    } durumlar[] = {
        {"shortcut script", [&] { d().kisayolHatasi = "exit status 1"; }, "kısayollar oluşturulamadı: exit status 1"},
        {"uninstall entry", [&] { d().kayitHatasi = "exit status 5"; }, "kaldırma kaydı yazılamadı: exit status 5"},
        // The desktop cannot be made: a file stands where its parent folder goes.
        {"desktop folder",
         [&] {
             fs::remove(masa());
             koy(profil / "OneDrive", "dosya");
         },
         "kısayollar oluşturulamadı: "},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        sahte::sifirla();
        d().ortam["LOCALAPPDATA"] = (profil / "AppData" / "Local").string();
        d().ortam["APPDATA"] = (profil / "AppData" / "Roaming").string();
        d().ortam["USERPROFILE"] = profil.string();
        d().ev = profil;
        d().exe = profil / "Downloads" / "ZELKA.exe";
        c.hazirla();
        const auto once = hepsi();
        const auto r = kurulumYap({"orben"});
        ASSERT_TRUE(r.hata);
        EXPECT_EQ(r.hata->metin.rfind(c.hata, 0), 0u) << r.hata->metin;
        EXPECT_TRUE(r.yol.empty());
        EXPECT_EQ(hepsi(), once);
        EXPECT_TRUE(d().mevcutKayitlar.empty());
        fs::remove(profil / "OneDrive");
        fs::create_directories(masa());
    }
}

TEST_F(BaslaticiKurulumTest, AFailedUpdateKeepsTheEarlierInstallation) {
    ASSERT_TRUE(kur({"orben"}));
    const auto kurulu = adlar(kurulum());
    const auto menudekiler = adlar(menu());
    d().kisayolHatasi = "exit status 1";
    EXPECT_FALSE(kur({"orben", "palon"}));
    EXPECT_EQ(adlar(kurulum()), kurulu);
    EXPECT_EQ(adlar(menu()), menudekiler);
    EXPECT_EQ(adlar(masa()), (std::vector<std::string>{"ORBEN.lnk", "ZELKA Masaüstü.lnk"}));
    EXPECT_TRUE(d().mevcutKayitlar.contains("ZELKA-Masaustu"));
}

TEST_F(BaslaticiKurulumTest, AMissingDesktopIsMade) {
    fs::remove(masa());
    ASSERT_TRUE(kur({"orben"}));
    EXPECT_EQ(adlar(profil / "OneDrive" / "Desktop"), (std::vector<std::string>{"ORBEN.lnk", "ZELKA Masaüstü.lnk"}));
}

TEST_F(BaslaticiKurulumTest, TheInstalledCopyInstallingItselfCopiesNothing) {
    koy(exe(), "MZ kurulu kopya");
    // The same file under other letter case, as Windows names it.
    d().exe = yerel() / "programs" / "zelka" / "ZELKA.EXE";
    ASSERT_TRUE(kur({"lms"}));
    EXPECT_EQ(oku(exe()), "MZ kurulu kopya");
    EXPECT_FALSE(fs::exists(kurulum() / "ZELKA.exe.yeni"));
    EXPECT_TRUE(fs::exists(kurulum() / "simge" / "lms.ico"));
    EXPECT_EQ(d().kisayolCagrilari.at(0).size(), 14u);
    EXPECT_EQ(d().kayitlar.size(), 1u);
}

TEST_F(BaslaticiKurulumTest, AnotherFileThatDiffersOnlyInCaseIsCopied) {
    // On a case-sensitive file system these are two files: the installed one is replaced.
    koy(exe(), "MZ eski kurulum");
    d().exe = kurulum() / "zelka.exe";
    koy(*d().exe, "MZ yeni sürüm");
    ASSERT_TRUE(kur({}));
    EXPECT_EQ(oku(exe()), "MZ yeni sürüm");
}

TEST_F(BaslaticiKurulumTest, AgainOverAnInstalledCopyReplacesIt) {
    koy(exe(), "MZ eski");
    ASSERT_TRUE(kur({}));
    EXPECT_EQ(oku(exe()), "MZ indirilen kopya");
    EXPECT_FALSE(fs::exists(kurulum() / "ZELKA.exe.yeni"));
}

TEST_F(BaslaticiKurulumTest, FailuresBeforeAndDuringTheCopy) {
    // The running program cannot be read.
    d().exe = profil / "Downloads" / "yok.exe";
    auto r = kurulumYap({});
    ASSERT_TRUE(r.hata);
    EXPECT_TRUE(r.yol.empty());
    EXPECT_NE(r.hata->metin.find("yok.exe"), std::string::npos) << r.hata->metin;
    EXPECT_TRUE(d().kisayolCagrilari.empty());

    // The rename fails (a folder stands where the program goes): the new copy stays behind.
    d().exe = profil / "Downloads" / "ZELKA.exe";
    fs::create_directories(exe() / "dolu");
    r = kurulumYap({});
    ASSERT_TRUE(r.hata);
    EXPECT_TRUE(r.yol.empty());
    EXPECT_EQ(oku(kurulum() / "ZELKA.exe.yeni"), "MZ indirilen kopya");
    EXPECT_TRUE(d().kisayolCagrilari.empty());
    EXPECT_FALSE(fs::exists(kurulum() / "simge" / "zelka.ico"));

    // The icon folder cannot be made.
    fs::remove_all(yerel());
    koy(yerel(), "bir dosya");
    r = kurulumYap({});
    ASSERT_TRUE(r.hata);
    EXPECT_TRUE(r.yol.empty());
    EXPECT_FALSE(r.hata->metin.empty());
    EXPECT_TRUE(d().kisayolCagrilari.empty());
    EXPECT_TRUE(d().kayitlar.empty());
}

TEST_F(BaslaticiKurulumTest, RemovalDeletesWhatTheInstallationMadeAndNothingElse) {
    ASSERT_TRUE(kur({"palon"}));
    koy(menu() / "DORVIK Büro.lnk", "lnk");  // an edition's shortcut in the shared folder
    koy(masa() / "DORVIK Büro.lnk", "lnk");
    koy(masa() / "Notlar.lnk", "lnk");
    koy(masa() / "ORBEN.lnk", "lnk");  // made by an earlier installation
    const fs::path veri = yerel() / "ZELKA" / "Veri" / "pencere-orben.json";
    koy(veri, "{}");

    kaldir();

    // The edition's shortcut, with its own removal, stays in the shared folder.
    EXPECT_EQ(adlar(menu()), std::vector<std::string>{"DORVIK Büro.lnk"});
    EXPECT_EQ(adlar(masa()), (std::vector<std::string>{"DORVIK Büro.lnk", "Notlar.lnk"}));
    EXPECT_EQ(d().silinenKayitlar, std::vector<std::string>{"ZELKA-Masaustu"});
    // The program and its icons, then the emptied folders, go after this process has ended.
    ASSERT_EQ(d().gecikmeliSilinenler.size(), 1u);
    const fs::path K = fs::canonical(kurulum());
    std::vector<fs::path> dosyalar{K / "ZELKA.exe"};
    for (const auto& s : simgeDosyalari()) dosyalar.push_back(K / "simge" / s);
    EXPECT_EQ(d().gecikmeliSilinenler[0].dosyalar, dosyalar);
    EXPECT_EQ(d().gecikmeliSilinenler[0].klasorler, (std::vector<fs::path>{K / "simge", K}));
    EXPECT_TRUE(fs::exists(exe()));
    EXPECT_EQ(oku(veri), "{}");
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "ZELKA Masaüstü");
    EXPECT_EQ(d().mesajlar[0].second,
              "ZELKA Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız "
              "yerden devam edersiniz.");
    gecikmeliSilmeleriYap();
    EXPECT_FALSE(fs::exists(kurulum()));
    EXPECT_EQ(adlar(yerel() / "Programs"), std::vector<std::string>{});
}

TEST_F(BaslaticiKurulumTest, RemovalLeavesTheUsersFilesAndTheirFolder) {
    ASSERT_TRUE(kur({}));
    koy(kurulum() / "notlar.txt", "benim");
    koy(kurulum() / "simge" / "benim.ico", "benim");
    koy(kurulum() / "ZELKA.exe.yeni", "MZ yarım kalan kopya");  // a failed update's, also ours
    kaldir();
    gecikmeliSilmeleriYap();
    EXPECT_EQ(adlar(kurulum()), (std::vector<std::string>{"notlar.txt", "simge"}));
    EXPECT_EQ(adlar(kurulum() / "simge"), std::vector<std::string>{"benim.ico"});
    EXPECT_EQ(oku(kurulum() / "notlar.txt"), "benim");
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second,
              kaldirmaMesaji() +
                  "\n\nProgram klasöründe kurulumun yapmadığı dosyalar da vardı: onlar ve klasör "
                  "yerinde kaldı.\n" +
                  kurulum().string());
}

// LOCALAPPDATA=. once made removal delete ./Programs/ZELKA under the working folder.
TEST_F(BaslaticiKurulumTest, ARelativeLocalFolderIsIgnored) {
    ASSERT_TRUE(kur({}));
    const fs::path calisma = kok / "calisma";
    koy(calisma / "Programs" / "ZELKA" / "ZELKA.exe", "kullanıcının dosyası");
    koy(calisma / "Programs" / "ZELKA" / "simge" / "zelka.ico", "kullanıcının resmi");
    const fs::path once = fs::current_path();
    fs::current_path(calisma);
    d().ortam["LOCALAPPDATA"] = ".";
    kaldir();
    gecikmeliSilmeleriYap();
    fs::current_path(once);
    EXPECT_EQ(oku(calisma / "Programs" / "ZELKA" / "ZELKA.exe"), "kullanıcının dosyası");
    EXPECT_EQ(oku(calisma / "Programs" / "ZELKA" / "simge" / "zelka.ico"), "kullanıcının resmi");
    // The home's installation is the one removed.
    EXPECT_FALSE(fs::exists(kurulum()));
}

TEST_F(BaslaticiKurulumTest, WithoutAHomeNothingIsTouchedAndTheUserIsTold) {
    ASSERT_TRUE(kur({}));
    const auto once = hepsi();
    for (int durum = 0; durum < 2; ++durum) {
        SCOPED_TRACE(durum);
        sahte::sifirla();
        d().ortam["APPDATA"] = (profil / "AppData" / "Roaming").string();
        d().ortam["USERPROFILE"] = profil.string();
        // No home and no LOCALAPPDATA, or only a relative one.
        if (durum == 1) d().ortam["LOCALAPPDATA"] = ".";
        d().ev.clear();
        kaldir();
        EXPECT_EQ(hepsi(), once);
        EXPECT_TRUE(d().silinenKayitlar.empty());
        EXPECT_TRUE(d().gecikmeliSilinenler.empty());
        ASSERT_EQ(d().mesajlar.size(), 1u);
        EXPECT_EQ(d().mesajlar[0].first, "ZELKA Masaüstü");
        EXPECT_EQ(d().mesajlar[0].second,
                  "ZELKA Masaüstü kaldırılamadı: kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil.\n\n"
                  "Hiçbir dosyaya dokunulmadı.");
        // Installing is refused the same way, before anything is made.
        const auto r = kurulumYap({});
        ASSERT_TRUE(r.hata);
        EXPECT_EQ(r.hata->metin, "kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil");
        EXPECT_EQ(hepsi(), once);
    }
}

TEST_F(BaslaticiKurulumTest, AProgramsFolderLinkedOutsideTheLocalFolderIsNotTouched) {
    const fs::path baska = kok / "baska-disk";
    koy(baska / "ZELKA" / "ZELKA.exe", "MZ başka bir yerdeki");
    koy(baska / "ZELKA" / "simge" / "zelka.ico", "resim");
    fs::create_directories(yerel());
    fs::create_directory_symlink(baska, yerel() / "Programs");
    kaldir();
    EXPECT_TRUE(d().gecikmeliSilinenler.empty());
    EXPECT_EQ(oku(baska / "ZELKA" / "ZELKA.exe"), "MZ başka bir yerdeki");
    EXPECT_EQ(oku(baska / "ZELKA" / "simge" / "zelka.ico"), "resim");
    EXPECT_EQ(d().silinenKayitlar, std::vector<std::string>{"ZELKA-Masaustu"});
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second,
              kaldirmaMesaji() +
                  "\n\nProgram klasörüne yerel klasörün dışına giden bir bağlantı üzerinden ulaşılıyor; ona "
                  "dokunulmadı.\n" +
                  kurulum().string());
}

TEST_F(BaslaticiKurulumTest, TheLastOneOutRemovesTheMenuFolder) {
    ASSERT_TRUE(kur({}));
    kaldir();
    EXPECT_FALSE(fs::exists(menu()));
    EXPECT_TRUE(fs::exists(menu().parent_path()));
}

TEST_F(BaslaticiKurulumTest, RemovalOfNothingStillSaysSo) {
    kaldir();
    EXPECT_EQ(d().silinenKayitlar.size(), 1u);
    // No program folder: nothing is left to delete after this process.
    EXPECT_TRUE(d().gecikmeliSilinenler.empty());
    EXPECT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second, kaldirmaMesaji());
}
