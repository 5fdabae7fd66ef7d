#pragma once
// Whether a file is the runtime's loader library as the program needs it: an x64 DLL that
// exports the two entry points the program calls. The build checks the file it is given,
// and the program checks a file beside it that it could not use, so that the user hears
// that the file is of the wrong kind rather than missing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelka {

inline constexpr std::string_view YUKLEYICI_DOSYASI = "WebView2Loader.dll";
// Where Microsoft ships the right file.
inline constexpr std::string_view YUKLEYICI_PAKETI = "Microsoft.Web.WebView2";
inline constexpr std::string_view YUKLEYICI_PAKET_YOLU = "build/native/x64/WebView2Loader.dll";
inline constexpr std::string_view YUKLEYICI_GIRISLERI[] = {"CreateCoreWebView2EnvironmentWithOptions",
                                                           "GetAvailableCoreWebView2BrowserVersionString"};

enum class YukleyiciKusuru {
    PeDegil,      // not a Windows image at all
    Bit32,        // the x86 build (the SDK's x86 folder)
    BaskaMakine,  // built for another processor (ARM64)
    DllDegil,     // a program, not a library
    Bozuk,        // a Windows image whose headers do not hold
    GirisYok,     // a DLL, but not the loader: an entry point is missing
};

struct YukleyiciDenetimi {
    YukleyiciKusuru kusur;
    std::string ayrinti;  // in English: the machine, the missing name, the parser's words
};

// Nothing when the file serves.
std::optional<YukleyiciDenetimi> yukleyiciDenetle(std::span<const uint8_t> dosya);

// For the build's message, in English.
std::string yukleyiciKusuruIngilizce(const YukleyiciDenetimi& d);
// For the user, in Turkish: what the file is, as the end of a sentence ("32 bit ...").
std::string yukleyiciKusuruTurkce(const YukleyiciDenetimi& d);

}  // namespace zelka
