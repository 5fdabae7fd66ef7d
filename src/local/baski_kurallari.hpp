#pragma once
// What label printing decides on every platform: the paper a printer is asked for, the
// resolution its options name, the pages a dialog's choice prints, the outcome of a job from
// the states it went through, and the file a print to file suggests.
#include <chrono>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/yazdirma.hpp"

namespace zelka {

// Two papers are the same when each side differs by less than this.
inline constexpr double KAGIT_PAYI_MM = 0.5;

// The paper to ask for: the first of the printer's own papers of that size, else the first
// of the system's named papers, else exactly the size (no name). Asked for by name, a paper
// prints at full size on a printer whose default is another; a size of its own a driver may
// not know, and scale.
platform::Kagit kagitSec(double genislikMm, double yukseklikMm, std::span<const platform::Kagit> yazicinin,
                         std::span<const platform::Kagit> standart);

// Dots per inch from a resolution option: "203dpi", "300x300dpi", "600"; the horizontal
// figure where two are given. 0 when the text names none from 50 to 4800.
int dpiOku(std::string_view secenek);

// The pages of `toplam` that a dialog's choice prints, counted from 1, in order, each once:
// the ranges (all pages when none), then only the odd or even ones of those.
std::vector<int> basilanSayfalar(int toplam, std::span<const platform::SayfaAraligi> araliklar,
                                 platform::SayfaKumesi kume);

enum class BaskiSonu {
    Basildi,   // the job printed
    Durdu,     // the job was cancelled or aborted in the print system
    Bekliyor,  // the job did not finish within the patience: the user is asked
    Hata,      // the job could not be handed over
};

// Follows one job from the moment it was handed over. A job that waits (in the queue, held,
// its printer stopped) for `sabir` without a change is left waiting; one that prints gets five
// times as long, a large job on a slow printer being no fault.
class BaskiIzleyici {
public:
    using Saat = std::chrono::steady_clock;
    BaskiIzleyici(std::chrono::milliseconds sabir, Saat::time_point baslangic);
    // A report: the job's new state, or none on a tick. The outcome once there is one.
    std::optional<BaskiSonu> bildir(std::optional<platform::IsDurumu> durum, Saat::time_point an);

private:
    std::chrono::milliseconds sabir_;
    platform::IsDurumu durum_ = platform::IsDurumu::Kuyrukta;
    Saat::time_point degisti_;
};

// The file a print of labels to a file suggests: "TARSEL etiketleri 2027-01-31 14.05.pdf".
std::string baskiDosyaAdi(std::string_view program, const std::tm& yerelZaman);

}  // namespace zelka
