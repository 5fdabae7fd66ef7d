// A stand-in for the WebView2 runtime's loader library (WebView2Loader.dll), for running the
// real Win32 window shell under Wine. It reports a version, creates an environment, a
// controller, a web view and its settings, and records every call the program makes.
//
// The vtables here are laid out slot by slot from the published slot numbers, independently
// of the program's own interface declarations, so a slot out of place in those declarations
// shows up as a wrong or "unexpected" call in the record.
//
// Environment:
//   ZK_WV2_SURUM   version to report (default 120.0.2210.91); "yok": no runtime installed;
//                  "hata": the query fails with E_ACCESSDENIED
//   ZK_WV2_KAYIT   file that receives the record, one UTF-8 line per call
//   ZK_WV2_BETIK   file of steps played once the first page is asked for (see betikAdimi)
//   ZK_WV2_ORTAM_HATA        hex code that creating the environment returns at once
//   ZK_WV2_ORTAM_SONUC       hex code with which the environment's creation completes
//   ZK_WV2_DENETLEYICI_SONUC hex code with which the controller's creation completes
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- record ------------------------------------------------------------------------

std::mutex kilit;
std::vector<std::string> kayitlar;

std::string u8(const wchar_t* s, int n = -1) {
    if (!s) return "(null)";
    if (n == 0) return {};
    const int k = WideCharToMultiByte(CP_UTF8, 0, s, n, nullptr, 0, nullptr, nullptr);
    std::string r(k > 0 ? k : 0, '\0');
    if (k > 0) WideCharToMultiByte(CP_UTF8, 0, s, n, r.data(), k, nullptr, nullptr);
    if (n < 0 && !r.empty() && r.back() == '\0') r.pop_back();
    return r;
}

std::wstring genis(const std::string& s) {
    if (s.empty()) return {};
    const int k = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring r(k, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), r.data(), k);
    return r;
}

std::string ortam(const char* ad) {
    wchar_t b[4096];
    const DWORD n = GetEnvironmentVariableW(genis(ad).c_str(), b, 4096);
    if (n == 0 || n >= 4096) return {};
    return u8(b, static_cast<int>(n));
}

void kaydet(std::string satir) {
    std::string kacisli;
    for (char c : satir) {
        if (c == '\n') kacisli += "\\n";
        else if (c == '\r') kacisli += "\\r";
        else kacisli += c;
    }
    std::lock_guard<std::mutex> k(kilit);
    kayitlar.push_back(kacisli);
    const std::string dosya = ortam("ZK_WV2_KAYIT");
    if (!dosya.empty()) {
        std::ofstream out(std::filesystem::path(genis(dosya)), std::ios::app | std::ios::binary);
        out << kacisli << '\n';
    }
}

std::string sayi(long long v) { return std::to_string(v); }

HRESULT kod(const char* ad) {
    const std::string v = ortam(ad);
    return v.empty() ? S_OK : static_cast<HRESULT>(std::strtoul(v.c_str(), nullptr, 16));
}

// ---- work for the UI thread, later (as the runtime completes its calls) ----------------

std::map<UINT_PTR, std::function<void()>> isler;

void CALLBACK zamanlayici(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto it = isler.find(id);
    if (it == isler.end()) return;
    auto f = std::move(it->second);
    isler.erase(it);
    f();
}

void sonra(std::function<void()> f, UINT ms = 1) {
    const UINT_PTR id = SetTimer(nullptr, 0, ms, zamanlayici);
    isler[id] = std::move(f);
}

// The file this library was loaded from, or "bellek" when it was mapped from memory and
// so is no module the system knows.
std::string kendiDosyam() {
    HMODULE m = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kendiDosyam), &m))
        return "bellek";
    wchar_t b[MAX_PATH];
    const DWORD n = GetModuleFileNameW(m, b, MAX_PATH);
    return u8(b, static_cast<int>(n));
}

// ---- objects -----------------------------------------------------------------------

