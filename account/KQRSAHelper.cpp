/*
 * Reads a public key from PEM text and encrypts one short text under it with OpenSSL. Both public
 * methods get their key from keyFor, which goes through readKey and derOf unless the PEM text
 * equals the last one that gave a key. That cached key is the only shared state and sits behind a
 * mutex. Failures come back as nullopt, or as 0 from maxPlainBytes.
 */
#include "account/KQRSAHelper.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

#include "platform/core/Base64.h"

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using KeyPtr = std::shared_ptr<EVP_PKEY>;

// The DER bytes of the PEM text: the lines between the header and the footer,
// without carriage returns, line feeds, tabs and blanks.
std::optional<platform::Bytes> derOf(const std::string& pem) {
    std::string base64;
    base64.reserve(pem.size());
    size_t pos = 0;
    // Without a final line feed, end becomes pem.size() and pos then size + 1, which ends the
    // loop. At pos == size, substr is still valid and gives an empty line.
    while (pos <= pem.size()) {
        size_t end = pem.find('\n', pos);
        if (end == std::string::npos) end = pem.size();
        std::string line = pem.substr(pos, end - pos);
        if (line.find("-----") == std::string::npos) {
            for (char c : line) {
                if (c != '\r' && c != '\n' && c != '\t' && c != ' ') base64 += c;
            }
        }
        pos = end + 1;
    }
    if (base64.empty()) return std::nullopt;
    return platform::base64Decode(base64);
}

KeyPtr readKey(const std::string& pem) {
    auto der = derOf(pem);
    if (!der || der->empty()) return nullptr;
    const unsigned char* p = der->data();
    // The SubjectPublicKeyInfo wrapper around the RSA key, as the service
    // gives it; a bare PKCS #1 key is taken too.
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size()));
    if (!key) {
        // d2i functions may move the pointer they are given, so the second attempt starts again at
        // the first byte.
        p = der->data();
        key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der->size()));
    }
    if (!key) return nullptr;
    // The wrapper can hold other kinds of key, such as EC. No KeyPtr owns the key yet, so it is
    // freed by hand.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return KeyPtr(key, KeyFree());
}

// The key of the last PEM text read: every password goes under the same key.
KeyPtr keyFor(const std::string& pem) {
    static std::mutex mutex;
    static std::string lastPem;
    static KeyPtr lastKey;
    std::lock_guard<std::mutex> lock(mutex);
    // A failed read leaves lastKey null, so the same text is parsed again next time.
    if (!lastKey || lastPem != pem) {
        lastKey = readKey(pem);
        lastPem = pem;
    }
    return lastKey;
}

}  // namespace

std::size_t KQRSAHelper::maxPlainBytes(const std::string& publicKey) {
    KeyPtr key = keyFor(publicKey);
    if (!key) return 0;
    // The padding needs at least 11 bytes of the block: a 2048-bit key has 256 and leaves 245.
    int size = EVP_PKEY_get_size(key.get());
    return size > 11 ? static_cast<std::size_t>(size - 11) : 0;
}

std::optional<std::string> KQRSAHelper::encryptString(const std::string& text, const std::string& publicKey) {
    KeyPtr key = keyFor(publicKey);
    if (!key) return std::nullopt;
    int size = EVP_PKEY_get_size(key.get());
    if (size <= 11 || text.size() > static_cast<std::size_t>(size - 11)) return std::nullopt;

    std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
        return std::nullopt;
    }
    platform::Bytes out(static_cast<std::size_t>(size));
    // Goes in as the room in the buffer and comes back as the bytes written.
    std::size_t outLength = out.size();
    if (EVP_PKEY_encrypt(context.get(), out.data(), &outLength, reinterpret_cast<const unsigned char*>(text.data()),
                         text.size()) <= 0) {
        return std::nullopt;
    }
    out.resize(outLength);
    return platform::base64Encode(out);
}
