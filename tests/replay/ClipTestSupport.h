#pragma once
// The clip lists and charts hosted in the screen fixture's root screen, and
// makers of the answers' clip dictionaries.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

namespace cliptest {

using kqtest::kApiBase;

// A game video as the game clip lists answer it ("videoId", "screenshot"...).
platform::Json gameVideo(int id, const std::string& title = "", const std::string& viewCount = "25");
// `count` of them, ids from `first` on.
platform::Json gameVideos(int first, int count);
// A chart entry (a wide video record).
platform::Json chartEntry(int id, const std::string& title = "", const std::string& viewCount = "88");

using kqtest::texts;
inline bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text) {
    return kqtest::containsText(view, text);
}

class ClipTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void answerData(const std::string& path, const platform::Json& data);
    // Hosts a screen's view in the host screen (as the tabs do) and loads it.
    void host(const std::shared_ptr<platform::ViewController>& page);
    // Answers every picture address of the sample world with a small PNG.
    void answerPictures();

    // The window's root screen.
    std::shared_ptr<platform::ViewController> hostScreen;
};

}  // namespace cliptest
