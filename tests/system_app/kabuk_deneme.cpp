// A test-only program: one window of the shell with test bindings, driven from the page it
// loads and from commands on standard input. It reports on standard output, one line each.
//
//   zelka_kabuk_deneme [--genislik N] [--yukseklik N] [--ortala] [--buyuk] [--kendi-gosterir]
//                      [--baslik T] [--veri DIR] [--koken ORIGIN]... [--gomulu NAME] ADDRESS-OR-FILE
//
// The window owns the origins given with --koken (without any: the start address's origin
// as the engine reports it); with --gomulu it shows its "html" page as that embedded page.
//
// Commands (one per line; a reader thread hands each to the UI thread with Dispatch):
//   boyut W H HINT | baslik TEXT | eval SCRIPT | git ADDRESS | html TEXT | arka N
//   | bitir | kapat | istemci | soru TITLE|TEXT | sorusure MS TITLE|TEXT | mesaj TITLE|TEXT
//   | oturum yaz NAME|PROGRAM | oturum sil NAME | oturum var NAME
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.hpp"
#include "shell/koken.hpp"
#include "shell/webview.hpp"
#include "temel/hata.hpp"
#include "windows/pencere_kurallari.hpp"

using namespace zelka;

namespace {

std::mutex yazKilidi;

void yaz(const std::string& satir) {
    std::lock_guard<std::mutex> k(yazKilidi);
    std::fwrite(satir.data(), 1, satir.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The engine's own round trip without the bridge, for the benchmark to set beside a bound
// call: a script message straight back as a script evaluation. The message "sabit" asks
// for the same script every time; "numarali" for one numbered like a reply, which the
// engine has to compile anew each time; "kuyruk" for a numbered one evaluated at the next
// turn of the loop, as the bridge's replies are.
struct HamYanit {
    WebKitWebView* gorunum;
    std::string betik;
};

gboolean hamYanitla(gpointer p) {
    auto* y = static_cast<HamYanit*>(p);
    webkit_web_view_evaluate_javascript(y->gorunum, y->betik.data(), static_cast<gssize>(y->betik.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    delete y;
    return G_SOURCE_REMOVE;
}

void hamGeldi(WebKitUserContentManager*, WebKitJavascriptResult* r, gpointer p) {
    static long n = 0;
    gchar* tur = jsc_value_to_string(webkit_javascript_result_get_js_value(r));
    const std::string t = tur ? tur : "";
    g_free(tur);
    const std::string no = std::to_string(++n);
    auto* y = new HamYanit{WEBKIT_WEB_VIEW(p), t == "sabit" ? std::string("window.__ham()")
                                                            : "window.__ham(" + no + "); window.__hamNo = " + no};
    if (t == "kuyruk") g_idle_add(hamYanitla, y);
    else hamYanitla(y);
}

void hamKanal(GtkWidget* pencere) {
    auto* gorunum = WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(pencere)));
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(gorunum);
    g_signal_connect(m, "script-message-received::ham", G_CALLBACK(hamGeldi), gorunum);
    webkit_user_content_manager_register_script_message_handler(m, "ham");
}

void komut(WebView& w, const std::string& satir, std::thread::id ui) {
    std::istringstream in(satir);
    std::string ad;
    in >> ad;
    std::string geri;
    std::getline(in >> std::ws, geri);
    if (ad == "boyut") {
        int a = 0, b = 0, h = 0;
        std::istringstream(geri) >> a >> b >> h;
        w.Dispatch([&w, a, b, h] {
            w.SetSize(a, b, static_cast<Hint>(h));
            yaz("TAMAM boyut");
        });
    } else if (ad == "baslik") {
        w.Dispatch([&w, geri] { w.SetTitle(geri); });
    } else if (ad == "eval") {
        w.Dispatch([&w, geri] { w.Eval(geri); });
    } else if (ad == "git") {
        w.Dispatch([&w, geri] { w.Navigate(geri); });
    } else if (ad == "html") {
        w.Dispatch([&w, geri] { w.SetHtml(geri); });
    } else if (ad == "arka") {
        // Several dispatches from this thread before the loop turns: they run in order on the UI thread.
        const int n = std::stoi(geri);
        for (int i = 0; i < n; ++i)
            w.Dispatch(
                [i, ui] { yaz("ARKA " + std::to_string(i) + (std::this_thread::get_id() == ui ? " ui" : " dis")); });
    } else if (ad == "bitir") {
        w.Dispatch([&w] { w.Terminate(); });
    } else if (ad == "kapat") {
        w.Destroy();
    } else if (ad == "soru" || ad == "mesaj" || ad == "sorusure") {
        // The program's own boxes, without parent: "soru TITLE|TEXT", or "sorusure MS TITLE|TEXT"
        // for a question that takes no after MS milliseconds; the answer comes back as a line.
        std::optional<std::chrono::milliseconds> sure;
        if (ad == "sorusure") {
            std::istringstream s(geri);
            long long ms = 0;
            s >> ms;
            sure = std::chrono::milliseconds(ms);
            std::getline(s >> std::ws, geri);
        }
        const auto ayrac = geri.find('|');
        const std::string b = geri.substr(0, ayrac);
        const std::string m = ayrac == std::string::npos ? std::string() : geri.substr(ayrac + 1);
        w.Dispatch([ad, b, m, sure] {
            if (ad != "mesaj") {
                yaz(std::string("SORU ") + (platform::soru(b, m, sure) ? "evet" : "hayir"));
            } else {
                platform::mesaj(b, m);
                yaz("MESAJ kapandi");
            }
        });
    } else if (ad == "oturum") {
        // The start-at-login entry of the backend: "OTURUM tamam", "OTURUM var 1" or the error.
        std::istringstream s(geri);
        std::string is, deger;
        s >> is;
        std::getline(s >> std::ws, deger);
        w.Dispatch([is, deger] {
            const auto ayrac = deger.find('|');
            const std::string isim = deger.substr(0, ayrac);
            if (is == "var") {
                yaz(std::string("OTURUM var ") + (platform::oturumGirdisiVar(isim) ? "1" : "0"));
                return;
            }
            Sonuc<void> r;
            if (is == "yaz") {
                const std::string program = ayrac == std::string::npos ? std::string() : deger.substr(ayrac + 1);
                r = platform::oturumGirdisiYaz({isim, program, {}, "Deneme", "ZELKA.deneme"});
            } else {
                r = platform::oturumGirdisiSil(isim);
            }
            yaz(r ? std::string("OTURUM tamam") : "OTURUM hata " + r.error().metin);
        });
    } else if (ad == "istemci") {
        w.Dispatch([&w] {
            GtkWidget* g = gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(w.Window())));
            yaz("ISTEMCI " + std::to_string(gtk_widget_get_allocated_width(g)) + " " +
                std::to_string(gtk_widget_get_allocated_height(g)));
        });
    }
}

std::string adresYap(const std::string& a) {
    if (a.find("://") != std::string::npos || a.starts_with("about:")) return a;
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(a).c_str(), nullptr, nullptr);
    std::string s = uri ? uri : a;
    g_free(uri);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    platform::baslat();
    ViewOptions s;
    s.ContextMenus = true;
    s.AutoFocus = true;
    std::string adres;
    bool kendiGosterir = false;
    SayfaKurallari kurallar;
    kurallar.ad = "Kabuk deneme";
    kurallar.disariAc = disariAc;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto sonraki = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--genislik") s.Window.Width = static_cast<unsigned>(std::stoul(sonraki()));
        else if (a == "--yukseklik") s.Window.Height = static_cast<unsigned>(std::stoul(sonraki()));
        else if (a == "--ortala") s.Window.Center = true;
        else if (a == "--buyuk") s.Window.Maximized = true;
        else if (a == "--kendi-gosterir") kendiGosterir = true;
        else if (a == "--baslik") s.Window.Title = sonraki();
        else if (a == "--veri") s.DataPath = sonraki();
        else if (a == "--koken") kurallar.kokenler.push_back(sonraki());
        else if (a == "--gomulu") kurallar.gomulu = sonraki();
        else adres = adresYap(a);
    }
    if (s.Window.Title.empty()) s.Window.Title = "Kabuk deneme";
    // The creator takes the first show over and leaves the window hidden: nothing may show it.
    if (kendiGosterir) s.Window.OnCreated = [](void*) { return true; };

    platform::gorevCubuguKimligi("ZELKA.KabukDeneme");
    auto w = NewWithOptions(s);
    if (!w) {
        yaz("HATA pencere");
        return 2;
    }
    if (kurallar.kokenler.empty() && !kurallar.gomulu.empty())
        kurallar.kokenler.push_back(gomuluKoken(kurallar.gomulu));
    if (kurallar.kokenler.empty() && !adres.empty()) {
        WebKitSecurityOrigin* o = webkit_security_origin_new_for_uri(adres.c_str());
        gchar* k = o ? webkit_security_origin_to_string(o) : nullptr;
        if (k) kurallar.kokenler.push_back(k);
        g_free(k);
        if (o) webkit_security_origin_unref(o);
    }
    w->kurallar() = kurallar;
    const auto ui = std::this_thread::get_id();
    hamKanal(static_cast<GtkWidget*>(w->Window()));

    (void)w->Bind("rapor", [](std::string metin) { yaz("RAPOR " + metin); });
    (void)w->Bind("metin", [] { return std::string("ZELKA Masaüstü 1.1.0"); });
    (void)w->Bind("hic", [] {});
    (void)w->Bind("reddet", [](std::string neden) -> Sonuc<std::string> { return hata(neden); });
    (void)w->Bind("topla", [](int a, int b) { return a + b; });
    (void)w->Bind("uiMi", [ui] { return std::this_thread::get_id() == ui; });

    // Standard input ends with the test; the reader thread then simply stops reading.
    std::thread okuyucu([&w, ui] {
        std::string satir;
        while (std::getline(std::cin, satir))
            if (!satir.empty()) komut(*w, satir, ui);
    });
    okuyucu.detach();

    if (!adres.empty()) w->Navigate(adres);
    yaz("HAZIR");
    w->Run();
    yaz(std::string("DONGU BITTI pencere ") + (w->Window() ? "var" : "yok"));
    std::fflush(stdout);
    // The reader thread may still block on standard input; leave without waiting for it.
    std::_Exit(0);
}
