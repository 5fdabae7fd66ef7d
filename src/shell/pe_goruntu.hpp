#pragma once
// Reading a PE image (a Windows DLL) and laying it out in memory: headers, sections, base
// relocations, the import and export tables and the TLS directory. Portable and free of
// system calls, so that every rule is checked on any build machine against crafted and
// damaged images; the Windows backend adds the memory, protection and library calls.
//
// Every offset and size taken from the image is checked before use: a damaged image gives
// an error with text, never a read or write outside the given buffers.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "temel/hata.hpp"

namespace zelka::pe {

inline constexpr uint16_t MAKINE_X64 = 0x8664;
inline constexpr uint16_t MAKINE_X86 = 0x014C;
inline constexpr uint16_t MAKINE_ARM64 = 0xAA64;

// Data directory numbers used here.
enum DizinNo : size_t { DISA = 0, ICE = 1, ISTISNA = 3, YER_DEGISTIRME = 5, TLS = 9 };

struct Dizin {
    uint32_t rva = 0;
    uint32_t boyut = 0;
};

struct Bolum {
    std::string ad;
    uint32_t rva = 0;
    uint32_t sanalBoyut = 0;  // in memory; never 0 after reading (the raw size stands in)
    uint32_t hamKonum = 0;    // in the file
    uint32_t hamBoyut = 0;    // bytes copied from the file (at most sanalBoyut)
    uint32_t ozellik = 0;
};

struct Basliklar {
    uint16_t makine = 0;
    bool pe32arti = false;  // 64-bit optional header
    bool dll = false;
    bool yerDegistirmeSilinmis = false;  // cannot move from its preferred base
    uint64_t tercihTaban = 0;
    uint32_t goruntuBoyutu = 0;
    uint32_t basliklarBoyutu = 0;
    uint32_t girisRva = 0;  // 0: no entry point
    uint32_t bolumHizasi = 0;
    std::array<Dizin, 16> dizinler{};
    std::vector<Bolum> bolumler;
};

// The machine an image is built for (the COFF header's field), read without checking more.
Sonuc<uint16_t> makineOku(std::span<const uint8_t> dosya);

// Reads and checks the headers of an image for the given machine.
Sonuc<Basliklar> basliklariOku(std::span<const uint8_t> dosya, uint16_t makine);

// Copies the headers and every section's file bytes into `bellek` (goruntuBoyutu bytes,
// zero-filled by the caller), each at its relative virtual address.
Sonuc<void> bolumleriKopyala(const Basliklar& b, std::span<const uint8_t> dosya, std::span<uint8_t> bellek);

// Applies the base relocations for an image laid out in `bellek` that will run at `taban`
// instead of its preferred base. Returns how many addresses were changed.
Sonuc<size_t> yerDegistir(const Basliklar& b, std::span<uint8_t> bellek, uint64_t taban);

struct IthalGirdisi {
    std::optional<std::string> ad;  // by name, or else
    uint16_t sira = 0;              // by ordinal
    uint32_t yuvaRva = 0;           // the address-table slot that receives the procedure
};

struct IthalModulu {
    std::string ad;
    std::vector<IthalGirdisi> girdiler;
};

// The import directory of a laid-out image.
Sonuc<std::vector<IthalModulu>> ithalatlar(const Basliklar& b, std::span<const uint8_t> bellek);

// Writes a procedure address into an import slot (pointer-sized for the image).
Sonuc<void> yuvaYaz(const Basliklar& b, std::span<uint8_t> bellek, uint32_t yuvaRva, uint64_t adres);

struct DisaAktarim {
    uint32_t rva = 0;         // the procedure, when not forwarded
    std::string yonlendirme;  // "LIBRARY.Name" or "LIBRARY.#7" when forwarded
};

// An exported procedure looked up by name; an error when the image exports no such name.
Sonuc<DisaAktarim> disaAktarim(const Basliklar& b, std::span<const uint8_t> bellek, std::string_view ad);

struct TlsBilgisi {
    uint32_t sablonRva = 0;  // the initialised part of the per-thread template
    uint32_t sablonBoyutu = 0;
    uint32_t sifirDolgu = 0;               // zero bytes after it
    uint32_t indeksRva = 0;                // where the thread-storage index goes
    std::vector<uint32_t> geriCagirmalar;  // callbacks, in order
};

// The TLS directory of a laid-out, relocated image running at `taban`; none when absent.
Sonuc<std::optional<TlsBilgisi>> tlsBilgisi(const Basliklar& b, std::span<const uint8_t> bellek, uint64_t taban);

struct Koruma {
    bool oku = false;
    bool yaz = false;
    bool calistir = false;
    bool onbelleksiz = false;
};

// The page protection that a section's flags ask for.
Koruma bolumKorumasi(uint32_t ozellik);

// The unwind table of an x64 image (.pdata): where its entries lie and how many there are.
struct IstisnaTablosu {
    uint32_t rva = 0;
    uint32_t adet = 0;
};
std::optional<IstisnaTablosu> istisnaTablosu(const Basliklar& b);

}  // namespace zelka::pe
