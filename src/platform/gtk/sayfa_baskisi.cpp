// A page's own print requests (window.print, Ctrl+P). The engine's print dialog is modal for
// the program, so a page printing in a loop held the window; and its "print to file" wrote
// output.pdf in the working folder (the install folder, for a program started from the
// menu), the same file every time. Here the dialog is the window's own box (pencereSorusu);
// a file goes to the user's documents folder under the page's title, never over a file; a
// page prints one request at a time, and asks nothing for a few seconds after a cancel.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <string>
#include <system_error>

#include "platform/gtk/gorunum_ek.hpp"
#include "platform/gtk/gtk_ortak.hpp"
#include "shell/indirme.hpp"
#include "shell/koken.hpp"
#include "shell/soru_kapisi.hpp"
#include "shell/teshis.hpp"

namespace zelka::platform {

namespace {

constexpr auto IPTALDEN_SONRA = std::chrono::seconds(5);

struct Baski {
    SoruKapisi kapi{IPTALDEN_SONRA};
    std::string sonYazici;  // the printer chosen last, offered again
};

// A print under way: the page's next request waits for its end.
struct Bitis {
    Baski* baski;
    std::string sayfa;
};

// The file the dialog offers: the page's title in the documents folder, a name that is free.
fs::path onerilenDosya(WebKitWebView* gorunum) {
    const fs::path klasor = kullaniciBelgeleri();
    std::error_code ec;
    fs::create_directories(klasor, ec);
    const char* baslik = webkit_web_view_get_title(gorunum);
    return bosYol(klasor, baskiAdi(baslik ? baslik : ""));
}

GtkPrintSettings* ayarlar(Baski* b, WebKitWebView* gorunum) {
    // Only the last printer is offered again: its other options (a resolution, a paper
    // source) would be carried over to whichever printer the user picks now.
    GtkPrintSettings* a = gtk_print_settings_new();
    if (!b->sonYazici.empty()) gtk_print_settings_set_printer(a, b->sonYazici.c_str());
    // A new name for every print, as the file printer reads it (a folder and a base name):
    // the last one's file is never offered again.
    const fs::path yol = onerilenDosya(gorunum);
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_DIR, yol.parent_path().c_str());
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, yol.stem().c_str());
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    return a;
}

gboolean baskiIstendi(WebKitWebView* gorunum, WebKitPrintOperation* is, gpointer p) {
    auto* b = static_cast<Baski*>(p);
    GtkWidget* ust = gtk_widget_get_toplevel(GTK_WIDGET(gorunum));
    if (!GTK_IS_WINDOW(ust)) return TRUE;
    const char* adres = webkit_web_view_get_uri(gorunum);
    const std::string sayfa = adresKokeni(adres ? adres : "");
    switch (b->kapi.iste(sayfa, SoruKapisi::Saat::now())) {
        case SoruKapisi::Karar::Sor:
            break;
        case SoruKapisi::Karar::ReddetYaz:
            teshis(
                "print request refused without asking: a print of the page is under way or was cancelled less than " +
                std::to_string(IPTALDEN_SONRA.count()) + " s ago (" + (sayfa.empty() ? std::string("?") : sayfa) + ")");
            return TRUE;
        case SoruKapisi::Karar::Reddet:
            return TRUE;
    }

    GtkWidget* d = gtk_print_unix_dialog_new("Yazdır", GTK_WINDOW(ust));
    auto* pd = GTK_PRINT_UNIX_DIALOG(d);
    GtkPrintSettings* a = ayarlar(b, gorunum);
    gtk_print_unix_dialog_set_settings(pd, a);
    g_object_unref(a);
    if (GtkPageSetup* k = webkit_print_operation_get_page_setup(is)) gtk_print_unix_dialog_set_page_setup(pd, k);
    gtk_print_unix_dialog_set_embed_page_setup(pd, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(
        pd, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_NUMBER_UP | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT |
                                              GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_REVERSE |
                                              GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                              GTK_PRINT_CAPABILITY_SCALE));
    g_object_ref(is);
    pencereSorusu(GTK_WINDOW(ust), d, [b, is, pd, sayfa](int cevap) {
        if (cevap != GTK_RESPONSE_OK) {
            b->kapi.cevaplandi(sayfa, false, SoruKapisi::Saat::now());
            g_object_unref(is);
            return;
        }
        GtkPrintSettings* secilen = gtk_print_unix_dialog_get_settings(pd);
        if (GtkPrinter* y = gtk_print_unix_dialog_get_selected_printer(pd)) {
            gtk_print_settings_set_printer(secilen, gtk_printer_get_name(y));
            b->sonYazici = gtk_printer_get_name(y);
        }
        webkit_print_operation_set_print_settings(is, secilen);
        g_object_unref(secilen);
        if (GtkPageSetup* k = gtk_print_unix_dialog_get_page_setup(pd)) webkit_print_operation_set_page_setup(is, k);
        // The next request of the page waits until this one's pages are out.
        g_signal_connect(is, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer) {
                             teshis(std::string("printing failed: ") + (e && e->message ? e->message : ""));
                         }),
                         nullptr);
        auto* bitis = new Bitis{b, sayfa};
        g_signal_connect_data(
            is, "finished", G_CALLBACK(+[](WebKitPrintOperation* is, gpointer p) {
                auto* bitis = static_cast<Bitis*>(p);
                bitis->baski->kapi.cevaplandi(bitis->sayfa, true, SoruKapisi::Saat::now());
                // Not while the operation is still telling of its end.
                g_idle_add(
                    +[](gpointer o) -> gboolean {
                        g_object_unref(o);
                        return G_SOURCE_REMOVE;
                    },
                    is);
            }),
            bitis, +[](gpointer p, GClosure*) { delete static_cast<Bitis*>(p); }, GConnectFlags(0));
        webkit_print_operation_print(is);
    });
    return TRUE;
}

}  // namespace

void sayfaBaskisiniKarsila(WebKitWebView* gorunum) {
    auto* b = new Baski;
    g_signal_connect_data(
        gorunum, "print", G_CALLBACK(baskiIstendi), b, +[](gpointer p, GClosure*) { delete static_cast<Baski*>(p); },
        GConnectFlags(0));
}

}  // namespace zelka::platform
