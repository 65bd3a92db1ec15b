// The record summaries, the header rows, the video strip, the ring and the
// helpers the builders share.

#include "personal/KQMyLoginCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "personal/KQHubViews.h"
#include "personal/KQMyViewController.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using kqhub::filled;
using kqhub::picture;

namespace {

const Color kGrey136 = Color::rgb(136, 136, 136);
const Color kGrey85 = Color::rgb(85, 85, 85);
// These components run from 0 to 1 with alpha last, unlike rgb above, which takes 0 to 255: white
// at 5 percent opacity.
const Color kHairline(1, 1, 1, 0.05);
const Color kDivider(1, 1, 1, 0.08);

// Rows are laid out from the screen's width, not the cell's own frame, so a builder can run before
// the cell has been given its size.
double loginCellScreenW() { return Device::screenSize().width; }

std::string orZero(const std::string& text) { return text.empty() ? "0" : text; }

}  // namespace

// The cell starts bare and a builder fills it. createMyVideoCell, drawRound and addCoverView call
// shared_from_this, so a shared_ptr must own the cell before they run, and also before a record
// summary without games, which adds the cover.
KQMyLoginCell::KQMyLoginCell() : TableViewCell(TableViewCellStyle::Subtitle, kIdentifier) {}

// ---- Texts ----------------------------------------------------------------------------------

long long KQMyLoginCell::countOf(const Json& count) {
    // Null, empty text and "0" are settled here, so jsonInt sees only values that have some other
    // text.
    if (count.is_null()) return 0;
    const std::string text = jsonText(count);
    if (text.empty() || text == "0") return 0;
    return jsonInt(count);
}

// Rounds to one decimal: "12.34" gives "12.3" and "7" gives "7.0". Text that does not start with a
// number gives "0.0", because atof returns 0 for it.
std::string KQMyLoginCell::averageText(const std::string& value) {
    if (value.empty()) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", std::atof(value.c_str()));
    return text;
}

// ---- Header row ---------------------------------------------------------------------------

void KQMyLoginCell::createTheBaseView(const std::vector<std::string>& list) {
    const double W = loginCellScreenW();
    // The list is read by position, and a missing entry becomes empty text, so a short list is
    // allowed.
    const std::string title = list.size() > 0 ? list[0] : std::string();
    const std::string count = list.size() > 1 ? list[1] : std::string();
    const std::string image = list.size() > 2 ? list[2] : std::string();
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.3));
    setSelectionStyle(TableViewCellSelectionStyle::None);

    middleLabel_ = widgets::makeLabel(Rect(15, 0, 120, 50), title, Font::systemFont(15), kGrey136, TextAlignment::Left);
    contentView()->addSubview(middleLabel_);
    rightImageView_ = picture(Rect(W - 25, 17.5, 15, 15), image);
    contentView()->addSubview(rightImageView_);
    // Left blank here; only a count other than "0" under one of the two titles below fills it.
    auto countLabel = widgets::makeLabel(Rect(W - 75, 15, 50, 20), "",
                                         KQUtility::fontWithName("PingFangSC-Regular", 12), kGrey136,
                                         TextAlignment::Right);
    contentView()->addSubview(countLabel);
    contentView()->addSubview(filled(Rect(0, 0, W, 0.5), kHairline));
    contentView()->addSubview(filled(Rect(0, 50, W, 0.5), kHairline));

    auto hint = [&](const std::string& text) {
        contentView()->addSubview(
            widgets::makeLabel(Rect(100, 0, 150, 50), text, Font::systemFont(12), kGrey85, TextAlignment::Left));
    };
    // The title text itself selects the unit and the hint, so these literals must stay equal to
    // what the caller passes. A count of "3" for the teams shows "3支", while "0" shows the hint in
    // place of a number.
    if (title == "我的球队") {
        if (count == "0") hint("期待您的第一支球队");
        else countLabel->setText(count + "支");
    } else if (title == "我的视频") {
        if (count == "0") hint("还没有发现您的比赛视频");
        else countLabel->setText(count + "个");
    }
}

