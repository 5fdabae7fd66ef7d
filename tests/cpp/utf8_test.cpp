// The one UTF-8 reading: characters, the bad units of malformed input and what each use
// makes of them, the conversion to UTF-16 and back, and paths as text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/klasorler.hpp"
#include "temel/utf8.hpp"
#include "temel/yol.hpp"

using namespace zelka;

TEST(Utf8, LengthOfEachStart) {
    struct {
        std::string metin;
        size_t konum;
        size_t boy;
    } durumlar[] = {
        {"a", 0, 1},
        {"\x7F", 0, 1},
        {"ş", 0, 2},
        {"€", 0, 3},
        {"😀", 0, 4},
        {"a€", 1, 3},
        {"€", 1, 0},         // a continuation byte starts nothing
        {"\xC0\x80", 0, 0},  // overlong two-byte lead
        {"\xC1\xBF", 0, 0},
        {"\xC2\x80", 0, 2},              // the first proper two-byte character
        {"\xE2\x82", 0, 0},              // cut at the end of the text
        {"\xE2\x28\xAC", 0, 0},          // a continuation byte missing
        {"\xF8\x88\x80\x80\x80", 0, 0},  // five-byte leads are no UTF-8
        {"\xFF", 0, 0},
        {"ab", 2, 0},  // past the end
    };
    for (const auto& d : durumlar) EXPECT_EQ(utf8Boyu(d.metin, d.konum), d.boy) << d.konum << " in " << d.metin;
}

// The contract for bad input: how long each unit is where the text goes wrong, and that the
// checks, conversions and text rules all cut the text at the same places.
TEST(Utf8, BadUnitsAreWholeAndTheSameForEveryUse) {
    struct Durum {
        std::string metin;
        std::vector<size_t> birimler;  // the length of each unit from the start
        std::vector<bool> gecerli;
    };
    const Durum durumlar[] = {
        {"a\xFF"
         "b",
         {1, 1, 1},
         {true, false, true}},                 // a byte that starts nothing
        {"\x80\x80", {1, 1}, {false, false}},  // continuation bytes without a lead
        {"\xC3(", {1, 1}, {false, true}},      // cut short by an ASCII byte, which stays
        {"a\xC3", {1, 1}, {true, false}},      // cut short at the end
        {"\xE2\x82"
         "x",
         {2, 1},
         {false, true}},                     // a three-byte lead with one continuation
        {"\xC0\xAF", {2}, {false}},          // overlong "/": one unit
        {"\xC0\xA0", {2}, {false}},          // overlong space
        {"\xE0\x80\xAF", {3}, {false}},      // overlong, three bytes
        {"\xED\xA0\x80", {3}, {false}},      // an encoded surrogate
        {"\xF4\x90\x80\x80", {4}, {false}},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", {4}, {false}},
        {"\xC3\xBC\xBC", {2, 1}, {true, false}},  // ü, then a stray continuation
        {"\xF8\x88\x80\x80\x80", {1, 1, 1, 1, 1}, {false, false, false, false, false}},
    };
    for (const auto& d : durumlar) {
        std::vector<size_t> boylar;
        std::vector<bool> iyiler;
        for (size_t i = 0; i < d.metin.size();) {
            const Utf8Birim b = utf8Birim(d.metin, i);
            ASSERT_GE(b.boy, 1u);
            boylar.push_back(b.boy);
            iyiler.push_back(b.gecerli);
            EXPECT_EQ(b.gecerli ? 0 : b.kod, b.gecerli ? 0 : U'\uFFFD') << d.metin;
            EXPECT_EQ(utf8Boyu(d.metin, i), b.gecerli ? b.boy : 0) << i << " in " << d.metin;
            // Every byte inside a unit leads back to its start; the start is its own.
            for (size_t k = i; k < i + b.boy; ++k) EXPECT_EQ(utf8Sinir(d.metin, k), i) << k << " in " << d.metin;
            i += b.boy;
        }
        EXPECT_EQ(boylar, d.birimler) << d.metin;
        EXPECT_EQ(iyiler, d.gecerli) << d.metin;
        EXPECT_FALSE(utf8Gecerli(d.metin)) << d.metin;
        // One replacement per bad unit, as many UTF-16 units as there were units in all
        // (the cases hold no character above U+FFFF).
        EXPECT_EQ(utf16(d.metin).size(), d.birimler.size()) << d.metin;
        // Copying rules keep a bad unit's bytes: folding and trimming lose none of them.
        EXPECT_EQ(katla(d.metin).size(), d.metin.size()) << d.metin;
        EXPECT_EQ(kirp(d.metin), d.metin) << d.metin;
    }
    EXPECT_EQ(utf8Sinir("ab", 2), 2u);  // the end is a place to cut
    EXPECT_EQ(utf8Sinir("", 0), 0u);
}

