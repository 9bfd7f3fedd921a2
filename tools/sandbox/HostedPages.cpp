#include "tools/sandbox/HostedPages.h"

#include <httplib.h>

#include "tools/sandbox/RequestParams.h"
#include "tools/sandbox/SandboxContext.h"

namespace hexpop::sandbox {
namespace {

std::string PageShell(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           HtmlEscape(title) +
           "</title><style>body{font-family:sans-serif;margin:2em;background:#f4f6fa}"
           ".card{background:#fff;border-radius:8px;padding:1.5em;max-width:420px;margin:auto;"
           "box-shadow:0 2px 8px rgba(0,0,0,.15)}button{font-size:1.1em;padding:.6em 1.4em;"
           "margin:.4em .4em 0 0}#pay{background:#0070ba;color:#fff;border:0;border-radius:4px}"
           "input{font-size:1.1em;padding:.4em}form{display:inline-block}</style></head><body><div "
           "class=\"card\">" +
           body + "</div></body></html>\n";
}

std::string AmountText(double amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// Everything other than success and cancel gets the failed marker, including an order that is not
// finished.
std::string MarkerFor(const SandboxConfig& cfg, EOrderState state) {
    if (state == EOrderState::PaySuccess) return cfg.successMarker;
    if (state == EOrderState::PayCancel) return cfg.cancelMarker;
    return cfg.failedMarker;
}

// Reads the posted body, not the query. A missing field gives an empty string, which then goes
// through the same order lookup or code comparison as a wrong value.
std::string FormParam(const httplib::Request& req, const char* key) {
    const ParamList fields = ParseQueryText(req.body, true);
    const std::string* value = FindParam(fields, key);
    return value ? *value : std::string();
}

}  // namespace

// Covers both kinds of quotes because the pages also place values inside attributes. Working
// through the input once keeps the '&' of an inserted entity from being escaped again: "a<b"
// becomes "a&lt;b".
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void HostedPages::Register(httplib::Server& server) {
    // page: "paypal" or "3ds".
    const auto showPage = [this](const std::string& page, const httplib::Request& req,
                                 httplib::Response& res) {
        const std::string orderNo = req.get_param_value("order_no");
        const auto order = ctx_.ledger.Find(orderNo);
        if (!order) {
            res.status = 404;
            res.set_content(PageShell("Unknown order", "<h2>Unknown order</h2>"),
                            "text/html; charset=utf-8");
            return;
        }
        const std::string amount = HtmlEscape(AmountText(order->amount) + " " + order->currency);
        const std::string no = HtmlEscape(order->orderNo);
        if (order->status != EOrderState::Paying) {
            const std::string back = ctx_.ReturnUrl(MarkerFor(ctx_.config, order->status), orderNo);
            res.set_content(
                PageShell("Order closed", "<h2>This payment is already " +
                                              std::string(OrderStateName(order->status)) +
                                              "</h2><p><a id=\"back\" href=\"" + HtmlEscape(back) +
                                              "\">Back to the game</a></p>"),
                "text/html; charset=utf-8");
            return;
        }
        const std::string action = "/pay/" + page;
        std::string body;
        if (page == "paypal") {
            body = "<h2>PayPal Sandbox</h2><p>Hexpop Sandbox asks you to pay <b id=\"amount\">" +
                   amount + "</b></p><p>Order " + no + "</p>";
        } else {
            body = "<h2>3-D Secure check</h2><p>Confirm the card payment of <b id=\"amount\">" +
                   amount + "</b></p><p>Order " + no +
                   "</p><p><label>One-time code <input id=\"otp\" name=\"otp\" form=\"payform\" "
                   "inputmode=\"numeric\" autocomplete=\"one-time-code\"></label></p>";
        }
        body += "<form id=\"payform\" method=\"post\" action=\"" + action +
                "/approve\"><input type=\"hidden\" name=\"order_no\" value=\"" + no +
                "\"><button id=\"pay\" type=\"submit\">Pay</button></form>"
                "<form id=\"cancelform\" method=\"post\" action=\"" +
                action + "/cancel\"><input type=\"hidden\" name=\"order_no\" value=\"" + no +
                "\"><button id=\"cancel\" type=\"submit\">Cancel</button></form>";
        res.set_content(PageShell(page == "paypal" ? "PayPal Sandbox" : "3-D Secure", body),
                        "text/html; charset=utf-8");
    };
    // Records the button's outcome once, then sends the browser to the end-of-payment address
    // of whatever state the order is in (a second press cannot change a finished order).
    const auto finish = [this](const std::string& page, bool approve, const httplib::Request& req,
                               httplib::Response& res) {
        const std::string orderNo = FormParam(req, "order_no");
        const auto order = ctx_.ledger.Find(orderNo);
        if (!order) {
            res.status = 404;
            res.set_content(PageShell("Unknown order", "<h2>Unknown order</h2>"),
                            "text/html; charset=utf-8");
            return;
        }
        EOrderState to = EOrderState::PayCancel;
        if (approve) {
            to = EOrderState::PaySuccess;
            if (page == "3ds" && FormParam(req, "otp") != ctx_.config.threeDSecureCode) {
                to = EOrderState::PayFailed;
            }
        }
        ctx_.ledger.Move(orderNo, to, ctx_.clock.NowSeconds());
        const auto now = ctx_.ledger.Find(orderNo);
        res.set_redirect(ctx_.ReturnUrl(MarkerFor(ctx_.config, now->status), orderNo), 303);
    };
    for (const std::string page : {"paypal", "3ds"}) {
        server.Get("/pay/" + page,
                   [page, showPage](const httplib::Request& req, httplib::Response& res) {
                       showPage(page, req, res);
                   });
        server.Post("/pay/" + page + "/approve",
                    [page, finish](const httplib::Request& req, httplib::Response& res) {
                        finish(page, true, req, res);
                    });
        server.Post("/pay/" + page + "/cancel",
                    [page, finish](const httplib::Request& req, httplib::Response& res) {
                        finish(page, false, req, res);
                    });
    }
    server.Get(R"(/pay/return/([A-Za-z0-9_.-]+))", [this](const httplib::Request& req,
                                                          httplib::Response& res) {
        const std::string marker = req.matches[1];
        const auto order = ctx_.ledger.Find(req.get_param_value("order_no"));
        const std::string state = order ? OrderStateName(order->status) : "unknown";
        res.set_content(PageShell("Payment finished", "<h2 id=\"result\">" + HtmlEscape(state) +
                                                          "</h2><p>You can return to the game.</p>"
                                                          "<p class=\"marker\">" +
                                                          HtmlEscape(marker) + "</p>"),
                        "text/html; charset=utf-8");
    });
}

}  // namespace hexpop::sandbox
