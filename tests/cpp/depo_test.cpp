// The document store on a real disk: names, files after each write, the size limit,
// flush order and the failures that must leave the current text alone.
#include <gtest/gtest.h>

#include <chrono>

#include "depo_ortam.hpp"
#include "local/depo.hpp"

using namespace zelka;
namespace fs = std::filesystem;

TEST_F(DepoTest, NameRule) {
    EXPECT_EQ(veriYolu("urunler"), veri() / "urunler.json");
    EXPECT_EQ(veriYolu("a"), veri() / "a.json");
    EXPECT_EQ(veriYolu("fiyat-ayar-2"), veri() / "fiyat-ayar-2.json");
    EXPECT_TRUE(veriYolu(std::string(40, 'x')).has_value());

    const std::string gecersizler[] = {
        "",     std::string(41, 'x'), "Urunler",    "urun ler", "urun.ler",
        "ürün", "urunler\n",          "../urunler", "urun/ler", std::string("urun\0ler", 8),
    };
    for (const auto& ad : gecersizler) {
        auto y = veriYolu(ad);
        ASSERT_FALSE(y.has_value()) << ad;
        EXPECT_EQ(y.error().metin, "geçersiz ad");
    }
}

TEST_F(DepoTest, InvalidNamesTouchNothing) {
    for (const std::string ad : {"", "Urunler", "urun.ler", "ürün", "../x"}) {
        EXPECT_FALSE(veriYaz(ad, "[]")) << ad;
        EXPECT_EQ(veriOku(ad), "") << ad;
    }
    EXPECT_FALSE(fs::exists(kok / "yerel"));
    EXPECT_TRUE(d().kaliciCagrilar.empty());
}

TEST_F(DepoTest, FirstSecondAndThirdWrite) {
    ASSERT_TRUE(veriYaz("urunler", "[]"));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json"}));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[]");

    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[1]");
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[]");

    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[2]");
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[1]");
    EXPECT_EQ(veriOku("urunler"), "[2]");
}

TEST_F(DepoTest, TextIsStoredByteForByte) {
    using namespace std::string_literals;
    const std::string metin = "\xEF\xBB\xBF{\"ad\":\"Çay 1 kg\"}\r\n\0x"s;
    ASSERT_TRUE(veriYaz("etiket-ayar", metin));
    EXPECT_EQ(oku(veri() / "etiket-ayar.json"), metin);
}

TEST_F(DepoTest, SizeLimitIsInclusive) {
    const std::string sinir(EN_BUYUK_BELGE, 'a');
    ASSERT_TRUE(veriYaz("buyuk", sinir));
    EXPECT_EQ(fs::file_size(veri() / "buyuk.json"), EN_BUYUK_BELGE);
    EXPECT_EQ(veriOku("buyuk").size(), EN_BUYUK_BELGE);

    d().kaliciCagrilar.clear();
    EXPECT_FALSE(veriYaz("buyuk", std::string(EN_BUYUK_BELGE + 1, 'b')));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"buyuk.json"}));
    EXPECT_EQ(fs::file_size(veri() / "buyuk.json"), EN_BUYUK_BELGE);
    EXPECT_TRUE(d().kaliciCagrilar.empty());
}

TEST_F(DepoTest, ReadNeverFallsBackToTheBackup) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    fs::remove(veri() / "urunler.json");
    EXPECT_EQ(veriOku("urunler"), "");
    EXPECT_EQ(veriOku("hic-yazilmadi"), "");
}

TEST_F(DepoTest, InvalidUtf8IsReturnedAsItIs) {
    const std::string bozuk = "[\"\xFF\xFE\x80 \xC3\"]";
    koy(veri() / "elle.json", bozuk);
    EXPECT_EQ(veriOku("elle"), bozuk);
}

TEST_F(DepoTest, UnreadableDocumentReadsEmpty) {
    fs::create_directories(veri() / "klasor.json" / "ic");
    EXPECT_EQ(veriOku("klasor"), "");
}

// The new text is flushed before any name points at it, and the folder after the rename.
TEST_F(DepoTest, FlushesTheTextBeforeTheRenameAndTheFolderAfter) {
    ASSERT_TRUE(veriYaz("urunler", "eski"));
    d().kaliciCagrilar.clear();
    std::vector<std::string> gorulen;
    d().kaliciKanca = [&](const std::string& cagri) {
        const std::string dosya = "dosya ";
        if (cagri.rfind(dosya, 0) == 0) {
            const fs::path gecici = cagri.substr(dosya.size());
            EXPECT_EQ(gecici.parent_path(), veri());
            EXPECT_EQ(gecici.filename().string().rfind("urunler.json.tmp.", 0), 0u) << gecici;
            gorulen.push_back("gecici=" + oku(gecici) + " json=" + oku(veri() / "urunler.json"));
        } else {
            EXPECT_EQ(cagri, "klasor " + veri().generic_string());
            gorulen.push_back("klasor json=" + oku(veri() / "urunler.json"));
        }
    };
    ASSERT_TRUE(veriYaz("urunler", "yeni"));
    EXPECT_EQ(gorulen, (std::vector<std::string>{"gecici=yeni json=eski", "klasor json=yeni"}));
}

TEST_F(DepoTest, FailedFlushKeepsTheCurrentText) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    d().kaliciHatasi = "Input/output error";
    EXPECT_FALSE(veriYaz("urunler", "[2]"));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[1]");
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json"}));
}

TEST_F(DepoTest, FailedRenameLeavesNoTemporaryFile) {
    fs::create_directories(veri() / "urunler.json" / "ic");
    EXPECT_FALSE(veriYaz("urunler", "[]"));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json"}));
    EXPECT_TRUE(fs::is_directory(veri() / "urunler.json" / "ic"));
}

TEST_F(DepoTest, DataFolderThatCannotBeMadeFailsTheWrite) {
    koy(kok / "yerel" / "ZELKA", "bir dosya");
    EXPECT_FALSE(veriYaz("urunler", "[]"));
    EXPECT_EQ(oku(kok / "yerel" / "ZELKA"), "bir dosya");
}

// A backup that already is the current file (an earlier write stopped after the backup
// step) still ends up holding the previous text, and no second name is left behind.
TEST_F(DepoTest, BackupThatIsAlreadyALinkOfTheCurrentFile) {
    koy(veri() / "urunler.json", "[1]");
    fs::create_hard_link(veri() / "urunler.json", veri() / "urunler.json.bak");
    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[2]");
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[1]");
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
}

TEST_F(DepoTest, LeftoversOfKilledWritersAreRemovedWhenOld) {
    const auto eski = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string eskiler[] = {"urunler.json.tmp", "urunler.json.tmp.0a1b.3", "urunler.json.tmp.0a1b.4.bak"};
    const std::string kalanlar[] = {"urunler.json.tmp.77.1", "etiket-ayar.json.tmp.0a1b.1", "urunler.json.tmpx"};
    for (const auto& a : eskiler) koy(veri() / a, "x");
    for (const auto& a : kalanlar) koy(veri() / a, "x");
    for (const auto& a : eskiler) fs::last_write_time(veri() / a, eski);
    fs::last_write_time(veri() / "etiket-ayar.json.tmp.0a1b.1", eski);
    fs::last_write_time(veri() / "urunler.json.tmpx", eski);

    ASSERT_TRUE(veriYaz("urunler", "[]"));
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"etiket-ayar.json.tmp.0a1b.1", "urunler.json",
                                                       "urunler.json.tmp.77.1", "urunler.json.tmpx"}));
}
