#include "app/baslat.hpp"
#include "install/kurulum.hpp"
#include "local/yerel_pencere.hpp"
#include "windows/baslatici.hpp"
#include "windows/pencere.hpp"

namespace zelka {

Roller gercekRoller() {
    Roller r;
    r.pencere = [](const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned w,
                   unsigned h, bool buyuk) { return pencere(anahtar, adres, baslik, w, h, buyuk); };
    r.yerelPencere = [](const uygulama& e, const std::string& baslik) { return yerelPencere(e, baslik); };
    r.baslatici = [] { return baslatici(); };
    r.kaldir = [] { kaldir(); };
    r.tekilKur = [](const uygulama& e) { return tekilKur(e); };
    r.tekilKaldir = [](const uygulama& e) { tekilKaldir(e); };
    return r;
}

}  // namespace zelka
