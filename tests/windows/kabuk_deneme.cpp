// Drives the real Win32 window shell against the stand-in loader library under Wine:
// one scenario per run (the first argument), a line "TAMAM name" or "HATA name: detail"
// per check, and the number of failures as the exit status.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "install/betikler.hpp"
#include "install/kisayol_kimligi.hpp"
#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "platform/win32/bellek_modulu.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "shell/webview.hpp"
#include "temel/yol.hpp"
#include "windows/krom.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

int hatalar = 0;

void denetle(bool kosul, const std::string& ad, const std::string& ayrinti = "") {
    if (kosul) {
        std::printf("TAMAM %s\n", ad.c_str());
    } else {
        ++hatalar;
        std::printf("HATA %s: %s\n", ad.c_str(), ayrinti.c_str());
    }
    std::fflush(stdout);
}

template <class T>
std::string yaz(const T& v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// ---- the stand-in's record --------------------------------------------------------------

std::vector<std::string> kayit() {
    using F = BOOL (*)(int, char*, int);
    // Looked up each time: the library is loaded only with the first window.
    HMODULE m = GetModuleHandleW(L"WebView2Loader.dll");
    F f = m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, "ZkSahteKayit"))) : nullptr;
    std::vector<std::string> v;
    if (!f) return v;
    static char b[1 << 16];
    for (int i = 0; f(i, b, sizeof b); ++i) v.emplace_back(b);
    return v;
}

std::vector<std::string> kayitFrom(size_t bas) {
    auto v = kayit();
    if (bas > v.size()) bas = v.size();
    return {v.begin() + static_cast<long>(bas), v.end()};
}

std::vector<std::string> baslayan(const std::vector<std::string>& v, const std::string& on) {
    std::vector<std::string> r;
    for (const auto& s : v)
        if (s.rfind(on, 0) == 0) r.push_back(s);
    return r;
}

bool var(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
        if (x == s) return true;
    return false;
}

std::string birlestir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n    " + x;
    return s;
}

void mesajGonder(const std::string& metin, bool dize = true) {
    using F = void (*)(const wchar_t*, BOOL);
    auto f = reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"WebView2Loader.dll"), "ZkSahteMesaj")));
    f(win32::genis(metin).c_str(), dize);
}

// The stand-in's page goes to the address by itself (a redirect, a link, a drop).
void adresGit(const std::string& adres) {
    using F = void (*)(const wchar_t*);
    auto f = reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"WebView2Loader.dll"), "ZkSahteAdres")));
    f(win32::genis(adres).c_str());
}

int izinSor(int tur) {
    using F = int (*)(int);
    auto f = reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"WebView2Loader.dll"), "ZkSahteIzin")));
    return f(tur);
}

// ---- windows ------------------------------------------------------------------------------

RECT dis(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}
RECT ic(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return r;
}
std::string rect(const RECT& r) { return yaz(r.left) + "," + yaz(r.top) + "," + yaz(r.right) + "," + yaz(r.bottom); }
LONG_PTR stil(HWND h) { return GetWindowLongPtrW(h, GWL_STYLE); }

