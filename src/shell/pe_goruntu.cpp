#include "shell/pe_goruntu.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zelka::pe {

namespace {

// Little-endian reads and writes, always within the span (checked by the callers through
// `sigar`, which also guards against overflow of offset + length).
bool sigar(size_t toplam, uint64_t konum, uint64_t uzunluk) { return konum <= toplam && uzunluk <= toplam - konum; }

uint16_t u16(std::span<const uint8_t> v, size_t i) { return static_cast<uint16_t>(v[i] | v[i + 1] << 8); }
uint32_t u32(std::span<const uint8_t> v, size_t i) {
    return static_cast<uint32_t>(v[i]) | static_cast<uint32_t>(v[i + 1]) << 8 | static_cast<uint32_t>(v[i + 2]) << 16 |
           static_cast<uint32_t>(v[i + 3]) << 24;
}
uint64_t u64(std::span<const uint8_t> v, size_t i) { return u32(v, i) | static_cast<uint64_t>(u32(v, i + 4)) << 32; }

void yaz16(std::span<uint8_t> v, size_t i, uint16_t x) {
    v[i] = static_cast<uint8_t>(x);
    v[i + 1] = static_cast<uint8_t>(x >> 8);
}
void yaz32(std::span<uint8_t> v, size_t i, uint32_t x) {
    for (int k = 0; k < 4; ++k) v[i + k] = static_cast<uint8_t>(x >> (8 * k));
}
void yaz64(std::span<uint8_t> v, size_t i, uint64_t x) {
    for (int k = 0; k < 8; ++k) v[i + k] = static_cast<uint8_t>(x >> (8 * k));
}

std::string onaltili(uint64_t x) {
    char b[24];
    std::snprintf(b, sizeof b, "0x%llX", static_cast<unsigned long long>(x));
    return b;
}

// A NUL-terminated ASCII name inside the image, at most 4096 bytes long.
Sonuc<std::string> cMetni(std::span<const uint8_t> v, uint64_t rva, const char* ne) {
    if (rva >= v.size()) return hata(std::string(ne) + " lies outside the image");
    const size_t en = std::min<size_t>(v.size() - static_cast<size_t>(rva), 4096);
    const auto* bas = v.data() + rva;
    const void* son = std::memchr(bas, 0, en);
    if (!son) return hata(std::string(ne) + " is not terminated inside the image");
    return std::string(reinterpret_cast<const char*>(bas), static_cast<const uint8_t*>(son) - bas);
}

size_t isaretcik(const Basliklar& b) { return b.pe32arti ? 8 : 4; }

uint64_t isaretOku(const Basliklar& b, std::span<const uint8_t> v, size_t i) {
    return b.pe32arti ? u64(v, i) : u32(v, i);
}

bool ikininKuvveti(uint32_t x) { return x != 0 && (x & (x - 1)) == 0; }

constexpr uint32_t EN_BUYUK_GORUNTU = 64u << 20;  // a DLL beyond 64 MiB is no loader of ours

}  // namespace

Sonuc<uint16_t> makineOku(std::span<const uint8_t> d) {
    if (d.size() < 64 || d[0] != 'M' || d[1] != 'Z') return hata("not a PE image (no MZ header)");
    const uint32_t pe = u32(d, 0x3C);
    if (!sigar(d.size(), pe, 24)) return hata("the PE header lies beyond the end of the file");
    if (std::memcmp(d.data() + pe, "PE\0\0", 4) != 0) return hata("not a PE image (no PE signature)");
    return u16(d, pe + 4);
}

