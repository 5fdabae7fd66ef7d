#include "local/yerel_pencere.hpp"

#include "platform/platform.hpp"

namespace zelka {

// Placeholder until the local program host lands.
void yerelPencere(const uygulama& e, const std::string& baslik) {
    platform::mesaj(baslik, e.Ad + " bu sürümde henüz hazır değil.");
}

}  // namespace zelka
