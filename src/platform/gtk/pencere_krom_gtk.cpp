// Window chrome and placement on GTK. GTK may only be touched on the UI thread, so the
// placement watcher reads a copy that window events keep up to date.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"

namespace zelka::platform {

namespace {

struct Kayit {
    Yerlesim yerlesim;
    Cerceve cerceve;
    std::thread::id ui;     // the thread that may touch the window
    guint zamanlayici = 0;  // a pending look at the window after its events settle
    // Leaving full screen: the placement from before it, to be given back. Window managers
    // bring a window back where they please (openbox: the top-left corner); until the window
    // is where it was, what it passes through is not recorded.
    std::optional<Yerlesim> geriDonus;
    int geriDonusDenemesi = 0;
};

std::mutex kayitKilidi;
std::map<void*, Kayit> kayitlar;  // windows alive, by handle

// The state, and for an ordinary window its geometry as the normal rectangle. Maximised
// and minimised windows keep the rectangle they will return to; a minimised window comes
// back maximised when it was maximised before (window managers need not say so while it is
// minimised).
void kayitGuncelle(Kayit& kayit, GdkWindowState durum, const Yerlesim& simdi) {
    auto& y0 = kayit.yerlesim;
    if (durum & GDK_WINDOW_STATE_ICONIFIED) {
        y0.BuyukDoner = (durum & GDK_WINDOW_STATE_MAXIMIZED) || y0.ShowCmd == 3 || (y0.ShowCmd == 2 && y0.BuyukDoner);
        y0.ShowCmd = 2;
    } else {
        y0.ShowCmd = (durum & GDK_WINDOW_STATE_MAXIMIZED) ? 3 : 1;
        y0.BuyukDoner = false;
    }
    if (!(durum & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_TILED |
                   GDK_WINDOW_STATE_WITHDRAWN)))
        y0 = simdi;
}

// Where the window has to go back to after full screen, once the window manager has let it
// go; nothing when it is there (or has had its tries). Called with the registry locked.
// Whether the window is back where it was before full screen; if so, the return is over and
// what comes after is the user's own. Called with the registry locked.
bool geriDondu(Kayit& kayit, GdkWindowState durum, const Yerlesim& simdi) {
    if (!kayit.geriDonus || (durum & GDK_WINDOW_STATE_FULLSCREEN)) return false;
    const Yerlesim hedef = *kayit.geriDonus;
    const bool buyuk = durum & GDK_WINDOW_STATE_MAXIMIZED;
    const bool yerinde = hedef.ShowCmd == 3 ? buyuk
                                            : !buyuk && simdi.L == hedef.L && simdi.T == hedef.T &&
                                                  simdi.R == hedef.R && simdi.B == hedef.B;
    if (!yerinde) return false;
    kayit.geriDonus.reset();
    kayit.yerlesim = hedef;
    return true;
}

std::optional<Yerlesim> geriDonusHedefi(Kayit& kayit, GdkWindowState durum, const Yerlesim& simdi) {
    if (!kayit.geriDonus || geriDondu(kayit, durum, simdi)) return std::nullopt;
    const Yerlesim hedef = *kayit.geriDonus;
    // A window manager that will not place it gets a few tries, not a loop.
    constexpr int EN_COK_DENEME = 5;
    if (++kayit.geriDonusDenemesi > EN_COK_DENEME) {
        kayit.geriDonus.reset();
        kayit.yerlesim = hedef;
        return std::nullopt;
    }
    return hedef;
}

void yerlestir(GtkWindow* w, const Yerlesim& hedef, bool buyuk, Cerceve c) {
    if (hedef.ShowCmd == 3) {
        gtk_window_maximize(w);
        return;
    }
    if (buyuk) gtk_window_unmaximize(w);
    // A rectangle read from a file may span the whole 32-bit range: measured in a wider type.
    const auto olcu = [](int64_t a, int64_t b, int cerceve) {
        return static_cast<int>(std::clamp<int64_t>(b - a - cerceve, 1, std::numeric_limits<int>::max()));
    };
    const auto konum = [](int64_t a, int kenar) {
        return static_cast<int>(
            std::clamp<int64_t>(a + kenar, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    gtk_window_move(w, konum(hedef.L, c.kenar), konum(hedef.T, c.kenar));
    gtk_window_resize(w, olcu(hedef.L, hedef.R, c.yatay), olcu(hedef.T, hedef.B, c.dikey));
}

// Reads the window's state and geometry into its record; a full-screen window keeps the
// placement from before, to which it goes back when it leaves.
// The window's state and outer rectangle as the window manager has it now.
struct Anlik {
    GdkWindowState durum;
    int x, y, gen, yuk;
    Yerlesim yerlesim(Cerceve c) const {
        return {1, x - c.kenar, y - c.kenar, x - c.kenar + gen + c.yatay, y - c.kenar + yuk + c.dikey};
    }
};

std::optional<Anlik> anlik(GtkWindow* w) {
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    if (!g) return std::nullopt;
    Anlik a{gdk_window_get_state(g), 0, 0, 0, 0};
    gtk_window_get_position(w, &a.x, &a.y);
    gtk_window_get_size(w, &a.gen, &a.yuk);
    return a;
}

// `oncekiDurum`: the state the window was in when its last events came, when it has just
// left that state (a move and then at once a minimise: the move is the normal window's).
void durumuOku(GtkWindow* w, std::optional<GdkWindowState> oncekiDurum = std::nullopt) {
    const auto a = anlik(w);
    if (!a) return;
    const auto durum = oncekiDurum.value_or(a->durum);
    std::optional<Yerlesim> hedef;
    Cerceve c;
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        auto it = kayitlar.find(w);
        if (it == kayitlar.end()) return;
        if (durum & GDK_WINDOW_STATE_FULLSCREEN) return;  // the placement from before full screen stays
        c = it->second.cerceve;
        const Yerlesim simdi = a->yerlesim(c);
        hedef = geriDonusHedefi(it->second, durum, simdi);
        if (!hedef) kayitGuncelle(it->second, durum, simdi);
    }
    if (hedef) yerlestir(w, *hedef, durum & GDK_WINDOW_STATE_MAXIMIZED, c);
}

// Window managers report a new size and a new state in separate events, in either order;
// looking a moment after the last one keeps a maximised size out of the normal rectangle.
// The return from full screen ends at the event that shows the window in place, not a
// moment later: a change the user makes right after it is theirs to keep.
gboolean olaylarYatisti(gpointer p) {
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        if (auto it = kayitlar.find(p); it != kayitlar.end()) it->second.zamanlayici = 0;
    }
    durumuOku(GTK_WINDOW(p));
    return G_SOURCE_REMOVE;
}

// Takes in now what the events still waiting for their moment said, in the state given (by
// default the window's own). UI thread only.
void bekleyeniOku(void* p, std::optional<GdkWindowState> oncekiDurum = std::nullopt) {
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        auto it = kayitlar.find(p);
        if (it == kayitlar.end() || !it->second.zamanlayici) return;
        g_source_remove(it->second.zamanlayici);
        it->second.zamanlayici = 0;
    }
    durumuOku(GTK_WINDOW(p), oncekiDurum);
}

gboolean olayGeldi(GtkWidget* wd, GdkEvent* e, gpointer) {
    // A minimised window's rectangle is not recorded: a move just before is the normal
    // window's, and is taken in before the new state hides it. (Full screen is different:
    // its new size comes before its new state, and its placement is read before it starts.)
    if (e->type == GDK_WINDOW_STATE) {
        const GdkEventWindowState& d = e->window_state;
        if (d.changed_mask & d.new_window_state & GDK_WINDOW_STATE_ICONIFIED)
            bekleyeniOku(wd, GdkWindowState(d.new_window_state ^ d.changed_mask));
    }
    const auto a = anlik(GTK_WINDOW(wd));
    std::lock_guard<std::mutex> k(kayitKilidi);
    auto it = kayitlar.find(wd);
    if (it == kayitlar.end()) return FALSE;
    if (a) geriDondu(it->second, a->durum, a->yerlesim(it->second.cerceve));
    if (it->second.zamanlayici) g_source_remove(it->second.zamanlayici);
    it->second.zamanlayici = g_timeout_add(150, olaylarYatisti, wd);
    return FALSE;
}

// The frame's geometry, the same for every window of the shell, so that the dark colours
// that come later change no size: a compact title bar and, without a compositor, a solid
// band of 4 px plus a 1 px line to grab for resizing.
const char* CERCEVE_CSS =
    "window.zk-pencere.solid-csd decoration{margin:0;padding:4px;border-width:1px;border-style:solid;"
    "border-radius:0}"
    "window.zk-pencere.maximized decoration,window.zk-pencere.fullscreen decoration,"
    "window.zk-pencere.tiled decoration{padding:0;border-width:0}"
    "window.zk-pencere headerbar{min-height:32px;padding:0 0 0 8px;margin:0;border-width:0;border-radius:0}"
    "window.zk-pencere headerbar button.titlebutton{min-width:46px;min-height:32px;margin:0;padding:0;"
    "border-width:0;border-radius:0}"
    "window.zk-pencere headerbar image.titlebutton.icon{margin:0 6px 0 0}";

// The dark title bar and frame in the pages' colours (#0B1120 and #E6EBF5). Without a
// compositor GTK draws the frame as a solid band that would otherwise stay light.
const char* KOYU_CSS =
    "window.zk-koyu{background-color:#0B1120}"
    "window.zk-koyu decoration{box-shadow:0 0 0 1px #1E293B}"
    "window.zk-koyu.solid-csd decoration{background-color:#0B1120;border-color:#1E293B;box-shadow:none}"
    "window.zk-koyu.maximized decoration,window.zk-koyu.fullscreen decoration{box-shadow:none}"
    "headerbar.zk-koyu{background:#0B1120;background-image:none;color:#E6EBF5;box-shadow:none}"
    "headerbar.zk-koyu:backdrop{background:#0B1120;color:#9AA4B8}"
    "headerbar.zk-koyu .title{color:#E6EBF5;font-weight:normal;text-shadow:none}"
    "headerbar.zk-koyu:backdrop .title{color:#9AA4B8}"
    "headerbar.zk-koyu button.titlebutton{color:#E6EBF5;background:transparent;box-shadow:none;"
    "text-shadow:none;-gtk-icon-shadow:none}"
    "headerbar.zk-koyu:backdrop button.titlebutton{color:#9AA4B8}"
    "headerbar.zk-koyu button.titlebutton:hover{background:rgba(230,235,245,.12)}"
    "headerbar.zk-koyu button.titlebutton.close:hover{background:#C42B1C;color:#FFFFFF}"
    "headerbar.zk-koyu separator{background:transparent}";

void stilEkle(const char* css) {
    GtkCssProvider* c = gtk_css_provider_new();
    gtk_css_provider_load_from_data(c, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(c),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(c);
}

}  // namespace

void pencereHazirla(GtkWindow* w) {
    static const bool stil = [] {
        stilEkle(CERCEVE_CSS);
        return true;
    }();
    (void)stil;
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(w)), "zk-pencere");
    // A client-side title bar that the dark style can colour; GTK hides it in full screen.
    // The icon sits at its left and the buttons at its right, as on Windows.
    GtkWidget* cubuk = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(cubuk), TRUE);
    gtk_header_bar_set_decoration_layout(GTK_HEADER_BAR(cubuk), "icon:minimize,maximize,close");
    gtk_header_bar_set_title(GTK_HEADER_BAR(cubuk), gtk_window_get_title(w));
    // GTK copies the bar's title to the window, not the other way round; the comparison
    // keeps the two copies from echoing each other.
    g_signal_connect(w, "notify::title", G_CALLBACK(+[](GObject* o, GParamSpec*, gpointer c) {
                         const char* t = gtk_window_get_title(GTK_WINDOW(o));
                         if (g_strcmp0(t, gtk_header_bar_get_title(GTK_HEADER_BAR(c))) != 0)
                             gtk_header_bar_set_title(GTK_HEADER_BAR(c), t);
                     }),
                     cubuk);
    gtk_widget_show(cubuk);
    gtk_window_set_titlebar(w, cubuk);
}