// The whole-text check has a fast loop of its own: it agrees with the unit reading on every
// sequence of up to three bytes, and on four-byte ones around each lead's limits.
TEST(Utf8, TheWholeTextCheckAgreesWithTheUnitsEverywhere) {
    auto birimlerle = [](std::string_view m) {
        for (size_t i = 0; i < m.size();) {
            const Utf8Birim b = utf8Birim(m, i);
            if (!b.gecerli) return false;
            i += b.boy;
        }
        return true;
    };
    std::string m;
    size_t farkli = 0;
    auto dene = [&] {
        if (utf8Gecerli(m) != birimlerle(m) && ++farkli <= 5)
            ADD_FAILURE() << "differ on a text of " << m.size() << " bytes";
    };
    for (int a = 0; a < 256; ++a) {
        m.assign(1, static_cast<char>(a));
        dene();
        for (int b = 0; b < 256; ++b) {
            m.assign({static_cast<char>(a), static_cast<char>(b)});
            dene();
            if (a < 0xC0) continue;
            for (int c = 0; c < 256; ++c) {
                m.assign({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
                dene();
                if (a < 0xF0) continue;
                for (int d : {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF}) {
                    m.assign({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)});
                    dene();
                }
            }
        }
    }
    EXPECT_EQ(farkli, 0u);
}

TEST(Utf8, TrimTakesUnicodeSpacesAtBothEndsOnly) {
    EXPECT_EQ(kirp(" \t\xC2\xA0"
                   "a b\xE3\x80\x80\xE2\x80\xA9\n"),
              "a b");
    EXPECT_EQ(kirp("\xE2\x80\xAF"), "");
    EXPECT_EQ(kirp(""), "");
    EXPECT_EQ(kirp("\xC4\xA0"), "\xC4\xA0");  // Ġ is a letter, not U+00A0's neighbour
    EXPECT_EQ(kirp("\xC0\xA0"
                   "x\xC0\xA0"),
              "\xC0\xA0"
              "x\xC0\xA0");  // an overlong space is no space
}

TEST(Utf8, AppendWritesTheShortestForm) {
    std::string s;
    for (char32_t c : {U'a', U'\u00FC', U'\u20AC', U'\U0001F600', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF',
                       U'\U00010000', U'\U0010FFFF'})
        utf8Ekle(s, c);
    EXPECT_EQ(s,
              "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4"
              "\x8F\xBF\xBF");
    EXPECT_TRUE(utf8Gecerli(s));
}

TEST(Utf8Gecerli, WellFormedAndMalformedSequences) {
    using namespace std::string_literals;
    const std::pair<std::string, bool> durumlar[] = {
        {"", true},
        {"[{\"ad\":\"Süt\"}]", true},
        {"ğüşıöçĞÜŞİÖÇ €", true},
        {"\xF0\x9F\x9B\x92 sepet", true},
        {"plain ascii that is longer than eight bytes", true},
        {"\0inside"s, true},
        {"S\xFCt", false},            // windows-1254 ü
        {"\xC3", false},              // cut short at the end
        {"abcdefgh\xC3", false},      // after a run of ASCII
        {"\xC0\xAF", false},          // overlong slash
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},  // a lone continuation byte
        {"\xE2\x82", false},
        {"\xE2\x28\xA1", false},   // second byte not a continuation
        {"\xEF\xBB\xBF[]", true},  // a byte-order mark is still UTF-8
    };
    for (const auto& [metin, iyi] : durumlar) EXPECT_EQ(utf8Gecerli(metin), iyi) << metin;
}

TEST(Utf16, TurkceVeDortBaytlikHarflerGidipGelir) {
    const std::string metin = "ZELKA Masaüstü — İşletme ğüşiöç 😀";
    const std::u16string u = utf16(metin);
    EXPECT_EQ(u, u"ZELKA Masaüstü — İşletme ğüşiöç 😀");
    ASSERT_GE(u.size(), 2u);
    EXPECT_EQ(u[u.size() - 2], 0xD83D);  // the emoji as a surrogate pair
    EXPECT_EQ(u[u.size() - 1], 0xDE00);
    EXPECT_EQ(utf8(u), metin);
}

TEST(Utf16, BozukGirdiDegistirmeKarakteriOlur) {
    struct Durum {
        std::string girdi;
        std::u16string beklenen;
    };
    const Durum durumlar[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},                    // a byte that starts nothing
        {"a\xC3", u"a\uFFFD"},            // cut short at the end
        {"\xC3(", u"\uFFFD("},            // cut short by an ASCII byte, which stays
        {"\xC0\xAF", u"\uFFFD"},          // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& d : durumlar) EXPECT_EQ(utf16(d.girdi), d.beklenen) << d.girdi;
    EXPECT_EQ(utf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");  // lone half of a pair
}

TEST(YolMetni, PathsAndTextsGoBothWaysInUtf8) {
    const std::string metin = "/ev/kullanıcı/Belgeler/ZELKA/rapor ğüş.csv";
    EXPECT_EQ(yolMetni(metinYolu(metin)), metin);
    EXPECT_EQ(yolMetni(metinYolu(metin).filename()), "rapor ğüş.csv");
    EXPECT_EQ(yolMetni(temiz(metinYolu("/a/./b//c/../d"))), "/a/b/d");
    EXPECT_EQ(yolMetni(temiz(metinYolu("a/.."))), ".");
}
