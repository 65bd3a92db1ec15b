#pragma once
// Password encryption for the service: RSA with PKCS #1 v1.5 padding under
// the service's public key, in one block, written as Base64 without line
// breaks (172 characters for the service's 1024-bit key). The padding is
// random, so two encryptions of one text differ.

#include <cstddef>
#include <optional>
#include <string>

class KQRSAHelper {
public:
    // `publicKey` is PEM text: an X.509 SubjectPublicKeyInfo ("PUBLIC KEY")
    // or a bare PKCS #1 key ("RSA PUBLIC KEY"); header and footer lines and
    // any blanks and line breaks are ignored. Nothing when the key cannot be
    // read or the text's UTF-8 bytes do not fit one block (117 bytes for a
    // 1024-bit key).
    static std::optional<std::string> encryptString(const std::string& text, const std::string& publicKey);

    // The longest text, in bytes, one block of the key takes; 0 when the key
    // cannot be read.
    static std::size_t maxPlainBytes(const std::string& publicKey);
};
