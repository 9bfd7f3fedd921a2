/*
 * Drives the answer parsers with one arbitrary text, then calls methods on what they return so
 * that code meets odd parsed data too. Both entry points first make sure the shared engine and its
 * FunctionDefine exist. Game server text is parsed under the registered api names and a few fixed
 * paths, then once more after inflating. Pay center text is tried as one response type after
 * another.
 */
#include "fuzz/FuzzParse.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "net/ResponseParser.h"
#include "net/paycenter/GetMerchantResponse.h"
#include "net/paycenter/LaunchApplePayResponse.h"
#include "net/paycenter/LaunchCreditCardResponse.h"
#include "net/paycenter/LaunchPaypalResponse.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/Encodings.h"

namespace hexpop::fuzz {

namespace {

// One engine for the whole run, with a configuration whose secret can key the ciphers.
hx::Engine& FuzzEngine() {
    // Initialised on the first call only; later inputs share this engine and whatever state it
    // gathers.
    static std::unique_ptr<hx::Engine> engine = [] {
        auto e = std::make_unique<hx::Engine>();
        hx::Log::SetConsole(false);
        auto* config = hx::GameObject::Create("FunctionDefine")->AddComponent<FunctionDefine>();
        config->payCenterAppSecret = "0123456789abcdef0123456789abcdef";
        return e;
    }();
    return *engine;
}

template <class T>
void ReadPayCenter(const std::string& text) {
    // A text that does not read as T gives a false result, and the calls on it are skipped.
    if (auto r = PayCenterResponse::TryToObject<T>(text)) {
        (void)r->ToJson();
        (void)r->ErrorString();
        (void)r->IsFailed();
    }
}

}  // namespace

void ParseGameServerAnswer(std::string_view input) {
    FuzzEngine();
    std::string text(input);
    auto& parser = ResponseParser::Current();
    for (auto& [api, fn] : parser.responseParsers)
        (void)ResponseParser::ToObjectEx(api, text)->ToJson();
    (void)ResponseParser::ToObjectEx("charge/create/x", text)->ToJson();
    (void)ResponseParser::ToObjectEx("unknown/path", text);
    // Zipped answers take the same path after inflating.
    std::string inflated = Encodings::ZipDecompress(text);
    // An empty result from ZipDecompress leaves nothing to parse a second time.
    if (!inflated.empty()) (void)ResponseParser::ToObjectEx("charge/mall", inflated);
    hx::Log::StopCapture();
}

void ParsePayCenterAnswer(std::string_view input) {
    FuzzEngine();
    std::string text(input);
    ReadPayCenter<PayCenterResponse>(text);
    ReadPayCenter<LaunchPaypalResponse>(text);
    ReadPayCenter<GetMerchantResponse>(text);
    ReadPayCenter<LaunchApplePayResponse>(text);
    ReadPayCenter<QueryOrderResponse>(text);
    if (auto card = PayCenterResponse::TryToObject<LaunchCreditCardResponse>(text))
        (void)card->data.HelperToJavaScript();
}

}  // namespace hexpop::fuzz
