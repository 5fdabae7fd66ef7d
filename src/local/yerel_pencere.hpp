#pragma once
// The window of a local program (the label program or the kiosk).
#include <string>

#include "app/katalog.hpp"

namespace zelka {
void yerelPencere(const uygulama& e, const std::string& baslik);
}
