#pragma once
// Reading a text that a system call writes into the caller's buffer, such as a folder
// (GetTempPathW, GetSystemDirectoryW). Portable, so that the rule is tested on every build
// machine.
#include <cstdint>
#include <optional>

namespace zelka::win32 {

// `f(buffer, size)` answers the length it wrote (NUL not counted), or, when the buffer is
// too small, the size it needs (NUL counted), or 0 on failure. The text is read whole
// however long it is, as paths may exceed MAX_PATH, and read again when it grew between
// the two calls.
template <class Metin, class F>
std::optional<Metin> sistemMetniOku(F f) {
    Metin b(256, typename Metin::value_type{});
    for (int deneme = 0; deneme < 4; ++deneme) {
        const uint32_t n = f(b.data(), static_cast<uint32_t>(b.size()));
        if (n == 0) return std::nullopt;
        if (n < b.size()) {
            b.resize(n);
            return b;
        }
        b.assign(static_cast<size_t>(n) + 1, typename Metin::value_type{});
    }
    return std::nullopt;
}

}  // namespace zelka::win32
