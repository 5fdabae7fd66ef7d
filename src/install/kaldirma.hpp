#pragma once
// What a removal may delete in a program folder: the files an installation puts there and
// nothing else, and the folder itself only once that has left it empty.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "temel/hata.hpp"

namespace zelka {

struct KaldirmaPlani {
    // Real paths (links resolved), ready for the delayed removal.
    platform::Silinecekler sil;
    // Why the program folder stays, if it does.
    enum class Kalan {
        Yok,            // it goes (or was never there)
        BaskaDosyalar,  // it holds what no installation made; that and the folder stay
        Baglanti,       // it is reached through a link leading out of the local folder: untouched
        Okunamadi,      // where it really is cannot be told: untouched
    } kalan = Kalan::Yok;
    std::filesystem::path klasor;  // the folder as the user knows it
};

// The plan for `klasor`, a program folder inside the local folder `yerel`. `dosyalar` are
// the names an installation makes there, relative to it (directly in it or in one of
// `altKlasorler`, its direct subfolders, which go when they are left empty). A subfolder or
// file that is a link is not followed: a link itself is deleted like a file, a linked
// subfolder is left alone. An error when `yerel` is not an absolute folder.
Sonuc<KaldirmaPlani> kaldirmaPlani(const std::filesystem::path& yerel, const std::filesystem::path& klasor,
                                   const std::vector<std::filesystem::path>& dosyalar,
                                   const std::vector<std::filesystem::path>& altKlasorler);

// The sentences added to the final message when the folder stays; empty when it goes.
std::string kalanNotu(const KaldirmaPlani& p);

// The folders an installation or removal works in, checked: the local folder, the menu
// folder and the desktop must each be an absolute path, or nothing is done at all.
Sonuc<void> kurulumKlasorleriBelli();

// Both: the folders checked, then the plan for `klasor` inside the local folder.
Sonuc<KaldirmaPlani> kaldirmaPlaniYap(const std::filesystem::path& klasor,
                                      const std::vector<std::filesystem::path>& dosyalar,
                                      const std::vector<std::filesystem::path>& altKlasorler);

// The final message of a removal that did nothing: why, and that nothing was touched.
std::string kaldirilamadiMesaji(const std::string& ad, const Hata& h);

}  // namespace zelka
