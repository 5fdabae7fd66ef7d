#pragma once
// Window chrome: the full-screen toggle, the dark title bar and the window's icon.
#include <optional>
#include <string>

#include "platform/platform.hpp"

namespace zelka {

// true when the window has just entered full screen; false when it has just left it
// or could not enter it. UI thread only.
bool tamEkranDegistir(void* pencere);
// The process-wide full-screen flag; safe from any thread.
bool tamEkranMi();
// The window's placement from just before it entered full screen; nothing while it is not
// in full screen. Safe from any thread.
std::optional<platform::Yerlesim> tamEkranOncekiYerlesim();
void koyuBaslik(void* pencere);
void simgeAta(void* pencere, const std::string& anahtar);

}  // namespace zelka
