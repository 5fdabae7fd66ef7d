// Reading and laying out a DLL image: a small image built here byte by byte, every table
// it carries, and damaged copies of it, which must give errors and never a stray access.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "pe_imaji.hpp"
#include "shell/pe_goruntu.hpp"

using namespace zelka;
using namespace zelka::pe;
using namespace zelka::pe_deneme;

namespace {

uint64_t oku64(const std::vector<uint8_t>& m, size_t o) {
    uint64_t x;
    std::memcpy(&x, &m[o], 8);
    return x;
}
uint32_t oku32(const std::vector<uint8_t>& m, size_t o) {
    uint32_t x;
    std::memcpy(&x, &m[o], 4);
    return x;
}

// Every step a loader takes, in its order, for an image running at `taban`.
Sonuc<void> hepsi(const std::vector<uint8_t>& dosya, uint64_t taban = TERCIH + 0x10000) {
    auto b = basliklariOku(dosya, MAKINE_X64);
    if (!b) return std::unexpected(b.error());
    std::vector<uint8_t> m(b->goruntuBoyutu, 0);
    if (auto r = bolumleriKopyala(*b, dosya, m); !r) return r;
    if (auto r = yerDegistir(*b, m, taban); !r) return std::unexpected(r.error());
    auto ith = ithalatlar(*b, m);
    if (!ith) return std::unexpected(ith.error());
    for (const auto& mod : *ith)
        for (const auto& g : mod.girdiler)
            if (auto r = yuvaYaz(*b, m, g.yuvaRva, 0x1234); !r) return r;
    for (const char* ad : {"Bir", "Iki", "Yonlu"})
        if (auto r = disaAktarim(*b, m, ad); !r) return std::unexpected(r.error());
    if (auto r = tlsBilgisi(*b, m, taban); !r) return std::unexpected(r.error());
    return {};
}

}  // namespace

TEST(PeGoruntu, BasliklarVeBolumler) {
    Imaj im;
    auto b = basliklariOku(im.v, MAKINE_X64);
    ASSERT_TRUE(b) << b.error().metin;
    EXPECT_TRUE(b->pe32arti);
    EXPECT_TRUE(b->dll);
    EXPECT_FALSE(b->yerDegistirmeSilinmis);
    EXPECT_EQ(b->tercihTaban, TERCIH);
    EXPECT_EQ(b->goruntuBoyutu, 0x5000u);
    EXPECT_EQ(b->girisRva, 0x1000u);
    ASSERT_EQ(b->bolumler.size(), 4u);
    EXPECT_EQ(b->bolumler[2].ad, ".rdata");
    EXPECT_EQ(b->bolumler[2].rva, 0x3000u);

    std::vector<uint8_t> m(b->goruntuBoyutu, 0xEE);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m));
    EXPECT_EQ(m[0], 'M');
    EXPECT_EQ(m[0x1000], 0xC3);
    EXPECT_EQ(oku64(m, 0x2000), TERCIH + 0x1000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[0x3300])), "KERNEL32.dll");

    auto x86 = basliklariOku(im.v, MAKINE_X86);
    ASSERT_FALSE(x86);
    EXPECT_EQ(x86.error().metin, "the image is for machine 0x8664, not 0x14C");
}

TEST(PeGoruntu, YerDegistirmeAdresleriKaydirir) {
    Imaj im;
    auto b = basliklariOku(im.v, MAKINE_X64);
    ASSERT_TRUE(b);
    std::vector<uint8_t> m(b->goruntuBoyutu, 0);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m));
    auto ayni = yerDegistir(*b, m, TERCIH);
    ASSERT_TRUE(ayni);
    EXPECT_EQ(*ayni, 0u);  // at its preferred base nothing moves
    EXPECT_EQ(oku64(m, 0x2000), TERCIH + 0x1000);

    const uint64_t taban = 0x7FF6A0000000ull;
    auto n = yerDegistir(*b, m, taban);
    ASSERT_TRUE(n) << n.error().metin;
    EXPECT_EQ(*n, 8u);  // the filler is no relocation
    EXPECT_EQ(oku64(m, 0x2000), taban + 0x1000);
    EXPECT_EQ(oku32(m, 0x2010), static_cast<uint32_t>(taban + 0x1010));
    EXPECT_EQ(oku64(m, 0x3740), taban + 0x1000);

    // A lower base: the difference wraps around and still lands right.
    std::vector<uint8_t> m2(b->goruntuBoyutu, 0);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m2));
    ASSERT_TRUE(yerDegistir(*b, m2, 0x10000000ull));
    EXPECT_EQ(oku64(m2, 0x2000), 0x10001000ull);

    // An image whose relocations were stripped stays where it asked to be.
    im.u16(PE + 22, 0x2023);
    auto s = basliklariOku(im.v, MAKINE_X64);
    ASSERT_TRUE(s);
    EXPECT_TRUE(yerDegistir(*s, m, TERCIH));
    auto r = yerDegistir(*s, m, taban);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().metin, "the image cannot be moved from its preferred base");
}

