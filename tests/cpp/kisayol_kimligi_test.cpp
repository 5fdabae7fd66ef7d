// The taskbar identity written into a saved shortcut: the bytes of the property block, an
// identity replaced rather than repeated, other parts of the link kept, broken input refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "dosya_yardim.hpp"
#include "install/kisayol_kimligi.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

void u32(std::string& s, uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
}
void u16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
std::string hex(std::string_view h) {
    std::string s;
    for (size_t i = 0; i + 1 < h.size();) {
        if (h[i] == ' ') {
            ++i;
            continue;
        }
        s += static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return s;
}

// A link as a shell saves one: the header, an item list, a name and arguments in UTF-16,
// then the extra data blocks given and the terminal block.
std::string baglanti(const std::string& bloklar, bool sonlu = true) {
    std::string s;
    u32(s, 0x4C);
    s += hex("01140200 00000000 C0000000 00000046");
    u32(s, 0x1 | 0x4 | 0x20 | 0x80);  // item list, name, arguments, Unicode
    s += std::string(0x4C - s.size(), '\0');
    u16(s, 6);
    s += hex("0400 4142 0000");
    for (const std::u16string& t : {std::u16string(u"DORVIK Büro"), std::u16string(u"--uygulama dorvik")}) {
        u16(s, static_cast<uint16_t>(t.size()));
        for (char16_t c : t) u16(s, static_cast<uint16_t>(c));
    }
    s += bloklar;
    if (sonlu) u32(s, 0);
    return s;
}

// Another kind of block that must come through untouched (a tracker block's frame).
std::string izBlogu() {
    std::string b;
    u32(b, 16);
    u32(b, 0xA0000003);
    b += "izleyici";
    return b;
}

// The identity block for "ZELKA.dorvik" as the formats lay it out.
const std::string KIMLIK_BLOGU =
    hex("55000000 090000A0"                        // block: 85 bytes, property store
        "49000000 31535053"                        // storage: 73 bytes, version "1SPS"
        "55284C9F 799F394B A8D0E1D4 2DE1D5F3"      // the AppUserModel property set
        "2D000000 05000000 00 1F00 0000 0D000000"  // value: 45 bytes, number 5, VT_LPWSTR, 13 units
        "5A00 4500 4C00 4B00 4100 2E00 6400 6F00 7200 7600 6900 6B00 0000 0000"  // "ZELKA.dorvik", NUL, pad
        "00000000"                                                               // end of values
        "00000000");                                                             // end of storages

}  // namespace

TEST(KisayolKimligi, TheBlockIsAddedBeforeTheTerminalBlock) {
    const std::string once = baglanti(izBlogu());
    const auto sonra = kimlikliKisayol(once, "ZELKA.dorvik");
    ASSERT_TRUE(sonra) << sonra.error().metin;
    // Everything up to the terminal block stays; the new block goes in its place, then the end.
    const std::string govde = once.substr(0, once.size() - 4);
    EXPECT_EQ(*sonra, govde + KIMLIK_BLOGU + std::string(4, '\0'));
    EXPECT_EQ(kisayolKimligi(*sonra), std::optional<std::string>("ZELKA.dorvik"));
    EXPECT_EQ(kisayolKimligi(once), std::nullopt);
    // A link whose block list has no terminal block gets one.
    EXPECT_EQ(kimlikliKisayol(baglanti("", false), "ZELKA.dorvik").value(), baglanti(KIMLIK_BLOGU));
}

TEST(KisayolKimligi, AnIdentityIsReplacedNotRepeated) {
    auto bir = kimlikliKisayol(baglanti(izBlogu()), "ZELKA.Masaustu.orben");
    ASSERT_TRUE(bir);
    auto iki = kimlikliKisayol(*bir, "ZELKA.dorvik");
    ASSERT_TRUE(iki);
    EXPECT_EQ(*iki, baglanti(izBlogu() + KIMLIK_BLOGU));
    EXPECT_EQ(kimlikliKisayol(*iki, "ZELKA.dorvik").value(), *iki);
    // Letters outside ASCII travel as UTF-16.
    EXPECT_EQ(kisayolKimligi(kimlikliKisayol(*iki, "ZELKA.ğüş·𝄞").value()), std::optional<std::string>("ZELKA.ğüş·𝄞"));
}

