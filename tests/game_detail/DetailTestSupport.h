#pragma once
// The screen fixture for the game detail: a navigation stack over the root
// screen as the window's root, one answer an address (the latest), the log
// service answering, and makers of game records.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/screens/ScreenTest.h"

class KQCompetitionDetailViewController;

namespace detailtest {

using kqtest::containsText;
using kqtest::containsTextAsLaidOut;
using kqtest::kApiBase;
using kqtest::kLogBase;
using kqtest::texts;

class DetailTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The answer of the log service (code "0" unless a test sets another).
    void setLogAnswer(const platform::TableURLLoader::Answer& a);
    // The game answer {"code":"0","data":{"game": game}}.
    void answerGame(const platform::Json& game, double delay = 0);
    std::vector<platform::URLRequest> logUploads() const;

    // Pushes the detail of `game` (a record from the dictionary) and lets
    // the run loop go on.
    std::shared_ptr<KQCompetitionDetailViewController> open(const platform::Json& game, bool fromPush = false);

    std::shared_ptr<platform::NavigationController> nav;
};

// A game dictionary as the service sends it.
platform::Json game(const std::string& id, const std::string& status, const std::string& sport = "basketball");

}  // namespace detailtest
