// A page's permission request (location, camera, notifications, ...) becomes a question to
// the user naming the site and what it asks for. The answer holds for that site and that
// permission while the window is open, so a page asking again is not a new question.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/gorunum_ek.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "shell/izin.hpp"

namespace zelka::platform {

namespace {

std::map<std::pair<std::string, Izin>, bool> verilenler;

std::optional<Izin> izinTuru(WebKitPermissionRequest* r) {
    if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(r)) return Izin::Konum;
    if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(r)) return Izin::Bildirim;
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(r)) {
        auto* m = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(r);
        if (webkit_user_media_permission_is_for_display_device(m)) return Izin::EkranPaylasimi;
        const bool ses = webkit_user_media_permission_is_for_audio_device(m);
        const bool goruntu = webkit_user_media_permission_is_for_video_device(m);
        return ses && goruntu ? Izin::KameraVeMikrofon : goruntu ? Izin::Kamera : Izin::Mikrofon;
    }
    if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(r)) return Izin::FareKilidi;
    if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(r)) return Izin::AygitListesi;
    if (WEBKIT_IS_MEDIA_KEY_SYSTEM_PERMISSION_REQUEST(r)) return Izin::KorumaliIcerik;
    if (WEBKIT_IS_WEBSITE_DATA_ACCESS_PERMISSION_REQUEST(r)) return Izin::CerezErisimi;
    return std::nullopt;
}

void cevapla(WebKitPermissionRequest* r, bool evet) {
    if (evet) webkit_permission_request_allow(r);
    else webkit_permission_request_deny(r);
}

}  // namespace

// The host of an address; the address itself when it has none.
std::string siteAdi(const char* adres) {
    if (!adres) return {};
    std::string s = adres;
    if (GUri* u = g_uri_parse(adres, G_URI_FLAGS_NONE, nullptr)) {
        if (const char* h = g_uri_get_host(u); h && *h) s = h;
        g_uri_unref(u);
    }
    return s;
}

gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* r) {
    const auto izin = izinTuru(r);
    if (!izin) return FALSE;  // the engine's own answer, which refuses

    if (*izin == Izin::CerezErisimi) {
        auto* v = WEBKIT_WEBSITE_DATA_ACCESS_PERMISSION_REQUEST(r);
        const char* site = webkit_website_data_access_permission_request_get_requesting_domain(v);
        const char* ust = webkit_website_data_access_permission_request_get_current_domain(v);
        return izinSor(gorunum, r, *izin, site ? site : "", ust ? ust : "");
    }
    return izinSor(gorunum, r, *izin, siteAdi(webkit_web_view_get_uri(gorunum)), {});
}

gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* r, Izin izin, std::string site, std::string ustSite) {
    auto anahtar = std::make_pair(site + "\n" + ustSite, izin);
    if (auto it = verilenler.find(anahtar); it != verilenler.end()) {
        cevapla(r, it->second);
        return TRUE;
    }

    GtkWidget* ust = gtk_widget_get_toplevel(GTK_WIDGET(gorunum));
    if (!GTK_IS_WINDOW(ust)) {
        webkit_permission_request_deny(r);
        return TRUE;
    }
    // Refusing is the default: a key pressed for the page must not hand out a camera.
    GtkWidget* d = kutuOlustur(GTK_WINDOW(ust), "İzin isteği", izinSorusu(site, izin, ustSite), "dialog-question",
                               {{"_Engelle", GTK_RESPONSE_NO}, {"İzin _ver", GTK_RESPONSE_YES}}, GTK_RESPONSE_NO);
    auto* istek = WEBKIT_PERMISSION_REQUEST(g_object_ref(r));
    // A box closed without a choice (Escape, or the window going away) refuses this once and
    // is asked again next time.
    pencereSorusu(GTK_WINDOW(ust), d, [istek, anahtar = std::move(anahtar)](int cevap) {
        const bool evet = cevap == GTK_RESPONSE_YES;
        if (cevap == GTK_RESPONSE_YES || cevap == GTK_RESPONSE_NO) verilenler[anahtar] = evet;
        cevapla(istek, evet);
        g_object_unref(istek);
    });
    return TRUE;
}

}  // namespace zelka::platform
