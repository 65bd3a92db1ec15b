#pragma once
// The replay player in a small host window against the in-process local
// service, with the helpers the replay tests share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "replay/KQRecoderViewController.h"
#include "tests/service/LocalService.h"

namespace replaytest {

kqservice::LocalService& service();

// The parameters of the requests whose path holds `method` (the envelope's
// "body", or the body itself without an envelope).
std::vector<platform::Json> paramsOf(const std::string& method);

template <class T>
void collect(const std::shared_ptr<platform::View>& v, std::vector<std::shared_ptr<T>>& out) {
    if (!v) return;
    if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
    for (const auto& s : v->subviews()) collect(s, out);
}

// Whether a visible toast, alert or label in the window reads `text`.
bool shows(const std::shared_ptr<platform::View>& root, const std::string& text);

// What the player's related-video list view shows: its rows, and the row it
// marks as playing (its title line red), -1 when none.
int relatedRows(KQRecoderViewController& player);
int markedRow(KQRecoderViewController& player);
// The player's controls as a person finds them in the window, shown or
// hidden (a button by its picture, kqtest::buttonWithImage): the play
// button of the bottom bar (playing or paused) and the progress slider
// beside it; the definition button, which holds the arrow of the
// definition list.
std::shared_ptr<const platform::Button> playButton(const std::shared_ptr<platform::View>& root);
std::shared_ptr<const platform::Slider> progressSlider(const std::shared_ptr<platform::View>& root);
std::shared_ptr<const platform::Button> definitionButton(const std::shared_ptr<platform::View>& root);
// The entry `title` ("超清", "高清") of the definition list while the list is
// in the window (its superview is the list), else null.
std::shared_ptr<const platform::Button> definitionEntry(const std::shared_ptr<platform::View>& root,
                                                        const std::string& title);
// Whether the player's controls show: the play button and every view it
// lies in are shown.
bool controlsShown(const std::shared_ptr<platform::View>& root);

std::shared_ptr<Model> videoRecord(const std::string& id, const std::string& path, bool with480, bool with720,
                                   int clips = 0);

struct ReplayTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    // Presents the player as the lists do: status bar hidden and
    // presentFinished in the presentation's completion.
    void open(const KQRecoderViewController::Ptr& player);
    // Taps the middle of `view` where it lies in the window, as a finger
    // does (kqtest::tapInWindow): true when the touch reached `view` or a
    // view inside it.
    ::testing::AssertionResult tapView(const platform::View& view);
    // The address of a stream that never answers (the player stays loading).
    static std::string stalled(const std::string& name);

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    KQRecoderViewController::Ptr screen;
};

}  // namespace replaytest
