// The window shell on Win32 + WebView2: one top-level window of the class "webview" whose
// client area is the browser control, its message loop and the wake-up for the dispatch queue.
#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <tuple>

#include "platform/platform.hpp"
#include "platform/win32/calisma_zamani_kurallari.hpp"
#include "platform/win32/calisma_zamani_w.hpp"
#include "platform/win32/dpi_w.hpp"
#include "platform/win32/surec_win32.hpp"
#include "platform/win32/webview2.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "shell/baslangic_hatasi.hpp"
#include "shell/olcu.hpp"
#include "shell/teshis.hpp"
#include "shell/webview.hpp"

namespace zelka {

namespace {

using namespace win32;
using namespace wv2;

class Chromium;

// IUnknown for the handler objects. The runtime may hold one after the window is gone, so
// each lives until its last reference is released; the browser object cuts its link back
// (ayir) when it goes, and a call that comes later does nothing.
template <class Arayuz, const GUID* Kimlik>
class Isleyici : public Arayuz {
public:
    explicit Isleyici(Chromium* c) : c_(c) {}
    void ayir() { c_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** p) override {
        if (!p) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, *Kimlik)) {
            *p = static_cast<Arayuz*>(this);
            AddRef();
            return S_OK;
        }
        *p = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++sayi_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = --sayi_;
        if (n == 0) delete this;
        return n;
    }

protected:
    virtual ~Isleyici() = default;
    Chromium* c_;

private:
    std::atomic<ULONG> sayi_{1};
};

class OrtamHazir final : public Isleyici<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                         &IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> {
public:
    using Isleyici::Isleyici;
    HRESULT STDMETHODCALLTYPE Invoke(HRESULT hr, ICoreWebView2Environment* ortam) override;
};

class DenetleyiciHazir final : public Isleyici<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                               &IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> {
public:
    using Isleyici::Isleyici;
    HRESULT STDMETHODCALLTYPE Invoke(HRESULT hr, ICoreWebView2Controller* denetleyici) override;
};

class MesajGeldi final
    : public Isleyici<ICoreWebView2WebMessageReceivedEventHandler, &IID_ICoreWebView2WebMessageReceivedEventHandler> {
public:
    using Isleyici::Isleyici;
    HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* gonderen, ICoreWebView2WebMessageReceivedEventArgs* a) override;
};

class IzinIstendi final
    : public Isleyici<ICoreWebView2PermissionRequestedEventHandler, &IID_ICoreWebView2PermissionRequestedEventHandler> {
public:
    using Isleyici::Isleyici;
    HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* gonderen, ICoreWebView2PermissionRequestedEventArgs* a) override;
};

// The browser control: the environment, its controller and web view, and the handlers.
class Chromium {
public:
    HWND hwnd = nullptr;
    bool focusOnInit = false;
    ICoreWebView2Controller* controller = nullptr;
    ICoreWebView2* webview = nullptr;
    std::atomic<int> inited{0};
    ICoreWebView2Environment* environment = nullptr;
    std::wstring DataPath;
    std::map<int, int> permissions;
    // Each web message's text, with the address of the top-level document that sent it.
    std::function<void(std::string_view, std::string_view)> MessageCallback;
    // Whether a document at the address is one of the window's own (clipboard reads).
    std::function<bool(std::string_view)> kendiAdresi;

    std::string baslik;  // the window's title, for the message of a fatal start-up failure

    OrtamHazir* ortamHazir = new OrtamHazir(this);
    DenetleyiciHazir* denetleyiciHazir = new DenetleyiciHazir(this);
    MesajGeldi* mesajGeldi = new MesajGeldi(this);
    IzinIstendi* izinIstendi = new IzinIstendi(this);

    ~Chromium() { kapat(); }

