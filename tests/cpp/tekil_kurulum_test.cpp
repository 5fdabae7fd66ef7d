// Single-program editions: their folder, executable, icon, two shortcuts, uninstall entry
// and removal.
#include <gtest/gtest.h>

#include "install/kurulum.hpp"
#include "install/plan.hpp"
#include "kurulum_ortam.hpp"
#include "temel/gomulu.hpp"
#include "temel/katalog.hpp"

using namespace zelka;
namespace fs = std::filesystem;

class TekilKurulumTest : public KurulumTest {
protected:
    void SetUp() override {
        KurulumTest::SetUp();
        d().exe = profil / "Downloads" / "DORVIK.exe";
        koy(*d().exe, "MZ dorvik");
    }
    const uygulama& dorvik() const { return *bul(uygulamalar(), "dorvik"); }
    fs::path klasor(const std::string& anahtar) const { return yerel() / "Programs" / ("ZELKA-" + anahtar); }
};

TEST_F(TekilKurulumTest, DorvikEdition) {
    const auto r = tekilKurulumYap(dorvik());
    ASSERT_FALSE(r.hata) << r.hata->metin;
    const fs::path exe = klasor("dorvik") / "DORVIK.exe";
    EXPECT_EQ(r.yol, exe);
    EXPECT_EQ(oku(exe), "MZ dorvik");
    EXPECT_EQ(adlar(klasor("dorvik")), (std::vector<std::string>{"DORVIK.exe", "dorvik.ico"}));
    EXPECT_EQ(oku(klasor("dorvik") / "dorvik.ico"), std::string(*gomulu::dosya("simge/dorvik.ico")));
    EXPECT_TRUE(fs::is_directory(menu()));

    ASSERT_EQ(d().kisayolCagrilari.size(), 1u);
    const auto& v = d().kisayolCagrilari[0];
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].dosya, menu() / "DORVIK Büro");
    EXPECT_EQ(v[1].dosya, masa() / "DORVIK Büro");
    for (const auto& k : v) {
        EXPECT_EQ(k.hedef, exe);
        EXPECT_EQ(kisayolKlasoru(k), klasor("dorvik"));
        EXPECT_EQ(k.argumanlar, "");
        EXPECT_EQ(k.simge, klasor("dorvik") / "dorvik.ico");
        EXPECT_EQ(k.aciklama, "Mali müşavir bürosu yönetimi");
        EXPECT_EQ(k.kimlik, "ZELKA.dorvik");
    }

    ASSERT_EQ(d().kayitlar.size(), 1u);
    const auto& k = d().kayitlar[0];
    EXPECT_EQ(k.anahtar, "ZELKA-dorvik");
    EXPECT_EQ(k.DisplayName, "DORVIK Büro");
    EXPECT_EQ(k.DisplayVersion, "1.1.0");
    EXPECT_EQ(k.Publisher, "ZELKA");
    EXPECT_EQ(k.DisplayIcon, klasor("dorvik") / "dorvik.ico");
    EXPECT_EQ(k.kurulu, exe);
    EXPECT_EQ(k.URLInfoAbout, std::optional<std::string>(uygulamaAdresi("dorvik")));
    ASSERT_EQ(k.menuKisayollari.size(), 1u);
    EXPECT_EQ(k.menuKisayollari[0].dosya, menu() / "DORVIK Büro");
}

TEST_F(TekilKurulumTest, HyphenatedKeyWithoutAPicture) {
    const uygulama e{"ornek-kasa", "ÖRNEK Kasa", "Deneme", "", "İşletme"};
    const auto r = tekilKurulumYap(e);
    ASSERT_FALSE(r.hata) << r.hata->metin;
    EXPECT_EQ(r.yol, klasor("ornek-kasa") / "ORNEKKASA.exe");
    // No picture in the icon set: nothing written, but the shortcuts name the file all the same.
    EXPECT_EQ(adlar(klasor("ornek-kasa")), std::vector<std::string>{"ORNEKKASA.exe"});
    const auto& v = d().kisayolCagrilari.at(0);
    EXPECT_EQ(v.at(0).dosya, menu() / "ÖRNEK Kasa");
    EXPECT_EQ(v.at(0).simge, klasor("ornek-kasa") / "ornek-kasa.ico");
    EXPECT_EQ(v.at(0).kimlik, "ZELKA.ornek-kasa");
    EXPECT_EQ(d().kayitlar.at(0).anahtar, "ZELKA-ornek-kasa");
    EXPECT_EQ(d().kayitlar.at(0).URLInfoAbout, std::optional<std::string>(""));
}

