#pragma once
// Expected failures travel as values: an operation returns Sonuc<T>, and a failure
// carries the text that the caller shows or passes on.
#include <expected>
#include <string>
#include <utility>

namespace zelka {

struct Hata {
    std::string metin;
};

template <class T>
using Sonuc = std::expected<T, Hata>;

inline std::unexpected<Hata> hata(std::string metin) {
    return std::unexpected<Hata>(Hata{std::move(metin)});
}

}  // namespace zelka
