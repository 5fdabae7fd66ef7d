#pragma once
// A start-up failure of the browser engine that ends the process: the developer's one-line
// diagnostic and what the user is told, with a remedy that fits the result code.
#include <cstdint>
#include <string>
#include <string_view>

namespace zelka {

// The runtime download page: a build-set host with a fixed path and query.
std::string indirmeAdresi();

// Which step of bringing the browser up failed.
enum class BaslangicAdimi { Ortam, Denetleyici };

// The kinds of result code the user can do something about.
enum class HataAilesi {
    ErisimYok,   // access denied: the profile folder cannot be used
    Bulunamadi,  // file or path not found, product uninstalled: the runtime is missing
    Diger,
};
HataAilesi hataAilesi(uint32_t hr);

// "Creating environment failed with 80070005": for standard error.
std::string baslangicTeshisi(BaslangicAdimi adim, uint32_t hr);

// The message box text, in Turkish. `veriKlasoru` is the browser's profile folder,
// `indirmeAdresi` the runtime's download address.
std::string baslangicHataMetni(BaslangicAdimi adim, uint32_t hr, std::string_view veriKlasoru,
                               std::string_view indirmeAdresi);

}  // namespace zelka
