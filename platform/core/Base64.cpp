/*
 * Converts between bytes and Base64 text through OpenSSL's block functions, with a line-wrapped
 * form built on the flat one.
 */
#include "platform/core/Base64.h"

#include <openssl/evp.h>

namespace platform {

std::string base64Encode(const uint8_t* data, size_t size) {
    // Four characters for each started group of 3 bytes, plus the NUL that EVP_EncodeBlock writes:
    // 5 bytes need 9, trimmed to 8 below.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(n < 0 ? 0 : n);
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out(3 * text.size() / 4 + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as data.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    // "TQ==" decodes to n = 3 with pad = 2, leaving 1 byte.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace platform

namespace platform {

std::string base64EncodeLines(const Bytes& b) {
    constexpr size_t kLine = 76;
    std::string flat = base64Encode(b);
    std::string out;
    out.reserve(flat.size() + flat.size() / kLine * 2);
    for (size_t i = 0; i < flat.size(); i += kLine) {
        // Written before each line but the first, so the text has no trailing line break.
        if (i > 0) out += "\r\n";
        out.append(flat, i, kLine);
    }
    return out;
}

}  // namespace platform
