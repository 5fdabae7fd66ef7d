// Windows command lines: quoting and the splitter that undoes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_komut.hpp"

using namespace zelka;

TEST(WindowsKomut, QuotingTable) {
    struct {
        std::string arguman, beklenen;
    } durumlar[] = {
        {"orben", "orben"},
        {"--uygulama", "--uygulama"},
        {"", R"("")"},
        {"a b", R"("a b")"},
        {"a\tb", "\"a\tb\""},
        {R"(a"b)", R"("a\"b")"},
        {R"(C:\a\b)", R"(C:\a\b)"},  // backslashes alone are literal
        {R"(C:\Program Files\)", R"("C:\Program Files\\")"},
        {R"(a\"b)", R"("a\\\"b")"},
        {R"(a\\" b)", R"("a\\\\\" b")"},
        {R"(\\server\share path\\)", R"("\\server\share path\\\\")"},
        {"Yıldız Market", R"("Yıldız Market")"},
        {"'O''Neill'", "'O''Neill'"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(windowsArguman(c.arguman), c.beklenen) << c.arguman;
}

TEST(WindowsKomut, CommandLineAndProgramName) {
    EXPECT_EQ(windowsKomutSatiri("powershell", {"-Command", "a 'b'"}), R"(powershell -Command "a 'b'")");
    EXPECT_EQ(windowsKomutSatiri(R"(C:\Program Files\ZELKA\ZELKA.exe)", {"--uygulama", "orben"}),
              R"("C:\Program Files\ZELKA\ZELKA.exe" --uygulama orben)");
    EXPECT_EQ(windowsKomutSatiri("x", {}), "x");
    EXPECT_EQ(windowsKomutSatiri("x", {""}), R"(x "")");
}

TEST(WindowsKomut, SplitterReadsWhatTheRuntimeReads) {
    struct {
        std::string satir;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        {"--uygulama orben", {"--uygulama", "orben"}},
        {"  a \t b  ", {"a", "b"}},
        {"", {}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("a""b")", {R"(a"b)"}},
        {R"(a\\b)", {R"(a\\b)"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"("C:\dir\\" x)", {R"(C:\dir\)", "x"}},
        {R"("unterminated arg)", {"unterminated arg"}},
    };
    for (const auto& c : durumlar) EXPECT_EQ(windowsAyir(c.satir), c.beklenen) << c.satir;
}

TEST(WindowsKomut, QuotingRoundTrips) {
    const std::vector<std::string> zor{
        "",
        " ",
        "a",
        "a b",
        "\"",
        "\\",
        "\\\\",
        "a\\",
        "a\\ ",
        "\\\"",
        "\"\"",
        "x\\\"y z",
        "C:\\a b\\",
        "'$p='HKCU:\\x';Set-ItemProperty $p U '\"C:\\a\\Z.exe\" --kaldir'",
        "ç ğ ı ö ş ü İ",
        "tab\there",
    };
    std::string satir;
    for (const auto& a : zor) satir += windowsArguman(a) + " ";
    EXPECT_EQ(windowsAyir(satir), zor);
    for (const auto& a : zor) EXPECT_EQ(windowsAyir(windowsArguman(a)), std::vector<std::string>{a}) << a;
}
