// The game discussion page and its comment row on the virtual clock, with
// the in-process loader as the service: the row's measures and reuse, the
// poll's timer through pause and stop, the newest comments handed to the
// game detail, the post's parameters and answers, and the keyboard rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "live/KQCommentCell.h"
#include "live/KQHotLineViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/KQGameDetailPage.h"
#include "tests/support/screens/ScreenTest.h"

using namespace platform;

namespace {

// The creation time is the same for each comment; the row shows it as "6月12日 19:30". Without a
// photo address the avatar has nothing to load.
std::shared_ptr<KQCommentModel> comment(const std::string& id, const std::string& alias, const std::string& content,
                                        const std::string& photo = "") {
    auto c = std::make_shared<KQCommentModel>();
    c->setCommentId(id);
    c->setAlias(alias);
    c->setContent(content);
    c->setCreateTime("2026-06-12 19:30:00");
    c->setPhotoUrl(photo);
    return c;
}

// The id goes in as a number, as the service's answer has it here, and comes back from the model
// as text: 7 is later read as "7".
Json commentJson(int id, const std::string& content) {
    return {{"commentId", id}, {"content", content}, {"alias", "球迷"}, {"createTime", "2026-06-12 19:30:00"}};
}

// The code is the text "0" here, while a post counts as sent just with the number 0. With an empty
// list this is an answered poll that brings nothing new.
Json answerOf(const std::vector<Json>& comments) { return {{"code", "0"}, {"message", "成功"}, {"data", comments}}; }

class Listener : public KQGameDetailPageListener {
public:
    // Each call adds one entry, its ids joined with a blank after each, such as "7 8 ". The size
    // of home is therefore the number of times the page was told, and the entry shows which
    // comments it got, in order.
    void sendHotLineToHome(const std::vector<std::shared_ptr<KQCommentModel>>& comments) override {
        std::string ids;
        for (const auto& c : comments) ids += c->commentId() + " ";
        home.push_back(ids);
    }
    void changeViewFrame(Rect frame) override { frames.push_back(frame); }
    void hotLineScrollViewScrollWithContentOfSet(Point offset) override { offsets.push_back(offset); }
    std::vector<std::string> home;
    std::vector<Rect> frames;
    std::vector<Point> offsets;
};

class HotLineTest : public kqtest::ScreenTest {
protected:
    // The state decides how the page behaves. The tests use "13" for a page that keeps polling and
    // "22" for one that has neither an input field nor a timer.
    std::shared_ptr<KQCompetitionModel> game(const std::string& state, const std::string& sport = "basketball") {
        auto g = std::make_shared<KQCompetitionModel>();
        g->setGameId("5013");
        g->setGameMixStatus(state);
        g->setSportType(sport);
        auto home = std::make_shared<KQTeamProfileModel>();
        home->setTeamName("星光雷霆篮球队");
        auto guest = std::make_shared<KQTeamProfileModel>();
        guest->setTeamName("猛龙");
        g->setHomeTeam(home);
        g->setGuestTeam(guest);
        return g;
    }

    // The listener is set before the page is shown, because the first poll goes out on opening and
    // its result would otherwise be missed. The same listener serves each page a test opens, so
    // its records add up.
    std::shared_ptr<KQHotLineViewController> open(const std::string& state) {
        page = KQHotLineViewController::initWithCompetitionModel(game(state));
        page->setPageListener(listener);
        show(page);
        settle();
        return page;
    }

    // The comment id sent with each poll, oldest request first. The size counts the polls and the
    // last entry tells from which comment on the page last asked.
    std::vector<std::string> cursors() const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo("Comment/getComments")) out.push_back(body(r)["commentId"]);
        return out;
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<KQHotLineViewController> page;
};

// The discussion's list tells the game page of its scrolling by its own notice.
TEST_F(HotLineTest, ScrollingTheListIsTheDiscussionsNotice) {
    open("21");
    page->commentTableView()->setContentOffset(Point(0, 40));
    ASSERT_FALSE(listener->offsets.empty());
    EXPECT_EQ(listener->offsets.back(), Point(0, 40));
}

