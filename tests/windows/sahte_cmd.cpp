// A stand-in for cmd.exe on a computer whose registry turns delayed expansion on: appends
// its raw command line to the file named by ZK_CMD_KAYIT (UTF-8, one line per start), then
// runs the real cmd, a copy of it at the path ZK_CMD_GERCEK, with "/V:ON" before everything
// it was given, with the same standard streams, and exits with its code. A "/V:OFF" among the given switches comes
// later and wins, as it does over the registry; without it "!NAME!" is expanded.
#include <windows.h>

#include <string>

namespace {

std::string u8(const wchar_t* s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, s, -1, r.data(), n, nullptr, nullptr);
    return r;
}

// The command line after the program's name, as cmd itself skips it.
const wchar_t* argumanlar(const wchar_t* s) {
    if (*s == L'"') {
        ++s;
        while (*s && *s != L'"') ++s;
        if (*s) ++s;
    } else {
        while (*s && *s != L' ' && *s != L'\t') ++s;
    }
    while (*s == L' ' || *s == L'\t') ++s;
    return s;
}

}  // namespace

int wmain() {
    const wchar_t* satir = GetCommandLineW();
    wchar_t kayit[4096];
    const DWORD n = GetEnvironmentVariableW(L"ZK_CMD_KAYIT", kayit, 4096);
    if (n > 0 && n < 4096) {
        HANDLE f = CreateFileW(kayit, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            const std::string s = u8(satir) + "\n";
            DWORD yazilan = 0;
            WriteFile(f, s.data(), static_cast<DWORD>(s.size()), &yazilan, nullptr);
            CloseHandle(f);
        }
    }
    wchar_t gercek[4096];
    const DWORD k = GetEnvironmentVariableW(L"ZK_CMD_GERCEK", gercek, 4096);
    if (k == 0 || k >= 4096) return 90;
    const std::wstring program = gercek;
    std::wstring yeni = L"\"" + program + L"\" /V:ON " + argumanlar(satir);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), yeni.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                        &pi))
        return 91;
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD kod = 92;
    GetExitCodeProcess(pi.hProcess, &kod);
    return static_cast<int>(kod);
}
