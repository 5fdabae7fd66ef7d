// Desktop entries: value escapes, Exec quoting, the whole entry and its removal action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gtk/masaustu_girdisi.hpp"

using namespace zelka;

TEST(MasaustuGirdisi, StringValues) {
    EXPECT_EQ(girdiDegeri("ZELKA Masaüstü"), "ZELKA Masaüstü");
    EXPECT_EQ(girdiDegeri(" a\\b\nc\td\re "), "\\sa\\\\b\\nc\\td\\re ");
    EXPECT_EQ(girdiDegeri(""), "");
}

TEST(MasaustuGirdisi, ExecQuoting) {
    struct {
        std::vector<std::string> argv;
        std::string komut, deger;
    } durumlar[] = {
        {{"/home/x/ZELKA", "--uygulama", "orben"},
         R"("/home/x/ZELKA" "--uygulama" "orben")",
         R"("/home/x/ZELKA" "--uygulama" "orben")"},
        {{"/home/O'Neill Yıldız Market/ZELKA"},
         R"("/home/O'Neill Yıldız Market/ZELKA")",
         R"("/home/O'Neill Yıldız Market/ZELKA")"},
        {{R"(a"b)", "$HOME", "`id`", R"(c\d)"},
         R"("a\"b" "\$HOME" "\`id\`" "c\\d")",
         R"("a\\"b" "\\$HOME" "\\`id\\`" "c\\\\d")"},
        {{"/x/ZELKA", "100%", "%u"}, R"("/x/ZELKA" "100%%" "%%u")", R"("/x/ZELKA" "100%%" "%%u")"},
        // A program path with % goes to the shell as an argument (GLib looks the program up
        // before undoing %%); its arguments follow it.
        {{"/home/a%b/ZELKA", "--kaldir"},
         R"("/bin/sh" "-c" "exec \"\$0\" \"\$@\"" "/home/a%%b/ZELKA" "--kaldir")",
         R"("/bin/sh" "-c" "exec \\"\\$0\\" \\"\\$@\\"" "/home/a%%b/ZELKA" "--kaldir")"},
        {{""}, R"("")", R"("")"},
    };
    for (const auto& c : durumlar) {
        EXPECT_EQ(execKomutu(c.argv), c.komut);
        EXPECT_EQ(execDegeri(c.argv), c.deger);
    }
}

TEST(MasaustuGirdisi, WholeEntry) {
    const platform::Kisayol k{"/e/.local/share/applications/ZELKA/ORBEN",
                              "/e/Programs/ZELKA/ZELKA",
                              "--uygulama orben",
                              "/e/Programs/ZELKA/simge/orben.ico",
                              "Ön muhasebe, stok, e-Fatura ve kasa",
                              "ZELKA.Masaustu.orben"};
    EXPECT_EQ(masaustuGirdisi(k),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=ORBEN\n"
              "Comment=Ön muhasebe, stok, e-Fatura ve kasa\n"
              "Exec=\"/e/Programs/ZELKA/ZELKA\" \"--uygulama\" \"orben\"\n"
              "Path=/e/Programs/ZELKA\n"
              "Icon=/e/Programs/ZELKA/simge/orben.ico\n"
              "Terminal=false\n"
              "StartupWMClass=ZELKA.Masaustu.orben\n");
}

TEST(MasaustuGirdisi, ArgumentTextIsReadAsAWindowsCommandLine) {
    platform::Kisayol k{"/m/X", "/p/ZELKA", R"(--uygulama "a b" "")", "/p/x.ico", "", "ZELKA"};
    EXPECT_NE(masaustuGirdisi(k).find("Exec=\"/p/ZELKA\" \"--uygulama\" \"a b\" \"\"\n"), std::string::npos);
    k.argumanlar = "";
    EXPECT_NE(masaustuGirdisi(k).find("Exec=\"/p/ZELKA\"\n"), std::string::npos);
}

TEST(MasaustuGirdisi, RemovalActionComesAndGoes) {
    const platform::Kisayol k{
        "/m/ZELKA Masaüstü", "/h/O'Neill $x/ZELKA", "", "/h/O'Neill $x/simge/zelka.ico", "ZELKA ekosistem uygulamaları",
        "ZELKA.Masaustu"};
    const std::string duz = masaustuGirdisi(k);
    const std::string eylemli = masaustuGirdisi(k, KaldirmaEylemi{"ZELKA-Masaustu", k.hedef, k.simge});
    EXPECT_TRUE(eylemli.starts_with(duz));
    EXPECT_EQ(eylemli.substr(duz.size()),
              "Actions=Kaldir;\n"
              "X-ZELKA-Kaldirma=ZELKA-Masaustu\n"
              "\n"
              "[Desktop Action Kaldir]\n"
              "Name=Kaldır\n"
              "Exec=\"/h/O'Neill \\\\$x/ZELKA\" \"--kaldir\"\n"
              "Icon=/h/O'Neill $x/simge/zelka.ico\n");
    EXPECT_EQ(kaldirmaKaydiAdi(eylemli), std::optional<std::string>("ZELKA-Masaustu"));
    EXPECT_EQ(kaldirmaKaydiAdi(duz), std::nullopt);
    EXPECT_EQ(kaldirmaEyleminiCikar(eylemli), duz);
    EXPECT_EQ(kaldirmaEyleminiCikar(duz), duz);
}
