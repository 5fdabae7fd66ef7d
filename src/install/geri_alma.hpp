#pragma once
// What one installation made that was not there before, so that a failed installation can
// take it back and leave the user's folders as they were: an installation is either whole
// (program, menu entries with their removal action, desktop entries) or not there at all.
#include <filesystem>
#include <vector>

#include "temel/hata.hpp"

namespace zelka {

class GeriAlma {
public:
    // Creates the folder with its missing parents and remembers the ones it made.
    Sonuc<void> klasorYap(const std::filesystem::path& klasor);
    // Called before a file is written: remembers it when it is not there yet. A file that
    // was there (an earlier installation's) is left in place by geriAl.
    void dosyaYazilacak(const std::filesystem::path& dosya);
    // Deletes the remembered files, then the remembered folders that are empty, newest first.
    void geriAl() const;

private:
    std::vector<std::filesystem::path> dosyalar_, klasorler_;
};

}  // namespace zelka
