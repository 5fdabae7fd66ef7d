// Exports into Documents/ZELKA: which names are written where, the byte-order mark,
// free names instead of overwriting, and the file manager being shown only what was
// written, and not for every file of a burst.
#include <gtest/gtest.h>

#include "depo_ortam.hpp"
#include "local/depo.hpp"

using namespace zelka;
using namespace std::string_literals;
namespace fs = std::filesystem;

TEST_F(DepoTest, ExportNames) {
    struct {
        std::string ad;
        const char* dosya;  // nullptr: refused
    } durumlar[] = {
        {"  rapor.CSV \t", "rapor.CSV"},
        {"\xC2\xA0urunler.txt\xE3\x80\x80", "urunler.txt"},  // no-break and ideographic spaces
        {"a/b/c.csv", "c.csv"},
        {"a\\b\\c.csv", "c.csv"},
        {"/etc/passwd", "passwd"},
        {"C:\\Users\\ayse\\rapor.csv", "rapor.csv"},
        {"C:rapor.csv", "rapor.csv"},
        {"\xC5\x9F:rapor.csv", "rapor.csv"},  // the first character may take two bytes
        {"klasor/", "klasor"},
        {"a\\b//", "b"},
        {"CONSOLE.txt", "CONSOLE.txt"},
        {"COM10.csv", "COM10.csv"},
        {"LPT.txt", "LPT.txt"},
        {"rapor. csv", "rapor. csv"},
        {"NULL", "NULL"},
        {"aux-rapor.csv", "aux-rapor.csv"},
        {"ab:c.csv", nullptr},
        {"rapor:", nullptr},
        {"rapor?.csv", nullptr},
        {"a*b", nullptr},
        {"a\"b", nullptr},
        {"a<b", nullptr},
        {"a>b", nullptr},
        {"a|b", nullptr},
        {"a\tb.csv", nullptr},
        {"a\0b.csv"s, nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {".", nullptr},
        {"klasor/.", nullptr},
        {"/", nullptr},
        {"C:", nullptr},
        {"C:\\", nullptr},
        // Names Windows takes for something else: a device, or the name without its last dot or space.
        {"..", nullptr},
        {"rapor.csv.", nullptr},
        {"rapor.csv .", nullptr},
        {"rapor\xC2\xA0.", nullptr},
        {"a/rapor.csv. ", nullptr},
        {"klasor /", nullptr},
        {"CON", nullptr},
        {"nul", nullptr},
        {"NUL.txt", nullptr},
        {"Nul.tar.gz", nullptr},
        {"AUX.txt", nullptr},
        {"PRN.txt", nullptr},
        {"COM1.csv", nullptr},
        {"com9", nullptr},
        {"COM0.csv", nullptr},
        {"LPT1", nullptr},
        {"lpt5.csv", nullptr},
        {"COM\xC2\xB9.csv", nullptr},
        {"LPT\xC2\xB3", nullptr},
        {"CON .csv", nullptr},
        {"conin$.txt", nullptr},
        {"CONOUT$", nullptr},
        {"C:\\x\\NUL.csv", nullptr},
    };
    for (const auto& c : durumlar) {
        const auto ad = disaAdi(c.ad);
        if (c.dosya) {
            EXPECT_EQ(ad, std::optional<std::string>(c.dosya)) << c.ad;
        } else {
            EXPECT_EQ(ad, std::nullopt) << c.ad;
        }
    }
}

TEST_F(DepoTest, ExportWritesTheLastElementAndMarksOnlyCsv) {
    struct {
        const char* ad;
        const char* dosya;
        std::string icerik;
        std::string beklenen;
    } durumlar[] = {
        {"  urunler-2024.CSV ", "urunler-2024.CSV", "Barkod;Ad\r\n",
         "\xEF\xBB\xBF"
         "Barkod;Ad\r\n"},
        {"C:\\x\\hatalar.csv", "hatalar.csv", "\xEF\xBB\xBFzaten", "\xEF\xBB\xBF\xEF\xBB\xBFzaten"},
        {"../../notlar.txt", "notlar.txt", "düz metin", "düz metin"},
        {"yedek.json", "yedek.json", "[]", "[]"},
        {"csv", "csv", "x", "x"},
    };
    for (const auto& c : durumlar) {
        Sinirlayici gosterme(1, DOSYA_GOSTERME_ARALIGI);
        d().gosterilenDosyalar.clear();
        const fs::path yol = belgeler() / c.dosya;
        EXPECT_EQ(disaKaydet(c.ad, c.icerik, gosterme), yol.string()) << c.ad;
        EXPECT_EQ(oku(yol), c.beklenen) << c.ad;
        EXPECT_EQ(d().gosterilenDosyalar, std::vector<fs::path>{yol}) << c.ad;
    }
    // Nothing but the exports: the file each was made in first is gone.
    EXPECT_EQ(adlar(belgeler()).size(), std::size(durumlar));
}

// An export once replaced an earlier one of the same name without a word.
TEST_F(DepoTest, ExportNeverReplacesAFile) {
    Sinirlayici gosterme(1, DOSYA_GOSTERME_ARALIGI);
    const fs::path b = belgeler();
    EXPECT_EQ(disaKaydet("a.txt", "birinci", gosterme), (b / "a.txt").string());
    EXPECT_EQ(disaKaydet("a.txt", "ikinci", gosterme), (b / "a (2).txt").string());
    EXPECT_EQ(disaKaydet("  a.txt", "üçüncü", gosterme), (b / "a (3).txt").string());
    EXPECT_EQ(oku(b / "a.txt"), "birinci");
    EXPECT_EQ(oku(b / "a (2).txt"), "ikinci");
    EXPECT_EQ(oku(b / "a (3).txt"), "üçüncü");
    // A file of the user's, and a link leading elsewhere, are taken names too.
    koy(b / "fiyatlar.csv", "kullanıcının tablosu");
    fs::create_symlink(kok / "baska-yer.csv", b / "liste.csv");
    EXPECT_EQ(disaKaydet("fiyatlar.csv", "x", gosterme), (b / "fiyatlar (2).csv").string());
    EXPECT_EQ(disaKaydet("liste.csv", "y", gosterme), (b / "liste (2).csv").string());
    EXPECT_EQ(oku(b / "fiyatlar.csv"), "kullanıcının tablosu");
    EXPECT_FALSE(fs::exists(kok / "baska-yer.csv"));
    EXPECT_EQ(oku(b / "liste (2).csv"), "\xEF\xBB\xBFy");
    // A folder of that name as well.
    fs::create_directories(b / "rapor.txt");
    EXPECT_EQ(disaKaydet("rapor.txt", "z", gosterme), (b / "rapor (2).txt").string());
}

// A page exporting in a loop opened one file manager window per file.
TEST_F(DepoTest, TheFileManagerOpensAtMostOnceInAWhile) {
    Sinirlayici gosterme(1, DOSYA_GOSTERME_ARALIGI);
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(disaKaydet("rapor.csv", "x", gosterme).empty());
    EXPECT_EQ(adlar(belgeler()).size(), 20u);
    EXPECT_EQ(d().gosterilenDosyalar, std::vector<fs::path>{belgeler() / "rapor.csv"});
}

TEST_F(DepoTest, RefusedOrFailedExportWritesNothingAndShowsNothing) {
    for (const std::string ad : {"rapor?.csv", "ab:c.csv", "", ".", "..", "NUL.csv", "rapor.csv."}) {
        EXPECT_EQ(disaKaydet(ad, "x"), "") << ad;
    }
    EXPECT_FALSE(fs::exists(kok / "profil"));
    EXPECT_TRUE(d().gosterilenDosyalar.empty());
}

TEST_F(DepoTest, ExportFolderThatCannotBeMade) {
    koy(kok / "profil" / "Documents", "bir dosya");
    EXPECT_EQ(disaKaydet("rapor.csv", "x"), "");
    EXPECT_TRUE(d().gosterilenDosyalar.empty());
}