    // On the way out: the browser is closed, our references go, and the handlers, which the
    // runtime may still hold, no longer reach this object.
    void kapat() {
        if (controller) controller->Close();
        for (IUnknown** p : {reinterpret_cast<IUnknown**>(&webview), reinterpret_cast<IUnknown**>(&controller),
                             reinterpret_cast<IUnknown**>(&environment)}) {
            if (*p) (*p)->Release();
            *p = nullptr;
        }
        if (!ortamHazir) return;
        ortamHazir->ayir();
        denetleyiciHazir->ayir();
        mesajGeldi->ayir();
        izinIstendi->ayir();
        ortamHazir->Release();
        denetleyiciHazir->Release();
        mesajGeldi->Release();
        izinIstendi->Release();
        ortamHazir = nullptr;
    }

    bool Embed(HWND h);

    void Eval(const std::string& betik) {
        auto s = genisMi(betik);
        if (!s) olumcul("cannot convert script to UTF-16: text contains a NUL character");
        if (webview) webview->ExecuteScript(s->c_str(), nullptr);
    }
    void Init(const std::string& betik) {
        auto s = genisMi(betik);
        if (!s) {
            teshis("start-up script skipped: text contains a NUL character");
            return;
        }
        if (webview) webview->AddScriptToExecuteOnDocumentCreated(s->c_str(), nullptr);
    }
    void Navigate(const std::string& adres) {
        auto s = genisMi(adres);
        if (s && webview) webview->Navigate(s->c_str());
    }
    void NavigateToString(const std::string& html) {
        auto s = genisMi(html);
        if (s && webview) webview->NavigateToString(s->c_str());
    }
    void Focus() {
        if (controller) controller->MoveFocus(MOVE_FOCUS_REASON_PROGRAMMATIC);
        else focusOnInit = true;
    }
    void Resize() {
        if (!controller) return;
        RECT r{};
        GetClientRect(hwnd, &r);
        controller->put_Bounds(r);
    }
    void NotifyParentWindowPositionChanged() {
        if (controller) controller->NotifyParentWindowPositionChanged();
    }
};

// A start-up failure that ends the process. A windowed program has no standard error that a
// user could see: the diagnostic line is for developers, and the user is told in a message
// box, in Turkish, what failed and what can be done about it.
[[noreturn]] void olumculBaslangic(const Chromium& c, BaslangicAdimi adim, HRESULT hr) {
    const auto kod = static_cast<uint32_t>(hr);
    teshis(baslangicTeshisi(adim, kod));
    platform::mesaj(c.baslik, baslangicHataMetni(adim, kod, dar(c.DataPath), indirmeAdresi()));
    std::exit(1);
}

HRESULT OrtamHazir::Invoke(HRESULT hr, ICoreWebView2Environment* ortam) {
    if (!c_) return S_OK;
    if (FAILED(hr) || !ortam) olumculBaslangic(*c_, BaslangicAdimi::Ortam, hr);
    ortam->AddRef();
    c_->environment = ortam;
    const HRESULT h2 = ortam->CreateCoreWebView2Controller(c_->hwnd, c_->denetleyiciHazir);
    // A refusal here would leave the start-up waiting for a controller that never comes.
    if (FAILED(h2)) olumculBaslangic(*c_, BaslangicAdimi::Denetleyici, h2);
    return S_OK;
}

HRESULT DenetleyiciHazir::Invoke(HRESULT hr, ICoreWebView2Controller* d) {
    if (!c_) return S_OK;
    if (FAILED(hr) || !d) olumculBaslangic(*c_, BaslangicAdimi::Denetleyici, hr);
    d->AddRef();
    c_->controller = d;
    const HRESULT h2 = d->get_CoreWebView2(&c_->webview);
    if (FAILED(h2) || !c_->webview) olumculBaslangic(*c_, BaslangicAdimi::Denetleyici, h2);
    EventRegistrationToken t{};
    c_->webview->add_WebMessageReceived(c_->mesajGeldi, &t);
    c_->webview->add_PermissionRequested(c_->izinIstendi, &t);
    c_->inited.store(1);
    if (c_->focusOnInit) c_->controller->MoveFocus(MOVE_FOCUS_REASON_PROGRAMMATIC);
    return S_OK;
}

