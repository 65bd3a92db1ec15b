#pragma once
// A window on the virtual clock with the in-process URL loader answering the
// service's game requests, and makers of game dictionaries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace gamestest {

using kqtest::kApiBase;

class GamesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds);
    void settle() { advance(0); }

    // Queues an answer for "Service/method".
    void answer(const std::string& path, const platform::Json& envelope);
    // An answer {"code":"0","data": games}.
    void answerGames(const std::string& path, const platform::Json& games);
    void fail(const std::string& path, long code);
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The "body" of an enveloped request.
    static platform::Json body(const platform::URLRequest& request);

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
};

// One game dictionary on `day` ("yyyy-MM-dd") at `time` ("HH:mm:ss").
platform::Json game(const std::string& id, const std::string& day, const std::string& time = "19:30:00",
                    const std::string& status = "1", const std::string& league = "");
// `count` games on one day, ids prefix0, prefix1, ...
platform::Json gamesOn(const std::string& prefix, int count, const std::string& day, const std::string& status = "1");
platform::Json concat(platform::Json a, const platform::Json& b);

// Every label text under a view, depth first.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view);
bool containsText(const std::shared_ptr<platform::View>& view, const std::string& text);

}  // namespace gamestest
