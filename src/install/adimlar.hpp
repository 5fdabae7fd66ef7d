#pragma once
// The steps the launcher's and an edition's installations share. Each remembers in the
// GeriAlma what it made, and a failed installation takes all of it back.
#include <filesystem>
#include <string_view>
#include <vector>

#include "install/geri_alma.hpp"
#include "install/kurulum.hpp"
#include "platform/platform.hpp"

namespace zelka {

// Puts the running program at hedef (nothing when it already runs from there).
Sonuc<void> programiKopyala(GeriAlma& g, const std::filesystem::path& hedef);

// The shortcut folders (the desktop too, which a new account may not have yet), the
// shortcuts, then the uninstall entry. A shortcut failure is reported as kisayolOneki + the
// system's text; any failure takes back what g holds and leaves no path.
KurulumSonucu kisayollarVeKayit(GeriAlma& g, const std::filesystem::path& hedef,
                                const std::vector<platform::Kisayol>& kisayollar, const platform::KaldirmaKaydi& kayit,
                                std::string_view kisayolOneki);

}  // namespace zelka
