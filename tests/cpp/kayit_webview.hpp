#pragma once
// A window without a browser that records what its channel would send back, and to which
// document: the bridge's checks are tested through it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/webview.hpp"

class KayitWebView final : public zelka::WebView {
public:
    void Destroy() override {}
    void Eval(const std::string& b) override { evaller.push_back(b); }
    void Init(const std::string&) override {}
    void Navigate(const std::string&) override {}
    void Run() override {}
    void SetHtml(const std::string&) override {}
    void SetSize(int, int, zelka::Hint) override {}
    void SetTitle(const std::string& b) override { basliklar.push_back(b); }
    void Terminate() override {}
    void* Window() override { return nullptr; }

    struct Yanit {
        std::string jeton;
        int64_t id;
        bool basari;
        std::string deger;
    };
    std::vector<Yanit> yanitlar;
    std::vector<std::pair<std::string, std::string>> yansimalar;
    std::vector<std::string> evaller;
    std::vector<std::string> basliklar;
    std::vector<std::optional<std::string>> cubuklar;  // the foreign page's bar, as asked for
    // A channel that answers a message through the message itself (as WebKit's replies do).
    bool dogrudanYanit = false;
    std::vector<std::pair<std::string, int64_t>> kabuller;

protected:
    void uyandir() override {}
    void yabanciCubugu(const std::optional<std::string>& k) override { cubuklar.push_back(k); }
    void yanitVer(const std::string& j, int64_t id, bool b, const std::string& d) override {
        yanitlar.push_back({j, id, b, d});
    }
    void iletiYansit(const std::string& j, const std::string& m) override { yansimalar.push_back({j, m}); }
    bool cagriKabul(const std::string& j, int64_t id) override {
        kabuller.push_back({j, id});
        return dogrudanYanit;
    }
};
