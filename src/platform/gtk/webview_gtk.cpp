// The window shell on GTK 3 + WebKitGTK 4.1: one GtkWindow whose only child is a WebKitWebView.
#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "app/gomulu.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"
#include "shell/teshis.hpp"
#include "shell/webview.hpp"

namespace zelka {

namespace {

// Pages and the shim speak to window.chrome.webview as on Windows; WebKit's own
// channel is a script message handler, so the first script maps one onto the other.
constexpr const char* ON_BETIK =
    "(function(){var h=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.zk;"
    "if(!h)return;window.chrome=window.chrome||{};"
    "window.chrome.webview={postMessage:function(s){h.postMessage(s);}};})();";

// The browser environment variables that the application window sets for the runtime;
// this backend reads the same two so that every window starts alike on both systems.
GdkRGBA arkaPlanRengi() {
    GdkRGBA r{1, 1, 1, 1};
    auto v = platform::ortam("WEBVIEW2_DEFAULT_BACKGROUND_COLOR");
    if (v && v->size() == 8) {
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

bool gpuVar() {
    std::error_code ec;
    return std::filesystem::exists("/dev/dri/renderD128", ec);
}

class GtkWebView final : public WebView {
public:
    explicit GtkWebView(ViewOptions s) : secenek_(std::move(s)) {}

    bool olustur();

    void Destroy() override {
        g_idle_add(
            +[](gpointer p) -> gboolean {
                auto* self = static_cast<GtkWebView*>(p);
                if (self->pencere_) gtk_window_close(GTK_WINDOW(self->pencere_));
                return G_SOURCE_REMOVE;
            },
            this);
    }
    void Eval(const std::string& betik) override {
        webkit_web_view_evaluate_javascript(gorunum_, betik.data(), static_cast<gssize>(betik.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    }
    void Init(const std::string& betik) override {
        WebKitUserScript* s = webkit_user_script_new(betik.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(icerik_, s);
        webkit_user_script_unref(s);
    }
    void Navigate(const std::string& adres) override { webkit_web_view_load_uri(gorunum_, adres.c_str()); }
    void Run() override {
        if (kapandi_) return;
        calisiyor_ = true;
        gtk_main();
        calisiyor_ = false;
    }
    void SetHtml(const std::string& html) override { webkit_web_view_load_html(gorunum_, html.c_str(), nullptr); }
    void SetSize(int w, int h, Hint hint) override;
    void SetTitle(const std::string& baslik) override {
        gtk_window_set_title(GTK_WINDOW(pencere_), baslik.find('\0') == std::string::npos ? baslik.c_str() : "");
    }
    void Terminate() override {
        if (calisiyor_) gtk_main_quit();
    }
    void* Window() override { return pencere_; }

protected:
    void uyandir() override {
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            +[](gpointer p) -> gboolean {
                static_cast<GtkWebView*>(p)->kuyruguCalistir();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    }

private:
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

    static void mesajGeldi(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer p) {
        auto* self = static_cast<GtkWebView*>(p);
        JSCValue* v = webkit_javascript_result_get_js_value(sonuc);
        std::string metin;
        if (jsc_value_is_string(v)) {
            gchar* s = jsc_value_to_string(v);
            metin = s;
            g_free(s);
        }
        self->mesajAl(metin);
    }

    ViewOptions secenek_;
    GtkWidget* pencere_ = nullptr;
    WebKitWebView* gorunum_ = nullptr;
    WebKitUserContentManager* icerik_ = nullptr;
    bool calisiyor_ = false;
    bool kapandi_ = false;
    int minW_ = 0, minH_ = 0, maxW_ = 0, maxH_ = 0;
};

void GtkWebView::SetSize(int w, int h, Hint hint) {
    auto* win = GTK_WINDOW(pencere_);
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
        gtk_window_resize(win, w, h);
    }
}

bool GtkWebView::olustur() {
    platform::gtkGerekli();
    if (!gdk_display_get_default()) return false;

    std::string veri = secenek_.DataPath;
    if (veri.empty()) {
        auto exe = platform::calisanDosya();
        if (!exe) return false;
        auto cfg = platform::ortam("XDG_CONFIG_HOME");
        std::filesystem::path kok =
            (cfg && !cfg->empty()) ? std::filesystem::path(*cfg) : platform::evKlasoru() / ".config";
        veri = (kok / exe->filename()).string();
    }
    const std::string onbellek = (std::filesystem::path(veri) / "cache").string();
    WebKitWebsiteDataManager* dm = webkit_website_data_manager_new(
        "base-data-directory", veri.c_str(), "base-cache-directory", onbellek.c_str(), nullptr);
    WebKitWebContext* ctx = webkit_web_context_new_with_website_data_manager(dm);
    g_object_unref(dm);

    icerik_ = webkit_user_content_manager_new();
    g_signal_connect(icerik_, "script-message-received::zk", G_CALLBACK(mesajGeldi), this);
    webkit_user_content_manager_register_script_message_handler(icerik_, "zk");

    WebKitWebsitePolicies* politika = webkit_website_policies_new_with_policies(
        "autoplay", otomatikOynatma() ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND, nullptr);

    WebKitSettings* ayar = webkit_settings_new();
    const bool gelistirici = secenek_.DevTools;
    webkit_settings_set_enable_developer_extras(ayar, gelistirici);
    webkit_settings_set_javascript_can_access_clipboard(ayar, TRUE);
    webkit_settings_set_enable_back_forward_navigation_gestures(
        ayar, !(secenek_.LockDown && !gelistirici && platform::calismaZamaniYeniMi()));
    webkit_settings_set_hardware_acceleration_policy(
        ayar, gpuVar() ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    gorunum_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "user-content-manager",
                                            icerik_, "settings", ayar, "website-policies", politika, nullptr));
    g_object_unref(ctx);
    g_object_unref(ayar);
    g_object_unref(politika);
    if (!gorunum_) return false;

    const GdkRGBA renk = arkaPlanRengi();
    webkit_web_view_set_background_color(gorunum_, &renk);

    if (!(gelistirici || secenek_.ContextMenus)) {
        g_signal_connect(gorunum_, "context-menu",
                         G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                        gpointer) -> gboolean { return TRUE; }),
                         nullptr);
    }
    // Clipboard reads are granted without asking; everything else keeps the engine's default.
    g_signal_connect(gorunum_, "permission-request",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* r, gpointer) -> gboolean {
                         if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(r)) {
                             webkit_permission_request_allow(r);
                             return TRUE;
                         }
                         return FALSE;
                     }),
                     nullptr);

