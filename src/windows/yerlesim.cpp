#include "windows/yerlesim.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/klasorler.hpp"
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
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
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
    // A placement is a few dozen bytes; anything much larger is no placement of ours.
    std::string metin(4096, '\0');
    in.read(metin.data(), static_cast<std::streamsize>(metin.size()));
    if (in.gcount() == static_cast<std::streamsize>(metin.size())) return false;
    metin.resize(static_cast<size_t>(in.gcount()));
    auto y = yerlesimCoz(metin);
    if (!y) return false;
    if (int64_t{y->R} - y->L < 500 || int64_t{y->B} - y->T < 350) return false;
    if (!platform::monitorVar(y->L, y->T, y->R, y->B)) return false;
    return platform::yerlesimUygula(pencere, *y);
}

namespace {

// Written to a new file that then takes the old one's name, so that a crash or a power
// loss mid-write leaves either the previous placement or the new one, never a torn file.
// The temporary name is unique: two windows of the same key may write at the same time.
void dosyayaYaz(const std::filesystem::path& yol, const std::string& metin) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(yol.parent_path(), ec);
    static std::mt19937_64 rastgele{std::random_device{}()};
    static std::mutex rastgeleKilidi;
    uint64_t ek;
    {
        std::lock_guard<std::mutex> k(rastgeleKilidi);
        ek = rastgele();
    }
    char ekMetin[17];
    std::snprintf(ekMetin, sizeof ekMetin, "%016llx", static_cast<unsigned long long>(ek));
    auto gecici = yol;
    gecici += std::string(".") + ekMetin + ".tmp";
    {
        std::ofstream out(gecici, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << metin;
        out.flush();
        if (!out) {
            out.close();
            fs::remove(gecici, ec);
            return;
        }
    }
    fs::permissions(gecici, fs::perms(0644), ec);
    if (!platform::dosyaKalici(gecici)) {
        fs::remove(gecici, ec);
        return;
    }
    fs::rename(gecici, yol, ec);
    if (ec) {
        fs::remove(gecici, ec);
        return;
    }
    (void)platform::klasorKalici(yol.parent_path());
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

void yerlesimOrnekle(const std::string& anahtar, void* pencere, YerlesimKaydi& kayit) {
    std::lock_guard<std::mutex> k(kayit.kilit);
    if (!kayit.kapandi) yerlesimOrnekle(anahtar, pencere, kayit.son);
}

std::optional<platform::Yerlesim> kapanisYerlesimi(void* pencere) {
    std::optional<platform::Yerlesim> y;
    if (tamEkranMi()) {
        y = tamEkranOncekiYerlesim();
    } else if (platform::pencereVar(pencere)) {
        y = platform::yerlesimOku(pencere);
    }
    if (y && y->ShowCmd == 2) y->ShowCmd = y->BuyukDoner ? 3 : 1;
    return y;
}

void yerlesimKapanis(const std::string& anahtar, void* pencere, YerlesimKaydi& kayit) {
    std::lock_guard<std::mutex> k(kayit.kilit);
    if (kayit.kapandi) return;
    kayit.kapandi = true;
    const auto y = kapanisYerlesimi(pencere);
    if (!y) return;
    std::string metin = yerlesimKodla(*y);
    if (metin == kayit.son) return;
    kayit.son = metin;
    dosyayaYaz(yerlesimDosyasi(anahtar), metin);
}

void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur, YerlesimKaydi& kayit,
                  std::chrono::milliseconds aralik) {
    while (!dur.bekle(aralik)) yerlesimOrnekle(anahtar, pencere, kayit);
}

void yerlesimIzle(const std::string& anahtar, void* pencere, DurSinyali& dur, std::chrono::milliseconds aralik) {
    YerlesimKaydi kayit;
    yerlesimIzle(anahtar, pencere, dur, kayit, aralik);
}

}  // namespace zelka
