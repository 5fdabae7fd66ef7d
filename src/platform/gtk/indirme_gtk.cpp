// Downloads. The question used to be modal for the whole program: a page starting one
// download after another kept the user answering, and the window could not be closed
// meanwhile. Now it is the window's own box; after a no the page asks nothing more of that
// site for a while (what it asks then is cancelled, with one diagnostic line), and closing
// the window answers no. A finished download is told in the window, with its file to open
// or show; a failed one says why.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "platform/gtk/gorunum_ek.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"
#include "shell/indirme.hpp"
#include "shell/soru_kapisi.hpp"
#include "shell/teshis.hpp"

namespace zelka::platform {

namespace {

constexpr auto RETTEN_SONRA = std::chrono::seconds(10);

struct Indirici {
    IndirmeBaglami b;
    SoruKapisi kapi{RETTEN_SONRA};
};

IndirmeHatasi neden(const GError* e) {
    if (!e) return IndirmeHatasi::Diger;
    if (g_error_matches(e, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_NETWORK)) return IndirmeHatasi::Ag;
    if (g_error_matches(e, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION)) return IndirmeHatasi::Hedef;
    if (e->domain == G_IO_ERROR) {
        switch (e->code) {
            case G_IO_ERROR_NO_SPACE:
            case G_IO_ERROR_PERMISSION_DENIED:
            case G_IO_ERROR_READ_ONLY:
            case G_IO_ERROR_NOT_DIRECTORY:
            case G_IO_ERROR_EXISTS:
                return IndirmeHatasi::Hedef;
            default:
                return IndirmeHatasi::Ag;
        }
    }
    return IndirmeHatasi::Ag;
}

// The name the file has, or was to have: its destination's, else what the site suggested.
std::string dosyaAdi(WebKitDownload* d) {
    if (const char* hedef = webkit_download_get_destination(d)) {
        gchar* yol = g_filename_from_uri(hedef, nullptr, nullptr);
        if (yol) {
            std::string ad = fs::path(yol).filename().string();
            g_free(yol);
            return ad;
        }
    }
    const auto* o = static_cast<const char*>(g_object_get_data(G_OBJECT(d), "zk-ad"));
    return o ? o : "indirilen-dosya";
}

gboolean hedefSor(WebKitDownload* d, gchar* onerilen, gpointer p) {
    auto* i = static_cast<Indirici*>(p);
    GtkWindow* w = i->b.pencere();
    const std::string ad = indirmeAdi(onerilen ? onerilen : "");
    g_object_set_data_full(G_OBJECT(d), "zk-ad", g_strdup(ad.c_str()), g_free);
    const char* adres = webkit_uri_request_get_uri(webkit_download_get_request(d));
    const std::string site = indirmeSitesi(adres ? adres : "");
    // The page asking and the site it asks for: a no to a frame's foreign file leaves the
    // page's own downloads to be asked.
    const std::string sayfa = i->b.sayfa() + " " + site;
    const auto karar = w ? i->kapi.iste(sayfa, SoruKapisi::Saat::now()) : SoruKapisi::Karar::Reddet;
    if (karar != SoruKapisi::Karar::Sor) {
        if (karar == SoruKapisi::Karar::ReddetYaz)
            teshis("download refused without asking: the page asked while a download question was open or less than " +
                   std::to_string(RETTEN_SONRA.count()) + " s after one was refused (" + i->b.sayfa() + ", " +
                   (site.empty() ? std::string("?") : site) + ")");
        g_object_set_data(G_OBJECT(d), "zk-sessiz", GINT_TO_POINTER(1));
        webkit_download_cancel(d);
        return TRUE;
    }
    const std::string baslik = i->b.ad().empty() ? std::string("ZELKA Masaüstü") : i->b.ad();
    GtkWidget* kutu = kutuOlustur(w, baslik, indirmeSorusu(site, ad), "dialog-question",
                                  {{"_Hayır", GTK_RESPONSE_NO}, {"_Evet", GTK_RESPONSE_YES}}, GTK_RESPONSE_YES);
    // The download waits for its destination until the user has answered.
    g_object_ref(d);
    pencereSorusu(w, kutu, [i, d, sayfa, onerilen = std::string(onerilen ? onerilen : "")](int cevap) {
        const bool evet = cevap == GTK_RESPONSE_YES;
        i->kapi.cevaplandi(sayfa, evet, SoruKapisi::Saat::now());
        gchar* uri = nullptr;
        if (evet) {
            const fs::path yol = indirmeHedefi(indirmeKlasoru(), onerilen);
            uri = g_filename_to_uri(yol.c_str(), nullptr, nullptr);
        }
        if (uri) {
            webkit_download_set_allow_overwrite(d, FALSE);
            webkit_download_set_destination(d, uri);
            g_free(uri);
        } else {
            g_object_set_data(G_OBJECT(d), "zk-sessiz", GINT_TO_POINTER(1));
            webkit_download_cancel(d);
        }
        g_object_unref(d);
    });
    return TRUE;
}

void basladi(WebKitWebContext*, WebKitDownload* d, gpointer p) {
    auto* i = static_cast<Indirici*>(p);
    const char* adres = webkit_uri_request_get_uri(webkit_download_get_request(d));
    if (i->b.basladi) i->b.basladi(d, adres ? adres : "");
    g_signal_connect(d, "decide-destination", G_CALLBACK(hedefSor), i);
    g_signal_connect(d, "failed", G_CALLBACK(+[](WebKitDownload* d, GError* e, gpointer p) {
                         g_object_set_data(G_OBJECT(d), "zk-basarisiz", GINT_TO_POINTER(1));
                         // Refused ones, by the user or without asking, need no notice.
                         if (g_object_get_data(G_OBJECT(d), "zk-sessiz") ||
                             g_error_matches(e, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
                             return;
                         auto* i = static_cast<Indirici*>(p);
                         teshis(std::string("download failed: ") + (e && e->message ? e->message : "?"));
                         if (i->b.bildir && i->b.pencere()) i->b.bildir(indirmeHatasiMetni(dosyaAdi(d), neden(e)), "");
                     }),
                     i);
    g_signal_connect(d, "finished", G_CALLBACK(+[](WebKitDownload* d, gpointer p) {
                         if (g_object_get_data(G_OBJECT(d), "zk-basarisiz")) return;
                         auto* i = static_cast<Indirici*>(p);
                         const char* hedef = webkit_download_get_destination(d);
                         gchar* yol = hedef ? g_filename_from_uri(hedef, nullptr, nullptr) : nullptr;
                         if (!yol) return;
                         if (i->b.bildir) {
                             if (i->b.pencere()) i->b.bildir(indirmeBittiMetni(dosyaAdi(d)), yol);
                         } else {
                             dosyaGoster(yol);
                         }
                         g_free(yol);
                     }),
                     i);
}

}  // namespace

void indirmeleriKarsila(WebKitWebContext* baglam, IndirmeBaglami b) {
    auto* i = new Indirici{std::move(b)};
    g_signal_connect_data(
        baglam, "download-started", G_CALLBACK(basladi), i,
        +[](gpointer p, GClosure*) { delete static_cast<Indirici*>(p); }, GConnectFlags(0));
}

}  // namespace zelka::platform
