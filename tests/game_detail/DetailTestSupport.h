#pragma once
// The game detail on the virtual clock: a window whose navigation stack
// holds a plain screen, the in-process URL loader answering the service, and
// makers of game records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

class KQCompetitionDetailViewController;
class KQCompetitionModel;

namespace detailtest {

using kqtest::kApiBase;
using kqtest::kLogBase;

class DetailTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds);
    void settle() { advance(0); }

    // The answer of the log service (code "0" unless a test sets another).
    void setLogAnswer(const platform::TableURLLoader::Answer& a);
    // The answer for "Service/method" of the interface, in place of any
    // earlier one.
    void answer(const std::string& path, const platform::Json& envelope, double delay = 0);
    // The game answer {"code":"0","data":{"game": game}}.
    void answerGame(const platform::Json& game, double delay = 0);
    void fail(const std::string& path, long code);
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    std::vector<platform::URLRequest> logUploads() const;
    static platform::Json body(const platform::URLRequest& request);

    // Pushes the detail of `game` (a record from the dictionary) and lets
    // the run loop go on.
    std::shared_ptr<KQCompetitionDetailViewController> open(const platform::Json& game, bool fromPush = false);

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
    platform::TableURLLoader::Answer logAnswer;
};

// A game dictionary as the service sends it.
platform::Json game(const std::string& id, const std::string& status, const std::string& sport = "basketball");

// Every visible text under a view, depth first.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view);
bool containsText(const std::shared_ptr<platform::View>& view, const std::string& text);

}  // namespace detailtest
