// The document store on a 40 MiB document against copying the same bytes with cp and
// flushing them with sync. Prints the median of several rounds and the ratios.
// Usage: depo_olcum FOLDER [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "local/depo.hpp"
#include "platform/platform.hpp"

namespace fs = std::filesystem;
using saat = std::chrono::steady_clock;

namespace {

template <class F>
double sure(F&& f) {
    const auto bas = saat::now();
    f();
    return std::chrono::duration<double, std::milli>(saat::now() - bas).count();
}

double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string tirnakla(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

// A product list as the pages write it, padded to exactly `boyut` bytes.
std::string belge(size_t boyut) {
    std::string s = "[";
    for (int i = 0; s.size() + 200 < boyut; ++i) {
        s += "{\"id\":\"u" + std::to_string(i) + "\",\"barkod\":\"869" + std::to_string(1000000000 + i) +
             "\",\"ad\":\"Ürün " + std::to_string(i) + "\",\"fiyat\":" + std::to_string(i % 997) + ".5},";
    }
    s.back() = ']';
    s.append(boyut - s.size(), ' ');
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const fs::path kok = fs::absolute(argv[1]);
    const int tur = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    zelka::platform::ortamAyarla("LOCALAPPDATA", (kok / "yerel").string());

    const std::string metin = belge(zelka::EN_BUYUK_BELGE);
    const fs::path kaynak = kok / "kaynak.json", hedef = kok / "kopya.json";
    { std::ofstream(kaynak, std::ios::binary).write(metin.data(), static_cast<std::streamsize>(metin.size())); }
    const std::string kopya = "cp " + tirnakla(kaynak) + " " + tirnakla(hedef) + " && sync " + tirnakla(hedef);

    // One of each first, so every measured round rewrites an existing file.
    if (!zelka::veriYaz("olcum", metin) || std::system(kopya.c_str()) != 0) {
        std::fprintf(stderr, "the first write failed\n");
        return 1;
    }
    std::vector<double> yaz, oku, cp;
    for (int i = 0; i < tur; ++i) {
        bool iyi = true;
        yaz.push_back(sure([&] { iyi = zelka::veriYaz("olcum", metin); }));
        size_t okunan = 0;
        oku.push_back(sure([&] { okunan = zelka::veriOku("olcum").size(); }));
        int durum = 0;
        cp.push_back(sure([&] { durum = std::system(kopya.c_str()); }));
        if (!iyi || okunan != metin.size() || durum != 0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
    }
    const double y = ortanca(yaz), o = ortanca(oku), c = ortanca(cp);
    std::printf("document of %zu bytes, median of %d rounds, in %s\n", metin.size(), tur, kok.c_str());
    std::printf("  veriYaz (temporary file, fsync, backup link, rename, folder fsync)  %8.1f ms\n", y);
    std::printf("  veriOku                                                           %8.1f ms\n", o);
    std::printf("  cp + sync of the same bytes                                       %8.1f ms\n", c);
    std::printf("  veriYaz / (cp + sync) = %.2f    veriOku / (cp + sync) = %.2f    (aim: at most 1.5)\n", y / c, o / c);
    return 0;
}
