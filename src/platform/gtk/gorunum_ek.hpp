#pragma once
// What the GTK backend's browser does beyond the shell's interface, each in its own file.
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/izin.hpp"
#include "shell/hata_sayfasi.hpp"

namespace zelka::platform {

// Answers a permission request other than the clipboard's with the user's choice; false for
// a request it leaves to the engine.
gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* istek);
// The host of an address; the address itself when it has none.
std::string siteAdi(const char* adres);

// The same question for a request whose kind and sites the caller knows better.
gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* istek, Izin izin, std::string site,
                 std::string ustSite);

// A page that cannot be loaded is replaced by the program's own error page at its address;
// `iz` learns where it stands (windows/hata_sayfasi.hpp).
void yuklemeHatalariniKarsila(WebKitWebView* gorunum, HataSayfasiIzi* iz);

// The bars of an application window (platform/gtk/pencere_cubuklari.cpp): the view is put
// into a layout under the foreign page's bar, with room for a notice over its corner.
struct Cubuklar;
struct CubukEylemleri {
    std::function<void()> geriDon;                           // the foreign bar's button
    std::function<void(const std::string&)> dosyaAc;         // the notice's "Aç"
    std::function<void(const std::string&)> klasordeGoster;  // the notice's "Klasörde göster"
};
Cubuklar* cubuklariKur(GtkWindow* pencere, GtkWidget* gorunum, CubukEylemleri eylemler);
void yabanciCubuguGoster(Cubuklar* c, const std::optional<std::string>& konak, const std::string& ad);
// The download notice with its text; the file it offers to open and show, none when empty.
void indirmeBildir(Cubuklar* c, const std::string& metin, const std::string& dosya);

// Downloads of a window's pages (platform/gtk/indirme_gtk.cpp): each asked first as the
// window's own box, one at a time, a page told no asks nothing for a while; a file agreed to
// lands in the download folder under a free name; its end is told by a notice.
struct IndirmeBaglami {
    std::function<GtkWindow*()> pencere;  // the window, nullptr once it is gone
    std::function<std::string()> ad;      // the window's name, the question's title
    std::function<std::string()> sayfa;   // the origin of the page shown, which asks
    // The notice of an end: the text, and the file when there is one. Absent: the finished
    // file is shown in the file manager instead.
    std::function<void(const std::string& metin, const std::string& dosya)> bildir;
    // A download of the address started from the window's own view.
    std::function<void(WebKitDownload*, const std::string& adres)> basladi;
};
void indirmeleriKarsila(WebKitWebContext* baglam, IndirmeBaglami b);

// A page's alert, confirm, prompt and leave questions as the window's own boxes, titled with
// the window's name (`ad()` at the time) and the page's host.
void betikDiyaloglariniKarsila(WebKitWebView* gorunum, std::function<std::string()> ad);

// A page's print requests: the print dialog as the window's own box, one at a time, a file
// in the documents folder named after the page; a request within a few seconds of a cancel
// is refused.
void sayfaBaskisiniKarsila(WebKitWebView* gorunum);

// Files dropped onto the view from another program reach the page as a drop event carrying
// them, when `alir()` says at the time of the drop that the page is one to give them.
void dosyaBirakmaKur(WebKitWebView* gorunum, std::function<bool()> alir);

}  // namespace zelka::platform
