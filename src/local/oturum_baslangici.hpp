#pragma once
// The kiosk's "start at login": the entry that brings an unattended price checker back
// after a restart, as its administrator turns it on or off.
#include <string>

#include "platform/platform.hpp"
#include "temel/hata.hpp"
#include "temel/katalog.hpp"

namespace zelka {

// The entry for the program of `e`: its installed copy when there is one, else the running
// executable, which is where the user keeps it.
platform::OturumGirdisi oturumGirdisi(const uygulama& e);

bool oturumdaBaslarMi(const uygulama& e);
// Turns it on or off; the answer is the state now, or why it could not be changed.
Sonuc<bool> oturumdaBaslat(const uygulama& e, bool acik);

}  // namespace zelka
