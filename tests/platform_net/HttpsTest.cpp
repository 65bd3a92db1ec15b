/*
 * Starts an HTTPS server on a loopback port with a freshly made self-signed certificate and asks
 * the curl loader for a page. The load has to end in a secure-connection error, with an empty body
 * and without the page's handler having run. The server listens on its own thread while the test
 * drives the main run loop.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"

using namespace platform;

namespace {

// A certificate for 127.0.0.1 that nobody vouches for.
std::pair<X509*, EVP_PKEY*> selfSigned() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour from now, so the dates give no ground for refusal.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    return {cert, key};
}

}  // namespace

TEST(HttpsTest, UntrustedCertificateIsRefused) {
    auto [cert, key] = selfSigned();
    httplib::SSLServer server(cert, key);
    bool reached = false;
    server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    CurlURLLoader loader;
    std::optional<URLResponse> got;
    loader.start({"https://127.0.0.1:" + std::to_string(port) + "/x", "GET", {}, "", 5},
                 [&](const URLResponse& r) { got = r; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
    // The listening thread ends only after stop(), so the join follows it; the flag is read after
    // the join, when no handler can still set it.
    server.stop();
    thread.join();
    X509_free(cert);
    EVP_PKEY_free(key);

    ASSERT_TRUE(got && got->error.has_value());
    EXPECT_EQ(got->error->code, kURLErrorSecureConnectionFailed) << got->error->message;
    EXPECT_TRUE(got->body.empty());
    EXPECT_FALSE(reached);
}