// ---- The row ------------------------------------------------------------------------

TEST_F(HotLineTest, TheRowFollowsItsHeightRuleAndKeepsNothingOfAReusedComment) {
    const double W = 375;
    const Font f12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    const Font f15 = KQUtility::fontWithName("PingFangSC-Light", 15);
    // One line's height, measured on a short sample and not on the alias, so a long alias does not
    // make the row taller. The width is 375 - 20 - 10 - 100 = 245, and the content below gets 375
    // - 72 = 303.
    const double line = KQUtility::getStringSizeWithTextFont(f12, W - 20 - 10 - 100, "一二三四五六").height;
    struct {
        std::string content;
    } cases[] = {{""}, {"好球"}, {std::string(40, 'x') + " 一段很长的评论，会折成好几行来显示，行高随之变大。"}};
    for (const auto& c : cases) {
        auto model = comment("1", "球迷小王", c.content);
        const double content = KQUtility::getStringSizeWithTextFont(f15, W - 72, c.content).height;
        EXPECT_DOUBLE_EQ(KQCommentCell::heightForComment(model), 20 + line + 10 + content + 20 + 0.5) << c.content;
        KQCommentCell cell("commentCell");
        cell.createViewWithModel(model, IndexPath(0, 0));
        ASSERT_TRUE(cell.lineView());
        // The height is worked out apart from the views, so the two can drift. The line at the
        // row's foot must end within a point of it, or rows would overlap or leave gaps.
        EXPECT_NEAR(cell.lineView()->frame().maxY(), KQCommentCell::heightForComment(model), 1.0);
    }

    // A reused row shows only its new comment; a non-web avatar keeps the placeholder.
    KQCommentCell cell("commentCell");
    cell.createViewWithModel(comment("1", "第一位", "第一条", "http://127.0.0.1:9/a.png"), IndexPath(0, 0));
    cell.createViewWithModel(comment("2", "第二位", "第二条", "file:///etc/passwd"), IndexPath(0, 1));
    std::vector<std::string> shown;
    for (const auto& v : cell.contentView()->subviews())
        if (!v->visibleText().empty()) shown.push_back(v->visibleText());
    // The texts come in the order the views were added: alias, time, content. A label left from
    // the first comment would add an entry and fail the comparison.
    EXPECT_EQ(shown, (std::vector<std::string>{"第二位", "6月12日 19:30", "第二条"}));
    auto avatar = std::dynamic_pointer_cast<ImageView>(cell.contentView()->subviews().front());
    ASSERT_TRUE(avatar && avatar->image());
    EXPECT_EQ(avatar->image()->name(), Image::named(KQCommentCell::kAvatarPlaceholder)->name());
}

TEST_F(HotLineTest, ALongAliasIsCutWithoutEllipsis) {
    KQCommentCell cell("commentCell");
    const std::string alias = "一位名字特别特别特别特别特别特别特别特别特别长的球迷朋友";
    cell.createViewWithModel(comment("1", alias, "好"), IndexPath(0, 0));
    auto label = std::dynamic_pointer_cast<Label>(cell.contentView()->subviews()[1]);
    ASSERT_TRUE(label);
    EXPECT_LT(label->visibleText().size(), alias.size());
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // shown text is a prefix of the alias.
    EXPECT_EQ(alias.rfind(label->visibleText(), 0), 0u) << "a beginning of the alias";
    EXPECT_EQ(label->visibleText().find("…"), std::string::npos);
}

// ---- The poll ---------------------------------------------------------------------------

