#pragma once
// What the GTK backend's browser does beyond the shell's interface, each in its own file.
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/izin.hpp"

namespace zelka::platform {

// Answers a permission request other than the clipboard's with the user's choice; false for
// a request it leaves to the engine.
gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* istek);
// The host of an address; the address itself when it has none.
std::string siteAdi(const char* adres);

// The same question for a request whose kind and sites the caller knows better.
gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* istek, Izin izin, std::string site,
                 std::string ustSite);

// A page that cannot be loaded is replaced by the program's own error page at its address.
void yuklemeHatalariniKarsila(WebKitWebView* gorunum);

// Files dropped onto the view from another program reach the page as a drop event carrying
// them, when `alir()` says at the time of the drop that the page is one to give them.
void dosyaBirakmaKur(WebKitWebView* gorunum, std::function<bool()> alir);

}  // namespace zelka::platform