// Handles the window system's messages until the state holds, for at most `ms`; whether it did.
bool bekle(const std::function<bool()>& durum, int ms = 5000) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    MSG m;
    while (!durum()) {
        if (std::chrono::steady_clock::now() >= son) return false;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool ayniDortgen(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

ViewOptions temel() {
    ViewOptions o;
    o.DevTools = false;
    o.ContextMenus = true;
    o.LockDown = true;
    o.DataPath = "C:\\zk\\veri\\wv2";
    o.AutoFocus = true;
    o.Window.Title = "Deneme";
    o.Window.Width = 800;
    o.Window.Height = 600;
    o.Window.Center = true;
    return o;
}

// ---- scenarios ------------------------------------------------------------------------------

void pencereSenaryosu() {
    ViewOptions o = temel();
    o.ContextMenus = false;
    o.Window.Title = "Deneme — İş";
    o.Window.Width = 0;
    o.Window.Height = 0;
    int cagri = 0;
    bool gorunurdu = true, kayitliydi = false;
    RECT olusanRect{};
    std::wstring sinif;
    o.Window.OnCreated = [&](void* p) {
        HWND h = static_cast<HWND>(p);
        ++cagri;
        gorunurdu = IsWindowVisible(h);
        olusanRect = dis(h);
        wchar_t b[64];
        GetClassNameW(h, b, 64);
        sinif = b;
        kayitliydi = IsWindow(h);
        return false;
    };
    auto w = NewWithOptions(o);
    denetle(w != nullptr, "pencere acildi");
    if (!w) return;
    HWND h = static_cast<HWND>(w->Window());
    denetle(cagri == 1, "OnCreated bir kez", yaz(cagri));
    denetle(kayitliydi && !gorunurdu, "OnCreated ilk gosterimden once", yaz(gorunurdu));
    denetle(sinif == L"webview", "pencere sinifi webview");
    const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    auto yarim = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    denetle(olusanRect.right - olusanRect.left == 640 && olusanRect.bottom - olusanRect.top == 480,
            "0 x 0 istenen pencere 640 x 480", rect(olusanRect));
    denetle(olusanRect.left == yarim(sx - 640) && olusanRect.top == yarim(sy - 480), "birincil ekranda ortalandi",
            rect(olusanRect) + " ekran " + yaz(sx) + "x" + yaz(sy));
    denetle((stil(h) & 0x00CF0000) == 0x00CF0000, "WS_OVERLAPPEDWINDOW");
    denetle(IsWindowVisible(h), "OnCreated false: kabuk gosterdi");
    wchar_t b[128];
    GetWindowTextW(h, b, 128);
    denetle(std::wstring(b) == L"Deneme — İş", "baslik UTF-16", win32::dar(b));

    auto v = kayit();
    auto ortam = baslayan(v, "CreateCoreWebView2EnvironmentWithOptions");
    denetle(ortam.size() == 1 && ortam[0].rfind("CreateCoreWebView2EnvironmentWithOptions klasor=(null) "
                                                "veri=C:\\zk\\veri\\wv2 secenek=null daire=sta",
                                                0) == 0,
            "ortam: tarayici klasoru yok, veri klasoru, secenek yok, STA", birlestir(ortam));
    auto betikler = baslayan(v, "WebView.AddScriptToExecuteOnDocumentCreated");
    denetle(!betikler.empty() && betikler[0] == "WebView.AddScriptToExecuteOnDocumentCreated " + std::string(SHIM),
            "ilk baslangic betigi koprudur", birlestir(betikler));
    auto ayar = baslayan(v, "Settings.put_");
    denetle(ayar.size() >= 2 && ayar[0] == "Settings.put_AreDefaultContextMenusEnabled 0" &&
                ayar[1] == "Settings.put_AreDevToolsEnabled 0",
            "ayarlar: once sag tik menusu, sonra gelistirici araclari", birlestir(ayar));
    denetle(var(v, "WebView.add_WebMessageReceived") && var(v, "WebView.add_PermissionRequested"),
            "mesaj ve izin olaylarina abone");
    const RECT i = ic(h);
    denetle(var(v, "Controller.put_Bounds 0,0," + yaz(i.right) + "," + yaz(i.bottom)),
            "tarayici istemci alanini kaplar", rect(i) + birlestir(baslayan(v, "Controller.put_Bounds")));
    denetle(baslayan(v, "beklenmeyen").empty(), "beklenmeyen COM yuvasi yok", birlestir(baslayan(v, "beklenmeyen")));

    w->SetTitle("Yeni başlık");
    GetWindowTextW(h, b, 128);
    denetle(std::wstring(b) == L"Yeni başlık", "SetTitle");
    w->SetTitle(std::string("a\0b", 3));
    GetWindowTextW(h, b, 128);
    denetle(std::wstring(b).empty(), "NUL iceren baslik bos olur");

    w->SetSize(800, 500, HintNone);
    bekle([&] { return ic(h).right == 800 && ic(h).bottom == 500; });
    denetle(ic(h).right == 800 && ic(h).bottom == 500, "HintNone: istemci alani 800 x 500", rect(ic(h)));
    denetle((stil(h) & 0x00050000) == 0x00050000, "HintNone: cerceve boyutlanir");
    const size_t once = kayit().size();
    w->SetSize(400, 300, HintFixed);
    bekle([&] { return ic(h).right == 400 && ic(h).bottom == 300; });
    denetle(ic(h).right == 400 && ic(h).bottom == 300, "HintFixed: istemci alani 400 x 300", rect(ic(h)));
    denetle((stil(h) & 0x00050000) == 0, "HintFixed: kalin cerceve ve buyutme dugmesi yok");
    denetle(var(kayitFrom(once), "Controller.put_Bounds 0,0,400,300"), "boyutla birlikte tarayici da",
            birlestir(kayitFrom(once)));
    const RECT onceki = dis(h);
    w->SetSize(900, 600, HintMin);
    w->SetSize(1000, 700, HintMax);
    denetle((stil(h) & 0x00050000) == 0x00050000, "HintMin: cerceve yeniden boyutlanir");
    denetle(dis(h).right - dis(h).left == onceki.right - onceki.left, "HintMin/HintMax boyutu simdi degistirmez");
    MINMAXINFO mm{};
    mm.ptMaxTrackSize = POINT{5000, 5000};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    denetle(mm.ptMinTrackSize.x == 900 && mm.ptMinTrackSize.y == 600, "en kucuk izleme boyutu 900 x 600",
            yaz(mm.ptMinTrackSize.x) + "x" + yaz(mm.ptMinTrackSize.y));
    denetle(
        mm.ptMaxTrackSize.x == 1000 && mm.ptMaxTrackSize.y == 700 && mm.ptMaxSize.x == 1000 && mm.ptMaxSize.y == 700,
        "en buyuk boyut 1000 x 700");

    const size_t bas = kayit().size();
    w->Init("window.bir=1");
    w->Eval("window.iki=2");
    w->Navigate("https://orben.localhost/");
    w->SetHtml("<p>yerel</p>");
    auto son = kayitFrom(bas);
    denetle(var(son, "WebView.AddScriptToExecuteOnDocumentCreated window.bir=1"), "Init", birlestir(son));
    denetle(var(son, "WebView.ExecuteScript window.iki=2"), "Eval");
    denetle(var(son, "WebView.Navigate https://orben.localhost/"), "Navigate");
    denetle(var(son, "WebView.NavigateToString 12 <p>yerel</p>"), "SetHtml");
}

void gosterimSenaryosu() {
    ViewOptions o = temel();
    o.Window.OnCreated = [](void*) { return true; };
    auto w = NewWithOptions(o);
    denetle(w && !IsWindowVisible(static_cast<HWND>(w->Window())), "OnCreated true: kabuk gostermez");

    ViewOptions b = temel();
    b.Window.Maximized = true;
    b.Window.Width = 1440;
    b.Window.Height = 900;
    RECT r{};
    b.Window.OnCreated = [&r](void* p) {
        r = dis(static_cast<HWND>(p));
        return false;
    };
    auto w2 = NewWithOptions(b);
    denetle(w2 && IsZoomed(static_cast<HWND>(w2->Window())), "Maximized: ilk gosterim buyutulmus");
    const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    auto yarim = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    denetle(r.left == yarim(sx - 1440) && r.top == yarim(sy - 900), "ekrandan buyuk pencere eksi konumda ortalanir",
            rect(r) + " ekran " + yaz(sx) + "x" + yaz(sy));

    ViewOptions c = temel();
    c.Window.Center = false;
    RECT r2{};
    c.Window.OnCreated = [&r2](void* p) {
        r2 = dis(static_cast<HWND>(p));
        return false;
    };
    auto w3 = NewWithOptions(c);
    denetle(w3 && r2.right - r2.left == 800 && r2.bottom - r2.top == 600, "Center yok: sistemin konumu, istenen boyut",
            rect(r2));
}

void kuyrukSenaryosu() {
    auto w = NewWithOptions(temel());
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    const DWORD ui = GetCurrentThreadId();
    std::mutex k;
    std::vector<std::string> sira;
    bool hepsiUi = true;
    auto ekle = [&](const std::string& s) {
        std::lock_guard<std::mutex> g(k);
        sira.push_back(s);
        if (GetCurrentThreadId() != ui) hepsiUi = false;
    };
    std::thread t([&] {
        w->Dispatch([&] { ekle("bir"); });
        w->Dispatch([&] {
            ekle("iki");
            // Queued from a queued function: runs at a later wake-up.
            w->Dispatch([&] { ekle("dort"); });
        });
        w->Dispatch([&] { ekle("uc"); });
    });
    t.join();
    std::thread gec([&] {
        Sleep(300);
        w->Dispatch([&] {
            ekle("bes");
            w->Terminate();
        });
    });
    const auto bas = std::chrono::steady_clock::now();
    w->Run();
    gec.join();
    const auto sure = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - bas);
    std::string s;
    for (auto& x : sira) s += x + " ";
    denetle(s == "bir iki uc dort bes ", "baska is parcacigindan kuyruk sirayla", s);
    denetle(hepsiUi, "kuyruktaki isler arayuz is parcaciginda");
    denetle(sure.count() >= 250, "Run Terminate gelene kadar surdu", yaz(sure.count()) + " ms");
    denetle(IsWindow(static_cast<HWND>(w->Window())), "Terminate pencereyi yok etmez");

    // A modal loop (the user dragging the window, a message box) dispatches messages but
    // never looks for the wake-up; work queued meanwhile must still run.
    bool modaldaCalisti = false, modalBitti = false;
    w->Dispatch([&] {
        std::thread t2([&] {
            Sleep(100);
            w->Dispatch([&] { modaldaCalisti = true; });
        });
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        MSG m;
        while (!modaldaCalisti && std::chrono::steady_clock::now() < son) {
            if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            } else {
                Sleep(5);
            }
        }
        t2.join();
        modalBitti = modaldaCalisti;
        w->Terminate();
    });
    w->Run();
    denetle(modalBitti, "modal dongu sirasinda kuyruga giren is calisir");
}

void hataSenaryosu() {
    // Environment creation refused at once: no window is left, the shell reports null.
    SetEnvironmentVariableW(L"ZK_WV2_ORTAM_HATA", L"80004005");
    auto w = NewWithOptions(temel());
    bekle([] { return FindWindowW(L"webview", nullptr) == nullptr; });
    denetle(w == nullptr, "ortam kurulamayinca NewWithOptions bos doner");
    denetle(FindWindowW(L"webview", nullptr) == nullptr, "acilan pencere kapatildi");
}

