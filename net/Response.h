#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

struct PopupNotice {
    int id = 0;
    int type = 0;
    int start_time = 0;
    int end_time = 0;
    std::string title;
    std::string describe;
};
HEXPOP_JSON_RECORD(PopupNotice, id, type, start_time, end_time, title, describe)

struct HttpNotification {
    std::string name;
};
HEXPOP_JSON_RECORD(HttpNotification, name)

struct Balance {
    double money = 0;
    int chips = 0;
    double bonus = 0;
    double Cash() const { return money + bonus; }
    int Diamond() const { return chips; }
};
HEXPOP_JSON_RECORD(Balance, money, chips, bonus)

struct KycInfo {
    std::string kyc_level;
    int status = 0;
    int need_kyc = 0;
    std::string token;
    int kyc_source = 0;
    bool is_artificial = false;
};
HEXPOP_JSON_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)

// Base of every game-server answer. Typed answers add their "data" member.
class Response {
public:
    virtual ~Response() = default;

    int code = 0;
    std::optional<int64_t> time;
    std::string message;
    std::string error;
    std::vector<std::string> errors;
    Json tag;  // map of free tags, null when absent
    std::optional<PopupNotice> popup_notice;
    std::vector<HttpNotification> notification;

    int64_t TimeSpan() const { return time.value_or(0); }
    bool HasPopupNotice() const { return popup_notice.has_value(); }
    const std::string& Error() const { return error; }

    virtual void ReadJson(const Json& j);
    virtual Json ToJsonValue() const;
    std::string ToJson() const {
        return ToJsonValue().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

    // A response of type T read from the text; throws on text that is not a JSON object or
    // whose members do not fit.
    template <class T>
    static std::shared_ptr<T> Parse(const std::string& text) {
        auto r = std::make_shared<T>();
        r->ReadJson(Json::parse(text));
        return r;
    }
};

// A typed answer: the base members plus "data" of type TData.
template <class TData>
class DataResponse : public Response {
public:
    using Data = TData;
    TData data{};

    void ReadJson(const Json& j) override {
        Response::ReadJson(j);
        data = TData{};
        detail::ReadField(j, "data", data);
    }
    Json ToJsonValue() const override {
        Json j = Response::ToJsonValue();
        j["data"] = data;
        return j;
    }
};

}  // namespace hexpop
