// The shared byte-level text rules: ASCII case only, and whole UTF-8 characters.
#include <gtest/gtest.h>

#include <string>

#include "shell/karakter.hpp"

using namespace zelka;

TEST(Karakter, LowerCaseTouchesAsciiLettersOnly) {
    // Turkish letters and bytes above 0x7F stay as they are, whatever the process's locale.
    EXPECT_EQ(kucukHarf("HTTPS://Orben.ZELKA:80/İŞ-Iı"), "https://orben.zelka:80/İŞ-iı");
    EXPECT_EQ(kucukHarf(std::string("A\0Z\xC4\xB0", 5)), std::string("a\0z\xC4\xB0", 5));
    EXPECT_EQ(kucukHarf(""), "");
    EXPECT_EQ(kucukHarf("@[`{"), "@[`{");  // the neighbours of the letter ranges
}

TEST(Karakter, Utf8LengthOfEachStart) {
    struct {
        std::string metin;
        size_t konum;
        size_t boy;
    } durumlar[] = {
        {"a", 0, 1},
        {"\x7F", 0, 1},
        {"ş", 0, 2},
        {"€", 0, 3},
        {"😀", 0, 4},
        {"a€", 1, 3},
        {"€", 1, 0},                    // a continuation byte starts nothing
        {"\xC0\x80", 0, 0},             // overlong two-byte lead
        {"\xC1\xBF", 0, 0},
        {"\xC2\x80", 0, 2},             // the first proper two-byte character
        {"\xE2\x82", 0, 0},             // cut at the end of the text
        {"\xE2\x28\xAC", 0, 0},         // a continuation byte missing
        {"\xF8\x88\x80\x80\x80", 0, 0}, // five-byte leads are no UTF-8
        {"\xFF", 0, 0},
        {"ab", 2, 0},                   // past the end
    };
    for (const auto& d : durumlar) EXPECT_EQ(utf8Boyu(d.metin, d.konum), d.boy) << d.konum << " in " << d.metin;
}