TEST_F(TekilKurulumTest, LocalProgramEditionHasAnEmptyAddress) {
    const uygulama& tarsel = *bul(yerelProgramlar(), "tarsel");
    ASSERT_TRUE(tekilKur(tarsel));
    EXPECT_EQ(d().kayitlar.at(0).URLInfoAbout, std::optional<std::string>(""));
    EXPECT_EQ(d().kayitlar.at(0).DisplayName, "TARSEL");
    EXPECT_TRUE(fs::exists(klasor("tarsel") / "TARSEL.exe"));
    EXPECT_TRUE(fs::exists(klasor("tarsel") / "tarsel.ico"));
}

TEST_F(TekilKurulumTest, AFailureIsPassedOnAndEverythingTakenBack) {
    // The shortcut script's error as it is; the uninstall entry's with what failed. Either
    // way nothing of the edition is left, so that it is offered again next time.
    struct {
        const char* ad;
        bool kisayol;
        std::string hata;
    } durumlar[] = {
        {"shortcut script", true, "exit status 1"},
        {"uninstall entry", false, "kaldırma kaydı yazılamadı: exit status 1"},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        d().kisayolHatasi.reset();
        d().kayitHatasi.reset();
        (c.kisayol ? d().kisayolHatasi : d().kayitHatasi) = "exit status 1";
        const auto once = hepsi();
        const auto r = tekilKurulumYap(dorvik());
        ASSERT_TRUE(r.hata);
        EXPECT_EQ(r.hata->metin, c.hata);
        EXPECT_TRUE(r.yol.empty());
        EXPECT_EQ(hepsi(), once);
        EXPECT_FALSE(fs::exists(yerel() / "Programs"));
        EXPECT_FALSE(d().mevcutKayitlar.contains("ZELKA-dorvik"));
    }
}

TEST_F(TekilKurulumTest, AnotherEditionsFilesStayWhenThisOneFails) {
    const uygulama& tarsel = *bul(yerelProgramlar(), "tarsel");
    d().exe = profil / "Downloads" / "TARSEL.exe";
    koy(*d().exe, "MZ tarsel");
    ASSERT_TRUE(tekilKur(tarsel));
    d().exe = profil / "Downloads" / "DORVIK.exe";
    const auto once = hepsi();
    d().kayitHatasi = "exit status 1";
    EXPECT_FALSE(tekilKur(dorvik()));
    EXPECT_EQ(hepsi(), once);
    EXPECT_EQ(adlar(menu()), std::vector<std::string>{"TARSEL.lnk"});
}

TEST_F(TekilKurulumTest, FromItsOwnFolderNothingIsCopied) {
    koy(klasor("dorvik") / "DORVIK.exe", "MZ kurulu");
    d().exe = yerel() / "PROGRAMS" / "zelka-dorvik" / "dorvik.exe";
    ASSERT_TRUE(tekilKur(dorvik()));
    EXPECT_EQ(oku(klasor("dorvik") / "DORVIK.exe"), "MZ kurulu");
    EXPECT_EQ(d().kisayolCagrilari.size(), 1u);
    EXPECT_EQ(d().kayitlar.size(), 1u);
}

TEST_F(TekilKurulumTest, CopyFailureGivesNoPath) {
    d().exe = profil / "Downloads" / "yok.exe";
    const auto r = tekilKurulumYap(dorvik());
    ASSERT_TRUE(r.hata);
    EXPECT_TRUE(r.yol.empty());
    EXPECT_TRUE(d().kisayolCagrilari.empty());
}

TEST_F(TekilKurulumTest, AMissingDesktopIsMade) {
    fs::remove(masa());
    ASSERT_TRUE(tekilKur(dorvik()));
    EXPECT_EQ(adlar(profil / "OneDrive" / "Desktop"), std::vector<std::string>{"DORVIK Büro.lnk"});
    EXPECT_TRUE(d().mevcutKayitlar.contains("ZELKA-dorvik"));
}

