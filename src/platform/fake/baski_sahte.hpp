#pragma once
// Printing in the fake backend: each request is recorded and answered from a script.
#include <deque>
#include <filesystem>
#include <vector>

#include "platform/yazdirma.hpp"

namespace zelka::sahte {

struct Soru {
    void* pencere;
    platform::Kagit kagit;
    std::filesystem::path onerilen;
};

struct BaskiDurumu {
    std::vector<platform::Kagit> standart{{"iso_a4", 210, 297}, {"iso_a5", 148, 210}, {"na_letter", 215.9, 279.4}};
    std::vector<Soru> sorular;
    std::deque<platform::YaziciSecimi> secimler;  // the dialog's answers; empty: a printer chosen
    std::vector<platform::Kagit> basilanlar;      // the papers of each print
    // The reports of each job, in turn; a job whose reports run out without an outcome stays
    // watched: `izleyen` takes further reports.
    std::deque<std::vector<platform::IsOlayi>> isler;
    platform::IsIzleyici izleyen;
    int birakilan = 0;
};

BaskiDurumu& baski();  // reset by assigning BaskiDurumu{}

}  // namespace zelka::sahte
