// The languages a window's browser works in: Turkish first, the session's own after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/dil.hpp"

using namespace zelka;

// The first variable set wins, in the order of the columns, and its encoding and modifier are cut:
// de_DE.UTF-8@euro gives de_DE. Of a list only the first element counts, so ":de" is passed over
// for LANG. C and POSIX settle the matter with no language: LC_ALL=POSIX hides LANG=en_US.
TEST(OturumDili, FromTheVariablesInTheirOrder) {
    using O = std::optional<std::string>;
    struct {
        O language, lcAll, lcMessages, lang;
        std::string dil;
    } durumlar[] = {
        {{}, {}, {}, O("en_US.UTF-8"), "en_US"},
        {{}, {}, O("de_DE.UTF-8@euro"), O("en_US.UTF-8"), "de_DE"},
        {{}, O("fr_FR.UTF-8"), O("de_DE.UTF-8"), O("en_US.UTF-8"), "fr_FR"},
        {O("pt_BR:en"), O("fr_FR.UTF-8"), {}, {}, "pt_BR"},
        {O(""), O(""), {}, O("sv_FI.utf8"), "sv_FI"},  // empty means unset
        {O(":de"), {}, {}, O("en_GB.UTF-8"), "en_GB"},
        {{}, {}, {}, O("C.UTF-8"), ""},
        {{}, O("POSIX"), {}, O("en_US.UTF-8"), ""},
        {{}, {}, {}, O("C"), ""},
        {{}, {}, {}, {}, ""},
        {{}, {}, {}, O("tr_TR.UTF-8"), "tr_TR"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(oturumDili(c.language, c.lcAll, c.lcMessages, c.lang), c.dil) << c.dil;
}

TEST(SayfaDilleri, TurkishFirstThenTheSessionsOwn) {
    using V = std::vector<std::string>;
    EXPECT_EQ(sayfaDilleri("en_US"), (V{"tr_TR", "en_US"}));
    EXPECT_EQ(sayfaDilleri("de"), (V{"tr_TR", "de"}));
    EXPECT_EQ(sayfaDilleri(""), V{"tr_TR"});
    EXPECT_EQ(sayfaDilleri("tr_TR"), V{"tr_TR"});
    // Any Turkish locale counts as the tr_TR already in front, whatever its region, so it is not
    // added a second time.
    EXPECT_EQ(sayfaDilleri("tr_CY"), V{"tr_TR"});
    EXPECT_EQ(sayfaDilleri("tr"), V{"tr_TR"});
    EXPECT_EQ(yazimDilleri("en_US"), (V{"tr_TR", "en_US"}));
    EXPECT_EQ(yazimDilleri(""), V{"tr_TR"});
}