Cerceve cerceveOlc(GtkWindow* w) {
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    if (!g) return {};
    int gen = 0, yuk = 0;
    gtk_window_get_default_size(w, &gen, &yuk);
    // With a compositor the frame's shadow lies outside what the user sees as the window;
    // GTK tells the window manager its extent in _GTK_FRAME_EXTENTS (left, right, top, bottom).
    long golge[4] = {0, 0, 0, 0};
    GdkAtom tur;
    gint bicim = 0, uzunluk = 0;
    guchar* veri = nullptr;
    if (gdk_property_get(g, gdk_atom_intern_static_string("_GTK_FRAME_EXTENTS"),
                         gdk_atom_intern_static_string("CARDINAL"), 0, 4 * sizeof(long), FALSE, &tur, &bicim, &uzunluk,
                         &veri)) {
        if (bicim == 32 && uzunluk >= static_cast<gint>(4 * sizeof(long)))
            for (int i = 0; i < 4; ++i) golge[i] = reinterpret_cast<long*>(veri)[i];
        g_free(veri);
    }
    Cerceve c;
    c.yatay = gdk_window_get_width(g) - gen - static_cast<int>(golge[0] + golge[1]);
    c.dikey = gdk_window_get_height(g) - yuk - static_cast<int>(golge[2] + golge[3]);
    if (c.yatay < 0) c.yatay = 0;
    if (c.dikey < 0) c.dikey = 0;
    // The visible frame is as wide on every side; GTK counts it as part of the shadow.
    c.kenar = c.yatay / 2;
    return c;
}

