// Praise and favourite: the count the control shows, one-way praise with its
// floating "+1", the checks at opening, the favourite toasts and images, and
// the live player's marks kept in step.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQPraiseBadge.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/KQShellScreens.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "tests/game_detail/TestLivePlayer.h"

using namespace platform;
using namespace detailtest;

namespace {

class PraiseFavouriteTest : public DetailTest {
protected:
    // The base class goes first because it prepares the navigation controller used here. Hiding
    // the bar changes the layout, so it has to settle before a test opens a screen and taps on it.
    void SetUp() override {
        DetailTest::SetUp();
        // The page fills the screen, as in the application's stack: the
        // praise control sits at its bottom, within a finger's reach.
        nav->setNavigationBarHidden(true);
        settle();
    }
    // Adds an answer for "Service/method" next to the others.
    void also(const std::string& path, const Json& envelope, double delay = 0) {
        // The answer is stored under the full address, made of the base and the path. A delay
        // keeps the request open until the test moves the clock that far.
        TableURLLoader::Answer a;
        a.body = envelope.dump();
        a.delay = delay;
        loader->answer(std::string(kApiBase) + path, a);
    }
    // The answers have to be in place before the screen opens, because opening already sends
    // requests. Tests that need their own results for the two checks call answerGame, also and
    // open themselves, in that order.
    std::shared_ptr<KQCompetitionDetailViewController> openWith(const Json& g) {
        answerGame(g);
        return open(g);
    }
    // A missing image gives null, and a button without an image gives null too. Testing want first
    // keeps that pair from counting as a match.
    static bool shows(const std::shared_ptr<const Button>& b, const std::string& name) {
        auto want = Image::named(name);
        return want && b->imageForState(ControlStateNormal) == want;
    }
};

TEST_F(PraiseFavouriteTest, TheCountShowsUpTo999AndThen999Plus) {
    // The count may arrive as text, as a number or as null. 999 is the last value written out,
    // 1000 already turns into "999+", and null and empty text both show "0".
    const std::pair<Json, std::string> cases[] = {{"1000", "999+"}, {"999", "999"}, {nullptr, "0"},
                                                  {"", "0"},        {"12", "12"},   {123456, "999+"}};
    for (const auto& [count, shown] : cases) {
        SCOPED_TRACE(count.dump());
        Json g = game("5", "21");
        g["praiseNum"] = count;
        answerGame(g);
        // The check answers with a failure, so the record's count stands.
        loader->fail(std::string(kApiBase) + "Praise/checkIsPraise", kURLErrorTimedOut);
        auto screen = open(g);
        ASSERT_TRUE(screen->praiseBadge());
        EXPECT_EQ(screen->praiseBadge()->praiseCountLabel()->text(), shown);
        // Takes the screen off the stack, so that the next case starts from the same place with a
        // newly opened screen.
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PraiseFavouriteTest, APraiseCountsOnceRisesPlusOneAndLocksTheButton) {
    Json g = game("5", "21");
    g["praiseNum"] = "12";
    auto screen = openWith(g);
    // The delay of one second keeps the first praise unanswered while the second tap is made. Text
    // "0" counts as success here, unlike for the favourite.
    also("Praise/addBizPraise", Json{{"code", "0"}}, 1.0);
    auto button = screen->praiseBadge()->praiseButton();
    ASSERT_TRUE(button->isUserInteractionEnabled());
    ASSERT_TRUE(tapView(*button));
    ASSERT_TRUE(tapView(*button));  // before the answer
    auto sent = requestsTo("Praise/addBizPraise");
    // Both taps send a request, since the button is locked by the answer and not by the tap. Yet
    // the count goes from 12 to 13 and not to 14, because one answer is taken.
    ASSERT_EQ(sent.size(), 2u);
    const Json params = body(sent.back());
    EXPECT_EQ(params["bizId"], "5");
    EXPECT_EQ(params["bizType"], "2");
    EXPECT_TRUE(params.contains("clientId"));
    advance(1.0);
    EXPECT_EQ(screen->praiseBadge()->praiseCountLabel()->text(), "13");  // the first request was cancelled
    EXPECT_TRUE(screen->isPraised());
    EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_TRUE(shows(button, "竖屏已赞"));
    EXPECT_EQ(screen->praiseBadge()->addOrCutOneLabel()->text(), "+1");
    EXPECT_TRUE(screen->praiseBadge()->addOrCutOneLabel()->isHidden());  // after its 0.5 s rise
    // The label is back at its resting place, ready to rise again from there.
    EXPECT_DOUBLE_EQ(screen->praiseBadge()->addOrCutOneLabel()->frame().y(), 10);
}

TEST_F(PraiseFavouriteTest, ARefusedPraiseChangesNothingAndMayBeTriedAgain) {
    Json g = game("5", "21");
    g["praiseNum"] = "12";
    auto screen = openWith(g);
    also("Praise/addBizPraise", Json{{"code", "1"}});
    ASSERT_TRUE(tapView(*screen->praiseBadge()->praiseButton()));
    settle();
    EXPECT_EQ(screen->praiseBadge()->praiseCountLabel()->text(), "12");
    EXPECT_FALSE(screen->isPraised());
    // The lock comes with success. After a refusal the button stays open, with the count and image
    // it had before.
    EXPECT_TRUE(screen->praiseBadge()->praiseButton()->isUserInteractionEnabled());
    EXPECT_TRUE(shows(screen->praiseBadge()->praiseButton(), "赞-白"));
}

TEST_F(PraiseFavouriteTest, TheChecksSetBothMarksAndTheOtherSportLiveControlSitsHigher) {
    Json g = game("6", "11", "other");
    answerGame(g);
    // The two answers mix types on purpose of coverage: numbers here, text for the favourite's
    // code and mark, and both must be understood.
    also("Praise/checkIsPraise", Json{{"code", 0}, {"data", {{"hasPraise", 1}, {"praiseNum", 1234}}}});
    also("Favourite/checkIsFavorite", Json{{"code", "0"}, {"data", {{"hasFavorite", "1"}}}});
    auto screen = open(g);
    EXPECT_TRUE(screen->isPraised());
    EXPECT_EQ(screen->praiseBadge()->praiseCountLabel()->text(), "999+");
    // The model keeps the exact count from the check, "1234", while the badge shows the shortened
    // "999+". Later sums must start from the model, not from the label.
    EXPECT_EQ(screen->model->praiseNum(), "1234");
    EXPECT_TRUE(screen->isFavorite());
    EXPECT_DOUBLE_EQ(screen->praiseBadge()->praiseView()->frame().y(), 667 - 165);
    // No login is set in this test, so the check goes out without a user id. The next test logs in
    // and finds one in its request.
    EXPECT_FALSE(body(requestsTo("Favourite/checkIsFavorite").at(0)).contains("userId"));
}

TEST_F(PraiseFavouriteTest, FavouriteToastsImagesAndTheNumberZeroRule) {
    auto player = std::make_shared<TestLivePlayer>();
    // The hook must be in place before the game opens, because the player is asked for while the
    // live screen comes up. Returning the shared player lets the test read its marks later.
    KQShellScreens::livePlayer() = [player](const std::shared_ptr<Model>&) { return player; };
    UserDefaults::standard().setString("ISLOGINED", "1");
    Json g = game("5", "11");
    auto screen = openWith(g);
    ASSERT_EQ(screen->liveArea().movie(), player);  // live on Wi-Fi: the player plays in the header
    auto button = screen->collectCompetition();
    struct Step {
        const char* path;
        Json answer;
        const char* toast;
        bool favourite;
    };
    // The steps depend on their order, as each starts from the mark the one before left: a refused
    // add keeps false, an accepted one sets true, a refused removal keeps true, an accepted one
    // sets false. Success here is the number 0 alone.
    const Step steps[] = {
        {"Favourite/addBizFavorite", Json{{"code", "0"}}, "未收藏成功", false},  // text "0" refuses
        {"Favourite/addBizFavorite", Json{{"code", 0}}, "收藏成功", true},
        {"Favourite/removeBizFavorite", Json{{"code", 3}}, "取消收藏失败", true},
        {"Favourite/removeBizFavorite", Json{{"code", 0}}, "取消收藏", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.toast);
        // Two steps in a row use the same path with different answers, so the old one is cleared
        // before the new one is added.
        loader->clear();
        also(step.path, step.answer);
        // The top bar hides 3 s after the video starts: a tap on the picture
        // shows it again.
        if (screen->navigationBar()->isHidden()) ASSERT_TRUE(tapView(*screen->liveArea().halfVideoMaskView()));
        ASSERT_FALSE(screen->navigationBar()->isHidden());
        ASSERT_TRUE(tapView(*button));
        settle();
        EXPECT_TRUE(containsText(screen->view(), step.toast));
        EXPECT_EQ(screen->isFavorite(), step.favourite);
        EXPECT_EQ(player->isFavorited, step.favourite);
        EXPECT_TRUE(shows(button, step.favourite ? screen->collectOnImageName() : screen->collectOffImageName()));
        // "收藏成功" is part of "未收藏成功", so a toast still on the screen could be taken for the one of
        // the next step.
        advance(4);  // the toast goes
    }
    const Json params = body(requestsTo("Favourite/addBizFavorite").back());
    // A favourite is sent with type "3", while a praise of the same game goes out with type "2".
    EXPECT_EQ(params["bizType"], "3");
    EXPECT_EQ(params["bizId"], "5");
    EXPECT_TRUE(params.contains("userId"));
    // While the video plays the favourite button shows the white set.
    EXPECT_EQ(screen->collectOffImageName(), "icon_favorite_white");

    // The player's own changes come back to the screen.
    player->favoriteHandler("5", true);
    // The handler is called directly, as the player would do it, and the screen takes over the
    // mark without a tap on its own button.
    EXPECT_TRUE(screen->isFavorite());
    EXPECT_TRUE(shows(button, "icon_favorite_red"));
    player->praiseHandler("5", true, "88");
    EXPECT_TRUE(screen->isPraised());
    // The count is replaced by the player's "88", not raised by one. The button is locked just as
    // after a praise made on the screen itself.
    EXPECT_EQ(screen->praiseBadge()->praiseCountLabel()->text(), "88");
    EXPECT_FALSE(screen->praiseBadge()->praiseButton()->isUserInteractionEnabled());
}

TEST_F(PraiseFavouriteTest, TransportFailuresOfTheFavouriteShowTheirToasts) {
    auto screen = openWith(game("5", "21"));
    // The failure is set after opening, so it meets the tap and not the opening. The user sees the
    // same text as for a refused add, and the mark stays off.
    loader->fail(std::string(kApiBase) + "Favourite/addBizFavorite", kURLErrorTimedOut);
    ASSERT_TRUE(tapView(*screen->collectCompetition()));
    settle();
    EXPECT_TRUE(containsText(screen->view(), "未收藏成功"));
    EXPECT_FALSE(screen->isFavorite());
}

}  // namespace