struct Nesne {
    void** vt;
    LONG sayi;
    const char* ad;
    std::vector<GUID> kimlikler;  // what QueryInterface answers, besides IUnknown
};

using Yuva = void*;

HRESULT STDMETHODCALLTYPE qi(Nesne* n, REFIID iid, void** p) {
    if (!p) return E_POINTER;
    bool var = IsEqualIID(iid, IID_IUnknown);
    for (size_t i = 0; i < n->kimlikler.size() && !var; ++i) var = IsEqualIID(iid, n->kimlikler[i]);
    wchar_t metin[64];
    StringFromGUID2(iid, metin, 64);
    kaydet(std::string(n->ad) + ".QueryInterface " + u8(metin) + (var ? " evet" : " hayir"));
    if (!var) {
        *p = nullptr;
        return E_NOINTERFACE;
    }
    InterlockedIncrement(&n->sayi);
    *p = n;
    return S_OK;
}
ULONG STDMETHODCALLTYPE ekle(Nesne* n) { return InterlockedIncrement(&n->sayi); }
ULONG STDMETHODCALLTYPE birak(Nesne* n) { return InterlockedDecrement(&n->sayi); }

template <int N>
HRESULT STDMETHODCALLTYPE beklenmeyen(Nesne* n) {
    kaydet(std::string("beklenmeyen ") + n->ad + " yuva " + sayi(N));
    return E_NOTIMPL;
}

template <size_t... I>
void bosDoldur(Yuva* vt, std::index_sequence<I...>) {
    ((vt[I] = reinterpret_cast<Yuva>(&beklenmeyen<static_cast<int>(I)>)), ...);
}

template <size_t N>
void vtKur(Yuva (&vt)[N]) {
    bosDoldur(vt, std::make_index_sequence<N>{});
    vt[0] = reinterpret_cast<Yuva>(&qi);
    vt[1] = reinterpret_cast<Yuva>(&ekle);
    vt[2] = reinterpret_cast<Yuva>(&birak);
}

