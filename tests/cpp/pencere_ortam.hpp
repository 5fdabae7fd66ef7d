#pragma once
#include "dosya_yardim.hpp"
// A fixture for the window modules: the fake platform with its local folder and its
// temporary folder in a real temporary folder on the disk, and a fake window handle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sahte_ortam.hpp"
#include "windows/krom.hpp"

class PencereTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        std::string sablon = (std::filesystem::temp_directory_path() / "zk-pencere-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sablon.data()), nullptr);
        kok = sablon;
        d().ortam["LOCALAPPDATA"] = (kok / "yerel").string();
        d().gecici = kok / "gecici";
        std::filesystem::create_directories(d().gecici);
        d().pencereler[hwnd];
    }
    void TearDown() override {
        // The full-screen flag belongs to the process: no test may leave it set for the next.
        if (zelka::tamEkranMi()) zelka::tamEkranDegistir(hwnd);
        std::error_code ec;
        std::filesystem::remove_all(kok, ec);
    }

    std::filesystem::path veri() const { return kok / "yerel" / "ZELKA" / "Veri"; }
    std::filesystem::path kurulum() const { return kok / "yerel" / "Programs" / "ZELKA"; }

    static std::string oku(const std::filesystem::path& p) { return dosya_yardim::oku(p); }
    static void koy(const std::filesystem::path& p, const std::string& metin) { dosya_yardim::koy(p, metin); }
    static std::vector<std::string> adlar(const std::filesystem::path& k) { return dosya_yardim::adlar(k); }

    std::filesystem::path kok;
    int tutamak = 0;
    void* hwnd = &tutamak;
};
