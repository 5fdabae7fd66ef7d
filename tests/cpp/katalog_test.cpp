// Catalogues, display names, folders and the data-name rule.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dosya_yardim.hpp"
#include "platform/klasorler.hpp"
#include "sahte_ortam.hpp"
#include "temel/katalog.hpp"
#include "yapi_ayarlari.hpp"

using namespace zelka;
namespace fs = std::filesystem;

TEST(Katalog, OrderKeysAndGroups) {
    std::string anahtarlar;
    for (const auto& e : uygulamalar()) anahtarlar += e.Anahtar + " ";
    EXPECT_EQ(anahtarlar, "orben telvo marun dorvik palon runelo bakros zimvar lumeko lms zelka ");
    EXPECT_EQ(bul(uygulamalar(), "zelka")->Grup, "Yönetim");
    EXPECT_EQ(bul(uygulamalar(), "lumeko")->Grup, "Hizmet");
    EXPECT_EQ(bul(uygulamalar(), "tarsel"), nullptr);
    EXPECT_EQ(bul(yerelProgramlar(), "velto")->Ad, "VELTO Kiosk");
    EXPECT_EQ(bul(uygulamalar(), "ORBEN"), nullptr);  // exact keys only
    for (const auto& e : yerelProgramlar()) EXPECT_TRUE(e.Adres.empty());
}

// The page and system tests fill the launcher page from a copy of the catalogue of their own
// (tests/e2e/lib/katalog.json): it must be this one, entry by entry and in this order.
TEST(Katalog, TheTestsCopyIsTheProgramsCatalogue) {
    const auto kopya = nlohmann::json::parse(dosya_yardim::oku(fs::path(ZELKA_KAYNAK) / "tests/e2e/lib/katalog.json"));
    ASSERT_TRUE(kopya.is_array());
    const auto& katalog = uygulamalar();
    ASSERT_EQ(kopya.size(), katalog.size());
    for (size_t i = 0; i < katalog.size(); ++i) {
        const auto& u = kopya[i];
        ASSERT_TRUE(u.is_object()) << i;
        EXPECT_EQ(u.size(), 4u) << i;  // the address is the tests' own, from the key
        EXPECT_EQ(u.value("anahtar", ""), katalog[i].Anahtar) << i;
        EXPECT_EQ(u.value("ad", ""), katalog[i].Ad) << i;
        EXPECT_EQ(u.value("aciklama", ""), katalog[i].Aciklama) << i;
        EXPECT_EQ(u.value("grup", ""), katalog[i].Grup) << i;
    }
}

TEST(Katalog, AddressesFollowTheVendorDomain) {
    const auto& orben = *bul(uygulamalar(), "orben");
    const auto& zelka = *bul(uygulamalar(), "zelka");
    const std::string port = yapi::URL_PORT.empty() ? "" : ":" + std::string(yapi::URL_PORT);
    const std::string sema = std::string(yapi::URL_SCHEME) + "://";
    EXPECT_EQ(orben.Adres, sema + "orben." + std::string(yapi::VENDOR_DOMAIN) + port + "/");
    EXPECT_EQ(zelka.Adres, sema + std::string(yapi::VENDOR_DOMAIN) + port + "/admin");
}

TEST(Katalog, DisplayNames) {
    struct {
        const char* anahtar;
        const char* ad;
    } durumlar[] = {{"orben", "ORBEN"}, {"dorvik", "DORVIK Büro"}, {"zelka", "ZELKA Yönetim"},
                    {"lms", "SORVEN"},  {"bakros", "BAKROS B2B"},  {"tarsel", "TARSEL"}};
    for (auto c : durumlar) {
        const uygulama* e = bul(uygulamalar(), c.anahtar);
        if (!e) e = bul(yerelProgramlar(), c.anahtar);
        ASSERT_TRUE(e);
        EXPECT_EQ(gorunenAd(*e), c.ad);
    }
}

class KlasorTest : public SahteTest {};

TEST_F(KlasorTest, LocalFolderFromTheEnvironment) {
    d().ev = "/Users/ayse";
    d().ortam["LOCALAPPDATA"] = "/Yerel";
    EXPECT_EQ(yerel(), fs::path("/Yerel"));
    EXPECT_EQ(veriKlasoru(), fs::path("/Yerel/ZELKA/Veri"));
    EXPECT_EQ(profilKlasoru(), fs::path("/Yerel/ZELKA/Veri/wv2"));
    EXPECT_EQ(kurulumKlasoru(), fs::path("/Yerel/Programs/ZELKA"));
    d().ortam["LOCALAPPDATA"] = "";
    EXPECT_EQ(yerel(), fs::path("/Users/ayse/AppData/Local"));
    d().ortam.erase("LOCALAPPDATA");
    EXPECT_EQ(yerel(), fs::path("/Users/ayse/AppData/Local"));
}