namespace {

// X keeps positions and sizes in 16 bits; a placement file may hold any 32-bit rectangle.
int konumSiniri(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int boyutSiniri(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 1, INT16_MAX)); }

}  // namespace

void pencereTasi(GtkWindow* w, int x, int y) {
    const Cerceve c = cercevesi(w);
    gtk_window_move(w, konumSiniri(int64_t{x} + c.kenar), konumSiniri(int64_t{y} + c.kenar));
}

void pencereKaydet(GtkWindow* w, const Yerlesim& normal, Cerceve c) {
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        Kayit kayit;
        kayit.yerlesim = normal;
        kayit.cerceve = c;
        kayit.ui = std::this_thread::get_id();
        kayitlar[w] = kayit;
    }
    g_signal_connect(w, "configure-event", G_CALLBACK(olayGeldi), nullptr);
    g_signal_connect(w, "window-state-event", G_CALLBACK(olayGeldi), nullptr);
    g_signal_connect(w, "destroy", G_CALLBACK(+[](GtkWidget* wd, gpointer) {
                         std::lock_guard<std::mutex> k(kayitKilidi);
                         auto it = kayitlar.find(wd);
                         if (it == kayitlar.end()) return;
                         if (it->second.zamanlayici) g_source_remove(it->second.zamanlayici);
                         kayitlar.erase(it);
                     }),
                     nullptr);
}