TEST_F(HotLineTest, LivePollAtOnceEveryFiveSecondsPausedAndRestarted) {
    answer("Comment/getComments", answerOf({}));
    open("13");
    EXPECT_EQ(cursors(), (std::vector<std::string>{"0"})) << "at once";
    EXPECT_TRUE(kqtest::containsText(page->view(), "暂时没有热线内容"));
    // Clearing the loader does not forget the requests made so far: the poll at opening is still
    // counted in the 2 below.
    loader->clear();
    answer("Comment/getComments", answerOf({commentJson(7, "一"), commentJson(8, "二")}));
    advance(5);
    EXPECT_EQ(cursors().size(), 2u);
    // The empty answer at opening has left no entry: with no comment held yet, there was nothing
    // to tell the game page.
    EXPECT_EQ(listener->home, (std::vector<std::string>{"7 8 "})) << "the last but one and the last";
    loader->clear();
    answer("Comment/getComments", answerOf({}));
    advance(5);
    // The newest comment held is 8, so the poll asks from there on and not from "0" again.
    EXPECT_EQ(cursors().back(), "8");

    // Paused by the game detail: nothing; started again: at once.
    page->pauseHotLineTimer();
    // Twelve seconds would have held two polls of the running timer; the count stays at the three
    // made before the pause.
    advance(12);
    EXPECT_EQ(cursors().size(), 3u);
    page->startHotLineTimer();
    EXPECT_EQ(cursors().size(), 4u);
    // Stopped and cleared: the next start's first poll comes 5 s later.
    page->stopHotLineTimer();
    page->startHotLineTimer();
    // 4.9 s stops just short of the new timer's first turn, and 0.2 s more brings it to 5.1 s,
    // past the five.
    advance(4.9);
    EXPECT_EQ(cursors().size(), 4u);
    advance(0.2);
    EXPECT_EQ(cursors().size(), 5u);
}

// The page's timer set from outside: the one it replaces stops, and a timer
// set after a pause is a running one that the next start fires.
TEST_F(HotLineTest, SetHotLineTimerReplacesAndStopsTheOldTimer) {
    answer("Comment/getComments", answerOf({}));
    open("13");
    auto old = page->hotLineTimer();
    ASSERT_TRUE(old);
    page->pauseHotLineTimer();
    int fired = 0;
    // A period of 60 s, so a call counted while the clock stands still can come just from the
    // start and not from the timer's own turn.
    auto own = platform::Timer::scheduled(60, true, [&fired](platform::Timer&) { ++fired; });
    page->setHotLineTimer(own);
    EXPECT_EQ(page->hotLineTimer(), own);
    page->startHotLineTimer();
    EXPECT_EQ(fired, 1) << "fired at once, not replaced";
    EXPECT_EQ(page->hotLineTimer(), own);
    page->setHotLineTimer(nullptr);
    EXPECT_FALSE(own->isValid());
    EXPECT_FALSE(page->hotLineTimer());
    const size_t asked = cursors().size();
    // Longer than the replaced timer's 60 s and more than twelve turns of the page's own 5 s, so
    // either one still running would show.
    advance(61);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cursors().size(), asked) << "no timer: no poll";
}

// Every answered poll reloads the list and hands the game page its newest
// comments, one that brings nothing new too; a failed poll tells it nothing.
TEST_F(HotLineTest, EveryAnsweredPollTellsTheGamePageItsNewestComments) {
    answer("Comment/getComments", answerOf({commentJson(7, "一"), commentJson(8, "二")}));
    open("13");
    ASSERT_EQ(listener->home, (std::vector<std::string>{"7 8 "}));
    struct {
        const char* what;
        Json answer;
        long failure;
        // A running total over the cases, not a number for each. Opening made it 1; the three
        // answered polls, the refused one among them, bring it to 4, and the failed one leaves it
        // there.
        size_t told;
    } cases[] = {{"nothing new", answerOf({}), 0, 2},
                 {"the same comment again", answerOf({commentJson(8, "二")}), 0, 3},
                 {"refused", {{"code", "1"}}, 0, 4},
                 {"failed", nullptr, kURLErrorTimedOut, 4}};
    for (const auto& c : cases) {
        loader->clear();
        // A failure code other than 0 makes the request itself fail; with 0 the service answers,
        // even if what it answers is a refusal.
        if (c.failure) fail("Comment/getComments", c.failure);
        else answer("Comment/getComments", c.answer);
        advance(5);
        EXPECT_EQ(listener->home.size(), c.told) << c.what;
        EXPECT_EQ(listener->home.back(), "7 8 ") << c.what;
    }
    EXPECT_EQ(page->dataArray().size(), 2u) << "a comment held is held once";
    EXPECT_TRUE(kqtest::containsText(page->view(), "二"));
}

