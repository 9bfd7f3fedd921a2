/*
 * Checks that the engine's http client refuses an https server whose certificate it has no reason
 * to accept. A loopback server builds its own certificate in memory and counts the requests that
 * reach its handler. The test first fetches a page with a client that skips verification, which
 * proves the server works, and then sends the same request through the engine's client and expects
 * an error with the counter unchanged.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/HttpClient.h"

namespace {

// A loopback https server whose certificate nobody vouches for: self-signed, though its
// names (127.0.0.1) match the address used.
class SelfSignedServer {
public:
    SelfSignedServer() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago to an hour ahead, so the dates can't be the cause of a refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the key below signs its own certificate: that
        // makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The address is stored as an IP entry, because a client that connects to an address
        // compares it with these entries.
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        // The certificate takes a copy, so the extension is freed here by its creator.
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers all the fields set above.
        X509_sign(cert, key, EVP_sha256());
        server = std::make_unique<httplib::SSLServer>(cert, key);
        server->set_keep_alive_max_count(1);
        server->Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("ok", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known to the test once the
        // constructor returns.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SelfSignedServer() {
        // Stopping ends the listen loop, without which join would wait forever.
        server->stop();
        thread.join();
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::thread thread;
    // Atomic because the handler counts on a server thread while the test reads it.
    std::atomic<int> hits{0};
};

TEST(HttpClient, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
    SelfSignedServer tls;
    ASSERT_TRUE(tls.server->is_valid());
    ASSERT_GT(tls.port, 0);

    // The server itself answers a client that does not check certificates.
    httplib::SSLClient lax("127.0.0.1", tls.port);
    lax.enable_server_certificate_verification(false);
    auto answer = lax.Get("/ok");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "ok");
    EXPECT_EQ(tls.hits, 1);

    hx::HttpClient client;
    hx::HttpRequestData request;
    request.url = "https://127.0.0.1:" + std::to_string(tls.port) + "/ok";
    hx::HttpResponseData got;
    int calls = 0;
    // The callback writes to locals of this test, so they have to outlive the pumping below.
    client.Send(request, [&](const hx::HttpResponseData& r) {
        got = r;
        ++calls;
    });
    ASSERT_TRUE(client.RunUntilIdle(10));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.state, hx::EHttpState::Error);
    // Zero means that no http answer was received at all.
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.body.empty());
    EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
    EXPECT_EQ(tls.hits, 1);  // the request never got past the handshake
}

}  // namespace
