#pragma once
// The clip lists and charts in a host screen of a phone-sized window on the
// virtual clock, with the in-process URL loader answering the service's
// clip methods, and makers of the answers' clip dictionaries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
class Label;
class View;
}  // namespace platform

namespace cliptest {

constexpr const char* kApiBase = "http://127.0.0.1:9/api/";

// A game video as the game clip lists answer it ("videoId", "screenshot"...).
platform::Json gameVideo(int id, const std::string& title = "", const std::string& viewCount = "25");
// `count` of them, ids from `first` on.
platform::Json gameVideos(int first, int count);
// A chart entry (a wide video record).
platform::Json chartEntry(int id, const std::string& title = "", const std::string& viewCount = "88");

// Every visible label text under a view, depth first.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view);
bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text);

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds);
    void settle() { advance(0); }
    // Queues an answer for "Service/method".
    void answer(const std::string& path, const platform::Json& envelope);
    void answerData(const std::string& path, const platform::Json& data);
    void fail(const std::string& path, long code);
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The "body" of an enveloped request.
    static platform::Json body(const platform::URLRequest& request);
    // Hosts a screen's view in the host screen (as the tabs do) and loads it.
    void host(const std::shared_ptr<platform::ViewController>& page);
    // Answers every picture address of the sample world with a small PNG.
    void answerPictures();

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> hostScreen;
};

}  // namespace cliptest
