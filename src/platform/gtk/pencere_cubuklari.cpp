// What an application window shows around its page, drawn by the program where no page can
// reach it: a bar at the top while a foreign page is shown, and the notice of a download
// over the page's bottom right corner.
#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/gtk/gorunum_ek.hpp"
#include "shell/indirme.hpp"
#include "shell/pencere_metinleri.hpp"

namespace zelka::platform {

struct Cubuklar {
    GtkWidget* yabanci = nullptr;
    GtkWidget* yabanciYazi = nullptr;
    GtkWidget* geriDugmesi = nullptr;
    GtkWidget* bildirim = nullptr;
    GtkWidget* bildirimYazi = nullptr;
    GtkWidget* acDugmesi = nullptr;
    GtkWidget* klasorDugmesi = nullptr;
    std::string dosya;
    CubukEylemleri eylemler;
};

namespace {

// The foreign page's bar in the warning colours of the launcher's status pill; the notice in
// the pages' own dark colours, its main button in their accent red.
constexpr const char* CUBUK_CSS =
    "box.zk-yabanci{background:#FBBF24;color:#1C1917;padding:3px 10px;min-height:24px}"
    "box.zk-yabanci label{color:#1C1917;font-weight:600}"
    "box.zk-yabanci button{background:#0B1120;background-image:none;color:#FBBF24;border:none;"
    "box-shadow:none;text-shadow:none;padding:2px 12px;min-height:22px;border-radius:6px}"
    "box.zk-yabanci button label{color:#FBBF24}"
    "box.zk-bildirim{background:#111A2E;color:#E6EBF5;border:1px solid #2A3658;border-radius:10px;"
    "padding:10px 12px}"
    "box.zk-bildirim label{color:#E6EBF5}"
    "box.zk-bildirim button{background:#1F2A46;background-image:none;color:#E6EBF5;border:none;"
    "box-shadow:none;text-shadow:none;padding:4px 14px;min-height:26px;border-radius:8px}"
    "box.zk-bildirim button label{color:#E6EBF5}"
    "box.zk-bildirim button.zk-ana{background:#E11D2E}"
    "box.zk-bildirim button.zk-ana label{color:#FFFFFF}"
    "box.zk-bildirim button.zk-kapat{background:transparent;padding:4px 8px}";

void stil() {
    static const bool hazir = [] {
        GtkCssProvider* c = gtk_css_provider_new();
        gtk_css_provider_load_from_data(c, CUBUK_CSS, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(c),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(c);
        return true;
    }();
    (void)hazir;
}

// A file the desktop would run as a program is never opened from here: a page chose it.
bool acilir(const std::string& dosya) {
    return !dosya.empty() && !calisabilirDosya(std::filesystem::path(dosya).filename().string());
}

void sinif(GtkWidget* w, const char* ad) { gtk_style_context_add_class(gtk_widget_get_style_context(w), ad); }

// A button whose label is plain text: a host or a name never turns into a key (no mnemonic).
GtkWidget* dugme(const std::string& etiket, void (*tiklandi)(GtkButton*, gpointer), Cubuklar* c) {
    GtkWidget* b = gtk_button_new_with_label(etiket.c_str());
    gtk_widget_set_can_focus(b, FALSE);
    g_signal_connect(b, "clicked", G_CALLBACK(tiklandi), c);
    return b;
}

}  // namespace

Cubuklar* cubuklariKur(GtkWindow* pencere, GtkWidget* gorunum, CubukEylemleri eylemler) {
    stil();
    auto* c = new Cubuklar;
    c->eylemler = std::move(eylemler);

    c->yabanci = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 10);
    sinif(c->yabanci, "zk-yabanci");
    c->yabanciYazi = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(c->yabanciYazi), 0);
    gtk_label_set_ellipsize(GTK_LABEL(c->yabanciYazi), PANGO_ELLIPSIZE_END);
    gtk_box_pack_start(GTK_BOX(c->yabanci), c->yabanciYazi, TRUE, TRUE, 0);
    c->geriDugmesi = dugme(
        "",
        +[](GtkButton*, gpointer p) {
            auto* c = static_cast<Cubuklar*>(p);
            if (c->eylemler.geriDon) c->eylemler.geriDon();
        },
        c);
    gtk_box_pack_end(GTK_BOX(c->yabanci), c->geriDugmesi, FALSE, FALSE, 0);
    gtk_widget_show_all(c->yabanci);
    gtk_widget_set_no_show_all(c->yabanci, TRUE);
    gtk_widget_hide(c->yabanci);