// A post sets the list to follow its end again: after a refused or failed
// post, whose poll brings nothing new, a person who had scrolled up to
// older comments is back at the newest.
TEST_F(HotLineTest, AfterARefusedOrFailedPostTheListIsBackAtItsEnd) {
    std::vector<Json> comments;
    // Thirty comments make the list longer than its view, so there is an end to be away from.
    for (int i = 1; i <= 30; ++i) comments.push_back(commentJson(i, "评论" + std::to_string(i)));
    answer("Comment/getComments", answerOf(comments));
    open("13");
    advance(1);
    const auto table = page->commentTableView();
    struct {
        const char* what;
        Json answer;
        long failure;
    } cases[] = {
        {"refused word", {{"code", 700}}, 0}, {"refused", {{"code", 3}}, 0}, {"failed", nullptr, kURLErrorTimedOut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loader->clear();
        // The polls bring nothing new in this part, so a move to the end can be put down to the
        // post and not to new rows.
        answer("Comment/getComments", answerOf({}));
        if (c.failure) fail("Comment/addComments", c.failure);
        else answer("Comment/addComments", c.answer);
        ASSERT_NEAR(table->contentOffset().y, table->maximumContentOffset().y, 1) << "at the end";
        // Up to the older comments, as a finger does.
        window->simulateDrag(Point(187, 330), Point(187, 600), 0.4, 16, true);
        advance(2);
        ASSERT_FALSE(page->isNeedScrollToBottom());
        // More than 100 points from the end, so being within 1 point of it later is a real move.
        // The flag checked above has to be off as well, or the list would not have been left by
        // the drag.
        ASSERT_LT(table->contentOffset().y, table->maximumContentOffset().y - 100);
        const size_t posts = requestsTo("Comment/addComments").size();
        page->inputTextField()->setText("好球");
        page->textFieldShouldReturn(page->inputTextField().get());
        advance(1);
        EXPECT_EQ(requestsTo("Comment/addComments").size(), posts + 1);
        EXPECT_NEAR(table->contentOffset().y, table->maximumContentOffset().y, 1) << "back at the end";
        EXPECT_TRUE(page->isNeedScrollToBottom());
    }
}

TEST_F(HotLineTest, FailedPollsShowTheirTipsOnlyWhileTheListIsEmpty) {
    struct {
        long code;
        const char* tip;
    } cases[] = {{kURLErrorNotConnectedToInternet, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
                 {kURLErrorTimedOut, "比赛内容加载失败了\n请点击重试"}};
    for (const auto& c : cases) {
        loader->clear();
        fail("Comment/getComments", c.code);
        open("21");
        EXPECT_TRUE(kqtest::containsText(page->view(), c.tip)) << c.code;
    }
    loader->clear();
    answer("Comment/getComments", {{"code", "1"}});
    // A finished game still asks for its comments once, so the tip can appear although no timer
    // runs. A refusal shows the same tip as a timeout.
    open("22");
    EXPECT_TRUE(kqtest::containsText(page->view(), "比赛内容加载失败了\n请点击重试"));
    EXPECT_FALSE(page->inputTextField()) << "finished: no input";
    EXPECT_FALSE(page->hotLineTimer());
}

// ---- Posting --------------------------------------------------------------------------------

TEST_F(HotLineTest, PostParametersAndAnswers) {
    answer("Comment/getComments", answerOf({commentJson(9, "九")}));
    open("13");
    struct {
        Json answer;
        const char* toast;
        // The code is compared by type as well as value: the number 0 is a success, the text "0" a
        // failure, and likewise 700 has its own message while "700" has the general one. Just the
        // success empties the field.
        bool kept;
    } cases[] = {{{{"code", 0}}, "发送成功", false},
                 {{{"code", 700}}, "您发布的评论内容包换敏感词，请更改后再发送", true},
                 {{{"code", "0"}}, "发送失败", true},
                 {{{"code", "700"}}, "发送失败", true},
                 {{{"code", 3}}, "发送失败", true}};
    for (const auto& c : cases) {
        loader->clear();
        answer("Comment/getComments", answerOf({}));
        answer("Comment/addComments", c.answer);
        page->inputTextField()->setText("好球😀");
        page->textFieldShouldReturn(page->inputTextField().get());
        advance(0.1);
        EXPECT_EQ(kqtest::toastText(page->view()), c.toast) << c.answer.dump();
        EXPECT_EQ(page->inputTextField()->text().empty(), !c.kept);
        EXPECT_TRUE(page->isNeedScrollToBottom());
        // The answers in this loop hold no comments, so the cursor stays at 9, the comment loaded
        // on opening.
        EXPECT_EQ(cursors().back(), "9") << "the cursor taken at sending";
        advance(1.5);
    }
    auto posts = requestsTo("Comment/addComments");
    ASSERT_FALSE(posts.empty());
    const Json sent = body(posts.back());
    // The emoji is replaced by the word "[表情]" before sending, while the field itself held the
    // character.
    EXPECT_EQ(sent["content"], "好球[表情]");
    EXPECT_EQ(sent["bizName"], "星光雷霆篮球队 vs 猛龙");
    EXPECT_EQ(sent["userId"], "");
    EXPECT_FALSE(sent.contains("alias")) << "logged out";
    EXPECT_EQ(sent["deviceId"], KQUtility::clientId());
}

// ---- The keyboard ---------------------------------------------------------------------------

TEST_F(HotLineTest, KeyboardMovesTheBarAndOnlySmallScreensMoveThePage) {
    struct {
        double height;
        double duration;
        bool moves;
        bool pageMoves;
    } cases[] = {{667, 0.25, true, false}, {667, 0.4, false, false}, {480, 0.25, true, true}, {480, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.duration));
        // Set before the page is opened, so the page is laid out for this height from the start.
        Settings::shared().set("screen.height", c.height);
        listener->frames.clear();
        answer("Comment/getComments", answerOf({}));
        open("13");
        const Rect bar = page->textFieldBgView()->frame();
        KeyboardInfo info;
        info.frameEnd = Rect(0, c.height - 216, 375, 216);
        info.duration = c.duration;
        NotificationCenter::defaultCenter().post(KeyboardWillShowNotification, nullptr, std::any(info));
        advance(0.5);
        EXPECT_EQ(page->textFieldBgView()->frame() != bar, c.moves);
        if (c.moves) {
            // The bar rests at the view's height less 50 and rises by the keyboard's 216. When the
            // game page moves as well, the bar rises 80 less, 136 in all.
            const double expected = page->view()->bounds().height() - 50 - 216 + (c.pageMoves ? 80 : 0);
            EXPECT_DOUBLE_EQ(page->textFieldBgView()->frame().y(), expected);
            EXPECT_TRUE(page->normalContentView()->isHidden());
        }
        EXPECT_EQ(!listener->frames.empty(), c.pageMoves);
        NotificationCenter::defaultCenter().post(KeyboardWillHideNotification, nullptr, std::any(info));
        advance(0.5);
        if (c.moves) EXPECT_DOUBLE_EQ(page->textFieldBgView()->frame().y(), page->view()->bounds().height() - 50);
        // When the keyboard goes, the last frame asked for is the full screen again, from the
        // origin.
        if (c.pageMoves) EXPECT_EQ(listener->frames.back(), Rect(0, 0, 375, c.height));
        page->stopHotLineTimer();
    }
    // The setting is shared by the whole process, so the height is taken out again before other
    // tests read it.
    Settings::shared().set("screen.height", nullptr);
}

}  // namespace
