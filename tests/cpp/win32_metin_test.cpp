// The Windows backend's portable rules: texts without a NUL for system calls, texts read from
// system calls whatever their length, the runtime version test and the runtime-access error
// texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/win32/calisma_zamani_kurallari.hpp"
#include "platform/win32/sistem_metni.hpp"
#include "platform/win32/utf16.hpp"

using namespace zelka::win32;

TEST(Win32Utf16, NulIcerenMetinHicOlur) {
    EXPECT_FALSE(u16(std::string("a\0b", 3)).has_value());
    ASSERT_TRUE(u16("").has_value());
    EXPECT_TRUE(u16("")->empty());
    EXPECT_EQ(*u16("Büro"), u"Büro");
}

TEST(Win32CalismaZamani, AnaSurum99unUstundeMi) {
    const std::pair<const char*, bool> durumlar[] = {
        {"120.0.2210.91", true},
        {"99.0.1150.36", false},
        {"100", true},
        {"99", false},
        {"", false},
        {"beta 120", false},
        {".120", false},
        {"0100.1", true},
        {"18446744073709551617000.0", true},  // far beyond 64 bits: still "above 99"
    };
    for (const auto& [surum, yeni] : durumlar) EXPECT_EQ(anaSurumYeniMi(surum), yeni) << surum;
}

TEST(Win32CalismaZamani, KurulumYokKoduDusuk16Bittir) {
    EXPECT_TRUE(calismaZamaniYokKodu(0x80070002u));
    EXPECT_TRUE(calismaZamaniYokKodu(0x00000002u));
    EXPECT_FALSE(calismaZamaniYokKodu(0x80070005u));
    EXPECT_FALSE(calismaZamaniYokKodu(0x80070102u));
}

TEST(Win32CalismaZamani, HataMetinleri) {
    EXPECT_EQ(surumSorguHatasi(0x80070005u),
              "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80070005");
    EXPECT_EQ(surumSorguHatasi(0x1au), "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x1A");
    EXPECT_EQ(onaltili8(0x8007000eu), "8007000e");
    EXPECT_EQ(onaltili8(0x2u), "00000002");
    EXPECT_EQ(yukleyiciHatasi("LoadLibrary WebView2Loader.dll: The specified module could not be found", BELLEK_HATASI),
              "Unable to load WebView2Loader.dll from disk: LoadLibrary WebView2Loader.dll: The specified module could "
              "not be found -- or from memory: no loader image is built into this program");
    EXPECT_EQ(yukleyiciHatasi("x", "the image has 0 sections"),
              "Unable to load WebView2Loader.dll from disk: x -- or from memory: the image has 0 sections");
}

// A system call that writes `metin` as GetSystemDirectoryW does; `buyu` makes the text
// longer right after the first call, as a folder setting changed meanwhile would.
struct SahteCagri {
    explicit SahteCagri(std::u16string m, std::u16string b = {}) : metin(std::move(m)), buyu(std::move(b)) {}
    std::u16string metin;
    std::u16string buyu;
    int cagri = 0;
    uint32_t operator()(char16_t* t, uint32_t boyut) {
        ++cagri;
        if (metin.size() + 1 > boyut) {
            const auto gereken = static_cast<uint32_t>(metin.size() + 1);
            metin += std::exchange(buyu, {});
            return gereken;
        }
        std::copy(metin.begin(), metin.end(), t);
        t[metin.size()] = 0;
        return static_cast<uint32_t>(metin.size());
    }
};

TEST(Win32SistemMetni, UzunYollarBastanSonaOkunur) {
    SahteCagri kisa(u"C:\\Windows\\system32");
    EXPECT_EQ(sistemMetniOku<std::u16string>(std::ref(kisa)), u"C:\\Windows\\system32");
    EXPECT_EQ(kisa.cagri, 1);

    // Beyond MAX_PATH (260): asked again with the size the call named.
    std::u16string uzun = u"C:\\";
    while (uzun.size() < 700) uzun += u"klasör-adı\\";
    SahteCagri c(uzun);
    EXPECT_EQ(sistemMetniOku<std::u16string>(std::ref(c)), uzun);
    EXPECT_EQ(c.cagri, 2);

    // Exactly the buffer's size without its NUL: too small by one.
    SahteCagri sinir(std::u16string(256, u'a'));
    EXPECT_EQ(sistemMetniOku<std::u16string>(std::ref(sinir)), std::u16string(256, u'a'));

    // Grown between the calls: read once more.
    SahteCagri buyuyen(uzun, u"ek\\");
    EXPECT_EQ(sistemMetniOku<std::u16string>(std::ref(buyuyen)), uzun + u"ek\\");
    EXPECT_EQ(buyuyen.cagri, 3);

    // A failing call gives nothing.
    EXPECT_FALSE(sistemMetniOku<std::u16string>([](char16_t*, uint32_t) { return 0u; }).has_value());
}
