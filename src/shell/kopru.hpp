#pragma once
// The script binding bridge: page-side stubs, the request format, reply scripts,
// and the adaptation of ordinary C++ callables to JSON arguments and results.
#include <concepts>
#include <cstdint>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "temel/hata.hpp"

namespace zelka::kopru {

using json = nlohmann::json;

struct Istek {
    int64_t ID = 0;
    std::string Method;
    std::vector<json> Params;
};

// Keys in any letter case; missing keys stay zero; null params is an empty list.
Sonuc<Istek> istekCoz(std::string_view metin);

std::string basariBetigi(int64_t id, std::string_view sonucJson);
std::string hataBetigi(int64_t id, std::string_view mesaj);
// The start-up script that defines window[name] for later documents.
std::string stubBetigi(std::string_view ad);

// A bound function after adaptation: JSON params in, JSON result (null for none) or error text out.
using Baglama = std::function<std::expected<json, std::string>(const std::vector<json>&)>;

// JSON text of a result; invalid UTF-8 in texts becomes U+FFFD on its way to the page.
std::string kodla(const json& j);

inline constexpr std::string_view ARGUMAN_UYUSMAZ = "function arguments mismatch";

namespace ic {

template <class T>
struct imza : imza<decltype(&std::remove_cvref_t<T>::operator())> {};
template <class R, class... A>
struct imza<R (*)(A...)> {
    using sonuc = R;
    using argumanlar = std::tuple<std::remove_cvref_t<A>...>;
};
template <class R, class... A>
struct imza<R(A...)> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...)> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...) const> : imza<R (*)(A...)> {};

template <class T>
struct beklenen : std::false_type {};
template <class T, class E>
struct beklenen<std::expected<T, E>> : std::true_type {};

template <class T>
struct secimli : std::false_type {};
template <class T>
struct secimli<std::optional<T>> : std::true_type {};

template <class E>
std::string hataMetni(const E& e) {
    if constexpr (std::is_same_v<E, Hata>) return e.metin;
    else if constexpr (std::is_convertible_v<E, std::string>) return std::string(e);
    else return std::string(e.what());
}

template <class T>
json degerKodla(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (secimli<D>::value) return v ? json(*v) : json(nullptr);
    else return json(std::forward<T>(v));
}

template <class T>
struct liste : std::false_type {};
template <class T, class A>
struct liste<std::vector<T, A>> : std::true_type {};
template <class T>
struct sozluk : std::false_type {};
template <class V, class C, class A>
struct sozluk<std::map<std::string, V, C, A>> : std::true_type {};

inline std::unexpected<std::string> turHatasi(std::string_view beklenen, const json& j) {
    return std::unexpected("type must be " + std::string(beklenen) + ", but is " + j.type_name());
}

// Decodes one argument; JSON null leaves the zero value. Numbers are checked against
// the parameter's range rather than converted silently: a fraction or an out-of-range
// value is a type error, never a truncated or undefined conversion.
template <class T>
std::expected<T, std::string> coz(const json& j) {
    if (j.is_null()) return T{};
    if constexpr (std::is_same_v<T, json>) {
        return j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return turHatasi("boolean", j);
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return turHatasi("integer", j);
        bool sigar;
        if (j.is_number_unsigned()) {
            sigar = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else {
            const int64_t v = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>)
                sigar = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
            else sigar = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
        }
        if (!sigar) return std::unexpected("number " + j.dump() + " is out of range");
        return j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return turHatasi("number", j);
        return static_cast<T>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return turHatasi("string", j);
        return j.get_ref<const std::string&>();
    } else if constexpr (secimli<T>::value) {
        auto r = coz<typename T::value_type>(j);
        if (!r) return std::unexpected(std::move(r.error()));
        return T(std::move(*r));
    } else if constexpr (liste<T>::value) {
        if (!j.is_array()) return turHatasi("array", j);
        T v;
        v.reserve(j.size());
        for (const auto& e : j) {
            auto r = coz<typename T::value_type>(e);
            if (!r) return std::unexpected(std::move(r.error()));
            v.push_back(std::move(*r));
        }
        return v;
    } else if constexpr (sozluk<T>::value) {
        if (!j.is_object()) return turHatasi("object", j);
        T m;
        for (const auto& [k, e] : j.items()) {
            auto r = coz<typename T::mapped_type>(e);
            if (!r) return std::unexpected(std::move(r.error()));
            m.emplace(k, std::move(*r));
        }
        return m;
    } else {
        try {
            return j.get<T>();
        } catch (const json::exception& e) {
            return std::unexpected(std::string(e.what()));
        }
    }
}

template <class F, class Tuple, size_t... I>
std::expected<json, std::string> cagir(F& f, const std::vector<json>& p, std::index_sequence<I...>) {
    Tuple degerler;
    std::string hata;
    bool iyi = true;
    [[maybe_unused]] auto bir = [&](auto& hedef, const json& j) {
        if (!iyi) return;
        auto r = coz<std::remove_cvref_t<decltype(hedef)>>(j);
        if (!r) {
            iyi = false;
            hata = std::move(r.error());
        } else {
            hedef = std::move(*r);
        }
    };
    (bir(std::get<I>(degerler), p[I]), ...);
    if (!iyi) return std::unexpected(hata);
    using R = typename imza<F>::sonuc;
    if constexpr (std::is_void_v<R>) {
        f(std::move(std::get<I>(degerler))...);
        return json(nullptr);
    } else {
        auto r = f(std::move(std::get<I>(degerler))...);
        if constexpr (beklenen<R>::value) {
            if (!r) return std::unexpected(hataMetni(r.error()));
            if constexpr (std::is_void_v<typename R::value_type>) return json(nullptr);
            else return degerKodla(std::move(*r));
        } else {
            return degerKodla(std::move(r));
        }
    }
}

}  // namespace ic

// A bindable function: an ordinary callable whose parameters decode from JSON and whose
// result is nothing, a JSON-encodable value, std::optional of one, or std::expected of
// one (the error half becomes the page's rejection). Anything else fails to compile,
// which is where other bridges would fail at run time.
template <class F>
concept Baglanabilir = requires { typename ic::imza<F>::sonuc; };

template <Baglanabilir F>
Baglama sar(F f) {
    using A = typename ic::imza<F>::argumanlar;
    constexpr size_t n = std::tuple_size_v<A>;
    return [f = std::move(f)](const std::vector<json>& p) mutable -> std::expected<json, std::string> {
        if (p.size() != n) return std::unexpected(std::string(ARGUMAN_UYUSMAZ));
        return ic::cagir<F, A>(f, p, std::make_index_sequence<n>{});
    };
}

}  // namespace zelka::kopru