void yukleyicisizSenaryosu() {
    auto s = platform::calismaZamaniSurumu();
    denetle(!s &&
                s.error().metin.rfind("Unable to load WebView2Loader.dll from disk: LoadLibrary WebView2Loader.dll: ",
                                      0) == 0 &&
                s.error().metin.ends_with(" -- or from memory: no loader image is built into this program"),
            "yukleyici yok: hata metni", s ? *s : s.error().metin);
    denetle(!platform::calismaZamaniYeniMi(), "yukleyici yok: yeni calisma zamani degil");
    auto w = NewWithOptions(temel());
    bekle([] { return FindWindowW(L"webview", nullptr) == nullptr; });
    denetle(w == nullptr && FindWindowW(L"webview", nullptr) == nullptr, "yukleyici yok: pencere yok");
}

// Failures the shell treats as fatal: the process ends with status 1 inside NewWithOptions,
// after showing the failure in a message box, whose text this prints on one line
// ("KUTU ...", line breaks as \n) and which it then closes as a user would.
void olumculSenaryosu() {
    std::thread kullanici([] {
        HWND kutu = nullptr;
        for (int i = 0; i < 1000 && !kutu; ++i) {
            kutu = FindWindowW(L"#32770", L"Deneme");
            if (!kutu) Sleep(20);
        }
        if (!kutu) {
            std::printf("HATA ileti kutusu cikmadi\n");
            std::fflush(stdout);
            return;
        }
        wchar_t b[4096] = {};
        GetDlgItemTextW(kutu, 0xFFFF, b, 4096);
        std::string metin;  // on one line: line breaks as \n
        for (char c : win32::dar(b))
            metin += c == '\n' ? std::string("\\n") : c == '\r' ? std::string() : std::string(1, c);
        std::printf("KUTU %s\n", metin.c_str());
        std::fflush(stdout);
        PostMessageW(kutu, WM_COMMAND, IDOK, 0);
    });
    kullanici.detach();
    auto w = NewWithOptions(temel());
    denetle(false, "NewWithOptions donmemeliydi");
}

// A click on the caption puts the keyboard focus back into the browser.
void odakSenaryosu() {
    auto w = NewWithOptions(temel());
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    HWND h = static_cast<HWND>(w->Window());
    SetForegroundWindow(h);
    bekle([&] { return GetForegroundWindow() == h; });
    auto odaklar = [] { return baslayan(kayit(), "Controller.MoveFocus 0").size(); };
    const size_t once = odaklar();
    RECT r = dis(h);
    const LPARAM nokta = MAKELPARAM(r.left + 50, r.top + 8);
    PostMessageW(h, WM_NCLBUTTONDOWN, HTCAPTION, nokta);
    PostMessageW(h, WM_LBUTTONUP, 0, 0);
    const bool odaklandi = bekle([&] { return odaklar() > once; });
    denetle(odaklandi, "baslik tiklaninca odak tarayiciya doner", birlestir(baslayan(kayit(), "Controller.MoveFocus")));
}

// The window goes while the runtime still holds the handlers: the controller is closed,
// and an event that comes afterwards reaches no freed object.
// The program's timed question: unanswered it takes its "no" once its time is over; answered
// in time it gives the answer given.
void soruSenaryosu() {
    using namespace std::chrono;
    const auto bas = steady_clock::now();
    const bool cevap = platform::soru("Kimse yok", "Program bu bilgisayara kurulsun mu?", milliseconds(1000));
    const auto gecen = duration_cast<milliseconds>(steady_clock::now() - bas).count();
    denetle(!cevap, "cevapsiz soru hayir sayilir");
    denetle(gecen >= 990, "sure dolmadan kapanmaz", std::to_string(gecen) + " ms");
    denetle(!FindWindowW(L"#32770", L"Kimse yok"), "kutu kendiliginden kapanir");

    // Someone presses "Evet" in a box with a long patience.
    std::thread el([] {
        HWND k = nullptr;
        for (int i = 0; i < 1000 && !(k = FindWindowW(L"#32770", L"Biri var")); ++i) Sleep(10);
        if (k) PostMessageW(k, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    });
    const bool evet = platform::soru("Biri var", "Program bu bilgisayara kurulsun mu?", milliseconds(60000));
    el.join();
    denetle(evet, "sure icinde verilen cevap gecer");
}

// Start at login: a value of the per-user Run key holding the program's quoted path.
void oturumSenaryosu() {
    const std::string ad = "VELTO Kiosk Deneme";
    const fs::path program = L"C:\\Program Dosyaları\\ZELKA-velto\\VELTO.exe";
    (void)platform::oturumGirdisiSil(ad);
    denetle(!platform::oturumGirdisiVar(ad), "once girdi yok");
    auto r = platform::oturumGirdisiYaz({ad, program, {}, "Fiyat gör", "ZELKA.velto"});
    denetle(r.has_value(), "girdi yazilir", r ? "" : r.error().metin);
    denetle(platform::oturumGirdisiVar(ad), "girdi okunur");
    wchar_t deger[512] = {};
    DWORD boyut = sizeof deger;
    const LSTATUS q = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                   win32::genis(ad).c_str(), RRF_RT_REG_SZ, nullptr, deger, &boyut);
    denetle(q == ERROR_SUCCESS && std::wstring(deger) == L"\"" + program.wstring() + L"\"", "deger tirnakli yol",
            win32::dar(deger));
    r = platform::oturumGirdisiSil(ad);
    denetle(r.has_value() && !platform::oturumGirdisiVar(ad), "girdi silinir");
    r = platform::oturumGirdisiSil(ad);
    denetle(r.has_value(), "olmayan girdiyi silmek hata degil");
}

void kapanisSenaryosu() {
    auto w = NewWithOptions(temel());
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    w.reset();
    denetle(var(kayit(), "Controller.Close"), "pencere giderken denetleyici kapatilir");
    const size_t bas = kayit().size();
    mesajGonder(R"({"id":1,"method":"yok","params":[]})");  // handled, or not, at once
    denetle(baslayan(kayitFrom(bas), "WebView.PostWebMessageAsString").empty(),
            "kapanistan sonraki olay yanitsiz kalir", birlestir(kayitFrom(bas)));
}

