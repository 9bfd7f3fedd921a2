/*
 * Checks the engine's encoding, compression, cryptography, HTTP and platform helpers against known
 * vectors, round trips and a server on the loopback interface. The HTTP fixture registers its
 * routes before it starts the server, and its Run helper sends one request and pumps the client
 * until idle, so a test can treat it as a blocking call. Cases that care about when an answer is
 * delivered use Send, Abort, AwaitTransfers and Pump themselves. The last two cases go through an
 * engine: one expects a completion from the frame loop, the other reads back what the platform
 * recorded.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Zlib.h"
#include "tests/net/LocalServer.h"

namespace {

using hx::Crypto::ToHex;

// Lengths from 0 to 6 bytes meet each remainder modulo 3. "foob" is 3+1 bytes, so its last byte
// becomes "Yg" plus two padding signs; "fooba" leaves two bytes and needs one sign.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(hx::Base64::Encode(plain), encoded);
        // The fallback text keeps a failed decode apart from a decoded empty string, which is the
        // right answer for the first pair.
        EXPECT_EQ(hx::Base64::Decode(encoded).value_or("<none>"), plain);
    }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    // "abc" and "Zg=" are not whole groups of four, "Zg==Zg==x" goes on after its padding, "Z!=="
    // leaves the alphabet, "=Zg=" starts with padding, and the last one has a control character
    // after a full group.
    for (const char* bad : {"abc", "Zg=", "Zg==Zg==x", "Z!==", "=Zg=", "Zm9v\x01"})
        EXPECT_FALSE(hx::Base64::Decode(bad).has_value()) << bad;
    // A line break, unlike the control character above, is skipped: the nine characters decode as
    // two groups of four.
    EXPECT_EQ(hx::Base64::Decode("Zm9v\nYmFy").value_or(""), "foobar");
}

TEST(Zlib, RoundTripsAsAnRfc1950Stream) {
    // The long run compresses well, and the different ending shows that the last bytes survive the
    // round trip too.
    std::string text(5000, 'x');
    text += "tail";
    std::string stream = hx::Zlib::Compress(text);
    // Two header bytes and a four-byte checksum are the least such a stream can hold. This must be
    // an ASSERT because the next checks index the first two bytes.
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);  // deflate, 32K window
    // The first two bytes, read as one big-endian number, must be a multiple of 31. With 0x78
    // 0x9C, for instance, that is 120 * 256 + 156 = 30876 = 31 * 996.
    EXPECT_EQ(
        (static_cast<unsigned char>(stream[0]) * 256 + static_cast<unsigned char>(stream[1])) % 31,
        0);
    EXPECT_EQ(hx::Zlib::Decompress(stream), text);
}

TEST(Zlib, CorruptTruncatedAndOversizedStreamsThrow) {
    std::string stream = hx::Zlib::Compress(std::string(100000, 'a'));
    // Half a stream has a valid header but no end, so what was inflated up to the cut must not be
    // returned as if complete.
    EXPECT_THROW(hx::Zlib::Decompress(stream.substr(0, stream.size() / 2)), hx::ZlibError);
    EXPECT_THROW(hx::Zlib::Decompress("not a stream"), hx::ZlibError);
    // The second argument caps the inflated size. The stream is valid but grows to 100000 bytes,
    // and passing the cap throws instead of returning a shortened text.
    EXPECT_THROW(hx::Zlib::Decompress(stream, 1000), hx::ZlibError);
    // Empty input is an error as well, not an empty text.
    EXPECT_THROW(hx::Zlib::Decompress(""), hx::ZlibError);
}

// The second argument of ToHex picks upper case when true, which is why only the SHA-1 value is
// written in capitals. The MD5 of "" covers input of length zero.
TEST(Crypto, DigestsMatchTheRfcVectors) {
    EXPECT_EQ(ToHex(hx::Crypto::Md5(""), false), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(hx::Crypto::Md5("abc"), false), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(hx::Crypto::Sha1("abc"), true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ToHex(hx::Crypto::Sha256("abc"), false),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, AesCbcMatchesTheNistVectorAndPadsWithPkcs7) {
    // NIST SP 800-38A F.2.1, first block.
    auto bytes = [](const char* hex) {
        std::string out;
        // Takes two digits a step, so "2b" becomes the byte 43. The text must have an even number
        // of digits, since only every second character is tested for the terminator.
        for (size_t i = 0; hex[i]; i += 2)
            out += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
        return out;
    };
    std::string key = bytes("2b7e151628aed2a6abf7158809cf4f3c");
    std::string iv = bytes("000102030405060708090a0b0c0d0e0f");
    std::string plain = bytes("6bc1bee22e409f96e93d7e117393172a");
    std::string cipher = hx::Crypto::AesCbcEncrypt(key, iv, plain);
    ASSERT_EQ(cipher.size(), 32u);  // a whole block of padding follows a full block
    // Only the first block is compared with the vector: the second holds nothing but padding, and
    // in CBC a later block does not alter an earlier one.
    EXPECT_EQ(ToHex(cipher.substr(0, 16), false), "7649abac8119b246cee98e9b12e9197d");
    // Decryption must take the padding off again, giving back 16 bytes and not 32.
    EXPECT_EQ(hx::Crypto::AesCbcDecrypt(key, iv, cipher), plain);
}

TEST(Crypto, BadKeysIvsAndCipherTextsThrowWithAReason) {
    std::string iv(16, 'i');
    // AES takes keys of 16, 24 or 32 bytes and CBC an IV of one 16-byte block. Each of these calls
    // breaks one such length rule; the three-byte cipher text is not a whole number of blocks.
    EXPECT_THROW(hx::Crypto::AesCbcEncrypt("short", iv, "x"), hx::CryptoError);
    EXPECT_THROW(hx::Crypto::AesCbcEncrypt(std::string(16, 'k'), "shortiv", "x"), hx::CryptoError);
    EXPECT_THROW(hx::Crypto::AesCbcDecrypt(std::string(16, 'k'), iv, "abc"), hx::CryptoError);
    std::string cipher = hx::Crypto::AesCbcEncrypt(std::string(16, 'k'), iv, "secret");
    // A wrong key shows only in the padding, which could look right by chance for about one key in
    // 256. Key, IV and text are fixed here, so the outcome is the same on every run; changing them
    // could change it.
    EXPECT_THROW(hx::Crypto::AesCbcDecrypt(std::string(16, 'K'), iv, cipher), hx::CryptoError);
    EXPECT_EQ(hx::Crypto::RandomBytes(16).size(), 16u);
    // Two independent draws of 16 bytes agree with a chance of 1 in 2^128, so equality means the
    // generator repeats itself.
    EXPECT_NE(hx::Crypto::RandomBytes(16), hx::Crypto::RandomBytes(16));
}

TEST(HttpClient, OnlyLoopbackMayUsePlainHttp) {
    // The host has to be a loopback address, not just begin like one: "127.evil.invalid" is
    // refused although it starts with "127.". Being on loopback does not help a scheme other than
    // HTTP, as the ftp entry shows.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/api", true}, {"http://localhost/x", true},
        {"http://[::1]:9/x", true},          {"https://pay.example/api", true},
        {"http://pay.example/api", false},   {"http://127.evil.invalid/x", false},
        {"http://192.0.2.1/x", false},       {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},       {"not a url", false}};
    // CheckUrl returns an empty string for an allowed address, hence the comparison of empty()
    // with the flag.
    for (auto [url, allowed] : cases)
        EXPECT_EQ(hx::HttpClient::CheckUrl(url).empty(), allowed) << url;
}

// The test framework builds a new fixture for each test, so a changed maxBodyBytes or a counted
// hit does not carry over. The client is declared after the server and is therefore destroyed
// before it.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Test"), "text/plain");
        });
        // Answers with the decoded parameters, so a value that was escaped wrongly on the way
        // comes back changed or split.
        server.server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("a") + "|" + req.get_param_value("b"),
                            "text/plain");
        });
        server.server.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        server.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the one-second timeout used below, yet well within the 10 seconds given
            // to the tests that wait for this answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.server.Get(R"(/moved/(\d+))",
                          [](const httplib::Request& req, httplib::Response& res) {
                              // The path picks the status, so "/moved/307" answers 307 and one
                              // route serves every redirect code.
                              res.status = std::stoi(req.matches[1]);
                              res.set_header("Location", "/target");
                              res.set_content("moved", "text/plain");
                          });
        server.server.Post(R"(/moved/(\d+))",
                           [](const httplib::Request& req, httplib::Response& res) {
                               res.status = std::stoi(req.matches[1]);
                               res.set_header("Location", "/target");
                           });
        auto target = [this](const httplib::Request&, httplib::Response& res) {
            ++targetHits;
            res.set_content("target", "text/plain");
        };
        // Registered for both methods because a followed redirect may keep POST or turn it into
        // GET; either way the hit is counted.
        server.server.Get("/target", target);
        server.server.Post("/target", target);
        server.server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            // text/plain, which the server may compress on the wire: the cap counts inflated bytes.
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'a'), "text/plain");
        });
        server.Start();
    }
    // Sends one request, pumps until the client is idle and returns the answer, checking that the
    // callback ran exactly once. The callback writes to locals of this function, so the client has
    // to be idle before it returns.
    hx::HttpResponseData Run(hx::HttpRequestData request) {
        hx::HttpResponseData out;
        int calls = 0;
        client.Send(std::move(request), [&](const hx::HttpResponseData& r) {
            out = r;
            ++calls;
        });
        EXPECT_TRUE(client.RunUntilIdle(10));
        EXPECT_EQ(calls, 1);
        return out;
    }
    hexpop::testing::LocalServer server;
    hx::HttpClient client;
    // Atomic because the server's handler raises it while the test thread reads it.
    std::atomic<int> targetHits{0};
};

TEST_F(HttpClientTest, GetFormAndRawBodiesReachTheServer) {
    hx::HttpRequestData get;
    get.url = server.Url() + "/ok";
    get.headers.push_back({"X-Test", "header"});
    auto r = Run(get);
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.body, "hello header");

    hx::HttpRequestData form;
    form.method = "POST";
    form.url = server.Url() + "/form";
    // The values hold the characters that form encoding must escape. Unescaped, "a=x&y=z" would
    // arrive as two parameters, and the plus sign would be read as a space.
    form.form = {{"a", "x&y=z", false}, {"b", "é +", false}};
    EXPECT_EQ(Run(form).body, "x&y=z|é +");

    hx::HttpRequestData raw;
    raw.method = "POST";
    raw.url = server.Url() + "/raw";
    raw.headers.push_back({"Content-Type", "application/json"});
    // The body must arrive byte for byte, under the content type the caller set.
    raw.rawBody = "{\"k\":1}";
    EXPECT_EQ(Run(raw).body, "{\"k\":1}|application/json");
}

TEST_F(HttpClientTest, StatusTimeOutRefusalAndAbortAreReportedAsStates) {
    hx::HttpRequestData fail;
    fail.url = server.Url() + "/fail";
    auto r = Run(fail);
    // An HTTP error status is still a complete exchange: the state is Finished, the body is kept,
    // and only the status tells of the failure.
    EXPECT_EQ(r.state, hx::EHttpState::Finished);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.statusMessage, "Internal Server Error");
    EXPECT_EQ(r.body, "boom");

    hx::HttpRequestData slow;
    slow.url = server.Url() + "/slow";
    slow.timeoutSeconds = 1;
    EXPECT_EQ(Run(slow).state, hx::EHttpState::TimedOut);

    hx::HttpRequestData closed;
    closed.url = "http://127.0.0.1:1/x";
    EXPECT_EQ(Run(closed).state, hx::EHttpState::Error);

    hx::HttpRequestData plain;
    plain.url = "http://pay.example/api?signature=abc";
    auto refused = Run(plain);
    EXPECT_EQ(refused.state, hx::EHttpState::Error);
    EXPECT_NE(refused.error.find("https"), std::string::npos);
    // The error text may end up in logs, so it must not repeat the query, which can carry a
    // signature.
    EXPECT_EQ(refused.error.find("signature=abc"), std::string::npos);

    hx::HttpRequestData aborted;
    aborted.url = server.Url() + "/slow";
    hx::EHttpState state = hx::EHttpState::Initial;
    uint64_t id = client.Send(aborted, [&](const hx::HttpResponseData& d) { state = d.state; });
    // Aborting does not drop the callback: after the next Pump it has been told Aborted. Starting
    // from Initial makes a callback that never ran show up.
    client.Abort(id);
    client.Pump();
    EXPECT_EQ(state, hx::EHttpState::Aborted);
}

TEST_F(HttpClientTest, AwaitingTransfersFinishesThemAndLeavesTheAnswersToTheNextPump) {
    std::vector<std::string> answers;
    // The slow path goes first, so the wait has to outlast it although the other transfer is done
    // long before.
    for (const char* path : {"/slow", "/ok"}) {
        hx::HttpRequestData request;
        request.url = server.Url() + path;
        client.Send(request, [&](const hx::HttpResponseData& r) { answers.push_back(r.body); });
    }
    EXPECT_TRUE(client.AwaitTransfers(10));
    EXPECT_TRUE(answers.empty()) << "nothing is delivered while awaiting";
    // A transfer that has finished still counts as in flight until a Pump has delivered its
    // answer.
    EXPECT_EQ(client.InFlight(), 2u);
    client.Pump();
    EXPECT_EQ(answers.size(), 2u) << "one pump delivers both, the slow one included";
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(client.AwaitTransfers(10)) << "nothing under way: at once";
}

TEST_F(HttpClientTest, RedirectsAreReportedAndNotFollowed) {
    for (long status : {301L, 302L, 303L, 307L, 308L}) {
        for (const char* method : {"GET", "POST"}) {
            SCOPED_TRACE(std::string(method) + " " + std::to_string(status));
            hx::HttpRequestData request;
            request.method = method;
            request.url = server.Url() + "/moved/" + std::to_string(status);
            if (request.method == "POST") request.rawBody = "{}";
            auto r = Run(request);
            EXPECT_EQ(r.state, hx::EHttpState::Finished);
            EXPECT_EQ(r.status, status);
            EXPECT_FALSE(r.IsSuccess());
            EXPECT_NE(r.body, "target");
        }
    }
    hx::HttpRequestData found;
    found.url = server.Url() + "/moved/302";
    EXPECT_EQ(Run(found).statusMessage, "Found");
    // Covers all requests above: five codes with two methods each, plus the last one. A single
    // followed redirect would make this non-zero.
    EXPECT_EQ(targetHits, 0);
}

TEST_F(HttpClientTest, AnswersLargerThanTheCapEndInErrorWithoutABody) {
    EXPECT_EQ(client.maxBodyBytes, size_t{16} << 20);
    auto sized = [&](size_t n) {
        hx::HttpRequestData request;
        request.url = server.Url() + "/sized?n=" + std::to_string(n);
        return Run(request);
    };
    // The default cap, one byte over.
    auto over = sized((size_t{16} << 20) + 1);
    // The answer has 16777217 bytes against a cap of 16777216. It is dropped whole: neither the
    // part already received nor the status is passed on.
    EXPECT_EQ(over.state, hx::EHttpState::Error);
    EXPECT_EQ(over.error, "answer larger than 16777216 bytes");
    EXPECT_TRUE(over.body.empty());
    EXPECT_EQ(over.status, 0);

    client.maxBodyBytes = 1000;
    // The cap is inclusive: 1000 bytes pass and 1001 fail. An empty answer is a success.
    const std::pair<size_t, bool> cases[] = {
        {0, true}, {999, true}, {1000, true}, {1001, false}, {5000, false}};
    for (auto [bytes, accepted] : cases) {
        SCOPED_TRACE(bytes);
        auto r = sized(bytes);
        EXPECT_EQ(r.IsSuccess(), accepted) << r.error;
        EXPECT_EQ(r.body.size(), accepted ? bytes : 0u);
        EXPECT_EQ(r.error, accepted ? "" : "answer larger than 1000 bytes");
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSentAnythingElseIsRefusedWithoutAConnection) {
    // A bare listener: any scheme that connected would show up here.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof addr;
    // The port was left at zero, so bind chose a free one; it has to be read back before the
    // addresses can be built.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length), 0);
    const std::string at = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "hexpop-http-scheme.txt";
    // The file really exists and has content, so a file address that was honoured would return a
    // body and fail the check below.
    std::ofstream(file) << "local secret";
    const std::string urls[] = {
        "file://" + file.string(), "FILE://" + file.string(),  "ftp://" + at + "/x",
        "ftps://" + at + "/x",     "dict://" + at + "/d:word", "gopher://" + at + "/x",
        "telnet://" + at,          "ldap://" + at + "/x",      "smtp://" + at,
        "scp://" + at + "/x",      "ws://" + at + "/x",        "rtsp://" + at + "/x"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        hx::HttpRequestData request;
        request.url = url;
        auto r = Run(request);
        EXPECT_EQ(r.state, hx::EHttpState::Error);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the refusal text.
        EXPECT_EQ(r.error.rfind("address refused (", 0), 0u) << r.error;
        EXPECT_TRUE(r.body.empty());
    }
    // Schemes are matched without regard to case.
    hx::HttpRequestData upper;
    upper.url = "HTTP://" + server.Url().substr(7) + "/ok";
    EXPECT_TRUE(Run(upper).IsSuccess());

    pollfd pending{listener, POLLIN, 0};
    // The kernel completes connections into the backlog without an accept, so one made by any
    // request above would still be waiting here. A timeout of zero only looks and does not wait.
    EXPECT_EQ(::poll(&pending, 1, 0), 0) << "a refused address was connected to";
    ::close(listener);
    std::filesystem::remove(file);
}

TEST(HttpClient, CompletionsArriveInTheFrameLoop) {
    hexpop::testing::LocalServer server;
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    server.Start();
    hx::Engine engine;
    auto& client = hx::HttpClient::Of(engine);
    // An engine has one client, and asking again must return the same object, or requests and
    // pumping could land on different ones.
    EXPECT_EQ(&client, &hx::HttpClient::Of(engine));
    std::string body;
    hx::HttpRequestData request;
    request.url = server.Url() + "/ok";
    client.Send(request, [&](const hx::HttpResponseData& r) { body = r.body; });
    EXPECT_TRUE(body.empty());  // never delivered inside Send
    EXPECT_TRUE(hexpop::testing::PumpUntil(engine, [&] { return !body.empty(); }));
    EXPECT_EQ(body, "ok");
}

TEST(Platform, HeadlessEnginesRecordUrlsAndPermissionsWithoutTouchingTheDevice) {
    hx::Engine engine;
    auto& platform = hx::Platform::Of(engine);
    EXPECT_TRUE(platform.OpenURL("mailto:a@b.com"));
    EXPECT_FALSE(platform.HasUserAuthorizedPermission("x"));
    // The request is only noted. The earlier question about the same permission left no entry, as
    // the single "x" below shows.
    platform.RequestUserPermission("x");
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"mailto:a@b.com"});
    EXPECT_EQ(platform.requestedPermissions, std::vector<std::string>{"x"});
}

}  // namespace
