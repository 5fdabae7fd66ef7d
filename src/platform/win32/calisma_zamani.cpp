// Access to the WebView2 runtime through its loader library: the library on disk when it
// can be found there, otherwise the copy built into the executable, mapped from memory.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/platform.hpp"
#include "platform/win32/bellek_modulu.hpp"
#include "platform/win32/calisma_zamani_kurallari.hpp"
#include "platform/win32/calisma_zamani_w.hpp"
#include "platform/win32/surec_win32.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "shell/yukleyici_denetimi.hpp"

// The loader image the build embedded (empty when the build names none): each executable
// links the object that defines these two labels.
extern "C" const unsigned char zk_wv2_goruntu[];
extern "C" const unsigned char zk_wv2_goruntu_son[];

namespace zelka::win32 {

namespace {

using SurumFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
using OrtamFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*,
                                         wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

constexpr const char* GIRIS_NOKTALARI[] = {"CreateCoreWebView2EnvironmentWithOptions",
                                           "GetAvailableCoreWebView2BrowserVersionString", "CompareBrowserVersions"};

struct Kutuphane {
    HMODULE modul = nullptr;
    std::string hata;  // why it could not be loaded
};

const Kutuphane& kutuphane() {
    static Kutuphane k;
    static std::once_flag bir;
    std::call_once(bir, [] {
        // The program's own folder first, then the system's; not the current folder or PATH,
        // where a library of that name could have been planted.
        k.modul = LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
        if (!k.modul) k.hata = "LoadLibrary WebView2Loader.dll: " + sistemMetni(GetLastError());
    });
    return k;
}

// The image from memory, mapped the first time the disk library fails and never again:
// its entry points, looked up once, or why mapping failed.
struct Goruntu {
    FARPROC noktalar[std::size(GIRIS_NOKTALARI)] = {};
    std::string hata;
};

const Goruntu& goruntu() {
    static Goruntu g;
    static std::once_flag bir;
    std::call_once(bir, [] {
        const std::span<const uint8_t> bayt(zk_wv2_goruntu, static_cast<size_t>(zk_wv2_goruntu_son - zk_wv2_goruntu));
        if (bayt.empty()) {
            g.hata = std::string(BELLEK_HATASI);
            return;
        }
        auto m = BellekModulu::yukle(bayt);
        if (!m) {
            g.hata = m.error().metin;
            return;
        }
        for (size_t i = 0; i < std::size(GIRIS_NOKTALARI); ++i) {
            auto p = (*m)->islev(GIRIS_NOKTALARI[i]);
            if (p) g.noktalar[i] = *p;
        }
    });
    return g;
}

// An entry point: from the disk library, else from the mapped image; when neither has it,
// the loader-unavailable error.
Sonuc<FARPROC> girisNoktasi(size_t no) {
    const char* ad = GIRIS_NOKTALARI[no];
    const Kutuphane& k = kutuphane();
    std::string diskHatasi = k.hata;
    if (k.modul) {
        if (FARPROC p = GetProcAddress(k.modul, ad)) return p;
        diskHatasi =
            "Failed to find " + std::string(ad) + " procedure in WebView2Loader.dll: " + sistemMetni(GetLastError());
    }
    const Goruntu& g = goruntu();
    if (!g.hata.empty()) return hata(yukleyiciHatasi(diskHatasi, g.hata));
    if (!g.noktalar[no]) return hata(yukleyiciHatasi(diskHatasi, "the image does not export " + std::string(ad)));
    return g.noktalar[no];
}

}  // namespace

Sonuc<HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*)> girisNoktasiSurum() {
    auto p = girisNoktasi(1);
    if (!p) return ilet(p);
    return reinterpret_cast<SurumFn>(reinterpret_cast<void*>(*p));
}

Sonuc<HRESULT> ortamOlustur(const wchar_t* kullaniciVeriKlasoru,
                            wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* tamamlandi) {
    auto p = girisNoktasi(0);
    if (!p) return ilet(p);
    auto f = reinterpret_cast<OrtamFn>(reinterpret_cast<void*>(*p));
    return f(nullptr, kullaniciVeriKlasoru, nullptr, tamamlandi);
}

}  // namespace zelka::win32

namespace zelka::platform {

Sonuc<std::string> calismaZamaniSurumu() {
    auto p = win32::girisNoktasiSurum();
    if (!p) return ilet(p);
    LPWSTR surum = nullptr;
    const HRESULT hr = (*p)(nullptr, &surum);
    std::string metin = win32::dar(surum);
    if (surum) CoTaskMemFree(surum);
    if (hr == S_OK) return metin;  // a success without a text also reads as "none installed"
    if (win32::calismaZamaniYokKodu(static_cast<uint32_t>(hr))) return std::string();
    return hata(win32::surumSorguHatasi(static_cast<uint32_t>(hr)));
}

bool calismaZamaniYeniMi() {
    auto s = calismaZamaniSurumu();
    return s && !s->empty() && win32::anaSurumYeniMi(*s);
}

bool calismaZamaniYukleyicisiYok() { return !win32::girisNoktasiSurum().has_value(); }

std::optional<std::string> calismaZamaniYukleyiciKusuru() {
    auto exe = win32::calisanDosyaW();
    if (!exe) return std::nullopt;
    std::ifstream in(exe->parent_path() / win32::genis(YUKLEYICI_DOSYASI), std::ios::binary);
    if (!in) return std::nullopt;
    // A loader is some 140 KB; no image is read beyond 64 MiB, where the rules stop anyway.
    in.seekg(0, std::ios::end);
    const std::streamoff boyut = in.tellg();
    if (boyut < 0) return std::nullopt;
    std::vector<uint8_t> bayt(static_cast<size_t>(std::min<std::streamoff>(boyut, std::streamoff{64} << 20)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bayt.data()), static_cast<std::streamsize>(bayt.size()));
    bayt.resize(static_cast<size_t>(in.gcount()));
    auto k = yukleyiciDenetle(bayt);
    if (!k) return std::nullopt;
    return yukleyiciKusuruTurkce(*k);
}

}  // namespace zelka::platform
