// Installation facts read from Windows itself: where the user's desktop really is, and
// whether an uninstall entry is there.
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include "platform/platform.hpp"
#include "platform/win32/klasor_kurallari.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

fs::path masaustu() {
    // The known folder follows a desktop moved elsewhere (a OneDrive of an organisation, a
    // share set by policy), which no rule over the profile folder can guess.
    PWSTR yol = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DONT_VERIFY, nullptr, &yol);
    fs::path p;
    if (SUCCEEDED(hr) && yol && *yol) p = fs::path(std::wstring(yol));
    CoTaskMemFree(yol);
    if (!p.empty()) return p;
    return masaustuKuraliWindows(evKlasoru());
}

bool kaldirmaKaydiVar(const std::string& anahtar) {
    const std::wstring yol = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + win32::genis(anahtar);
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, yol.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

KaldirmaYeri kaldirmaYeri() { return KaldirmaYeri::ProgramListesi; }

}  // namespace zelka::platform
