// Message boxes, questions and the browser's permission questions. Their buttons carry
// Turkish labels whatever the session's language, like every other text of the program.
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"
#include "shell/teshis.hpp"

namespace zelka::platform {

GtkWidget* kutuOlustur(GtkWindow* ust, const std::string& baslik, const std::string& metin, const char* simge,
                       std::initializer_list<KutuDugmesi> dugmeler, int varsayilan) {
    GtkWidget* d = gtk_dialog_new();
    auto* w = GTK_WINDOW(d);
    gtk_window_set_title(w, baslik.c_str());
    gtk_window_set_resizable(w, FALSE);
    // A window's box leaves that window closable (pencereSorusu); one without a window
    // is the program's only question.
    gtk_window_set_modal(w, ust == nullptr);
    if (ust) {
        gtk_window_set_transient_for(w, ust);
        gtk_window_set_destroy_with_parent(w, TRUE);
        gtk_window_set_position(w, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(w, GTK_WIN_POS_CENTER);
        gtk_window_set_keep_above(w, TRUE);
    }
    gtk_window_set_icon_name(w, simge);
    // Wide enough for its title: a short text ("Merhaba") would cut the window's name.
    gtk_window_set_default_size(w, 400, -1);

    GtkWidget* satir = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
    gtk_container_set_border_width(GTK_CONTAINER(satir), 18);
    GtkIconTheme* tema = gtk_icon_theme_get_default();
    if (tema && gtk_icon_theme_has_icon(tema, simge)) {
        GtkWidget* resim = gtk_image_new_from_icon_name(simge, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(resim, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(satir), resim, FALSE, FALSE, 0);
    }
    GtkWidget* yazi = gtk_label_new(metin.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(yazi), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(yazi), 60);
    gtk_label_set_xalign(GTK_LABEL(yazi), 0);
    gtk_label_set_selectable(GTK_LABEL(yazi), FALSE);
    gtk_box_pack_start(GTK_BOX(satir), yazi, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(d))), satir, TRUE, TRUE, 0);
    gtk_widget_show_all(satir);

    for (const auto& b : dugmeler) gtk_dialog_add_button(GTK_DIALOG(d), b.etiket, b.cevap);
    // Enter answers with the default button, which also has the focus when the box opens.
    gtk_dialog_set_default_response(GTK_DIALOG(d), varsayilan);
    if (GtkWidget* v = gtk_dialog_get_widget_for_response(GTK_DIALOG(d), varsayilan)) gtk_widget_grab_focus(v);
    return d;
}

namespace {

// Runs a box without parent until it is answered, or with `sure` until that has passed,
// which answers "no". Escape and the close button answer with GTK_RESPONSE_DELETE_EVENT,
// which every caller takes as "no".
int goster(const std::string& baslik, const std::string& metin, const char* simge,
           std::initializer_list<KutuDugmesi> dugmeler, int varsayilan,
           std::optional<std::chrono::milliseconds> sure = std::nullopt) {
    gtkGerekli();
    if (!gdk_display_get_default()) {
        // A user starting the program from a terminal still learns what it had to say.
        teshis("no display for the message box \"" + baslik + "\": " + metin);
        return GTK_RESPONSE_NONE;
    }
    GtkWidget* d = kutuOlustur(nullptr, baslik, metin, simge, dugmeler, varsayilan);
    struct Bekleyen {
        GtkWidget* kutu;
        guint zaman = 0;
    } b{d};
    if (sure) {
        const auto ms = std::max<std::chrono::milliseconds::rep>(sure->count(), 0);
        b.zaman = g_timeout_add(
            static_cast<guint>(std::min<std::chrono::milliseconds::rep>(ms, G_MAXUINT)),
            +[](gpointer v) -> gboolean {
                auto* b = static_cast<Bekleyen*>(v);
                b->zaman = 0;
                gtk_dialog_response(GTK_DIALOG(b->kutu), GTK_RESPONSE_NO);
                return G_SOURCE_REMOVE;
            },
            &b);
    }
    const int cevap = gtk_dialog_run(GTK_DIALOG(d));
    if (b.zaman) g_source_remove(b.zaman);
    gtk_widget_destroy(d);
    while (gtk_events_pending()) gtk_main_iteration();
    return cevap;
}

}  // namespace

void mesaj(const std::string& baslik, const std::string& metin) {
    goster(baslik, metin, "dialog-information", {{"_Tamam", GTK_RESPONSE_OK}}, GTK_RESPONSE_OK);
}

bool soru(const std::string& baslik, const std::string& metin, std::optional<std::chrono::milliseconds> sure) {
    return goster(baslik, metin, "dialog-question", {{"_Hayır", GTK_RESPONSE_NO}, {"_Evet", GTK_RESPONSE_YES}},
                  GTK_RESPONSE_YES, sure) == GTK_RESPONSE_YES;
}

}  // namespace zelka::platform
