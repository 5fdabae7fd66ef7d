// The program's two message boxes: owner-less, modal, title first.
#include <algorithm>
#include <cwchar>

#include "platform/platform.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

namespace {

int kutu(const std::string& baslik, const std::string& metin, UINT bayrak) {
    // A text with a NUL converts to none, which the box shows as empty.
    auto b = win32::genisMi(baslik);
    auto m = win32::genisMi(metin);
    return win32::api::MessageBoxW(nullptr, m ? m->c_str() : nullptr, b ? b->c_str() : nullptr, bayrak);
}

// The box this thread shows: the one dialog-class window among the thread's windows.
BOOL CALLBACK kutuBul(HWND h, LPARAM bulunan) {
    wchar_t sinif[16] = {};
    if (GetClassNameW(h, sinif, 16) && std::wcscmp(sinif, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(bulunan) = h;
        return FALSE;
    }
    return TRUE;
}

// A thread timer fires inside the box's own message loop: the box is answered as if "Hayır"
// had been pressed.
void CALLBACK sureDoldu(HWND, UINT, UINT_PTR zaman, DWORD) {
    KillTimer(nullptr, zaman);
    HWND k = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), kutuBul, reinterpret_cast<LPARAM>(&k));
    if (k) PostMessageW(k, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(k, IDNO)));
}

}  // namespace

void mesaj(const std::string& baslik, const std::string& metin) { (void)kutu(baslik, metin, 0x40); }

bool soru(const std::string& baslik, const std::string& metin, std::optional<std::chrono::milliseconds> sure) {
    UINT_PTR zaman = 0;
    if (sure) {
        const auto ms = std::clamp<std::chrono::milliseconds::rep>(sure->count(), 1, USER_TIMER_MAXIMUM);
        zaman = SetTimer(nullptr, 0, static_cast<UINT>(ms), sureDoldu);
    }
    const int cevap = kutu(baslik, metin, 0x24);
    if (zaman) KillTimer(nullptr, zaman);
    return cevap == IDYES;
}

}  // namespace zelka::platform
