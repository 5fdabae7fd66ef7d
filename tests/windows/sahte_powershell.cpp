// A stand-in for powershell.exe (and any program the tests start): appends how it was
// started to the file named by ZK_PS_KAYIT and exits with the code in ZK_PS_CIKIS.
// A shortcut script ("$w=New-Object -ComObject WScript.Shell;" and its fragments) is also
// carried out: each shortcut is saved through the system's shell link object, as
// WScript.Shell does, and, as PowerShell does, a failed save does not stop the script;
// the exit code is 1 only when the last one failed.
// Record, UTF-8, one block per start, one item per line (line breaks inside an argument
// written as \n):
//   -- cagri
//   satir <the raw command line>
//   arg <each argument after the program, split by the system's own rules>
//   gizli <1 when asked to start hidden>   konsol <1 when it has a console>
//   akislar <1 when all three standard streams are character devices (the null device)>
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

bool tirnakMi(wchar_t c) { return c == L'\'' || (c >= 0x2018 && c <= 0x201B); }

// A single-quoted PowerShell text at i: a quote doubled inside stands for one.
std::optional<std::wstring> tirnakli(const std::wstring& s, size_t& i) {
    if (i >= s.size() || !tirnakMi(s[i])) return std::nullopt;
    std::wstring r;
    for (++i; i < s.size(); ++i) {
        if (!tirnakMi(s[i])) {
            r += s[i];
        } else if (i + 1 < s.size() && tirnakMi(s[i + 1])) {
            r += s[++i];
        } else {
            ++i;
            return r;
        }
    }
    return std::nullopt;
}

bool sabit(const std::wstring& s, size_t& i, const wchar_t* t) {
    const std::wstring k(t);
    if (s.compare(i, k.size(), k) != 0) return false;
    i += k.size();
    return true;
}

struct Kisayol {
    std::wstring dosya, hedef, argumanlar, simge, aciklama, klasor;
};

// The fragments of a shortcut script; nullopt for any other script.
std::optional<std::vector<Kisayol>> kisayollar(const std::wstring& b) {
    size_t i = 0;
    if (!sabit(b, i, L"$w=New-Object -ComObject WScript.Shell;")) return std::nullopt;
    std::vector<Kisayol> v;
    while (i < b.size()) {
        Kisayol k;
        std::wstring* alanlar[] = {&k.dosya, &k.hedef, &k.argumanlar, &k.simge, &k.aciklama, &k.klasor};
        const wchar_t* oncesi[] = {L"$k=$w.CreateShortcut(", L");$k.TargetPath=", L";$k.Arguments=",
                                   L";$k.IconLocation=",     L";$k.Description=", L";$k.WorkingDirectory="};
        for (int n = 0; n < 6; ++n) {
            if (!sabit(b, i, oncesi[n])) return std::nullopt;
            auto t = tirnakli(b, i);
            if (!t) return std::nullopt;
            *alanlar[n] = *t;
        }
        if (!sabit(b, i, L";$k.Save();")) return std::nullopt;
        v.push_back(k);
    }
    return v;
}

bool kaydet(const Kisayol& k) {
    IShellLinkW* l = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&l))))
        return false;
    const size_t virgul = k.simge.rfind(L',');
    const std::wstring simge = virgul == std::wstring::npos ? k.simge : k.simge.substr(0, virgul);
    const int sira = virgul == std::wstring::npos ? 0 : _wtoi(k.simge.c_str() + virgul + 1);
    l->SetPath(k.hedef.c_str());
    l->SetArguments(k.argumanlar.c_str());
    l->SetIconLocation(simge.c_str(), sira);
    l->SetDescription(k.aciklama.c_str());
    l->SetWorkingDirectory(k.klasor.c_str());
    IPersistFile* f = nullptr;
    bool iyi = SUCCEEDED(l->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&f)));
    if (iyi) {
        iyi = SUCCEEDED(f->Save(k.dosya.c_str(), TRUE));
        f->Release();
    }
    l->Release();
    return iyi;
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
    const bool bos =
        karakterAygiti(STD_INPUT_HANDLE) && karakterAygiti(STD_OUTPUT_HANDLE) && karakterAygiti(STD_ERROR_HANDLE);
    kayit += std::string("akislar ") + (bos ? "1" : "0") + "\n";

    wchar_t yol[4096];
    const DWORD k = GetEnvironmentVariableW(L"ZK_PS_KAYIT", yol, 4096);
    if (k > 0 && k < 4096) {
        // One write of the whole block, appended, so that a reader sees whole blocks.
        HANDLE f =
            CreateFileW(yol, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD yazilan = 0;
            WriteFile(f, kayit.data(), static_cast<DWORD>(kayit.size()), &yazilan, nullptr);
            CloseHandle(f);
        }
    }
    wchar_t cikis[32];
    const DWORD c = GetEnvironmentVariableW(L"ZK_PS_CIKIS", cikis, 32);
    const int kod = (c > 0 && c < 32) ? _wtoi(cikis) : 0;

    int n2 = 0;
    LPWSTR* v2 = CommandLineToArgvW(GetCommandLineW(), &n2);
    std::optional<std::vector<Kisayol>> liste;
    if (v2 && n2 > 1) liste = kisayollar(v2[n2 - 1]);
    if (v2) LocalFree(v2);
    if (!liste || kod != 0) return kod;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool son = true;
    for (const auto& k : *liste) son = kaydet(k);
    return son ? 0 : 1;
}
