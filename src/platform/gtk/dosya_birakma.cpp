// Files dropped from a file manager. The engine no longer shows a page the files of a drop
// (it hands over the address only, so that a page's own drag cannot name a file to read), so
// the window reads them itself and gives its own embedded page a drop event carrying them,
// at the point of the drop, after the engine's own drop event. Web pages get nothing more.
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/gorunum_ek.hpp"
#include "shell/kopru.hpp"

namespace zelka::platform {

namespace {

// Far above any list a page reads, below what would stall the page; a larger file is left out.
constexpr gsize EN_BUYUK_DOSYA = gsize{16} * 1024 * 1024;
constexpr size_t EN_COK_DOSYA = 16;

struct Birakma {
    std::function<bool()> alir;
    GdkDragContext* birakilan = nullptr;  // the drag that was dropped, until its files came
    GdkDragContext* verili = nullptr;     // the drag whose files are in `yollar`
    std::vector<std::string> yollar;
    int x = 0, y = 0;
};

// The page's script: the files as File objects in a DataTransfer, dispatched as a drop on
// what is under the point (CSS pixels).
std::string betik(const std::vector<std::pair<std::string, std::string>>& dosyalar, double x, double y) {
    std::string liste = "[";
    for (const auto& [ad, icerik] : dosyalar) {
        gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(icerik.data()), icerik.size());
        if (liste.size() > 1) liste += ',';
        liste += "[" + kopru::kodla(kopru::json(ad)) + ",\"" + b64 + "\"]";
        g_free(b64);
    }
    liste += "]";
    const std::string nx = std::to_string(std::lround(x)), ny = std::to_string(std::lround(y));
    return "(function(){var dt=new DataTransfer();" + liste +
           ".forEach(function(d){var s=atob(d[1]),b=new Uint8Array(s.length);"
           "for(var i=0;i<s.length;i++)b[i]=s.charCodeAt(i);dt.items.add(new File([b],d[0]));});"
           "var h=document.elementFromPoint(" +
           nx + "," + ny +
           ")||document.body||document.documentElement;"
           "if(h)h.dispatchEvent(new DragEvent('drop',{bubbles:true,cancelable:true,composed:true,dataTransfer:dt,"
           "clientX:" +
           nx + ",clientY:" + ny + "}));})()";
}

void teslimEt(WebKitWebView* gorunum, Birakma* b) {
    if (!b->birakilan || b->birakilan != b->verili) return;
    b->birakilan = nullptr;
    std::vector<std::pair<std::string, std::string>> dosyalar;
    for (const auto& yol : b->yollar) {
        if (dosyalar.size() == EN_COK_DOSYA) break;
        if (!g_file_test(yol.c_str(), G_FILE_TEST_IS_REGULAR)) continue;
        gchar* icerik = nullptr;
        gsize n = 0;
        GStatBuf st;
        if (g_stat(yol.c_str(), &st) != 0 || static_cast<gsize>(st.st_size) > EN_BUYUK_DOSYA) continue;
        if (!g_file_get_contents(yol.c_str(), &icerik, &n, nullptr)) continue;
        gchar* ad = g_path_get_basename(yol.c_str());
        gchar* adUtf8 = g_filename_display_name(ad);
        dosyalar.emplace_back(adUtf8, std::string(icerik, n));
        g_free(adUtf8);
        g_free(ad);
        g_free(icerik);
    }
    b->yollar.clear();
    b->verili = nullptr;
    if (dosyalar.empty() || !b->alir()) return;
    const double olcek = webkit_web_view_get_zoom_level(gorunum);
    const std::string s = betik(dosyalar, b->x / (olcek > 0 ? olcek : 1), b->y / (olcek > 0 ? olcek : 1));
    webkit_web_view_evaluate_javascript(gorunum, s.data(), static_cast<gssize>(s.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

// After the engine's own handlers: the page has had the engine's drop event first.
void sonraTeslimEt(WebKitWebView* gorunum) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer p) -> gboolean {
            auto* g = WEBKIT_WEB_VIEW(p);
            if (auto* b = static_cast<Birakma*>(g_object_get_data(G_OBJECT(g), "zk-birakma"))) teslimEt(g, b);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(gorunum), g_object_unref);
}

}  // namespace

void dosyaBirakmaKur(WebKitWebView* gorunum, std::function<bool()> alir) {
    auto* b = new Birakma;
    b->alir = std::move(alir);
    g_object_set_data_full(
        G_OBJECT(gorunum), "zk-birakma", b, +[](gpointer p) { delete static_cast<Birakma*>(p); });
    g_signal_connect(gorunum, "drag-data-received",
                     G_CALLBACK(+[](GtkWidget* w, GdkDragContext* baglam, gint, gint, GtkSelectionData* veri, guint,
                                    guint, gpointer p) {
                         auto* b = static_cast<Birakma*>(p);
                         gchar* tur = gdk_atom_name(gtk_selection_data_get_target(veri));
                         const bool liste = tur && std::string(tur) == "text/uri-list";
                         g_free(tur);
                         if (!liste) return;
                         b->yollar.clear();
                         b->verili = baglam;
                         gchar** adresler = gtk_selection_data_get_uris(veri);
                         for (gchar** a = adresler; a && *a; ++a) {
                             gchar* yol = g_filename_from_uri(*a, nullptr, nullptr);
                             if (yol) b->yollar.emplace_back(yol);
                             g_free(yol);
                         }
                         g_strfreev(adresler);
                         sonraTeslimEt(WEBKIT_WEB_VIEW(w));
                     }),
                     b);
    g_signal_connect(
        gorunum, "drag-drop",
        G_CALLBACK(+[](GtkWidget* w, GdkDragContext* baglam, gint x, gint y, guint, gpointer p) -> gboolean {
            auto* b = static_cast<Birakma*>(p);
            b->birakilan = baglam;
            b->x = x;
            b->y = y;
            sonraTeslimEt(WEBKIT_WEB_VIEW(w));
            return FALSE;  // the engine goes on with its own drop
        }),
        b);
}

}  // namespace zelka::platform
