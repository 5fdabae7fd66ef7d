// Whether a file is the runtime's loader library the program needs, and how it is told
// when it is not: a crafted image made the loader and spoilt one way at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pe_imaji.hpp"
#include "shell/yukleyici_denetimi.hpp"

using namespace zelka;
using namespace zelka::pe_deneme;

namespace {

// The crafted DLL exporting the loader's two entry points (and a third name of its own).
Imaj yukleyici(bool ikisiDe = true) {
    Imaj im;
    im.metin(Imaj::rdata(0x3600), "CreateCoreWebView2EnvironmentWithOptions");
    im.metin(Imaj::rdata(0x3630), "GetAvailableCoreWebView2BrowserVersionString");
    im.u32(Imaj::rdata(0x3550), 0x3600);
    if (ikisiDe) im.u32(Imaj::rdata(0x3550) + 4, 0x3630);
    return im;
}

}  // namespace

TEST(YukleyiciDenetimi, IkiGirisiDisaAktaranX64DllUygun) { EXPECT_FALSE(yukleyiciDenetle(yukleyici().v).has_value()); }

TEST(YukleyiciDenetimi, YanlisTurlerAyriAyriSoylenir) {
    struct Durum {
        const char* ad;
        std::function<void(Imaj&)> boz;
        YukleyiciKusuru kusur;
        std::string ayrinti;
    };
    const Durum durumlar[] = {
        {"the x86 build", [](Imaj& i) { i.u16(PE + 4, MAKINE_X86); }, YukleyiciKusuru::Bit32, "x86"},
        {"an ARM64 build", [](Imaj& i) { i.u16(PE + 4, MAKINE_ARM64); }, YukleyiciKusuru::BaskaMakine, "ARM64"},
        {"an unknown machine", [](Imaj& i) { i.u16(PE + 4, 0x5032); }, YukleyiciKusuru::BaskaMakine, "0x5032"},
        {"a program", [](Imaj& i) { i.u16(PE + 22, 0x0022); }, YukleyiciKusuru::DllDegil, "an executable program"},
        {"a text file",
         [](Imaj& i) {
             i.v.assign({'M', 'e', 'r', 'h', 'a', 'b', 'a'});
         },
         YukleyiciKusuru::PeDegil, "not a PE image (no MZ header)"},
        {"an empty file", [](Imaj& i) { i.v.clear(); }, YukleyiciKusuru::PeDegil, "not a PE image (no MZ header)"},
        {"a DOS program", [](Imaj& i) { i.v[PE + 1] = 'X'; }, YukleyiciKusuru::PeDegil,
         "not a PE image (no PE signature)"},
        {"cut short", [](Imaj& i) { i.v.resize(0x500); }, YukleyiciKusuru::Bozuk,
         "section .text lies beyond the end of the file"},
        {"another DLL", [](Imaj& i) { i = Imaj(); }, YukleyiciKusuru::GirisYok,
         "CreateCoreWebView2EnvironmentWithOptions"},
        {"one entry point missing", [](Imaj& i) { i = yukleyici(false); }, YukleyiciKusuru::GirisYok,
         "GetAvailableCoreWebView2BrowserVersionString"},
        {"no export table", [](Imaj& i) { i.dizin(DISA, 0, 0); }, YukleyiciKusuru::GirisYok,
         "CreateCoreWebView2EnvironmentWithOptions"},
    };
    for (const auto& d : durumlar) {
        Imaj im = yukleyici();
        d.boz(im);
        auto k = yukleyiciDenetle(im.v);
        ASSERT_TRUE(k.has_value()) << d.ad;
        EXPECT_EQ(k->kusur, d.kusur) << d.ad;
        EXPECT_EQ(k->ayrinti, d.ayrinti) << d.ad;
    }
}

TEST(YukleyiciDenetimi, KusurMetinleri) {
    struct Durum {
        YukleyiciDenetimi d;
        const char* ingilizce;
        const char* turkce;
    };
    const Durum durumlar[] = {
        {{YukleyiciKusuru::Bit32, "x86"},
         "it is the 32-bit (x86) DLL, and the programs are 64-bit (x64)",
         "32 bit (x86) kopyası; bu program 64 bit (x64) kopyasıyla çalışır"},
        {{YukleyiciKusuru::BaskaMakine, "ARM64"},
         "it is built for ARM64, not for x64",
         "başka bir işlemci türü (ARM64) için; bu program 64 bit (x64) kopyasıyla çalışır"},
        {{YukleyiciKusuru::DllDegil, "an executable program"},
         "it is an executable program, not a DLL",
         "bir kitaplık (DLL) değil, bir program"},
        {{YukleyiciKusuru::PeDegil, "not a PE image (no MZ header)"},
         "it is not a Windows DLL (not a PE image (no MZ header))",
         "bir Windows kitaplığı (DLL) değil"},
        {{YukleyiciKusuru::Bozuk, "the image has 0 sections"},
         "it is damaged (the image has 0 sections)",
         "bozuk ya da eksik kopyalanmış"},
        {{YukleyiciKusuru::GirisYok, "CreateCoreWebView2EnvironmentWithOptions"},
         "it does not export CreateCoreWebView2EnvironmentWithOptions, so it is not the WebView2 loader",
         "Microsoft'un WebView2 yükleyicisi değil (CreateCoreWebView2EnvironmentWithOptions işlevi yok)"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(yukleyiciKusuruIngilizce(d.d), d.ingilizce);
        EXPECT_EQ(yukleyiciKusuruTurkce(d.d), d.turkce);
    }
}
