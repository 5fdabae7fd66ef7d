#include "shell/kopru.hpp"

#include <cstdint>
#include <limits>

#include "shell/karakter.hpp"

namespace zelka::kopru {

namespace {

// Nesting beyond this is no request of ours; refusing it early keeps parsing bounded.
constexpr size_t EN_DERIN = 256;
constexpr size_t EN_BUYUK = size_t{256} << 20;

bool cokDerin(std::string_view s) {
    size_t derinlik = 0;
    bool dizgi = false, kacis = false;
    for (char c : s) {
        if (dizgi) {
            if (kacis) kacis = false;
            else if (c == '\\') kacis = true;
            else if (c == '"') dizgi = false;
            continue;
        }
        if (c == '"') dizgi = true;
        else if (c == '[' || c == '{') {
            if (++derinlik > EN_DERIN) return true;
        } else if ((c == ']' || c == '}') && derinlik > 0) {
            --derinlik;
        }
    }
    return false;
}

}  // namespace

Sonuc<Istek> istekCoz(std::string_view metin) {
    if (metin.size() > EN_BUYUK) return hata("message too large");
    if (cokDerin(metin)) return hata("message nested too deeply");
    json j;
    try {
        j = json::parse(metin);
    } catch (const json::exception& e) {
        return hata(e.what());
    }
    if (!j.is_object()) return hata("cannot decode " + std::string(j.type_name()) + " into a request object");
    Istek r;
    for (auto& [anahtar, deger] : j.items()) {
        const std::string k = kucukHarf(anahtar);
        if (k == "id") {
            if (deger.is_null()) continue;
            if (!deger.is_number_integer()) return hata("id must be an integer");
            if (deger.is_number_unsigned() &&
                deger.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return hata("id is out of range");
            r.ID = deger.get<int64_t>();
        } else if (k == "method") {
            if (deger.is_null()) continue;
            if (!deger.is_string()) return hata("method must be a string");
            r.Method = deger.get<std::string>();
        } else if (k == "params") {
            if (deger.is_null()) {
                r.Params.clear();
                continue;
            }
            if (!deger.is_array()) return hata("params must be an array");
            r.Params.assign(deger.begin(), deger.end());
        }
    }
    return r;
}

std::string kodla(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string basariBetigi(int64_t id, std::string_view sonucJson) {
    const std::string n = std::to_string(id);
    return "window._rpc[" + n + "].resolve(" + std::string(sonucJson) + "); window._rpc[" + n + "] = undefined";
}

std::string hataBetigi(int64_t id, std::string_view mesaj) {
    const std::string n = std::to_string(id);
    return "window._rpc[" + n + "].reject(" + kodla(json(std::string(mesaj))) + "); window._rpc[" + n + "] = undefined";
}

std::string stubBetigi(std::string_view ad) {
    // Stubs belong to the top-level document alone: frames get no binding, whatever their origin.
    return "(function(){if(window!==window.top)return;var n=" + kodla(json(std::string(ad))) +
           ";var RPC=window._rpc||(window._rpc={nextSeq:1});"
           "window[n]=function(){var seq=RPC.nextSeq++;"
           "var p=new Promise(function(resolve,reject){RPC[seq]={resolve:resolve,reject:reject};});"
           "window.external.invoke(JSON.stringify({id:seq,method:n,params:Array.prototype.slice.call(arguments)}));"
           "return p;};})();";
}

}  // namespace zelka::kopru
