// The window shell on GTK 3 + WebKitGTK 4.1: one GtkWindow whose only child is a WebKitWebView.
#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gtk/gorunum_ek.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "platform/gtk/kanal.hpp"
#include "platform/platform.hpp"
#include "shell/dil.hpp"
#include "shell/indirme.hpp"
#include "shell/koken.hpp"
#include "shell/olcu.hpp"
#include "shell/pencere_metinleri.hpp"
#include "shell/teshis.hpp"
#include "shell/webview.hpp"
#include "temel/gomulu.hpp"

namespace zelka {

namespace {

using platform::KANAL_ADI;
using platform::KANAL_DUNYASI;
using platform::kanalKur;
using platform::yanitBetigi;
using platform::yansitmaBetigi;

// The browser environment variables that the application window sets for the runtime;
// this backend reads the same two so that every window starts alike on both systems.
GdkRGBA arkaPlanRengi() {
    GdkRGBA r{1, 1, 1, 1};
    auto v = platform::ortam("WEBVIEW2_DEFAULT_BACKGROUND_COLOR");
    if (v && v->size() == 8 && v->find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        const unsigned long argb = std::strtoul(v->c_str(), nullptr, 16);
        r.alpha = ((argb >> 24) & 0xFF) / 255.0;
        r.red = ((argb >> 16) & 0xFF) / 255.0;
        r.green = ((argb >> 8) & 0xFF) / 255.0;
        r.blue = (argb & 0xFF) / 255.0;
    }
    return r;
}

bool otomatikOynatma() {
    auto v = platform::ortam("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS");
    return v && v->find("--autoplay-policy=no-user-gesture-required") != std::string::npos;
}

// A NULL-terminated list for GLib's string-array arguments; valid while `diller` lives.
std::vector<const gchar*> dizi(const std::vector<std::string>& diller) {
    std::vector<const gchar*> r;
    for (const auto& d : diller) r.push_back(d.c_str());
    r.push_back(nullptr);
    return r;
}

// Without a GPU (Xvfb, most virtual machines) accelerated compositing only costs memory and time.
bool gpuVar() {
    std::error_code ec;
    return std::filesystem::exists("/dev/dri/renderD128", ec);
}

// An address that no page is ever shown at: loading it makes the engine start the window's
// web process, whose start is the longest step before the first page, while the window is
// still being made; the navigation itself is refused, so it leaves nothing in the history.
constexpr const char* ONISITMA_ADRESI = "zelka-onisitma:";

class GtkWebView final : public WebView {
public:
    explicit GtkWebView(ViewOptions s) : secenek_(std::move(s)), ui_(std::this_thread::get_id()) {}
    ~GtkWebView() override {
        {
            std::lock_guard<std::mutex> k(uyandirmaKilidi_);
            if (uyandirma_) g_source_remove(uyandirma_);
        }
        // Calls never answered (the window went first) get the engine's empty answer.
        for (auto& [_, y] : cevaplar_) webkit_script_message_reply_unref(y);
        if (jsBaglam_) g_object_unref(jsBaglam_);
    }

    bool olustur();