// ---- Record summaries -----------------------------------------------------------------------

std::shared_ptr<View> KQMyLoginCell::titleStrip(const std::string& title, double alpha) {
    const double W = loginCellScreenW();
    auto strip = filled(Rect(0, 0, W, 30), Color(0, 0, 0, alpha));
    strip->addSubview(filled(Rect(0, 0, W, 0.5), kHairline));
    strip->addSubview(filled(Rect(0, 30, W, 0.5), kHairline));
    strip->addSubview(
        widgets::makeLabel(Rect(15, 0, 150, 30), title, Font::systemFont(12), kGrey136, TextAlignment::Left));
    contentView()->addSubview(strip);
    // The strip is already in the content view; it is returned so that the caller can add its own
    // views at the right end.
    return strip;
}

// Lays out five figures, two in the upper row and three in the lower. Captions and values are
// paired by index, so both lists must keep the same order; the dividers are fixed and do not
// depend on how many figures are passed.
void KQMyLoginCell::buildRecordSummary(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                                       Color captionColor, bool noGames) {
    const double W = loginCellScreenW();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.1));
    auto strip = titleStrip("我的战绩", 0.3);
    contentView()->addSubview(filled(Rect(0, 210, W, 0.5), kHairline));

    contentView()->addSubview(filled(Rect(W / 2, 40, 0.5, 70), kDivider));
    contentView()->addSubview(filled(Rect(W / 3, 130, 0.5, 70), kDivider));
    contentView()->addSubview(filled(Rect(2 * W / 3, 130, 0.5, 70), kDivider));
    contentView()->addSubview(filled(Rect(10, 120, W - 20, 0.5), kDivider));

    const Font valueFont = KQUtility::fontWithName("Miso-Light", 30);
    // Stops at the shorter list, so a missing value or caption drops its figure instead of reading
    // past the end.
    for (size_t i = 0; i < 5 && i < values.size() && i < captions.size(); ++i) {
        const bool top = i < 2;
        const double width = top ? W / 2 : W / 3;
        // The lower row starts counting at index 2. On a screen 300 wide, index 1 lands at x 150,
        // y 50 with width 150, and index 4 at x 200, y 140 with width 100.
        const double x = (top ? i : i - 2) * width;
        const double y = top ? 50 : 140;
        auto value = widgets::makeLabel(Rect(x, y, width, 30), values[i], valueFont, Color::white(),
                                        TextAlignment::Center);
        // Both tests are needed: the fifth basketball figure is the assists, which must stay in
        // plain digits.
        if (i == 4 && captions[i] == "上场时间") {
            // The unit letters smaller and raised beside the digits.
            AttributedString styled(values[i]);
            for (const auto& [start, length] : KQPlayerRecordIndexModel::playingTimeUnits(values[i])) {
                styled.addFont(start, length, Font::systemFont(15));
                styled.addBaselineOffset(start, length, 10);
            }
            value->setAttributedText(styled);
        }
        contentView()->addSubview(value);
        contentView()->addSubview(widgets::makeLabel(Rect(x, y + 30, width, 25), captions[i], Font::systemFont(12),
                                                     captionColor, TextAlignment::Center));
    }

    // The cover goes in after the figures so that it lies above them and receives the taps. It
    // takes the place of the "更多" hint, so a row without games does not look as if it could be
    // opened.
    if (noGames) {
        addCoverView(210);
    } else {
        strip->addSubview(widgets::makeLabel(Rect(W - 75, 7.5, 50, 15), "更多",
                                             KQUtility::fontWithName("PingFangSC-Regular", 12), kGrey136,
                                             TextAlignment::Right));
        strip->addSubview(picture(Rect(W - 25, 7.5, 15, 15), "icon_arrow.png"));
    }
}

