/*
 * Tests the hosted payment pages and the admin order list as a browser would reach them. Orders
 * are created through the game API and finished with Press; the page and the list must then show
 * the same final state.
 */
#include <gtest/gtest.h>

#include "SandboxTestClient.h"
#include "tools/sandbox/HostedPages.h"

namespace {

using namespace hexpop::sandbox;
using sbtest::Sandbox;

TEST(SandboxPages, UnknownOrdersGetANotFoundPageThatEchoesNothing) {
    Sandbox sb;
    // The query decodes to a script tag, so a page that repeated the order number unescaped would
    // contain it.
    auto res = sb.Client().Get("/pay/paypal?order_no=%3Cscript%3Ealert(1)%3C/script%3E");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(res->body.find("<script>"), std::string::npos);
    // Pressing a button for an unknown order gets the same 404 as opening its page.
    res =
        sb.Client().Post("/pay/3ds/approve", "order_no=nope", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(HtmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
}

TEST(SandboxPages, AFinishedOrderShowsItsStateAndLeadsToItsEndAddress) {
    Sandbox sb;
    const auto created = sb.GamePost("charge/create/", {{"name", "paypal"}, {"charge_id", "1"}});
    const std::string orderId = created["data"]["order_id"];
    sb.Press("paypal", "cancel", orderId);
    auto page = sb.Client().Get("/pay/paypal?order_no=" + orderId);
    ASSERT_TRUE(page);
    // A finished order no longer offers the Pay button, so the page cannot start a second payment.
    EXPECT_EQ(page->body.find("id=\"pay\""), std::string::npos);
    EXPECT_NE(page->body.find("PayCancel"), std::string::npos);
    EXPECT_NE(page->body.find(sb.config.cancelMarker), std::string::npos);
    // Rebuilds the end address from the configured marker and checks that the server really serves
    // a page there.
    auto end = sb.Client().Get("/pay/return/" + sb.config.cancelMarker + "?order_no=" + orderId);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 200);

    const auto orders = nlohmann::json::parse(sb.Client().Get("/admin/orders")->body);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["state"], "PayCancel");
    EXPECT_EQ(orders[0]["service"], "game");
    EXPECT_EQ(sb.Client().Get("/admin/orders/nope")->status, 404);
}

}  // namespace
