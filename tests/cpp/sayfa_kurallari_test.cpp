// What windows let their pages do: their origins, where they may go, new windows,
// downloads and the pace of addresses handed outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "dosya_yardim.hpp"
#include "sahte_ortam.hpp"
#include "shell/indirme.hpp"
#include "shell/koken.hpp"
#include "shell/sayfa_kurallari.hpp"
#include "shell/sinirlayici.hpp"
#include "temel/katalog.hpp"
#include "windows/pencere_kurallari.hpp"

using namespace zelka;
namespace fs = std::filesystem;

class SayfaKurallariTest : public SahteTest {};

TEST_F(SayfaKurallariTest, AnApplicationWindowOwnsEveryHostOfTheFamilyAndNothingElse) {
    const auto k = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    EXPECT_TRUE(k.gomulu.empty());
    EXPECT_EQ(k.ad, "ORBEN");
    EXPECT_EQ(k.kokenler.size(), uygulamalar().size()) << "every application's host and the admin panel's";
    for (const auto& e : uygulamalar()) EXPECT_TRUE(k.sahip(adresKokeni(e.Adres))) << e.Anahtar;
    for (const char* yabanci : {"http://yabanci.localhost:1", "null", "", "zelka://baslatici", "zelka://tarsel"})
        EXPECT_FALSE(k.sahip(yabanci)) << yabanci;
}

TEST_F(SayfaKurallariTest, AnEmbeddedPageWindowOwnsItsPageAlone) {
    const auto k = pencereKurallari("tarsel", "", "TARSEL");
    EXPECT_EQ(k.gomulu, "tarsel");
    EXPECT_EQ(k.kokenler, std::vector<std::string>{"zelka://tarsel"});
    EXPECT_FALSE(k.sahip("zelka://velto"));
    EXPECT_FALSE(k.sahip(adresKokeni(uygulamaAdresi("orben"))));
}

TEST_F(SayfaKurallariTest, WhereFramesMayGo) {
    const auto uygulama = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    const auto yerel = pencereKurallari("tarsel", "", "TARSEL");
    struct {
        const char* adres;
        bool uygulamada;
        bool yerelde;
    } durumlar[] = {
        {"zelka://tarsel/", false, true},
        {"zelka://tarsel/#liste", false, true},
        {"zelka://tarsel/baska", false, false},
        {"zelka://tarselx/", false, false},
        {"zelka://velto/", false, false},
        {"http://orben.localhost:18512/", true, false},
        {"https://yabanci.example/giris", true, false},  // a sign-in elsewhere keeps working
        {"file:///home/ayse/sayfa.html", false, false},  // a dropped file
        {"FILE:///etc/passwd", false, false},
        {"about:blank", true, true},
        {"data:text/html,x", true, true},
        {"blob:zelka://tarsel/1234", true, true},
    };
    for (const auto& c : durumlar) {
        EXPECT_EQ(uygulama.gezinebilir(c.adres), c.uygulamada) << c.adres;
        EXPECT_EQ(yerel.gezinebilir(c.adres), c.yerelde) << c.adres;
    }
    // A window whose own pages are files (the shell's test program) may show files.
    SayfaKurallari dosyalar;
    dosyalar.kokenler = {"file://"};
    EXPECT_TRUE(dosyalar.gezinebilir("file:///tmp/sayfa.html"));
}

TEST_F(SayfaKurallariTest, NewWindowsOpenHereForOwnPagesAndOutsideOtherwise) {
    std::vector<std::string> disari;
    auto k = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    k.disariAc = [&disari](const std::string& a) { disari.push_back(a); };
    EXPECT_TRUE(k.yeniPencere(uygulamaAdresi("telvo") + "rapor"));
    EXPECT_FALSE(k.yeniPencere("https://yabanci.example/"));
    EXPECT_FALSE(k.yeniPencere("mailto:a@b.c"));
    EXPECT_EQ(disari, (std::vector<std::string>{"https://yabanci.example/", "mailto:a@b.c"}));

    disari.clear();
    auto yerel = pencereKurallari("tarsel", "", "TARSEL");
    yerel.disariAc = [&disari](const std::string& a) { disari.push_back(a); };
    EXPECT_FALSE(yerel.yeniPencere("zelka://tarsel/")) << "an embedded page's window loads nothing else";
    EXPECT_FALSE(yerel.yeniPencere("https://ornek.com/"));
    EXPECT_EQ(disari.size(), 2u);
}

