/*
 * Checks the sandbox's world-time answers and the life of its server, both inside the test process
 * and as a separate program. The in-process tests use a Sandbox, whose clock starts fixed, and
 * move or release that clock to get exact answers. The program tests go through SandboxProcess,
 * which reads the port from the child's first line of output.
 */
#include <gtest/gtest.h>

#include "SandboxProcess.h"
#include "SandboxTestClient.h"
#include "tools/sandbox/WorldClock.h"

namespace {

using namespace hexpop::sandbox;
using sbtest::Sandbox;

// "yyyy-MM-ddTHH:mm:ss.ffffff+00:00": 'd' stands for any digit.
bool HasDatetimeShape(const std::string& text) {
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddddd+00:00";
    // Equal lengths keep text[i] in range below. Only the shape is checked, so a month of 99 would
    // pass.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                        : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

TEST(SandboxWorldTime, AnswersWithTheDatetimeTheTimeManagerParses) {
    Sandbox sb;
    // The extra 123456 microseconds must show in datetime, while unixtime drops them.
    sb.server->clock().Fix(sbtest::kFixedNow * 1000000 + 123456);
    auto res = sb.Client().Get("/api/timezone/Etc/UTC");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const auto doc = nlohmann::json::parse(res->body);
    // "yyyy-MM-ddTHH:mm:ss.ffffffzzz"
    EXPECT_EQ(doc["datetime"], "2026-06-15T12:00:00.123456+00:00");
    EXPECT_EQ(doc["unixtime"], sbtest::kFixedNow);
    EXPECT_EQ(doc["timezone"], "Etc/UTC");
    EXPECT_EQ(doc["utc_offset"], "+00:00");
}

TEST(SandboxWorldTime, RunningClockGivesWellFormedTimes) {
    WorldClock clock;
    EXPECT_TRUE(HasDatetimeShape(FormatUtcDatetime(clock.NowMicros())));
    EXPECT_FALSE(HasDatetimeShape("2026-06-15T12:00:00Z"));
    EXPECT_EQ(FormatUtcDatetime(0), "1970-01-01T00:00:00.000000+00:00");
    // 951782400 is 11016 days after the epoch, the leap day of 2000; the 5 microseconds must be
    // padded to six digits.
    EXPECT_EQ(FormatUtcDatetime(951782400LL * 1000000 + 5), "2000-02-29T00:00:00.000005+00:00");
}

TEST(SandboxWorldTime, AdminCanFixAndReleaseTheClock) {
    Sandbox sb;
    // Undoes the fixed time set by Sandbox's constructor, so the date below can come only from the
    // admin request.
    sb.server->clock().Release();
    auto res = sb.Client().Post("/admin/clock", R"({"unixtime": 86400})", "application/json");
    ASSERT_EQ(res->status, 200);
    auto doc = nlohmann::json::parse(sb.Client().Get("/api/timezone/Etc/UTC")->body);
    EXPECT_EQ(doc["datetime"], "1970-01-02T00:00:00.000000+00:00");
    // An object without unixtime releases the clock, and the time jumps from 1970 back to the
    // present.
    sb.Client().Post("/admin/clock", "{}", "application/json");
    doc = nlohmann::json::parse(sb.Client().Get("/api/timezone/Etc/UTC")->body);
    EXPECT_GT(doc["unixtime"].get<long long>(), 1700000000);
}

TEST(SandboxProgram, StopsEvenWhenStoppedAtOnceAfterStarting) {
    // A stop that came before the listen loop ran used to leave the server accepting and the
    // stop waiting for it forever.
    for (int i = 0; i < 200; ++i) {
        auto server = StartSandbox(sbtest::ShippedConfig());
        server->Stop();
    }
}

TEST(SandboxProgram, PrintsItsPortServesAndStopsOnTerm) {
    SandboxProcess process(HEXPOP_SANDBOX_BINARY,
                           {"--config", HEXPOP_SOURCE_DIR "/config/sandbox.json", "--db",
                            ":memory:", "--fault", "/api/charge/mall=http500:1"});
    ASSERT_GT(process.Port(), 0);
    httplib::Client cli("127.0.0.1", process.Port());
    auto res = cli.Get("/api/timezone/Etc/UTC");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(res->body).contains("datetime"));
    // The fault's final 1 is its count: the first request uses it up and the second is answered
    // normally.
    EXPECT_EQ(cli.Get("/api/charge/mall")->status, 500);  // the fault from the command line
    EXPECT_EQ(cli.Get("/api/charge/mall")->status, 200);
    const int status = process.Stop();
    // A child killed by the signal itself would fail here; it has to catch SIGTERM and exit with
    // 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SandboxProgram, RefusesToBindAnythingButLoopback) {
    // The child ends without its "listening on" line, so ReadLine meets the end of the pipe and
    // the constructor reaps the child and throws.
    EXPECT_THROW(
        SandboxProcess(HEXPOP_SANDBOX_BINARY,
                       {"--config", HEXPOP_SOURCE_DIR "/config/sandbox.json", "--bind", "0.0.0.0"},
                       std::chrono::seconds(5)),
        std::runtime_error);
}

}  // namespace
