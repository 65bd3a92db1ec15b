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
class PickerView;
class TextField;
}  // namespace platform

namespace accounttest {

using kqtest::alerts;
using kqtest::containsText;
using kqtest::Hidden;
using kqtest::kApiBase;
using kqtest::noticeText;
using kqtest::texts;
using kqtest::toastText;
using kqtest::typeEach;

// The height of a row of the account wheels (the picker's own).
constexpr double kWheelRowHeight = 32;

// The test key pair's halves.
std::string publicKey();
// The text decrypted with the test private key; nothing when it does not decrypt.
std::optional<std::string> decrypt(const std::string& cipher);

// A field's hint as it is drawn: the sizes of its first and last characters
// and how far it is lifted, "14 12 5" (nothing known: "-"); "none" without
// an attributed hint.
std::string hintLook(const platform::TextField& field);

class AccountTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Presents a navigation stack with a plain bottom screen and pushes
    // `screen` on it, as the screens that push an account screen do.
    std::shared_ptr<platform::NavigationController> pushOnStack(
        const std::shared_ptr<platform::ViewController>& screen);

    // A finger's tap on the row `rows` below the band of the wheel's column
    // that holds `columnX` (in the wheel's coordinates; above the band when
    // negative), as a person picks a row next to the chosen one.
    ::testing::AssertionResult tapWheelRow(const platform::PickerView& wheel, double columnX, int rows,
                                           double rowHeight = kWheelRowHeight);

    // The window's root screen, which presents the account screens.
    std::shared_ptr<platform::ViewController> root;
};

}  // namespace accounttest
