// Process, environment, folders and program starts for the GTK backend.
#include <gio/gio.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <langinfo.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <regex>

#include "platform/gtk/gtk_ortak.hpp"
#include "platform/platform.hpp"
#include "shell/dil.hpp"
#include "temel/kullanici_klasorleri.hpp"
#include "temel/yol.hpp"

namespace zelka::platform {

namespace {
bool gtkHazir = false;
bool dilAyarlandi = false;
std::optional<std::string> kullaniciDili;  // LANGUAGE as the session set it

// The program speaks Turkish whatever the session's language, so GTK's and the engine's own
// texts (context menu, print dialog) are asked for in Turkish too; they appear so where
// their Turkish translations are installed. gettext looks at LANGUAGE only outside the
// plain C locale, which C.UTF-8 (always there with glibc) stands in for.
void turkceIste() {
    if (const char* v = std::getenv("LANGUAGE")) kullaniciDili = v;
    ::setenv("LANGUAGE", "tr", 1);
    dilAyarlandi = true;
}

void mesajDiliniAc() {
    const char* m = std::setlocale(LC_MESSAGES, nullptr);
    if (!m || std::strcmp(m, "C") == 0 || std::strcmp(m, "POSIX") == 0) std::setlocale(LC_MESSAGES, "C.UTF-8");
}

// GTK's calendar (a date field's picker) names months and days, and starts its weeks, as the
// time locale says: Turkish where the system has that locale, whatever the session's. Numbers
// the program writes itself (dates in file names, diagnostics) do not depend on it.
void takvimiTurkceAc() {
    for (const char* y : TURKCE_YERELLER) {
        if (!std::setlocale(LC_TIME, y)) continue;
        // Those names are UTF-8 ("Çrş"), and GTK reads them in the character set of LC_CTYPE:
        // under the plain C locale they would come out empty.
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
        return;
    }
}

// Programs started from here get the session's language back.
std::vector<std::string> cocukOrtami() {
    gchar** ortam = g_get_environ();
    if (dilAyarlandi) {
        ortam = kullaniciDili ? g_environ_setenv(ortam, "LANGUAGE", kullaniciDili->c_str(), TRUE)
                              : g_environ_unsetenv(ortam, "LANGUAGE");
    }
    std::vector<std::string> r;
    for (gchar** p = ortam; p && *p; ++p) r.emplace_back(*p);
    g_strfreev(ortam);
    return r;
}
}  // namespace

void baslat() {}

std::string oturumunDili() {
    return oturumDili(dilAyarlandi ? kullaniciDili : ortam("LANGUAGE"), ortam("LC_ALL"), ortam("LC_MESSAGES"),
                      ortam("LANG"));
}

std::vector<std::string> argumanlar(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void gtkGerekli() {
    if (gtkHazir) return;
    if (!dilAyarlandi) turkceIste();
    gtkHazir = gtk_init_check(nullptr, nullptr);
    mesajDiliniAc();
    takvimiTurkceAc();
}

std::optional<std::string> ortam(std::string_view ad) {
    const char* v = std::getenv(std::string(ad).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

void ortamAyarla(std::string_view ad, std::string_view deger) {
    ::setenv(std::string(ad).c_str(), std::string(deger).c_str(), 1);
}

fs::path evKlasoru() {
    if (auto h = ortam("HOME"); h && !h->empty()) return *h;
    return {};
}

std::optional<fs::path> calisanDosya() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return p;
}

fs::path geciciKlasor() {
    std::error_code ec;
    auto p = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : p;
}

std::string_view calistirilabilirUzanti() { return ""; }

fs::path yerelKlasor() { return yerelKuraliXdg(ortam("LOCALAPPDATA"), ortam("XDG_DATA_HOME"), evKlasoru()); }

fs::path baslatKlasoru() {
    // The applications menu lists .desktop entries found under the XDG data home.
    const fs::path kok = xdgVeriKurali(ortam("XDG_DATA_HOME"), evKlasoru());
    return kok.empty() ? kok : temiz(kok / "applications" / "ZELKA");
}

// A folder of the user's from user-dirs.dirs, which holds lines such as
// XDG_DESKTOP_DIR="$HOME/Masaüstü"; the environment variable of that name comes first.
static fs::path kullaniciKlasoru(const std::string& ad, const fs::path& varsayilan) {
    const fs::path ev = evKlasoru();
    if (auto d = ortam(ad); d && !d->empty()) return temiz(*d);
    auto cfg = ortam("XDG_CONFIG_HOME");
    fs::path dosya = ((cfg && !cfg->empty()) ? fs::path(*cfg) : ev / ".config") / "user-dirs.dirs";
    std::ifstream in(dosya);
    std::string satir;
    const std::regex desen("^\\s*" + ad + R"(\s*=\s*"([^"]*)\"\s*$)");
    while (std::getline(in, satir)) {
        std::smatch m;
        if (std::regex_match(satir, m, desen)) {
            std::string yol = m[1];
            // Only "$HOME/..." or an absolute path is meant; a desktop set to the home
            // folder itself means the user has none, and entries are not scattered there.
            if (yol == "$HOME" || yol.rfind("$HOME/", 0) == 0) yol = ev.string() + yol.substr(5);
            else if (yol.rfind('/', 0) != 0) continue;
            if (yol != ev.string() && yol != ev.string() + "/") return temiz(yol);
        }
    }
    return temiz(ev / varsayilan);
}

fs::path masaustu() { return kullaniciKlasoru("XDG_DESKTOP_DIR", "Desktop"); }

fs::path indirmeKlasoru() { return kullaniciKlasoru("XDG_DOWNLOAD_DIR", "Downloads"); }

fs::path kullaniciBelgeleri() { return kullaniciKlasoru("XDG_DOCUMENTS_DIR", "Documents"); }

fs::path belgeKlasoru() { return temiz(evKlasoru() / "Documents" / "ZELKA"); }

Sonuc<void> baslatProgram(const fs::path& program, const std::vector<std::string>& argumanlar) {
    std::vector<std::string> hepsi{program.string()};
    hepsi.insert(hepsi.end(), argumanlar.begin(), argumanlar.end());
    std::vector<char*> argv;
    for (auto& a : hepsi) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> ortam = cocukOrtami();
    std::vector<char*> envp;
    for (auto& o : ortam) envp.push_back(o.data());
    envp.push_back(nullptr);
    GError* err = nullptr;
    const auto bayrak = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL);
    if (!g_spawn_async(nullptr, argv.data(), envp.data(), bayrak, nullptr, nullptr, nullptr, &err)) {
        std::string m = err ? err->message : "cannot start program";
        if (err) g_error_free(err);
        return hata(m);
    }
    return {};
}

void adresAc(const std::string& adres) { (void)baslatProgram("xdg-open", {adres}); }

void dosyaGoster(const fs::path& dosya) {
    // The file manager's ShowItems selects the file; without one, open its folder.
    GError* err = nullptr;
    GDBusConnection* bag = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
    if (bag) {
        gchar* uri = g_filename_to_uri(dosya.c_str(), nullptr, nullptr);
        if (uri) {
            const gchar* liste[] = {uri, nullptr};
            GVariant* sonuc = g_dbus_connection_call_sync(
                bag, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
                "ShowItems", g_variant_new("(^ass)", liste, ""), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000,
                nullptr, &err);
            g_free(uri);
            g_object_unref(bag);
            if (sonuc) {
                g_variant_unref(sonuc);
                return;
            }
        } else {
            g_object_unref(bag);
        }
    }
    if (err) g_error_free(err);
    (void)baslatProgram("xdg-open", {dosya.parent_path().string()});
}

void gorevCubuguKimligi(const std::string& kimlik) {
    // The dock groups windows by WM_CLASS: both halves carry the identity.
    g_set_prgname(kimlik.c_str());
    gdk_set_program_class(kimlik.c_str());
}

Sonuc<std::string> calismaZamaniSurumu() {
    return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
           std::to_string(webkit_get_micro_version());
}

// WebKitGTK has the whole lock-down set in every version we build against.
bool calismaZamaniYeniMi() { return true; }
bool calismaZamaniYukleyicisiYok() { return false; }  // the engine is a library the program links
std::optional<std::string> calismaZamaniYukleyiciKusuru() { return std::nullopt; }

}  // namespace zelka::platform
