#pragma once

#include <optional>
#include <string>

namespace hexpop {

// The deployment settings of the network and payment layer. Secrets among them are never
// logged, shown or stored.
struct PaymentConfig {
    std::string payCenterUrl;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    bool isOpenMessageEncrypt = false;
    std::string messageEncryptKey;
    std::string authKey;
    std::string buildCode;
    bool isPayCenter = false;
    std::string serverEmail;
};

// Reads a payment configuration file. The error names the file and the field, never a value.
std::optional<PaymentConfig> LoadPaymentConfig(const std::string& path, std::string* error);
std::optional<PaymentConfig> PaymentConfigFromJson(const std::string& text,
                                                   const std::string& origin, std::string* error);

}  // namespace hexpop
