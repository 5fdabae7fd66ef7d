#pragma once
// The window shell: one native window whose client area is a browser, its message loop,
// a queue of work for the UI thread, and named bindings for page script.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "shell/kopru.hpp"
#include "shell/sayfa_kurallari.hpp"
#include "temel/hata.hpp"

namespace zelka {

enum Hint : int { HintNone = 0, HintFixed = 1, HintMin = 2, HintMax = 3 };

struct WindowSpec {
    std::string Title;
    unsigned Width = 0, Height = 0;  // 0 means 640 and 480
    unsigned IconId = 0;
    bool Center = false;
    bool Maximized = false;
    // Called once, after the window exists and before it is first shown;
    // true means it has shown and placed the window itself.
    std::function<bool(void*)> OnCreated;
    // Called once on the UI thread when the window is closed (its close button, the window
    // manager, Destroy), while it is still whole.
    std::function<void(void*)> OnClosing;
};

struct ViewOptions {
    bool DevTools = false;
    bool ContextMenus = false;
    bool LockDown = false;
    std::string DataPath;
    bool AutoFocus = false;
    WindowSpec Window;
};

// The first start-up script of every window: page code posts requests through it.
inline constexpr std::string_view SHIM = "window.external={invoke:s=>window.chrome.webview.postMessage(s)}";

class WebView {
public:
    virtual ~WebView();

    template <kopru::Baglanabilir F>
    Sonuc<void> Bind(std::string ad, F f) {
        return BindHam(std::move(ad), kopru::sar(std::move(f)));
    }
    Sonuc<void> BindHam(std::string ad, kopru::Baglama b);

    // A binding whose calls run on a thread of their own, for work that would keep the
    // window from answering meanwhile (installation waits for PowerShell). Its reply reaches
    // the page as any other does, through the dispatch queue.
    template <kopru::Baglanabilir F>
    Sonuc<void> BindArkaPlanda(std::string ad, F f) {
        return BindHam(std::move(ad), kopru::sar(std::move(f)), true);
    }
    // Waits for every call still running on its own thread. The window's owner calls it
    // before Destroy, so that no reply is queued to a window that is gone.
    void arkaPlaniBekle();

    // The answer to one call of a binding that answers later. Call it once, from any
    // thread, while the window exists (like Dispatch): the result resolves the page's
    // promise, an error text rejects it.
    using Yanit = std::function<void(std::expected<kopru::json, std::string>)>;
    // A binding whose work goes on after it returns (file work on a thread of its owner): it
    // gets the call's arguments as they came and the call's Yanit, which answers the
    // document that made the call.
    using SonraBaglama = std::function<void(const std::vector<kopru::json>&, Yanit)>;
    Sonuc<void> BindSonra(std::string ad, SonraBaglama b);

    // Callable from any thread; runs f on the UI thread at the next turn of the loop.
    void Dispatch(std::function<void()> f);

    virtual void Destroy() = 0;
    virtual void Eval(const std::string& betik) = 0;
    virtual void Init(const std::string& betik) = 0;
    virtual void Navigate(const std::string& adres) = 0;
    virtual void Run() = 0;
    virtual void SetHtml(const std::string& html) = 0;
    virtual void SetSize(int genislik, int yukseklik, Hint hint) = 0;
    virtual void SetTitle(const std::string& baslik) = 0;
    virtual void Terminate() = 0;
    virtual void* Window() = 0;

    // The bridge's message handler: one web message's text, on the UI thread, unchecked.
    // Backends reach it through one of the two checks below.
    void mesajAl(std::string_view metin);
    // A message from an engine that tells which top-level document sent it, by that
    // document's address (only top-level documents can post there): answered only when the
    // document is one of the window's own (SayfaKurallari::belgeKokeni).
    void kaynaktanAl(std::string_view metin, std::string_view kaynakAdres);
    // The same for a message that a channel delivers in an envelope (shell/zarf.hpp), with the
    // origin of the top-level document at the time it arrived. Only an envelope from a
    // top-level document of one of the window's own origins reaches the bindings; the reply
    // and, when `yansit` (the document listens for it), the message's echo go back to the
    // document that sent it.
    void zarfAl(std::string_view zarf, std::string_view ustKoken, bool yansit = true);

