// Window placement, monitors, full screen, the dark title bar and window icons on Win32.
#include <windows.h>

#include "platform/platform.hpp"
#include "platform/win32/dpi_w.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

using namespace zelka::win32;

namespace {

HWND hwnd(void* p) { return static_cast<HWND>(p); }

// Entering full screen keeps these for leaving it; the UI thread alone touches them.
LONG_PTR kayitliStil = 0;
WINDOWPLACEMENT kayitliYerlesim{};

constexpr LONG_PTR PENCERE_CERCEVESI = 0x00CF0000;  // WS_OVERLAPPEDWINDOW apart from WS_OVERLAPPED

}  // namespace

bool pencereVar(void* p) { return api::IsWindow(hwnd(p)) != FALSE; }

std::optional<Yerlesim> yerlesimOku(void* p) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!api::GetWindowPlacement(hwnd(p), &wp)) return std::nullopt;
    const RECT& r = wp.rcNormalPosition;
    return Yerlesim{wp.showCmd, r.left,   r.top,
                    r.right,    r.bottom, wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & WPF_RESTORETOMAXIMIZED) != 0};
}

bool yerlesimUygula(void* p, const Yerlesim& y) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.flags = 0;
    wp.showCmd = y.ShowCmd == 3 ? 3 : 1;
    wp.ptMinPosition = POINT{0, 0};
    wp.ptMaxPosition = POINT{0, 0};
    wp.rcNormalPosition = RECT{y.L, y.T, y.R, y.B};
    return api::SetWindowPlacement(hwnd(p), &wp) != FALSE;
}

bool monitorVar(int32_t L, int32_t T, int32_t R, int32_t B) {
    // A placement's rectangle is in workspace coordinates: they start where the work area of
    // its monitor starts, so a taskbar at the top or left shifts them by its size. Turned
    // into screen coordinates with the work area of the monitor nearest to it.
    RECT r{L, T, R, B};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (api::GetMonitorInfoW(api::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi))
        OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    return api::MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

bool tamEkranGir(void* p) {
    kayitliStil = api::GetWindowLongPtrW(hwnd(p), GWL_STYLE);
    kayitliYerlesim = WINDOWPLACEMENT{};
    kayitliYerlesim.length = sizeof kayitliYerlesim;
    api::GetWindowPlacement(hwnd(p), &kayitliYerlesim);
    HMONITOR m = api::MonitorFromWindow(hwnd(p), MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!api::GetMonitorInfoW(m, &mi)) return false;
    api::SetWindowLongPtrW(hwnd(p), GWL_STYLE, kayitliStil & ~PENCERE_CERCEVESI);
    const RECT& r = mi.rcMonitor;
    // The whole monitor, taskbar included.
    api::SetWindowPos(hwnd(p), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0x0224);
    return true;
}

void tamEkranCik(void* p) {
    api::SetWindowLongPtrW(hwnd(p), GWL_STYLE, kayitliStil);
    api::SetWindowPlacement(hwnd(p), &kayitliYerlesim);
    api::SetWindowPos(hwnd(p), nullptr, 0, 0, 0, 0, 0x0227);
}

void koyuBaslik(void* p) {
    if (!api::DwmSetWindowAttribute.var()) return;
    const DWORD koyu = 1, baslikRengi = 0x0020110B, yaziRengi = 0x00F5EBE6;
    // 20 is the dark-mode attribute since Windows 10 20H1, 19 its number before; systems
    // that do not know one refuse it and keep that part of their look.
    api::DwmSetWindowAttribute(hwnd(p), 20, &koyu, sizeof koyu);
    api::DwmSetWindowAttribute(hwnd(p), 19, &koyu, sizeof koyu);
    api::DwmSetWindowAttribute(hwnd(p), 35, &baslikRengi, sizeof baslikRengi);
    api::DwmSetWindowAttribute(hwnd(p), 36, &yaziRengi, sizeof yaziRengi);
}

void simgeYukle(void* p, const fs::path& icoDosyasi) {
    const std::wstring yol = icoDosyasi.wstring();
    // The system's own large and small icon sizes for the window's monitor (32 and 16 pixels
    // at 96 dpi), so that each is drawn from the file's image of that size, never shrunk
    // from a larger one.
    const UINT dpi = pencereDpi(hwnd(p));
    struct {
        WPARAM tur;
        int en, boy;
    } const simgeler[] = {{ICON_BIG, dpiOlcusu(SM_CXICON, dpi), dpiOlcusu(SM_CYICON, dpi)},
                          {ICON_SMALL, dpiOlcusu(SM_CXSMICON, dpi), dpiOlcusu(SM_CYSMICON, dpi)}};
    for (const auto& s : simgeler) {
        HANDLE h = api::LoadImageW(nullptr, yol.c_str(), IMAGE_ICON, s.en, s.boy, LR_LOADFROMFILE);
        if (h) api::SendMessageW(hwnd(p), WM_SETICON, s.tur, reinterpret_cast<LPARAM>(h));
    }
}

void kucult(void* p) { api::ShowWindow(hwnd(p), SW_MINIMIZE); }

}  // namespace zelka::platform
