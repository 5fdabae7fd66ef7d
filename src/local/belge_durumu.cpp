#include "local/belge_durumu.hpp"

#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "local/depo.hpp"
#include "platform/platform.hpp"
#include "temel/utf8.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view AYRI_EK = "-bozuk-";
// "-bozuk-" + "YYYYMMDD-HHMM" + "-NN" must still fit a document name of 40 characters.
constexpr size_t AYRI_KOK = 40 - 7 - 13 - 3;
constexpr int AYRI_EN_COK = 99;

std::string damgaOf(const fs::path& yol, std::uint64_t& boyut) {
    std::error_code ec;
    const auto st = fs::status(yol, ec);
    if (ec || !fs::is_regular_file(st)) return {};
    boyut = fs::file_size(yol, ec);
    if (ec) return {};
    const auto zaman = fs::last_write_time(yol, ec);
    if (ec) return {};
    return std::to_string(boyut) + ":" + std::to_string(zaman.time_since_epoch().count());
}

bool var(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

fs::path ekle(const fs::path& yol, std::string_view ek) {
    fs::path p = yol;
    p += metinYolu(ek);
    return p;
}

std::string damgaOf(const fs::path& yol) {
    std::uint64_t boyut = 0;
    return damgaOf(yol, boyut);
}

bool ayniIcerik(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::array<char, 1 << 16> p{}, q{};
    for (;;) {
        x.read(p.data(), p.size());
        y.read(q.data(), q.size());
        const auto n = x.gcount();
        if (n != y.gcount()) return false;
        if (std::string_view(p.data(), static_cast<size_t>(n)) != std::string_view(q.data(), static_cast<size_t>(n)))
            return false;
        if (n == 0 || !x || !y) return x.eof() == y.eof();
    }
}

// An earlier aside copy of this document holding exactly these bytes, by its document name.
std::string oncekiKopya(const fs::path& yol, std::string_view ad, std::uint64_t boyut) {
    const std::string on = std::string(ad.substr(0, AYRI_KOK)) + std::string(AYRI_EK);
    std::error_code ec;
    for (fs::directory_iterator it(yol.parent_path(), ec), son; !ec && it != son; it.increment(ec)) {
        const std::string dosya = yolMetni(it->path().filename());
        if (dosya.size() <= on.size() + 5 || dosya.compare(0, on.size(), on) != 0 ||
            dosya.compare(dosya.size() - 5, 5, ".json") != 0)
            continue;
        std::error_code ec2;
        if (!it->is_regular_file(ec2) || it->file_size(ec2) != boyut || ec2) continue;
        if (ayniIcerik(it->path(), yol)) return dosya.substr(0, dosya.size() - 5);
    }
    return {};
}

}  // namespace

BelgeBilgisi belgeBilgisi(std::string_view ad, bool utf8Denetle) {
    BelgeBilgisi b;
    const auto yol = veriYolu(ad);
    if (!yol) return b;
    b.damga = damgaOf(*yol, b.boyut);
    if (b.damga.empty() || !utf8Denetle || b.boyut > EN_BUYUK_BELGE) return b;
    b.utf8 = utf8Gecerli(veriOku(ad));
    return b;
}

std::string ayriAd(std::string_view ad, const std::tm& t) {
    char tarih[32];
    std::snprintf(tarih, sizeof tarih, "%04d%02d%02d-%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min);
    return std::string(ad.substr(0, AYRI_KOK)) + std::string(AYRI_EK) + tarih;
}

std::string belgeyiAyir(std::string_view ad, std::string_view damga, std::time_t simdi) {
    const auto yol = veriYolu(ad);
    if (!yol) return {};
    std::uint64_t boyut = 0;
    const std::string bulunan = damgaOf(*yol, boyut);
    if (bulunan.empty() || (!damga.empty() && bulunan != damga)) return {};
    if (auto once = oncekiKopya(*yol, ad, boyut); !once.empty()) return once;

    // Called on the window's thread only, so the shared result of localtime is not raced.
    const std::tm* yerel = std::localtime(&simdi);
    if (!yerel) return {};
    const std::string kok = ayriAd(ad, *yerel);
    // A file no write could have made is kept by a second name (copying it could take long
    // and double its room on the disk); every other one by a copy, which an edit of the
    // document in place cannot reach.
    const bool buyuk = boyut > EN_BUYUK_BELGE;
    const fs::path gecici = ekle(*yol, ".ayir.tmp");
    std::error_code ec;
    if (!buyuk) {
        fs::remove(gecici, ec);
        ec.clear();
        fs::copy_file(*yol, gecici, fs::copy_options::none, ec);
        if (ec || !platform::dosyaKalici(gecici) || damgaOf(*yol) != bulunan) {
            fs::remove(gecici, ec);
            return {};
        }
    }
    for (int n = 1; n <= AYRI_EN_COK; ++n) {
        std::string aday = n == 1 ? kok : kok + "-" + std::to_string(n);
        const fs::path hedef = yol->parent_path() / metinYolu(aday + ".json");
        ec.clear();
        // A link never replaces a name that is taken; where links are not supported, the
        // name is checked first.
        fs::create_hard_link(buyuk ? *yol : gecici, hedef, ec);
        if (ec && ec != std::errc::file_exists && !buyuk && !var(hedef)) {
            ec.clear();
            fs::rename(gecici, hedef, ec);
        }
        if (ec == std::errc::file_exists || (ec && var(hedef))) continue;
        fs::remove(gecici, ec);
        if (!var(hedef)) return {};
        // The document may have been replaced meanwhile; then this is not the file that was found.
        if (buyuk && damgaOf(*yol) != bulunan) {
            fs::remove(hedef, ec);
            return {};
        }
        (void)platform::klasorKalici(yol->parent_path());
        return aday;
    }
    fs::remove(gecici, ec);
    return {};
}

}  // namespace zelka