HRESULT MesajGeldi::Invoke(ICoreWebView2* gonderen, ICoreWebView2WebMessageReceivedEventArgs* a) {
    if (!c_) return S_OK;
    LPWSTR s = nullptr;
    if (!a || FAILED(a->TryGetWebMessageAsString(&s))) {
        // Not a string: it reads as empty text.
        if (s) CoTaskMemFree(s);
        s = nullptr;
    }
    // The runtime delivers messages of the top-level document only, and names it.
    LPWSTR kaynak = nullptr;
    if (a && FAILED(a->get_Source(&kaynak))) kaynak = nullptr;
    if (c_->MessageCallback) c_->MessageCallback(dar(s), dar(kaynak));
    if (kaynak) CoTaskMemFree(kaynak);
    if (gonderen) gonderen->PostWebMessageAsString(s ? s : L"");
    if (s) CoTaskMemFree(s);
    return S_OK;
}

HRESULT IzinIstendi::Invoke(ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* a) {
    if (!a || !c_) return S_OK;
    int tur = 0;
    a->get_PermissionKind(&tur);
    auto it = c_->permissions.find(tur);
    int durum = it == c_->permissions.end() ? PERMISSION_STATE_DEFAULT : it->second;
    // The clipboard is read without asking by the window's own pages alone; any other page
    // or frame gets the runtime's own question.
    if (tur == PERMISSION_KIND_CLIPBOARD_READ && durum == PERMISSION_STATE_ALLOW) {
        LPWSTR adres = nullptr;
        if (FAILED(a->get_Uri(&adres))) adres = nullptr;
        if (!c_->kendiAdresi || !c_->kendiAdresi(dar(adres))) durum = PERMISSION_STATE_DEFAULT;
        if (adres) CoTaskMemFree(adres);
    }
    a->put_State(durum);
    return S_OK;
}

