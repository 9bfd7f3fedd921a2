/*
 * Holds a fixed table of request classes and builds each one from arguments passed as text by
 * name. A caller looks up an entry with Find, validates its arguments with CheckArgs, then calls
 * the factory that matches the payCenter flag. The factories do no checking of their own: a
 * missing text becomes empty and an unreadable integer usually becomes 0. CheckArgs must therefore
 * run first if bad input is to be reported instead of sent.
 */
#include "net/RequestRegistry.h"

#include <charconv>

#include "net/api/ChargeChannelPayCRequest.h"
#include "net/api/ChargeChannelRequest.h"
#include "net/api/ChargeCreateCreditRequest.h"
#include "net/api/ChargeCreateRequest.h"
#include "net/api/ChargeFormCommitRequest.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeRecommendChannelRequest.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "net/api/CraeteOrderPayCRequest.h"
#include "net/api/KYCCompleteRequest.h"
#include "net/api/KYCOptionalGetRewardRequest.h"
#include "net/api/KYCOptionalInfoRequest.h"
#include "net/api/KYCStatusRequest.h"
#include "net/api/KYCTokenRequest.h"
#include "net/api/QueryOrderPayCRequest.h"
#include "net/paycenter/GetMerchantRequest.h"
#include "net/paycenter/LaunchApplePayRequest.h"
#include "net/paycenter/LaunchCreditCardRequest.h"
#include "net/paycenter/LaunchPaypalRequest.h"
#include "net/paycenter/QueryOrderRequest.h"

