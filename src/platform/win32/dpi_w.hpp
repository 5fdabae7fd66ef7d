#pragma once
// Dots per inch of monitors and windows. The program declares itself per-monitor aware, so
// the system hands it physical pixels and it scales the sizes it is asked for (pixels at
// 96 dpi) itself; a system without the per-monitor calls answers with its own dpi.
#include <windows.h>

namespace zelka::win32 {

UINT monitorDpi(HMONITOR m);
UINT pencereDpi(HWND h);
// A system metric (SM_CXICON, SM_CXSMICON, ...) at that dpi.
int dpiOlcusu(int metrik, UINT dpi);

}  // namespace zelka::win32