Sonuc<Basliklar> basliklariOku(std::span<const uint8_t> d, uint16_t makine) {
    auto m = makineOku(d);
    if (!m) return ilet(m);
    const uint32_t pe = u32(d, 0x3C);

    Basliklar b;
    const size_t coff = pe + 4;
    b.makine = *m;
    if (b.makine != makine) return hata("the image is for machine " + onaltili(b.makine) + ", not " + onaltili(makine));
    const uint16_t bolumSayisi = u16(d, coff + 2);
    const uint16_t secmeliBoyut = u16(d, coff + 16);
    const uint16_t ozellik = u16(d, coff + 18);
    if ((ozellik & 0x0002) == 0) return hata("the file is not an executable image");
    b.dll = (ozellik & 0x2000) != 0;
    b.yerDegistirmeSilinmis = (ozellik & 0x0001) != 0;
    if (bolumSayisi == 0 || bolumSayisi > 96) return hata("the image has " + std::to_string(bolumSayisi) + " sections");

    const size_t sec = coff + 20;
    if (!sigar(d.size(), sec, secmeliBoyut) || secmeliBoyut < 2) return hata("the optional header is cut short");
    const uint16_t sihir = u16(d, sec);
    if (sihir != 0x20B && sihir != 0x10B) return hata("unknown optional header magic " + onaltili(sihir));
    b.pe32arti = sihir == 0x20B;
    const size_t dizinBasi = b.pe32arti ? 112 : 96;
    if (secmeliBoyut < dizinBasi) return hata("the optional header is cut short");
    b.girisRva = u32(d, sec + 16);
    b.tercihTaban = b.pe32arti ? u64(d, sec + 24) : u32(d, sec + 28);
    b.bolumHizasi = u32(d, sec + 32);
    const uint32_t dosyaHizasi = u32(d, sec + 36);
    b.goruntuBoyutu = u32(d, sec + 56);
    b.basliklarBoyutu = u32(d, sec + 60);
    const uint32_t dizinSayisi = u32(d, sec + dizinBasi - 4);

    if (!ikininKuvveti(b.bolumHizasi) || !ikininKuvveti(dosyaHizasi) || b.bolumHizasi < dosyaHizasi)
        return hata("bad section or file alignment");
    if (b.goruntuBoyutu == 0 || b.goruntuBoyutu > EN_BUYUK_GORUNTU)
        return hata("bad image size " + std::to_string(b.goruntuBoyutu));
    const size_t tabloBasi = sec + secmeliBoyut;
    const size_t tabloSonu = tabloBasi + size_t{40} * bolumSayisi;
    if (tabloSonu > d.size()) return hata("the section table lies beyond the end of the file");
    if (b.basliklarBoyutu < tabloSonu || b.basliklarBoyutu > b.goruntuBoyutu || b.basliklarBoyutu > d.size())
        return hata("bad size of headers " + std::to_string(b.basliklarBoyutu));
    if (b.girisRva >= b.goruntuBoyutu) return hata("the entry point lies outside the image");

    const size_t n = std::min<size_t>({dizinSayisi, 16, (secmeliBoyut - dizinBasi) / 8});
    for (size_t i = 0; i < n; ++i) {
        Dizin& z = b.dizinler[i];
        z.rva = u32(d, sec + dizinBasi + 8 * i);
        z.boyut = u32(d, sec + dizinBasi + 8 * i + 4);
        // Entry 4 (certificates) holds a file offset, and nothing here reads it.
        if (i != 4 && z.boyut != 0 && !sigar(b.goruntuBoyutu, z.rva, z.boyut))
            return hata("data directory " + std::to_string(i) + " lies outside the image");
    }

    uint64_t oncekiSon = b.basliklarBoyutu;
    for (size_t i = 0; i < bolumSayisi; ++i) {
        const size_t s = tabloBasi + 40 * i;
        Bolum bl;
        const char* ad = reinterpret_cast<const char*>(d.data() + s);
        bl.ad.assign(ad, strnlen(ad, 8));
        const uint32_t sanal = u32(d, s + 8);
        bl.rva = u32(d, s + 12);
        const uint32_t ham = u32(d, s + 16);
        bl.hamKonum = u32(d, s + 20);
        bl.ozellik = u32(d, s + 36);
        bl.sanalBoyut = sanal != 0 ? sanal : ham;
        bl.hamBoyut = std::min(ham, bl.sanalBoyut);
        if (bl.sanalBoyut == 0) return hata("section " + bl.ad + " is empty");
        if (bl.rva < oncekiSon) return hata("section " + bl.ad + " overlaps the one before it");
        if (!sigar(b.goruntuBoyutu, bl.rva, bl.sanalBoyut)) return hata("section " + bl.ad + " lies outside the image");
        if (bl.hamBoyut != 0 && !sigar(d.size(), bl.hamKonum, bl.hamBoyut))
            return hata("section " + bl.ad + " lies beyond the end of the file");
        oncekiSon = uint64_t{bl.rva} + bl.sanalBoyut;
        b.bolumler.push_back(std::move(bl));
    }
    return b;
}

Sonuc<void> bolumleriKopyala(const Basliklar& b, std::span<const uint8_t> dosya, std::span<uint8_t> bellek) {
    if (bellek.size() < b.goruntuBoyutu) return hata("the memory for the image is too small");
    std::memcpy(bellek.data(), dosya.data(), b.basliklarBoyutu);
    for (const Bolum& s : b.bolumler) {
        if (!sigar(dosya.size(), s.hamKonum, s.hamBoyut) || !sigar(bellek.size(), s.rva, s.sanalBoyut))
            return hata("section " + s.ad + " does not fit");
        if (s.hamBoyut != 0) std::memcpy(bellek.data() + s.rva, dosya.data() + s.hamKonum, s.hamBoyut);
    }
    return {};
}