void KQMyLoginCell::createBaseketballFirstCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    static const std::vector<std::string> captions = {"胜/负", "场次", "得分", "篮板", "助攻"};
    const Color captionColor = Color::rgb(153, 153, 153);
    // Must return before the record is dereferenced below; the literals stand for a player with no
    // games.
    if (!record) {
        buildRecordSummary(captions, {"0/0", "0", "0.0", "0.0", "0.0"}, captionColor, true);
        return;
    }
    // The record keeps the texts shown, for the rest of the process.
    auto& r = *record;
    r.setScoreAvg(averageText(r.scoreAvg()));
    r.setBackboardAvg(averageText(r.backboardAvg()));
    r.setAssistAvg(averageText(r.assistAvg()));
    r.setWinRondaSum(orZero(r.winRondaSum()));
    r.setLoseRondaSum(orZero(r.loseRondaSum()));
    // Has to run before the comparison with "0" below: an empty game count becomes "0" here and so
    // also counts as no games.
    r.setGoOnSum(orZero(r.goOnSum()));
    buildRecordSummary(
        captions,
        {r.winRondaSum() + "/" + r.loseRondaSum(), r.goOnSum(), r.scoreAvg(), r.backboardAvg(), r.assistAvg()},
        captionColor, r.goOnSum() == "0");
}

// Unlike the basketball builder, this one leaves the record as it is and fills the gaps only in
// the texts it passes on. Missing wins with "3" losses read "0/3".
void KQMyLoginCell::createFootballFirstCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    static const std::vector<std::string> captions = {"胜/负", "首发/上场", "总进球", "总射正/总射门", "上场时间"};
    // A record without football totals shows the figures of no record.
    static const KQPlayerRecordIndexModel none;
    // Both arms are lvalues, so r refers to the record or to the shared empty one without copying.
    const auto& r = record ? *record : none;
    // The record is not rewritten here, so the empty text has to be tested as well as "0".
    const bool noGames = r.goOnSum().empty() || r.goOnSum() == "0";
    buildRecordSummary(
        captions,
        {orZero(r.winRondaSum()) + "/" + orZero(r.loseRondaSum()), orZero(r.firstGoOnSum()) + "/" + orZero(r.goOnSum()),
         orZero(r.goalSum()), orZero(r.shootingOnSum()) + "/" + orZero(r.shootingSum()),
         KQPlayerRecordIndexModel::playingTimeText(r.playingTimeSum())},
        kGrey136, noGames);
}

// ---- Video strip ------------------------------------------------------------------------------

