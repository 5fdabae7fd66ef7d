#pragma once
// The runtime loader library's entry points, for the window shell.
#include <windows.h>

#include "platform/win32/webview2.hpp"
#include "temel/hata.hpp"

namespace zelka::win32 {

// Calls CreateCoreWebView2EnvironmentWithOptions with no browser folder and no options
// object; the result code it returned, or the error when the loader cannot be reached.
Sonuc<HRESULT> ortamOlustur(const wchar_t* kullaniciVeriKlasoru,
                            wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* tamamlandi);

}  // namespace zelka::win32

namespace zelka::win32 {
// The version query entry point (GetAvailableCoreWebView2BrowserVersionString).
Sonuc<HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*)> girisNoktasiSurum();
}  // namespace zelka::win32