    auto& spec = secenek_.Window;
    const int w = spec.Width ? static_cast<int>(spec.Width) : 640;
    const int h = spec.Height ? static_cast<int>(spec.Height) : 480;
    pencere_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(pencere_), spec.Title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(pencere_), w, h);
    if (spec.IconId != 0) {
        if (auto png = gomulu::dosya("simge/zelka.png")) {
            GdkPixbufLoader* y = gdk_pixbuf_loader_new();
            if (gdk_pixbuf_loader_write(y, reinterpret_cast<const guchar*>(png->data()), png->size(), nullptr) &&
                gdk_pixbuf_loader_close(y, nullptr)) {
                gtk_window_set_icon(GTK_WINDOW(pencere_), gdk_pixbuf_loader_get_pixbuf(y));
            }
            g_object_unref(y);
        }
    }
    if (spec.Center) {
        GdkDisplay* ekran = gdk_display_get_default();
        GdkMonitor* m = gdk_display_get_primary_monitor(ekran);
        if (!m) m = gdk_display_get_monitor(ekran, 0);
        if (m) {
            GdkRectangle r;
            gdk_monitor_get_geometry(m, &r);
            // Halves rounded down, so a window larger than the screen starts above and left of it.
            auto yarim = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
            gtk_window_move(GTK_WINDOW(pencere_), r.x + yarim(r.width - w), r.y + yarim(r.height - h));
        }
    }
    gtk_container_add(GTK_CONTAINER(pencere_), GTK_WIDGET(gorunum_));
    g_signal_connect(pencere_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) {
                         auto* self = static_cast<GtkWebView*>(p);
                         self->kapandi_ = true;
                         self->pencere_ = nullptr;
                         if (self->calisiyor_) gtk_main_quit();
                     }),
                     this);
    if (secenek_.AutoFocus) {
        g_signal_connect(pencere_, "notify::is-active", G_CALLBACK(+[](GObject* o, GParamSpec*, gpointer p) {
                             auto* self = static_cast<GtkWebView*>(p);
                             if (gtk_window_is_active(GTK_WINDOW(o))) gtk_widget_grab_focus(GTK_WIDGET(self->gorunum_));
                         }),
                         this);
    }
    platform::pencereKaydet(GTK_WINDOW(pencere_));
    gtk_widget_realize(pencere_);
    gtk_widget_show(GTK_WIDGET(gorunum_));

    bool gosterildi = false;
    if (spec.OnCreated) gosterildi = spec.OnCreated(pencere_);
    if (!gosterildi) {
        if (spec.Maximized) gtk_window_maximize(GTK_WINDOW(pencere_));
        gtk_widget_show(pencere_);
    }
    gtk_widget_grab_focus(GTK_WIDGET(gorunum_));

    Init(ON_BETIK);
    Init(std::string(SHIM));
    return true;
}

}  // namespace

std::unique_ptr<WebView> NewWithOptions(ViewOptions secenekler) {
    auto w = std::make_unique<GtkWebView>(std::move(secenekler));
    if (!w->olustur()) return nullptr;
    return w;
}

}  // namespace zelka