bool Chromium::Embed(HWND h) {
    hwnd = h;
    std::wstring udf = DataPath;
    if (udf.empty()) {
        auto exe = calisanDosyaW();
        if (!exe) return false;
        auto appData = platform::ortam("AppData");
        udf = (std::filesystem::path(genis(appData.value_or(""))) / exe->filename()).wstring();
        DataPath = udf;  // the folder a failure message names
    }
    auto r = ortamOlustur(udf.c_str(), ortamHazir);
    if (!r) {
        teshis("Error calling Webview2Loader: " + r.error().metin);
        return false;
    }
    if (*r != S_OK) {
        teshis("Result: " + onaltili8(static_cast<uint32_t>(*r)));
        return false;
    }
    MSG m;
    while (inited.load() == 0) {
        const BOOL g = GetMessageW(&m, nullptr, 0, 0);
        if (g == 0) {
            // The user closed the window while the browser was still starting: nothing is
            // left to show, so the process ends as it would after closing the window.
            std::exit(0);
        }
        if (g == -1) return false;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    Init(std::string(SHIM));
    return true;
}

class Win32WebView;

// Native window -> shell object. Written once per window, read on every message.
std::shared_mutex haritaKilidi;
std::map<HWND, Win32WebView*> harita;

Win32WebView* bul(HWND h) {
    std::shared_lock<std::shared_mutex> k(haritaKilidi);
    auto it = harita.find(h);
    return it == harita.end() ? nullptr : it->second;
}

class Win32WebView final : public WebView {
public:
    explicit Win32WebView(ViewOptions s) : secenek_(std::move(s)) {}
    ~Win32WebView() override {
        // Out of the map before the window goes, so that no message reaches a freed object;
        // the browser is closed before the window it sits in.
        if (!hwnd) return;
        browser.kapat();
        {
            std::unique_lock<std::shared_mutex> k(haritaKilidi);
            harita.erase(hwnd);
        }
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    bool olustur();
    LRESULT islem(HWND h, UINT m, WPARAM w, LPARAM l);

    void Destroy() override { PostMessageW(hwnd, WM_CLOSE, 0, 0); }
    void Eval(const std::string& b) override { browser.Eval(b); }
    void Init(const std::string& b) override { browser.Init(b); }
    void Navigate(const std::string& a) override { browser.Navigate(a); }
    void Run() override;
    void SetHtml(const std::string& h) override { browser.NavigateToString(h); }
    void SetSize(int genislik, int yukseklik, Hint hint) override;
    void SetTitle(const std::string& b) override {
        auto s = genisMi(b);
        SetWindowTextW(hwnd, s ? s->c_str() : L"");
    }
    void Terminate() override { PostQuitMessage(0); }
    void* Window() override { return hwnd; }

protected:
    // The wake-up goes to the window once it exists: a message posted to the thread alone
    // is thrown away by any modal loop running at that moment (the user dragging the
    // window, a message box), and the queue would then wait for the next wake-up. Posted
    // to the window, it reaches the window procedure, which drains the queue too.
    void uyandir() override {
        HWND h = pencere_.load();
        if (!h || !PostMessageW(h, WM_APP, 0, 0)) PostThreadMessageW(mainthread, WM_APP, 0, 0);
    }

private:
    bool pencereYap();

    ViewOptions secenek_;
    HWND hwnd = nullptr;
    std::atomic<HWND> pencere_{nullptr};  // hwnd, for the wake-up from other threads
    DWORD mainthread = 0;
    Chromium browser;
    bool autofocus = false;
    bool kapanisBildirildi_ = false;  // OnClosing has run
    POINT maxsz{0, 0};
    POINT minsz{0, 0};
};

LRESULT CALLBACK pencereIslemi(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (Win32WebView* v = bul(h)) return v->islem(h, m, w, l);
    return DefWindowProcW(h, m, w, l);
}

LRESULT Win32WebView::islem(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_MOVE:
        case WM_MOVING:
            browser.NotifyParentWindowPositionChanged();
            return 0;
        case WM_SIZE:
            browser.Resize();
            return 0;
        case WM_ACTIVATE:
            // The low word says whether the window is being activated; the high word is the
            // minimised flag, which alone is no activation.
            if (LOWORD(w) != WA_INACTIVE && autofocus) browser.Focus();
            return 0;
        case WM_CLOSE:
            if (secenek_.Window.OnClosing && !kapanisBildirildi_) {
                kapanisBildirildi_ = true;
                secenek_.Window.OnClosing(h);
            }
            DestroyWindow(h);
            return 0;
        case WM_GETMINMAXINFO: {
            // The hints are pixels at 96 dpi: scaled for the monitor the window is on now.
            auto* mm = reinterpret_cast<MINMAXINFO*>(l);
            const UINT dpi = pencereDpi(h);
            if (maxsz.x > 0 && maxsz.y > 0) {
                mm->ptMaxSize = POINT{olcekle(maxsz.x, dpi), olcekle(maxsz.y, dpi)};
                mm->ptMaxTrackSize = mm->ptMaxSize;
            }
            if (minsz.x > 0 && minsz.y > 0) mm->ptMinTrackSize = POINT{olcekle(minsz.x, dpi), olcekle(minsz.y, dpi)};
            return 0;
        }
        case WM_APP:
            kuyruguCalistir();
            return 0;
        case WM_NCLBUTTONDOWN: {
            SetFocus(h);
            const LRESULT r = DefWindowProcW(h, m, w, l);
            // The click on the caption (and the move it may start) left the focus on this
            // window, where the page's keys (F11, zoom) never arrive: back to the browser.
            if (autofocus) browser.Focus();
            return r;
        }
        case WM_DPICHANGED: {
            // Dragged onto a monitor of another scale: the system's suggested rectangle keeps
            // the window's size as the user sees it.
            const auto* r = reinterpret_cast<const RECT*>(l);
            api::SetWindowPos(h, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return DefWindowProcW(h, m, w, l);
    }
}

bool Win32WebView::pencereYap() {
    const WindowSpec& tanim = secenek_.Window;
    HINSTANCE modul = GetModuleHandleW(nullptr);
    HICON simge = nullptr;
    if (tanim.IconId != 0) {
        simge = static_cast<HICON>(
            api::LoadImageW(modul, MAKEINTRESOURCEW(tanim.IconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    }
    // The small icon (the caption's) from the group's image of that size, not the large one shrunk.
    HICON kucukSimge = simge;
    if (tanim.IconId != 0) {
        if (HANDLE k = api::LoadImageW(modul, MAKEINTRESOURCEW(tanim.IconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED))
            kucukSimge = static_cast<HICON>(k);
    }
    WNDCLASSEXW sinif{};
    sinif.cbSize = sizeof sinif;
    sinif.lpfnWndProc = pencereIslemi;
    sinif.hInstance = modul;
    sinif.hIcon = simge;
    sinif.hIconSm = kucukSimge;
    sinif.lpszClassName = L"webview";
    RegisterClassExW(&sinif);  // a second registration fails harmlessly

    // The size asked for is in pixels at 96 dpi, made for the monitor the user works on, the
    // one that holds the mouse, and centred on its work area (clear of the taskbar).
    const auto [w96, h96] = pencereBoyutu(tanim);
    POINT fare{};
    GetCursorPos(&fare);
    HMONITOR monitor = MonitorFromPoint(fare, MONITOR_DEFAULTTOPRIMARY);
    const UINT dpi = monitorDpi(monitor);
    const int w = olcekle(w96, dpi), h = olcekle(h96, dpi);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (tanim.Center && api::GetMonitorInfoW(monitor, &mi)) {
        const RECT& a = mi.rcWork;
        std::tie(x, y) = alandaOrtala(Dortgen{a.left, a.top, a.right, a.bottom}, w, h);
    } else if (tanim.Center) {
        x = ortaKonum(GetSystemMetrics(SM_CXSCREEN), w);
        y = ortaKonum(GetSystemMetrics(SM_CYSCREEN), h);
    }
    auto baslik = genisMi(tanim.Title);
    hwnd = CreateWindowExW(0, L"webview", baslik ? baslik->c_str() : nullptr, WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr,
                           nullptr, modul, nullptr);
    if (!hwnd) return false;
    // Placed by the system (not centred), it may have landed on a monitor of another scale.
    if (const UINT simdiki = pencereDpi(hwnd); simdiki != dpi)
        api::SetWindowPos(hwnd, nullptr, 0, 0, olcekle(w96, simdiki), olcekle(h96, simdiki),
                          SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    {
        std::unique_lock<std::shared_mutex> k(haritaKilidi);
        harita[hwnd] = this;
    }
    pencere_.store(hwnd);

    bool gosterildi = false;
    if (tanim.OnCreated) gosterildi = tanim.OnCreated(hwnd);
    if (!gosterildi) api::ShowWindow(hwnd, tanim.Maximized ? SW_MAXIMIZE : SW_SHOW);
    UpdateWindow(hwnd);
    SetFocus(hwnd);

    if (!browser.Embed(hwnd)) {
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return false;
    }
    browser.Resize();
    return true;
}

bool Win32WebView::olustur() {
    autofocus = secenek_.AutoFocus;
    browser.MessageCallback = [this](std::string_view metin, std::string_view kaynak) { kaynaktanAl(metin, kaynak); };
    browser.kendiAdresi = [this](std::string_view adres) { return kurallar().kendiBelgesi(adres); };
    browser.DataPath = genis(secenek_.DataPath);
    browser.baslik = secenek_.Window.Title;
    browser.permissions[PERMISSION_KIND_CLIPBOARD_READ] = PERMISSION_STATE_ALLOW;
    mainthread = GetCurrentThreadId();
    if (!pencereYap()) return false;

    const bool gelistirici = secenek_.DevTools;
    ICoreWebView2Settings* ayar = nullptr;
    HRESULT hr = browser.webview->get_Settings(&ayar);
    if (FAILED(hr) || !ayar) olumcul(sistemMetni(static_cast<DWORD>(hr)));
    hr = ayar->put_AreDefaultContextMenusEnabled(gelistirici ? TRUE : (secenek_.ContextMenus ? TRUE : FALSE));
    if (FAILED(hr)) olumcul(sistemMetni(static_cast<DWORD>(hr)));
    hr = ayar->put_AreDevToolsEnabled(gelistirici ? TRUE : FALSE);
    if (FAILED(hr)) olumcul(sistemMetni(static_cast<DWORD>(hr)));

    if (secenek_.LockDown && !gelistirici) {
        ayar->put_IsStatusBarEnabled(FALSE);
        ayar->put_IsZoomControlEnabled(FALSE);
        // Older runtimes lack these two settings.
        if (platform::calismaZamaniYeniMi()) {
            ICoreWebView2Settings3* a3 = nullptr;
            if (SUCCEEDED(ayar->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(&a3))) && a3) {
                a3->put_AreBrowserAcceleratorKeysEnabled(FALSE);
                a3->Release();
            }
            ICoreWebView2Settings6* a6 = nullptr;
            if (SUCCEEDED(ayar->QueryInterface(IID_ICoreWebView2Settings6, reinterpret_cast<void**>(&a6))) && a6) {
                a6->put_IsSwipeNavigationEnabled(FALSE);
                a6->Release();
            }
        }
    }
    ayar->Release();
    return true;
}

void Win32WebView::Run() {
    MSG m;
    for (;;) {
        if (GetMessageW(&m, nullptr, 0, 0) == -1) return;
        if (m.message == WM_APP) kuyruguCalistir();
        else if (m.message == WM_QUIT) return;
        if (IsDialogMessageW(GetAncestor(m.hwnd, GA_ROOT), &m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void Win32WebView::SetSize(int genislik, int yukseklik, Hint hint) {
    constexpr LONG_PTR CERCEVE = WS_THICKFRAME | WS_MAXIMIZEBOX;
    LONG_PTR stil = api::GetWindowLongPtrW(hwnd, GWL_STYLE);
    stil = hint == HintFixed ? (stil & ~CERCEVE) : (stil | CERCEVE);
    api::SetWindowLongPtrW(hwnd, GWL_STYLE, stil);
    if (hint == HintMax) {
        maxsz = POINT{genislik, yukseklik};
    } else if (hint == HintMin) {
        minsz = POINT{genislik, yukseklik};
    } else {
        // The frame the window has now: a fixed window's thin border would otherwise
        // leave its client area a few pixels larger than asked. Pixels at 96 dpi, and the
        // frame, for the window's monitor.
        const UINT dpi = pencereDpi(hwnd);
        RECT r{0, 0, olcekle(genislik, dpi), olcekle(yukseklik, dpi)};
        if (!api::AdjustWindowRectExForDpi(&r, static_cast<DWORD>(stil), FALSE, 0, dpi))
            AdjustWindowRect(&r, static_cast<DWORD>(stil), FALSE);
        api::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                          SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        browser.Resize();
    }
}

}  // namespace

std::unique_ptr<WebView> NewWithOptions(ViewOptions secenekler) {
    auto w = std::make_unique<Win32WebView>(std::move(secenekler));
    if (!w->olustur()) return nullptr;
    return w;
}

}  // namespace zelka
