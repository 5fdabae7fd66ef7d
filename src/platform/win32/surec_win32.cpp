// Process start, environment, folders and program starts on Windows.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/platform.hpp"
#include "platform/win32/calisma_zamani_kurallari.hpp"
#include "platform/win32/surec_win32.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "platform/windows_komut.hpp"
#include "shell/teshis.hpp"
#include "temel/kullanici_klasorleri.hpp"
#include "temel/yol.hpp"

namespace zelka::platform {

using namespace zelka::win32;

void baslat() {
    // The start-up thread stays the UI thread; the browser's objects need a single-threaded apartment.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, for a thread whose COM is already set up, counts as success and passes quietly; a
    // thread already in a multithreaded apartment gives a failure, which is logged while start-up
    // goes on.
    if (FAILED(hr)) teshis("Warning: CoInitializeEx call failed: E=" + onaltili8(static_cast<uint32_t>(hr)));
}

std::vector<std::string> argumanlar(int, char**) {
    // The C runtime's argv is in the ANSI code page; the wide command line has every letter.
    std::vector<std::string> liste;
    int n = 0;
    // The array and its strings are one allocation, so the single LocalFree below releases all of
    // it, after the loop has made its copies.
    LPWSTR* v = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!v) return liste;
    for (int i = 1; i < n; ++i) liste.push_back(dar(v[i]));
    LocalFree(v);
    return liste;
}

std::optional<std::string> ortam(std::string_view ad) {
    const std::wstring a = genis(ad);
    // An empty value also makes the call return 0, and a stale ERROR_ENVVAR_NOT_FOUND from an
    // earlier call would then turn a set but empty variable into an absent one.
    SetLastError(0);
    DWORD n = GetEnvironmentVariableW(a.c_str(), nullptr, 0);
    if (n == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    // This first count includes the NUL, the second does not: for the value abc n is 4, then 3,
    // and the resize drops the terminator.
    std::wstring d(n, L'\0');
    n = GetEnvironmentVariableW(a.c_str(), d.data(), n);
    d.resize(n);
    return dar(d);
}

// Changes this process's own environment, which programs started later through surecBaslat
// inherit.
void ortamAyarla(std::string_view ad, std::string_view deger) {
    SetEnvironmentVariableW(genis(ad).c_str(), genis(deger).c_str());
}

namespace {

fs::path genisYol(const std::optional<std::string>& s) {
    if (!s) return {};
    return fs::path(genis(*s));
}

}  // namespace

fs::path evKlasoru() {
    auto p = ortam("USERPROFILE");
    if (p && !p->empty()) return genisYol(p);
    return {};
}

std::optional<fs::path> calisanDosya() { return win32::calisanDosyaW(); }

fs::path geciciKlasor() {
    // GetTempPathW takes the size before the buffer, the reverse of what sistemMetniOku passes,
    // hence the swapped arguments.
    auto b = sistemMetniOku<std::wstring>([](wchar_t* t, uint32_t n) { return GetTempPathW(n, t); });
    if (!b) return fs::path(L"C:\\Windows\\Temp");
    return temiz(fs::path(*b));
}

std::string_view calistirilabilirUzanti() { return ".exe"; }

fs::path yerelKlasor() { return yerelKuraliWindows(ortam("LOCALAPPDATA"), evKlasoru()); }

fs::path baslatKlasoru() {
    return temiz(genisYol(ortam("APPDATA")) / L"Microsoft" / L"Windows" / L"Start Menu" / L"Programs" / L"ZELKA");
}

fs::path kullaniciBelgeleri() { return temiz(genisYol(ortam("USERPROFILE")) / L"Documents"); }

fs::path belgeKlasoru() { return temiz(genisYol(ortam("USERPROFILE")) / L"Documents" / L"ZELKA"); }

// Success means the process was created, not that it ran well: the Surec in s goes at the return,
// which closes the handle and leaves the program running.
Sonuc<void> baslatProgram(const fs::path& program, const std::vector<std::string>& argumanlar) {
    auto s = win32::surecBaslat(program, argumanlar, {});
    if (!s) return ilet(s);
    return {};
}

void adresAc(const std::string& adres) {
    (void)win32::surecBaslat(win32::sistemDosyasi(L"rundll32.exe"), {"url.dll,FileProtocolHandler", adres}, {});
}

void dosyaGoster(const fs::path& dosya) {
    (void)win32::surecBaslat(win32::windowsDosyasi(L"explorer.exe"), {"/select,", yolMetni(dosya)}, {});
}

void gorevCubuguKimligi(const std::string& kimlik) {
    if (auto k = genisMi(kimlik)) (void)api::SetCurrentProcessExplicitAppUserModelID(k->c_str());
}

}  // namespace zelka::platform

