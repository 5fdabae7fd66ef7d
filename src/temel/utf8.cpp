#include "temel/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace zelka {

namespace {

bool devam(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes a lead announces; 0 for a byte that leads nothing.
size_t duyurulan(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC0 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF7) return 4;
    return 0;
}

}  // namespace

Utf8Birim utf8Birim(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = duyurulan(b);
    if (n == 1) return {1, b, true};
    if (n == 0) return {1, U'\uFFFD', false};
    char32_t c = b & (0x7F >> n);
    size_t k = 1;
    for (; k < n && i + k < s.size() && devam(s[i + k]); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (k < n) return {k, U'\uFFFD', false};
    static constexpr char32_t EN_KUCUK[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < EN_KUCUK[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {n, U'\uFFFD', false};
    return {n, c, true};
}

size_t utf8Boyu(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    const Utf8Birim b = utf8Birim(s, i);
    return b.gecerli ? b.boy : 0;
}

size_t utf8Sinir(std::string_view s, size_t k) {
    if (k >= s.size() || !devam(s[k])) return k >= s.size() ? s.size() : k;
    // A continuation byte: it belongs to the nearest lead up to three bytes back, when that
    // lead's unit reaches it; otherwise it is a bad unit of its own.
    for (size_t geri = 1; geri <= 3 && geri <= k; ++geri) {
        const size_t j = k - geri;
        if (devam(s[j])) continue;
        return j + utf8Birim(s, j).boy > k ? j : k;
    }
    return k;
}

bool utf8Gecerli(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time: documents are mostly that.
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The same rule as utf8Birim's, by the ranges of the first two bytes: this is the
        // loop that reads whole documents.
        size_t uzunluk;
        unsigned alt = 0x80, ust = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            uzunluk = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            uzunluk = 3;
            if (c == 0xE0) alt = 0xA0;       // overlong
            else if (c == 0xED) ust = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            uzunluk = 4;
            if (c == 0xF0) alt = 0x90;       // overlong
            else if (c == 0xF4) ust = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (i + uzunluk > n) return false;
        if (p[i + 1] < alt || p[i + 1] > ust) return false;
        for (size_t k = 2; k < uzunluk; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += uzunluk;
    }
    return true;
}

void utf8Ekle(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool boslukKarakteri(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view kirp(std::string_view s) {
    size_t bas = s.size(), son = 0;  // where the first kept unit starts, the last one ends
    for (size_t i = 0; i < s.size();) {
        const Utf8Birim b = utf8Birim(s, i);
        if (!b.gecerli || !boslukKarakteri(b.kod)) {
            if (bas == s.size()) bas = i;
            son = i + b.boy;
        }
        i += b.boy;
    }
    return bas < son ? s.substr(bas, son - bas) : std::string_view{};
}

std::u16string utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Utf8Birim b = utf8Birim(s, i);
        char32_t c = b.kod;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += b.boy;
    }
    return out;
}

std::string utf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone half of a pair
        }
        utf8Ekle(out, c);
    }
    return out;
}

}  // namespace zelka
