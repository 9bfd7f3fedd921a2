/*
 * Runs the sandbox server in-process and checks how it treats slow, ambiguous and oversized
 * requests. Malformed or dripped bytes go through a raw socket wrapper, which collects whatever
 * comes back as one string for the status and text checks; well-formed requests go through the
 * sandbox's ordinary client. Each test builds its own sandbox, so a shortened deadline in one does
 * not reach the others.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SandboxTestClient.h"
#include "tools/sandbox/StrictHttpServer.h"

namespace {

using namespace hexpop::sandbox;
using Clock = std::chrono::steady_clock;
using sbtest::Sandbox;

// A raw connection to the sandbox, for requests no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The result is kept for connected() because a gtest ASSERT cannot be used in a
        // constructor.
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { close(fd_); }
    bool connected() const { return connected_; }
    void Send(const std::string& bytes) const {
        // Without MSG_NOSIGNAL, writing to a connection the server has already closed would raise
        // SIGPIPE and end the whole test program.
        send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Everything the server sends until it closes (or the wait runs out).
    std::string ReadAll(int waitMs = 5000) const {
        std::string out;
        const auto until = Clock::now() + std::chrono::milliseconds(waitMs);
        char chunk[4096];
        while (Clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            // Waiting in 50 ms slices lets the loop look at the clock again even when the server
            // stays silent.
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both end the
            // read and keep what arrived before.
            if (n <= 0) break;
            out.append(chunk, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int fd_;
    bool connected_ = false;
};

int StatusOf(const std::string& answer) {
    // In "HTTP/1.1 408 ..." the version and space fill indexes 0 to 8, so the digits start at 9
    // and atoi stops at the next space. A short or empty answer gives 0, which no test expects.
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// More clients that send a byte now and then than the library has workers by default: each
// is answered 408 and cut off at the deadline, and everyone else is served meanwhile.
TEST(SandboxHttp, SlowClientsAreCutOffAtTheDeadlineWhileOthersAreServed) {
    SandboxConfig config = sbtest::ShippedConfig();
    // The 408 text checked below quotes this number, so the two change together.
    config.requestDeadlineMs = 1500;
    Sandbox sb(config);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(sb.server->port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    const std::string line = "GET /api/timezone/Etc/UTC HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const auto start = Clock::now();
    // Dripping stops short of the deadline, so the server's answer is not lost to a reset.
    std::thread drip([&] {
        // One byte per 100 ms for a second sends about ten of the line's 53 bytes. Even the full
        // line would lack the blank line that ends a head.
        for (size_t i = 0; i < line.size() && Clock::now() - start < std::chrono::seconds(1); ++i) {
            for (auto& c : slow) c->Send(line.substr(i, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Gives the slow connections time to send their first bytes before the quick requests start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 3; ++i) {
        const auto asked = Clock::now();
        auto res = sb.Client(1000).Get("/api/timezone/Etc/UTC");
        // A failure breaks out instead of asserting: returning here would destroy a joinable
        // thread, which calls std::terminate.
        if (!res) {
            ADD_FAILURE() << "a quick request was not served beside the slow ones";
            break;
        }
        EXPECT_EQ(res->status, 200);
        EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(1000));
    }
    for (auto& c : slow) {
        const std::string answer = c->ReadAll(3000);
        EXPECT_EQ(StatusOf(answer), 408) << answer;
        EXPECT_NE(answer.find("did not arrive within 1500 ms"), std::string::npos) << answer;
    }
    // The deadlines must run side by side: twenty cut-offs of 1500 ms one after another would take
    // 30 seconds.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3000));
    // The thread uses locals by reference, so it has to finish before they go out of scope.
    drip.join();
}

// Heads that two readers could read two ways are refused before anything reads them.
TEST(SandboxHttp, RequestHeadsThatCouldBeReadTwoWaysAreRefused) {
    Sandbox sb;
    // Both prefixes stop after the Host line, so a case adds its own headers and the closing blank
    // line.
    const std::string get = "GET /api/timezone/Etc/UTC HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string post = "POST /api/charge/mall HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        std::string request;
        int status;
        const char* says;
    } cases[] = {
        {get + "\r\n", 200, "datetime"},
        {get + "X-Note: fine\r\n\r\n", 200, "datetime"},
        {get + "no colon here\r\n\r\n", 400, "a header line without a colon"},
        {get + "X-Note: one\r\n  two\r\n\r\n", 400, "a folded header line"},
        {get + "Bad Name: v\r\n\r\n", 400, "a header name that is not a token"},
        {post + "Content-Length: 5\r\nContent-Length: 50\r\n\r\nhello", 400,
         "more than one Content-Length"},
        {post + "Content-Length: 5\r\ncontent-length: 5\r\n\r\nhello", 400,
         "more than one Content-Length"},
        {post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\nhello", 400,
         "both Content-Length and Transfer-Encoding"},
        {post + "Content-Length: 5x\r\n\r\nhello", 400, "a Content-Length that is not a number"},
        {"GET /" + std::string(StrictHttpServer::kMaxHeadBytes + 10, 'a') + " HTTP/1.1\r\n", 431,
         "over 16384 bytes"},
    };
    for (const Case& c : cases) {
        // Trimmed because the last request is over 16 KB long.
        SCOPED_TRACE(c.request.substr(0, 120));
        RawConnection conn(sb.server->port());
        conn.Send(c.request);
        const std::string answer = conn.ReadAll();
        EXPECT_EQ(StatusOf(answer), c.status) << answer;
        EXPECT_NE(answer.find(c.says), std::string::npos) << answer;
    }
}

// A body the library will not take still gets an answer that says why, in the format of the
// server the path belongs to.
TEST(SandboxHttp, ABodyTooLargeIsAnsweredWithTheReason) {
    Sandbox sb;
    const std::string form = "a=" + std::string(9000, 'x');
    auto game = sb.Client().Post("/api/charge/mall", form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->status, 413);
    // With exceptions turned off, a body that is not JSON parses to a discarded value instead of
    // throwing here.
    const auto record = nlohmann::json::parse(game->body, nullptr, false);
    EXPECT_EQ(record["code"], 20001) << game->body;
    EXPECT_NE(record["message"].get<std::string>().find("too large"), std::string::npos);
    auto pay =
        sb.Client().Post("/api/v1/payments/paypal", form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->status, 413);
    const auto envelope = nlohmann::json::parse(pay->body, nullptr, false);
    EXPECT_EQ(envelope["status"], 0) << pay->body;
    // The envelope carries its own code, 400, while the HTTP status is 413.
    EXPECT_EQ(envelope["error"]["error_code"], 400);
    // 5 MiB of plain text, against 9,002 bytes for the two forms above; this answer is searched as
    // text, not parsed.
    auto page = sb.Client().Post("/pay/paypal/approve", std::string(5u << 20, 'x'), "text/plain");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 413);
    EXPECT_NE(page->body.find("too large"), std::string::npos) << page->body;
}

}  // namespace
