// The engine's own error page is English and drawn for a light background; the program's
// page takes its place, in its colours and in Turkish, saying what kind of failure it was
// (the engine's text only as a detail). It is loaded at the address that failed, so that
// reloading it (F5, Ctrl+R, its button) tries that address again and the history keeps one
// entry for it.
#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/gorunum_ek.hpp"
#include "shell/hata_sayfasi.hpp"
#include "temel/gomulu.hpp"

namespace zelka::platform {

namespace {

// Loads that end without a page to show: stopped, or turned into a download or a plugin's.
bool sayfasizBitis(const GError* e) {
    return g_error_matches(e, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(e, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(e, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE) ||
           g_error_matches(e, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

YuklemeHatasi turu(const GError* e) {
    if (!e) return YuklemeHatasi::Diger;
    if (e->domain == G_RESOLVER_ERROR) return YuklemeHatasi::AdBulunamadi;
    if (e->domain == G_TLS_ERROR) return YuklemeHatasi::Sertifika;
    if (e->domain == G_IO_ERROR) {
        switch (e->code) {
            case G_IO_ERROR_CONNECTION_REFUSED:
                return YuklemeHatasi::Reddedildi;
            case G_IO_ERROR_TIMED_OUT:
                return YuklemeHatasi::ZamanAsimi;
            case G_IO_ERROR_NETWORK_UNREACHABLE:
            case G_IO_ERROR_HOST_UNREACHABLE:
                return YuklemeHatasi::BaglantiYok;
            default:
                break;
        }
    }
    return YuklemeHatasi::Diger;
}

void hataSayfasiYukle(WebKitWebView* gorunum, HataSayfasiIzi* iz, const char* adres, YuklemeHatasi tur,
                      const std::string& ayrinti) {
    const auto sablon = gomulu::dosya("hata.html");
    if (!sablon) return;
    const std::string sayfa = hataSayfasi(*sablon, adres, tur, ayrinti);
    iz->yukleniyor(adres, std::string(hataAciklamasi(tur).baslik));
    webkit_web_view_load_alternate_html(gorunum, sayfa.c_str(), adres, adres);
}

gboolean yuklenemedi(WebKitWebView* gorunum, WebKitLoadEvent, gchar* adres, GError* hata, gpointer p) {
    if (!adres || sayfasizBitis(hata) || !gomulu::dosya("hata.html")) return FALSE;
    hataSayfasiYukle(gorunum, static_cast<HataSayfasiIzi*>(p), adres, turu(hata), hata ? hata->message : "");
    return TRUE;
}

// What was wrong with the certificate, as the engine's words for it.
std::string sertifikaAyrintisi(GTlsCertificateFlags h) {
    struct {
        GTlsCertificateFlags bayrak;
        const char* ad;
    } const adlar[] = {{G_TLS_CERTIFICATE_UNKNOWN_CA, "unknown-ca"},
                       {G_TLS_CERTIFICATE_BAD_IDENTITY, "bad-identity"},
                       {G_TLS_CERTIFICATE_NOT_ACTIVATED, "not-activated"},
                       {G_TLS_CERTIFICATE_EXPIRED, "expired"},
                       {G_TLS_CERTIFICATE_REVOKED, "revoked"},
                       {G_TLS_CERTIFICATE_INSECURE, "insecure"},
                       {G_TLS_CERTIFICATE_GENERIC_ERROR, "generic-error"}};
    std::string s = "TLS certificate:";
    for (const auto& a : adlar)
        if (h & a.bayrak) s += std::string(" ") + a.ad;
    return s;
}

// An untrusted certificate ends the load; the page says so instead of the engine's.
gboolean sertifikaHatasi(WebKitWebView* gorunum, gchar* adres, GTlsCertificate*, GTlsCertificateFlags hatalar,
                         gpointer p) {
    if (!adres || !gomulu::dosya("hata.html")) return FALSE;
    hataSayfasiYukle(gorunum, static_cast<HataSayfasiIzi*>(p), adres, YuklemeHatasi::Sertifika,
                     sertifikaAyrintisi(hatalar));
    return TRUE;
}

}  // namespace

void yuklemeHatalariniKarsila(WebKitWebView* gorunum, HataSayfasiIzi* iz) {
    g_signal_connect(gorunum, "load-failed", G_CALLBACK(yuklenemedi), iz);
    g_signal_connect(gorunum, "load-failed-with-tls-errors", G_CALLBACK(sertifikaHatasi), iz);
}

}  // namespace zelka::platform
