// The system procedures that the program's own code calls, resolved by name on first use,
// so that a system lacking one (an older dwmapi) fails only that call.
#include "platform/win32/win32_ortak.hpp"

#include <cstdio>

namespace zelka::win32 {

HMODULE Kutuphane::al() {
    std::call_once(bir_, [this] {
        // Only the system folder: a library of the same name beside the program is never taken.
        modul_ = LoadLibraryExW(ad_, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    });
    return modul_;
}

std::string sistemMetni(DWORD kod) {
    wchar_t* tampon = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, kod, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
    std::string s;
    if (n && tampon) {
        s = dar(tampon);
        LocalFree(tampon);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.')) s.pop_back();
    }
    if (s.empty()) {
        char b[48];
        std::snprintf(b, sizeof b, "error 0x%08lx", static_cast<unsigned long>(kod));
        s = b;
    }
    return s;
}

namespace api {

Kutuphane user32(L"user32.dll"), dwmapi(L"dwmapi.dll"), shell32(L"shell32.dll"), shcore(L"shcore.dll");

Prosedur<int(HWND, LPCWSTR, LPCWSTR, UINT)> MessageBoxW(user32, "MessageBoxW");
Prosedur<BOOL(HWND, int)> ShowWindow(user32, "ShowWindow");
Prosedur<LRESULT(HWND, UINT, WPARAM, LPARAM)> SendMessageW(user32, "SendMessageW");
Prosedur<HANDLE(HINSTANCE, LPCWSTR, UINT, int, int, UINT)> LoadImageW(user32, "LoadImageW");
Prosedur<BOOL(HWND, WINDOWPLACEMENT*)> GetWindowPlacement(user32, "GetWindowPlacement");
Prosedur<BOOL(HWND, const WINDOWPLACEMENT*)> SetWindowPlacement(user32, "SetWindowPlacement");
Prosedur<HMONITOR(LPCRECT, DWORD)> MonitorFromRect(user32, "MonitorFromRect");
Prosedur<HMONITOR(HWND, DWORD)> MonitorFromWindow(user32, "MonitorFromWindow");
Prosedur<BOOL(HMONITOR, MONITORINFO*)> GetMonitorInfoW(user32, "GetMonitorInfoW");
Prosedur<LONG_PTR(HWND, int)> GetWindowLongPtrW(user32, "GetWindowLongPtrW");
Prosedur<LONG_PTR(HWND, int, LONG_PTR)> SetWindowLongPtrW(user32, "SetWindowLongPtrW");
Prosedur<BOOL(HWND, HWND, int, int, int, int, UINT)> SetWindowPos(user32, "SetWindowPos");
Prosedur<BOOL(HWND)> IsWindow(user32, "IsWindow");
Prosedur<HRESULT(HWND, DWORD, LPCVOID, DWORD)> DwmSetWindowAttribute(dwmapi, "DwmSetWindowAttribute");
Prosedur<HRESULT(PCWSTR)> SetCurrentProcessExplicitAppUserModelID(shell32, "SetCurrentProcessExplicitAppUserModelID");
Prosedur<UINT(HWND)> GetDpiForWindow(user32, "GetDpiForWindow");
Prosedur<HRESULT(HMONITOR, int, UINT*, UINT*)> GetDpiForMonitor(shcore, "GetDpiForMonitor");
Prosedur<int(int, UINT)> GetSystemMetricsForDpi(user32, "GetSystemMetricsForDpi");
Prosedur<BOOL(LPRECT, DWORD, BOOL, DWORD, UINT)> AdjustWindowRectExForDpi(user32, "AdjustWindowRectExForDpi");

}  // namespace api

}  // namespace zelka::win32