namespace hexpop {

namespace {

using Args = RequestRegistry::Args;

// A missing argument reads as an empty text, so a factory cannot tell it apart from one given as
// empty.
std::string Text(const Args& a, const std::string& name) {
    auto it = a.find(name);
    return it == a.end() ? std::string() : it->second;
}

bool ReadInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "12a" is refused although out already holds 12.
    // from_chars skips no blanks and takes no plus sign, so " 12" and "+12" fail too, while "-5"
    // is accepted. Empty and out-of-range texts fail and leave out unchanged.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

int Int(const Args& a, const std::string& name) {
    int v = 0;
    // The result is ignored on purpose of the signature: a missing or non-numeric argument gives
    // 0, and "12a" gives 12. CheckArgs turns such texts down beforehand.
    ReadInt(Text(a, name), v);
    return v;
}

// The integer arguments of the catalogue, by name.
bool IsIntArgument(const std::string& name) {
    // The type goes by argument name alone, across all entries. A new integer argument has to be
    // added here, or CheckArgs lets any text through and Int quietly reads it as 0.
    return name == "charge_id" || name == "use_channel_recommend" || name == "kyc_type";
}

}  // namespace

// The table is built on the first call and then kept, so references and pointers to its entries
// stay valid between calls. Each entry fills one factory and leaves the other null: makeGame when
// payCenter is false, makePayCenter when it is true. Calling the null one throws
// std::bad_function_call, so test the flag first.
const std::vector<RequestRegistry::Entry>& RequestRegistry::Entries() {
    static const std::vector<Entry> entries = {
        {"ChargeChannelRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeChannelRequest>(std::move(cb));
         },
         nullptr},
        {"ChargeMallRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeMallRequest>(std::move(cb));
         },
         nullptr},
        {"ChargeCreateRequest",
         false,
         {"method", "channel", "charge_id"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             // The names read here must match the argument list above, since CheckArgs validates
             // against that list and the factory reads by name. A name present only here would be
             // refused as unknown when supplied and read as empty when not.
             return std::make_shared<ChargeCreateRequest>(Text(a, "method"), Text(a, "channel"),
                                                          Int(a, "charge_id"), std::move(cb));
         },
         nullptr},
        {"ChargeWebviewCommitRequest",
         false,
         {"order_id", "end_url", "url_params"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeWebviewCommitRequest>(
                 Text(a, "order_id"), Text(a, "end_url"), Text(a, "url_params"), std::move(cb));
         },
         nullptr},
        {"ChargeCreateCreditRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeCreateCreditRequest>(std::move(cb));
         },
         nullptr},
        {"ChargeRecommendChannelRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeRecommendChannelRequest>(std::move(cb));
         },
         nullptr},
        {"ChargeFormCommitRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeFormCommitRequest>(std::move(cb));
         },
         nullptr},
        {"ChargeChannelPayCRequest",
         false,
         {},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<ChargeChannelPayCRequest>(std::move(cb));
         },
         nullptr},
        {"CraeteOrderPayCRequest",
         false,
         {"name", "charge_id", "use_channel_recommend"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             // use_channel_recommend is checked only for being an integer; 0 and 1 are not
             // enforced, so 7 would be passed on as it is.
             return std::make_shared<CraeteOrderPayCRequest>(Text(a, "name"), Int(a, "charge_id"),
                                                             Int(a, "use_channel_recommend"),
                                                             std::move(cb));
         },
         nullptr},
        {"QueryOrderPayCRequest",
         false,
         {"app_order_id"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<QueryOrderPayCRequest>(Text(a, "app_order_id"), std::move(cb));
         },
         nullptr},
        {"KYCTokenRequest",
         false,
         {"kyc_level"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             // kyc_level stays a text in all the KYC entries, so it is passed on without a number
             // check, even when empty.
             return std::make_shared<KYCTokenRequest>(Text(a, "kyc_level"), std::move(cb));
         },
         nullptr},
        {"KYCCompleteRequest",
         false,
         {"kyc_level", "kyc_type"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             // This entry mixes both kinds: kyc_level goes through as text, while kyc_type must
             // read as an integer.
             return std::make_shared<KYCCompleteRequest>(Text(a, "kyc_level"), Int(a, "kyc_type"),
                                                         std::move(cb));
         },
         nullptr},
        {"KYCOptionalInfoRequest",
         false,
         {"kyc_level"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<KYCOptionalInfoRequest>(Text(a, "kyc_level"), std::move(cb));
         },
         nullptr},
        {"KYCOptionalGetRewardRequest",
         false,
         {"kyc_level"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<KYCOptionalGetRewardRequest>(Text(a, "kyc_level"),
                                                                  std::move(cb));
         },
         nullptr},
        {"KYCStatusRequest",
         false,
         {"kyc_level"},
         [](const Args& a [[maybe_unused]], OnResponse cb) {
             return std::make_shared<KYCStatusRequest>(Text(a, "kyc_level"), std::move(cb));
         },
         nullptr},
        {"LaunchPaypalRequest",
         true,
         {},
         nullptr,
         [](const Args& a [[maybe_unused]], OnPayCenterResult cb) {
             // From here on the entries take an OnPayCenterResult callback and return a
             // PayCenterRequest, which is why they need a factory type of their own.
             return std::make_shared<LaunchPaypalRequest>(std::move(cb));
         }},
        {"LaunchCreditCardRequest",
         true,
         {},
         nullptr,
         [](const Args& a [[maybe_unused]], OnPayCenterResult cb) {
             return std::make_shared<LaunchCreditCardRequest>(std::move(cb));
         }},
        {"GetMerchantRequest",
         true,
         {"group"},
         nullptr,
         [](const Args& a [[maybe_unused]], OnPayCenterResult cb) {
             return std::make_shared<GetMerchantRequest>(Text(a, "group"), std::move(cb));
         }},
        {"LaunchApplePayRequest",
         true,
         {},
         nullptr,
         [](const Args& a [[maybe_unused]], OnPayCenterResult cb) {
             return std::make_shared<LaunchApplePayRequest>(std::move(cb));
         }},
        {"QueryOrderRequest",
         true,
         {"order_no"},
         nullptr,
         [](const Args& a [[maybe_unused]], OnPayCenterResult cb) {
             return std::make_shared<QueryOrderRequest>(Text(a, "order_no"), std::move(cb));
         }},
    };
    return entries;
}

const RequestRegistry::Entry* RequestRegistry::Find(const std::string& name) {
    // Names are compared exactly, including case, and an unknown name gives null, which the caller
    // has to test before using the entry.
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

std::string RequestRegistry::CheckArgs(const Entry& entry, const Args& args) {
    // Unknown names are looked for before missing ones, so a misspelt argument is reported as
    // such. With "chanel" given to ChargeCreateRequest, the answer is "ChargeCreateRequest has no
    // argument chanel" and not that channel is needed.
    for (auto& [name, value] : args) {
        bool known = false;
        for (auto& a : entry.arguments) known |= a == name;
        if (!known) return entry.name + " has no argument " + name;
    }
    // Walking the entry's own list reports the first problem in constructor order; later ones show
    // up only after that one is corrected.
    for (auto& name : entry.arguments) {
        auto it = args.find(name);
        if (it == args.end()) return entry.name + " needs " + name + "=...";
        int v = 0;
        // An empty text passes for a text argument but fails here for an integer one. The parsed
        // number is discarded, as the factory parses it again.
        if (IsIntArgument(name) && !ReadInt(it->second, v)) return name + " must be an integer";
    }
    return "";
}

}  // namespace hexpop
