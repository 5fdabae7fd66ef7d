#pragma once
// Window placement persistence: one small file per window key, restored before the
// first show, rewritten by a watcher when the placement changes and once more when the
// window closes, so that a change made in the watcher's last seconds is kept too.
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

// What the watcher and the closing step of one window share: the text last written, and
// whether the window has closed, after which nothing more is written.
struct YerlesimKaydi {
    std::mutex kilit;
    std::string son;
    bool kapandi = false;
};

// A tick on the shared record; nothing once the window has closed.
void yerlesimOrnekle(const std::string& anahtar, void* pencere, YerlesimKaydi& kayit);

// The placement a window closing now leaves with: minimised, the one it would come back to;
// in full screen, the one from before. Nothing when the window cannot be read.
std::optional<platform::Yerlesim> kapanisYerlesimi(void* pencere);

// The closing step, once per window: writes the placement it leaves with when that differs
// from the text last written. Later calls and ticks write nothing.
void yerlesimKapanis(const std::string& anahtar, void* pencere, YerlesimKaydi& kayit);

// The watcher: a tick every period until the signal closes.
void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur,
                  std::chrono::milliseconds aralik = std::chrono::seconds(3));
void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur, YerlesimKaydi& kayit,
                  std::chrono::milliseconds aralik = std::chrono::seconds(3));

}  // namespace zelka