TEST_F(TekilKurulumTest, RemovalKeepsASharedStartMenuFolder) {
    koy(menu() / "DORVIK Büro.lnk", "lnk");
    koy(menu() / "ZELKA Masaüstü.lnk", "lnk");
    koy(masa() / "DORVIK Büro.lnk", "lnk");
    koy(masa() / "ZELKA Masaüstü.lnk", "lnk");
    const fs::path veri = yerel() / "ZELKA" / "Veri" / "urunler.json";
    koy(veri, "[]");

    tekilKaldir(dorvik());

    EXPECT_EQ(adlar(menu()), std::vector<std::string>{"ZELKA Masaüstü.lnk"});
    EXPECT_EQ(adlar(masa()), std::vector<std::string>{"ZELKA Masaüstü.lnk"});
    EXPECT_EQ(d().silinenKayitlar, std::vector<std::string>{"ZELKA-dorvik"});
    // Its program folder was never there: nothing is left to delete after this process.
    EXPECT_TRUE(d().gecikmeliSilinenler.empty());
    EXPECT_EQ(oku(veri), "[]");
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "DORVIK Büro");
    EXPECT_EQ(d().mesajlar[0].second,
              "DORVIK Büro bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız "
              "yerden devam edersiniz.");
}

TEST_F(TekilKurulumTest, RemovingTheLastOneDeletesTheEmptyFolder) {
    koy(menu() / "DORVIK Büro.lnk", "lnk");
    tekilKaldir(dorvik());
    EXPECT_FALSE(fs::exists(menu()));
    EXPECT_TRUE(fs::exists(menu().parent_path()));
    // Nothing left at all: the steps still run and the message still comes.
    tekilKaldir(dorvik());
    EXPECT_EQ(d().mesajlar.size(), 2u);
    EXPECT_EQ(d().silinenKayitlar.size(), 2u);
}

TEST_F(TekilKurulumTest, RemovalDeletesTheEditionsFilesAndKeepsTheUsers) {
    ASSERT_TRUE(tekilKur(dorvik()));
    const fs::path K = fs::canonical(klasor("dorvik"));
    tekilKaldir(dorvik());
    ASSERT_EQ(d().gecikmeliSilinenler.size(), 1u);
    EXPECT_EQ(d().gecikmeliSilinenler[0].dosyalar, (std::vector<fs::path>{K / "DORVIK.exe", K / "dorvik.ico"}));
    EXPECT_EQ(d().gecikmeliSilinenler[0].klasorler, std::vector<fs::path>{K});
    gecikmeliSilmeleriYap();
    EXPECT_FALSE(fs::exists(klasor("dorvik")));

    // Again, with a file of the user's in the folder and a linked loader library.
    d().gecikmeliSilinenler.clear();
    d().mesajlar.clear();
    ASSERT_TRUE(tekilKur(dorvik()));
    koy(klasor("dorvik") / "fatura.pdf", "%PDF");
    koy(kok / "baska" / "WebView2Loader.dll", "MZ");
    fs::create_symlink(kok / "baska" / "WebView2Loader.dll", klasor("dorvik") / "WebView2Loader.dll");
    tekilKaldir(dorvik());
    gecikmeliSilmeleriYap();
    EXPECT_EQ(adlar(klasor("dorvik")), std::vector<std::string>{"fatura.pdf"});
    EXPECT_EQ(oku(kok / "baska" / "WebView2Loader.dll"), "MZ");  // the link went, not its target
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "DORVIK Büro");
    EXPECT_EQ(d().mesajlar[0].second, tekilKaldirmaMesaji(dorvik()) +
                                          "\n\nProgram klasöründe kurulumun yapmadığı dosyalar da vardı: onlar ve "
                                          "klasör yerinde kaldı.\n" +
                                          klasor("dorvik").string());
}

TEST_F(TekilKurulumTest, WithoutAHomeTheEditionIsNeitherInstalledNorRemoved) {
    ASSERT_TRUE(tekilKur(dorvik()));
    const auto once = hepsi();
    d().ortam["LOCALAPPDATA"] = "AppData/Local";
    d().ev.clear();
    tekilKaldir(dorvik());
    EXPECT_EQ(hepsi(), once);
    EXPECT_TRUE(d().gecikmeliSilinenler.empty());
    EXPECT_TRUE(d().silinenKayitlar.empty());
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second,
              "DORVIK Büro kaldırılamadı: kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil.\n\n"
              "Hiçbir dosyaya dokunulmadı.");
    const auto r = tekilKurulumYap(dorvik());
    ASSERT_TRUE(r.hata);
    EXPECT_EQ(hepsi(), once);
}