TEST_F(SayfaKurallariTest, ADownloadAsksNamingFileAndSiteAndNeverTakesAnExistingName) {
    const fs::path kok = fs::temp_directory_path() / ("zk-indirme-" + std::to_string(::getpid()));
    fs::remove_all(kok);
    const fs::path klasor = kok / "İndirilenler";

    // The question names the site and the file as it will be called.
    EXPECT_EQ(indirmeSorusu(indirmeSitesi("http://yabanci.localhost:18512/ek?x=1"), indirmeAdi("../rapor.pdf")),
              "«yabanci.localhost:18512» sitesi bir dosya indirmek istiyor:\n\nrapor.pdf\n\n"
              "Dosya İndirilenler klasörüne kaydedilsin mi?");

    // Agreed: the folder is made; an existing file and a dangling link keep their names.
    EXPECT_EQ(indirmeHedefi(klasor, "../../.bashrc"), klasor / "bashrc");
    EXPECT_TRUE(fs::is_directory(klasor));
    dosya_yardim::koy(klasor / "rapor.pdf", "eski");
    fs::create_symlink(kok / "yok", klasor / "rapor (2).pdf");
    EXPECT_EQ(indirmeHedefi(klasor, "rapor.pdf"), klasor / "rapor (3).pdf");
    EXPECT_EQ(dosya_yardim::oku(klasor / "rapor.pdf"), "eski");
    fs::remove_all(kok);
}

