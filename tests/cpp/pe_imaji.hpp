#pragma once
// A small 64-bit DLL image built byte by byte, for the tests of the image rules.
#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/pe_goruntu.hpp"

namespace zelka::pe_deneme {

using namespace zelka::pe;

inline constexpr uint64_t TERCIH = 0x180000000ull;
inline constexpr uint32_t PE = 0x80;          // the PE header's offset
inline constexpr uint32_t SEC = PE + 24;      // the optional header
inline constexpr uint32_t TABLO = SEC + 240;  // the section table

// A 64-bit DLL: .text (0x1000), .data (0x2000), .rdata (0x3000) with imports, exports and
// the TLS directory, .reloc (0x4000). File offsets: headers 0, then 0x400, 0x600, 0x800, 0x1000.
struct Imaj {
    std::vector<uint8_t> v = std::vector<uint8_t>(0x1200, 0);

    void u16(size_t o, uint16_t x) { std::memcpy(&v[o], &x, 2); }
    void u32(size_t o, uint32_t x) { std::memcpy(&v[o], &x, 4); }
    void u64(size_t o, uint64_t x) { std::memcpy(&v[o], &x, 8); }
    void metin(size_t o, const char* s) { std::memcpy(&v[o], s, std::strlen(s) + 1); }
    static size_t rdata(uint32_t rva) { return 0x800 + (rva - 0x3000); }
    void dizin(size_t i, uint32_t rva, uint32_t boyut) {
        u32(SEC + 112 + 8 * i, rva);
        u32(SEC + 112 + 8 * i + 4, boyut);
    }
    void bolum(size_t i, const char* ad, uint32_t rva, uint32_t boyut, uint32_t ham, uint32_t ozellik) {
        const size_t s = TABLO + 40 * i;
        std::memcpy(&v[s], ad, std::strlen(ad));
        u32(s + 8, boyut);
        u32(s + 12, rva);
        u32(s + 16, boyut);
        u32(s + 20, ham);
        u32(s + 36, ozellik);
    }

    Imaj() {
        v[0] = 'M';
        v[1] = 'Z';
        u32(0x3C, PE);
        std::memcpy(&v[PE], "PE\0\0", 4);
        u16(PE + 4, MAKINE_X64);
        u16(PE + 6, 4);        // sections
        u16(PE + 20, 240);     // optional header size
        u16(PE + 22, 0x2022);  // DLL, large-address aware, executable
        u16(SEC, 0x20B);
        u32(SEC + 16, 0x1000);  // entry point
        u64(SEC + 24, TERCIH);
        u32(SEC + 32, 0x1000);
        u32(SEC + 36, 0x200);
        u32(SEC + 56, 0x5000);  // image size
        u32(SEC + 60, 0x400);   // headers
        u32(SEC + 108, 16);
        bolum(0, ".text", 0x1000, 0x200, 0x400, 0x60000020);
        bolum(1, ".data", 0x2000, 0x200, 0x600, 0xC0000040);
        bolum(2, ".rdata", 0x3000, 0x800, 0x800, 0x40000040);
        bolum(3, ".reloc", 0x4000, 0x200, 0x1000, 0x42000040);
        v[0x400] = 0xC3;

        // .data: an absolute address and a 32-bit one, both inside .text.
        u64(0x600, TERCIH + 0x1000);
        u32(0x610, static_cast<uint32_t>(TERCIH + 0x1010));

        // Imports: KERNEL32.dll (by name and by ordinal 7), USER32.dll with no lookup table.
        dizin(ICE, 0x3000, 0x3C);
        u32(rdata(0x3000), 0x3100);
        u32(rdata(0x3000) + 12, 0x3300);
        u32(rdata(0x3000) + 16, 0x3200);
        u32(rdata(0x3014) + 12, 0x3310);
        u32(rdata(0x3014) + 16, 0x3220);
        for (uint32_t t : {0x3100u, 0x3200u}) {
            u64(rdata(t), 0x3400);
            u64(rdata(t) + 8, (1ull << 63) | 7);
        }
        u64(rdata(0x3220), 0x3410);
        metin(rdata(0x3300), "KERNEL32.dll");
        metin(rdata(0x3310), "USER32.dll");
        metin(rdata(0x3402), "Sleep");
        metin(rdata(0x3412), "MessageBoxW");

        // Exports: Bir, Iki, and Yonlu forwarded to KERNEL32.Sleep.
        dizin(DISA, 0x3500, 0x100);
        u32(rdata(0x3500) + 12, 0x3580);
        u32(rdata(0x3500) + 16, 1);
        u32(rdata(0x3500) + 20, 3);
        u32(rdata(0x3500) + 24, 3);
        u32(rdata(0x3500) + 28, 0x3540);
        u32(rdata(0x3500) + 32, 0x3550);
        u32(rdata(0x3500) + 36, 0x3560);
        u32(rdata(0x3540), 0x1000);
        u32(rdata(0x3540) + 4, 0x1010);
        u32(rdata(0x3540) + 8, 0x35A0);
        u32(rdata(0x3550), 0x35C0);
        u32(rdata(0x3550) + 4, 0x35C8);
        u32(rdata(0x3550) + 8, 0x35D0);
        u16(rdata(0x3560), 0);
        u16(rdata(0x3560) + 2, 1);
        u16(rdata(0x3560) + 4, 2);
        metin(rdata(0x3580), "deneme.dll");
        metin(rdata(0x35A0), "KERNEL32.Sleep");
        metin(rdata(0x35C0), "Bir");
        metin(rdata(0x35C8), "Iki");
        metin(rdata(0x35D0), "Yonlu");

        // TLS: a 16-byte template in .data, 32 zero bytes after it, two callbacks.
        dizin(TLS, 0x3700, 40);
        u64(rdata(0x3700), TERCIH + 0x2100);
        u64(rdata(0x3700) + 8, TERCIH + 0x2110);
        u64(rdata(0x3700) + 16, TERCIH + 0x2200);
        u64(rdata(0x3700) + 24, TERCIH + 0x3740);
        u32(rdata(0x3700) + 32, 0x20);
        u64(rdata(0x3740), TERCIH + 0x1000);
        u64(rdata(0x3740) + 8, TERCIH + 0x1010);

        // Relocations: page 0x2000 (DIR64, HIGHLOW, a filler), page 0x3000 (the TLS addresses).
        dizin(YER_DEGISTIRME, 0x4000, 8 + 3 * 2 + 8 + 6 * 2);
        u32(0x1000, 0x2000);
        u32(0x1004, 8 + 3 * 2);
        u16(0x1008, 0xA000);
        u16(0x100A, 0x3010);
        u16(0x100C, 0x0000);
        u32(0x100E, 0x3000);
        u32(0x1012, 8 + 6 * 2);
        int i = 0;
        for (uint16_t o : {0x700, 0x708, 0x710, 0x718, 0x740, 0x748})
            u16(0x1016 + 2 * i++, static_cast<uint16_t>(0xA000 | o));
    }
};

}  // namespace zelka::pe_deneme