void kopruSenaryosu() {
    auto w = NewWithOptions(temel());
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    std::vector<std::string> cagrilar;
    (void)w->Bind("yankila", [&](std::string s) {
        cagrilar.push_back("yankila " + s);
        return s;
    });
    (void)w->Bind("dogru", [&] {
        cagrilar.push_back("dogru");
        return true;
    });
    (void)w->Bind("hatali", [&]() -> Sonuc<std::string> { return hata("olmadı \"tırnak\""); });
    auto betikler = baslayan(kayit(), "WebView.AddScriptToExecuteOnDocumentCreated");
    denetle(betikler.size() == 4 && betikler[0].find("window.external={invoke:") != std::string::npos &&
                betikler[1].find("yankila") != std::string::npos && betikler[2].find("dogru") != std::string::npos &&
                betikler[3].find("hatali") != std::string::npos,
            "baslangic betikleri: kopru, sonra baglama sirasiyla", birlestir(betikler));
    w->kurallar().kokenler = {"https://orben.localhost"};
    w->Navigate("https://orben.localhost/giris");

    const size_t bas = kayit().size();
    const std::vector<std::string> mesajlar = {
        R"({"id":1,"method":"yankila","params":["merhaba İş"]})",
        R"({"id":2,"method":"dogru","params":[]})",
        R"({"id":3,"method":"yankila","params":[]})",
        R"({"id":4,"method":"yok","params":[]})",
        R"({"id":5,"method":"hatali","params":[]})",
        R"({"id":6,"method":"yankila","params":[5]})",
        "bu bir istek degil",
    };
    for (const auto& m : mesajlar) mesajGonder(m);
    mesajGonder(R"({"id":7,"method":"dogru","params":[]})", false);
    denetle(baslayan(kayitFrom(bas), "WebView.ExecuteScript").empty(), "yanit olayin icinde degil, kuyrukta");
    w->Dispatch([&] { w->Terminate(); });
    w->Run();
    auto son = kayitFrom(bas);
    auto yanitlar = baslayan(son, "WebView.ExecuteScript ");
    std::vector<std::string> beklenen = {
        R"(WebView.ExecuteScript window._rpc[1].resolve("merhaba İş"); window._rpc[1] = undefined)",
        R"(WebView.ExecuteScript window._rpc[2].resolve(true); window._rpc[2] = undefined)",
        R"(WebView.ExecuteScript window._rpc[3].reject("function arguments mismatch"); window._rpc[3] = undefined)",
        R"(WebView.ExecuteScript window._rpc[4].resolve(null); window._rpc[4] = undefined)",
        R"(WebView.ExecuteScript window._rpc[5].reject("olmadı \"tırnak\""); window._rpc[5] = undefined)",
    };
    denetle(yanitlar.size() == 6, "alti yanit (gecersiz ikisine yanit yok)", birlestir(yanitlar));
    for (size_t i = 0; i < beklenen.size() && i < yanitlar.size(); ++i)
        denetle(yanitlar[i] == beklenen[i], "yanit " + yaz(i + 1), yanitlar[i]);
    denetle(yanitlar.size() == 6 && yanitlar[5].rfind("WebView.ExecuteScript window._rpc[6].reject(", 0) == 0,
            "yanlis turde arguman reddedilir", yanitlar.size() == 6 ? yanitlar[5] : "");
    auto ekolar = baslayan(son, "WebView.PostWebMessageAsString");
    denetle(ekolar.size() == 8 && ekolar[0] == "WebView.PostWebMessageAsString " + mesajlar[0] &&
                ekolar[6] == "WebView.PostWebMessageAsString bu bir istek degil" &&
                ekolar[7] == "WebView.PostWebMessageAsString ",
            "her mesaj sayfaya geri gonderilir (dize olmayan bos)", birlestir(ekolar));
    std::string c;
    for (auto& x : cagrilar) c += x + ";";
    denetle(c == "yankila merhaba İş;dogru;", "baglamalar dogru argumanlarla bir kez", c);

    denetle(izinSor(6) == 1, "pano okuma izni verilir");
    denetle(izinSor(2) == 0, "kamera izni calisma zamaninin sorusuna kalir");
}

// Which pages the window answers, by the address the runtime gives for each message, and
// which may read the clipboard without the runtime's question.
void kokenSenaryosu() {
    auto w = NewWithOptions(temel());
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    int cagri = 0;
    (void)w->Bind("say", [&cagri] { return ++cagri; });
    struct Adim {
        const char* ad;
        std::function<void()> git;  // where the window's page is when the message comes
        bool cevap;
    };
    const std::vector<Adim> adimlar = {
        {"kendi sayfasi", [&] { w->Navigate("https://orben.localhost/"); }, true},
        {"ailenin baska uygulamasi", [&] { adresGit("https://telvo.localhost/rapor"); }, true},
        {"yonlendirmeyle gidilen yabanci sayfa", [&] { adresGit("https://yabanci.example/giris"); }, false},
        {"kendi adresi yabanci adresin kullanici adi", [&] { adresGit("https://orben.localhost@yabanci.example/"); },
         false},
        {"baska kapidaki kendi konagi", [&] { adresGit("https://orben.localhost:8443/"); }, false},
        {"birakilan dosya", [&] { adresGit("file:///C:/Users/ayse/Desktop/sayfa.html"); }, false},
        {"metinden yuklenen sayfa (uygulama penceresinde)", [&] { w->SetHtml("<p>x</p>"); }, false},
        {"kendi sayfasina donus", [&] { adresGit("https://orben.localhost/"); }, true},
    };
    w->kurallar().kokenler = {"https://orben.localhost", "https://telvo.localhost"};
    auto sina = [&](const Adim& a, int no) {
        a.git();
        const int once = cagri;
        const size_t bas = kayit().size();
        mesajGonder(R"({"id":)" + yaz(no) + R"(,"method":"say","params":[]})");
        w->Dispatch([&] { w->Terminate(); });
        w->Run();
        const auto son = kayitFrom(bas);
        const auto yanitlar = baslayan(son, "WebView.ExecuteScript ");
        denetle(cagri == once + (a.cevap ? 1 : 0) && yanitlar.size() == (a.cevap ? 1u : 0u),
                std::string(a.ad) + (a.cevap ? ": yanitlanir" : ": yanitlanmaz"), birlestir(son));
        denetle(baslayan(son, "WebView.PostWebMessageAsString ").size() == 1,
                std::string(a.ad) + ": mesaj sayfaya geri gonderilir", birlestir(son));
        denetle(
            izinSor(6) == (a.cevap ? 1 : 0),
            std::string(a.ad) + (a.cevap ? ": pano sorusuz okunur" : ": pano okuma calisma zamaninin sorusuna kalir"));
    };
    int no = 1;
    for (const auto& a : adimlar) sina(a, no++);

    // A local program's window: its page is loaded from text, and only that page is answered.
    w->kurallar() = {};
    w->kurallar().gomulu = "tarsel";
    w->kurallar().kokenler = {"zelka://tarsel"};
    const std::vector<Adim> yerel = {
        {"yerel programin sayfasi", [&] { w->SetHtml("<p>tarsel</p>"); }, true},
        {"yerel pencereye birakilan baglanti", [&] { adresGit("https://yabanci.example/"); }, false},
        {"yerel pencerede uygulama sayfasi", [&] { w->Navigate("https://orben.localhost/"); }, false},
        {"yerel programin sayfasina donus", [&] { w->SetHtml("<p>tarsel</p>"); }, true},
    };
    for (const auto& a : yerel) sina(a, no++);
}