TEST(KisayolKimligi, OtherPropertiesStay) {
    // A property store block the shell wrote: one storage of another set, and ours holding
    // another property (number 2), the identity of an earlier installation after it.
    std::string baska;
    u32(baska, 4 + 4 + 16 + 17 + 4);
    baska += hex("31535053 00112233 44556677 8899AABB CCDDEEFF");
    baska += hex("11000000 03000000 00 1300 0000");  // VT_UI4 7
    u32(baska, 7);
    u32(baska, 0);
    std::string bizim;
    const std::string ikinci = hex("11000000 02000000 00 1300 0000 01000000");
    const std::string eskiKimlik = hex("19000000 05000000 00 1F00 0000 03000000 6100 6200 0000 0000");
    u32(bizim, static_cast<uint32_t>(24 + ikinci.size() + eskiKimlik.size() + 4));
    bizim += hex("31535053 55284C9F 799F394B A8D0E1D4 2DE1D5F3") + ikinci + eskiKimlik;
    u32(bizim, 0);
    std::string blok;
    u32(blok, static_cast<uint32_t>(8 + baska.size() + bizim.size() + 4));
    u32(blok, 0xA0000009);
    blok += baska + bizim;
    u32(blok, 0);
    ASSERT_EQ(kisayolKimligi(baglanti(blok + izBlogu())), std::optional<std::string>("ab"));

    const auto sonra = kimlikliKisayol(baglanti(blok + izBlogu()), "ZELKA.dorvik");
    ASSERT_TRUE(sonra) << sonra.error().metin;
    const std::string yeniKimlik = KIMLIK_BLOGU.substr(8 + 24, 45);
    std::string yeniBizim;
    u32(yeniBizim, static_cast<uint32_t>(24 + ikinci.size() + yeniKimlik.size() + 4));
    yeniBizim += bizim.substr(4, 20) + ikinci + yeniKimlik;
    u32(yeniBizim, 0);
    std::string yeniBlok;
    u32(yeniBlok, static_cast<uint32_t>(8 + baska.size() + yeniBizim.size() + 4));
    u32(yeniBlok, 0xA0000009);
    yeniBlok += baska + yeniBizim;
    u32(yeniBlok, 0);
    EXPECT_EQ(*sonra, baglanti(yeniBlok + izBlogu()));
}

TEST(KisayolKimligi, WhatIsNoLinkIsRefused) {
    const std::string iyi = baglanti(izBlogu());
    std::string yanlisSinif = iyi;
    yanlisSinif[4] = 0x02;
    std::string tasanBlok = baglanti("");
    tasanBlok.resize(tasanBlok.size() - 4);
    u32(tasanBlok, 400);
    u32(tasanBlok, 0xA0000003);
    std::string bozukDepo;
    u32(bozukDepo, 16);
    u32(bozukDepo, 0xA0000009);
    u32(bozukDepo, 900);  // a storage larger than its block
    u32(bozukDepo, 0x53505331);
    const std::string durumlar[] = {
        "",
        "MZ\x90",
        iyi.substr(0, 0x4C - 1),
        yanlisSinif,
        iyi.substr(0, 0x4C + 3),       // the item list cut short
        iyi.substr(0, 0x4C + 8 + 10),  // the name cut short
        tasanBlok,
        baglanti(bozukDepo),
    };
    for (const auto& d : durumlar) {
        EXPECT_FALSE(kimlikliKisayol(d, "ZELKA.dorvik")) << d.size();
        EXPECT_EQ(kisayolKimligi(d), std::nullopt) << d.size();
    }
}

TEST(KisayolKimligi, TheFileIsReplacedWhole) {
    const fs::path kok = fs::temp_directory_path() / ("zk-kimlik-" + std::to_string(::getpid()));
    fs::remove_all(kok);
    const fs::path lnk = kok / "O'Neill Masaüstü" / "DORVIK Büro.lnk";
    dosya_yardim::koy(lnk, baglanti(izBlogu()));
    ASSERT_TRUE(kisayolaKimlikYaz(lnk, "ZELKA.dorvik"));
    EXPECT_EQ(dosya_yardim::oku(lnk), baglanti(izBlogu() + KIMLIK_BLOGU));
    EXPECT_EQ(dosya_yardim::adlar(lnk.parent_path()), std::vector<std::string>{"DORVIK Büro.lnk"});

    // A shortcut the script did not save, or one that is not a link: an error naming it.
    const fs::path yok = kok / "yok.lnk";
    auto r = kisayolaKimlikYaz(yok, "x");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().metin.find("yok.lnk"), std::string::npos) << r.error().metin;
    dosya_yardim::koy(kok / "bozuk.lnk", "bozuk");
    EXPECT_FALSE(kisayolaKimlikYaz(kok / "bozuk.lnk", "x"));
    EXPECT_EQ(dosya_yardim::oku(kok / "bozuk.lnk"), "bozuk");

    // Each shortcut of an installation, by its name + ".lnk"; the first missing one fails.
    platform::Kisayol k;
    k.dosya = lnk.parent_path() / "DORVIK Büro";
    k.kimlik = "ZELKA.dorvik.2";
    EXPECT_TRUE(kisayollaraKimlikYaz({k}));
    EXPECT_EQ(kisayolKimligi(dosya_yardim::oku(lnk)), std::optional<std::string>("ZELKA.dorvik.2"));
    platform::Kisayol eksik = k;
    eksik.dosya = kok / "eksik";
    EXPECT_FALSE(kisayollaraKimlikYaz({k, eksik}));
    fs::remove_all(kok);
}