TEST(PeGoruntu, IthalatAdlaVeSirayla) {
    Imaj im;
    auto b = basliklariOku(im.v, MAKINE_X64);
    std::vector<uint8_t> m(b->goruntuBoyutu, 0);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m));
    auto ith = ithalatlar(*b, m);
    ASSERT_TRUE(ith) << ith.error().metin;
    ASSERT_EQ(ith->size(), 2u);
    EXPECT_EQ((*ith)[0].ad, "KERNEL32.dll");
    ASSERT_EQ((*ith)[0].girdiler.size(), 2u);
    EXPECT_EQ((*ith)[0].girdiler[0].ad, std::optional<std::string>("Sleep"));
    EXPECT_EQ((*ith)[0].girdiler[0].yuvaRva, 0x3200u);
    EXPECT_FALSE((*ith)[0].girdiler[1].ad);
    EXPECT_EQ((*ith)[0].girdiler[1].sira, 7u);
    EXPECT_EQ((*ith)[0].girdiler[1].yuvaRva, 0x3208u);
    // No lookup table: the address table lists the imports.
    EXPECT_EQ((*ith)[1].ad, "USER32.dll");
    ASSERT_EQ((*ith)[1].girdiler.size(), 1u);
    EXPECT_EQ((*ith)[1].girdiler[0].ad, std::optional<std::string>("MessageBoxW"));
    EXPECT_EQ((*ith)[1].girdiler[0].yuvaRva, 0x3220u);

    ASSERT_TRUE(yuvaYaz(*b, m, 0x3208, 0x00007FFB12345678ull));
    EXPECT_EQ(oku64(m, 0x3208), 0x00007FFB12345678ull);
    EXPECT_FALSE(yuvaYaz(*b, m, 0x4FFC, 1));
}

TEST(PeGoruntu, DisaAktarimAdla) {
    Imaj im;
    auto b = basliklariOku(im.v, MAKINE_X64);
    std::vector<uint8_t> m(b->goruntuBoyutu, 0);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m));
    struct Durum {
        const char* ad;
        uint32_t rva;
        std::string yonlendirme, hata;
    } const durumlar[] = {
        {"Bir", 0x1000, "", ""},
        {"Iki", 0x1010, "", ""},
        {"Yonlu", 0, "KERNEL32.Sleep", ""},
        {"Uc", 0, "", "the image does not export Uc"},
        {"bir", 0, "", "the image does not export bir"},  // names are matched exactly
        {"", 0, "", "the image does not export "},
    };
    for (const auto& d : durumlar) {
        auto r = disaAktarim(*b, m, d.ad);
        if (d.hata.empty()) {
            ASSERT_TRUE(r) << d.ad << ": " << r.error().metin;
            EXPECT_EQ(r->rva, d.rva) << d.ad;
            EXPECT_EQ(r->yonlendirme, d.yonlendirme) << d.ad;
        } else {
            ASSERT_FALSE(r) << d.ad;
            EXPECT_EQ(r.error().metin, d.hata);
        }
    }
}

TEST(PeGoruntu, TlsDiziniYerDegistirmedenSonra) {
    Imaj im;
    auto b = basliklariOku(im.v, MAKINE_X64);
    std::vector<uint8_t> m(b->goruntuBoyutu, 0);
    ASSERT_TRUE(bolumleriKopyala(*b, im.v, m));
    const uint64_t taban = 0x7FF6A0000000ull;
    ASSERT_TRUE(yerDegistir(*b, m, taban));
    auto t = tlsBilgisi(*b, m, taban);
    ASSERT_TRUE(t) << t.error().metin;
    ASSERT_TRUE(t->has_value());
    EXPECT_EQ((*t)->sablonRva, 0x2100u);
    EXPECT_EQ((*t)->sablonBoyutu, 0x10u);
    EXPECT_EQ((*t)->sifirDolgu, 0x20u);
    EXPECT_EQ((*t)->indeksRva, 0x2200u);
    EXPECT_EQ((*t)->geriCagirmalar, (std::vector<uint32_t>{0x1000, 0x1010}));

    // Read against the wrong base, the addresses point outside the image.
    auto yanlis = tlsBilgisi(*b, m, TERCIH);
    ASSERT_FALSE(yanlis);
    EXPECT_EQ(yanlis.error().metin, "the TLS template lies outside the image");

    im.dizin(TLS, 0, 0);
    auto yok = basliklariOku(im.v, MAKINE_X64);
    auto t2 = tlsBilgisi(*yok, m, taban);
    ASSERT_TRUE(t2);
    EXPECT_FALSE(t2->has_value());
}

