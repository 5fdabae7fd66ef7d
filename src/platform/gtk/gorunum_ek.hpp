#pragma once
// What the GTK backend's browser does beyond the shell's interface, each in its own file.
#include <webkit2/webkit2.h>

namespace zelka::platform {

// Answers a permission request other than the clipboard's with the user's choice; false for
// a request it leaves to the engine.
gboolean izinSor(WebKitWebView* gorunum, WebKitPermissionRequest* istek);

// A page that cannot be loaded is replaced by the program's own error page at its address.
void yuklemeHatalariniKarsila(WebKitWebView* gorunum);

}  // namespace zelka::platform
