#pragma once
// The events and statistics pages on the virtual clock: a phone-sized
// window, the in-process URL loader answering the service, and makers of
// games and events as the service sends them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

class KQCompetitionModel;
class KQGameEventDescripsModel;
namespace platform {
class ViewController;
}

namespace eventstest {

constexpr const char* kApiBase = "http://127.0.0.1:9/api/";

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds);
    void settle() { advance(0); }

    // Queues the answer for "Service/method" (answers are used in turn,
    // the last one repeating).
    void answer(const std::string& path, const platform::Json& envelope, double delay = 0);
    void fail(const std::string& path, long code, double delay = 0);
    void clearAnswers() { loader->clear(); }
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The parameters ("body") of a request.
    static platform::Json body(const platform::URLRequest& request);

    // Shows a page full screen in the window and loads its view.
    void show(const std::shared_ptr<platform::ViewController>& page);

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
};

// A game as the service sends it (home team 201, guest team 202).
platform::Json game(const std::string& id, const std::string& status, const std::string& sport);
std::shared_ptr<KQCompetitionModel> gameModel(const std::string& status, const std::string& sport);

// An event as the service sends it.
platform::Json event(int64_t autoId, const std::string& eventId, const std::string& team = "201",
                     const std::string& text = "", const std::string& group = "0");
std::shared_ptr<KQGameEventDescripsModel> eventModel(int64_t autoId, const std::string& eventId,
                                                     const std::string& team = "201", const std::string& text = "",
                                                     const std::string& group = "0");
// {"code": "0", "data": {"gameMixStatus": state, "eventDescrips": events}}.
platform::Json eventsAnswer(const std::vector<platform::Json>& events, const std::string& state = "13");

// Every visible text under a view once laid out, depth first; whether one
// is there.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view);
bool containsText(const std::shared_ptr<platform::View>& view, const std::string& text);
// The first visible view under `view` of a type name.
std::shared_ptr<platform::View> findView(const std::shared_ptr<platform::View>& view, const std::string& typeName);

}  // namespace eventstest
