// The half-screen team card and the bottom event caption.

#include <cmath>

#include "foundation/KQUtility.h"
#include "live/KQPasterView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/live/LiveTestSupport.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using namespace livetest;

namespace {

// Cards and captions are made by KQPasterView's init functions and then checked through their
// subviews, often by index. What happens later depends on time: advance() moves it on, and a
// RecordingDelegate keeps the names of the calls it hears, so a test can check both when a view
// leaves the host and what it reports.
class PasterCardTest : public LiveTest {};

struct CardCase {
    double width, height;
    Rect frame;
    double scoreX;
};

TEST_F(PasterCardTest, CardSitsInTheMiddleOfTheHalfScreenVideoAndPlacesTheScoresByTheScreenWidth) {
    // The tops are (210 - 103) / 2 = 53.5 and (179 - 103) / 2 = 38, midway down a video about 0.56
    // of the width high. The two 80-point scores and the 26 points between them take 186, so in a
    // 355-point card they start at (355 - 186) / 2 = 84.5, and in a 300-point one at 57.
    for (const CardCase& c :
         {CardCase{375, 667, Rect(10, 53.5, 355, 103), 84.5}, CardCase{320, 568, Rect(10, 38, 300, 103), 57}}) {
        SCOPED_TRACE(c.width);
        // The card takes no frame argument and sizes itself from the screen, so the screen has to
        // be set first.
        useScreen(c.width, c.height);
        auto card = KQPasterView::initWithHalfscreenTeamEvent(event("12", "9", "B2"), game());
        EXPECT_EQ(card->frame(), c.frame);
        EXPECT_EQ(card->alpha(), 0.85);
        EXPECT_EQ(card->backgroundColor(), Color::black());
        auto a = labelWithText(card, "12");
        auto b = labelWithText(card, "9");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->frame(), Rect(c.scoreX, 20, 80, 40));
        EXPECT_EQ(b->frame(), Rect(c.scoreX + 106, 20, 80, 40));
        EXPECT_EQ(a->textAlignment(), TextAlignment::Right);
        EXPECT_EQ(b->textAlignment(), TextAlignment::Left);
        EXPECT_EQ(a->font().fontName(), "Miso-Bold");
        EXPECT_EQ(a->font().pointSize(), 40);
        // Guest logo and name at the right end, the league between the logos.
        EXPECT_EQ(card->subviews()[3]->frame(), Rect(c.width - 110, 10, 70, 70));
        EXPECT_EQ(card->subviews()[2]->frame(), Rect(c.width - 115, 80, 80, 20));
        EXPECT_EQ(labelWithText(card, "城市篮球联赛")->frame(), Rect(90, 12, c.width - 200, 18));
        // The period box is centred and 10 points wider than its text.
        auto period = labelWithText(card, "第二节");
        ASSERT_TRUE(period);
        // Measured rather than written down, so the check holds whatever width the font gives the
        // three characters.
        const double w = KQUtility::getStringSizeWithTextFont(Font::systemFont(12), 160, "第二节").width;
        EXPECT_NEAR(period->frame().width(), w + 10, 1e-9);
        EXPECT_NEAR(period->frame().midX(), (c.width - 20) / 2, 1e-9);
        EXPECT_EQ(period->layer()->borderWidth(), 0.5);
        EXPECT_EQ(period->layer()->cornerRadius(), 10);
    }
}

// The other tests rely on this order: names at 0 and 2, logos at 1 and 3, the separator at 4, the
// league at 5 and the period at 8. A view put in between shifts the indexes after it.
TEST_F(PasterCardTest, CardAddsItsViewsBackToFrontAndLetsTouchesThrough) {
    auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "FF"), game());
    ASSERT_EQ(card->subviews().size(), 9u);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[0])->text(), "猛龙队");
    EXPECT_TRUE(std::dynamic_pointer_cast<KQDetailTeamIconView>(card->subviews()[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[2])->text(), "飞鹰队");
    EXPECT_TRUE(std::dynamic_pointer_cast<KQDetailTeamIconView>(card->subviews()[3]));
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[5])->text(), "城市篮球联赛");
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[8])->text(), "上半场");
    EXPECT_FALSE(card->isUserInteractionEnabled());
}

