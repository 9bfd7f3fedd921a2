#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpRequest.h"
#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

// Builds catalogue requests by class name from their constructor arguments by name, for
// tools and tests. The arguments are texts; integer arguments must read as integers.
class RequestRegistry {
public:
    using Args = std::map<std::string, std::string>;
    struct Entry {
        std::string name;
        bool payCenter = false;
        std::vector<std::string> arguments;  // constructor arguments, in order
        std::function<std::shared_ptr<HttpRequest>(const Args&, OnResponse)> makeGame;
        std::function<std::shared_ptr<PayCenterRequest>(const Args&, OnPayCenterResult)>
            makePayCenter;
    };

    static const std::vector<Entry>& Entries();
    static const Entry* Find(const std::string& name);
    // Empty when every argument is there and readable, else what is wrong.
    static std::string CheckArgs(const Entry& entry, const Args& args);
};

}  // namespace hexpop
