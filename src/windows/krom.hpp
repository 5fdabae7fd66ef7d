#pragma once
// Window chrome: the full-screen toggle, the dark title bar and the window's icon.
#include <string>

namespace zelka {

// true when the window has just entered full screen; false when it has just left it
// or could not enter it. UI thread only.
bool tamEkranDegistir(void* pencere);
// The process-wide full-screen flag; safe from any thread.
bool tamEkranMi();
void koyuBaslik(void* pencere);
void simgeAta(void* pencere, const std::string& anahtar);

}  // namespace zelka
