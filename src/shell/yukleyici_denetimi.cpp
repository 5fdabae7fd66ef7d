#include "shell/yukleyici_denetimi.hpp"

#include <cstdio>
#include <vector>

#include "shell/pe_goruntu.hpp"

namespace zelka {

namespace {

std::string makineAdi(uint16_t m) {
    switch (m) {
        case pe::MAKINE_X86:
            return "x86";
        case pe::MAKINE_X64:
            return "x64";
        case pe::MAKINE_ARM64:
            return "ARM64";
        case 0x01C4:
            return "ARM";
        default: {
            char b[16];
            std::snprintf(b, sizeof b, "0x%04X", m);
            return b;
        }
    }
}

}  // namespace

std::optional<YukleyiciDenetimi> yukleyiciDenetle(std::span<const uint8_t> dosya) {
    auto makine = pe::makineOku(dosya);
    if (!makine) return YukleyiciDenetimi{YukleyiciKusuru::PeDegil, makine.error().metin};
    if (*makine == pe::MAKINE_X86) return YukleyiciDenetimi{YukleyiciKusuru::Bit32, "x86"};
    if (*makine != pe::MAKINE_X64) return YukleyiciDenetimi{YukleyiciKusuru::BaskaMakine, makineAdi(*makine)};
    auto b = pe::basliklariOku(dosya, pe::MAKINE_X64);
    if (!b) return YukleyiciDenetimi{YukleyiciKusuru::Bozuk, b.error().metin};
    if (!b->dll) return YukleyiciDenetimi{YukleyiciKusuru::DllDegil, "an executable program"};
    // Laid out as it would be in memory, where the export table's addresses point.
    std::vector<uint8_t> bellek(b->goruntuBoyutu);
    if (auto r = pe::bolumleriKopyala(*b, dosya, bellek); !r)
        return YukleyiciDenetimi{YukleyiciKusuru::Bozuk, r.error().metin};
    for (std::string_view ad : YUKLEYICI_GIRISLERI) {
        if (auto d = pe::disaAktarim(*b, bellek, ad); !d)
            return YukleyiciDenetimi{YukleyiciKusuru::GirisYok, std::string(ad)};
    }
    return std::nullopt;
}

std::string yukleyiciKusuruIngilizce(const YukleyiciDenetimi& d) {
    switch (d.kusur) {
        case YukleyiciKusuru::PeDegil:
            return "it is not a Windows DLL (" + d.ayrinti + ")";
        case YukleyiciKusuru::Bit32:
            return "it is the 32-bit (x86) DLL, and the programs are 64-bit (x64)";
        case YukleyiciKusuru::BaskaMakine:
            return "it is built for " + d.ayrinti + ", not for x64";
        case YukleyiciKusuru::DllDegil:
            return "it is an executable program, not a DLL";
        case YukleyiciKusuru::Bozuk:
            return "it is damaged (" + d.ayrinti + ")";
        case YukleyiciKusuru::GirisYok:
            return "it does not export " + d.ayrinti + ", so it is not the WebView2 loader";
    }
    return {};
}

std::string yukleyiciKusuruTurkce(const YukleyiciDenetimi& d) {
    switch (d.kusur) {
        case YukleyiciKusuru::PeDegil:
            return "bir Windows kitaplığı (DLL) değil";
        case YukleyiciKusuru::Bit32:
            return "32 bit (x86) kopyası; bu program 64 bit (x64) kopyasıyla çalışır";
        case YukleyiciKusuru::BaskaMakine:
            return "başka bir işlemci türü (" + d.ayrinti + ") için; bu program 64 bit (x64) kopyasıyla çalışır";
        case YukleyiciKusuru::DllDegil:
            return "bir kitaplık (DLL) değil, bir program";
        case YukleyiciKusuru::Bozuk:
            return "bozuk ya da eksik kopyalanmış";
        case YukleyiciKusuru::GirisYok:
            return "Microsoft'un WebView2 yükleyicisi değil (" + d.ayrinti + " işlevi yok)";
    }
    return {};
}

}  // namespace zelka
