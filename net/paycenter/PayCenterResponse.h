#pragma once

#include <memory>
#include <optional>
#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

struct PayCenterError {
    int error_code = 0;
    std::string error_msg;
};
HEXPOP_JSON_RECORD(PayCenterError, error_code, error_msg)

// The envelope of every pay-center answer; status 1 is the only success.
class PayCenterResponse {
public:
    using Error = PayCenterError;
    virtual ~PayCenterResponse() = default;

    std::string info;
    std::optional<int> status;
    std::optional<PayCenterError> error;

    int Status() const { return status.value_or(-1); }
    bool IsFailed() const { return Status() != 1; }
    std::string ErrorString() const;
    std::string ErrorStringToUser() const;

    virtual void ReadJson(const Json& j);
    virtual Json ToJsonValue() const;
    std::string ToJson() const {
        return ToJsonValue().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Reads the answer text into T; throws on text that is not a JSON object or members of
    // the wrong type.
    template <class T>
    static T ToObject(const std::string& text) {
        T out;
        out.ReadJson(Json::parse(text));
        return out;
    }
    // The same, without throwing: nothing when the text does not fit.
    template <class T>
    static std::optional<T> TryToObject(const std::string& text, std::string* why = nullptr) {
        try {
            return ToObject<T>(text);
        } catch (const std::exception& e) {
            if (why) *why = e.what();
            return std::nullopt;
        }
    }
};

template <class TData>
class PayCenterDataResponse : public PayCenterResponse {
public:
    using Data = TData;
    TData data{};

    void ReadJson(const Json& j) override {
        PayCenterResponse::ReadJson(j);
        data = TData{};
        detail::ReadField(j, "data", data);
    }
    Json ToJsonValue() const override {
        Json j = PayCenterResponse::ToJsonValue();
        j["data"] = data;
        return j;
    }
};

}  // namespace hexpop
