#pragma once
// What the GTK backend's files share.
namespace zelka::platform {

// Initialises GTK once, on the UI thread, the first time a window or dialog is needed.
void gtkGerekli();

}  // namespace zelka::platform

#include <gtk/gtk.h>

namespace zelka::platform {
// Enters a new window in the placement registry and gives it its title bar.
void pencereKaydet(GtkWindow* w);
}  // namespace zelka::platform