Sonuc<size_t> yerDegistir(const Basliklar& b, std::span<uint8_t> bellek, uint64_t taban) {
    const uint64_t fark = taban - b.tercihTaban;  // modulo 2^64, as the addresses wrap
    if (fark == 0) return size_t{0};
    const Dizin& z = b.dizinler[YER_DEGISTIRME];
    if (b.yerDegistirmeSilinmis) return hata("the image cannot be moved from its preferred base");
    if (z.boyut == 0) return size_t{0};  // nothing in it refers to its own address
    if (!sigar(bellek.size(), z.rva, z.boyut)) return hata("the relocation table lies outside the image");

    size_t adet = 0;
    uint64_t k = z.rva;
    const uint64_t son = uint64_t{z.rva} + z.boyut;
    while (son - k >= 8) {
        const uint32_t sayfa = u32(bellek, k);
        const uint32_t blok = u32(bellek, k + 4);
        if (sayfa == 0 && blok == 0) break;  // padding at the end
        if (blok < 8 || blok % 2 != 0 || blok > son - k) return hata("damaged relocation block at " + onaltili(k));
        for (uint64_t e = k + 8; e < k + blok; e += 2) {
            const uint16_t girdi = u16(bellek, e);
            const unsigned tur = girdi >> 12;
            const uint64_t hedef = uint64_t{sayfa} + (girdi & 0x0FFF);
            const uint64_t genislik = tur == 10 ? 8 : tur == 3 ? 4 : tur == 1 || tur == 2 ? 2 : 0;
            if (tur == 0) continue;  // alignment filler
            if (genislik == 0) return hata("unsupported relocation type " + std::to_string(tur));
            if (!sigar(bellek.size(), hedef, genislik))
                return hata("relocation at " + onaltili(hedef) + " lies outside the image");
            switch (tur) {
                case 10:
                    yaz64(bellek, hedef, u64(bellek, hedef) + fark);
                    break;
                case 3:
                    yaz32(bellek, hedef, u32(bellek, hedef) + static_cast<uint32_t>(fark));
                    break;
                case 2:
                    yaz16(bellek, hedef, static_cast<uint16_t>(u16(bellek, hedef) + fark));
                    break;
                case 1:
                    yaz16(bellek, hedef,
                          static_cast<uint16_t>(u16(bellek, hedef) + (static_cast<uint32_t>(fark) >> 16)));
                    break;
            }
            ++adet;
        }
        k += blok;
    }
    return adet;
}

Sonuc<std::vector<IthalModulu>> ithalatlar(const Basliklar& b, std::span<const uint8_t> v) {
    std::vector<IthalModulu> moduller;
    const Dizin& z = b.dizinler[ICE];
    if (z.boyut == 0) return moduller;
    const size_t w = isaretcik(b);
    const uint64_t bayrak = b.pe32arti ? uint64_t{1} << 63 : uint64_t{1} << 31;
    for (uint64_t t = z.rva;; t += 20) {
        if (!sigar(v.size(), t, 20)) return hata("the import directory runs past the end of the image");
        const uint32_t arama = u32(v, t), adRva = u32(v, t + 12), adresler = u32(v, t + 16);
        if (arama == 0 && adRva == 0 && adresler == 0 && u32(v, t + 4) == 0 && u32(v, t + 8) == 0) break;
        auto ad = cMetni(v, adRva, "an imported library's name");
        if (!ad) return ilet(ad);
        if (adresler == 0) return hata("the imports of " + *ad + " have no address table");
        IthalModulu m{*ad, {}};
        // Some linkers leave the lookup table out; the address table then holds the same.
        const uint64_t liste = arama != 0 ? arama : adresler;
        for (uint64_t i = 0;; ++i) {
            const uint64_t g = liste + i * w, yuva = adresler + i * w;
            if (!sigar(v.size(), g, w) || !sigar(v.size(), yuva, w))
                return hata("the imports of " + *ad + " run past the end of the image");
            const uint64_t deger = isaretOku(b, v, g);
            if (deger == 0) break;
            IthalGirdisi e;
            e.yuvaRva = static_cast<uint32_t>(yuva);
            if (deger & bayrak) {
                e.sira = static_cast<uint16_t>(deger & 0xFFFF);
            } else {
                // A hint (2 bytes) and the name.
                auto isim = cMetni(v, (deger & 0x7FFFFFFF) + 2, "an imported procedure's name");
                if (!isim) return ilet(isim);
                e.ad = *isim;
            }
            m.girdiler.push_back(std::move(e));
        }
        moduller.push_back(std::move(m));
    }
    return moduller;
}

Sonuc<void> yuvaYaz(const Basliklar& b, std::span<uint8_t> bellek, uint32_t yuvaRva, uint64_t adres) {
    if (!sigar(bellek.size(), yuvaRva, isaretcik(b))) return hata("import slot outside the image");
    if (b.pe32arti) yaz64(bellek, yuvaRva, adres);
    else yaz32(bellek, yuvaRva, static_cast<uint32_t>(adres));
    return {};
}

