#include "install/geri_alma.hpp"

#include <algorithm>
#include <system_error>

#include "install/kopya.hpp"

namespace zelka {

namespace fs = std::filesystem;

Sonuc<void> GeriAlma::klasorYap(const fs::path& klasor) {
    std::error_code ec, yok;
    std::vector<fs::path> eksik;
    for (fs::path p = klasor; !p.empty() && !fs::exists(p, yok); p = p.parent_path()) {
        eksik.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(klasor, ec);
    // The ones made, parents first; after a failure some of them may exist all the same.
    for (auto it = eksik.rbegin(); it != eksik.rend(); ++it)
        if (fs::is_directory(*it, yok)) klasorler_.push_back(*it);
    if (!ec && !fs::is_directory(klasor, yok)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return std::unexpected(sistemHatasi(klasor, ec));
    return {};
}

void GeriAlma::dosyaYazilacak(const fs::path& dosya) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dosya, ec))) return;
    if (std::ranges::find(dosyalar_, dosya) == dosyalar_.end()) dosyalar_.push_back(dosya);
}

void GeriAlma::geriAl() const {
    std::error_code ec;
    for (auto it = dosyalar_.rbegin(); it != dosyalar_.rend(); ++it) fs::remove(*it, ec);
    for (auto it = klasorler_.rbegin(); it != klasorler_.rend(); ++it)
        if (fs::is_directory(*it, ec) && fs::is_empty(*it, ec)) fs::remove(*it, ec);
}

}  // namespace zelka