void kilitSenaryosu() {
    struct Durum {
        const char* surum;
        bool devTools, contextMenus, lockDown;
        std::vector<std::string> beklenen;  // Settings.put_ lines in order
    };
    const std::vector<Durum> durumlar = {
        {"99.0.1150.36",
         false,
         true,
         true,
         {"AreDefaultContextMenusEnabled 1", "AreDevToolsEnabled 0", "IsStatusBarEnabled 0", "IsZoomControlEnabled 0"}},
        {"120.0.2210.91",
         false,
         true,
         true,
         {"AreDefaultContextMenusEnabled 1", "AreDevToolsEnabled 0", "IsStatusBarEnabled 0", "IsZoomControlEnabled 0",
          "AreBrowserAcceleratorKeysEnabled 0", "IsSwipeNavigationEnabled 0"}},
        {"100",
         false,
         false,
         true,
         {"AreDefaultContextMenusEnabled 0", "AreDevToolsEnabled 0", "IsStatusBarEnabled 0", "IsZoomControlEnabled 0",
          "AreBrowserAcceleratorKeysEnabled 0", "IsSwipeNavigationEnabled 0"}},
        {"120.0.2210.91", true, false, true, {"AreDefaultContextMenusEnabled 1", "AreDevToolsEnabled 1"}},
        {"120.0.2210.91", false, true, false, {"AreDefaultContextMenusEnabled 1", "AreDevToolsEnabled 0"}},
    };
    std::vector<std::unique_ptr<WebView>> acik;
    for (const auto& d : durumlar) {
        SetEnvironmentVariableW(L"ZK_WV2_SURUM", win32::genis(d.surum).c_str());
        ViewOptions o = temel();
        o.DevTools = d.devTools;
        o.ContextMenus = d.contextMenus;
        o.LockDown = d.lockDown;
        const size_t bas = kayit().size();
        acik.push_back(NewWithOptions(o));
        std::vector<std::string> ayar;
        for (const auto& s : baslayan(kayitFrom(bas), "Settings.put_")) ayar.push_back(s.substr(13));
        const std::string ad = std::string("surum ") + d.surum + (d.devTools ? " gelistirici" : "") +
                               (d.lockDown ? " kilitli" : " kilitsiz") + (d.contextMenus ? "" : " menusuz");
        denetle(ayar == d.beklenen, ad, birlestir(ayar));
    }
}

void kromSenaryosu() {
    // The work area the script set up (a taskbar at the top) reaches the program through
    // the window system, a moment after the window manager announced it.
    RECT calisma{};
    bekle(
        [&] {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &calisma, 0);
            return calisma.top > 0;
        },
        15000);
    ViewOptions o = temel();
    o.Window.OnCreated = [](void* p) { return platform::yerlesimUygula(p, platform::Yerlesim{1, 100, 80, 1000, 680}); };
    auto w = NewWithOptions(o);
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    HWND h = static_cast<HWND>(w->Window());
    auto y = platform::yerlesimOku(h);
    denetle(y && y->ShowCmd == 1 && y->L == 100 && y->T == 80 && y->R == 1000 && y->B == 680,
            "yerlesim uygulandi ve okundu",
            y ? yaz(y->ShowCmd) + " " + yaz(y->L) + "," + yaz(y->T) + "," + yaz(y->R) + "," + yaz(y->B) : "yok");
    denetle(IsWindowVisible(h) && !IsZoomed(h), "yerlesim pencereyi normal gosterdi");
    denetle(platform::pencereVar(h), "pencereVar");
    denetle(platform::monitorVar(100, 80, 1000, 680) && !platform::monitorVar(20000, 20000, 21000, 21000),
            "monitorVar: dokunan var, uzaktaki yok");

    HMONITOR m = MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(m, &mi);
    const RECT ekran = mi.rcMonitor;
    const RECT normal = dis(h);

    denetle(tamEkranDegistir(h) && tamEkranMi(), "tam ekrana girer");
    bekle([&] { return ayniDortgen(ekran, dis(h)); });
    denetle((stil(h) & 0x00CF0000) == 0, "tam ekranda baslik, cerceve, sistem menusu yok", yaz(stil(h)));
    denetle(ayniDortgen(ekran, dis(h)), "tam ekran tum monitoru kaplar", rect(dis(h)) + " / " + rect(ekran));
    denetle(!tamEkranDegistir(h) && !tamEkranMi(), "tam ekrandan cikar");
    bekle([&] { return ayniDortgen(normal, dis(h)); });
    denetle((stil(h) & 0x00CF0000) == 0x00CF0000, "cerceve geri geldi");
    denetle(ayniDortgen(normal, dis(h)), "normal pencere eski yerine doner", rect(dis(h)) + " / " + rect(normal));

    ShowWindow(h, SW_MAXIMIZE);
    bekle([&] { return IsZoomed(h) != FALSE; });
    const RECT buyutulmus = dis(h);
    denetle(tamEkranDegistir(h), "buyutulmus pencere tam ekrana girer");
    bekle([&] { return ayniDortgen(ekran, dis(h)); });
    denetle(ayniDortgen(ekran, dis(h)), "tam ekran monitor boyutunda", rect(dis(h)) + " / " + rect(ekran));
    tamEkranDegistir(h);
    bekle([&] { return IsZoomed(h) && ayniDortgen(buyutulmus, dis(h)); });
    denetle(IsZoomed(h) && ayniDortgen(buyutulmus, dis(h)), "buyutulmus pencere buyutulmus doner",
            rect(dis(h)) + " / " + rect(buyutulmus));

    // Dragged onto a monitor of another scale: the window takes the suggested rectangle.
    ShowWindow(h, SW_RESTORE);
    bekle([&] { return !IsZoomed(h); });
    RECT onerilen{60, 80, 960, 680};
    SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&onerilen));
    bekle([&] { return ayniDortgen(onerilen, dis(h)); });
    denetle(ayniDortgen(onerilen, dis(h)), "WM_DPICHANGED: onerilen dortgen", rect(dis(h)));

    // A placement rectangle is in workspace coordinates: with the work area starting below
    // a taskbar at the top, one that ends just above the screen's top edge in workspace
    // coordinates still reaches onto the screen.
    if (calisma.top > 0) {
        denetle(platform::monitorVar(100, -600, 1000, -calisma.top / 2), "calisma alani koordinatlari: ekrana degen",
                "ust " + yaz(calisma.top));
        denetle(!platform::monitorVar(100, -600, 1000, -calisma.top - 1),
                "calisma alani koordinatlari: ekranin ustunde");
    } else {
        denetle(false, "calisma alani ustte bir gorev cubugu birakmiyor", rect(calisma));
    }

    platform::koyuBaslik(h);
    denetle(IsWindow(h), "koyu baslik (DWM ozellikleri) pencereyi bozmaz");
    simgeAta(h, "orben");
    const fs::path gecici = platform::geciciKlasor() / "zelka-orben.ico";
    denetle(fs::exists(gecici), "simge gecici klasore yazildi", gecici.string());
    const LRESULT buyuk = SendMessageW(h, WM_GETICON, ICON_BIG, 0), kucuk = SendMessageW(h, WM_GETICON, ICON_SMALL, 0);
    denetle(buyuk != 0 && kucuk != 0, "WM_SETICON buyuk ve kucuk simge");
    ICONINFO ii{};
    BITMAP bm{};
    if (buyuk && GetIconInfo(reinterpret_cast<HICON>(buyuk), &ii)) GetObjectW(ii.hbmColor, sizeof bm, &bm);
    denetle(bm.bmWidth == GetSystemMetrics(SM_CXICON), "buyuk simge sistemin buyuk simge boyutunda",
            yaz(bm.bmWidth) + " / " + yaz(GetSystemMetrics(SM_CXICON)));
    platform::kucult(h);
    bekle([&] { return IsIconic(h) != FALSE; });
    denetle(IsIconic(h), "kucult simge durumuna indirir");
}

