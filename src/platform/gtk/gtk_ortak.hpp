#pragma once
// What the GTK backend's files share.
#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/platform.hpp"

namespace zelka::platform {

// The user's download folder (XDG_DOWNLOAD_DIR), else ~/Downloads.
fs::path indirmeKlasoru();

// The session's language as the session set it, before the program asked for Turkish texts
// ("en_US", "de"; empty for the C locale): see shell/dil.hpp.
std::string oturumunDili();

// Initialises GTK once, on the UI thread, the first time a window or dialog is needed.
void gtkGerekli();

// GTK sizes a window by its content: the client-side title bar and frame come on top.
// The frame is what a normal window's outer size has beyond its content. GTK also places
// a window by its content's corner, `kenar` pixels inside the outer corner on each axis.
struct Cerceve {
    int yatay = 0;
    int dikey = 0;
    int kenar = 0;
};

// Before the window is realized: its client-side title bar (kept in step with the window's
// title) and the frame's fixed geometry.
void pencereHazirla(GtkWindow* w);
// After it is realized, with the default size set: the frame as drawn on this screen.
Cerceve cerceveOlc(GtkWindow* w);
// Moves the window so that its outer corner is at (x, y).
void pencereTasi(GtkWindow* w, int x, int y);
// Enters the window in the placement registry: the normal rectangle it is asked to appear
// in (until the window manager reports one) and its frame.
void pencereKaydet(GtkWindow* w, const Yerlesim& normal, Cerceve c);
// The frame recorded for the window; none for a window not in the registry.
Cerceve cercevesi(GtkWindow* w);

// An icon image of the given size from icon or picture file bytes; nullptr when unreadable.
GdkPixbuf* simgeResmi(const void* veri, std::size_t boyut, int piksel);

// Gives the window its big (256) and small (32) icon from icon or picture file bytes.
void simgeleriVer(GtkWindow* w, const void* veri, std::size_t boyut);

// A box: the icon of its kind (an icon-theme name), the text and the buttons in order; the
// default one has the focus, so Enter answers with it. Not yet shown. Without a parent it is
// modal for the program; with one it is that window's (see pencereSorusu).
struct KutuDugmesi {
    const char* etiket;
    int cevap;
};
GtkWidget* kutuOlustur(GtkWindow* ust, const std::string& baslik, const std::string& metin, const char* simge,
                       std::initializer_list<KutuDugmesi> dugmeler, int varsayilan);

// A question a window asks about its page (a download, a permission, the page's own dialogs,
// printing). It is not modal for the program: the window's title bar and the window manager
// can close the window whatever it asks, and closing answers it as no. The page takes no
// input while one is open. `cevap` is called once: with the box's response, or with
// GTK_RESPONSE_DELETE_EVENT when the box or its window goes without one.
void pencereSorusu(GtkWindow* pencere, GtkWidget* kutu, std::function<void(int)> cevap);
// The view that takes no input while the window asks something.
void soruGorunumu(GtkWindow* pencere, GtkWidget* gorunum);
// The window is going: every open question is answered as closed, before its page goes.
void pencereSorulariniKapat(GtkWindow* pencere);
// How many questions the window has open.
size_t acikSoruSayisi(GtkWindow* pencere);

}  // namespace zelka::platform