// A handler of the program: Invoke is slot 3.
template <class... A>
HRESULT cagir(void* isleyici, A... a) {
    using F = HRESULT(STDMETHODCALLTYPE*)(void*, A...);
    auto f = reinterpret_cast<F>((*static_cast<Yuva**>(isleyici))[3]);
    return f(isleyici, a...);
}
void isleyiciTut(void* h) {
    if (!h) return;
    using F = ULONG(STDMETHODCALLTYPE*)(void*);
    reinterpret_cast<F>((*static_cast<Yuva**>(h))[1])(h);
}

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", read by hand: this runs while the library
// loads, where no other library should be called.
GUID guid(const char* s) {
    auto hane = [](char c) -> unsigned { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    unsigned char b[16];
    int n = 0;
    for (const char* p = s; *p && n < 32; ++p) {
        if (*p == '{' || *p == '-' || *p == '}') continue;
        if (n % 2 == 0) b[n / 2] = static_cast<unsigned char>(hane(*p) << 4);
        else b[n / 2] |= static_cast<unsigned char>(hane(*p));
        ++n;
    }
    GUID g{};
    g.Data1 = (unsigned long)b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3];
    g.Data2 = static_cast<unsigned short>(b[4] << 8 | b[5]);
    g.Data3 = static_cast<unsigned short>(b[6] << 8 | b[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = b[8 + i];
    return g;
}

// Interface IDs, from the published values.
const GUID IID_Ortam = guid("{b96d755e-0319-4e92-a296-23436f46a1fc}");
const GUID IID_Denetleyici = guid("{4d00c0d1-9434-4eb6-8078-8697a560334f}");
const GUID IID_WebView = guid("{76eceacb-0462-4d94-ac83-423a6793775e}");
const GUID IID_Ayarlar[] = {
    guid("{e562e4f0-d7fa-43ac-8d71-c05150499f00}"), guid("{ee9a0f68-f46c-4e32-ac23-ef8cac224d2a}"),
    guid("{fdb5ab74-af33-4854-84f0-0a631deb5eba}"), guid("{cb56846c-4168-4d53-b04f-03b6d6796ff2}"),
    guid("{183e7052-1d03-43a0-ab99-98e043b66b39}"), guid("{11cb3acd-9bc8-43b8-83bf-f40753714f87}")};
const GUID IID_MesajArg = guid("{0f99a40c-e962-4207-9e92-e3d542eff849}");
const GUID IID_IzinArg = guid("{973ae2ef-ff18-4894-8fb2-3c758f046810}");

Yuva vtOrtam[8], vtDenetleyici[26], vtWebView[61], vtAyarlar[33], vtMesajArg[6], vtIzinArg[9];

struct Ortam : Nesne {};
struct Denetleyici : Nesne {
    HWND ebeveyn = nullptr;
    BOOL gorunur = TRUE;
    RECT sinir{};
};
struct WebView : Nesne {
    // The top-level document shown: where the last navigation went, or where the script says
    // the page has gone since (a redirect, a link the page followed).
    std::wstring adres = L"about:blank";
    void* mesajIsleyici = nullptr;
    void* izinIsleyici = nullptr;
    bool betikBasladi = false;
};
struct Ayarlar : Nesne {
    BOOL deger[33] = {};
};
struct MesajArg : Nesne {
    std::wstring metin;
    bool dize = true;
};
struct IzinArg : Nesne {
    int tur = 0;
    int durum = 0;
};

Ortam ortamNesnesi;
Denetleyici denetleyici;
WebView webview;
Ayarlar ayarlar;

// ---- ICoreWebView2Environment ----------------------------------------------------------

HRESULT STDMETHODCALLTYPE ortam_CreateController(Ortam*, HWND ebeveyn, void* isleyici) {
    kaydet("Environment.CreateCoreWebView2Controller ebeveyn=" + std::string(IsWindow(ebeveyn) ? "pencere" : "yok"));
    denetleyici.ebeveyn = ebeveyn;
    isleyiciTut(isleyici);
    sonra([isleyici] {
        const HRESULT hr = kod("ZK_WV2_DENETLEYICI_SONUC");
        if (FAILED(hr)) {
            cagir(isleyici, hr, static_cast<void*>(nullptr));
            return;
        }
        InterlockedIncrement(&denetleyici.sayi);
        cagir(isleyici, static_cast<HRESULT>(S_OK), static_cast<void*>(&denetleyici));
    });
    return S_OK;
}
HRESULT STDMETHODCALLTYPE ortam_BrowserVersion(Ortam*, LPWSTR* s) {
    const std::wstring v = genis(ortam("ZK_WV2_SURUM").empty() ? "120.0.2210.91" : ortam("ZK_WV2_SURUM"));
    *s = static_cast<LPWSTR>(CoTaskMemAlloc((v.size() + 1) * sizeof(wchar_t)));
    wcscpy(*s, v.c_str());
    return S_OK;
}

// ---- ICoreWebView2Controller ------------------------------------------------------------

HRESULT STDMETHODCALLTYPE den_getIsVisible(Denetleyici* d, BOOL* v) {
    *v = d->gorunur;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_putIsVisible(Denetleyici* d, BOOL v) {
    d->gorunur = v;
    kaydet("Controller.put_IsVisible " + sayi(v));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_getBounds(Denetleyici* d, RECT* r) {
    *r = d->sinir;
    return S_OK;
}
// RECT is 16 bytes: on x64 it arrives as a pointer to the caller's copy.
HRESULT STDMETHODCALLTYPE den_putBounds(Denetleyici* d, const RECT* r) {
    d->sinir = *r;
    kaydet("Controller.put_Bounds " + sayi(r->left) + "," + sayi(r->top) + "," + sayi(r->right) + "," +
           sayi(r->bottom));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_MoveFocus(Denetleyici*, int neden) {
    kaydet("Controller.MoveFocus " + sayi(neden));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_addAccelerator(Denetleyici*, void*, __int64* t) {
    kaydet("Controller.add_AcceleratorKeyPressed");
    if (t) *t = 7;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_getParent(Denetleyici* d, HWND* h) {
    *h = d->ebeveyn;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_Notify(Denetleyici*) {
    static LONG n = 0;
    if (InterlockedIncrement(&n) == 1) kaydet("Controller.NotifyParentWindowPositionChanged");
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_Close(Denetleyici*) {
    kaydet("Controller.Close");
    return S_OK;
}
HRESULT STDMETHODCALLTYPE den_getCoreWebView2(Denetleyici*, void** p) {
    kaydet("Controller.get_CoreWebView2");
    InterlockedIncrement(&webview.sayi);
    *p = &webview;
    return S_OK;
}

// ---- ICoreWebView2 ------------------------------------------------------------------------

void betikBaslat();

HRESULT STDMETHODCALLTYPE wv_getSettings(WebView*, void** p) {
    kaydet("WebView.get_Settings");
    InterlockedIncrement(&ayarlar.sayi);
    *p = &ayarlar;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_Navigate(WebView* w, LPCWSTR adres) {
    kaydet("WebView.Navigate " + u8(adres));
    w->adres = adres ? adres : L"";
    betikBaslat();
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_NavigateToString(WebView* w, LPCWSTR html) {
    std::string s = u8(html);
    w->adres = L"about:blank";  // a document made from text has no address of its own
    kaydet("WebView.NavigateToString " + sayi(static_cast<long long>(s.size())) + " " + s.substr(0, 60));
    betikBaslat();
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_addPermission(WebView* w, void* h, __int64* t) {
    kaydet("WebView.add_PermissionRequested");
    isleyiciTut(h);
    w->izinIsleyici = h;
    if (t) *t = 23;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_AddScript(WebView*, LPCWSTR betik, void* h) {
    kaydet("WebView.AddScriptToExecuteOnDocumentCreated " + u8(betik));
    if (h) {
        isleyiciTut(h);
        sonra([h] { cagir(h, static_cast<HRESULT>(S_OK), static_cast<LPCWSTR>(L"betik-1")); });
    }
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_ExecuteScript(WebView*, LPCWSTR betik, void* h) {
    kaydet("WebView.ExecuteScript " + u8(betik));
    if (h) {
        isleyiciTut(h);
        sonra([h] { cagir(h, static_cast<HRESULT>(S_OK), static_cast<LPCWSTR>(L"null")); });
    }
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_PostJson(WebView*, LPCWSTR s) {
    kaydet("WebView.PostWebMessageAsJson " + u8(s));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_PostString(WebView*, LPCWSTR s) {
    kaydet("WebView.PostWebMessageAsString " + u8(s));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_addWebMessage(WebView* w, void* h, __int64* t) {
    kaydet("WebView.add_WebMessageReceived");
    isleyiciTut(h);
    w->mesajIsleyici = h;
    if (t) *t = 34;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE wv_addDiger(WebView*, void*, __int64* t) {
    if (t) *t = 1;
    return S_OK;
}

// ---- ICoreWebView2Settings .. Settings6 ----------------------------------------------------

const char* ayarAdi(int yuva) {
    static const char* adlar[] = {"IsScriptEnabled",
                                  "IsWebMessageEnabled",
                                  "AreDefaultScriptDialogsEnabled",
                                  "IsStatusBarEnabled",
                                  "AreDevToolsEnabled",
                                  "AreDefaultContextMenusEnabled",
                                  "AreHostObjectsAllowed",
                                  "IsZoomControlEnabled",
                                  "IsBuiltInErrorPageEnabled",
                                  "UserAgent",
                                  "AreBrowserAcceleratorKeysEnabled",
                                  "IsPasswordAutosaveEnabled",
                                  "IsGeneralAutofillEnabled",
                                  "IsPinchZoomEnabled",
                                  "IsSwipeNavigationEnabled"};
    return adlar[(yuva - 3) / 2];
}

template <int Y>
HRESULT STDMETHODCALLTYPE ayar_get(Ayarlar* a, BOOL* v) {
    *v = a->deger[Y + 1];
    return S_OK;
}
template <int Y>
HRESULT STDMETHODCALLTYPE ayar_put(Ayarlar* a, BOOL v) {
    a->deger[Y] = v;
    kaydet(std::string("Settings.put_") + ayarAdi(Y) + " " + sayi(v));
    return S_OK;
}
template <int... Y>
void ayarlariKur(std::integer_sequence<int, Y...>) {
    ((vtAyarlar[3 + 2 * Y] = reinterpret_cast<Yuva>(&ayar_get<3 + 2 * Y>),
      vtAyarlar[4 + 2 * Y] = reinterpret_cast<Yuva>(&ayar_put<4 + 2 * Y>)),
     ...);
}
HRESULT STDMETHODCALLTYPE ayar_getUserAgent(Ayarlar*, LPWSTR* s) {
    *s = static_cast<LPWSTR>(CoTaskMemAlloc(sizeof(wchar_t)));
    **s = 0;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE ayar_putUserAgent(Ayarlar*, LPCWSTR s) {
    kaydet("Settings.put_UserAgent " + u8(s));
    return S_OK;
}

// ---- event arguments --------------------------------------------------------------------

LPWSTR kopya(const std::wstring& s) {
    auto* p = static_cast<LPWSTR>(CoTaskMemAlloc((s.size() + 1) * sizeof(wchar_t)));
    wcscpy(p, s.c_str());
    return p;
}
HRESULT STDMETHODCALLTYPE arg_getSource(MesajArg*, LPWSTR* s) {
    *s = kopya(webview.adres);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE arg_getJson(MesajArg* a, LPWSTR* s) {
    *s = kopya(a->dize ? L"\"" + a->metin + L"\"" : a->metin);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE arg_tryString(MesajArg* a, LPWSTR* s) {
    if (!a->dize) {
        *s = nullptr;
        return E_INVALIDARG;
    }
    *s = kopya(a->metin);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE izin_getUri(IzinArg*, LPWSTR* s) {
    *s = kopya(webview.adres);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE izin_getKind(IzinArg* a, int* v) {
    *v = a->tur;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE izin_getUser(IzinArg*, BOOL* v) {
    *v = TRUE;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE izin_getState(IzinArg* a, int* v) {
    *v = a->durum;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE izin_putState(IzinArg* a, int v) {
    a->durum = v;
    kaydet("PermissionRequestedEventArgs.put_State " + sayi(v));
    return S_OK;
}

void kur() {
    vtKur(vtOrtam);
    vtOrtam[3] = reinterpret_cast<Yuva>(&ortam_CreateController);
    vtOrtam[5] = reinterpret_cast<Yuva>(&ortam_BrowserVersion);

    vtKur(vtDenetleyici);
    vtDenetleyici[3] = reinterpret_cast<Yuva>(&den_getIsVisible);
    vtDenetleyici[4] = reinterpret_cast<Yuva>(&den_putIsVisible);
    vtDenetleyici[5] = reinterpret_cast<Yuva>(&den_getBounds);
    vtDenetleyici[6] = reinterpret_cast<Yuva>(&den_putBounds);
    vtDenetleyici[12] = reinterpret_cast<Yuva>(&den_MoveFocus);
    vtDenetleyici[19] = reinterpret_cast<Yuva>(&den_addAccelerator);
    vtDenetleyici[21] = reinterpret_cast<Yuva>(&den_getParent);
    vtDenetleyici[23] = reinterpret_cast<Yuva>(&den_Notify);
    vtDenetleyici[24] = reinterpret_cast<Yuva>(&den_Close);
    vtDenetleyici[25] = reinterpret_cast<Yuva>(&den_getCoreWebView2);

    vtKur(vtWebView);
    vtWebView[3] = reinterpret_cast<Yuva>(&wv_getSettings);
    vtWebView[5] = reinterpret_cast<Yuva>(&wv_Navigate);
    vtWebView[6] = reinterpret_cast<Yuva>(&wv_NavigateToString);
    for (int y : {7, 9, 11, 13, 15, 17, 19, 21, 25, 44, 46, 52, 55, 59})  // event subscriptions nobody needs
        vtWebView[y] = reinterpret_cast<Yuva>(&wv_addDiger);
    vtWebView[23] = reinterpret_cast<Yuva>(&wv_addPermission);
    vtWebView[27] = reinterpret_cast<Yuva>(&wv_AddScript);
    vtWebView[29] = reinterpret_cast<Yuva>(&wv_ExecuteScript);
    vtWebView[32] = reinterpret_cast<Yuva>(&wv_PostJson);
    vtWebView[33] = reinterpret_cast<Yuva>(&wv_PostString);
    vtWebView[34] = reinterpret_cast<Yuva>(&wv_addWebMessage);

    vtKur(vtAyarlar);
    ayarlariKur(std::make_integer_sequence<int, 15>{});
    vtAyarlar[21] = reinterpret_cast<Yuva>(&ayar_getUserAgent);
    vtAyarlar[22] = reinterpret_cast<Yuva>(&ayar_putUserAgent);

    vtKur(vtMesajArg);
    vtMesajArg[3] = reinterpret_cast<Yuva>(&arg_getSource);
    vtMesajArg[4] = reinterpret_cast<Yuva>(&arg_getJson);
    vtMesajArg[5] = reinterpret_cast<Yuva>(&arg_tryString);

    vtKur(vtIzinArg);
    vtIzinArg[3] = reinterpret_cast<Yuva>(&izin_getUri);
    vtIzinArg[4] = reinterpret_cast<Yuva>(&izin_getKind);
    vtIzinArg[5] = reinterpret_cast<Yuva>(&izin_getUser);
    vtIzinArg[6] = reinterpret_cast<Yuva>(&izin_getState);
    vtIzinArg[7] = reinterpret_cast<Yuva>(&izin_putState);

    ortamNesnesi.vt = vtOrtam;
    ortamNesnesi.sayi = 1;
    ortamNesnesi.ad = "Environment";
    ortamNesnesi.kimlikler = {IID_Ortam};
    denetleyici.vt = vtDenetleyici;
    denetleyici.sayi = 1;
    denetleyici.ad = "Controller";
    denetleyici.kimlikler = {IID_Denetleyici};
    webview.vt = vtWebView;
    webview.sayi = 1;
    webview.ad = "WebView";
    webview.kimlikler = {IID_WebView};
    ayarlar.vt = vtAyarlar;
    ayarlar.sayi = 1;
    ayarlar.ad = "Settings";
    ayarlar.kimlikler.assign(std::begin(IID_Ayarlar), std::end(IID_Ayarlar));
    for (int i = 3; i < 33; ++i) ayarlar.deger[i] = TRUE;
}

// ---- delivering events ----------------------------------------------------------------------

void mesajVer(const std::wstring& metin, bool dize) {
    kaydet(std::string("olay mesaj ") + (dize ? "" : "(json) ") + u8(metin.c_str()));
    if (!webview.mesajIsleyici) {
        kaydet("olay mesaj: dinleyen yok");
        return;
    }
    auto* a = new MesajArg;
    a->vt = vtMesajArg;
    a->sayi = 1;
    a->ad = "WebMessageReceivedEventArgs";
    a->kimlikler = {IID_MesajArg};
    a->metin = metin;
    a->dize = dize;
    cagir(webview.mesajIsleyici, static_cast<void*>(&webview), static_cast<void*>(a));
}

// The page has gone to another address without the program asking (a redirect, a link).
void adresVer(const std::wstring& adres) {
    kaydet("olay adres " + u8(adres.c_str()));
    webview.adres = adres;
}

int izinVer(int tur) {
    kaydet("olay izin " + sayi(tur));
    if (!webview.izinIsleyici) {
        kaydet("olay izin: dinleyen yok");
        return -1;
    }
    IzinArg a;
    a.vt = vtIzinArg;
    a.sayi = 1;
    a.ad = "PermissionRequestedEventArgs";
    a.kimlikler = {IID_IzinArg};
    a.tur = tur;
    cagir(webview.izinIsleyici, static_cast<void*>(&webview), static_cast<void*>(&a));
    return a.durum;
}

// The window the browser sits in, as the user would see it.
void durumYaz() {
    HWND h = denetleyici.ebeveyn;
    if (!IsWindow(h)) {
        kaydet("durum pencere-yok");
        return;
    }
    RECT d{}, i{};
    GetWindowRect(h, &d);
    GetClientRect(h, &i);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(h, &wp);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi);
    wchar_t baslik[512];
    GetWindowTextW(h, baslik, 512);
    char stil[16];
    std::snprintf(stil, sizeof stil, "%08lx", static_cast<unsigned long>(GetWindowLongPtrW(h, GWL_STYLE)));
    const RECT& n = wp.rcNormalPosition;
    const RECT& m = mi.rcMonitor;
    MINMAXINFO mm{};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    kaydet("durum stil=" + std::string(stil) + " dis=" + sayi(d.left) + "," + sayi(d.top) + "," + sayi(d.right) + "," +
           sayi(d.bottom) + " ic=" + sayi(i.right) + "x" + sayi(i.bottom) + " goster=" + sayi(wp.showCmd) +
           " normal=" + sayi(n.left) + "," + sayi(n.top) + "," + sayi(n.right) + "," + sayi(n.bottom) +
           " ekran=" + sayi(m.left) + "," + sayi(m.top) + "," + sayi(m.right) + "," + sayi(m.bottom) +
           " gorunur=" + sayi(IsWindowVisible(h) ? 1 : 0) + " enaz=" + sayi(mm.ptMinTrackSize.x) + "x" +
           sayi(mm.ptMinTrackSize.y) + " baslik=" + u8(baslik));
}

// Steps of ZK_WV2_BETIK, one per line:
//   bekle MS | mesaj TEXT | mesaj-json TEXT | izin KIND | adres URL | durum | tasi X Y W H | kapat
std::vector<std::string> adimlar;
size_t siradaki = 0;

void betikAdimi() {
    while (siradaki < adimlar.size()) {
        std::string s = adimlar[siradaki++];
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const auto bosluk = s.find(' ');
        const std::string komut = s.substr(0, bosluk);
        const std::string arg = bosluk == std::string::npos ? "" : s.substr(bosluk + 1);
        if (komut == "bekle") {
            sonra(betikAdimi, static_cast<UINT>(std::atoi(arg.c_str())));
            return;
        }
        if (komut == "mesaj") mesajVer(genis(arg), true);
        else if (komut == "mesaj-json") mesajVer(genis(arg), false);
        else if (komut == "izin") izinVer(std::atoi(arg.c_str()));
        else if (komut == "adres") adresVer(genis(arg));
        else if (komut == "durum") durumYaz();
        else if (komut == "kapat") PostMessageW(denetleyici.ebeveyn, WM_CLOSE, 0, 0);
        else if (komut == "tasi") {  // the user drags the window: x y width height
            int x = 0, y = 0, g = 0, h = 0;
            std::sscanf(arg.c_str(), "%d %d %d %d", &x, &y, &g, &h);
            SetWindowPos(denetleyici.ebeveyn, nullptr, x, y, g, h, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Each step gets its own turn of the program's loop, as page events would.
        sonra(betikAdimi, 1);
        return;
    }
}

void betikBaslat() {
    if (webview.betikBasladi) return;
    webview.betikBasladi = true;
    const std::string dosya = ortam("ZK_WV2_BETIK");
    if (dosya.empty()) return;
    std::ifstream in(std::filesystem::path(genis(dosya)), std::ios::binary);
    std::string satir;
    while (std::getline(in, satir))
        if (!satir.empty() && satir[0] != '#') adimlar.push_back(satir);
    kaydet("betik " + sayi(static_cast<long long>(adimlar.size())) + " adim");
    sonra(betikAdimi, 1);
}

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR klasor, LPWSTR* surum) {
    const std::string v = ortam("ZK_WV2_SURUM");
    kaydet("GetAvailableCoreWebView2BrowserVersionString klasor=" + u8(klasor) + " -> " + (v.empty() ? "120" : v) +
           " modul=" + kendiDosyam());
    if (!surum) return E_POINTER;
    *surum = nullptr;
    if (v == "yok") return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (v == "hata") return E_ACCESSDENIED;
    *surum = kopya(genis(v.empty() ? "120.0.2210.91" : v));
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR klasor, PCWSTR veri, void* secenek, void* isleyici) {
    APTTYPE tur{};
    APTTYPEQUALIFIER nitelik{};
    const bool sta2 = SUCCEEDED(CoGetApartmentType(&tur, &nitelik)) && (tur == APTTYPE_MAINSTA || tur == APTTYPE_STA);
    kaydet("CreateCoreWebView2EnvironmentWithOptions klasor=" + u8(klasor) + " veri=" + u8(veri) +
           " secenek=" + (secenek ? "var" : "null") + " daire=" + (sta2 ? "sta" : "diger") +
           " arkaplan=" + ortam("WEBVIEW2_DEFAULT_BACKGROUND_COLOR") +
           " argumanlar=" + ortam("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"));
    if (!isleyici) return E_POINTER;
    if (FAILED(kod("ZK_WV2_ORTAM_HATA"))) return kod("ZK_WV2_ORTAM_HATA");
    isleyiciTut(isleyici);
    sonra([isleyici] {
        const HRESULT hr = kod("ZK_WV2_ORTAM_SONUC");
        if (FAILED(hr)) {
            cagir(isleyici, hr, static_cast<void*>(nullptr));
            return;
        }
        InterlockedIncrement(&ortamNesnesi.sayi);
        cagir(isleyici, static_cast<HRESULT>(S_OK), static_cast<void*>(&ortamNesnesi));
    });
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CompareBrowserVersions(PCWSTR a, PCWSTR b, int* sonuc) {
    kaydet("CompareBrowserVersions " + u8(a) + " " + u8(b));
    if (!a || !b || !sonuc) return E_INVALIDARG;
    *sonuc = wcscmp(a, b) < 0 ? -1 : wcscmp(a, b) > 0 ? 1 : 0;
    return S_OK;
}

// For test drivers that load this library themselves.
__declspec(dllexport) void ZkSahteMesaj(const wchar_t* metin, BOOL dize) { mesajVer(metin ? metin : L"", dize); }
__declspec(dllexport) int ZkSahteIzin(int tur) { return izinVer(tur); }
__declspec(dllexport) void ZkSahteAdres(const wchar_t* adres) { adresVer(adres ? adres : L""); }
__declspec(dllexport) void ZkSahteDurum() { durumYaz(); }
// The i-th line of the record, copied into the caller's buffer; false past the end.
__declspec(dllexport) BOOL ZkSahteKayit(int i, char* tampon, int boyut) {
    std::lock_guard<std::mutex> k(kilit);
    if (i < 0 || static_cast<size_t>(i) >= kayitlar.size() || boyut <= 0) return FALSE;
    std::snprintf(tampon, static_cast<size_t>(boyut), "%s", kayitlar[static_cast<size_t>(i)].c_str());
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD neden, LPVOID) {
    if (neden == DLL_PROCESS_ATTACH) kur();
    return TRUE;
}

}  // extern "C"
