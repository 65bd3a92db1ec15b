#pragma once
// A window on the virtual clock with the in-process URL loader answering the
// account requests, the test key pair (the program encrypts with the public
// half, the test decrypts with the private half), and readers of the views.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace platform {
class AlertView;
class NavigationController;
class TextField;
}  // namespace platform

namespace accounttest {

using kqtest::kApiBase;

// The test key pair's halves.
std::string publicKey();
// The text decrypted with the test private key; nothing when it does not decrypt.
std::optional<std::string> decrypt(const std::string& cipher);

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds);
    void settle() { advance(0); }

    // Presents `screen` in its own navigation stack over the window's root, as
    // the openers do, and lets the presentation finish.
    void present(const std::shared_ptr<platform::ViewController>& screen);
    // Presents a navigation stack with a plain bottom screen and pushes
    // `screen` on it, as the screens that push an account screen do.
    std::shared_ptr<platform::NavigationController> pushOnStack(const std::shared_ptr<platform::ViewController>& screen);

    // Queues an answer for "Service/method".
    void answer(const std::string& path, const platform::Json& envelope);
    void fail(const std::string& path, long code);
    // The answer of a whole address (pictures).
    void answerUrl(const std::string& url, const platform::TableURLLoader::Answer& answer);
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The "body" of an enveloped request.
    static platform::Json body(const platform::URLRequest& request);

    // Types characters one by one into the field, as a keyboard does.
    static void typeEach(platform::TextField& field, const std::string& text);

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;

private:
    std::map<std::string, platform::TableURLLoader::Answer> answers_;
};

// Every text shown under a view (labels, buttons, fields), depth first.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view);
bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text);
// The toast's text on a view ("" when none).
std::string toastText(const std::shared_ptr<platform::View>& view);
// The alerts on screen, oldest first.
std::vector<std::shared_ptr<platform::AlertView>> alerts();

}  // namespace accounttest