    c->bildirim = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    sinif(c->bildirim, "zk-bildirim");
    gtk_widget_set_halign(c->bildirim, GTK_ALIGN_END);
    gtk_widget_set_valign(c->bildirim, GTK_ALIGN_END);
    gtk_widget_set_margin_end(c->bildirim, 18);
    gtk_widget_set_margin_bottom(c->bildirim, 18);
    c->bildirimYazi = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(c->bildirimYazi), 0);
    gtk_label_set_line_wrap(GTK_LABEL(c->bildirimYazi), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(c->bildirimYazi), 48);
    gtk_widget_set_margin_end(c->bildirimYazi, 6);
    gtk_box_pack_start(GTK_BOX(c->bildirim), c->bildirimYazi, TRUE, TRUE, 0);
    c->klasorDugmesi = dugme(
        "Klasörde göster",
        +[](GtkButton*, gpointer p) {
            auto* c = static_cast<Cubuklar*>(p);
            if (c->eylemler.klasordeGoster && !c->dosya.empty()) c->eylemler.klasordeGoster(c->dosya);
        },
        c);
    c->acDugmesi = dugme(
        "Aç",
        +[](GtkButton*, gpointer p) {
            auto* c = static_cast<Cubuklar*>(p);
            if (c->eylemler.dosyaAc && acilir(c->dosya)) c->eylemler.dosyaAc(c->dosya);
        },
        c);
    sinif(c->acDugmesi, "zk-ana");
    GtkWidget* kapat = dugme(
        "\xC3\x97", +[](GtkButton*, gpointer p) { gtk_widget_hide(static_cast<Cubuklar*>(p)->bildirim); }, c);
    sinif(kapat, "zk-kapat");
    gtk_widget_set_tooltip_text(kapat, "Kapat");
    gtk_box_pack_start(GTK_BOX(c->bildirim), c->klasorDugmesi, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(c->bildirim), c->acDugmesi, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(c->bildirim), kapat, FALSE, FALSE, 0);
    gtk_widget_show_all(c->bildirim);
    gtk_widget_set_no_show_all(c->bildirim, TRUE);
    gtk_widget_hide(c->bildirim);

    // The view moves from the window into the layout; it keeps its signals and its page.
    g_object_ref(gorunum);
    gtk_container_remove(GTK_CONTAINER(pencere), gorunum);
    GtkWidget* dikey = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(dikey), c->yabanci, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(dikey), gorunum, TRUE, TRUE, 0);
    g_object_unref(gorunum);
    GtkWidget* ust = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(ust), dikey);
    gtk_overlay_add_overlay(GTK_OVERLAY(ust), c->bildirim);
    gtk_widget_show(dikey);
    gtk_widget_show(ust);
    gtk_container_add(GTK_CONTAINER(pencere), ust);
    g_signal_connect(ust, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) { delete static_cast<Cubuklar*>(p); }), c);
    return c;
}

void yabanciCubuguGoster(Cubuklar* c, const std::optional<std::string>& konak, const std::string& ad) {
    if (!konak) {
        gtk_widget_hide(c->yabanci);
        return;
    }
    gtk_label_set_text(GTK_LABEL(c->yabanciYazi), yabanciUyarisi(*konak).c_str());
    gtk_button_set_label(GTK_BUTTON(c->geriDugmesi), geriDonDugmesi(ad).c_str());
    gtk_widget_show(c->yabanci);
}

void indirmeBildir(Cubuklar* c, const std::string& metin, const std::string& dosya) {
    c->dosya = dosya;
    gtk_label_set_text(GTK_LABEL(c->bildirimYazi), metin.c_str());
    gtk_widget_set_visible(c->acDugmesi, acilir(dosya));
    gtk_widget_set_visible(c->klasorDugmesi, !dosya.empty());
    gtk_widget_show(c->bildirim);
}

}  // namespace zelka::platform
