// What a window says about its pages where no page can draw: the caption and bar of a foreign
// page, and the titles of a page's dialogs.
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
