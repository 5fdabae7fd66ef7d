// The engine's own error page is English and drawn for a light background; the program's
// page takes its place, in its colours and in Turkish. It is loaded at the address that
// failed, so that reloading it (F5, Ctrl+R, its button) tries that address again and the
// history keeps one entry for it.
#include <webkit2/webkit2.h>

#include <string>

#include "app/gomulu.hpp"
#include "platform/gtk/gorunum_ek.hpp"
#include "windows/hata_sayfasi.hpp"

namespace zelka::platform {

namespace {

// Loads that end without a page to show: stopped, or turned into a download or a plugin's.
bool sayfasizBitis(const GError* e) {
    return g_error_matches(e, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(e, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(e, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE) ||
           g_error_matches(e, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

gboolean yuklenemedi(WebKitWebView* gorunum, WebKitLoadEvent, gchar* adres, GError* hata, gpointer p) {
    if (!adres || sayfasizBitis(hata)) return FALSE;
    const auto sablon = gomulu::dosya("hata.html");
    if (!sablon) return FALSE;
    const std::string sayfa = hataSayfasi(*sablon, adres, hata ? hata->message : "");
    static_cast<HataSayfasiIzi*>(p)->yukleniyor(adres);
    webkit_web_view_load_alternate_html(gorunum, sayfa.c_str(), adres, adres);
    return TRUE;
}

}  // namespace

void yuklemeHatalariniKarsila(WebKitWebView* gorunum, HataSayfasiIzi* iz) {
    g_signal_connect(gorunum, "load-failed", G_CALLBACK(yuklenemedi), iz);
}

}  // namespace zelka::platform