TEST_F(PasterCardTest, TheSeparatorFollowsTheCurrentSportTypeNotTheGames) {
    struct Case {
        const char* sport;
        std::vector<Rect> pieces;
    };
    // This is 84.5, the left edge of the home score at this width. The scores leave X + 80 to X +
    // 106 free, and the football bar is centred there at X + 93.
    const double X = (375 - 206) / 2.0;
    // The game says basketball in each case, so the bar in the football case proves that the
    // current sport decides. A sport that is neither of the two gets the two dots.
    for (const Case& c : {Case{"football", {Rect(X + 88, 38.5, 10, 3)}},
                          Case{"basketball", {Rect(X + 91, 35, 3, 3), Rect(X + 91, 41, 3, 3)}},
                          Case{"other", {Rect(X + 91, 35, 3, 3), Rect(X + 91, 41, 3, 3)}}}) {
        SCOPED_TRACE(c.sport);
        KQUtility::setCurrentSportType(c.sport);
        auto g = game();
        g->setSportType("basketball");
        auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "B1"), g);
        auto separator = card->subviews()[4];
        ASSERT_EQ(separator->subviews().size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            // Converted into the card's coordinates, so the expected pieces do not depend on where
            // the separator's own frame starts.
            EXPECT_EQ(frameIn(separator->subviews()[i], card), c.pieces[i]);
            EXPECT_EQ(separator->subviews()[i]->backgroundColor(), Color::rgb(136, 136, 136));
        }
    }
}

TEST_F(PasterCardTest, PeriodNamesAndAnUnknownCodeGiveAnEmptyRingedBox) {
    struct Case {
        const char* node;
        const char* name;
    };
    // A full text such as 全场结束 comes out as it went in, while FD is turned into a name. An unknown
    // or empty code leaves no text, and the box shrinks to its 10 points of padding: centred in
    // 355, it starts at 172.5.
    for (const Case& c : {Case{"全场结束", "全场结束"}, Case{"FD", "点球大战"}, Case{"ZZ", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.node);
        auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", c.node), game());
        auto period = std::dynamic_pointer_cast<Label>(card->subviews()[8]);
        EXPECT_EQ(period->text(), c.name);
        if (std::string(c.name).empty()) {
            EXPECT_EQ(period->frame(), Rect((355 - 10) / 2.0, 70, 10, 20));
            EXPECT_EQ(period->layer()->borderWidth(), 0.5);
        }
    }
}

TEST_F(PasterCardTest, LongTeamNamesAreCutFromTheirEndToSeventyPointsWithoutEllipsis) {
    const std::string longName = "超级无敌篮球俱乐部联队";
    auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "B1"), game(longName, "鹰"));
    auto home = std::dynamic_pointer_cast<Label>(card->subviews()[0]);
    const std::string shown = home->text();
    // Sizes are in bytes, which is enough here: a smaller size proves the cut, and the prefix
    // comparison proves that it came off the end.
    EXPECT_LT(shown.size(), longName.size());
    EXPECT_EQ(longName.compare(0, shown.size(), shown), 0);
    EXPECT_LE(TextMeasure::singleLineWidth(shown, Font::systemFont(15)), 70);
    EXPECT_EQ(shown.find("…"), std::string::npos);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[2])->text(), "鹰");
}

TEST_F(PasterCardTest, MissingTextsShowEmptyAndLogosOutsideHttpKeepThePlaceholder) {
    auto g = std::make_shared<Model>();
    g->setHomeTeamLogoUrl("file:///etc/passwd");
    auto card = KQPasterView::initWithHalfscreenTeamEvent(std::make_shared<KQGameEventDescripsModel>(), g);
    // Indexes 1, 3 and 4 are left out because they hold no labels, and the cast would give null.
    for (int i : {0, 2, 5, 6, 7, 8}) EXPECT_EQ(std::dynamic_pointer_cast<Label>(card->subviews()[i])->text(), "");
    settle();
    auto homeLogo = std::dynamic_pointer_cast<KQDetailTeamIconView>(card->subviews()[1]);
    auto guestLogo = std::dynamic_pointer_cast<KQDetailTeamIconView>(card->subviews()[3]);
    ASSERT_TRUE(homeLogo->iconImageView()->image());
    ASSERT_TRUE(guestLogo->iconImageView()->image());
    // The image objects are compared, so home and guest need placeholders of their own.
    EXPECT_NE(homeLogo->iconImageView()->image(), guestLogo->iconImageView()->image());
    // Nothing at all: no crash with a missing event or game.
    auto bare = KQPasterView::initWithHalfscreenTeamEvent(nullptr, nullptr);
    EXPECT_EQ(bare->subviews().size(), 9u);
}