TEST(PeGoruntu, BolumKorumalari) {
    struct Durum {
        uint32_t ozellik;
        bool oku, yaz, calistir, onbelleksiz;
    } const durumlar[] = {
        {0x60000020, true, false, true, false},   // code
        {0xC0000040, true, true, false, false},   // data
        {0x40000040, true, false, false, false},  // read-only data
        {0x42000040, true, false, false, false},  // discardable relocations
        {0xE0000020, true, true, true, false},   {0x00000000, false, false, false, false},
        {0x44000040, true, false, false, true},
    };
    for (const auto& d : durumlar) {
        const Koruma k = bolumKorumasi(d.ozellik);
        EXPECT_EQ(k.oku, d.oku) << std::hex << d.ozellik;
        EXPECT_EQ(k.yaz, d.yaz) << std::hex << d.ozellik;
        EXPECT_EQ(k.calistir, d.calistir) << std::hex << d.ozellik;
        EXPECT_EQ(k.onbelleksiz, d.onbelleksiz) << std::hex << d.ozellik;
    }
}

TEST(PeGoruntu, IstisnaTablosuYalnizX64te) {
    Imaj im;
    im.dizin(ISTISNA, 0x3800, 36);
    auto b = basliklariOku(im.v, MAKINE_X64);
    auto t = istisnaTablosu(*b);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rva, 0x3800u);
    EXPECT_EQ(t->adet, 3u);
}