// A relative folder would be found under wherever the program was started: removal once
// deleted ./Programs/ZELKA there, the user's files inside included.
TEST_F(KlasorTest, RelativeFoldersAreIgnoredAndNoHomeMeansNoFolder) {
    d().ev = "/Users/ayse";
    for (const char* goreli : {".", "Yerel", "./Yerel", "../x"}) {
        d().ortam["LOCALAPPDATA"] = goreli;
        EXPECT_EQ(yerel(), fs::path("/Users/ayse/AppData/Local")) << goreli;
    }
    for (const fs::path ev : {fs::path(), fs::path("ayse"), fs::path(".")}) {
        d().ev = ev;
        EXPECT_TRUE(yerel().empty()) << ev;
        ASSERT_FALSE(yerelBul());
        EXPECT_EQ(yerelBul().error().metin, "kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil");
        // Nothing below it either: no path that a write or a removal could take as relative.
        EXPECT_TRUE(kurulumKlasoru().empty());
        EXPECT_TRUE(veriKlasoru().empty());
        EXPECT_TRUE(tekilKlasor(*bul(uygulamalar(), "dorvik")).empty());
        EXPECT_TRUE(kurulumDosyasi().empty());
    }
    // An absolute LOCALAPPDATA needs no home.
    d().ortam["LOCALAPPDATA"] = "/Yerel";
    EXPECT_EQ(yerelBul().value(), fs::path("/Yerel"));
}

TEST(Klasor, LinuxRule) {
    EXPECT_EQ(yerelKuraliXdg("/y", "/x", "/home/a"), fs::path("/y"));
    EXPECT_EQ(yerelKuraliXdg("", "/x", "/home/a"), fs::path("/x"));
    EXPECT_EQ(yerelKuraliXdg(std::nullopt, std::nullopt, "/home/a"), fs::path("/home/a/.local/share"));
    // Relative values are ignored, as the XDG rule says; without a home nothing is left.
    EXPECT_EQ(yerelKuraliXdg(".", "x/y", "/home/a"), fs::path("/home/a/.local/share"));
    EXPECT_EQ(yerelKuraliXdg(".", "/x", "/home/a"), fs::path("/x"));
    EXPECT_EQ(yerelKuraliXdg(std::nullopt, std::nullopt, ""), fs::path());
    EXPECT_EQ(yerelKuraliXdg("y", "x", "home/a"), fs::path());
    EXPECT_EQ(xdgVeriKurali("/x/", "/home/a"), fs::path("/x/"));
    EXPECT_EQ(xdgVeriKurali("x", "/home/a"), fs::path("/home/a/.local/share"));
    EXPECT_EQ(xdgVeriKurali(std::nullopt, ""), fs::path());
    // The config home, where the autostart folder is, by the same rule.
    EXPECT_EQ(xdgAyarKurali("/ayar", "/home/a"), fs::path("/ayar"));
    EXPECT_EQ(xdgAyarKurali("ayar", "/home/a"), fs::path("/home/a/.config"));
    EXPECT_EQ(xdgAyarKurali("", "/home/a"), fs::path("/home/a/.config"));
    EXPECT_EQ(xdgAyarKurali(std::nullopt, ""), fs::path());
}

TEST_F(KlasorTest, EditionNames) {
    d().ortam["LOCALAPPDATA"] = "/L";
    EXPECT_EQ(tekilDosya(uygulama{"a-b", "", "", "", ""}), "AB.exe");
    EXPECT_EQ(tekilDosya(*bul(uygulamalar(), "dorvik")), "DORVIK.exe");
    EXPECT_EQ(tekilKlasor(uygulama{"a-b", "", "", "", ""}), fs::path("/L/Programs/ZELKA-a-b"));
}

TEST_F(KlasorTest, InstalledWhenRunningFromTheInstallFolderInAnyCase) {
    d().ortam["LOCALAPPDATA"] = "/Users/Ayşe/AppData/Local";
    d().exe = fs::path("/users/AYŞE/appdata/local/PROGRAMS/zelka/ZELKA.exe");
    EXPECT_TRUE(kuruluMu());
    d().exe = fs::path("/Users/Ayşe/Downloads/ZELKA.exe");
    EXPECT_FALSE(kuruluMu());
    d().exe.reset();
    EXPECT_FALSE(kuruluMu());
}

TEST(Klasor, CaseFolding) {
    EXPECT_EQ(katla("ÇĞÖŞÜ ABC"), "çğöşü abc");
    EXPECT_EQ(katla("İ"), "İ");  // no simple folding
    EXPECT_TRUE(ayniKlasor("/A/B/", "/a/b"));
    EXPECT_FALSE(ayniKlasor("/a/b", "/a/c"));
}

TEST(Klasor, DataNameRule) {
    for (std::string iyi : {"a", "urunler", "etiket-ayar", "fiyat-istatistik", "0-9"})
        EXPECT_TRUE(veriAdiGecerli(iyi)) << iyi;
    EXPECT_TRUE(veriAdiGecerli(std::string(40, 'x')));
    for (std::string kotu : {"", "Urunler", "a.b", "a b", "ürün", "a\n", "..", "a/b"})
        EXPECT_FALSE(veriAdiGecerli(kotu)) << kotu;
    EXPECT_FALSE(veriAdiGecerli(std::string(41, 'x')));
}

TEST(Klasor, ExistenceTests) {
    const auto t = fs::temp_directory_path();
    EXPECT_TRUE(dirVar(t));
    EXPECT_FALSE(fileVar(t));
    EXPECT_FALSE(dirVar(t / "zelka-yok-boyle-bir-sey"));
    EXPECT_FALSE(fileVar(t / "zelka-yok-boyle-bir-sey"));
}
