#pragma once
// Expected failures travel as values: an operation returns Sonuc<T>, and a failure carries its
// text and whose text it is: the user's (Turkish, shown as it is) or a diagnostic (for standard
// error, in whatever language the system or the check speaks).
#include <expected>
#include <string>
#include <utility>

namespace zelka {

struct Hata {
    enum class Tur { Teshis, Kullanici };
    std::string metin;
    Tur tur = Tur::Teshis;

    bool kullaniciya() const { return tur == Tur::Kullanici; }
};

template <class T>
using Sonuc = std::expected<T, Hata>;

// A diagnostic.
inline std::unexpected<Hata> hata(std::string metin) {
    return std::unexpected<Hata>(Hata{std::move(metin), Hata::Tur::Teshis});
}

// A text the user is shown as it is.
inline std::unexpected<Hata> kullaniciHatasi(std::string metin) {
    return std::unexpected<Hata>(Hata{std::move(metin), Hata::Tur::Kullanici});
}

// The failure of a step passed on as it is: `if (!r) return ilet(r);`.
template <class T>
std::unexpected<Hata> ilet(const Sonuc<T>& s) {
    return std::unexpected<Hata>(s.error());
}

}  // namespace zelka