TEST(PeGoruntu, BozukGoruntulerHataVerir) {
    struct Durum {
        const char* ne;
        std::function<void(Imaj&)> boz;
        std::string hata;
    };
    const std::vector<Durum> durumlar = {
        {"empty file", [](Imaj& i) { i.v.clear(); }, "not a PE image (no MZ header)"},
        {"no MZ", [](Imaj& i) { i.v[0] = 'X'; }, "not a PE image (no MZ header)"},
        {"PE header past the end", [](Imaj& i) { i.u32(0x3C, 0xFFFFFFF0); },
         "the PE header lies beyond the end of the file"},
        {"no PE signature", [](Imaj& i) { i.v[PE + 1] = 'X'; }, "not a PE image (no PE signature)"},
        {"cut after the file header", [](Imaj& i) { i.v.resize(PE + 30); }, "the optional header is cut short"},
        {"not executable", [](Imaj& i) { i.u16(PE + 22, 0x2000); }, "the file is not an executable image"},
        {"no sections", [](Imaj& i) { i.u16(PE + 6, 0); }, "the image has 0 sections"},
        {"too many sections", [](Imaj& i) { i.u16(PE + 6, 60000); }, "the image has 60000 sections"},
        {"section table past the end", [](Imaj& i) { i.v.resize(0x200); },
         "the section table lies beyond the end of the file"},
        {"unknown magic", [](Imaj& i) { i.u16(SEC, 0x107); }, "unknown optional header magic 0x107"},
        {"short optional header", [](Imaj& i) { i.u16(PE + 20, 100); }, "the optional header is cut short"},
        {"odd alignment", [](Imaj& i) { i.u32(SEC + 32, 0x1001); }, "bad section or file alignment"},
        {"image size 0", [](Imaj& i) { i.u32(SEC + 56, 0); }, "bad image size 0"},
        {"image size 4 GiB", [](Imaj& i) { i.u32(SEC + 56, 0xFFFFF000); }, "bad image size 4294963200"},
        {"headers beyond the file", [](Imaj& i) { i.u32(SEC + 60, 0x4000); }, "bad size of headers 16384"},
        {"entry point outside", [](Imaj& i) { i.u32(SEC + 16, 0x5000); }, "the entry point lies outside the image"},
        {"directory outside", [](Imaj& i) { i.dizin(ICE, 0x4FF0, 0x20); }, "data directory 1 lies outside the image"},
        {"directory wrapping", [](Imaj& i) { i.dizin(DISA, 0xFFFFFFF0, 0x20); },
         "data directory 0 lies outside the image"},
        {"section past the image", [](Imaj& i) { i.u32(TABLO + 40 * 3 + 12, 0x4F00); },
         "section .reloc lies outside the image"},
        {"sections overlapping", [](Imaj& i) { i.u32(TABLO + 40 * 1 + 12, 0x1100); },
         "section .data overlaps the one before it"},
        {"section raw data past the file", [](Imaj& i) { i.v.resize(0x1100); },
         "section .reloc lies beyond the end of the file"},
        {"section raw offset wrapping", [](Imaj& i) { i.u32(TABLO + 40 * 2 + 20, 0xFFFFFF00); },
         "section .rdata lies beyond the end of the file"},
        {"relocation block too short", [](Imaj& i) { i.u32(0x1004, 4); }, "damaged relocation block at 0x4000"},
        {"relocation block too long", [](Imaj& i) { i.u32(0x1004, 0x1000); }, "damaged relocation block at 0x4000"},
        {"relocation past the image",
         [](Imaj& i) {
             i.u32(0x1000, 0x4FF8);
             i.u16(0x1008, 0xA004);
         },
         "relocation at 0x4FFC lies outside the image"},
        {"relocation kind unknown", [](Imaj& i) { i.u16(0x100A, 0x7010); }, "unsupported relocation type 7"},
        {"import name outside", [](Imaj& i) { i.u32(Imaj::rdata(0x3000) + 12, 0x9000); },
         "an imported library's name lies outside the image"},
        {"import name unterminated",
         [](Imaj& i) {
             i.u32(SEC + 56, 0x4200);
             i.u32(Imaj::rdata(0x3000) + 12, 0x41FE);
             i.v[0x11FE] = 'A';
             i.v[0x11FF] = 'B';
         },
         "an imported library's name is not terminated inside the image"},
        {"import without address table", [](Imaj& i) { i.u32(Imaj::rdata(0x3014) + 16, 0); },
         "the imports of USER32.dll have no address table"},
        {"import table running off", [](Imaj& i) { i.u32(Imaj::rdata(0x3000) + 16, 0x4FFC); },
         "the imports of KERNEL32.dll run past the end of the image"},
        {"import directory running off", [](Imaj& i) { i.dizin(ICE, 0x4FF0, 0x10); },
         "the import directory runs past the end of the image"},
        {"procedure name outside", [](Imaj& i) { i.u64(Imaj::rdata(0x3100), 0x7FFFFFF0); },
         "an imported procedure's name lies outside the image"},
        {"export tables outside", [](Imaj& i) { i.u32(Imaj::rdata(0x3500) + 24, 0x40000000); },
         "the export tables lie outside the image"},
        {"export ordinal past the table", [](Imaj& i) { i.u16(Imaj::rdata(0x3560), 9); }, "export Bir has no address"},
        {"export address outside", [](Imaj& i) { i.u32(Imaj::rdata(0x3540), 0x7000); },
         "export Bir lies outside the image"},
        {"export directory too small", [](Imaj& i) { i.dizin(DISA, 0x3500, 8); }, "the image exports nothing"},
        {"TLS directory short", [](Imaj& i) { i.dizin(TLS, 0x3700, 16); }, "the TLS directory is cut short"},
        {"TLS template backwards", [](Imaj& i) { i.u64(Imaj::rdata(0x3708), TERCIH + 0x2000); },
         "the TLS template ends before it starts"},
        {"TLS callback outside", [](Imaj& i) { i.u64(Imaj::rdata(0x3748), TERCIH + 0x900000); },
         "the TLS callback lies outside the image"},
        {"TLS callbacks unterminated",
         [](Imaj& i) {
             i.u32(SEC + 56, 0x4200);
             i.u64(Imaj::rdata(0x3718), TERCIH + 0x41F8);
             i.u64(0x11F8, TERCIH + 0x11000);
         },
         "the TLS callback list runs past the end of the image"},
    };
    ASSERT_TRUE(hepsi(Imaj().v)) << hepsi(Imaj().v).error().metin;
    for (const auto& d : durumlar) {
        Imaj im;
        d.boz(im);
        auto r = hepsi(im.v);
        ASSERT_FALSE(r) << d.ne;
        EXPECT_EQ(r.error().metin, d.hata) << d.ne;
    }
}

// Random damage anywhere: every step answers, with a value or an error, and stays inside
// its buffers (a stray access would show as a crash or under the sanitizers).
TEST(PeGoruntu, RastgeleBozulmaCokertmez) {
    const std::vector<uint8_t> temiz = Imaj().v;
    std::mt19937 r(20261215);
    int gecen = 0;
    for (int tur = 0; tur < 3000; ++tur) {
        std::vector<uint8_t> v = temiz;
        const int adet = 1 + static_cast<int>(r() % 8);
        for (int k = 0; k < adet; ++k) v[r() % v.size()] = static_cast<uint8_t>(r());
        if (r() % 4 == 0) v.resize(r() % v.size());
        if (hepsi(v)) ++gecen;
    }
    EXPECT_GT(gecen, 0);  // some damage falls where nothing reads it
}
