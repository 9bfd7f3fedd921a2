/*
 * Turns the helpers of a card charge into runnable page scripts by splitting and deciphering their
 * content one by one.
 */
#include "net/paycenter/LaunchCreditCardResponse.h"

#include "engine/core/Log.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/AESUtils.h"

namespace hexpop {

std::optional<std::vector<JavaScript>> LaunchCreditCardData::HelperToJavaScript() const {
    if (!helpers || helpers->empty()) return std::nullopt;
    auto* config = FunctionDefine::Instance();
    std::string secret = config ? config->payCenterAppSecret : std::string();
    std::vector<JavaScript> out;
    for (auto& helper : *helpers) {
        if (helper.sub_string.empty() || helper.content.empty()) continue;
        size_t hash = helper.content.find('#');
        // Exactly one "#" is required: "ab#cd" splits into "ab" and "cd", while "abcd" and "a#b#c"
        // are skipped.
        if (hash == std::string::npos || helper.content.find('#', hash + 1) != std::string::npos)
            continue;
        AESTool tool(secret, helper.content.substr(0, hash));
        // The try sits inside the loop, so one script that fails to decipher does not cost the
        // others.
        try {
            out.push_back(
                JavaScript{helper.sub_string, tool.Decipher(helper.content.substr(hash + 1))});
        } catch (const std::exception& e) {
            hx::Log::Error("HelperToJavaScript: the script for " + helper.sub_string +
                           " could not be deciphered: " + e.what());
        }
    }
    // Can be an empty list when every helper was skipped, which differs from nullopt for no
    // helpers at all.
    return out;
}

}  // namespace hexpop
