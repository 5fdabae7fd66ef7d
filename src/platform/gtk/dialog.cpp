// Modal message boxes without a parent window.
#include <gtk/gtk.h>

#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"

namespace zelka::platform {

namespace {

int goster(const std::string& baslik, const std::string& metin, GtkMessageType tur, GtkButtonsType dugmeler) {
    gtkGerekli();
    if (!gdk_display_get_default()) return GTK_RESPONSE_NONE;
    GtkWidget* d = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, tur, dugmeler, "%s", metin.c_str());
    gtk_window_set_title(GTK_WINDOW(d), baslik.c_str());
    gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
    const int cevap = gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
    while (gtk_events_pending()) gtk_main_iteration();
    return cevap;
}

}  // namespace

void mesaj(const std::string& baslik, const std::string& metin) {
    goster(baslik, metin, GTK_MESSAGE_INFO, GTK_BUTTONS_OK);
}

bool soru(const std::string& baslik, const std::string& metin) {
    return goster(baslik, metin, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO) == GTK_RESPONSE_YES;
}

}  // namespace zelka::platform