void KQMyLoginCell::createMyVideoCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    const double W = loginCellScreenW();
    // Kept in the member because videoClick finds the tapped video by its index in this list; the
    // order must not change while the tiles are shown.
    videoPlayModelArray_ = record ? record->videoListArray() : std::vector<std::shared_ptr<Model>>{};
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.1));
    auto strip = titleStrip("我的视频", 0.3);
    // This is the record's own total, not the number of tiles, so it can be larger than the five
    // videos the strip shows at most.
    const std::string total = record ? jsonText(record->videoCount()) : std::string("0");
    strip->addSubview(widgets::makeLabel(Rect(W - 75, 0, 50, 30), total + "个",
                                         KQUtility::fontWithName("PingFangSC-Regular", 12), kGrey136,
                                         TextAlignment::Right));
    strip->addSubview(picture(Rect(W - 25, 7.5, 15, 15), "icon_arrow.png"));

    auto scroll = std::make_shared<ScrollView>(Rect(0, 30, W, 150));
    scroll->showsHorizontalScrollIndicator = false;
    const size_t n = std::min(videoPlayModelArray_.size(), kMaxVideos);
    // Each tile takes 160 points, 150 of picture and 10 of gap. Five tiles give a width of 820:
    // the last ends at 805, which leaves the same 15 points as on the left.
    scroll->setContentSize(Size(160.0 * n + 20, 150));
    contentView()->addSubview(scroll);

    const Font light12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    // The tiles belong to the cell's view tree, so their handlers hold the cell weakly; a strong
    // pointer would form a cycle.
    std::weak_ptr<KQMyLoginCell> weak = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    for (size_t i = 0; i < n; ++i) {
        const auto& video = videoPlayModelArray_[i];
        auto tile = std::make_shared<Button>(Rect(15 + 160.0 * i, 15, 150, 84));
        tile->setBackgroundColor(Color::yellow());
        // videoClick subtracts the same base to get the index back: the third tile has tag 102 and
        // gives 2.
        tile->setTag(kFirstVideoTag + static_cast<int>(i));
        tile->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock()) self->videoClick(dynamic_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        // An entry may be null. It still gets a tile, with the failure picture, no kind, no view
        // count and a blank title, so that tags and list positions stay in step.
        const std::string snapshot = video ? video->snapshot() : std::string();
        if (!snapshot.empty()) KQUtility::setImageForButton(tile, snapshot, "加载中", "加载失败");
        else tile->setImage(Image::named("加载失败"));
        tile->addSubview(picture(Rect(55, 22, 40, 40), "icon_videotop_play.png"));
        auto bar = filled(Rect(0, 67, 150, 17), Color(0, 0, 0, 0.65));
        // With interaction off, a tap on the bar reaches the tile beneath instead of stopping
        // here.
        bar->setUserInteractionEnabled(false);
        // A makeType of "2" takes the label from cutVideoType, any other value from
        // manualVideoType.
        const std::string kind = !video                     ? std::string()
                                 : video->makeType() == "2" ? video->cutVideoType()
                                                            : video->manualVideoType();
        bar->addSubview(widgets::makeLabel(Rect(5, 0, 30, 17), kind, light12, kGrey136, TextAlignment::Left));
        const std::string views = video && !video->viewCount().empty() ? video->viewCount() : std::string("0");
        // Small counts stay hidden: "9" shows nothing and "10" shows "10次". Text that is not a
        // number parses as 0 and is hidden too.
        if (std::atoll(views.c_str()) >= 10) {
            bar->addSubview(picture(Rect(100, 5, 7, 7), "icon_playnumber.png"));
            bar->addSubview(
                widgets::makeLabel(Rect(111, 0, 34, 17), views + "次", light12, kGrey136, TextAlignment::Left));
        }
        tile->addSubview(bar);
        scroll->addSubview(tile);

        auto title = widgets::makeLabel(Rect(15 + 160.0 * i, 104, 150, 33), video ? video->title() : std::string(),
                                        light12, kGrey136, TextAlignment::Left);
        title->setNumberOfLines(2);
        // Fitting can make the label larger than its slot, so the size is capped again below at
        // 150 by 33. That keeps a long title out of the next column and inside the 150-point
        // strip.
        title->sizeToFit();
        Rect f = title->frame();
        title->setFrame(Rect(f.x(), f.y(), std::min(f.width(), 150.0), std::min(f.height(), 33.0)));
        scroll->addSubview(title);
    }
}

// The sender arrives through a dynamic_cast and may be null. A tag outside the list is ignored as
// well, so the lookup below stays in range.
void KQMyLoginCell::videoClick(Button* tile) {
    if (!tile) return;
    const int index = tile->tag() - kFirstVideoTag;
    if (index < 0 || index >= static_cast<int>(videoPlayModelArray_.size())) return;
    auto video = videoPlayModelArray_[index];
    // Outside the personal tab there is no one to present the player.
    auto* tab = myViewController();
    std::weak_ptr<ViewController> presenter = tab ? tab->weak_from_this() : std::weak_ptr<ViewController>();
    // The closure captures the presenter weakly and the video by shared_ptr, but not the cell, so
    // it still works after the row has been rebuilt. Without a tab the weak pointer is empty, lock
    // gives null and nothing is presented.
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([presenter, video] {
        auto host = presenter.lock();
        if (!host) return;
        // When no player maker is registered, the missingScreen controller is presented instead.
        // The callback handed to the maker ignores its arguments.
        auto& maker = KQShellScreens::videoPlayer();
        auto player = maker ? maker(video, KQShellScreens::VideoPlayerMode::Listed, [](const std::string&, bool) {})
                            : KQShellScreens::missingScreen();
        KQShellScreens::presentReplayPlayer(host, player);
    });
    // The tab keeps the gate too: its rows are rebuilt at every refresh, and
    // the question on mobile data must outlive them.
    if (tab) tab->checkNetForMediaPlayer = checkNetForMediaPlayer_;
}

