// Installation requests on Linux: desktop entries for shortcuts, a "Kaldır" action on the
// program's own menu entry for the uninstall entry, and a removal that waits for us to exit.
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/gtk/masaustu_girdisi.hpp"
#include "platform/platform.hpp"
#include "temel/kullanici_klasorleri.hpp"
#include "temel/yol.hpp"

namespace zelka::platform {

namespace {

Hata dosyaHatasi(const fs::path& p, int kod) { return Hata{yolMetni(p) + ": " + std::generic_category().message(kod)}; }

// Written under a temporary name beside the file and renamed over it: a reader (the menu,
// the file manager) sees the old entry or the new one, never half of one.
Sonuc<void> atomikYaz(const fs::path& dosya, const std::string& metin, mode_t izin) {
    std::string ad = dosya.string() + ".XXXXXX";
    const int fd = mkstemp(ad.data());
    if (fd < 0) return std::unexpected(dosyaHatasi(dosya, errno));
    auto vazgec = [&](int kod) {
        ::close(fd);
        ::unlink(ad.c_str());
        return std::unexpected(dosyaHatasi(dosya, kod));
    };
    size_t yazilan = 0;
    while (yazilan < metin.size()) {
        const ssize_t n = ::write(fd, metin.data() + yazilan, metin.size() - yazilan);
        if (n < 0) {
            if (errno == EINTR) continue;
            return vazgec(errno);
        }
        yazilan += static_cast<size_t>(n);
    }
    if (::fchmod(fd, izin) != 0 || ::fsync(fd) != 0) return vazgec(errno);
    if (::close(fd) != 0) {
        const int kod = errno;
        ::unlink(ad.c_str());
        return std::unexpected(dosyaHatasi(dosya, kod));
    }
    if (::rename(ad.c_str(), dosya.c_str()) != 0) {
        const int kod = errno;
        ::unlink(ad.c_str());
        return std::unexpected(dosyaHatasi(dosya, kod));
    }
    return {};
}

fs::path girdiDosyasi(const Kisayol& k) {
    fs::path p = k.dosya;
    p += ".desktop";
    return p;
}

// Desktop launchers must be executable to run; menu entries need not.
mode_t girdiIzni(const fs::path& girdi) {
    std::error_code ec;
    const bool masada = fs::equivalent(girdi.parent_path(), masaustu(), ec) && !ec;
    return masada ? 0755 : 0644;
}

// The menu entries that carry the removal action of that uninstall entry, with their texts.
std::vector<std::pair<fs::path, std::string>> kayitliGirdiler(const std::string& anahtar) {
    std::vector<std::pair<fs::path, std::string>> v;
    std::error_code ec;
    fs::directory_iterator it(baslatKlasoru(), ec);
    if (ec) return v;
    for (const auto& g : it) {
        if (g.path().extension() != ".desktop") continue;
        std::ifstream in(g.path(), std::ios::binary);
        std::string metin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto ad = kaldirmaKaydiAdi(metin);
        if (ad && *ad == girdiDegeri(anahtar)) v.emplace_back(g.path(), std::move(metin));
    }
    return v;
}

}  // namespace

std::string_view kisayolUzantisi() { return ".desktop"; }

Sonuc<void> kisayollarOlustur(const std::vector<Kisayol>& kisayollar) {
    // Like the one script on Windows: every shortcut is tried; the first failure is the answer.
    Sonuc<void> sonuc;
    for (const auto& k : kisayollar) {
        const fs::path dosya = girdiDosyasi(k);
        auto r = atomikYaz(dosya, masaustuGirdisi(k), girdiIzni(dosya));
        if (!r && sonuc) sonuc = r;
    }
    return sonuc;
}

Sonuc<void> kaldirmaKaydiYaz(const KaldirmaKaydi& kayit) {
    Sonuc<void> sonuc;
    for (const auto& k : kayit.menuKisayollari) {
        const fs::path dosya = girdiDosyasi(k);
        auto r = atomikYaz(dosya, masaustuGirdisi(k, KaldirmaEylemi{kayit.anahtar, kayit.kurulu, kayit.DisplayIcon}),
                           girdiIzni(dosya));
        if (!r && sonuc) sonuc = r;
    }
    return sonuc;
}

Sonuc<void> kaldirmaKaydiSil(const std::string& anahtar) {
    // The entry is the action on whichever menu entry carries its name; a missing one is no error.
    Sonuc<void> sonuc;
    for (const auto& [dosya, metin] : kayitliGirdiler(anahtar)) {
        auto r = atomikYaz(dosya, kaldirmaEyleminiCikar(metin), girdiIzni(dosya));
        if (!r && sonuc) sonuc = r;
    }
    return sonuc;
}

bool kaldirmaKaydiVar(const std::string& anahtar) { return !kayitliGirdiler(anahtar).empty(); }

KaldirmaYeri kaldirmaYeri() { return KaldirmaYeri::MenuEylemi; }

namespace {

// The entry in the XDG autostart folder; empty without a home.
fs::path oturumDosyasi(const std::string& ad) {
    const fs::path kok = xdgAyarKurali(ortam("XDG_CONFIG_HOME"), evKlasoru());
    if (kok.empty()) return {};
    return kok / "autostart" / metinYolu(ad + ".desktop");
}

}  // namespace

Sonuc<void> oturumGirdisiYaz(const OturumGirdisi& g) {
    const fs::path dosya = oturumDosyasi(g.ad);
    if (dosya.empty()) return kullaniciHatasi("oturum başlangıç klasörü belirlenemedi: ev klasörü tanımlı değil");
    std::error_code ec;
    fs::create_directories(dosya.parent_path(), ec);
    if (ec) return std::unexpected(dosyaHatasi(dosya.parent_path(), ec.value()));
    const Kisayol k{dosya.parent_path() / metinYolu(g.ad), g.program, "", g.simge, g.aciklama, g.kimlik};
    return atomikYaz(dosya, masaustuGirdisi(k) + "X-GNOME-Autostart-enabled=true\n", 0644);
}

Sonuc<void> oturumGirdisiSil(const std::string& ad) {
    const fs::path dosya = oturumDosyasi(ad);
    if (dosya.empty()) return {};
    std::error_code ec;
    if (!fs::remove(dosya, ec) && ec) return std::unexpected(dosyaHatasi(dosya, ec.value()));
    return {};
}

bool oturumGirdisiVar(const std::string& ad) {
    const fs::path dosya = oturumDosyasi(ad);
    std::error_code ec;
    return !dosya.empty() && fs::is_regular_file(dosya, ec);
}

void gecikmeliSil(const Silinecekler& sil) {
    // The process id and the paths are arguments of the script, never part of its text: the
    // files first (rm without -r takes no folder), then the folders, each only when empty.
    // A zombie counts as gone: it no longer holds any file.
    static const char* betik =
        "p=$1; n=$2; shift 2; "
        "while [ -d \"/proc/$p\" ] && ! grep -qs '^State:[[:space:]]*Z' \"/proc/$p/status\"; do sleep 0.2; done; "
        "i=0; for y do if [ $i -lt $n ]; then rm -f -- \"$y\"; else rmdir -- \"$y\"; fi; i=$((i+1)); done";
    std::vector<std::string> argumanlar{
        "/bin/sh", "-c", betik, "sh", std::to_string(::getpid()), std::to_string(sil.dosyalar.size())};
    for (const auto* liste : {&sil.dosyalar, &sil.klasorler}) {
        for (const auto& y : *liste) {
            // Only absolute paths: a relative one would be taken in the script's folder.
            if (!y.is_absolute() || y == y.root_path()) return;
            argumanlar.push_back(y.string());
        }
    }
    std::vector<char*> argv;
    for (auto& a : argumanlar) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto bayrak =
        static_cast<GSpawnFlags>(G_SPAWN_STDIN_FROM_DEV_NULL | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    // In a session of its own, so that whatever ends our process group leaves it running.
    (void)g_spawn_async(
        "/", argv.data(), nullptr, bayrak, +[](gpointer) { (void)::setsid(); }, nullptr, nullptr, nullptr);
}

}  // namespace zelka::platform
