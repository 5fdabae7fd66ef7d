#include "windows/yerlesim.hpp"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/klasorler.hpp"
#include "windows/krom.hpp"

namespace zelka {

void DurSinyali::kapat() {
    {
        std::lock_guard<std::mutex> k(m_);
        kapali_ = true;
    }
    cv_.notify_all();
}

bool DurSinyali::bekle(std::chrono::milliseconds sure) {
    std::unique_lock<std::mutex> k(m_);
    return cv_.wait_for(k, sure, [this] { return kapali_; });
}

std::filesystem::path yerlesimDosyasi(const std::string& anahtar) {
    return veriKlasoru() / ("pencere-" + anahtar + ".json");
}

std::optional<platform::Yerlesim> yerlesimCoz(std::string_view metin) {
    nlohmann::json j = nlohmann::json::parse(metin, nullptr, false);
    if (j.is_discarded() || !j.is_array() || j.size() != 5) return std::nullopt;
    int32_t v[5];
    for (size_t i = 0; i < 5; ++i) {
        const auto& e = j[i];
        if (e.is_number_unsigned()) {
            if (e.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            v[i] = static_cast<int32_t>(e.get<uint64_t>());
        } else if (e.is_number_integer()) {
            const auto n = e.get<int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            v[i] = static_cast<int32_t>(n);
        } else {
            return std::nullopt;
        }
    }
    return platform::Yerlesim{v[0] == 3 ? 3u : 1u, v[1], v[2], v[3], v[4]};
}

std::string yerlesimKodla(const platform::Yerlesim& y) {
    std::ostringstream s;
    s << '[' << (y.ShowCmd == 3 ? 3 : 1) << ',' << y.L << ',' << y.T << ',' << y.R << ',' << y.B << ']';
    return s.str();
}

bool yerlesimYukle(const std::string& anahtar, void* pencere) {
    std::ifstream in(yerlesimDosyasi(anahtar), std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    auto y = yerlesimCoz(ss.str());
    if (!y) return false;
    if (int64_t{y->R} - y->L < 500 || int64_t{y->B} - y->T < 350) return false;
    if (!platform::monitorVar(y->L, y->T, y->R, y->B)) return false;
    return platform::yerlesimUygula(pencere, *y);
}

namespace {

// Written through a temporary file and a rename, so that a crash mid-write never
// leaves a torn file in place of the previous placement.
void dosyayaYaz(const std::filesystem::path& yol, const std::string& metin) {
    std::error_code ec;
    std::filesystem::create_directories(yol.parent_path(), ec);
    auto gecici = yol;
    gecici += ".tmp";
    {
        std::ofstream out(gecici, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << metin;
        out.flush();
        if (!out) return;
    }
    std::filesystem::permissions(gecici, std::filesystem::perms(0644), ec);
    std::filesystem::rename(gecici, yol, ec);
    if (ec) std::filesystem::remove(gecici, ec);
}

}  // namespace

void yerlesimOrnekle(const std::string& anahtar, void* pencere, std::string& son) {
    if (!platform::pencereVar(pencere) || tamEkranMi()) return;
    auto y = platform::yerlesimOku(pencere);
    if (!y || y->ShowCmd == 2) return;
    std::string metin = yerlesimKodla(*y);
    if (metin == son) return;
    son = metin;
    dosyayaYaz(yerlesimDosyasi(anahtar), metin);
}

void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur, std::chrono::milliseconds aralik) {
    std::string son;
    while (!dur.bekle(aralik)) yerlesimOrnekle(anahtar, pencere, son);
}

}  // namespace zelka
