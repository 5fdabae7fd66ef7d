#pragma once
// Printing a window's page, in two steps: the user chooses the printer, then the page, laid
// out for that printer, is printed on a paper the core chose and its job is watched. Each
// backend defines these; the decisions are the core's (local/baski_kurallari.hpp).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelka::platform {

// A paper by its name, as the system or a printer's driver knows it, and its size; an empty
// name asks for exactly that size.
struct Kagit {
    std::string ad;
    double genislikMm = 0;
    double yukseklikMm = 0;
};

// Pages a dialog asked for, first and last, counted from 1.
struct SayfaAraligi {
    int bas = 1;
    int son = 1;
};
enum class SayfaKumesi { Hepsi, Tekler, Ciftler };

struct YaziciSecimi {
    enum class Durum {
        Secildi,  // a printer was chosen; the page may be printed on it
        Iptal,    // the user closed the print dialog without printing
        Hata,     // no dialog could be shown
        Sayfada,  // this platform leaves printing to the page's own print function
    };
    Durum durum = Durum::Hata;
    std::string yazici;                   // the printer's name
    std::string cozunurluk;               // its resolution option as it reads ("203dpi"); empty: none
    std::filesystem::path dosya;          // the file printer: the file the job writes
    std::vector<Kagit> kagitlar;          // the papers the printer's driver names
    std::vector<SayfaAraligi> araliklar;  // the pages asked for; empty: all
    SayfaKumesi kume = SayfaKumesi::Hepsi;
};

// A job's state as the print system tells it.
enum class IsDurumu {
    Kuyrukta,      // waiting for its turn
    Bekletiliyor,  // held, or its printer stopped or needs the user
    Basiliyor,
    Bitti,       // printed (or, for a file, written)
    Durduruldu,  // cancelled or aborted
    Hata,        // could not be handed over
};

// One report of a job being watched: its state when it changed, or none on a tick (about
// four a second), with the time it came.
struct IsOlayi {
    std::optional<IsDurumu> durum;
    std::chrono::steady_clock::time_point an;
};
// Gets every report until it returns true: the watch is over and the job is left alone.
using IsIzleyici = std::function<bool(const IsOlayi&)>;

// The papers the system names (A4, A5, Letter, ...).
std::vector<Kagit> standartKagitlar();

// UI thread. Shows the system's print dialog with `kagit` as its paper, suggesting
// `onerilenDosya` to the file printer, and answers once through `sonra`, on the UI thread.
void yaziciSor(void* pencere, const Kagit& kagit, const std::filesystem::path& onerilenDosya,
               std::function<void(YaziciSecimi)> sonra);

// UI thread. Prints the window's page on the printer chosen last by yaziciSor, on `kagit`,
// at full size without margins, and reports the job's states to `izle`; Hata at once when
// nothing was chosen.
void secileniYazdir(void* pencere, const Kagit& kagit, IsIzleyici izle);

// UI thread. The window goes: its dialog closes, its job is no longer watched, and no call
// of `sonra` or `izle` comes after this.
void baskiBirak(void* pencere);

}  // namespace zelka::platform