void yolSenaryosu() {
    SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\users\\Ayşe Yıldız\\AppData\\Local");
    denetle(platform::yerelKlasor().wstring() == L"C:\\users\\Ayşe Yıldız\\AppData\\Local",
            "yerel klasor Turkce harflerle", win32::dar(platform::yerelKlasor().wstring()));
    SetEnvironmentVariableW(L"LOCALAPPDATA", L"");
    SetEnvironmentVariableW(L"USERPROFILE", L"C:\\users\\Ayşe");
    denetle(platform::yerelKlasor().wstring() == L"C:\\users\\Ayşe\\AppData\\Local",
            "bos LOCALAPPDATA: profil + AppData\\Local", win32::dar(platform::yerelKlasor().wstring()));
    SetEnvironmentVariableW(L"APPDATA", L"C:\\users\\Ayşe\\AppData\\Roaming");
    denetle(platform::baslatKlasoru().wstring() ==
                L"C:\\users\\Ayşe\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\ZELKA",
            "baslat menusu klasoru", win32::dar(platform::baslatKlasoru().wstring()));
    // The desktop is the system's known folder, wherever it was moved; no rule over the
    // profile folder (which here names a folder that does not exist).
    const fs::path masa = platform::masaustu();
    denetle(masa.is_absolute() && dirVar(masa) && masa.wstring().find(L"Ay\u015fe") == std::wstring::npos,
            "masaustu bilinen klasor, profil degiskeninden degil", win32::dar(masa.wstring()));
    denetle(platform::ortam("USERPROFILE") == std::optional<std::string>("C:\\users\\Ayşe"), "ortam UTF-8 okur");
    denetle(!platform::ortam("ZK_OLMAYAN_DEGISKEN").has_value(), "tanimsiz degisken yok");
}

// The stand-in PowerShell's record: one block of lines per start.
std::vector<std::vector<std::string>> psKaydi(const fs::path& dosya) {
    std::vector<std::vector<std::string>> bloklar;
    std::ifstream in(dosya, std::ios::binary);
    std::string satir;
    while (std::getline(in, satir)) {
        if (satir == "-- cagri") bloklar.emplace_back();
        else if (!bloklar.empty()) bloklar.back().push_back(satir);
    }
    return bloklar;
}

std::vector<std::string> argumanlari(const std::vector<std::string>& blok) {
    std::vector<std::string> r;
    for (const auto& s : blok)
        if (s.rfind("arg ", 0) == 0) r.push_back(s.substr(4));
    return r;
}

std::vector<std::string> kacisli(std::vector<std::string> v) {
    for (auto& s : v) {
        std::string k;
        for (char c : s) k += c == '\n' ? std::string("\\n") : std::string(1, c);
        s = k;
    }
    return v;
}

// A saved shortcut as the system's shell link object reads it, and its taskbar identity.
void kisayoluDenetle(const platform::Kisayol& k) {
    fs::path dosya = k.dosya;
    dosya += ".lnk";
    IShellLinkW* l = nullptr;
    IPersistFile* f = nullptr;
    bool yuklendi = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(&l))) &&
                    SUCCEEDED(l->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&f))) &&
                    SUCCEEDED(f->Load(dosya.wstring().c_str(), STGM_READ));
    wchar_t hedef[MAX_PATH] = L"", arg[1024] = L"", aciklama[1024] = L"";
    if (yuklendi) {
        l->GetPath(hedef, MAX_PATH, nullptr, 0);
        l->GetArguments(arg, 1024);
        l->GetDescription(aciklama, 1024);
    }
    if (f) f->Release();
    if (l) l->Release();
    denetle(
        yuklendi && fs::path(hedef) == k.hedef && win32::dar(arg) == k.argumanlar && win32::dar(aciklama) == k.aciklama,
        "kimlikli kisayol kabukca okunur: hedef, argumanlar, aciklama",
        win32::dar(hedef) + " | " + win32::dar(arg) + " | " + win32::dar(aciklama));
    std::ifstream in(dosya, std::ios::binary);
    const std::string bayt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    denetle(kisayolKimligi(bayt) == std::optional<std::string>(k.kimlik), "kisayolun gorev cubugu kimligi",
            kisayolKimligi(bayt).value_or("yok"));
}

// Program starts: the command line reaches the program as the same argument list; the
// installation scripts run hidden, with no console and null streams, their exit code read.
void surecSenaryosu(const std::string& sahtePs) {
    const fs::path kayit = platform::geciciKlasor() / "zk-ps-kayit.txt";
    std::error_code ec;
    fs::remove(kayit, ec);
    SetEnvironmentVariableW(L"ZK_PS_KAYIT", kayit.wstring().c_str());
    SetEnvironmentVariableW(L"ZK_PS_CIKIS", L"0");

    const std::vector<std::string> zor = {
        "",           "a b",    "say \"merhaba\"", "son\\", "iki\\\\ \"x\"", "ç ş İ ğ", "\\\\sunucu\\pay\\",
        "sekme\tiçi", "a\\\\b", "satır\nsonu"};
    auto r = platform::baslatProgram(metinYolu(sahtePs), zor);
    denetle(r.has_value(), "baslatProgram", r ? "" : r.error().metin);
    for (int i = 0; i < 100 && psKaydi(kayit).empty(); ++i) Sleep(50);
    auto b = psKaydi(kayit);
    denetle(b.size() == 1 && argumanlari(b[0]) == kacisli(zor), "zor argumanlar aynen ulasir",
            b.empty() ? "kayit yok" : birlestir(b[0]));

    SetEnvironmentVariableW(L"ZK_PS_CIKIS", L"3");
    auto s = platform::kaldirmaKaydiSil("ZELKA-deneme");
    denetle(!s && s.error().metin == "exit status 3", "cikis kodu 3: \"exit status 3\"",
            s ? "basarili" : s.error().metin);
    b = psKaydi(kayit);
    denetle(b.size() == 2, "powershell beklendi", yaz(b.size()));
    if (b.size() == 2) {
        denetle(argumanlari(b[1]) == kacisli(psArgumanlari(kayitSilmeBetigi("ZELKA-deneme"))),
                "powershell argumanlari ve betik", birlestir(b[1]));
        denetle(var(b[1], "gizli 1") && var(b[1], "konsol 0") && var(b[1], "akislar 1"),
                "gizli, konsolsuz, akislar bos aygitta", birlestir(b[1]));
        wchar_t sistem[MAX_PATH];
        GetSystemDirectoryW(sistem, MAX_PATH);
        const std::string yol = win32::dar(sistem) + "\\WindowsPowerShell\\v1.0\\powershell.exe ";
        denetle(!b[1].empty() && b[1][0].rfind("satir " + yol, 0) == 0, "powershell sistem klasorunden", b[1][0]);
    }

    SetEnvironmentVariableW(L"ZK_PS_CIKIS", L"0");
    fs::create_directories(metinYolu("C:\\Users\\O'Neill\\Desktop"), ec);
    platform::Kisayol k;
    k.dosya = metinYolu("C:\\Users\\O'Neill\\Desktop\\DORVIK Büro");
    k.hedef = metinYolu("C:\\Users\\O'Neill\\AppData\\Local\\Programs\\ZELKA-dorvik\\DORVIK.exe");
    k.argumanlar = "--uygulama \"dorvik\"";
    k.simge = metinYolu("C:\\Users\\O'Neill\\AppData\\Local\\Programs\\ZELKA-dorvik\\dorvik.ico");
    k.aciklama = "Mali müşavir — \"büro\" ’";
    k.kimlik = "ZELKA.dorvik";
    auto t = platform::kisayollarOlustur({k});
    denetle(t.has_value(), "kisayol betigi basarili", t ? "" : t.error().metin);
    b = psKaydi(kayit);
    denetle(b.size() == 3 && argumanlari(b[2]) == kacisli(psArgumanlari(kisayolBetigi({k}))),
            "kisayol betigi PowerShell'e aynen ulasir", b.size() == 3 ? birlestir(b[2]) : yaz(b.size()));
    kisayoluDenetle(k);
    denetle(platform::kisayollarOlustur({}).has_value() && psKaydi(kayit).size() == 3,
            "kisayol yoksa PowerShell calismaz");
    // PowerShell goes on past a shortcut it could not save (its folder is missing) and ends
    // well when the last one is saved: the missing file is found all the same.
    platform::Kisayol eksik = k, ikinci = k;
    eksik.dosya = metinYolu("C:\\Users\\O'Neill\\Yok\\DORVIK Büro");
    ikinci.dosya = metinYolu("C:\\Users\\O'Neill\\Desktop\\DORVIK Büro 2");
    t = platform::kisayollarOlustur({eksik, ikinci});
    denetle(!t && t.error().metin.find("Yok") != std::string::npos, "kaydedilmeyen kisayol hata verir",
            t ? "basarili" : t.error().metin);

    // Removal of a program's files after this process: it must outlive the process, and
    // leaves what it was not given. (A path with "%" goes through a variable that cmd
    // expands once; Wine's cmd expands it again, so that case is not run here.)
    const fs::path gidecek = metinYolu("C:\\zk-sil\\bir iki ğüş"), kalacak = metinYolu("C:\\zk-sil\\kalmali");
    for (const fs::path& k : {gidecek, kalacak}) {
        fs::create_directories(k / "simge", ec);
        std::ofstream(k / "ZELKA.exe") << "x";
        std::ofstream(k / "simge" / "zelka.ico") << "x";
    }
    std::ofstream(kalacak / "alt-dosya.txt") << "x";
    platform::Silinecekler sil;
    for (const fs::path& k : {gidecek, kalacak}) {
        sil.dosyalar.insert(sil.dosyalar.end(), {k / "ZELKA.exe", k / "simge" / "zelka.ico"});
        sil.klasorler.insert(sil.klasorler.end(), {k / "simge", k});
    }
    // Called from inside a folder it removes, as the uninstaller may be.
    SetCurrentDirectoryW(gidecek.wstring().c_str());
    platform::gecikmeliSil(sil);
    SetCurrentDirectoryW(L"C:\\");
    Sleep(3500);
    denetle(fs::exists(gidecek / "ZELKA.exe"), "klasor program calisirken silinmez");
}

