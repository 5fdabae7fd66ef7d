#pragma once
// Window placement persistence: one small file per window key, restored before the
// first show and rewritten by a watcher when the placement changes.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace zelka {

// A one-shot signal: only ever closed, never sent on.
class DurSinyali {
public:
    void kapat();
    // Waits up to the given time; true when the signal is closed.
    bool bekle(std::chrono::milliseconds sure);

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool kapali_ = false;
};

std::filesystem::path yerlesimDosyasi(const std::string& anahtar);

// The five values of a placement file; nullopt when the text is not exactly
// a JSON array of five signed 32-bit integers.
std::optional<platform::Yerlesim> yerlesimCoz(std::string_view metin);
std::string yerlesimKodla(const platform::Yerlesim& y);

// The restore step: true when the saved placement was applied (and showed the window).
bool yerlesimYukle(const std::string& anahtar, void* pencere);

// One watcher tick: writes the file when the placement changed; `son` holds the last text written.
void yerlesimOrnekle(const std::string& anahtar, void* pencere, std::string& son);

// The watcher: a tick every period until the signal closes.
void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur,
                  std::chrono::milliseconds aralik = std::chrono::seconds(3));

}  // namespace zelka
