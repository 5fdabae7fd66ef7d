// The shared byte-level text rule: ASCII case only.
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