Sonuc<DisaAktarim> disaAktarim(const Basliklar& b, std::span<const uint8_t> v, std::string_view ad) {
    const Dizin& z = b.dizinler[DISA];
    if (z.boyut < 40 || !sigar(v.size(), z.rva, 40)) return hata("the image exports nothing");
    const uint32_t adresSayisi = u32(v, z.rva + 20), adSayisi = u32(v, z.rva + 24);
    const uint32_t adresTablosu = u32(v, z.rva + 28), adTablosu = u32(v, z.rva + 32), siraTablosu = u32(v, z.rva + 36);
    if (!sigar(v.size(), adresTablosu, uint64_t{4} * adresSayisi) ||
        !sigar(v.size(), adTablosu, uint64_t{4} * adSayisi) || !sigar(v.size(), siraTablosu, uint64_t{2} * adSayisi))
        return hata("the export tables lie outside the image");
    // The names are meant to be sorted, but a damaged table need not be: a plain walk
    // finds the name either way, and the tables are short.
    for (uint32_t i = 0; i < adSayisi; ++i) {
        auto isim = cMetni(v, u32(v, adTablosu + 4 * uint64_t{i}), "an exported name");
        if (!isim) return ilet(isim);
        if (*isim != ad) continue;
        const uint16_t indeks = u16(v, siraTablosu + 2 * uint64_t{i});
        if (indeks >= adresSayisi) return hata("export " + std::string(ad) + " has no address");
        const uint32_t rva = u32(v, adresTablosu + 4 * uint64_t{indeks});
        if (rva >= z.rva && rva - z.rva < z.boyut) {
            auto hedef = cMetni(v, rva, "a forwarded export");
            if (!hedef) return ilet(hedef);
            return DisaAktarim{0, *hedef};
        }
        if (rva == 0 || rva >= b.goruntuBoyutu) return hata("export " + std::string(ad) + " lies outside the image");
        return DisaAktarim{rva, {}};
    }
    return hata("the image does not export " + std::string(ad));
}

Sonuc<std::optional<TlsBilgisi>> tlsBilgisi(const Basliklar& b, std::span<const uint8_t> v, uint64_t taban) {
    const Dizin& z = b.dizinler[TLS];
    if (z.boyut == 0) return std::optional<TlsBilgisi>();
    const size_t w = isaretcik(b);
    if (z.boyut < 4 * w + 8 || !sigar(v.size(), z.rva, 4 * w + 8)) return hata("the TLS directory is cut short");
    // The directory holds addresses, already moved by the relocations.
    auto rva = [&](uint64_t adres, uint64_t uzunluk, const char* ne) -> Sonuc<uint32_t> {
        const uint64_t r = adres - taban;
        if (adres < taban || !sigar(v.size(), r, uzunluk))
            return hata(std::string("the TLS ") + ne + " lies outside the image");
        return static_cast<uint32_t>(r);
    };
    const uint64_t bas = isaretOku(b, v, z.rva), son = isaretOku(b, v, z.rva + w);
    const uint64_t indeks = isaretOku(b, v, z.rva + 2 * w), cagrilar = isaretOku(b, v, z.rva + 3 * w);
    TlsBilgisi t;
    t.sifirDolgu = u32(v, z.rva + 4 * w);
    if (son < bas) return hata("the TLS template ends before it starts");
    if (bas != 0) {
        auto r = rva(bas, son - bas, "template");
        if (!r) return ilet(r);
        t.sablonRva = *r;
        t.sablonBoyutu = static_cast<uint32_t>(son - bas);
    }
    if (indeks != 0) {
        auto r = rva(indeks, 4, "index");
        if (!r) return ilet(r);
        t.indeksRva = *r;
    }
    if (cagrilar != 0) {
        auto r = rva(cagrilar, w, "callback list");
        if (!r) return ilet(r);
        for (uint64_t k = *r;; k += w) {
            if (!sigar(v.size(), k, w)) return hata("the TLS callback list runs past the end of the image");
            const uint64_t c = isaretOku(b, v, k);
            if (c == 0) break;
            auto cr = rva(c, 1, "callback");
            if (!cr) return ilet(cr);
            t.geriCagirmalar.push_back(*cr);
        }
    }
    return std::optional<TlsBilgisi>(std::move(t));
}

Koruma bolumKorumasi(uint32_t ozellik) {
    return Koruma{(ozellik & 0x40000000u) != 0, (ozellik & 0x80000000u) != 0, (ozellik & 0x20000000u) != 0,
                  (ozellik & 0x04000000u) != 0};
}

std::optional<IstisnaTablosu> istisnaTablosu(const Basliklar& b) {
    const Dizin& z = b.dizinler[ISTISNA];
    if (b.makine != MAKINE_X64 || z.boyut < 12) return std::nullopt;
    return IstisnaTablosu{z.rva, z.boyut / 12};
}

}  // namespace zelka::pe
