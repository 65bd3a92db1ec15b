#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

std::string base64Encode(const uint8_t* data, size_t size);
inline std::string base64Encode(const Bytes& b) { return base64Encode(b.data(), b.size()); }
inline std::string base64Encode(std::string_view s) {
    return base64Encode(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
// The MIME form: lines of 76 characters separated by CR LF.
std::string base64EncodeLines(const Bytes& b);
// Nothing when `text` is not Base64.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace platform
