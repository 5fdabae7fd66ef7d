#pragma once
// The bridge's channel on WebKit. Pages speak to window.chrome.webview in the main world;
// that object hands each message to a script of the program's own script world, which only
// the top-level document gets and no page script can reach. It alone can post to the
// program: it wraps each message in an envelope with its document's secret and origin
// (shell/zarf.hpp). Replies and echoes come back through it to the document that sent them:
// a reply as the answer to the message itself (KANAL_ADI), or, once the page listens for the
// echoes, as a script for the world (YANSITAN_KANAL_ADI).
#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>

namespace zelka::platform {

inline constexpr const char* KANAL_DUNYASI = "zelka-kanal";
inline constexpr const char* KANAL_ADI = "zk";
inline constexpr const char* YANSITAN_KANAL_ADI = "zkYansit";
// Where each frame below the top-level document tells its origin, from the same world.
inline constexpr const char* CERCEVE_ADI = "zkCerceve";

// Adds both halves to the content manager and registers the message handler in the world.
void kanalKur(WebKitUserContentManager* icerik);

// What the world hands the page for a settled call: as the answer to the call's message, or
// inside the script below.
std::string yanitAyrintisi(int64_t id, bool basari, const std::string& deger);
// Scripts for the world: a settled call, and a message posted back as the page object's event.
std::string yanitBetigi(const std::string& jeton, int64_t id, bool basari, const std::string& deger);
std::string yansitmaBetigi(const std::string& jeton, const std::string& ileti);

}  // namespace zelka::platform
