#include "windows/krom.hpp"

#include <atomic>
#include <fstream>
#include <system_error>

#include "app/gomulu.hpp"
#include "app/klasorler.hpp"
#include "platform/platform.hpp"

namespace zelka {

namespace {
// One window per process, so the full-screen state belongs to the process.
std::atomic<bool> tamEkran{false};
}  // namespace

bool tamEkranMi() { return tamEkran.load(); }

bool tamEkranDegistir(void* pencere) {
    if (!tamEkran.load()) {
        if (!platform::tamEkranGir(pencere)) return false;
        tamEkran.store(true);
        return true;
    }
    platform::tamEkranCik(pencere);
    tamEkran.store(false);
    return false;
}

void koyuBaslik(void* pencere) { platform::koyuBaslik(pencere); }

void simgeAta(void* pencere, const std::string& anahtar) {
    fs::path yol = kurulumKlasoru() / "simge" / (anahtar + ".ico");
    std::error_code ec;
    if (!fs::exists(yol, ec)) {
        auto veri = gomulu::dosya("simge/" + anahtar + ".ico");
        if (!veri) return;  // the window keeps the program's own icon
        yol = platform::geciciKlasor() / ("zelka-" + anahtar + ".ico");
        std::ofstream out(yol, std::ios::binary | std::ios::trunc);
        out.write(veri->data(), static_cast<std::streamsize>(veri->size()));
        out.close();
        fs::permissions(yol, fs::perms(0644), ec);
    }
    platform::simgeYukle(pencere, yol);
}

}  // namespace zelka
