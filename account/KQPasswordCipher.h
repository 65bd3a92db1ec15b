#pragma once
// A password as the service takes it: encrypted with the service's public key
// (the setting "rsa.publicKey"). A password that cannot be encrypted is not
// sent; the screen shows `problem` instead.

#include <optional>
#include <string>

class KQPasswordCipher {
public:
    struct Result {
        std::optional<std::string> text;  // the encrypted password (Base64)
        std::string problem;              // why there is none: a toast text
    };
    static Result encrypt(const std::string& password);
};