namespace zelka::win32 {

std::optional<std::filesystem::path> calisanDosyaW() {
    // The call says only that the name was cut short, not how long it is: the buffer grows
    // until the name fits.
    std::wstring b(512, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, b.data(), static_cast<DWORD>(b.size()));
        if (n == 0) return std::nullopt;
        // A cut name returns the buffer size itself, so equality means too small: 512 of 512 leads
        // to a retry with 1024.
        if (n < b.size()) {
            b.resize(n);
            return std::filesystem::path(b);
        }
        // Doubling from 512 reaches 32768 after six steps, enough for the longest path Windows
        // allows, so a name still cut there counts as a failure.
        if (b.size() >= 32768) return std::nullopt;
        b.resize(b.size() * 2);
    }
}

std::filesystem::path sistemDosyasi(const wchar_t* ad) {
    auto b = sistemMetniOku<std::wstring>([](wchar_t* t, uint32_t n) { return GetSystemDirectoryW(t, n); });
    if (!b) return std::filesystem::path(ad);
    return std::filesystem::path(*b) / ad;
}

std::filesystem::path windowsDosyasi(const wchar_t* ad) {
    auto b = sistemMetniOku<std::wstring>([](wchar_t* t, uint32_t n) { return GetSystemWindowsDirectoryW(t, n); });
    if (!b) return std::filesystem::path(ad);
    return std::filesystem::path(*b) / ad;
}

Sonuc<Surec> surecBaslat(const std::filesystem::path& program, const std::vector<std::string>& argumanlar,
                         const SurecSecenekleri& s) {
    const std::string ad8 = yolMetni(program);
    // With hamSatir set, argumanlar is ignored: a text such as /c dir follows the program name and
    // one space, unquoted.
    std::string satir8 =
        s.hamSatir ? windowsKomutSatiri(ad8, {}) + " " + *s.hamSatir : windowsKomutSatiri(ad8, argumanlar);
    // CreateProcessW may write into the command line it is given, so this must be a modifiable
    // buffer.
    std::wstring satir = genis(satir8);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (s.gizli) {
        si.dwFlags |= STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
    }
    HANDLE bos = INVALID_HANDLE_VALUE;
    BOOL miras = FALSE;
    if (s.bosAkislar) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        bos = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING,
                          0, nullptr);
        if (bos == INVALID_HANDLE_VALUE) return hata(sistemMetni(GetLastError()));
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = s.girdi ? s.girdi : bos;
        si.hStdOutput = bos;
        si.hStdError = bos;
        // Needed for the standard handles to reach the child, but it hands over all inheritable
        // handles of this process, not just these three.
        miras = TRUE;
    }
    DWORD bayrak = CREATE_UNICODE_ENVIRONMENT;
    if (s.gizli) bayrak |= CREATE_NO_WINDOW;

    // A full path is started as it is; only a bare name is searched for.
    const std::wstring ad = program.wstring();
    const wchar_t* uygulama = program.is_absolute() ? ad.c_str() : nullptr;

    PROCESS_INFORMATION pi{};
    const std::wstring klasor = s.klasor.wstring();
    const BOOL ok = CreateProcessW(uygulama, satir.data(), nullptr, nullptr, miras, bayrak, nullptr,
                                   klasor.empty() ? nullptr : klasor.c_str(), &si, &pi);
    // Saved at once, as CloseHandle may overwrite the last error.
    const DWORD hataKodu = GetLastError();
    if (bos != INVALID_HANDLE_VALUE) CloseHandle(bos);
    if (!ok) return hata(sistemMetni(hataKodu));
    // Closing the thread handle does not stop the thread; the process handle passes to the Surec,
    // which closes it.
    CloseHandle(pi.hThread);
    return Surec(pi.hProcess);
}

Surec::~Surec() {
    // Null after a move, so the handle is closed once. Closing it does not end the process.
    if (h_) CloseHandle(h_);
}

Sonuc<DWORD> Surec::bekle() {
    if (WaitForSingleObject(h_, INFINITE) != WAIT_OBJECT_0) return hata(sistemMetni(GetLastError()));
    DWORD kod = 0;
    // Asked after the wait, when the code is final; a running process would give STILL_ACTIVE
    // (259).
    if (!GetExitCodeProcess(h_, &kod)) return hata(sistemMetni(GetLastError()));
    return kod;
}

}  // namespace zelka::win32