    void Destroy() override {
        if (!uiMi()) return Dispatch([this] { Destroy(); });
        // As a posted close request: the window goes at the next turn of the loop, unasked.
        if (pencere_) gtk_window_close(GTK_WINDOW(pencere_));
    }
    // Work queued before the window closed may still run; the browser went with the window.
    void Eval(const std::string& betik) override {
        if (betik.find('\0') != std::string::npos) olumcul("Eval: script text contains a NUL character");
        if (!gorunum_) return;
        webkit_web_view_evaluate_javascript(gorunum_, betik.data(), static_cast<gssize>(betik.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    }
    void Init(const std::string& betik) override {
        if (!gorunum_) return;
        // Every document, frames included; the bridge's own scripts keep to the top-level one.
        WebKitUserScript* s = webkit_user_script_new(betik.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(icerik_, s);
        webkit_user_script_unref(s);
    }
    void Navigate(const std::string& adres) override {
        if (gorunum_) webkit_web_view_load_uri(gorunum_, adres.c_str());
    }
    void Run() override;
    // An embedded page gets an address of the program's own scheme, so that it has an
    // origin of its own (storage, the bridge's check) and a reload shows it again.
    void SetHtml(const std::string& html) override {
        if (!gorunum_) return;
        if (kurallar().gomulu.empty()) return webkit_web_view_load_html(gorunum_, html.c_str(), nullptr);
        sayfa_ = html;
        webkit_web_view_load_uri(gorunum_, gomuluAdres(kurallar().gomulu).c_str());
    }
    void SetSize(int w, int h, Hint hint) override;
    void SetTitle(const std::string& baslik) override {
        if (!pencere_) return;
        gtk_window_set_title(GTK_WINDOW(pencere_), baslik.find('\0') == std::string::npos ? baslik.c_str() : "");
    }
    void Terminate() override {
        if (!uiMi()) return Dispatch([this] { Terminate(); });
        cik();
    }
    void* Window() override { return pencere_; }

protected:
    void yanitVer(const std::string& jeton, int64_t id, bool basari, const std::string& deger) override {
        auto it = cevaplar_.find({jeton, id});
        if (it == cevaplar_.end() || !jsBaglam_) return dunyadaCalistir(yanitBetigi(jeton, id, basari, deger));
        WebKitScriptMessageReply* cevap = it->second;
        cevaplar_.erase(it);
        const std::string ayrinti = platform::yanitAyrintisi(id, basari, deger);
        // JSON text: any NUL in it is escaped.
        JSCValue* v = jsc_value_new_string(jsBaglam_, ayrinti.c_str());
        webkit_script_message_reply_return_value(cevap, v);
        g_object_unref(v);
        webkit_script_message_reply_unref(cevap);
    }
    // The message being handled can carry its call's reply back itself.
    bool cagriKabul(const std::string& jeton, int64_t id) override {
        if (!bekleyenCevap_) return false;
        cevaplar_.emplace(std::make_pair(jeton, id), bekleyenCevap_);
        bekleyenCevap_ = nullptr;
        return true;
    }
    void iletiYansit(const std::string& jeton, const std::string& ileti) override {
        dunyadaCalistir(yansitmaBetigi(jeton, ileti));
    }

    void kurallarDegisti() override {
        if (!gorunum_) return;
        // A window of web pages gets its bars; an embedded page's window keeps the view as
        // its only child (the label printing finds it there).
        if (kurallar().gomulu.empty() && !cubuklar_) {
            platform::CubukEylemleri e;
            e.geriDon = [this] {
                if (!kurallar().baslangic.empty()) Navigate(kurallar().baslangic);
            };
            e.dosyaAc = [this](const std::string& yol) {
                if (kurallar().dosyaAc) kurallar().dosyaAc(yol);
            };
            e.klasordeGoster = [this](const std::string& yol) {
                if (kurallar().klasordeGoster) kurallar().klasordeGoster(yol);
            };
            cubuklar_ = platform::cubuklariKur(GTK_WINDOW(pencere_), GTK_WIDGET(gorunum_), std::move(e));
            if (secenek_.AutoFocus) gtk_widget_grab_focus(GTK_WIDGET(gorunum_));
        }
        if (!kurallar().yazimDenetimi) return;
        // Reading the dictionaries holds the UI thread for a quarter of a second (the Turkish
        // one is large): on the way to the first page its requests waited for it, and after
        // it the window froze. They are read when the user first types in the window, before
        // that key reaches the page (the keys after it wait in order, none is lost).
        yazimBekliyor_ = true;
    }

    void yazimDenetiminiAc() {
        yazimBekliyor_ = false;
        if (!gorunum_ || !kurallar().yazimDenetimi) return;
        WebKitWebContext* ctx = webkit_web_view_get_context(gorunum_);
        const auto diller = yazimDilleri(platform::oturumunDili());
        webkit_web_context_set_spell_checking_languages(ctx, dizi(diller).data());
        webkit_web_context_set_spell_checking_enabled(ctx, TRUE);
    }

    void yabanciCubugu(const std::optional<std::string>& konak) override {
        if (cubuklar_ && pencere_) platform::yabanciCubuguGoster(cubuklar_, konak, kurallar().ad);
    }

    // Many wake-ups before the loop turns need one idle call: it drains the whole queue.
    void uyandir() override {
        std::lock_guard<std::mutex> k(uyandirmaKilidi_);
        if (uyandirma_) return;
        uyandirma_ = g_idle_add_full(
            G_PRIORITY_DEFAULT,
            +[](gpointer p) -> gboolean {
                auto* self = static_cast<GtkWebView*>(p);
                {
                    std::lock_guard<std::mutex> k(self->uyandirmaKilidi_);
                    self->uyandirma_ = 0;
                }
                self->kuyruguCalistir();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    }

private:
    bool uiMi() const { return std::this_thread::get_id() == ui_; }

    // The quit message: ends the running loop, or the next Run at once.
    void cik() {
        if (dongu_ && g_main_loop_is_running(dongu_)) g_main_loop_quit(dongu_);
        else cikisBekliyor_ = true;
    }

    // Size hints reach the window manager as they are: outer sizes, as the hints mean them.
    void ipuclariniUygula() {
        GdkGeometry g{};
        int maske = 0;
        if (minW_ > 0 && minH_ > 0) {
            g.min_width = minW_;
            g.min_height = minH_;
            maske |= GDK_HINT_MIN_SIZE;
        }
        if (maxW_ > 0 && maxH_ > 0) {
            g.max_width = maxW_;
            g.max_height = maxH_;
            maske |= GDK_HINT_MAX_SIZE;
        }
        gtk_window_set_geometry_hints(GTK_WINDOW(pencere_), nullptr, &g, static_cast<GdkWindowHints>(maske));
    }

    void dunyadaCalistir(const std::string& betik) {
        if (!gorunum_) return;
        webkit_web_view_evaluate_javascript(gorunum_, betik.data(), static_cast<gssize>(betik.size()), KANAL_DUNYASI,
                                            nullptr, nullptr, nullptr, nullptr);
    }

    // Only the channel's own half posts here, always a text; the top-level document's origin
    // is that of the document last committed, not of one still loading.
    static std::string metni(JSCValue* v) {
        std::string metin;
        if (jsc_value_is_string(v)) {
            gchar* s = jsc_value_to_string(v);
            metin = s;
            g_free(s);
        }
        return metin;
    }
    // A message whose echo the page listens for: the echo and the reply come as scripts.
    static void mesajGeldi(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer p) {
        auto* self = static_cast<GtkWebView*>(p);
        self->zarfAl(metni(webkit_javascript_result_get_js_value(sonuc)), self->ustKoken_);
    }
    // Any other message: a call it makes is answered through the message itself; one that
    // makes none gets the engine's empty answer at once, which the world ignores.
    static gboolean cevapliMesajGeldi(WebKitUserContentManager*, JSCValue* v, WebKitScriptMessageReply* cevap,
                                      gpointer p) {
        auto* self = static_cast<GtkWebView*>(p);
        if (!self->jsBaglam_) self->jsBaglam_ = JSC_CONTEXT(g_object_ref(jsc_value_get_context(v)));
        self->bekleyenCevap_ = webkit_script_message_reply_ref(cevap);
        self->zarfAl(metni(v), self->ustKoken_, false);
        if (self->bekleyenCevap_) {
            webkit_script_message_reply_unref(self->bekleyenCevap_);
            self->bekleyenCevap_ = nullptr;
        }
        return TRUE;
    }

    static std::string kokeni(const char* adres) {
        if (!adres) return {};
        WebKitSecurityOrigin* o = webkit_security_origin_new_for_uri(adres);
        if (!o) return {};
        gchar* s = webkit_security_origin_to_string(o);
        std::string r = s ? s : "";
        g_free(s);
        webkit_security_origin_unref(o);
        return r;
    }

    static void yuklemeDegisti(WebKitWebView* v, WebKitLoadEvent olay, gpointer p) {
        auto* self = static_cast<GtkWebView*>(p);
        // The error page's heading becomes the caption once the page has loaded, as a page's
        // own title does: keys pressed from then on reach its script.
        if (olay == WEBKIT_LOAD_FINISHED && self->hataIzi_.hataSayfasinda())
            self->SetTitle(pencereBasligi(self->hataIzi_.baslik(), self->kurallar().ad));
        if (olay != WEBKIT_LOAD_COMMITTED) return;
        const char* adres = webkit_web_view_get_uri(v);
        self->ustKoken_ = kokeni(adres);
        self->yabanciCerceve_.clear();
        self->hataIzi_.geldi(adres ? adres : "");
        self->ustBelgeGeldi(adres ? adres : "", self->hataIzi_.hataSayfasinda());
    }

    // The first frame of a foreign origin in the document shown; a frame of a page left
    // behind that reports late only makes the rule stricter for a moment.
    static void cerceveGeldi(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer p) {
        auto* self = static_cast<GtkWebView*>(p);
        JSCValue* v = webkit_javascript_result_get_js_value(sonuc);
        if (!jsc_value_is_string(v) || !self->yabanciCerceve_.empty()) return;
        gchar* s = jsc_value_to_string(v);
        std::string koken = s ? s : "";
        g_free(s);
        if (!self->kurallar().sahip(koken)) self->yabanciCerceve_ = koken.empty() ? "null" : koken;
    }

    static gboolean gezinmeKarari(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                  gpointer p);
    static GtkWidget* yeniPencere(WebKitWebView*, WebKitNavigationAction* eylem, gpointer p);
    static gboolean izinIstendi(WebKitWebView*, WebKitPermissionRequest* r, gpointer p);
    static void semaIstegi(WebKitURISchemeRequest* r, gpointer p);
    void yeniPencereIste(const char* adres);

    WebKitWebContext* baglamOlustur();
    WebKitSettings* ayarlarOlustur();
    void pencereOlustur();

    ViewOptions secenek_;
    std::thread::id ui_;
    GtkWidget* pencere_ = nullptr;
    WebKitWebView* gorunum_ = nullptr;
    WebKitUserContentManager* icerik_ = nullptr;
    GMainLoop* dongu_ = nullptr;
    bool cikisBekliyor_ = false;
    bool kapanisBildirildi_ = false;  // OnClosing has run
    bool yazimBekliyor_ = false;      // spell checking waits for the first key typed
    int minW_ = 0, minH_ = 0, maxW_ = 0, maxH_ = 0;
    std::mutex uyandirmaKilidi_;
    guint uyandirma_ = 0;
    std::string ustKoken_;        // origin of the committed top-level document
    std::string yabanciCerceve_;  // origin of a foreign frame in that document, if any
    std::string sayfa_;           // the embedded page, served under the program's own scheme
    HataSayfasiIzi hataIzi_;
    platform::Cubuklar* cubuklar_ = nullptr;  // an application window's bars, once it has them
    // Calls accepted from messages that wait for their answer, by document secret and call
    // number (a page may reuse a number: its replies then go in order), and the message
    // being handled until its call is accepted.
    std::multimap<std::pair<std::string, int64_t>, WebKitScriptMessageReply*> cevaplar_;
    WebKitScriptMessageReply* bekleyenCevap_ = nullptr;
    JSCContext* jsBaglam_ = nullptr;  // where the answers' values are made
};

// The window shows what its rules allow; everything a page asks for outside that is dropped.
gboolean GtkWebView::gezinmeKarari(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                   gpointer p) {
    auto* self = static_cast<GtkWebView*>(p);
    if (tur == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* nk = WEBKIT_NAVIGATION_POLICY_DECISION(karar);
    WebKitNavigationAction* eylem = webkit_navigation_policy_decision_get_navigation_action(nk);
    const char* adres = webkit_uri_request_get_uri(webkit_navigation_action_get_request(eylem));
    if (adres && std::string_view(adres) == ONISITMA_ADRESI) {
        webkit_policy_decision_ignore(karar);
        return TRUE;
    }
    if (tur == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(karar);
        if (webkit_navigation_action_is_user_gesture(eylem)) self->yeniPencereIste(adres);
        return TRUE;
    }
    if (!adres || !self->kurallar().gezinebilir(adres)) {
        webkit_policy_decision_ignore(karar);
        return TRUE;
    }
    return FALSE;
}

// One window per process: a page's new window is either this one or the default browser,
// and only when the user asked for it by a click or a key.
GtkWidget* GtkWebView::yeniPencere(WebKitWebView*, WebKitNavigationAction* eylem, gpointer p) {
    if (webkit_navigation_action_is_user_gesture(eylem))
        static_cast<GtkWebView*>(p)->yeniPencereIste(
            webkit_uri_request_get_uri(webkit_navigation_action_get_request(eylem)));
    return nullptr;
}

void GtkWebView::yeniPencereIste(const char* adres) {
    if (!adres || !*adres) return;
    const std::string a = adres;
    if (kurallar().yeniPencere(a) && kurallar().gezinebilir(a) && gorunum_) webkit_web_view_load_uri(gorunum_, adres);
}

// Clipboard reads are granted without asking to the window's own pages, refused to foreign
// ones, and asked about while a foreign frame is in an own page.
gboolean GtkWebView::izinIstendi(WebKitWebView* v, WebKitPermissionRequest* r, gpointer p) {
    auto* self = static_cast<GtkWebView*>(p);
    // Other permissions are the user's choice, asked naming the site.
    if (!WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(r)) return platform::izinSor(v, r);
    if (!self->kurallar().sahip(self->ustKoken_)) {
        webkit_permission_request_deny(r);
        return TRUE;
    }
    // The engine does not say which frame reads: with a foreign frame in the page, the user decides.
    if (!self->yabanciCerceve_.empty()) {
        const std::string& y = self->yabanciCerceve_;
        const std::string cerceve = y == "null" ? "adresi gizli" : platform::siteAdi(y.c_str());
        return platform::izinSor(v, r, Izin::PanoOkuma, cerceve, platform::siteAdi(self->ustKoken_.c_str()));
    }
    webkit_permission_request_allow(r);
    return TRUE;
}

// The scheme serves this window's embedded page and nothing else.
void GtkWebView::semaIstegi(WebKitURISchemeRequest* r, gpointer p) {
    auto* self = static_cast<GtkWebView*>(p);
    const char* adres = webkit_uri_scheme_request_get_uri(r);
    const auto& k = self->kurallar();
    std::string a = adres ? adres : "";
    if (const size_t i = a.find('#'); i != std::string::npos) a.resize(i);
    if (k.gomulu.empty() || self->sayfa_.empty() || a != gomuluAdres(k.gomulu)) {
        GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such page");
        webkit_uri_scheme_request_finish_error(r, e);
        g_error_free(e);
        return;
    }
    GBytes* b = g_bytes_new(self->sayfa_.data(), self->sayfa_.size());
    GInputStream* s = g_memory_input_stream_new_from_bytes(b);
    WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(s, static_cast<gint64>(self->sayfa_.size()));
    webkit_uri_scheme_response_set_content_type(yanit, "text/html; charset=utf-8");
    webkit_uri_scheme_request_finish_with_response(r, yanit);
    g_object_unref(yanit);
    g_object_unref(s);
    g_bytes_unref(b);
}

void GtkWebView::Run() {
    if (cikisBekliyor_) {
        cikisBekliyor_ = false;
        return;
    }
    dongu_ = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(dongu_);
    g_main_loop_unref(dongu_);
    dongu_ = nullptr;
}

void GtkWebView::SetSize(int w, int h, Hint hint) {
    if (!pencere_) return;
    auto* win = GTK_WINDOW(pencere_);
    // GTK sizes a window by its content, which is the page's area: for the two hints that
    // set a size, (w, h) is that area and the frame comes on top. A window that is not
    // resizable keeps the size it has unless its default size changes with it.
    gtk_window_set_resizable(win, hint != HintFixed);
    if (hint == HintMax) {
        maxW_ = w;
        maxH_ = h;
        ipuclariniUygula();
    } else if (hint == HintMin) {
        minW_ = w;
        minH_ = h;
        ipuclariniUygula();
    } else {
        if (hint == HintFixed) gtk_window_set_default_size(win, std::max(1, w), std::max(1, h));
        gtk_window_resize(win, std::max(1, w), std::max(1, h));
    }
}

WebKitWebContext* GtkWebView::baglamOlustur() {
    std::string veri = secenek_.DataPath;
    if (veri.empty()) {
        auto exe = platform::calisanDosya();
        if (!exe) {
            teshis("cannot read the executable's name for the browser's data folder");
            return nullptr;
        }
        auto cfg = platform::ortam("XDG_CONFIG_HOME");
        std::filesystem::path kok =
            (cfg && !cfg->empty()) ? std::filesystem::path(*cfg) : platform::evKlasoru() / ".config";
        veri = (kok / exe->filename()).string();
    }
    const std::string onbellek = (std::filesystem::path(veri) / "cache").string();
    WebKitWebsiteDataManager* dm = webkit_website_data_manager_new("base-data-directory", veri.c_str(),
                                                                   "base-cache-directory", onbellek.c_str(), nullptr);
    // Sessions of the web applications survive a restart, as they do in the Windows profile.
    const std::string cerezler = (std::filesystem::path(veri) / "cookies.sqlite").string();
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(dm), cerezler.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* ctx = webkit_web_context_new_with_website_data_manager(dm);
    g_object_unref(dm);
    const std::string sema(GOMULU_SEMA);
    webkit_web_context_register_uri_scheme(ctx, sema.c_str(), semaIstegi, this, nullptr);
    // A secure context, as a page from a local file would be: the web platform's newer
    // features (the clipboard among them) are offered to secure contexts only.
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(ctx), sema.c_str());
    platform::IndirmeBaglami indirme;
    indirme.pencere = [this] { return pencere_ ? GTK_WINDOW(pencere_) : nullptr; };
    indirme.ad = [this] { return kurallar().ad; };
    indirme.sayfa = [this] { return ustKoken_; };
    indirme.bildir = [this](const std::string& metin, const std::string& dosya) {
        if (cubuklar_) platform::indirmeBildir(cubuklar_, metin, dosya);
        else if (!dosya.empty()) platform::dosyaGoster(dosya);
    };
    indirme.basladi = [this](WebKitDownload* d, const std::string& adres) {
        // The error page's retry of an address that is a download: back to the page before.
        if (gorunum_ && webkit_download_get_web_view(d) == gorunum_ && hataIzi_.indirmeHatadan(adres))
            g_idle_add(
                +[](gpointer p) -> gboolean {
                    auto* self = static_cast<GtkWebView*>(p);
                    if (self->gorunum_ && webkit_web_view_can_go_back(self->gorunum_))
                        webkit_web_view_go_back(self->gorunum_);
                    return G_SOURCE_REMOVE;
                },
                this);
    };
    platform::indirmeleriKarsila(ctx, std::move(indirme));
    // Date and time fields, numbers and the languages pages are told are Turkish first, as
    // the program is, whatever the session's locale.
    const auto diller = sayfaDilleri(platform::oturumunDili());
    webkit_web_context_set_preferred_languages(ctx, dizi(diller).data());
    return ctx;
}

WebKitSettings* GtkWebView::ayarlarOlustur() {
    const bool gelistirici = secenek_.DevTools;
    const bool kilitli = secenek_.LockDown && !gelistirici;
    WebKitSettings* ayar = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(ayar, gelistirici);
    // Pages reach the clipboard through the permission request, which the window grants
    // to its own pages only; this switch would open it to every frame without asking.
    webkit_settings_set_javascript_can_access_clipboard(ayar, FALSE);
    // WebKitGTK has no status bar, zoom control or browser accelerator keys of its own;
    // swipe navigation is what lock-down has to turn off.
    webkit_settings_set_enable_back_forward_navigation_gestures(ayar, !(kilitli && platform::calismaZamaniYeniMi()));
    webkit_settings_set_hardware_acceleration_policy(
        ayar, gpuVar() ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return ayar;
}

void GtkWebView::pencereOlustur() {
    auto& tanim = secenek_.Window;
    const auto [w, h] = pencereBoyutu(tanim);
    pencere_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* win = GTK_WINDOW(pencere_);
    gtk_window_set_title(win, tanim.Title.find('\0') == std::string::npos ? tanim.Title.c_str() : "");
    gtk_window_set_default_size(win, w, h);
    if (tanim.IconId != 0) {
        // The program's own icon, which a window key's icon may replace later.
        if (auto ico = gomulu::dosya("simge/zelka.ico")) platform::simgeleriVer(win, ico->data(), ico->size());
    }
    gtk_container_add(GTK_CONTAINER(pencere_), GTK_WIDGET(gorunum_));
    platform::soruGorunumu(win, GTK_WIDGET(gorunum_));
    g_signal_connect(pencere_, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer p) {
                         auto* self = static_cast<GtkWebView*>(p);
                         // Questions are answered no while their page is still there.
                         platform::pencereSorulariniKapat(GTK_WINDOW(w));
                         self->pencere_ = nullptr;
                         self->cubuklar_ = nullptr;
                         self->gorunum_ = nullptr;
                         self->cik();
                     }),
                     this);
    if (secenek_.AutoFocus) {
        g_signal_connect(pencere_, "notify::is-active", G_CALLBACK(+[](GObject* o, GParamSpec*, gpointer p) {
                             auto* self = static_cast<GtkWebView*>(p);
                             if (self->pencere_ && gtk_window_is_active(GTK_WINDOW(o)))
                                 gtk_widget_grab_focus(GTK_WIDGET(self->gorunum_));
                         }),
                         this);
    }
    platform::pencereHazirla(win);
    gtk_widget_show(GTK_WIDGET(gorunum_));
    // Width and height are the outer size: once the frame is known, the content gets the rest.
    gtk_widget_realize(pencere_);
    const platform::Cerceve c = platform::cerceveOlc(win);
    gtk_window_set_default_size(win, std::max(1, w - c.yatay), std::max(1, h - c.dikey));
    int x = 0, y = 0;
    if (tanim.Center) {
        GdkDisplay* ekran = gdk_display_get_default();
        GdkMonitor* m = gdk_display_get_primary_monitor(ekran);
        if (!m) m = gdk_display_get_monitor(ekran, 0);
        if (m) {
            GdkRectangle r;
            gdk_monitor_get_geometry(m, &r);
            x = r.x + ortaKonum(r.width, w);
            y = r.y + ortaKonum(r.height, h);
        }
    }
    platform::pencereKaydet(win, platform::Yerlesim{1, x, y, x + w, y + h}, c);
    if (tanim.Center) platform::pencereTasi(win, x, y);
    // After every other handler, the placement registry's included: a handler that keeps
    // the window open stops the emission before this one.
    g_signal_connect_after(pencere_, "delete-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent*, gpointer p) -> gboolean {
                               auto* self = static_cast<GtkWebView*>(p);
                               if (self->secenek_.Window.OnClosing && !self->kapanisBildirildi_) {
                                   self->kapanisBildirildi_ = true;
                                   self->secenek_.Window.OnClosing(wd);
                               }
                               return FALSE;
                           }),
                           this);
}

bool GtkWebView::olustur() {
    // Without a GPU the engine draws without accelerated compositing (ayarlarOlustur), so
    // neither the renderer that shares GPU buffers nor GTK's own GL is ever used; probing for
    // them loads and sets up software GL (and asks the display about every visual) before
    // anything else can start. Set before GTK starts, which reads GDK_GL then.
    if (!gpuVar()) {
        g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
        g_setenv("GDK_GL", "disable", FALSE);
    }
    platform::gtkGerekli();
    if (!gdk_display_get_default()) {
        const char* d = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        teshis(std::string("cannot open a display (DISPLAY=") + (d ? d : "unset") +
               ", WAYLAND_DISPLAY=" + (w ? w : "unset") + "): the program needs a graphical session");
        return false;
    }

    WebKitWebContext* ctx = baglamOlustur();
    if (!ctx) return false;

    icerik_ = webkit_user_content_manager_new();
    g_signal_connect(icerik_, (std::string("script-message-with-reply-received::") + KANAL_ADI).c_str(),
                     G_CALLBACK(cevapliMesajGeldi), this);
    g_signal_connect(icerik_, (std::string("script-message-received::") + platform::YANSITAN_KANAL_ADI).c_str(),
                     G_CALLBACK(mesajGeldi), this);
    g_signal_connect(icerik_, (std::string("script-message-received::") + platform::CERCEVE_ADI).c_str(),
                     G_CALLBACK(cerceveGeldi), this);

    WebKitWebsitePolicies* politika = webkit_website_policies_new_with_policies(
        "autoplay", otomatikOynatma() ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND, nullptr);
    WebKitSettings* ayar = ayarlarOlustur();
    gorunum_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "user-content-manager", icerik_,
                                            "settings", ayar, "website-policies", politika, nullptr));
    g_object_unref(ctx);
    g_object_unref(ayar);
    g_object_unref(politika);
    if (!gorunum_) return false;

