// Dots per inch of monitors and windows.
#include "platform/win32/dpi_w.hpp"

#include "platform/win32/win32_ortak.hpp"

namespace zelka::win32 {

namespace {

Prosedur<UINT()> GetDpiForSystem(api::user32, "GetDpiForSystem");

UINT sistemDpi() {
    const UINT d = GetDpiForSystem();
    return d ? d : USER_DEFAULT_SCREEN_DPI;
}

constexpr int MDT_EFFECTIVE_DPI = 0;

}  // namespace

UINT monitorDpi(HMONITOR m) {
    UINT x = 0, y = 0;
    if (m && SUCCEEDED(api::GetDpiForMonitor(m, MDT_EFFECTIVE_DPI, &x, &y)) && x) return x;
    return sistemDpi();
}

UINT pencereDpi(HWND h) {
    const UINT d = api::GetDpiForWindow(h);
    return d ? d : sistemDpi();
}

int dpiOlcusu(int metrik, UINT dpi) {
    const int v = api::GetSystemMetricsForDpi(metrik, dpi);
    return v > 0 ? v : GetSystemMetrics(metrik);
}

}  // namespace zelka::win32
