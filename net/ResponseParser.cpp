#include "net/ResponseParser.h"

#include "engine/core/Engine.h"
#include "net/HttpRespCode.h"

namespace hexpop {

ResponseParser::ResponseParser() {
    RegisterCatalogueParsers(*this);
}

ResponseParser& ResponseParser::Current() {
    return hx::Service<ResponseParser>();
}

void ResponseParser::Register(const std::string& api, CallbackDef::OnCallBackResp2 parser) {
    // Registering a path again replaces its earlier parser.
    responseParsers[api] = std::move(parser);
}

void ResponseParser::RegisterPrefix(const std::string& prefix,
                                    CallbackDef::OnCallBackResp2 parser) {
    prefixParsers[prefix] = std::move(parser);
}

void ResponseParser::Clear() {
    // This also drops the catalogue parsers added by the constructor.
    responseParsers.clear();
    prefixParsers.clear();
}

const CallbackDef::OnCallBackResp2* ResponseParser::Find(const std::string& api) const {
    // An exact path beats any prefix. Otherwise the longest match wins: with "charge/" and
    // "charge/create/" registered, "charge/create/x" uses the second.
    if (auto it = responseParsers.find(api); it != responseParsers.end()) return &it->second;
    const CallbackDef::OnCallBackResp2* best = nullptr;
    size_t bestLength = 0;
    for (auto& [prefix, parser] : prefixParsers)
        if (api.rfind(prefix, 0) == 0 && prefix.size() >= bestLength) {
            best = &parser;
            bestLength = prefix.size();
        }
    return best;
}

bool ResponseParser::Has(const std::string& api) const {
    return Find(api) != nullptr;
}

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api,
                                                     const std::string& text) {
    auto fail = [&](std::string error) {
        auto r = std::make_shared<Response>();
        r->code = HttpRespCode::SerializeFail;
        r->error = std::move(error);
        return r;
    };
    const auto* parser = Current().Find(api);
    // An empty function counts as unregistered, since calling it would throw.
    if (!parser || !*parser) return fail("[" + api + "]: error=未注册解析器");
    try {
        return (*parser)(api, text);
    } catch (const std::exception& e) {
        return fail("[" + api + "]: error=" + e.what() + ", json=" + text);
    }
}

}  // namespace hexpop
