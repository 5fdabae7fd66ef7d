// Access to the WebView2 runtime through its loader library, taken from disk. No loader
// image is carried in the executable, so the fallback "from memory" always fails and says so.
#include <windows.h>
#include <objbase.h>

#include <mutex>

#include "platform/platform.hpp"
#include "platform/win32/calisma_zamani_kurallari.hpp"
#include "platform/win32/calisma_zamani_w.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::win32 {

namespace {

using SurumFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
using OrtamFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*,
                                         wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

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

// An entry point of the disk library; on any failure the loader-unavailable error.
Sonuc<FARPROC> girisNoktasi(const char* ad) {
    const Kutuphane& k = kutuphane();
    if (!k.modul) return hata(yukleyiciHatasi(k.hata));
    FARPROC p = GetProcAddress(k.modul, ad);
    if (!p) {
        return hata(yukleyiciHatasi("Failed to find " + std::string(ad) +
                                    " procedure in WebView2Loader.dll: " + sistemMetni(GetLastError())));
    }
    return p;
}

}  // namespace

Sonuc<HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*)> girisNoktasiSurum() {
    auto p = girisNoktasi("GetAvailableCoreWebView2BrowserVersionString");
    if (!p) return std::unexpected(p.error());
    return reinterpret_cast<SurumFn>(reinterpret_cast<void*>(*p));
}

Sonuc<HRESULT> ortamOlustur(const wchar_t* kullaniciVeriKlasoru,
                            wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* tamamlandi) {
    auto p = girisNoktasi("CreateCoreWebView2EnvironmentWithOptions");
    if (!p) return std::unexpected(p.error());
    auto f = reinterpret_cast<OrtamFn>(reinterpret_cast<void*>(*p));
    return f(nullptr, kullaniciVeriKlasoru, nullptr, tamamlandi);
}

}  // namespace zelka::win32

namespace zelka::platform {

Sonuc<std::string> calismaZamaniSurumu() {
    auto p = win32::girisNoktasiSurum();
    if (!p) return std::unexpected(p.error());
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

}  // namespace zelka::platform
