// A page's alert, confirm and prompt, and the question before leaving a page with unsaved
// changes. The engine's own boxes are titled "JavaScript - <address>", speak English and are
// modal for the whole program, so a page showing one after another held the window; these
// are the window's own boxes (pencereSorusu), in Turkish, titled with the window's name and
// the page's host. Closing one, or the window, answers as the page's cancel.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/gtk/gorunum_ek.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "shell/pencere_metinleri.hpp"

namespace zelka::platform {

namespace {

struct Baglam {
    std::function<std::string()> ad;
};

gboolean diyalogIstendi(WebKitWebView* gorunum, WebKitScriptDialog* diyalog, gpointer p) {
    auto* b = static_cast<Baglam*>(p);
    GtkWidget* ust = gtk_widget_get_toplevel(GTK_WIDGET(gorunum));
    if (!GTK_IS_WINDOW(ust)) return FALSE;
    const char* adres = webkit_web_view_get_uri(gorunum);
    const std::string baslik = sayfaDiyaloguBasligi(b->ad(), adres ? adres : "");
    const char* ileti = webkit_script_dialog_get_message(diyalog);
    const std::string metin = diyalogMetni(ileti ? ileti : "");
    const auto tur = webkit_script_dialog_get_dialog_type(diyalog);

    GtkWidget* kutu = nullptr;
    GtkWidget* giris = nullptr;
    switch (tur) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
            kutu = kutuOlustur(GTK_WINDOW(ust), baslik, metin, "dialog-information", {{"_Tamam", GTK_RESPONSE_OK}},
                               GTK_RESPONSE_OK);
            break;
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        case WEBKIT_SCRIPT_DIALOG_PROMPT:
            kutu = kutuOlustur(GTK_WINDOW(ust), baslik, metin, "dialog-question",
                               {{"_İptal", GTK_RESPONSE_CANCEL}, {"_Tamam", GTK_RESPONSE_OK}}, GTK_RESPONSE_OK);
            if (tur == WEBKIT_SCRIPT_DIALOG_PROMPT) {
                giris = gtk_entry_new();
                const char* v = webkit_script_dialog_prompt_get_default_text(diyalog);
                gtk_entry_set_text(GTK_ENTRY(giris), v ? v : "");
                gtk_entry_set_activates_default(GTK_ENTRY(giris), TRUE);
                gtk_widget_set_margin_start(giris, 18);
                gtk_widget_set_margin_end(giris, 18);
                gtk_widget_set_margin_bottom(giris, 12);
                gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(kutu))), giris, FALSE, FALSE, 0);
                gtk_widget_show(giris);
                gtk_widget_grab_focus(giris);
            }
            break;
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            // Staying is the default: a key pressed by habit must not lose the user's work.
            kutu = kutuOlustur(GTK_WINDOW(ust), baslik, std::string(AYRILMA_SORUSU), "dialog-question",
                               {{"Sayfada _kal", GTK_RESPONSE_CANCEL}, {"Sayfadan _ayrıl", GTK_RESPONSE_OK}},
                               GTK_RESPONSE_CANCEL);
            break;
        default:
            return FALSE;
    }
    webkit_script_dialog_ref(diyalog);
    // The entry belongs to the box: its text is read before the box goes, never after.
    pencereSorusu(GTK_WINDOW(ust), kutu, [diyalog, giris, tur](int cevap) {
        const bool tamam = cevap == GTK_RESPONSE_OK;
        if (tur == WEBKIT_SCRIPT_DIALOG_CONFIRM || tur == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
            webkit_script_dialog_confirm_set_confirmed(diyalog, tamam);
        if (tur == WEBKIT_SCRIPT_DIALOG_PROMPT && tamam && giris)
            webkit_script_dialog_prompt_set_text(diyalog, gtk_entry_get_text(GTK_ENTRY(giris)));
        webkit_script_dialog_close(diyalog);
        webkit_script_dialog_unref(diyalog);
    });
    return TRUE;
}

}  // namespace

void betikDiyaloglariniKarsila(WebKitWebView* gorunum, std::function<std::string()> ad) {
    auto* b = new Baglam{std::move(ad)};
    g_signal_connect_data(
        gorunum, "script-dialog", G_CALLBACK(diyalogIstendi), b,
        +[](gpointer p, GClosure*) { delete static_cast<Baglam*>(p); }, GConnectFlags(0));
}

}  // namespace zelka::platform
