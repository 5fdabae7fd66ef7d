// Reads a message box of another program as a user would see it, then closes it with OK:
//   kutu_oku TITLE [SECONDS]
// waits at most SECONDS (default 30) for a message box of that title, prints its text on one
// line ("KUTU " + the text, line breaks as \n) and presses OK; "YOK" and status 1 when none came.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string u8(const wchar_t* s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, s, -1, r.data(), n, nullptr, nullptr);
    return r;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const int saniye = argc > 2 ? _wtoi(argv[2]) : 30;
    const ULONGLONG son = GetTickCount64() + static_cast<ULONGLONG>(saniye) * 1000;
    HWND kutu = nullptr;
    while (!(kutu = FindWindowW(L"#32770", argv[1])) && GetTickCount64() < son) Sleep(50);
    if (!kutu) {
        std::printf("YOK\n");
        return 1;
    }
    // The box's text is its static control (id 0xFFFF), read across processes.
    wchar_t b[8192] = {};
    GetDlgItemTextW(kutu, 0xFFFF, b, 8192);
    std::string metin;
    for (char c : u8(b)) metin += c == '\n' ? std::string("\\n") : c == '\r' ? std::string() : std::string(1, c);
    std::printf("KUTU %s\n", metin.c_str());
    std::fflush(stdout);
    PostMessageW(kutu, WM_COMMAND, IDOK, 0);
    return 0;
}
