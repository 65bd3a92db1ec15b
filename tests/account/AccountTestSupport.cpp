/*
 * Gives the account tests one key pair, a readable form of a field's hint, and a fixture with a
 * stack and wheel taps. SetUp stores the public half in the settings, and decrypt then opens what
 * was encrypted with it. Both halves come from one local service object, so they match for the
 * whole run.
 */
#include "tests/account/AccountTestSupport.h"

#include <sstream>

#include "platform/core/Settings.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "shell/KQNavigationViewController.h"
#include "tests/service/LocalService.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace accounttest {

namespace {
// Made on the first call and kept until the program ends.
kqservice::LocalService& keys() {
    // Only its keys are used: it is never started.
    static kqservice::LocalService service;
    return service;
}
}  // namespace

std::string publicKey() { return keys().publicKeyPem(); }

std::optional<std::string> decrypt(const std::string& cipher) { return keys().decryptPassword(cipher); }

namespace {
std::string shortNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// With a run of size 14 over the whole hint, a later one of size 12 on the last character and a
// whole-length lift of 5, this gives "14 12 5". For an empty hint no run covers a character, so
// both sizes stay "-".
std::string hintLook(const TextField& field) {
    if (!field.attributedPlaceholder) return "none";
    const AttributedString& hint = *field.attributedPlaceholder;
    // The attributes of character `at`: a later run over it wins.
    auto sizeAt = [&](size_t at) {
        std::string size = "-";
        for (const auto& run : hint.runs)
            if (run.font && run.location <= at && at < run.location + run.length)
                size = shortNumber(run.font->pointSize());
        return size;
    };
    // A lift on only part of the hint does not count.
    std::string lift = "-";
    for (const auto& run : hint.runs)
        if (run.baselineOffset && run.location == 0 && run.length == hint.length())
            lift = shortNumber(*run.baselineOffset);
    return sizeAt(0) + " " + sizeAt(hint.length() - 1) + " " + lift;
}

// The base goes first, because the root is read from its window.
void AccountTest::SetUp() {
    ScreenTest::SetUp();
    replaceAnswers = true;
    Settings::shared().set("rsa.publicKey", publicKey());
    root = window->rootViewController();
}

void AccountTest::TearDown() {
    root.reset();
    ScreenTest::TearDown();
    Settings::shared().set("rsa.publicKey", nullptr);
}

std::shared_ptr<NavigationController> AccountTest::pushOnStack(const std::shared_ptr<ViewController>& screen) {
    auto stack = std::make_shared<KQNavigationViewController>(std::make_shared<ViewController>());
    root->presentViewController(stack, false);
    stack->pushViewController(screen, false);
    advance(0.6);
    return stack;
}

::testing::AssertionResult AccountTest::tapWheelRow(const PickerView& wheel, double columnX, int rows,
                                                    double rowHeight) {
    // Counted from the wheel's middle: rows = -1 at height 32 taps 32 points above it.
    const Point p = wheel.convertPoint(Point(columnX, wheel.bounds().midY() + rows * rowHeight), nullptr);
    return kqtest::tapReaches(*window, p, wheel);
}

}  // namespace accounttest
