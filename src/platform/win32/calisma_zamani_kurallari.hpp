#pragma once
// The runtime-access rules that need no operating system: the version test, the
// no-runtime result code and the texts of the errors. Portable, so they are tested here.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zelka::win32 {

// True when the version's leading decimal number is above 99 ("120.0.2210.91": true,
// "99.0.1150.36": false); no leading digit counts as 0.
inline bool anaSurumYeniMi(std::string_view surum) {
    uint64_t n = 0;
    for (char c : surum) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<uint64_t>(c - '0');
        if (n > 99) return true;  // enough digits seen; also keeps long inputs from overflowing
    }
    return false;
}

// The version query's "no runtime installed" answer: any code whose low 16 bits are
// ERROR_FILE_NOT_FOUND.
inline bool calismaZamaniYokKodu(uint32_t hr) { return (hr & 0xFFFFu) == 2u; }

// A result code as eight lower-case hexadecimal digits, as the diagnostics print it.
inline std::string onaltili8(uint32_t hr) {
    char b[16];
    std::snprintf(b, sizeof b, "%08x", hr);
    return b;
}

inline std::string surumSorguHatasi(uint32_t hr) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%X", hr);
    return "GetAvailableCoreWebView2BrowserVersionString returned HRESULT " + std::string(b);
}

// Why mapping from memory fails in a build that carries no loader image.
inline constexpr std::string_view BELLEK_HATASI = "no loader image is built into this program";

// Neither the disk library nor the image in memory could be used.
inline std::string yukleyiciHatasi(std::string_view diskHatasi, std::string_view bellekHatasi) {
    return "Unable to load WebView2Loader.dll from disk: " + std::string(diskHatasi) +
           " -- or from memory: " + std::string(bellekHatasi);
}

}  // namespace zelka::win32