    const GdkRGBA renk = arkaPlanRengi();
    webkit_web_view_set_background_color(gorunum_, &renk);

    if (!(secenek_.DevTools || secenek_.ContextMenus)) {
        g_signal_connect(gorunum_, "context-menu",
                         G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                        gpointer) -> gboolean { return TRUE; }),
                         nullptr);
    }
    g_signal_connect(gorunum_, "permission-request", G_CALLBACK(izinIstendi), this);
    g_signal_connect(gorunum_, "load-changed", G_CALLBACK(yuklemeDegisti), this);
    g_signal_connect(gorunum_, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer p) -> gboolean {
                         auto* self = static_cast<GtkWebView*>(p);
                         if (self->yazimBekliyor_) self->yazimDenetiminiAc();
                         return FALSE;
                     }),
                     this);
    g_signal_connect(gorunum_, "decide-policy", G_CALLBACK(gezinmeKarari), this);
    g_signal_connect(gorunum_, "create", G_CALLBACK(yeniPencere), this);
    platform::yuklemeHatalariniKarsila(gorunum_, &hataIzi_);
    platform::betikDiyaloglariniKarsila(gorunum_, [this] { return kurallar().ad; });
    platform::sayfaBaskisiniKarsila(gorunum_);
    // Only the program's own embedded page: it is ours, and a web page's files stay with the user.
    platform::dosyaBirakmaKur(gorunum_, [this] { return !kurallar().gomulu.empty() && kurallar().sahip(ustKoken_); });

    webkit_web_view_load_uri(gorunum_, ONISITMA_ADRESI);
    pencereOlustur();

    // The creator may show and place the window itself before its first show.
    auto& tanim = secenek_.Window;
    const bool gosterildi = tanim.OnCreated && tanim.OnCreated(pencere_);
    if (!pencere_) return false;  // closed by the creator
    if (!gosterildi) {
        if (tanim.Maximized) gtk_window_maximize(GTK_WINDOW(pencere_));
        gtk_widget_show(pencere_);
    }
    if (secenek_.AutoFocus) gtk_widget_grab_focus(GTK_WIDGET(gorunum_));

    // The shim comes first of all start-up scripts, then this backend's channel under it.
    Init(std::string(SHIM));
    kanalKur(icerik_);
    return true;
}

}  // namespace

std::unique_ptr<WebView> NewWithOptions(ViewOptions secenekler) {
    auto w = std::make_unique<GtkWebView>(std::move(secenekler));
    if (!w->olustur()) return nullptr;
    return w;
}

}  // namespace zelka
