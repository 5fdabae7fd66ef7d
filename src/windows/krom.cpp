#include "windows/krom.hpp"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "temel/gomulu.hpp"

namespace zelka {

namespace {

// One window per process, so the full-screen state belongs to the process.
std::atomic<bool> tamEkran{false};
// What the window leaves with when it closes in full screen: some platforms put the full
// screen's rectangle into the placement itself.
std::mutex oncekiKilidi;
std::optional<platform::Yerlesim> onceki;

std::string rastgeleEk() {
    static std::mt19937_64 r{std::random_device{}()};
    static std::mutex m;
    std::lock_guard<std::mutex> k(m);
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(r()));
    return s;
}

// The icon's copy in the shared temporary folder. It is written under a name nobody can
// guess and then renamed over "zelka-<key>.ico": a link planted at the fixed name is
// replaced, never written through. When the fixed name cannot be taken (another user's
// file), the private copy serves once and is removed.
void geciciKopyaIleYukle(void* pencere, const fs::path& yol, std::string_view baytlar) {
    std::error_code ec;
    fs::path ozel = yol;
    ozel += "." + rastgeleEk() + ".tmp";
    {
        std::ofstream out(ozel, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(baytlar.data(), static_cast<std::streamsize>(baytlar.size()));
        if (!out.flush()) {
            out.close();
            fs::remove(ozel, ec);
            return;
        }
    }
    fs::permissions(ozel, fs::perms(0644), ec);
    fs::rename(ozel, yol, ec);
    if (!ec) {
        platform::simgeYukle(pencere, yol);
        return;
    }
    platform::simgeYukle(pencere, ozel);
    fs::remove(ozel, ec);
}

}  // namespace

bool tamEkranMi() { return tamEkran.load(); }

std::optional<platform::Yerlesim> tamEkranOncekiYerlesim() {
    std::lock_guard<std::mutex> k(oncekiKilidi);
    return tamEkran.load() ? onceki : std::nullopt;
}

bool tamEkranDegistir(void* pencere) {
    if (!tamEkran.load()) {
        auto y = platform::yerlesimOku(pencere);
        if (!platform::tamEkranGir(pencere)) return false;
        {
            std::lock_guard<std::mutex> k(oncekiKilidi);
            onceki = y;
        }
        tamEkran.store(true);
        return true;
    }
    platform::tamEkranCik(pencere);
    tamEkran.store(false);
    return false;
}

void koyuBaslik(void* pencere) { platform::koyuBaslik(pencere); }

void simgeAta(void* pencere, const std::string& anahtar) {
    const fs::path kurulu = kurulumKlasoru() / "simge" / (anahtar + ".ico");
    std::error_code ec;
    if (fs::exists(kurulu, ec)) {
        platform::simgeYukle(pencere, kurulu);
        return;
    }
    auto veri = gomulu::dosya("simge/" + anahtar + ".ico");
    if (!veri) return;  // the window keeps the program's own icon
    geciciKopyaIleYukle(pencere, platform::geciciKlasor() / ("zelka-" + anahtar + ".ico"), *veri);
}

}  // namespace zelka