    // What the window lets its pages do; set by the window's owner before the first page.
    void kurallariKoy(SayfaKurallari k) {
        kurallar_ = std::move(k);
        kurallarDegisti();
    }
    SayfaKurallari& kurallar() { return kurallar_; }
    const SayfaKurallari& kurallar() const { return kurallar_; }
    // Runs everything queued so far; backends call it on the UI thread when woken.
    void kuyruguCalistir();

    // A top-level document was committed at the address (UI thread). While it is not one of
    // the window's own, the caption names its host under the window's name and the backend
    // shows its bar over the page (yabanciSayfa); coming back to an own page gives the
    // caption back to the window's name until the page sends its title. A page of the
    // program's own (its error page) counts as own at any address.
    void ustBelgeGeldi(std::string_view adres, bool programinSayfasi = false);
    // The host of the foreign page shown, if one is (UI thread).
    const std::optional<std::string>& yabanciSayfa() const { return yabanci_; }
    // A caption the window's own page asks for; none while a foreign page is shown (UI thread).
    void sayfaBasligiKoy(const std::string& baslik);

protected:
    // Asks the UI thread to call kuyruguCalistir soon; callable from any thread.
    virtual void uyandir() = 0;
    // The rules were set: a backend applies what it carries out itself (spell checking).
    virtual void kurallarDegisti() {}
    // Shows the bar over a foreign page of that host, or takes it away (nothing). A backend
    // without a bar of its own shows the caption alone.
    virtual void yabanciCubugu(const std::optional<std::string>& konak) { (void)konak; }

    // A reply for the document whose secret is `jeton`, on the UI thread: the page's
    // promise number `id` settles with the JSON value (success) or the error text (failure).
    // Channels that deliver envelopes override this; by default the reply script is evaluated.
    virtual void yanitVer(const std::string& jeton, int64_t id, bool basari, const std::string& deger);
    // The message's text posted back to the document that sent it, as the page object's
    // "message" event. By default there is no way back.
    virtual void iletiYansit(const std::string& jeton, const std::string& ileti);
    // A call of document `jeton` numbered `id` has been accepted and its reply will follow
    // (yanitVer), on the UI thread while the message is being handled: a channel that can
    // answer the message itself keeps that way back for the reply. True means the reply may
    // go at once, inside the handling, since it runs no script there: a call answered on the
    // spot then needs no turn of the loop, unless work it queued is still waiting (the reply
    // stays behind that). Otherwise replies are queued (Dispatch), as scripts must be.
    virtual bool cagriKabul(const std::string& jeton, int64_t id);

private:
    struct Kayit {
        kopru::Baglama baglama;
        bool arkaPlanda = false;
        SonraBaglama sonra;  // set instead of baglama for a binding that answers later
    };
    Sonuc<void> BindHam(std::string ad, kopru::Baglama b, bool arkaPlanda);
    // Decodes and calls; the reply goes to `jeton`'s document (empty: evaluated as a script).
    void isle(std::string_view metin, const std::string& jeton);
    void yanitla(const std::string& jeton, int64_t id, const std::expected<kopru::json, std::string>& sonuc,
                 bool hemen = false);
    // Whether a message whose document had origin `gonderen` may reach the bindings while the
    // window shows a top-level document of origin `ust`; the diagnostic names `ad` otherwise.
    bool kendindenMi(std::string_view gonderen, std::string_view ust, std::string_view ad) const;

    SayfaKurallari kurallar_;
    std::optional<std::string> yabanci_;

    std::mutex kilit_;
    std::map<std::string, Kayit, std::less<>> baglamalar_;
    std::vector<std::function<void()>> kuyruk_;
    std::vector<std::thread> isler_;
};

// Makes the window and embeds the browser; nullptr when either fails.
std::unique_ptr<WebView> NewWithOptions(ViewOptions secenekler);

}  // namespace zelka
