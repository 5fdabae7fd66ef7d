// Printing on GTK: a WebKit print operation whose page setup is the label paper itself,
// so that the page is laid out on that paper at full size; the user picks the printer.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "platform/baski.hpp"
#include "shell/teshis.hpp"

namespace zelka::platform {

namespace {

// The printer and its options the user chose last time, offered again in this session.
GtkPrintSettings* sonAyarlar = nullptr;

struct Is {
    GMainLoop* dongu = nullptr;
    bool bitti = false;
    bool hata = false;
};

GtkPageSetup* sayfaKurulumu(const BaskiSayfasi& s) {
    char ad[64], gorunen[80];
    std::snprintf(ad, sizeof ad, "zelka-%gx%gmm", s.genislikMm, s.yukseklikMm);
    std::snprintf(gorunen, sizeof gorunen, "Etiket %g × %g mm", s.genislikMm, s.yukseklikMm);
    GtkPaperSize* kagit = gtk_paper_size_new_custom(ad, gorunen, s.genislikMm, s.yukseklikMm, GTK_UNIT_MM);
    GtkPageSetup* k = gtk_page_setup_new();
    gtk_page_setup_set_orientation(k, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_paper_size(k, kagit);
    // The labels reach the paper's edges; a margin would shrink and shift every one of them.
    gtk_page_setup_set_top_margin(k, 0, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(k, 0, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(k, 0, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(k, 0, GTK_UNIT_MM);
    gtk_paper_size_free(kagit);
    return k;
}

GtkPrintSettings* baskiAyarlari(GtkPageSetup* kurulum) {
    GtkPrintSettings* a = sonAyarlar ? gtk_print_settings_copy(sonAyarlar) : gtk_print_settings_new();
    gtk_print_settings_set_paper_size(a, gtk_page_setup_get_paper_size(kurulum));
    gtk_print_settings_set_orientation(a, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_scale(a, 100.0);
    gtk_print_settings_set_number_up(a, 1);
    return a;
}

// The print dialog without its paper tab: the paper is the label template's. Only what a
// printer offers beyond that stays the user's (printer, copies, range).
GtkPrintSettings* yaziciSor(GtkWindow* ust, GtkPrintSettings* ayarlar, GtkPageSetup* kurulum) {
    GtkWidget* d = gtk_print_unix_dialog_new(nullptr, ust);
    auto* pd = GTK_PRINT_UNIX_DIALOG(d);
    gtk_print_unix_dialog_set_settings(pd, ayarlar);
    gtk_print_unix_dialog_set_page_setup(pd, kurulum);
    gtk_print_unix_dialog_set_embed_page_setup(pd, FALSE);
    gtk_print_unix_dialog_set_manual_capabilities(
        pd, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                              GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE));
    GtkPrintSettings* secilen = nullptr;
    if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_OK) {
        secilen = gtk_print_unix_dialog_get_settings(pd);
        if (GtkPrinter* y = gtk_print_unix_dialog_get_selected_printer(pd))
            gtk_print_settings_set_printer(secilen, gtk_printer_get_name(y));
    }
    gtk_widget_destroy(d);
    return secilen;
}

}  // namespace

BaskiSonucu sayfaYazdir(void* pencere, const BaskiSayfasi& sayfa) {
    if (!pencere || !GTK_IS_WINDOW(pencere)) return BaskiSonucu::Hata;
    GtkWidget* icerik = gtk_bin_get_child(GTK_BIN(pencere));
    if (!icerik || !WEBKIT_IS_WEB_VIEW(icerik)) return BaskiSonucu::Hata;

    GtkPageSetup* kurulum = sayfaKurulumu(sayfa);
    GtkPrintSettings* ayarlar = baskiAyarlari(kurulum);
    GtkPrintSettings* secilen = yaziciSor(GTK_WINDOW(pencere), ayarlar, kurulum);
    g_object_unref(ayarlar);
    if (!secilen) {
        g_object_unref(kurulum);
        return BaskiSonucu::Iptal;
    }
    if (sonAyarlar) g_object_unref(sonAyarlar);
    sonAyarlar = gtk_print_settings_copy(secilen);
    // Whatever the dialog left there, the job is the template's paper at full size.
    gtk_print_settings_set_paper_size(secilen, gtk_page_setup_get_paper_size(kurulum));
    gtk_print_settings_set_orientation(secilen, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_scale(secilen, 100.0);
    gtk_print_settings_set_number_up(secilen, 1);

    WebKitPrintOperation* is = webkit_print_operation_new(WEBKIT_WEB_VIEW(icerik));
    webkit_print_operation_set_page_setup(is, kurulum);
    webkit_print_operation_set_print_settings(is, secilen);
    g_object_unref(kurulum);
    g_object_unref(secilen);

    Is durum;
    g_signal_connect(is, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer p) {
                         static_cast<Is*>(p)->hata = true;
                         teshis(std::string("printing failed: ") + (e && e->message ? e->message : ""));
                     }),
                     &durum);
    g_signal_connect(is, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer p) {
                         auto* d = static_cast<Is*>(p);
                         d->bitti = true;
                         if (d->dongu) g_main_loop_quit(d->dongu);
                     }),
                     &durum);
    webkit_print_operation_print(is);
    // The pages are drawn and sent while the loop turns; the page hears the outcome after.
    if (!durum.bitti) {
        durum.dongu = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(durum.dongu);
        g_main_loop_unref(durum.dongu);
        durum.dongu = nullptr;
    }
    g_signal_handlers_disconnect_by_data(is, &durum);
    g_object_unref(is);
    return durum.hata ? BaskiSonucu::Hata : BaskiSonucu::Basildi;
}

}  // namespace zelka::platform
