// Window chrome and placement on GTK. GTK may only be touched on the UI thread, so the
// placement watcher reads a copy that window events keep up to date.
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/platform.hpp"

namespace zelka::platform {

namespace {

// Keeps a record of each registered window's placement behind a mutex, and carries out the window
// actions themselves. Window events write the records through normalKaydet, while yerlesimOku and
// pencereVar look only at the map and make no GTK calls. pencereKaydet has to come first for a
// window, because updates find an existing record and never create one. The remaining functions
// call GTK directly.
struct Kayit {
    Yerlesim yerlesim;
    bool tamEkran = false;
};

std::mutex kayitKilidi;
std::map<void*, Kayit> kayitlar;  // windows alive, by handle

void normalKaydet(GtkWindow* w) {
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    // Before the window is realized there is no GdkWindow to ask, so the record stays as it was.
    if (!g) return;
    const auto durum = gdk_window_get_state(g);
    int x = 0, y = 0, gen = 0, yuk = 0;
    gtk_window_get_position(w, &x, &y);
    gtk_window_get_size(w, &gen, &yuk);
    // GTK is queried before the lock is taken, so readers on other threads wait only for the map
    // update.
    std::lock_guard<std::mutex> k(kayitKilidi);
    auto it = kayitlar.find(w);
    if (it == kayitlar.end()) return;
    auto& y0 = it->second.yerlesim;
    it->second.tamEkran = durum & GDK_WINDOW_STATE_FULLSCREEN;
    // Minimised is tested first: a window that is both minimised and maximised is recorded as 2,
    // not 3.
    if (durum & GDK_WINDOW_STATE_ICONIFIED) y0.ShowCmd = 2;
    else if (durum & GDK_WINDOW_STATE_MAXIMIZED) y0.ShowCmd = 3;
    else y0.ShowCmd = 1;
    // Only an ordinary window's geometry is its normal rectangle.
    if (!(durum & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_ICONIFIED |
                   GDK_WINDOW_STATE_TILED))) {
        // Stored as edges, not as a size: a window at 100,50 measuring 800x600 becomes 100, 50,
        // 900, 650.
        y0 = Yerlesim{1, x, y, x + gen, y + yuk};
    }
}

const char* KOYU_CSS =
    "headerbar.zk-koyu{background:#0B1120;background-image:none;color:#E6EBF5;border:none;box-shadow:none;"
    "min-height:32px;padding:0 6px}"
    "headerbar.zk-koyu .title{color:#E6EBF5;font-weight:600}"
    "headerbar.zk-koyu button{color:#E6EBF5;background:transparent;border:none;box-shadow:none}"
    "headerbar.zk-koyu button:hover{background:rgba(230,235,245,.12)}"
    "headerbar.zk-koyu button.close:hover{background:#E11D2E}";

}  // namespace

// Called by the window shell for each window it makes, before the first show.
void pencereKaydet(GtkWindow* w) {
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        kayitlar[w];
    }
    auto guncelle = +[](GtkWidget* wd, GdkEvent*, gpointer) -> gboolean {
        normalKaydet(GTK_WINDOW(wd));
        // FALSE lets the event go on to GTK's other handlers.
        return FALSE;
    };
    g_signal_connect(w, "configure-event", G_CALLBACK(guncelle), nullptr);
    g_signal_connect(w, "window-state-event", G_CALLBACK(guncelle), nullptr);
    g_signal_connect(w, "destroy", G_CALLBACK(+[](GtkWidget* wd, gpointer) {
                         std::lock_guard<std::mutex> k(kayitKilidi);
                         // A later window may get the same address, so the record must go with its
                         // window.
                         kayitlar.erase(wd);
                     }),
                     nullptr);
    // A client-side title bar that the dark style can colour; GTK hides it in full screen.
    GtkWidget* cubuk = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(cubuk), TRUE);
    gtk_widget_show(cubuk);
    gtk_window_set_titlebar(w, cubuk);
}

bool pencereVar(void* p) {
    std::lock_guard<std::mutex> k(kayitKilidi);
    return kayitlar.contains(p);
}

std::optional<Yerlesim> yerlesimOku(void* p) {
    std::lock_guard<std::mutex> k(kayitKilidi);
    auto it = kayitlar.find(p);
    if (it == kayitlar.end()) return std::nullopt;
    // The copy is made while the lock is still held.
    return it->second.yerlesim;
}

bool yerlesimUygula(void* p, const Yerlesim& y) {
    auto* w = GTK_WINDOW(p);
    gtk_window_move(w, y.L, y.T);
    gtk_window_resize(w, y.R - y.L, y.B - y.T);
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        // The normal rectangle is recorded before maximising, since the events of a maximised
        // window change ShowCmd but leave the rectangle alone.
        if (auto it = kayitlar.find(p); it != kayitlar.end()) it->second.yerlesim = Yerlesim{1, y.L, y.T, y.R, y.B};
    }
    if (y.ShowCmd == 3) gtk_window_maximize(w);
    gtk_widget_show(GTK_WIDGET(w));
    return true;
}

bool monitorVar(int32_t L, int32_t T, int32_t R, int32_t B) {
    GdkDisplay* d = gdk_display_get_default();
    if (!d) return false;
    const int n = gdk_display_get_n_monitors(d);
    for (int i = 0; i < n; ++i) {
        GdkRectangle r;
        gdk_monitor_get_geometry(gdk_display_get_monitor(d, i), &r);
        // Strict comparisons demand a real overlap: on a monitor spanning 0 to 1920, a rectangle
        // starting at L=1920 only touches the edge and does not count.
        if (L < r.x + r.width && R > r.x && T < r.y + r.height && B > r.y) return true;
    }
    return false;
}

bool tamEkranGir(void* p) {
    auto* w = GTK_WINDOW(p);
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    GdkDisplay* d = gdk_display_get_default();
    if (!g || !d) return false;
    GdkMonitor* m = gdk_display_get_monitor_at_window(d, g);
    if (!m) return false;
    GdkScreen* ekran = gtk_widget_get_screen(GTK_WIDGET(w));
    int no = 0;
    // GTK wants the monitor's index here, not its pointer, hence the search.
    for (int i = 0; i < gdk_display_get_n_monitors(d); ++i)
        if (gdk_display_get_monitor(d, i) == m) no = i;
    gtk_window_fullscreen_on_monitor(w, ekran, no);
    // True means the request was made; the window manager answers later through a
    // window-state-event.
    return true;
}

void tamEkranCik(void* p) { gtk_window_unfullscreen(GTK_WINDOW(p)); }

void koyuBaslik(void* p) {
    // The provider serves the whole screen, so it is added once; later calls only add the class.
    static GtkCssProvider* css = [] {
        GtkCssProvider* c = gtk_css_provider_new();
        gtk_css_provider_load_from_data(c, KOYU_CSS, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(c),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return c;
    }();
    (void)css;
    if (GtkWidget* cubuk = gtk_window_get_titlebar(GTK_WINDOW(p)))
        gtk_style_context_add_class(gtk_widget_get_style_context(cubuk), "zk-koyu");
}

void simgeYukle(void* p, const fs::path& ico) {
    GError* err = nullptr;
    if (GdkPixbuf* pb = gdk_pixbuf_new_from_file(ico.c_str(), &err)) {
        gtk_window_set_icon(GTK_WINDOW(p), pb);
        // The window holds its own reference to the icon, so this one is released.
        g_object_unref(pb);
    }
    if (err) g_error_free(err);
}

void kucult(void* p) { gtk_window_iconify(GTK_WINDOW(p)); }

}  // namespace zelka::platform
