#pragma once
// The screen fixture for the account screens: one answer an address (the
// latest), the test key pair (the program encrypts with the public half, the
// test decrypts with the private half), and a navigation stack to push on.

#include <memory>
#include <optional>
#include <string>

#include "tests/support/screens/ScreenTest.h"

namespace platform {
class NavigationController;
}  // namespace platform

namespace accounttest {

using kqtest::alerts;
using kqtest::containsText;
using kqtest::Hidden;
using kqtest::kApiBase;
using kqtest::texts;
using kqtest::toastText;
using kqtest::typeEach;

// The test key pair's halves.
std::string publicKey();
// The text decrypted with the test private key; nothing when it does not decrypt.
std::optional<std::string> decrypt(const std::string& cipher);

class AccountTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Presents a navigation stack with a plain bottom screen and pushes
    // `screen` on it, as the screens that push an account screen do.
    std::shared_ptr<platform::NavigationController> pushOnStack(
        const std::shared_ptr<platform::ViewController>& screen);

    // The window's root screen, which presents the account screens.
    std::shared_ptr<platform::ViewController> root;
};

}  // namespace accounttest