Cerceve cercevesi(GtkWindow* w) {
    std::lock_guard<std::mutex> k(kayitKilidi);
    auto it = kayitlar.find(w);
    return it == kayitlar.end() ? Cerceve{} : it->second.cerceve;
}

bool pencereVar(void* p) {
    std::lock_guard<std::mutex> k(kayitKilidi);
    return kayitlar.contains(p);
}

std::optional<Yerlesim> yerlesimOku(void* p) {
    // Asked on the window's own thread (entering full screen, closing), the answer includes
    // what the latest events said rather than waiting for them to settle.
    bool uiMi = false;
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        auto it = kayitlar.find(p);
        uiMi = it != kayitlar.end() && it->second.ui == std::this_thread::get_id();
    }
    if (uiMi) bekleyeniOku(p);
    std::lock_guard<std::mutex> k(kayitKilidi);
    auto it = kayitlar.find(p);
    if (it == kayitlar.end()) return std::nullopt;
    return it->second.yerlesim;
}

bool yerlesimUygula(void* p, const Yerlesim& y) {
    auto* w = GTK_WINDOW(p);
    const Cerceve c = cercevesi(w);
    pencereTasi(w, y.L, y.T);
    gtk_window_resize(w, boyutSiniri(int64_t{y.R} - y.L - c.yatay), boyutSiniri(int64_t{y.B} - y.T - c.dikey));
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        if (auto it = kayitlar.find(p); it != kayitlar.end())
            it->second.yerlesim = Yerlesim{y.ShowCmd == 3 ? 3u : 1u, y.L, y.T, y.R, y.B};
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
        if (L < r.x + r.width && R > r.x && T < r.y + r.height && B > r.y) return true;
    }
    return false;
}

bool tamEkranGir(void* p) {
    if (!pencereVar(p)) return false;
    auto* w = GTK_WINDOW(p);
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    GdkDisplay* d = gdk_display_get_default();
    if (!g || !d) return false;
    GdkMonitor* m = gdk_display_get_monitor_at_window(d, g);
    if (!m) return false;
    int no = -1;
    for (int i = 0; i < gdk_display_get_n_monitors(d); ++i)
        if (gdk_display_get_monitor(d, i) == m) no = i;
    if (no < 0) return false;
    gtk_window_fullscreen_on_monitor(w, gtk_widget_get_screen(GTK_WIDGET(w)), no);
    return true;
}

