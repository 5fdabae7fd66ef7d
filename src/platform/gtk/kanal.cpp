#include "platform/gtk/kanal.hpp"

#include "shell/kopru.hpp"

namespace zelka::platform {

namespace {

// The page object of the top-level document: postMessage and the "message" event as on
// Windows. Everything it uses is taken before the page's own scripts run.
constexpr const char* SAYFA_YARISI = R"JS((function(){
if(window!==window.top)return;
var belge=document,Olay=window.CustomEvent,Ileti=window.MessageEvent,Hedef=window.EventTarget,coz=JSON.parse;
var gonder=Hedef.prototype.dispatchEvent.bind(belge);
var h=new Hedef(),ekle=h.addEventListener.bind(h),cikar=h.removeEventListener.bind(h),yay=h.dispatchEvent.bind(h);
var dinleniyor=false;
Hedef.prototype.addEventListener.call(belge,'zk-gelen',function(e){
var y;try{y=coz(e.detail);}catch(x){return;}
if(!y)return;
if(y.t==='y'){var R=window._rpc,c=R&&R[y.n];if(!c)return;R[y.n]=undefined;if(y.b)c.resolve(y.d);else c.reject(y.d);}
else if(y.t==='m')yay(new Ileti('message',{data:y.d}));
},true);
window.chrome=window.chrome||{};
window.chrome.webview={
postMessage:function(m){gonder(new Olay(dinleniyor?'zk-giden-yansit':'zk-giden',{detail:typeof m==='string'?m:null}));},
addEventListener:function(t,f,o){if(t==='message')dinleniyor=true;ekle(t,f,o);},
removeEventListener:function(t,f,o){cikar(t,f,o);}
};
})();)JS";

// The sending half, in the program's script world of the top-level document: its secret
// is made here and never leaves this world except towards the program. A message the page
// does not listen for the echo of goes to the handler that answers it directly: the reply
// comes back as that message's own answer, with no script to evaluate. The page's first
// listener for "message" sends later messages to the other handler, which posts each one
// back as the page object's event and replies through this world's entry point.
constexpr const char* DUNYA_YARISI = R"JS((function(){
var m=window.webkit&&window.webkit.messageHandlers;
var c=m&&m.zk,yh=m&&m.zkYansit;
if(!c||!yh||window!==window.top)return;
var cevapli=c.postMessage.bind(c),yansitan=yh.postMessage.bind(yh),yaz=JSON.stringify,belge=document,Olay=CustomEvent;
var b=new Uint8Array(16),jeton='';crypto.getRandomValues(b);
for(var i=0;i<b.length;i++)jeton+=(b[i]<16?'0':'')+b[i].toString(16);
var teslim=function(d){if(typeof d==='string')belge.dispatchEvent(new Olay('zk-gelen',{detail:d}));},bos=function(){};
var bas='{"j":"'+jeton+'","k":';
var zarf=function(e){var d=e.detail;return bas+yaz(location.origin)+',"m":'+(typeof d==='string'?yaz(d):'null')+'}';};
belge.addEventListener('zk-giden',function(e){cevapli(zarf(e)).then(teslim,bos);},true);
belge.addEventListener('zk-giden-yansit',function(e){yansitan(zarf(e));},true);
window.__zkKanal=function(j,d){if(j===jeton)teslim(d);};
})();)JS";

// Every frame below the top-level document says its origin as it starts, from the program's
// world where no page script can speak for it ("null" for an opaque one).
constexpr const char* CERCEVE_BETIGI = R"JS((function(){
var m=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.zkCerceve;
if(m&&window!==window.top)m.postMessage(String(self.origin));
})();)JS";

std::string dunyayaGonder(const std::string& jeton, const std::string& ayrinti) {
    // The secret is hexadecimal; the detail travels as a JSON string literal.
    return "window.__zkKanal&&window.__zkKanal(\"" + jeton + "\"," + kopru::kodla(kopru::json(ayrinti)) + ")";
}

}  // namespace

void kanalKur(WebKitUserContentManager* icerik) {
    webkit_user_content_manager_register_script_message_handler_with_reply(icerik, KANAL_ADI, KANAL_DUNYASI);
    webkit_user_content_manager_register_script_message_handler_in_world(icerik, YANSITAN_KANAL_ADI, KANAL_DUNYASI);
    WebKitUserScript* sayfa = webkit_user_script_new(SAYFA_YARISI, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik, sayfa);
    webkit_user_script_unref(sayfa);
    WebKitUserScript* dunya =
        webkit_user_script_new_for_world(DUNYA_YARISI, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, KANAL_DUNYASI, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik, dunya);
    webkit_user_script_unref(dunya);
    webkit_user_content_manager_register_script_message_handler_in_world(icerik, CERCEVE_ADI, KANAL_DUNYASI);
    WebKitUserScript* cerceve =
        webkit_user_script_new_for_world(CERCEVE_BETIGI, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, KANAL_DUNYASI, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik, cerceve);
    webkit_user_script_unref(cerceve);
}

std::string yanitAyrintisi(int64_t id, bool basari, const std::string& deger) {
    const std::string d = basari ? deger : kopru::kodla(kopru::json(deger));
    return "{\"t\":\"y\",\"n\":" + std::to_string(id) + ",\"b\":" + (basari ? "true" : "false") + ",\"d\":" + d + "}";
}

std::string yanitBetigi(const std::string& jeton, int64_t id, bool basari, const std::string& deger) {
    return dunyayaGonder(jeton, yanitAyrintisi(id, basari, deger));
}

std::string yansitmaBetigi(const std::string& jeton, const std::string& ileti) {
    return dunyayaGonder(jeton, "{\"t\":\"m\",\"d\":" + kopru::kodla(kopru::json(ileti)) + "}");
}

}  // namespace zelka::platform
