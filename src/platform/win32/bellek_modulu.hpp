#pragma once
// A DLL mapped from bytes held in memory rather than from a file: the program's own copy
// of the runtime's loader library, for a computer where that library is not on disk.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/pe_goruntu.hpp"
#include "temel/hata.hpp"

namespace zelka::win32 {

class BellekModulu {
public:
    // Maps the image, applies its relocations, binds its imports, sets the sections'
    // protection, registers its unwind table, prepares its thread-local data and runs its
    // TLS callbacks and entry point. The module is never unloaded: it lives as long as
    // the process, as the objects it hands out do.
    static Sonuc<BellekModulu*> yukle(std::span<const uint8_t> goruntu);

    // An exported procedure by name (forwarders followed).
    Sonuc<FARPROC> islev(std::string_view ad) const;

    HMODULE taban() const { return reinterpret_cast<HMODULE>(taban_); }

private:
    explicit BellekModulu(uint8_t* taban, pe::Basliklar b) : taban_(taban), b_(std::move(b)) {}

    std::span<uint8_t> bellek() const { return {taban_, b_.goruntuBoyutu}; }

    uint8_t* taban_;
    pe::Basliklar b_;
};

}  // namespace zelka::win32
