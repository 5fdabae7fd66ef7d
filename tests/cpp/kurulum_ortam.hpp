#pragma once
#include "dosya_yardim.hpp"
// A fixture for installation: the fake platform (Windows names: ".exe", ".lnk") over a real
// temporary folder that holds the user's local, roaming and profile folders and a download
// folder with the running "program".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sahte_ortam.hpp"

class KurulumTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        std::string sablon = (std::filesystem::temp_directory_path() / "zk-kurulum-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sablon.data()), nullptr);
        kok = sablon;
        // A profile whose name needs quoting everywhere.
        profil = kok / "O'Neill Yıldız";
        d().ortam["LOCALAPPDATA"] = (profil / "AppData" / "Local").string();
        d().ortam["APPDATA"] = (profil / "AppData" / "Roaming").string();
        d().ortam["USERPROFILE"] = profil.string();
        d().ev = profil;
        std::filesystem::create_directories(profil / "Desktop");
        d().exe = profil / "Downloads" / "ZELKA.exe";
        koy(*d().exe, "MZ indirilen kopya");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(kok, ec);
    }

    std::filesystem::path yerel() const { return profil / "AppData" / "Local"; }
    std::filesystem::path kurulum() const { return yerel() / "Programs" / "ZELKA"; }
    std::filesystem::path menu() const {
        return profil / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "ZELKA";
    }
    std::filesystem::path masa() const { return profil / "Desktop"; }

    static std::string oku(const std::filesystem::path& p) { return dosya_yardim::oku(p); }
    static void koy(const std::filesystem::path& p, const std::string& metin) { dosya_yardim::koy(p, metin); }
    static std::vector<std::string> adlar(const std::filesystem::path& k) { return dosya_yardim::adlar(k); }
    // Every path under the test's folder with its content, to compare before and after.
    std::vector<std::string> hepsi() const {
        std::vector<std::string> v;
        for (const auto& g : std::filesystem::recursive_directory_iterator(kok))
            v.push_back(g.path().string() + (g.is_regular_file() ? " = " + oku(g.path()) : " /"));
        std::sort(v.begin(), v.end());
        return v;
    }

    // Carries out the delayed removals asked for, as the backends do once the process has
    // ended: the files, then the folders that are empty by then.
    void gecikmeliSilmeleriYap() {
        std::error_code ec;
        for (const auto& s : d().gecikmeliSilinenler) {
            for (const auto& f : s.dosyalar)
                if (!std::filesystem::is_directory(std::filesystem::symlink_status(f, ec)))
                    std::filesystem::remove(f, ec);
            for (const auto& k : s.klasorler)
                if (std::filesystem::is_directory(std::filesystem::symlink_status(k, ec)) &&
                    std::filesystem::is_empty(k, ec))
                    std::filesystem::remove(k, ec);
        }
    }

    std::filesystem::path kok, profil;
};
