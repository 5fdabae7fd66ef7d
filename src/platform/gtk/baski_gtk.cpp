// Printing on GTK. The print dialog is shown for the label paper (by its name where it has
// one); the page is then drawn by a WebKit print operation: straight into the file when the
// user chose the file printer, else into a PDF that goes to the chosen printer as a GTK print
// job, whose state GTK follows in the print system until it is done. WebKit's own printing
// would hand the job over and say no more.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "platform/yazdirma.hpp"
#include "shell/teshis.hpp"

namespace zelka::platform {

namespace {

namespace fs = std::filesystem;

// The printer the user chose last time, offered again in this session.
std::optional<std::string> sonYazici;

// The work under way for one window. Its callbacks find it through a Bag, which outlives
// it and forgets it when the window goes, so that no late GTK callback reaches a dead one.
struct Calisma;
struct Bag {
    Calisma* calisma = nullptr;
};

struct Calisma {
    std::shared_ptr<Bag> bag = std::make_shared<Bag>();
    GtkWidget* dialog = nullptr;
    std::function<void(YaziciSecimi)> sonra;
    // The last choice, kept for the print that follows it.
    GtkPrinter* yazici = nullptr;
    GtkPrintSettings* ayarlar = nullptr;
    GList* kagitlar = nullptr;  // GtkPageSetup* of the printer's papers
    bool dosyaya = false;
    // The job.
    WebKitPrintOperation* islem = nullptr;
    GtkPrintJob* is = nullptr;
    GtkPageSetup* kurulum = nullptr;
    guint zamanlayici = 0;
    IsIzleyici izle;
    fs::path gecici;  // the folder of the job's PDF
    bool bitti = true;