TEST_F(PasterCardTest, CardLeavesAfterSixSecondsAndTellsItsDelegateEvenWhenTakenOffEarly) {
    auto delegate = std::make_shared<RecordingDelegate>();
    {
        auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "B1"), game());
        card->setDelegate(delegate);
        host->addSubview(card);
    }
    advance(5.9);
    EXPECT_EQ(host->subviews().size(), 1u);
    EXPECT_TRUE(delegate->heard.empty());
    advance(0.2);
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"removePasterView"});

    // Taken off by its owner and let go: the request still holds it.
    delegate->heard.clear();
    auto early = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "B1"), game());
    early->setDelegate(delegate);
    host->addSubview(early);
    // Leaving the superview does not cancel the pending hide. The card lives on with no strong
    // pointer in the test, still calls the delegate at 6 s, and is freed once the request has run.
    early->removeFromSuperview();
    std::weak_ptr<KQPasterView> weak = early;
    early.reset();
    EXPECT_FALSE(weak.expired());
    advance(6.0);
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"removePasterView"});
    EXPECT_TRUE(weak.expired());
}

TEST_F(PasterCardTest, CardMadeWithoutAutoHidingStaysUntilItsOwnerRemovesIt) {
    // With false as the last argument no hide is left pending, so the card expires as soon as both
    // the host and the test let go of it.
    auto card = KQPasterView::initWithHalfscreenTeamEvent(event("3", "3", "全场结束"), game(), false);
    host->addSubview(card);
    advance(30);
    EXPECT_EQ(card->superview(), host);
    std::weak_ptr<KQPasterView> weak = card;
    card->removeFromSuperview();
    card.reset();
    EXPECT_TRUE(weak.expired());
}

// Without a delegate backHalfScreen() still takes the card off the host. With one, three calls
// give three entries, so backHalfScreen() does not report a removal as well.
TEST_F(PasterCardTest, OperationsWithoutADelegateOnlyDoTheirOwnPart) {
    auto card = KQPasterView::initWithHalfscreenTeamEvent(event("1", "2", "B1"), game(), false);
    host->addSubview(card);
    card->showPlayers();
    card->backHalfScreen();
    EXPECT_TRUE(host->subviews().empty());
    auto delegate = std::make_shared<RecordingDelegate>();
    card->setDelegate(delegate);
    host->addSubview(card);
    card->showPlayers();
    card->backHalfScreen();
    card->removePaster();
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"getTeamsPlayers", "backHalfScreen", "removePasterView"}));
}

// ---- Bottom caption --------------------------------------------------------------------

struct CaptionCase {
    const char* state;
    Rect hostFrame;
    Rect strip;
    double fontSize, labelHeight;
};

TEST_F(PasterCardTest, CaptionStripFollowsTheStateWhateverTheFramesHeight) {
    // The float 0.56f is widened before multiplying, so the product is a hair above 210 and the
    // top a hair above 195; the tops are therefore compared with a tolerance of 1e-4.
    const double halfTop = 375 * static_cast<double>(0.56f) - 15;
    // Full screen puts 27 points at the foot of the frame, 375 - 27 = 348. In the other three
    // cases the frame is 667, 210 and 300 high and the top stays near 195, so the height plays no
    // part; an unknown state is laid out like halfScreen.
    for (const CaptionCase& c : {CaptionCase{"fullScreen", Rect(0, 0, 667, 375), Rect(0, 348, 667, 27), 12, 27},
                                 CaptionCase{"halfScreen", Rect(0, 0, 375, 667), Rect(0, halfTop, 375, 15), 9, 15},
                                 CaptionCase{"halfScreen", Rect(0, 0, 375, 210), Rect(0, halfTop, 375, 15), 9, 15},
                                 CaptionCase{"whatever", Rect(0, 0, 375, 300), Rect(0, halfTop, 375, 15), 9, 15}}) {
        SCOPED_TRACE(c.state);
        auto caption = KQPasterView::initWithBottomEventModel(event("1", "0", "FF", "3号 张三 进球"), c.hostFrame,
                                                              nullptr, c.state);
        EXPECT_NEAR(caption->frame().minY(), c.strip.minY(), 1e-4);
        EXPECT_EQ(caption->frame().width(), c.strip.width());
        EXPECT_EQ(caption->frame().height(), c.strip.height());
        EXPECT_EQ(caption->backgroundColor(), Color::black());
        ASSERT_EQ(caption->subviews().size(), 1u);
        auto label = std::dynamic_pointer_cast<Label>(caption->subviews()[0]);
        EXPECT_EQ(label->text(), "3号 张三 进球");
        EXPECT_EQ(label->font().pointSize(), c.fontSize);
        EXPECT_EQ(label->textColor(), Color::white());
        const double w = KQUtility::getStringSizeWithTextFont(Font::systemFont(c.fontSize), c.hostFrame.width(),
                                                              label->text())
                             .width;
        // The label is as wide as its text and is centred by its frame, not by alignment, so its
        // left edge is half the host width less half the text width.
        EXPECT_EQ(label->frame(), Rect(c.hostFrame.width() / 2 - w / 2, 0, w, c.labelHeight));
    }
    EXPECT_NEAR(halfTop, 195, 1e-4);
}

