#pragma once
// What the Windows backend's files share: wide texts, result-code texts, and the
// operating-system procedures that are resolved by name on first use.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/win32/sistem_metni.hpp"
#include "platform/win32/utf16.hpp"

namespace zelka::win32 {

// UTF-8 to a wide text for a call; a NUL inside gives nothing (see u16).
inline std::optional<std::wstring> genisMi(std::string_view s) {
    auto u = u16(s);
    if (!u) return std::nullopt;
    return std::wstring(u->begin(), u->end());
}
// UTF-8 to a wide text where a NUL cannot occur or may cut the text short.
inline std::wstring genis(std::string_view s) {
    auto u = utf16(s);
    return std::wstring(u.begin(), u.end());
}
inline std::string dar(const wchar_t* s) {
    if (!s) return {};
    return utf8(std::u16string_view(reinterpret_cast<const char16_t*>(s)));
}
inline std::string dar(const std::wstring& s) {
    return utf8(std::u16string_view(reinterpret_cast<const char16_t*>(s.data()), s.size()));
}

// The system's description of an error code, without the trailing line break.
std::string sistemMetni(DWORD kod);

// A procedure of a system library, looked up by name the first time it is called.
// A missing library or procedure makes the call answer with a zero result.
class Kutuphane {
public:
    explicit constexpr Kutuphane(const wchar_t* ad) : ad_(ad) {}
    HMODULE al();

private:
    const wchar_t* ad_;
    std::once_flag bir_;
    HMODULE modul_ = nullptr;
};

template <class F>
class Prosedur;

template <class R, class... A>
class Prosedur<R(A...)> {
public:
    constexpr Prosedur(Kutuphane& k, const char* ad) : k_(k), ad_(ad) {}

    using Isaret = R(WINAPI*)(A...);

    Isaret al() {
        std::call_once(bir_, [this] {
            if (HMODULE m = k_.al()) p_ = reinterpret_cast<Isaret>(reinterpret_cast<void*>(GetProcAddress(m, ad_)));
        });
        return p_;
    }
    bool var() { return al() != nullptr; }

    R operator()(A... a) {
        if (Isaret p = al()) return p(a...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    Kutuphane& k_;
    const char* ad_;
    std::once_flag bir_;
    Isaret p_ = nullptr;
};

namespace api {

extern Kutuphane user32, dwmapi, shell32, shcore;

extern Prosedur<int(HWND, LPCWSTR, LPCWSTR, UINT)> MessageBoxW;
extern Prosedur<BOOL(HWND, int)> ShowWindow;
extern Prosedur<LRESULT(HWND, UINT, WPARAM, LPARAM)> SendMessageW;
extern Prosedur<HANDLE(HINSTANCE, LPCWSTR, UINT, int, int, UINT)> LoadImageW;
extern Prosedur<BOOL(HWND, WINDOWPLACEMENT*)> GetWindowPlacement;
extern Prosedur<BOOL(HWND, const WINDOWPLACEMENT*)> SetWindowPlacement;
extern Prosedur<HMONITOR(LPCRECT, DWORD)> MonitorFromRect;
extern Prosedur<HMONITOR(HWND, DWORD)> MonitorFromWindow;
extern Prosedur<BOOL(HMONITOR, MONITORINFO*)> GetMonitorInfoW;
extern Prosedur<LONG_PTR(HWND, int)> GetWindowLongPtrW;
extern Prosedur<LONG_PTR(HWND, int, LONG_PTR)> SetWindowLongPtrW;
extern Prosedur<BOOL(HWND, HWND, int, int, int, int, UINT)> SetWindowPos;
extern Prosedur<BOOL(HWND)> IsWindow;
extern Prosedur<HRESULT(HWND, DWORD, LPCVOID, DWORD)> DwmSetWindowAttribute;
extern Prosedur<HRESULT(PCWSTR)> SetCurrentProcessExplicitAppUserModelID;
// Per-monitor DPI (Windows 10 1607 and later; shcore since 8.1): a zero answer means unknown.
extern Prosedur<UINT(HWND)> GetDpiForWindow;
extern Prosedur<HRESULT(HMONITOR, int, UINT*, UINT*)> GetDpiForMonitor;
extern Prosedur<int(int, UINT)> GetSystemMetricsForDpi;
extern Prosedur<BOOL(LPRECT, DWORD, BOOL, DWORD, UINT)> AdjustWindowRectExForDpi;

}  // namespace api

}  // namespace zelka::win32