    Calisma() { bag->calisma = this; }
    Calisma(const Calisma&) = delete;
    Calisma& operator=(const Calisma&) = delete;
    ~Calisma() {
        bag->calisma = nullptr;
        dialogKapat();
        isBirak();
        secimiBirak();
    }
    void dialogKapat() {
        if (dialog) {
            g_signal_handlers_disconnect_by_data(dialog, bag.get());
            gtk_widget_destroy(dialog);
            dialog = nullptr;
        }
        sonra = nullptr;
    }
    void secimiBirak() {
        if (yazici) g_object_unref(yazici);
        if (ayarlar) g_object_unref(ayarlar);
        if (kagitlar) g_list_free_full(kagitlar, g_object_unref);
        yazici = nullptr;
        ayarlar = nullptr;
        kagitlar = nullptr;
    }
    void isBirak() {
        if (zamanlayici) g_source_remove(zamanlayici);
        zamanlayici = 0;
        if (islem) {
            g_signal_handlers_disconnect_by_data(islem, bag.get());
            g_object_unref(islem);
            islem = nullptr;
        }
        if (is) {
            g_signal_handlers_disconnect_by_data(is, bag.get());
            g_object_unref(is);
            is = nullptr;
        }
        if (kurulum) g_object_unref(kurulum);
        kurulum = nullptr;
        if (!gecici.empty()) {
            std::error_code ec;
            fs::remove_all(gecici, ec);
            gecici.clear();
        }
        izle = nullptr;
        bitti = true;
    }
    // Passes a report on; once the watcher has its outcome, the job is let go.
    void bildir(std::optional<IsDurumu> d) {
        if (bitti || !izle) return;
        if (izle(IsOlayi{d, std::chrono::steady_clock::now()})) isBirak();
    }
};

std::map<void*, std::unique_ptr<Calisma>> calismalar;

Calisma& calismasi(void* pencere) {
    auto& c = calismalar[pencere];
    if (!c) c = std::make_unique<Calisma>();
    return *c;
}

WebKitWebView* gorunumu(void* pencere) {
    if (!pencere || !GTK_IS_WINDOW(pencere)) return nullptr;
    GtkWidget* icerik = gtk_bin_get_child(GTK_BIN(pencere));
    return icerik && WEBKIT_IS_WEB_VIEW(icerik) ? WEBKIT_WEB_VIEW(icerik) : nullptr;
}

GtkPaperSize* kagitBoyu(const Kagit& k, GList* yazicinin) {
    if (!k.ad.empty()) {
        for (GList* l = yazicinin; l; l = l->next) {
            GtkPaperSize* p = gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(l->data));
            if (k.ad == gtk_paper_size_get_name(p)) return gtk_paper_size_copy(p);
        }
        GList* hepsi = gtk_paper_size_get_paper_sizes(FALSE);
        GtkPaperSize* bulunan = nullptr;
        for (GList* l = hepsi; l && !bulunan; l = l->next)
            if (k.ad == gtk_paper_size_get_name(static_cast<GtkPaperSize*>(l->data)))
                bulunan = gtk_paper_size_copy(static_cast<GtkPaperSize*>(l->data));
        g_list_free_full(hepsi, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
        if (bulunan) return bulunan;
    }
    char ad[64], gorunen[80];
    g_snprintf(ad, sizeof ad, "zelka-%gx%gmm", k.genislikMm, k.yukseklikMm);
    g_snprintf(gorunen, sizeof gorunen, "Etiket %g × %g mm", k.genislikMm, k.yukseklikMm);
    return gtk_paper_size_new_custom(ad, gorunen, k.genislikMm, k.yukseklikMm, GTK_UNIT_MM);
}

GtkPageSetup* sayfaKurulumu(const Kagit& k, GList* yazicinin) {
    GtkPaperSize* kagit = kagitBoyu(k, yazicinin);
    GtkPageSetup* s = gtk_page_setup_new();
    gtk_page_setup_set_orientation(s, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_paper_size(s, kagit);
    // The labels reach the paper's edges; a margin would shrink and shift every one of them.
    gtk_page_setup_set_top_margin(s, 0, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(s, 0, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(s, 0, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(s, 0, GTK_UNIT_MM);
    gtk_paper_size_free(kagit);
    return s;
}

// Whatever the dialog or the last session left there: this paper at full size, one page a sheet.
void tamBoy(GtkPrintSettings* a, GtkPageSetup* kurulum) {
    gtk_print_settings_set_paper_size(a, gtk_page_setup_get_paper_size(kurulum));
    gtk_print_settings_set_orientation(a, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_scale(a, 100.0);
    gtk_print_settings_set_number_up(a, 1);
}

std::string dosyaAdresi(const fs::path& p) {
    gchar* u = g_filename_to_uri(p.c_str(), nullptr, nullptr);
    std::string r = u ? u : "";
    g_free(u);
    return r;
}

fs::path adrestenDosya(const char* uri) {
    if (!uri) return {};
    gchar* f = g_filename_from_uri(uri, nullptr, nullptr);
    fs::path r = f ? fs::path(f) : fs::path();
    g_free(f);
    return r;
}

YaziciSecimi secimOku(Calisma& c) {
    YaziciSecimi s;
    s.durum = YaziciSecimi::Durum::Secildi;
    s.yazici = gtk_printer_get_name(c.yazici);
    if (const char* r = gtk_print_settings_get(c.ayarlar, "cups-Resolution")) s.cozunurluk = r;
    else if (const char* r2 = gtk_print_settings_get(c.ayarlar, GTK_PRINT_SETTINGS_RESOLUTION)) s.cozunurluk = r2;
    if (c.dosyaya) s.dosya = adrestenDosya(gtk_print_settings_get(c.ayarlar, GTK_PRINT_SETTINGS_OUTPUT_URI));
    for (GList* l = c.kagitlar; l; l = l->next) {
        GtkPaperSize* p = gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(l->data));
        s.kagitlar.push_back({gtk_paper_size_get_name(p), gtk_paper_size_get_width(p, GTK_UNIT_MM),
                              gtk_paper_size_get_height(p, GTK_UNIT_MM)});
    }
    if (gtk_print_settings_get_print_pages(c.ayarlar) == GTK_PRINT_PAGES_RANGES) {
        gint n = 0;
        GtkPageRange* r = gtk_print_settings_get_page_ranges(c.ayarlar, &n);
        for (gint i = 0; i < n; ++i) s.araliklar.push_back({r[i].start + 1, r[i].end + 1});
        g_free(r);
    }
    switch (gtk_print_settings_get_page_set(c.ayarlar)) {
        case GTK_PAGE_SET_EVEN:
            s.kume = SayfaKumesi::Ciftler;
            break;
        case GTK_PAGE_SET_ODD:
            s.kume = SayfaKumesi::Tekler;
            break;
        default:
            break;
    }
    return s;
}

void dialogCevabi(GtkDialog* d, gint cevap, gpointer p) {
    Calisma* c = static_cast<Bag*>(p)->calisma;
    if (!c) return;
    auto sonra = std::move(c->sonra);
    c->sonra = nullptr;
    YaziciSecimi s;
    s.durum = YaziciSecimi::Durum::Iptal;
    if (cevap == GTK_RESPONSE_OK) {
        auto* pd = GTK_PRINT_UNIX_DIALOG(d);
        GtkPrinter* y = gtk_print_unix_dialog_get_selected_printer(pd);
        if (y) {
            c->secimiBirak();
            c->yazici = GTK_PRINTER(g_object_ref(y));
            c->ayarlar = gtk_print_unix_dialog_get_settings(pd);
            gtk_print_settings_set_printer(c->ayarlar, gtk_printer_get_name(y));
            c->dosyaya = gtk_printer_is_virtual(y);
            c->kagitlar = gtk_printer_list_papers(y);
            sonYazici = gtk_printer_get_name(y);
            s = secimOku(*c);
        }
    }
    g_signal_handlers_disconnect_by_data(d, p);
    gtk_widget_destroy(GTK_WIDGET(d));
    c->dialog = nullptr;
    if (sonra) sonra(std::move(s));
}

// The system's file printer, which WebKit draws the job's PDF with.
GtkPrinter* dosyaYazicisi() {
    GtkPrinter* bulunan = nullptr;
    gtk_enumerate_printers(
        +[](GtkPrinter* y, gpointer p) -> gboolean {
            if (!gtk_printer_is_virtual(y) || !gtk_printer_accepts_pdf(y)) return FALSE;
            *static_cast<GtkPrinter**>(p) = GTK_PRINTER(g_object_ref(y));
            return TRUE;
        },
        &bulunan, nullptr, TRUE);
    return bulunan;
}

IsDurumu isDurumu(GtkPrintStatus s) {
    switch (s) {
        case GTK_PRINT_STATUS_PENDING_ISSUE:
            return IsDurumu::Bekletiliyor;
        case GTK_PRINT_STATUS_PRINTING:
            return IsDurumu::Basiliyor;
        case GTK_PRINT_STATUS_FINISHED:
            return IsDurumu::Bitti;
        case GTK_PRINT_STATUS_FINISHED_ABORTED:
            return IsDurumu::Durduruldu;
        default:
            return IsDurumu::Kuyrukta;
    }
}

// Sends the PDF that WebKit drew to the chosen printer and follows the job there.
void isGonder(Calisma& c, const fs::path& pdf) {
    GtkPrintSettings* a = gtk_print_settings_copy(c.ayarlar);
    // The pages asked for are in the PDF already.
    gtk_print_settings_set_print_pages(a, GTK_PRINT_PAGES_ALL);
    gtk_print_settings_set_page_set(a, GTK_PAGE_SET_ALL);
    gtk_print_settings_unset(a, GTK_PRINT_SETTINGS_PAGE_RANGES);
    tamBoy(a, c.kurulum);
    c.is = gtk_print_job_new("Etiketler", c.yazici, a, c.kurulum);
    g_object_unref(a);
    GError* e = nullptr;
    if (!gtk_print_job_set_source_file(c.is, pdf.c_str(), &e)) {
        teshis(std::string("printing failed: ") + (e && e->message ? e->message : "the job's file"));
        if (e) g_error_free(e);
        return c.bildir(IsDurumu::Hata);
    }
    gtk_print_job_set_track_print_status(c.is, TRUE);
    g_signal_connect(c.is, "status-changed", G_CALLBACK(+[](GtkPrintJob* j, gpointer p) {
                         if (Calisma* c = static_cast<Bag*>(p)->calisma)
                             c->bildir(isDurumu(gtk_print_job_get_status(j)));
                     }),
                     c.bag.get());
    // The job's answer may come after the window went: it carries its own hold on the Bag.
    auto* bag = new std::shared_ptr<Bag>(c.bag);
    gtk_print_job_send(
        c.is,
        +[](GtkPrintJob*, gpointer p, const GError* e) {
            Calisma* c = (*static_cast<std::shared_ptr<Bag>*>(p))->calisma;
            if (!e || !c) return;
            teshis(std::string("printing failed: ") + (e->message ? e->message : ""));
            c->bildir(IsDurumu::Hata);
        },
        bag, +[](gpointer p) { delete static_cast<std::shared_ptr<Bag>*>(p); });
}

void cizildi(WebKitPrintOperation*, gpointer p) {
    Calisma* c = static_cast<Bag*>(p)->calisma;
    if (!c || c->bitti) return;
    g_signal_handlers_disconnect_by_data(c->islem, p);
    g_object_unref(c->islem);
    c->islem = nullptr;
    if (c->dosyaya) {
        const fs::path f = adrestenDosya(gtk_print_settings_get(c->ayarlar, GTK_PRINT_SETTINGS_OUTPUT_URI));
        std::error_code ec;
        const bool var = !f.empty() && fs::file_size(f, ec) > 0 && !ec;
        if (!var) teshis("printing failed: the file printer wrote nothing");
        return c->bildir(var ? IsDurumu::Bitti : IsDurumu::Hata);
    }
    const fs::path pdf = c->gecici / "etiketler.pdf";
    std::error_code ec;
    if (fs::file_size(pdf, ec) == 0 || ec) {
        teshis("printing failed: the page was not drawn");
        return c->bildir(IsDurumu::Hata);
    }
    isGonder(*c, pdf);
}

}  // namespace

std::vector<Kagit> standartKagitlar() {
    std::vector<Kagit> r;
    GList* hepsi = gtk_paper_size_get_paper_sizes(FALSE);
    for (GList* l = hepsi; l; l = l->next) {
        auto* p = static_cast<GtkPaperSize*>(l->data);
        r.push_back({gtk_paper_size_get_name(p), gtk_paper_size_get_width(p, GTK_UNIT_MM),
                     gtk_paper_size_get_height(p, GTK_UNIT_MM)});
    }
    g_list_free_full(hepsi, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
    return r;
}

void yaziciSor(void* pencere, const Kagit& kagit, const fs::path& onerilen, std::function<void(YaziciSecimi)> sonra) {
    Calisma& c = calismasi(pencere);
    if (!gorunumu(pencere) || c.dialog || !c.bitti) return sonra({});
    GtkPageSetup* kurulum = sayfaKurulumu(kagit, nullptr);
    // Only the printer of the last print is offered again: its other options (a resolution,
    // a paper source) would be carried over to whichever printer the user picks now.
    GtkPrintSettings* a = gtk_print_settings_new();
    if (sonYazici) gtk_print_settings_set_printer(a, sonYazici->c_str());
    tamBoy(a, kurulum);
    // The file printer suggests a file of its own in the user's documents, never the one of
    // the last print, and never a file in the working folder.
    gtk_print_settings_unset(a, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_DIR, onerilen.parent_path().c_str());
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, onerilen.stem().c_str());
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set_print_pages(a, GTK_PRINT_PAGES_ALL);

    // The print dialog without its paper tab: the paper is the label template's. Only what a
    // printer offers beyond that stays the user's (printer, copies, pages).
    GtkWidget* d = gtk_print_unix_dialog_new(nullptr, GTK_WINDOW(pencere));
    auto* pd = GTK_PRINT_UNIX_DIALOG(d);
    gtk_print_unix_dialog_set_settings(pd, a);
    gtk_print_unix_dialog_set_page_setup(pd, kurulum);
    gtk_print_unix_dialog_set_embed_page_setup(pd, FALSE);
    gtk_print_unix_dialog_set_manual_capabilities(
        pd, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                              GTK_PRINT_CAPABILITY_REVERSE));
    g_object_unref(a);
    g_object_unref(kurulum);
    gtk_window_set_modal(GTK_WINDOW(d), TRUE);
    c.dialog = d;
    c.sonra = std::move(sonra);
    g_signal_connect(d, "response", G_CALLBACK(dialogCevabi), c.bag.get());
    gtk_widget_show(d);
}

void secileniYazdir(void* pencere, const Kagit& kagit, IsIzleyici izle) {
    Calisma& c = calismasi(pencere);
    WebKitWebView* gorunum = gorunumu(pencere);
    const auto hemen = [&izle](IsDurumu d) { izle(IsOlayi{d, std::chrono::steady_clock::now()}); };
    if (!gorunum || !c.yazici || !c.ayarlar || !c.bitti || c.dialog) return hemen(IsDurumu::Hata);
    c.bitti = false;
    c.izle = std::move(izle);
    c.kurulum = sayfaKurulumu(kagit, c.kagitlar);

    GtkPrintSettings* a = gtk_print_settings_copy(c.ayarlar);
    tamBoy(a, c.kurulum);
    if (!c.dosyaya) {
        // Drawn once into a PDF of this job's own; the copies are the printer's to make.
        GtkPrinter* dosya = dosyaYazicisi();
        gchar* klasor = g_dir_make_tmp("zelka-baski-XXXXXX", nullptr);
        if (!dosya || !klasor) {
            if (dosya) g_object_unref(dosya);
            g_free(klasor);
            teshis("printing failed: no file printer to draw the page with");
            return c.bildir(IsDurumu::Hata);
        }
        c.gecici = klasor;
        g_free(klasor);
        gtk_print_settings_set_printer(a, gtk_printer_get_name(dosya));
        g_object_unref(dosya);
        gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_URI, dosyaAdresi(c.gecici / "etiketler.pdf").c_str());
        gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
        gtk_print_settings_set_n_copies(a, 1);
        gtk_print_settings_set_collate(a, FALSE);
        gtk_print_settings_set_reverse(a, FALSE);
    }
    c.islem = webkit_print_operation_new(gorunum);
    webkit_print_operation_set_page_setup(c.islem, c.kurulum);
    webkit_print_operation_set_print_settings(c.islem, a);
    g_object_unref(a);
    g_signal_connect(c.islem, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer p) {
                         teshis(std::string("printing failed: ") + (e && e->message ? e->message : ""));
                         if (Calisma* c = static_cast<Bag*>(p)->calisma) c->bildir(IsDurumu::Hata);
                     }),
                     c.bag.get());
    g_signal_connect(c.islem, "finished", G_CALLBACK(cizildi), c.bag.get());
    c.zamanlayici = g_timeout_add(
        250,
        +[](gpointer p) -> gboolean {
            Calisma* c = static_cast<Bag*>(p)->calisma;
            if (!c || !c->zamanlayici) return G_SOURCE_REMOVE;
            c->bildir(std::nullopt);
            // bildir may have let the job go, and removed this source with it.
            return c->zamanlayici ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        c.bag.get());
    webkit_print_operation_print(c.islem);
}

void baskiBirak(void* pencere) { calismalar.erase(pencere); }

}  // namespace zelka::platform
