/*
 * Turns a failed start-up step and its result code into two texts: a short English diagnostic and
 * a longer Turkish message. The code is first sorted into a family, and the family alone picks the
 * remedy in the message. The step and the raw code appear there only when no specific remedy fits.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "shell/baslangic_hatasi.hpp"

#include <cstdio>

#include "yapi_ayarlari.hpp"

namespace zelka {

std::string indirmeAdresi() { return "https://" + std::string(yapi::RUNTIME_HOST) + "/fwlink/p/?LinkId=2124703"; }

namespace {

// Must stay constexpr because its results serve as case labels. The OR gives the right value only
// for codes up to 0xFFFF: 5 becomes 0x80070005 and 1614 (0x64E) becomes 0x8007064E.
constexpr uint32_t win32Kodu(uint32_t kod) { return 0x80070000u | kod; }  // HRESULT_FROM_WIN32

// `bicim` must consume exactly one unsigned value. The longest format used here, "0x%08X", yields
// ten characters plus the NUL; snprintf would cut off anything beyond the buffer.
std::string onaltili(uint32_t hr, const char* bicim) {
    char b[16];
    std::snprintf(b, sizeof b, bicim, hr);
    return b;
}

}  // namespace

HataAilesi hataAilesi(uint32_t hr) {
    switch (hr) {
        case win32Kodu(5):  // E_ACCESSDENIED
            return HataAilesi::ErisimYok;
        case win32Kodu(2):     // ERROR_FILE_NOT_FOUND: no runtime the loader could find
        case win32Kodu(3):     // ERROR_PATH_NOT_FOUND
        case win32Kodu(1614):  // ERROR_PRODUCT_UNINSTALLED
            return HataAilesi::Bulunamadi;
        default:
            return HataAilesi::Diger;
    }
}

std::string baslangicTeshisi(BaslangicAdimi adim, uint32_t hr) {
    return std::string(adim == BaslangicAdimi::Ortam ? "Creating environment" : "Creating controller") +
           " failed with " + onaltili(hr, "%08x");
}

std::string baslangicHataMetni(BaslangicAdimi adim, uint32_t hr, std::string_view veriKlasoru,
                               std::string_view indirmeAdresi) {
    // An owning copy, since a string_view cannot be joined to a string with +; the parameter hides
    // the function of the same name.
    const std::string adres(indirmeAdresi);
    switch (hataAilesi(hr)) {
        case HataAilesi::ErisimYok:
            return "Program penceresi açılamadı: Windows, tarayıcı verilerinin tutulduğu klasöre erişimi "
                   "reddetti.\n\n" +
                   std::string(veriKlasoru) +
                   "\n\nBu klasörün ve üstündeki klasörlerin sizin kullanıcı hesabınıza ait ve yazılabilir "
                   "olduğundan emin olun (salt okunur ya da başka bir hesaba ait olmamalı), sonra programı "
                   "yeniden açın.";
        case HataAilesi::Bulunamadi:
            return "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" + adres +
                   "\n\nÇalışma zamanı kurulu görünüyorsa bozulmuş olabilir: aynı adresten yeniden kurun.";
        case HataAilesi::Diger:
            break;
    }
    return "Program penceresi açılamadı: Microsoft Edge WebView2 çalışma zamanı başlatılamadı.\n\n"
           "Bilgisayarı yeniden başlatıp programı yeniden açın. Sorun sürerse çalışma zamanını yeniden kurun:\n" +
           adres + "\n\nAyrıntı: " +
           (adim == BaslangicAdimi::Ortam ? "tarayıcı ortamı kurulamadı" : "tarayıcı denetimi oluşturulamadı") +
           ", hata kodu " + onaltili(hr, "0x%08X") + ".";
}

}  // namespace zelka
