#pragma once
// Process entry: the runtime check, the single-program dispatch and the argument walk.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "temel/hata.hpp"
#include "temel/katalog.hpp"

namespace zelka {

// What each role is handed to. Tests replace them with recorders. A window role answers
// false when its window could not be opened.
struct Roller {
    std::function<bool(const std::string& anahtar, const std::string& adres, const std::string& baslik,
                       unsigned genislik, unsigned yukseklik, bool buyuk)>
        pencere;
    std::function<bool(const uygulama& e, const std::string& baslik)> yerelPencere;
    std::function<bool()> baslatici;
    std::function<void()> kaldir;
    std::function<Sonuc<std::filesystem::path>(const uygulama& e)> tekilKur;
    std::function<void(const uygulama& e)> tekilKaldir;
};

// The roles of this build, wired to the windows, install and local modules.
Roller gercekRoller();

// What the user is told when there is no local folder (no home): nothing has been done.
std::string klasorYokMesaji(const Hata& h);

// The edition's installation question; its removal line names where this system removes it.
// The kiosk's, which nobody may be there to answer, says what happens without an answer.
std::string kurulumSorusu(const uygulama& e);
// How long the question waits for an answer before it takes "no": the kiosk's a build setting,
// the others' for ever.
std::optional<std::chrono::milliseconds> kurulumSorusuSuresi(const uygulama& e);

// Runs the whole process after start-up; returns the exit status: 1 when the role's window
// could not be opened (no display, no browser), else 0.
int calistir(std::string_view tekilAnahtar, const std::vector<std::string>& argumanlar, const Roller& roller);

// The exit status when this is a single-program edition and it has handled the process;
// nothing otherwise.
std::optional<int> tekilCalis(std::string_view tekilAnahtar, const std::vector<std::string>& argumanlar,
                              const Roller& roller);

}  // namespace zelka
