// A stored document's state and its aside copies on a real disk: stamps that follow every
// write, UTF-8 checks, and copies that keep the very bytes found.
#include <gtest/gtest.h>

#include "depo_ortam.hpp"
#include "desen.hpp"
#include "local/belge_durumu.hpp"
#include "local/depo.hpp"
#include "platform/klasorler.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

std::time_t an(int yil, int ay, int gun, int saat, int dakika) {
    std::tm t{};
    t.tm_year = yil - 1900;
    t.tm_mon = ay - 1;
    t.tm_mday = gun;
    t.tm_hour = saat;
    t.tm_min = dakika;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

TEST_F(DepoTest, StampFollowsEveryWriteAndIsEmptyWithoutAFile) {
    EXPECT_EQ(belgeBilgisi("urunler", false).damga, "");
    EXPECT_EQ(belgeBilgisi("Urunler", false).damga, "");
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    const auto a = belgeBilgisi("urunler", false);
    EXPECT_EQ(a.boyut, 3u);
    EXPECT_EQ(belgeBilgisi("urunler", false).damga, a.damga) << "reading does not change it";
    // Same size, new text: still a new stamp, as every save puts a new file in place.
    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    fs::last_write_time(veri() / "urunler.json",
                        fs::last_write_time(veri() / "urunler.json") + std::chrono::seconds(1));
    EXPECT_NE(belgeBilgisi("urunler", false).damga, a.damga);
    fs::create_directories(veri() / "klasor.json");
    EXPECT_EQ(belgeBilgisi("klasor", true).damga, "");
}

TEST_F(DepoTest, Utf8IsCheckedOnlyWhenAsked) {
    koy(veri() / "urunler.json", "[\"S\xFCt\"]");
    EXPECT_TRUE(belgeBilgisi("urunler", false).utf8);
    EXPECT_FALSE(belgeBilgisi("urunler", true).utf8);
    koy(veri() / "urunler.json", "[\"Süt\"]");
    EXPECT_TRUE(belgeBilgisi("urunler", true).utf8);
}

TEST(AyriAd, DatedNamesFitTheNameRule) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    EXPECT_EQ(ayriAd("urunler", t), "urunler-bozuk-20261205-0907");
    EXPECT_EQ(ayriAd("fiyat-istatistik", t), "fiyat-istatistik-bozuk-20261205-0907");
    const std::string uzun = ayriAd(std::string(40, 'x'), t);
    EXPECT_TRUE(veriAdiGecerli(uzun + "-99")) << uzun;
}

TEST_F(DepoTest, AsideCopyKeepsTheBytesFoundAndSurvivesTheNextSaves) {
    using namespace std::string_literals;
    const std::string bozuk = "\xEF\xBB\xBF[{\"ad\":\"S\xFCt\",\"fiyat\":1\0"s;
    koy(veri() / "etiket-ayar.json", bozuk);
    const std::string damga = belgeBilgisi("etiket-ayar", false).damga;
    const std::string ad = belgeyiAyir("etiket-ayar", damga, an(2026, 12, 15, 11, 25));
    EXPECT_EQ(ad, "etiket-ayar-bozuk-20261215-1125");
    ASSERT_TRUE(veriYaz("etiket-ayar", "{}"));
    ASSERT_TRUE(veriYaz("etiket-ayar", "{\"a\":1}"));
    EXPECT_EQ(oku(veri() / (ad + ".json")), bozuk);
    EXPECT_EQ(veriOku(ad), bozuk);
    EXPECT_EQ(oku(veri() / "etiket-ayar.json"), "{\"a\":1}");
}

// The document is rewritten in place here, as an editor would: the copies must not follow it.
TEST_F(DepoTest, AsideCopyIsMadeOncePerContentAndNumberedWhenTheNameIsTaken) {
    const auto zaman = an(2026, 12, 15, 11, 25);
    koy(veri() / "urunler.json", "[1,");
    EXPECT_EQ(belgeyiAyir("urunler", "", zaman), "urunler-bozuk-20261215-1125");
    EXPECT_EQ(belgeyiAyir("urunler", "", zaman), "urunler-bozuk-20261215-1125") << "same bytes, same copy";
    koy(veri() / "urunler.json", "[2,");
    EXPECT_EQ(belgeyiAyir("urunler", "", zaman), "urunler-bozuk-20261215-1125-2");
    koy(veri() / "urunler.json", "[33,");
    EXPECT_EQ(belgeyiAyir("urunler", "", zaman), "urunler-bozuk-20261215-1125-3");
    EXPECT_EQ(oku(veri() / "urunler-bozuk-20261215-1125.json"), "[1,");
    EXPECT_EQ(oku(veri() / "urunler-bozuk-20261215-1125-2.json"), "[2,");
    EXPECT_EQ(oku(veri() / "urunler-bozuk-20261215-1125-3.json"), "[33,");
}

TEST_F(DepoTest, AsideCopyRefusesAFileOtherThanTheOneFound) {
    koy(veri() / "fiyat-ayar.json", "{");
    const std::string damga = belgeBilgisi("fiyat-ayar", false).damga;
    ASSERT_TRUE(veriYaz("fiyat-ayar", "{\"ad\":\"Yeni\"}"));  // another program saved meanwhile
    const auto once = adlar(veri());
    EXPECT_EQ(belgeyiAyir("fiyat-ayar", damga, std::time(nullptr)), "");
    EXPECT_EQ(adlar(veri()), once);
    // Nothing to keep, or a name that is no document.
    EXPECT_EQ(belgeyiAyir("hic", "", std::time(nullptr)), "");
    EXPECT_EQ(belgeyiAyir("../fiyat-ayar", "", std::time(nullptr)), "");
    EXPECT_EQ(adlar(veri()), once);
}

// A file no write could have made is refused whole, left as it is, and kept aside by name.
TEST_F(DepoTest, OversizedDocumentIsNotReadAndStaysUntouched) {
    const std::string buyuk(EN_BUYUK_BELGE + 1, '[');
    koy(veri() / "urunler.json", buyuk);
    EXPECT_TRUE(veriOku("urunler").empty());
    const auto b = belgeBilgisi("urunler", true);
    EXPECT_EQ(b.boyut, EN_BUYUK_BELGE + 1);
    EXPECT_FALSE(b.damga.empty());
    const std::string ad = belgeyiAyir("urunler", b.damga, std::time(nullptr));
    ASSERT_TRUE(desen::uyar(ad, "urunler-bozuk-\\d{8}-\\d{4}")) << ad;
    ASSERT_TRUE(veriYaz("urunler", "[]"));
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    EXPECT_EQ(fs::file_size(veri() / (ad + ".json")), EN_BUYUK_BELGE + 1);
    EXPECT_TRUE(oku(veri() / (ad + ".json")) == buyuk);
}
