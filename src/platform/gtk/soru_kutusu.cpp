// Questions a window asks about its page. A modal box would take every other window of the
// program out of reach, its own among them: neither its title bar's close button nor the
// window manager's close request would get through, and a page asking again and again would
// hold the window until the process was killed. These boxes belong to their window instead:
// above it, closed with it (answering no), and while one is open the page gets no input.
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gtk/gtk_ortak.hpp"

namespace zelka::platform {

namespace {

struct Sorular {
    GtkWidget* gorunum = nullptr;
    std::vector<GtkWidget*> kutular;
};

struct Soru {
    GtkWindow* pencere;
    std::function<void(int)> cevap;
};

Sorular& sorulari(GtkWindow* w) {
    auto* s = static_cast<Sorular*>(g_object_get_data(G_OBJECT(w), "zk-sorular"));
    if (!s) {
        s = new Sorular;
        g_object_set_data_full(
            G_OBJECT(w), "zk-sorular", s, +[](gpointer p) { delete static_cast<Sorular*>(p); });
    }
    return *s;
}

void girdiyiAyarla(Sorular& s) {
    if (!s.gorunum) return;
    const bool acik = s.kutular.empty();
    if (gtk_widget_get_sensitive(s.gorunum) == acik) return;
    gtk_widget_set_sensitive(s.gorunum, acik);
    // A view made insensitive lost the keyboard; the page gets it back with its input, or
    // the next keys would go nowhere until the user clicked into it.
    if (acik) gtk_widget_grab_focus(s.gorunum);
}

// Answers once: the first of the response and the box's end.
void cevapla(Soru* soru, int cevap) {
    if (!soru->cevap) return;
    auto f = std::move(soru->cevap);
    soru->cevap = nullptr;
    f(cevap);
}

}  // namespace

void soruGorunumu(GtkWindow* pencere, GtkWidget* gorunum) {
    Sorular& s = sorulari(pencere);
    s.gorunum = gorunum;
    girdiyiAyarla(s);
}

void pencereSorusu(GtkWindow* pencere, GtkWidget* kutu, std::function<void(int)> cevap) {
    Sorular& s = sorulari(pencere);
    gtk_window_set_modal(GTK_WINDOW(kutu), FALSE);
    gtk_window_set_transient_for(GTK_WINDOW(kutu), pencere);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(kutu), TRUE);
    s.kutular.push_back(kutu);
    girdiyiAyarla(s);

    auto* soru = new Soru{pencere, std::move(cevap)};
    g_signal_connect(kutu, "response", G_CALLBACK(+[](GtkDialog* d, int r, gpointer p) {
                         cevapla(static_cast<Soru*>(p), r);
                         gtk_widget_destroy(GTK_WIDGET(d));
                     }),
                     soru);
    g_signal_connect(kutu, "destroy", G_CALLBACK(+[](GtkWidget* k, gpointer p) {
                         auto* soru = static_cast<Soru*>(p);
                         Sorular& s = sorulari(soru->pencere);
                         s.kutular.erase(std::remove(s.kutular.begin(), s.kutular.end(), k), s.kutular.end());
                         girdiyiAyarla(s);
                         cevapla(soru, GTK_RESPONSE_DELETE_EVENT);
                         delete soru;
                     }),
                     soru);
    gtk_widget_show(kutu);
    gtk_window_present(GTK_WINDOW(kutu));
}

void pencereSorulariniKapat(GtkWindow* pencere) {
    // Each box takes itself out of the list as it goes.
    const std::vector<GtkWidget*> kutular = sorulari(pencere).kutular;
    for (auto it = kutular.rbegin(); it != kutular.rend(); ++it) gtk_widget_destroy(*it);
}

size_t acikSoruSayisi(GtkWindow* pencere) { return sorulari(pencere).kutular.size(); }

}  // namespace zelka::platform