// Actions queued before the window closed may run after it: a window that is gone is left alone.
// The placement to come back to is the one recorded before full screen (maximised or the
// normal rectangle); the window events that follow put the window there.
void tamEkranCik(void* p) {
    {
        std::lock_guard<std::mutex> k(kayitKilidi);
        auto it = kayitlar.find(p);
        if (it == kayitlar.end()) return;
        it->second.geriDonus = it->second.yerlesim;
        it->second.geriDonusDenemesi = 0;
    }
    gtk_window_unfullscreen(GTK_WINDOW(p));
}

void koyuBaslik(void* p) {
    if (!pencereVar(p)) return;
    static const bool stil = [] {
        stilEkle(KOYU_CSS);
        return true;
    }();
    (void)stil;
    auto* w = GTK_WINDOW(p);
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(w)), "zk-koyu");
    if (GtkWidget* cubuk = gtk_window_get_titlebar(w))
        gtk_style_context_add_class(gtk_widget_get_style_context(cubuk), "zk-koyu");
}

namespace {

GdkPixbuf* resimYukle(const guchar* veri, std::size_t boyut) {
    GdkPixbufLoader* y = gdk_pixbuf_loader_new();
    GdkPixbuf* pb = nullptr;
    if (gdk_pixbuf_loader_write(y, veri, boyut, nullptr) && gdk_pixbuf_loader_close(y, nullptr)) {
        if (GdkPixbuf* r = gdk_pixbuf_loader_get_pixbuf(y)) pb = GDK_PIXBUF(g_object_ref(r));
    } else {
        gdk_pixbuf_loader_close(y, nullptr);
    }
    g_object_unref(y);
    return pb;
}

uint32_t oku32(const guchar* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The image of an icon file to draw at the given size: its smallest PNG-coded image at
// least that large (the icon set keeps 64 px and up as PNG). GdkPixbuf's own icon reader
// takes the largest image and cannot read PNG-coded ones, so it is not asked.
const guchar* icoGoruntusu(const guchar* v, std::size_t n, int piksel, std::size_t* uzunluk) {
    if (n < 6 || v[0] || v[1] || v[2] != 1 || v[3]) return nullptr;
    const std::size_t adet = v[4] | (v[5] << 8);
    const guchar* secilen = nullptr;
    int secilenBoyut = 0;
    for (std::size_t i = 0; i < adet && 6 + 16 * (i + 1) <= n; ++i) {
        const guchar* g = v + 6 + 16 * i;
        const int b = g[0] ? g[0] : 256;
        const uint32_t u = oku32(g + 8), o = oku32(g + 12);
        if (o >= n || u > n - o || u < 8 || std::memcmp(v + o, "\x89PNG", 4) != 0) continue;
        const bool daha = !secilen || (b >= piksel && (secilenBoyut < piksel || b < secilenBoyut)) ||
                          (b < piksel && secilenBoyut < piksel && b > secilenBoyut);
        if (daha) {
            secilen = v + o;
            secilenBoyut = b;
            *uzunluk = u;
        }
    }
    return secilen;
}

}  // namespace

GdkPixbuf* simgeResmi(const void* veri, std::size_t boyut, int piksel) {
    const auto* v = static_cast<const guchar*>(veri);
    std::size_t u = 0;
    const guchar* png = icoGoruntusu(v, boyut, piksel, &u);
    GdkPixbuf* pb = png ? resimYukle(png, u) : resimYukle(v, boyut);
    if (!pb) return nullptr;
    if (gdk_pixbuf_get_width(pb) == piksel && gdk_pixbuf_get_height(pb) == piksel) return pb;
    GdkPixbuf* olcekli = gdk_pixbuf_scale_simple(pb, piksel, piksel, GDK_INTERP_HYPER);
    g_object_unref(pb);
    return olcekli;
}

void simgeleriVer(GtkWindow* w, const void* veri, std::size_t boyut) {
    GList* liste = nullptr;
    for (int piksel : {256, 32})
        if (GdkPixbuf* pb = simgeResmi(veri, boyut, piksel)) liste = g_list_append(liste, pb);
    if (!liste) return;  // an unreadable file leaves the icons as they were
    gtk_window_set_icon_list(w, liste);
    g_list_free_full(liste, g_object_unref);
}

void simgeYukle(void* p, const fs::path& ico) {
    if (!pencereVar(p)) return;
    std::ifstream in(ico, std::ios::binary);
    if (!in) return;
    const std::string baytlar{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    simgeleriVer(GTK_WINDOW(p), baytlar.data(), baytlar.size());
}

void kucult(void* p) {
    if (pencereVar(p)) gtk_window_iconify(GTK_WINDOW(p));
}

}  // namespace zelka::platform
