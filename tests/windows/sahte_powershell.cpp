// A stand-in for powershell.exe (and any program the tests start): appends how it was
// started to the file named by ZK_PS_KAYIT and exits with the code in ZK_PS_CIKIS.
// Record, UTF-8, one block per start, one item per line (line breaks inside an argument
// written as \n):
//   -- cagri
//   satir <the raw command line>
//   arg <each argument after the program, split by the system's own rules>
//   gizli <1 when asked to start hidden>   konsol <1 when it has a console>
//   akislar <1 when all three standard streams are character devices (the null device)>
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

std::string u8(const wchar_t* s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, s, -1, r.data(), n, nullptr, nullptr);
    std::string k;
    for (char c : r) {
        if (c == '\n') k += "\\n";
        else if (c == '\r') k += "\\r";
        else k += c;
    }
    return k;
}

bool karakterAygiti(DWORD hangi) {
    HANDLE h = GetStdHandle(hangi);
    return h && h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_CHAR;
}

}  // namespace

int wmain() {
    std::string kayit = "-- cagri\nsatir " + u8(GetCommandLineW()) + "\n";
    int n = 0;
    if (LPWSTR* v = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 1; i < n; ++i) kayit += "arg " + u8(v[i]) + "\n";
        LocalFree(v);
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    const bool gizli = (si.dwFlags & STARTF_USESHOWWINDOW) && si.wShowWindow == SW_HIDE;
    kayit += std::string("gizli ") + (gizli ? "1" : "0") + "\n";
    kayit += std::string("konsol ") + (GetConsoleWindow() ? "1" : "0") + "\n";
    const bool bos = karakterAygiti(STD_INPUT_HANDLE) && karakterAygiti(STD_OUTPUT_HANDLE) &&
                     karakterAygiti(STD_ERROR_HANDLE);
    kayit += std::string("akislar ") + (bos ? "1" : "0") + "\n";

    wchar_t yol[4096];
    const DWORD k = GetEnvironmentVariableW(L"ZK_PS_KAYIT", yol, 4096);
    if (k > 0 && k < 4096) {
        // One write of the whole block, appended, so that a reader sees whole blocks.
        HANDLE f = CreateFileW(yol, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD yazilan = 0;
            WriteFile(f, kayit.data(), static_cast<DWORD>(kayit.size()), &yazilan, nullptr);
            CloseHandle(f);
        }
    }
    wchar_t cikis[32];
    const DWORD c = GetEnvironmentVariableW(L"ZK_PS_CIKIS", cikis, 32);
    return (c > 0 && c < 32) ? _wtoi(cikis) : 0;
}
