#pragma once
// The bindings through which a local program's page reads and writes a large document in
// pieces (local/parcali_depo.hpp). Each answers once the store's thread has done the work.
//
//   zkVeriAc(name, known digest) -> { ozet, damga, boyut, utf8, oturum, ayni }
//   zkVeriParca(session)         -> the next piece, "" at the end, null for no such session
//   zkVeriYazAc(name)            -> a write session, 0 when refused
//   zkVeriYazParca(session, text) -> false once the session has failed
//   zkVeriYazBitir(session)      -> { tamam, ozet }
//   zkVeriYazBitirEger(session, expected digest) -> { tamam, ozet, degisti }: put in place
//                                   only over the stored text of that digest ("" for none)
//   zkVeriYazIptal(session)      -> nothing (drops the unfinished text)
#include "local/parcali_depo.hpp"
#include "shell/webview.hpp"

namespace zelka {

// The depo must outlive the window's loop and be closed (kapat) before the window goes.
void parcaliBaglamalar(WebView& w, ParcaliDepo& depo);

}  // namespace zelka
