#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace hexpop::sandbox {

struct SandboxContext;

// The providers' pages: a PayPal-like approval page and a card 3-D Secure page. Their Pay and
// Cancel buttons record the outcome in the ledger and lead to an address that carries the end
// marker the charge announced ("/pay/return/<marker>?order_no=...").
class HostedPages {
public:
    explicit HostedPages(SandboxContext& context) : ctx_(context) {}
    void Register(httplib::Server& server);

private:
    SandboxContext& ctx_;
};

std::string HtmlEscape(const std::string& text);

}  // namespace hexpop::sandbox
