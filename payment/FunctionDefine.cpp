#include "payment/FunctionDefine.h"

#include <chrono>

#include "engine/platform/Platform.h"
#include "payment/utils/ServerTimeTool.h"

namespace hexpop {

namespace {

// Kept as an engine service so that the path can be set before any FunctionDefine exists.
struct ConfigPathSlot {
    std::string path = FunctionDefine::defaultConfigPath;
};

// Returns false so that a check can report and fail in one statement; error may be null.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

void FunctionDefine::SetConfigPath(const std::string& path) {
    hx::Service<ConfigPathSlot>().path = path;
}

std::string FunctionDefine::ConfigPath() {
    auto* slot = hx::FindService<ConfigPathSlot>();
    return slot ? slot->path : defaultConfigPath;
}

bool FunctionDefine::TakeConfigOption(std::vector<std::string>& args, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--payment-config") continue;
        if (i + 1 >= args.size()) return Fail(error, "--payment-config needs a file");
        SetConfigPath(args[i + 1]);
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        // The element after the removed pair now sits at i, so the step back makes the loop look
        // at it. At i = 0 the unsigned index wraps and ++i brings it back to 0. If the option is
        // repeated, the last file wins.
        --i;
    }
    return true;
}

void FunctionDefine::OnInstanceInit() {
    // Settings already given through Apply take precedence, and the file is then not read. A load
    // error is logged and the rest of the setup still runs.
    if (!configured_) {
        std::string error;
        if (auto config = LoadPaymentConfig(ConfigPath(), &error))
            Apply(*config);
        else
            hx::Log::Error("FunctionDefine: " + error);
    }
    auto& platform = hx::Platform::Current();
    for (const char* permission : permissionStr)
        if (!platform.HasUserAuthorizedPermission(permission))
            platform.RequestUserPermission(permission);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Starts the server time, from which PayCenterRequest takes its timestamp, at the device clock
    // in whole seconds.
    ServerTimeTool::Set(static_cast<double>(now));
}

void FunctionDefine::Apply(const PaymentConfig& config) {
    static_cast<PaymentConfig&>(*this) = config;
    configured_ = true;
}

void FunctionDefine::OnChargeSucc(const Commodity& commodity) {
    if (chargeSuccessCallBackParams1.HasSubscribers())
        chargeSuccessCallBackParams1.Invoke(commodity);
}

// Subscribers get only the commodity; the error code, message and flag are not passed on.
void FunctionDefine::OnChargeFailed(const Commodity& commodity, int, const std::string&, bool) {
    hx::Log::Info("OnChargeFailed commondity id = " + std::to_string(commodity.id));
    if (chargeFailCallBackParams1.HasSubscribers()) chargeFailCallBackParams1.Invoke(commodity);
}

}  // namespace hexpop