// The first is made at 0 s and the second at 2 s, so they are due at 6 and 8. The checks fall at
// 6.01 and 8.01, which would catch a single timer shared by both.
TEST_F(PasterCardTest, CaptionsStackAndEachLeavesSixSecondsAfterItsOwnCreation) {
    auto first = KQPasterView::initWithBottomEventModel(event("1", "0", "FF", "第一条"), host->bounds(), nullptr,
                                                        "halfScreen");
    host->addSubview(first);
    advance(2);
    auto second = KQPasterView::initWithBottomEventModel(event("1", "0", "FF", "第二条"), host->bounds(), nullptr,
                                                         "halfScreen");
    host->addSubview(second);
    // Both get the same frame, so the newer one covers the older because it was added last.
    EXPECT_EQ(first->frame(), second->frame());
    EXPECT_EQ(host->subviews().back(), second);
    advance(4.01);
    ASSERT_EQ(host->subviews().size(), 1u);
    EXPECT_EQ(host->subviews()[0], second);
    advance(2);
    EXPECT_TRUE(host->subviews().empty());
}

TEST_F(PasterCardTest, CaptionWithoutTextIsAnEmptyStrip) {
    // A null event is allowed: the text is empty and measures 0, which puts the label at 667 / 2 =
    // 333.5 with no width.
    auto caption = KQPasterView::initWithBottomEventModel(nullptr, Rect(0, 0, 667, 375), nullptr, "fullScreen");
    auto label = std::dynamic_pointer_cast<Label>(caption->subviews()[0]);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->frame(), Rect(333.5, 0, 0, 27));
}

TEST_F(PasterCardTest, SnapshotsOfTheCardAndTheCaptionInBothSizes) {
    KQUtility::setCurrentSportType("basketball");
    auto video = std::make_shared<View>(Rect(0, 0, 375, 210));
    video->setBackgroundColor(Color::rgb(40, 70, 40));
    host->addSubview(video);
    // Made without auto-hiding, so the card is still there beside the caption in the second
    // picture. The caption fills 195 to 210, the last 15 points of the video.
    video->addSubview(KQPasterView::initWithHalfscreenTeamEvent(event("88", "79", "B4"), game(), false));
    EXPECT_FALSE(writeSnapshot(video, "card_half_screen").empty());

    video->addSubview(KQPasterView::initWithBottomEventModel(event("1", "0", "FF", "7号 李雷 三分命中"),
                                                             video->bounds(), nullptr, "halfScreen"));
    EXPECT_FALSE(writeSnapshot(video, "caption_half_screen").empty());

    // A separate view of full-screen size keeps the half-screen card and caption out of this
    // picture.
    auto full = std::make_shared<View>(Rect(0, 0, 667, 375));
    full->setBackgroundColor(Color::rgb(40, 70, 40));
    full->addSubview(KQPasterView::initWithBottomEventModel(event("1", "0", "FF", "10号 韩梅梅 进球！比分 1:0"),
                                                            full->bounds(), nullptr, "fullScreen"));
    EXPECT_FALSE(writeSnapshot(full, "caption_full_screen").empty());
}

}  // namespace