// Removal of a folder whose name holds "!NAME!" on a computer whose cmd expands such names
// (tests/windows/sahte_cmd.cpp stands in for it): the folder named is removed, not the one
// the expansion would name. The script waits for the removal after this process has ended.
void cmdSenaryosu() {
    std::error_code ec;
    for (const char* k : {"C:\\zk-sil\\x!ZK_KURBAN!y", "C:\\zk-sil\\xKURBANy"}) {
        fs::create_directories(metinYolu(k) / "alt", ec);
        std::ofstream(metinYolu(k) / "alt" / "dosya.txt") << "x";
    }
    SetEnvironmentVariableW(L"ZK_KURBAN", L"KURBAN");
    const fs::path k = metinYolu("C:\\zk-sil\\x!ZK_KURBAN!y");
    platform::Silinecekler sil;
    sil.dosyalar = {k / "alt" / "dosya.txt"};
    sil.klasorler = {k / "alt", k};
    platform::gecikmeliSil(sil);
    denetle(fs::exists(metinYolu("C:\\zk-sil\\x!ZK_KURBAN!y")), "klasor program calisirken silinmez");
}

// Sizes on a screen of the given dpi (Wine's LogPixels): a window asked for in pixels at
// 96 dpi gets them scaled, centred on the work area of the monitor that holds the mouse
// (the script puts a taskbar at the top); so do its minimum size and a client size, and its
// icons are the system's large and small sizes for that dpi.
void dpiSenaryosu(int beklenen) {
    // The program's manifest declares per-monitor awareness; this driver carries none.
    using Farkindalik = BOOL(WINAPI*)(HANDLE);
    if (auto f = reinterpret_cast<Farkindalik>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        f(reinterpret_cast<HANDLE>(-4));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    struct Beklenen {
        int dpi;
        int en, boy, enAz, boyAz, icEn, icBoy, buyukSimge, kucukSimge;
    };
    const Beklenen tablo[] = {{96, 600, 300, 900, 600, 400, 300, 32, 16},
                              {192, 1200, 600, 1800, 1200, 800, 600, 64, 32}};
    const Beklenen* b = nullptr;
    for (const auto& t : tablo)
        if (t.dpi == beklenen) b = &t;
    if (!b) {
        denetle(false, "bilinen dpi", yaz(beklenen));
        return;
    }
    RECT calisma{};
    bekle(
        [&] {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &calisma, 0);
            return calisma.top > 0;
        },
        15000);
    SetCursorPos(300, 500);
    POINT fare{};
    GetCursorPos(&fare);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromPoint(fare, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT alan = mi.rcWork;

    ViewOptions o = temel();
    o.Window.Width = 600;
    o.Window.Height = 300;
    RECT olusan{};
    o.Window.OnCreated = [&olusan](void* p) {
        olusan = dis(static_cast<HWND>(p));
        return false;
    };
    auto w = NewWithOptions(o);
    if (!w) {
        denetle(false, "pencere acildi");
        return;
    }
    HWND h = static_cast<HWND>(w->Window());
    using DpiF = UINT(WINAPI*)(HWND);
    auto dpiF = reinterpret_cast<DpiF>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = dpiF ? dpiF(h) : 0;
    denetle(static_cast<int>(dpi) == b->dpi, "pencerenin dpi degeri", yaz(dpi));
    denetle(olusan.right - olusan.left == b->en && olusan.bottom - olusan.top == b->boy,
            "96 dpi boyutu olceklendi: " + yaz(b->en) + " x " + yaz(b->boy), rect(olusan));
    const int x = alan.left + (alan.right - alan.left - b->en) / 2,
              y = alan.top + (alan.bottom - alan.top - b->boy) / 2;
    denetle(olusan.left == x && olusan.top == y && alan.top > 0, "farenin monitorunun calisma alaninda ortalandi",
            rect(olusan) + " alan " + rect(alan));

    w->SetSize(400, 300, HintNone);
    bekle([&] { return ic(h).right == b->icEn && ic(h).bottom == b->icBoy; });
    denetle(ic(h).right == b->icEn && ic(h).bottom == b->icBoy, "istemci alani olceklendi", rect(ic(h)));
    w->SetSize(900, 600, HintMin);
    MINMAXINFO mm{};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    denetle(mm.ptMinTrackSize.x == b->enAz && mm.ptMinTrackSize.y == b->boyAz, "en kucuk boyut olceklendi",
            yaz(mm.ptMinTrackSize.x) + "x" + yaz(mm.ptMinTrackSize.y));

    simgeAta(h, "orben");
    auto genislik = [](LRESULT s) {
        ICONINFO ii{};
        BITMAP bm{};
        if (s && GetIconInfo(reinterpret_cast<HICON>(s), &ii)) GetObjectW(ii.hbmColor, sizeof bm, &bm);
        return static_cast<int>(bm.bmWidth);
    };
    const int buyuk = genislik(SendMessageW(h, WM_GETICON, ICON_BIG, 0));
    const int kucuk = genislik(SendMessageW(h, WM_GETICON, ICON_SMALL, 0));
    denetle(buyuk == b->buyukSimge && kucuk == b->kucukSimge, "simgeler sistemin buyuk ve kucuk boyutunda",
            yaz(buyuk) + " / " + yaz(kucuk));
}

// A thread that runs what it is given, one job at a time, and waits for the next.
class Isci {
public:
    Isci() : t_([this] { dongu(); }) {}
    ~Isci() {
        calistir([this] { return bitti_ = true; });
        t_.join();
    }
    // Runs f there and gives back what it returned.
    template <class F>
    auto calistir(F f) -> decltype(f()) {
        decltype(f()) sonuc{};
        std::unique_lock<std::mutex> k(m_);
        is_ = [&] { sonuc = f(); };
        cv_.notify_all();
        cv_.wait(k, [this] { return !is_; });
        return sonuc;
    }

private:
    void dongu() {
        std::unique_lock<std::mutex> k(m_);
        while (!bitti_) {
            cv_.wait(k, [this] { return static_cast<bool>(is_); });
            is_();
            is_ = nullptr;
            cv_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::function<void()> is_;
    bool bitti_ = false;
    std::thread t_;
};

// A thread pool of the system with exactly one worker, so that a job submitted later runs on
// the worker that an earlier job warmed.
class TekIsciliHavuz {
public:
    TekIsciliHavuz() {
        havuz_ = CreateThreadpool(nullptr);
        SetThreadpoolThreadMaximum(havuz_, 1);
        SetThreadpoolThreadMinimum(havuz_, 1);
        InitializeThreadpoolEnvironment(&ortam_);
        SetThreadpoolCallbackPool(&ortam_, havuz_);
    }
    ~TekIsciliHavuz() { CloseThreadpool(havuz_); }
    template <class F>
    auto calistir(F f) {
        struct Is {
            F f;
            decltype(f()) sonuc{};
            HANDLE bitti = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        } is{f};
        TrySubmitThreadpoolCallback(
            [](PTP_CALLBACK_INSTANCE, void* p) {
                auto* i = static_cast<Is*>(p);
                i->sonuc = i->f();
                SetEvent(i->bitti);
            },
            &is, &ortam_);
        WaitForSingleObject(is.bitti, 10000);
        CloseHandle(is.bitti);
        return is.sonuc;
    }

private:
    PTP_POOL havuz_ = nullptr;
    TP_CALLBACK_ENVIRON ortam_{};
};

// The DLL's thread-local data, mapped from memory and loaded from disk, as every kind of
// thread sees it: the thread that maps it, a thread and a pool worker that existed before,
// and a thread started afterwards. Each must read the initial values from both copies.
void tlsSenaryosu(const std::string& dll) {
    constexpr int32_t BASLANGIC = 0x5A4B1234;
    Isci onceki;
    TekIsciliHavuz havuz;
    const DWORD oncekiId = onceki.calistir([] { return GetCurrentThreadId(); });
    const DWORD havuzId = havuz.calistir([] { return GetCurrentThreadId(); });

    std::ifstream in(metinYolu(dll), std::ios::binary);
    const std::vector<uint8_t> bayt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto m = win32::BellekModulu::yukle(bayt);
    denetle(m.has_value(), "TLS'li DLL bellekten eslendi", m ? "" : m.error().metin);
    HMODULE disk = LoadLibraryW(metinYolu(dll).wstring().c_str());
    denetle(disk != nullptr, "TLS'li DLL diskten yuklendi", win32::sistemMetni(GetLastError()));
    if (!m || !disk) return;
    using Oku = int32_t (*)();
    using Yaz = void (*)(int32_t);
    auto bellektenOku = reinterpret_cast<Oku>(reinterpret_cast<void*>(*(*m)->islev("ZkTlsOku")));
    auto bellegeYaz = reinterpret_cast<Yaz>(reinterpret_cast<void*>(*(*m)->islev("ZkTlsYaz")));
    auto diskOku = reinterpret_cast<Oku>(reinterpret_cast<void*>(GetProcAddress(disk, "ZkTlsOku")));
    struct Okuma {
        DWORD id;
        int32_t disk, bellek;
    };
    auto oku = [&] { return Okuma{GetCurrentThreadId(), diskOku(), bellektenOku()}; };
    auto denetleOkuma = [&](const Okuma& o, const std::string& ad) {
        denetle(o.disk == BASLANGIC && o.bellek == BASLANGIC, "TLS baslangic degerleri: " + ad,
                "disk " + yaz(o.disk) + ", bellek " + yaz(o.bellek) + " (beklenen " + yaz(BASLANGIC) + ")");
    };
    denetleOkuma(oku(), "eslayen is parcacigi");
    denetleOkuma(onceki.calistir(oku), "onceden acik is parcacigi");
    const Okuma h = havuz.calistir(oku);
    denetle(h.id == havuzId, "havuzun isi onceden isinan iscide calisti", yaz(h.id) + " / " + yaz(havuzId));
    denetleOkuma(h, "isinmis havuz iscisi");
    Okuma sonra{};
    std::thread([&] { sonra = oku(); }).join();
    denetleOkuma(sonra, "sonradan acilan is parcacigi");

    // Each thread has its own copy.
    onceki.calistir([&] {
        bellegeYaz(11);
        return 0;
    });
    const int32_t orada = onceki.calistir([&] { return bellektenOku(); });
    denetle(
        orada == 11 && bellektenOku() == BASLANGIC && onceki.calistir([] { return GetCurrentThreadId(); }) == oncekiId,
        "her is parcaciginin kendi kopyasi", yaz(orada) + " / " + yaz(bellektenOku()));
}

}  // namespace

int main(int argc, char** argv) {
    platform::baslat();
    const std::string s = argc > 1 ? argv[1] : "";
    if (s == "pencere") pencereSenaryosu();
    else if (s == "gosterim") gosterimSenaryosu();
    else if (s == "kuyruk") kuyrukSenaryosu();
    else if (s == "kopru") kopruSenaryosu();
    else if (s == "koken") kokenSenaryosu();
    else if (s == "kilit") kilitSenaryosu();
    else if (s == "krom") kromSenaryosu();
    else if (s == "yol") yolSenaryosu();
    else if (s == "surec" && argc > 2) surecSenaryosu(argv[2]);
    else if (s == "hata") hataSenaryosu();
    else if (s == "cmd") cmdSenaryosu();
    else if (s == "tls" && argc > 2) tlsSenaryosu(argv[2]);
    else if (s == "dpi" && argc > 2) dpiSenaryosu(std::atoi(argv[2]));
    else if (s == "yukleyicisiz") yukleyicisizSenaryosu();
    else if (s == "olumcul") olumculSenaryosu();
    else if (s == "odak") odakSenaryosu();
    else if (s == "kapanis") kapanisSenaryosu();
    else if (s == "soru") soruSenaryosu();
    else if (s == "oturum") oturumSenaryosu();
    else if (s == "arguman") {
        // Given as: arguman "ç ş İ" "a \"b\" c"
        const std::vector<std::string> beklenen = {"arguman", "ç ş İ", "a \"b\" c"};
        const auto a = platform::argumanlar(argc, argv);
        denetle(a == beklenen, "argumanlar UTF-8 ve tirnaklarla", a.size() > 1 ? a[1] : "");
    } else {
        std::printf("HATA bilinmeyen senaryo: %s\n", s.c_str());
        return 100;
    }
    return hatalar;
}
