#pragma once
// The events and statistics pages in the screen fixture, and makers of
// games and events as the service sends them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

class KQCompetitionModel;
class KQGameEventDescripsModel;

namespace eventstest {

using kqtest::kApiBase;

// The screen fixture; show() puts a page full screen in the window.
using EventsTest = kqtest::ScreenTest;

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

using kqtest::containsText;
using kqtest::findView;
using kqtest::texts;

}  // namespace eventstest
