// Start at login on Windows: a value under the per-user Run key, whose data is the command
// the system runs as the user logs in.
#include <windows.h>

#include <string>

#include "platform/platform.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "temel/yol.hpp"

namespace zelka::platform {

namespace {

constexpr const wchar_t* CALISTIR = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

Hata kayitHatasi(LSTATUS kod) { return Hata{"Run anahtarı: " + win32::sistemMetni(static_cast<DWORD>(kod))}; }

}  // namespace

Sonuc<void> oturumGirdisiYaz(const OturumGirdisi& g) {
    auto ad = win32::genisMi(g.ad);
    // The path in quotes whatever it holds: unquoted, a blank in it would make the system
    // look for a program at its first part.
    auto komut = win32::genisMi("\"" + yolMetni(g.program) + "\"");
    if (!ad || !komut) return kullaniciHatasi("oturum girdisinin adı ya da yolu geçersiz");
    HKEY h = nullptr;
    LSTATUS r = RegCreateKeyExW(HKEY_CURRENT_USER, CALISTIR, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
    if (r != ERROR_SUCCESS) return std::unexpected(kayitHatasi(r));
    r = RegSetValueExW(h, ad->c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(komut->c_str()),
                       static_cast<DWORD>((komut->size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
    if (r != ERROR_SUCCESS) return std::unexpected(kayitHatasi(r));
    return {};
}

Sonuc<void> oturumGirdisiSil(const std::string& ad) {
    auto a = win32::genisMi(ad);
    if (!a) return {};
    HKEY h = nullptr;
    LSTATUS r = RegOpenKeyExW(HKEY_CURRENT_USER, CALISTIR, 0, KEY_SET_VALUE, &h);
    if (r == ERROR_FILE_NOT_FOUND) return {};
    if (r != ERROR_SUCCESS) return std::unexpected(kayitHatasi(r));
    r = RegDeleteValueW(h, a->c_str());
    RegCloseKey(h);
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return std::unexpected(kayitHatasi(r));
    return {};
}

bool oturumGirdisiVar(const std::string& ad) {
    auto a = win32::genisMi(ad);
    if (!a) return false;
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, CALISTIR, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
    const bool var = RegQueryValueExW(h, a->c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(h);
    return var;
}

}  // namespace zelka::platform
