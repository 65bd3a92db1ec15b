#pragma once
// The screen fixture with an answer maker for the game lists, and makers of
// game dictionaries.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/View.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

namespace gamestest {

using kqtest::kApiBase;

class GamesTest : public kqtest::ScreenTest {
protected:
    // An answer {"code":"0","data": games}.
    void answerGames(const std::string& path, const platform::Json& games);
};

// One game dictionary on `day` ("yyyy-MM-dd") at `time` ("HH:mm:ss").
platform::Json game(const std::string& id, const std::string& day, const std::string& time = "19:30:00",
                    const std::string& status = "1", const std::string& league = "");
// `count` games on one day, ids prefix0, prefix1, ...
platform::Json gamesOn(const std::string& prefix, int count, const std::string& day, const std::string& status = "1");
platform::Json concat(platform::Json a, const platform::Json& b);

using kqtest::containsText;
using kqtest::containsTextPart;
using kqtest::texts;

}  // namespace gamestest
