// What a window says about its pages where no page can draw: the caption and bar of a foreign
// page, the titles of a page's dialogs, and captions from page titles.
#include <gtest/gtest.h>

#include <string>

#include "shell/pencere_metinleri.hpp"

using namespace zelka;

TEST(PencereMetinleri, AForeignPageIsNamedByItsHost) {
    EXPECT_EQ(yabanciBaslik("yabanci.test", "ORBEN"), "yabanci.test — ORBEN");
    EXPECT_EQ(yabanciUyarisi("yabanci.test"),
              "Bu sayfa ZELKA'ya ait değil: yabanci.test. ZELKA parolanızı ya da bilgilerinizi burada girmeyin.");
    EXPECT_EQ(geriDonDugmesi("ORBEN"), "ORBEN ana sayfasına dön");
}

TEST(PencereMetinleri, DialogTitlesNameTheWindowAndThePagesHost) {
    struct {
        const char* adres;
        const char* baslik;
    } durumlar[] = {
        {"http://orben.localhost:18473/faturalar?x=1", "ORBEN — orben.localhost"},
        {"https://Yabanci.Example/giris", "ORBEN — yabanci.example"},
        {"http://[::1]:8080/", "ORBEN — [::1]"},
        {"zelka://orben/", "ORBEN"},
        {"about:blank", "ORBEN"},
        {"", "ORBEN"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(sayfaDiyaloguBasligi("ORBEN", c.adres), c.baslik) << c.adres;
}

TEST(PencereMetinleri, ADialogShowsAtMost2000CharactersOfThePagesText) {
    EXPECT_EQ(diyalogMetni("Kaydedilsin mi?"), "Kaydedilsin mi?");
    EXPECT_EQ(diyalogMetni(std::string(2000, 'a')), std::string(2000, 'a'));
    EXPECT_EQ(diyalogMetni(std::string(5000, 'a')), std::string(2000, 'a') + "…");
    // Counted and cut by whole characters.
    std::string ozel;
    for (int i = 0; i < 2001; ++i) ozel += "ş";
    std::string beklenen;
    for (int i = 0; i < 2000; ++i) beklenen += "ş";
    EXPECT_EQ(diyalogMetni(ozel), beklenen + "…");
}

TEST(PencereBasligi, FromPageTitles) {
    struct {
        const char* sayfa;
        const char* taban;
        const char* baslik;
    } durumlar[] = {
        {"Faturalar", "ORBEN", "Faturalar — ORBEN"},
        {"  Faturalar \t\n", "ORBEN", "Faturalar — ORBEN"},
        {"ORBEN", "ORBEN", "ORBEN"},
        {"Giriş — ORBEN", "ORBEN", "Giriş — ORBEN"},
        {"ORBEN Faturalar", "ORBEN", "ORBEN Faturalar"},
        {"orben", "ORBEN", "orben — ORBEN"},  // the base title is looked for case-sensitively
        {"   ", "ORBEN", "ORBEN"},
        {"", "ORBEN", "ORBEN"},
        {"\xC2\xA0\xE3\x80\x80", "ORBEN", "ORBEN"},  // no-break and ideographic spaces are white space too
        {"\xE2\x80\x83"
         "Faturalar\xC2\xA0",
         "ORBEN", "Faturalar — ORBEN"},
        {"ZELKA Masaüstü", "ZELKA Masaüstü", "ZELKA Masaüstü"},
        {"Ürünler", "TARSEL", "Ürünler — TARSEL"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(pencereBasligi(c.sayfa, c.taban), c.baslik) << c.sayfa;
    // The joining dash is U+2014 between two plain spaces.
    EXPECT_EQ(pencereBasligi("A", "B"), "A \xE2\x80\x94 B");
}

TEST(PencereBasligi, AHugeTitleIsCutToAFewHundredCharacters) {
    const std::string ks = "\xC5\x9F";  // ş, two bytes
    std::string uzun;
    for (int i = 0; i < 300; ++i) uzun += ks;
    std::string beklenen;
    for (int i = 0; i < 256; ++i) beklenen += ks;
    EXPECT_EQ(pencereBasligi(uzun, "ORBEN"), beklenen + "\xE2\x80\xA6 \xE2\x80\x94 ORBEN");
    EXPECT_EQ(pencereBasligi(std::string(256, 'a'), "B"), std::string(256, 'a') + " \xE2\x80\x94 B");
    // Cut where a space falls: no space before the ellipsis.
    EXPECT_EQ(pencereBasligi(std::string(255, 'a') + "  bbbb", "B"),
              std::string(255, 'a') + "\xE2\x80\xA6 \xE2\x80\x94 B");
    const std::string dev(50u << 20, 'x');
    EXPECT_EQ(pencereBasligi(dev, "B").size(), 256u + 3 + 5 + 1);
}