TEST_F(SayfaKurallariTest, AForeignTopLevelPageIsNamedByItsHost) {
    const auto uygulama = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    EXPECT_EQ(uygulama.baslangic, uygulamaAdresi("orben"));
    struct {
        std::string adres;
        std::optional<std::string> konak;
    } durumlar[] = {
        {uygulamaAdresi("orben") + "faturalar", std::nullopt},
        {uygulamaAdresi("telvo"), std::nullopt},  // another application of the family
        {"blob:" + uygulamaAdresi("orben") + "5b1c", std::nullopt},
        {"about:blank", std::nullopt},
        {"http://yabanci.test/giris", "yabanci.test"},
        {"https://ORBEN.yabanci.example:8443/", "orben.yabanci.example"},
        {"http://orben.localhost.yabanci.test/", "orben.localhost.yabanci.test"},
        {"blob:https://yabanci.test/5b1c", "yabanci.test"},
        {"data:text/html,<h1>ORBEN</h1>", "data:"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(uygulama.yabanciKonak(c.adres), c.konak) << c.adres;
    // An embedded page's window shows nothing but its page.
    const auto yerel = pencereKurallari("tarsel", "", "TARSEL");
    EXPECT_EQ(yerel.yabanciKonak("http://yabanci.test/"), std::nullopt);
    EXPECT_EQ(yerel.yabanciKonak("zelka://tarsel/"), std::nullopt);
}

TEST(IndirmeBildirimi, SaysWhereTheFileWentOrWhyThereIsNone) {
    EXPECT_EQ(indirmeBittiMetni("rapor (2).pdf"), "«rapor (2).pdf» İndirilenler klasörüne kaydedildi.");
    EXPECT_EQ(indirmeHatasiMetni("rapor.pdf", IndirmeHatasi::Ag),
              "«rapor.pdf» indirilemedi: bağlantı kesildi ya da sunucu yanıt vermedi.");
    EXPECT_EQ(indirmeHatasiMetni("rapor.pdf", IndirmeHatasi::Hedef),
              "«rapor.pdf» indirilemedi: dosya kaydedilemedi (diskte yer kalmamış ya da klasöre yazma izni yok).");
    EXPECT_EQ(indirmeHatasiMetni("rapor.pdf", IndirmeHatasi::Diger), "«rapor.pdf» indirilemedi.");
}

TEST(IndirmeBildirimi, AFileThatCouldRunAsAProgramIsSaidToBeOne) {
    for (const char* ad : {"kur.desktop", "KUR.SH", "guncelle.AppImage", "fatura.pdf.exe", "a.jar", "b.ps1", "c.deb",
                           "Kurulum.msi", "x.js", "y.lnk"})
        EXPECT_TRUE(calisabilirDosya(ad)) << ad;
    for (const char* ad : {"rapor.pdf", "liste.csv", "tablo.xlsx", "resim.png", "arsiv.zip", "desktop", "sh",
                           "notlar.txt", "yedek.json"})
        EXPECT_FALSE(calisabilirDosya(ad)) << ad;
    EXPECT_EQ(indirmeBittiMetni("kur.desktop"),
              "«kur.desktop» İndirilenler klasörüne kaydedildi. Program olarak çalışabilecek bir dosya olduğundan "
              "buradan açılmaz: kaynağına güveniyorsanız klasöründen açın.");
}

TEST(BaskiAdi, FromThePagesTitle) {
    struct {
        std::string baslik;
        std::string ad;
    } durumlar[] = {
        {"Faturalar — ORBEN", "Faturalar — ORBEN.pdf"},
        {"Fatura 12/2024", "Fatura 12-2024.pdf"},
        {"..\\..\\gizli", "-..-gizli.pdf"},
        {"  Rapor  ", "Rapor.pdf"},
        {".profile", "profile.pdf"},
        {"", "Sayfa.pdf"},
        {" . ", "Sayfa.pdf"},
        {"Sat\tır\n", "Satır.pdf"},
        {std::string(300, 'a'), std::string(196, 'a') + ".pdf"},
        {std::string(195, 'a') + "ş", std::string(195, 'a') + ".pdf"},  // never half a character
    };
    for (const auto& c : durumlar) EXPECT_EQ(baskiAdi(c.baslik), c.ad) << c.baslik;
}

TEST(IndirmeAdi, FromWhatSitesSuggest) {
    struct {
        std::string onerilen;
        std::string ad;
    } durumlar[] = {
        {"rapor.pdf", "rapor.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\x\\belge.txt", "belge.txt"},
        {".bashrc", "bashrc"},
        {"...", "indirilen-dosya"},
        {"", "indirilen-dosya"},
        {"  ad . ", "ad"},
        {"sat\x01\x1f\x7fir.csv", "satir.csv"},
        {"Fiyat listesi — Şubat.csv", "Fiyat listesi — Şubat.csv"},
        {"k\xff\xfe.txt", "k__.txt"},
        {std::string(300, 'a') + ".pdf", std::string(200, 'a')},
        {std::string(199, 'a') + "ş", std::string(199, 'a')},  // never half a character
    };
    for (const auto& c : durumlar) EXPECT_EQ(indirmeAdi(c.onerilen), c.ad) << c.onerilen;
}

TEST(IndirmeSitesi, HostAndPortOfTheAddress) {
    EXPECT_EQ(indirmeSitesi("http://yabanci.localhost:18512/ek.pdf"), "yabanci.localhost:18512");
    EXPECT_EQ(indirmeSitesi("https://Orben.Zelka.Example/x"), "orben.zelka.example");
    EXPECT_EQ(indirmeSitesi("blob:https://orben.zelka.example/5b1c"), "orben.zelka.example");
    EXPECT_EQ(indirmeSitesi("data:text/csv,a"), "");
    EXPECT_EQ(indirmeSorusu("", "a.csv"),
              "Bu sayfa bir dosya indirmek istiyor:\n\na.csv\n\nDosya İndirilenler klasörüne kaydedilsin mi?");
}

TEST(Sinirlayici, AtMostSoManyInAnyStretch) {
    using namespace std::chrono;
    const auto t0 = steady_clock::time_point{} + hours(1);
    Sinirlayici s(3, seconds(1));
    struct {
        int ms;
        bool izin;
    } adimlar[] = {{0, true},     {10, true},   {20, true},   {30, false},   {999, false}, {1000, true},
                   {1005, false}, {1010, true}, {1020, true}, {1021, false}, {5000, true}};
    for (const auto& a : adimlar) EXPECT_EQ(s.izin(t0 + milliseconds(a.ms)), a.izin) << a.ms << " ms";
}

// Three a second would still be 180 tabs a minute: the minute has a budget of its own, and
// a refusal uses up neither.
TEST(Sinirlayici, ASecondsAndAMinutesBudgetAtOnce) {
    using namespace std::chrono;
    const auto t0 = steady_clock::time_point{} + hours(1);
    Sinirlayici s{{3, seconds(1)}, {12, minutes(1)}};
    int verilen = 0;
    for (int ms = 0; ms < 60000; ms += 100) verilen += s.izin(t0 + milliseconds(ms));
    EXPECT_EQ(verilen, 12);  // three in each of the first four seconds, then none
    EXPECT_FALSE(s.izin(t0 + milliseconds(59999)));
    // A minute after each of the first ones, one more is free.
    EXPECT_TRUE(s.izin(t0 + milliseconds(60000)));
    EXPECT_FALSE(s.izin(t0 + milliseconds(60001)));
    EXPECT_TRUE(s.izin(t0 + milliseconds(60100)));
    EXPECT_TRUE(s.izin(t0 + milliseconds(60200)));
    EXPECT_FALSE(s.izin(t0 + milliseconds(60999)));
    EXPECT_TRUE(s.izin(t0 + milliseconds(61000)));
}

TEST_F(SayfaKurallariTest, ABurstOfExternalOpeningsStartsAFewHandlers) {
    for (int i = 0; i < 50; ++i) disariAc("https://ornek.com/" + std::to_string(i));
    disariAc("ftp://ornek.com/");  // never accepted, whatever the pace
    EXPECT_GE(d().acilanAdresler.size(), 1u);
    EXPECT_LE(d().acilanAdresler.size(), 6u) << "at most three a second (two seconds if the clock turns)";
}