// ---- Ring ---------------------------------------------------------------------------------------

BezierPath KQMyLoginCell::drawPathWithArcCenter(const Rect& rect) {
    // One full clockwise turn from the top, -90 to 270 degrees, so a stroke end of 0.25 stops at
    // the right-hand side. The centre is relative to the rect's size and ignores its origin; the
    // layer's frame does the placing.
    return BezierPath::withArc(Point(rect.width() / 2, rect.height() / 2), rect.height() / 2, -M_PI / 2, 3 * M_PI / 2,
                               true);
}

// Draws a grey ring 5 points wide with a 3-point coloured ring on top. percent runs from 0 to 100
// and is turned into a fraction only when the animation starts.
void KQMyLoginCell::drawRound(const Rect& rect, Color color, double percent) {
    auto track = ShapeLayer::make();
    track->setFrame(rect);
    track->setPath(drawPathWithArcCenter(rect));
    track->setFillColor(Color::clear());
    track->setStrokeColor(Color::rgb(204, 204, 204));
    track->setLineWidth(5);
    contentView()->layer()->addSublayer(track);
    auto progress = ShapeLayer::make();
    // This layer sits inside the track, so its frame starts at zero; using rect would add the
    // origin a second time.
    progress->setFrame(Rect(0, 0, rect.width(), rect.height()));
    progress->setPath(drawPathWithArcCenter(rect));
    progress->setFillColor(Color::white());
    progress->setStrokeColor(color);
    progress->setLineWidth(3);
    progress->setLineCap(LineCap::Round);
    progress->setLineJoin(LineJoin::Round);
    // Nothing of the coloured ring shows until the delayed animation moves this end.
    progress->setStrokeEnd(0);
    track->addSublayer(progress);
    std::weak_ptr<KQMyLoginCell> weak = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    // The delayed block holds the layer but only a weak cell, so a row dropped within the half
    // second is not kept alive and its animation is skipped. A percent of 75 animates to 0.75.
    dispatchMainAfter(0.5, [weak, progress, percent] {
        if (auto self = weak.lock()) self->animation(progress, percent / 100);
    });
}

// Sweeps the stroke to its end over two seconds; strokeEnd is a fraction of the full ring, and a
// null layer is ignored.
void KQMyLoginCell::animation(const std::shared_ptr<ShapeLayer>& layer, double strokeEnd) {
    if (!layer) return;
    View::animate(2.0, [layer, strokeEnd] { layer->setStrokeEnd(strokeEnd); });
}

// ---- Shared helpers ---------------------------------------------------------------------------

void KQMyLoginCell::addCoverView(double height) {
    auto cover = std::make_shared<Button>(Rect(0, 0, loginCellScreenW(), height));
    cover->setBackgroundColor(Color::clear());
    std::weak_ptr<KQMyLoginCell> weak = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    cover->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->click();
        },
        ControlEventTouchUpInside);
    contentView()->addSubview(cover);
}

// Climbs the superviews and returns the first next responder that is a screen. The pointer is not
// owning, so a caller that needs it later must take a weak or shared pointer from it, as
// videoClick does with the tab.
ViewController* KQMyLoginCell::viewController() const {
    for (View* view = superviewPtr(); view; view = view->superviewPtr()) {
        if (auto* screen = dynamic_cast<ViewController*>(view->nextResponder())) return screen;
    }
    return nullptr;
}

// The same climb, but other controllers on the way are passed over, so the tab is found even when
// another screen lies between it and the row.
KQMyViewController* KQMyLoginCell::myViewController() const {
    for (View* view = superviewPtr(); view; view = view->superviewPtr()) {
        if (auto* tab = dynamic_cast<KQMyViewController*>(view->nextResponder())) return tab;
    }
    return nullptr;
}
