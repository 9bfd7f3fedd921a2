#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/Response.h"
#include "payment/CallbackDef.h"

namespace hexpop {

// Turns an answer text into the typed response of its API path. The engine's registry is
// created with a parser for every response of the catalogue; more can be registered.
class ResponseParser {
public:
    ResponseParser();

    // The engine's registry.
    static ResponseParser& Current();

    void Register(const std::string& api, CallbackDef::OnCallBackResp2 parser);
    // Also serves every path that starts with the prefix ("charge/create/" + method).
    void RegisterPrefix(const std::string& prefix, CallbackDef::OnCallBackResp2 parser);
    template <class T>
    void Register(const std::string& api) {
        Register(api, [](const std::string&, const std::string& text) {
            return std::static_pointer_cast<Response>(Response::Parse<T>(text));
        });
    }
    template <class T>
    void RegisterPrefix(const std::string& prefix) {
        RegisterPrefix(prefix, [](const std::string&, const std::string& text) {
            return std::static_pointer_cast<Response>(Response::Parse<T>(text));
        });
    }
    bool Has(const std::string& api) const;
    void Clear();

    // Never throws: an unknown path or a parse failure gives a response with code 100000.
    static std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& text);
    static std::shared_ptr<Response> ToObject(const std::string& api, const std::string& text) {
        return ToObjectEx(api, text);
    }

    std::map<std::string, CallbackDef::OnCallBackResp2> responseParsers;
    std::map<std::string, CallbackDef::OnCallBackResp2> prefixParsers;

private:
    const CallbackDef::OnCallBackResp2* Find(const std::string& api) const;
};

// Registers the parsers of every game-server response of the catalogue.
void RegisterCatalogueParsers(ResponseParser& parser);

}  // namespace hexpop
