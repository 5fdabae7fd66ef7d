#pragma once
// The bindings through which the local programs learn a document's state and keep an
// unreadable one aside (besides reading and writing it, which the window binds itself).
#include "shell/webview.hpp"

namespace zelka {

// zkVeriBilgi(name, check UTF-8) -> { damga, boyut, utf8 }
// zkVeriAyir(name, stamp) -> the aside document's name, or "" when nothing was kept
void belgeBaglamalari(WebView& w);

}  // namespace zelka
