#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/InstanceMonoBase.h"
#include "payment/Commodity.h"
#include "payment/PaymentConfig.h"

namespace hexpop {

// A callback list that handlers join and leave by the id they were given.
template <class... Args>
class MulticastCallback {
public:
    int Add(std::function<void(Args...)> handler) {
        handlers_[next_] = std::move(handler);
        return next_++;
    }
    void Remove(int id) { handlers_.erase(id); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;  // a handler may leave while being called
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }

private:
    std::map<int, std::function<void(Args...)>> handlers_;
    int next_ = 1;
};

// The component that carries the layer's configuration, read from the deployment file when it
// is created, and the two charge callbacks. It is a PaymentConfig: the settings are its own
// fields (FunctionDefine::Instance()->payCenterUrl), and Apply replaces them all at once.
class FunctionDefine : public InstanceMonoBase<FunctionDefine>, public PaymentConfig {
public:
    static constexpr const char* defaultConfigPath = "config/payment.json";
    static inline const char* const permissionStr[] = {"android.permission.READ_PHONE_STATE",
                                                       "android.permission.ACCESS_NETWORK_STATE"};

    // The file read when the component is created: "config/payment.json" unless the command
    // line named another ("--payment-config FILE"). Kept per engine.
    static void SetConfigPath(const std::string& path);
    static std::string ConfigPath();
    // Removes "--payment-config FILE" from the arguments and sets the path. False (and an
    // error text) when the option lacks its file.
    static bool TakeConfigOption(std::vector<std::string>& args, std::string* error);

    void OnInstanceInit() override;

    void Apply(const PaymentConfig& config);
    bool configured() const { return configured_; }

    void OnChargeSucc(const Commodity& commodity);
    void OnChargeFailed(const Commodity& commodity, int errorCode, const std::string& errorMsg,
                        bool isCallBack);

    MulticastCallback<const Commodity&> chargeSuccessCallBackParams1;
    MulticastCallback<const Commodity&> chargeFailCallBackParams1;

private:
    bool configured_ = false;
};

}  // namespace hexpop
