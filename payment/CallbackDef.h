/*
 * Names the std::function signatures shared by the network and payment code.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hx {
// Forward declarations suffice because the aliases use these types only through pointers,
// references or shared_ptr. Code that looks inside a Commodity or Response must include its full
// definition.
class GameObject;
}

namespace hexpop {

class Response;
struct Commodity;

// The callback types of the network and payment layer.
struct CallbackDef {
    using OnCallBackParams0 = std::function<void()>;
    using OnCallBackParams1 = std::function<void(int)>;
    using OnCallBackParams1_F = std::function<void(float)>;
    using OnCallBackParams2 = std::function<void(hx::GameObject*)>;
    using OnCallBack1String = std::function<void(const std::string&)>;
    using OnCallBackParams1_Commodity = std::function<void(const Commodity&)>;
    using OnCallBackResp = std::function<std::shared_ptr<Response>(const std::string&)>;
    using OnCallBackResp2 =
        std::function<std::shared_ptr<Response>(const std::string& api, const std::string& text)>;
    using OnCallBackParamResp = std::function<void(std::shared_ptr<Response>)>;
};

}  // namespace hexpop
