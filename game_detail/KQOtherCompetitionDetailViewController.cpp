/*
 * Shows a game of sport type "other" as one grouped table: time, description, clips and teams in
 * the table's header view, the comment preview in its rows and the venue in its footer. The
 * factory copies clips and comments out of the model, and loading measures the fonts before
 * building the table and its blocks. The header blocks are made from top to bottom, since each is
 * placed by the frame of the one above and returns its height for the total. Unfolding the
 * description walks the same chain of frames again. Taps push other screens, start the clip player
 * or ask o_delegate for the discussion, and the same delegate hears of the table's scrolling.
 */
#include "game_detail/KQOtherCompetitionDetailViewController.h"

#include <algorithm>

#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQOtherCompetitionVideosController.h"
#include "game_detail/KQOtherCompetitonVideoCell.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqdetail::makeLabel;
using kqdetail::makeView;
using kqdetail::rgb;

namespace {

const Color kGrey85 = rgb(85, 85, 85);
const Color kGrey136 = rgb(136, 136, 136);

double screenWidth() { return Device::screenSize().width; }

// Most blocks start with height 0 and get their real height once their content is known. Clipping
// keeps content outside the frame hidden, for instance while the description block is growing or
// shrinking.
std::shared_ptr<View> block(const Rect& frame, double grey) {
    auto view = makeView(frame, rgb(grey, grey, grey));
    view->setClipsToBounds(true);
    return view;
}

std::shared_ptr<ImageView> imageView(const Rect& frame, const std::string& name) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(Image::named(name));
    return view;
}

// The height of `text` wrapped to `width`, so a result above one line's height means more than one
// line.
double textHeight(const Font& font, double width, const std::string& text) {
    return KQUtility::getStringSizeWithTextFont(font, width, text).height;
}

// An exact comparison of the text, so an empty or unlisted code counts as not live. The answer
// decides whether the page gets the comment bar and the inset that makes room for it.
bool isLiveCode(const std::string& code) { return code == "11" || code == "12" || code == "13" || code == "14"; }

}  // namespace

// Creates the page in a shared_ptr, which the later shared_from_this and weak_from_this calls
// depend on. A null game is replaced by an empty model, so the builders read competitionModel
// without a check. Null clips and comments are left out, so the arrays can be used entry by entry.
std::shared_ptr<KQOtherCompetitionDetailViewController>
KQOtherCompetitionDetailViewController::initOtherCompetitionDetailWithCompetitionModel(
    const std::shared_ptr<KQCompetitionModel>& game) {
    auto page = std::make_shared<KQOtherCompetitionDetailViewController>();
    page->competitionModel = game ? game : std::make_shared<KQCompetitionModel>();
    for (const auto& clip : page->competitionModel->videoList())
        if (clip) page->videosArray_.push_back(clip);
    for (const auto& comment : page->competitionModel->comments())
        if (comment) page->commensArray.push_back(comment);
    return page;
}

std::shared_ptr<ScrollView> KQOtherCompetitionDetailViewController::pageScrollView() {
    view();  // the table is built with the view
    return detailTableView_;
}

// Makes a button that calls a method of this page on touch up inside. With `highlight` it turns
// light grey while pressed; controls that lie over a text or on a dark ground pass false.
std::shared_ptr<Button> KQOtherCompetitionDetailViewController::tapButton(
    const Rect& frame, void (KQOtherCompetitionDetailViewController::*action)(), bool highlight) {
    auto button = std::make_shared<Button>(frame);
    if (highlight)
        button->setBackgroundImage(KQUtility::createImageWithColor(rgb(240, 240, 240)), ControlStateHighlighted);
    // A weak reference, because the page owns its views and through them the button: a strong one
    // in the handler would keep the page alive for good. After the page is gone, a tap does
    // nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    button->addTarget(
        this,
        [weak, action](Control*, unsigned) {
            if (auto self = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(weak.lock()))
                ((*self).*action)();
        },
        ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<Label> KQOtherCompetitionDetailViewController::createIntroduceTipTitleLabelWithString(
    const std::string& text, const Rect& frame, const Font& font) {
    return makeLabel(frame, text, font, kGrey136);
}

// ---- Loading ------------------------------------------------------------------------------

void KQOtherCompetitionDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    isDesOpend_ = false;
    // Must be known before createMainTableView, which reads it for the bottom inset and for the
    // comment bar.
    isLiving = isLiveCode(competitionModel->gameMixStatus());
    const double W = screenWidth();
    font_12_ = KQUtility::fontWithName("PingFangSC-Light", 12);
    font_15_ = KQUtility::fontWithName("PingFangSC-Light", 15);
    // The sample text only serves to measure one line in each font. The line heights are used for
    // the fold limit of the description, the venue title and the comment rows.
    size_12_ = KQUtility::getStringSizeWithTextFont(font_12_, W, "比赛时间：");
    size_15_ = KQUtility::getStringSizeWithTextFont(font_15_, W, "比赛时间：");
    view()->setBackgroundColor(rgb(238, 238, 238));
    // Comes last because the builders, and the table's callbacks after them, use the fonts and
    // sizes set above.
    createMainTableView();
}

void KQOtherCompetitionDetailViewController::createMainTableView() {
    const auto screen = Device::screenSize();
    const double top = KQUtility::bgTopWHRatio();
    detailTableView_ = std::make_shared<TableView>(Rect(0, 0, screen.width, screen.height), TableViewStyle::Grouped);
    detailTableView_->setBackgroundColor(Color::clear());
    detailTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The top inset leaves `top` points free above the content, and the bottom one equals the
    // height of the comment bar, present only while the game is live.
    const EdgeInsets insets(top, 0, isLiving ? 50 : 0, 0);
    detailTableView_->setContentInset(insets);
    detailTableView_->setScrollIndicatorInsets(insets);
    // Starts the list at its very top: with an inset of 200 the offset is -200, which puts the
    // first block 200 points below the table's upper edge.
    detailTableView_->setContentOffset(Point(0, -top));
    // The page is cast to each interface separately, since it serves the table as data source and
    // as delegate. shared_from_this requires that a shared_ptr already owns the page.
    auto self = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(shared_from_this());
    detailTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    detailTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(detailTableView_);
    // Header and footer are handed to the table by their builders, so the table has to exist by
    // now.
    createHeaderView();
    createFooterView();
    // Added after the table and therefore drawn above it.
    if (isLiving) createTextField();
}

// ---- Header blocks -------------------------------------------------------------------------

void KQOtherCompetitionDetailViewController::createHeaderView() {
    const double W = screenWidth();
    headerView_ = block(Rect(0, 0, W, 0), 238);
    // Keep this order: the description reads the time block's frame, the clips the description's,
    // and the teams the clips'. A block without content still exists with height 0, so the next
    // one always has a frame to start from.
    const double time = createMatchTime();
    const double des = createMatchDes();
    const double clips = createMatchVideos();
    const double teams = createMatchTeams();
    // The two tens are the gap above the time block and the one above the clips. With no
    // description and no clips but both teams this is 10 + 50 + 0 + 10 + 0 + 180 = 250, the lower
    // edge of the team block.
    headerView_->setFrame(Rect(0, 0, W, 10 + time + des + 10 + clips + teams));
    detailTableView_->setTableHeaderView(headerView_);
}

double KQOtherCompetitionDetailViewController::createMatchTime() {
    const double W = screenWidth();
    matchTimeItem_ = block(Rect(0, 10, W, 50), 230);
    matchTimeItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    matchTimeItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 49.5, W, 0.5)));
    matchTimeItem_->addSubview(createIntroduceTipTitleLabelWithString("比赛时间：", Rect(15, 17, 60, 16.5), font_12_));
    // A fraction of a second after a point is not part of the time.
    const std::string when = KQUtility::getDateStringWithOldDate(kqmodel::cutAtPoint(competitionModel->startTime()),
                                                                 "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日 HH:mm")
                                 .value_or("");
    matchTimeItem_->addSubview(makeLabel(Rect(75, 0, W - 75, 50), when, font_15_, kGrey85));
    headerView_->addSubview(matchTimeItem_);
    return 50;
}

// The height of the whole description, folded or not. The width must stay that of contentLabel_,
// the screen less 15 on both sides, or folding is decided on a wrong number of lines.
double KQOtherCompetitionDetailViewController::descriptionHeight() const {
    return textHeight(font_15_, screenWidth() - 30, competitionModel->remark());
}

// Without a description it returns 0 and leaves contentLabel_ unset, which showAllContent checks.
// Otherwise it shows at most three lines, and only a longer text gets the button that unfolds it.
double KQOtherCompetitionDetailViewController::createMatchDes() {
    const double W = screenWidth();
    matchDesItem_ = block(Rect(0, matchTimeItem_->frame().maxY(), W, 0), 235);
    headerView_->addSubview(matchDesItem_);
    const std::string& remark = competitionModel->remark();
    if (remark.empty()) return 0;
    matchDesItem_->addSubview(createIntroduceTipTitleLabelWithString("比赛简介", Rect(15, 15, 80, 16.5), font_12_));
    const double t = descriptionHeight(), L = size_15_.height;
    // With a line height of 21, a text of 105 points is cut to 63 and one of 42 is shown whole.
    contentLabel_ = makeLabel(Rect(15, 39, W - 30, std::min(t, 3 * L)), remark, font_15_, kGrey85);
    // No limit on lines: the frame alone folds the text, so unfolding only has to change the
    // label's height.
    contentLabel_->setNumberOfLines(0);
    matchDesItem_->addSubview(contentLabel_);
    // Ten points follow a short text, while a folded one is followed by the 30-point button
    // instead. For the 63-point label the lower edge is 39 + 63 = 102, so the block is 132 high.
    double D = contentLabel_->frame().maxY() + 10;
    if (t > 3 * L) {
        showAllButton_ = tapButton(Rect(0, contentLabel_->frame().maxY(), W, 30),
                                   &KQOtherCompetitionDetailViewController::showAllContent, false);
        showAllButton_->setImage(Image::named("向下箭头.png"));
        showAllButton_->setImageEdgeInsets(EdgeInsets(3, 0, 0, 0));
        showAllButton_->accessibilityLabel = "展开简介";
        matchDesItem_->addSubview(showAllButton_);
        D = contentLabel_->frame().maxY() + 30;
    }
    // Half a point above the block's lower edge, so that the clipping block does not cut the line
    // off.
    desLineView = KQUtility::getLineWithFrame(Rect(0, D - 0.5, W, 0.5));
    matchDesItem_->addSubview(desLineView);
    matchDesItem_->setFrame(Rect(0, matchDesItem_->frame().y(), W, D));
    return D;
}

// Builds the title bar, which opens the full list, and the sideways strip of clips beneath it.
// Without clips the block stays 0 high, though the 10-point gap above it remains and is counted in
// createHeaderView.
double KQOtherCompetitionDetailViewController::createMatchVideos() {
    const double W = screenWidth(), s = W / 375;
    matchVideoItem_ = block(Rect(0, matchDesItem_->frame().maxY() + 10, W, 0), 238);
    headerView_->addSubview(matchVideoItem_);
    if (videosArray_.empty()) return 0;
    matchVideoItem_->addSubview(makeView(Rect(0, 0, W, 30), rgb(230, 230, 230)));
    auto open = tapButton(Rect(0, 0, W, 30), &KQOtherCompetitionDetailViewController::showCompetitionVideoList);
    open->accessibilityLabel = "全部视频";
    matchVideoItem_->addSubview(open);
    matchVideoItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    matchVideoItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, W, 0.5)));
    matchVideoItem_->addSubview(createIntroduceTipTitleLabelWithString("视频", Rect(15, 0, 80, 30), font_12_));
    auto arrow = imageView(Rect(W - 27, 9, 12, 12), "icon_arrow.png");
    matchVideoItem_->addSubview(arrow);
    const std::string& total = competitionModel->videoCount();
    // The number comes from the model's own count, not from the length of the strip. "12" shows as
    // "12个"; an empty text or "0" parses to 0 and leaves the label blank.
    auto count = createIntroduceTipTitleLabelWithString(std::atoll(total.c_str()) > 0 ? total + "个" : std::string(),
                                                        Rect(arrow->frame().x() - 80, 0, 72.5, 30), font_12_);
    count->setTextAlignment(TextAlignment::Right);
    matchVideoItem_->addSubview(count);

    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->sectionInset = EdgeInsets(0, 10, 0, 10);
    layout->minimumLineSpacing = 0;
    // Sizes scale with the screen width; at 375 points a tile is 160 by 152. The strip has the
    // same height as a tile, so the clips stand in a single row.
    layout->itemSize = Size(150 * s + 10, 84 * s + 68);
    videoStrip_ = std::make_shared<CollectionView>(Rect(0, 30, W, 84 * s + 68), layout);
    videoStrip_->setBackgroundColor(rgb(235, 235, 235));
    videoStrip_->showsHorizontalScrollIndicator = false;
    auto self = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(shared_from_this());
    videoStrip_->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
    videoStrip_->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
    // The name under which cellForItemAtIndexPath asks for its tiles; the two must stay equal.
    videoStrip_->registerCellClass<KQOtherCompetitonVideoCell>("videoItem");
    matchVideoItem_->addSubview(videoStrip_);
    matchVideoItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, videoStrip_->frame().maxY() - 0.5, W, 0.5)));
    // At 375 points: 30 for the title bar, 152 for the strip and 10 below it, 192 in total.
    const double V = videoStrip_->frame().maxY() + 10;
    matchVideoItem_->setFrame(Rect(0, matchVideoItem_->frame().y(), W, V));
    return V;
}

double KQOtherCompetitionDetailViewController::createMatchTeams() {
    const double W = screenWidth();
    matchTeamItem_ = block(Rect(0, matchVideoItem_->frame().maxY(), W, 0), 238);
    headerView_->addSubview(matchTeamItem_);
    const auto& home = competitionModel->homeTeam();
    const auto& guest = competitionModel->guestTeam();
    // Both teams must be there with an id, otherwise the whole block is left out, not just one
    // row.
    if (!home || !guest || home->teamId().empty() || guest->teamId().empty()) return 0;
    matchTeamItem_->addSubview(makeView(Rect(0, 0, W, 30), rgb(230, 230, 230)));
    matchTeamItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    matchTeamItem_->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, W, 0.5)));
    matchTeamItem_->addSubview(createIntroduceTipTitleLabelWithString("球队介绍", Rect(15, 0, 80, 30), font_12_));
    matchTeamItem_->addSubview(getTeamCellWith(home, true, 30));
    matchTeamItem_->addSubview(getTeamCellWith(guest, false, 100));
    matchTeamItem_->setFrame(Rect(0, matchTeamItem_->frame().y(), W, 180));
    // The title takes 30 and the two rows 70 each, at 30 and 100; the last 10 points are left as
    // space.
    return 180;
}

std::shared_ptr<View> KQOtherCompetitionDetailViewController::getTeamCellWith(
    const std::shared_ptr<KQTeamProfileModel>& team, bool isHost, double y) {
    const double W = screenWidth();
    // With gameModel "1" the row is display only: button, player count and arrow are all dropped
    // together.
    const bool tappable = competitionModel->gameModel() != "1";
    auto row = makeView(Rect(0, y, W, 70), rgb(235, 235, 235));
    if (tappable) {
        auto button = tapButton(Rect(0, 0, W, 70),
                                isHost ? &KQOtherCompetitionDetailViewController::pushToHostTeamDetail
                                       : &KQOtherCompetitionDetailViewController::pushToGuestTeamDetail);
        button->accessibilityLabel = team->teamName();
        row->addSubview(button);
    }
    auto logo = std::make_shared<ImageView>(Rect(15, 15, 40, 40));
    logo->layer()->setCornerRadius(20);
    logo->layer()->setBorderWidth(1);
    logo->layer()->setBorderColor(rgb(211, 211, 211, 0.2));
    logo->setClipsToBounds(true);
    const std::string& url = team->logoUrl();
    // Only a web address is passed on as the logo; anything else is replaced by an empty address,
    // and isHost tells the helper which side the team is on.
    KQUtility::setTeamIconImage(logo, kqdetail::isWebAddress(url) ? url : std::string(), false, isHost, false);
    row->addSubview(logo);
    const double nameX = logo->frame().maxX() + 15;
    // The name starts at 15 + 40 + 15 = 70 and may take W - 130, so it ends at W - 60, exactly
    // where the player count begins.
    row->addSubview(makeLabel(Rect(nameX, 0, W - 130, 70),
                              KQUtility::getStringWithWidth(W - 130, team->teamName(), font_15_), font_15_, kGrey85));
    if (tappable && !team->playerCount().empty()) {
        row->addSubview(makeLabel(Rect(W - 60, 27, 27, 16.5), team->playerCount() + "人", font_12_, kGrey136));
    }
    row->addSubview(KQUtility::getLineWithFrame(Rect(0, 69.5, W, 0.5)));
    if (tappable) row->addSubview(imageView(Rect(W - 27, 29, 12, 12), "icon_arrow.png"));
    return row;
}

// ---- Footer: the venue ---------------------------------------------------------------------

void KQOtherCompetitionDetailViewController::createFooterView() {
    // The frame gets its height before the footer is handed to the table, so the table is given
    // the final size: 198 with a venue, 0 without.
    const double W = screenWidth();
    footerView_ = block(Rect(0, 0, W, 0), 238);
    const double h = createMatchStadium();
    footerView_->setFrame(Rect(0, 0, W, h));
    detailTableView_->setTableFooterView(footerView_);
}

double KQOtherCompetitionDetailViewController::createMatchStadium() {
    const double W = screenWidth();
    const auto& venue = competitionModel->stadiumInfo();
    // The content takes 138 of the 198 points; the remaining 60 are free space at the end of the
    // page.
    matchStadiumItem_ = block(Rect(0, 0, W, venue ? 198 : 0), 238);
    footerView_->addSubview(matchStadiumItem_);
    if (!venue) return 0;
    auto content = makeView(Rect(0, 0, W, 138), rgb(235, 235, 235));
    matchStadiumItem_->addSubview(content);
    // Without an id there is no venue page to open, so the button and the arrow are left out, and
    // the text column may use the arrow's space.
    const bool hasId = !venue->stadiumId().empty();
    if (hasId) {
        auto button = tapButton(Rect(0, 0, W, 138), &KQOtherCompetitionDetailViewController::pushToStadiumDetail);
        button->accessibilityLabel = venue->stadiumName();
        content->addSubview(button);
    }
    content->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    content->addSubview(KQUtility::getLineWithFrame(Rect(0, 137.5, W, 0.5)));
    content->addSubview(
        createIntroduceTipTitleLabelWithString("场馆信息", Rect(15, 15, 80, size_12_.height), font_12_));
    auto picture = std::make_shared<ImageView>(Rect(15, 39, 150, 84));
    picture->setContentMode(ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    const std::string& images = venue->images();
    // The bundled picture is set directly when the address is empty or not a web address, so no
    // loading is started for it.
    if (images.empty() || !kqdetail::isWebAddress(images)) {
        picture->setImage(Image::named("pic_场馆默认图片"));
    } else {
        KQUtility::setImageForImageView(picture, images, "pic_场馆默认图片", "pic_场馆默认图片");
    }
    content->addSubview(picture);
    // The texts start at 15 + 150 + 15 = 180. At 375 points they are 150 wide beside the arrow,
    // which begins at 348, and 180 wide without it.
    const double C = hasId ? W - 15 - 150 - 15 - 45 : W - 15 - 150 - 15 - 15;
    const double S = textHeight(font_15_, C, "标准球场"), N = textHeight(font_15_, C, venue->stadiumName());
    // One sample line gives the limit of two lines. With 21 points a line, a name needing 63 gets
    // 42 and ends at 81, above the address at 85.
    auto name = makeLabel(Rect(180, 39, C, N <= 2 * S ? N : 2 * S), venue->stadiumName(), font_15_, kGrey85);
    name->setNumberOfLines(2);
    content->addSubview(name);
    content->addSubview(makeLabel(Rect(180, 85, C, 16.5), venue->address(), font_12_, kGrey136));
    if (!venue->receiverPhone().empty())
        content->addSubview(makeLabel(Rect(180, 106.5, C, 16.5), venue->receiverPhone(), font_12_, kGrey136));
    // The badge belongs to a venue with a business entry that reports isReadyLive; null entries
    // are passed over.
    for (const auto& entry : venue->businessList())
        if (entry && entry->isReadyLive()) picture->addSubview(imageView(Rect(5, 0, 23, 22), "场馆logo.png"));
    if (hasId) content->addSubview(imageView(Rect(W - 27, 43, 12, 12), "icon_arrow.png"));
    return 198;
}

// ---- Opening and folding the description ----------------------------------------------------

void KQOtherCompetitionDetailViewController::showAllContent() {
    // Switches the description between three lines and its full text. The label changes first,
    // then reloadViewsFrame moves everything below it in an animation, and the state and arrow
    // change when that has finished.
    if (!contentLabel_) return;
    const double t = descriptionHeight();
    Rect frame = contentLabel_->frame();
    // isDesOpend_ still holds the state before the tap, so true means fold. With 21-point lines
    // and a 105-point text, the height goes from 63 to 105 and back.
    frame.size.height = isDesOpend_ ? 3 * size_15_.height : t;
    contentLabel_->setFrame(frame);
    const bool opening = !isDesOpend_;
    std::weak_ptr<ViewController> weak = weak_from_this();
    View::animate(
        0.25,
        [weak] {
            if (auto s = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(weak.lock()))
                s->reloadViewsFrame();
        },
        [weak, opening](bool) {
            auto s = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(weak.lock());
            if (!s) return;
            // Set from the value captured at the tap, not by inverting the flag. A second tap
            // during the 0.25 s therefore heads for the same state again instead of leaving flag
            // and frames apart.
            s->isDesOpend_ = opening;
            if (s->showAllButton_) s->showAllButton_->setImage(Image::named(opening ? "向上箭头.png" : "向下箭头.png"));
        });
}

// Places everything below the description anew, starting from the label's current lower edge. It
// needs contentLabel_, so the label must exist and already have its new height. The steps run
// downwards because each reads a frame set by the one before.
void KQOtherCompetitionDetailViewController::reloadViewsFrame() {
    auto move = [](const std::shared_ptr<View>& view, double y) {
        Rect f = view->frame();
        f.origin.y = y;
        view->setFrame(f);
    };
    const double bottom = contentLabel_->frame().maxY();
    if (showAllButton_) move(showAllButton_, bottom);
    Rect des = matchDesItem_->frame();
    // The 30 points are the height of the button under the text. A label opened to 105 ends at
    // 144, which makes the block 174 high and puts its closing line at 173.5.
    des.size.height = bottom + 30;
    matchDesItem_->setFrame(des);
    if (desLineView && showAllButton_) move(desLineView, showAllButton_->frame().maxY() - 0.5);
    // The same 10-point gap as in createMatchVideos; the two have to agree, or the blocks jump
    // when the description is first opened.
    move(matchVideoItem_, matchDesItem_->frame().maxY() + 10);
    move(matchTeamItem_, matchVideoItem_->frame().maxY());
    Rect header = headerView_->frame();
    header.size.height = matchTeamItem_->frame().maxY();
    headerView_->setFrame(header);
    // Handing the header over again makes the table take its new height and move the rows below
    // it.
    detailTableView_->setTableHeaderView(headerView_);
}

// ---- Opening other screens --------------------------------------------------------------------

void KQOtherCompetitionDetailViewController::push(const std::shared_ptr<ViewController>& screen) {
    // Looks for a navigation controller in three places: the one the host belongs to, the host
    // itself if it is one, and finally the page's own. With none of them, or with a null screen,
    // nothing happens.
    auto host = KQUtility::getSuperViewControllerFrom(shared_from_this());
    NavigationController* nav = host ? host->navigationController() : nullptr;
    if (!nav) nav = dynamic_cast<NavigationController*>(host.get());
    if (!nav) nav = navigationController();
    if (nav && screen) nav->pushViewController(screen, true);
}

void KQOtherCompetitionDetailViewController::showCompetitionVideoList() {
    push(KQOtherCompetitionVideosController::initWithCompetitionId(competitionModel->gameId()));
}

void KQOtherCompetitionDetailViewController::pushToHostTeamDetail() {
    if (competitionModel->homeTeam()) pushToTeamDetailWithTeamId(competitionModel->homeTeam()->teamId());
}

void KQOtherCompetitionDetailViewController::pushToGuestTeamDetail() {
    if (competitionModel->guestTeam()) pushToTeamDetailWithTeamId(competitionModel->guestTeam()->teamId());
}

void KQOtherCompetitionDetailViewController::pushToTeamDetailWithTeamId(const std::string& teamId) {
    auto& maker = KQShellScreens::teamDetail();
    push(maker ? maker(teamId, false) : KQShellScreens::missingScreen());
}

void KQOtherCompetitionDetailViewController::pushToStadiumDetail() {
    const auto& venue = competitionModel->stadiumInfo();
    // The venue is read from the model again at the tap, so its presence is checked here as well.
    if (!venue) return;
    auto& maker = KQShellScreens::stadiumDetail();
    push(maker ? maker(venue, venue->stadiumId(), venue->stadiumName()) : KQShellScreens::missingScreen());
}

void KQOtherCompetitionDetailViewController::showAllCommensList() {
    // The page does not open the discussion itself but asks its delegate to slide there; the
    // argument says whether the keyboard comes up, false here and true in startInput. If the
    // delegate no longer exists, the tap has no effect.
    if (auto listener = o_delegate.lock()) listener->slideToHotLineShowKeyBoard(false);
}

void KQOtherCompetitionDetailViewController::startInput() {
    if (auto listener = o_delegate.lock()) listener->slideToHotLineShowKeyBoard(true);
}

// ---- Scrolling ----------------------------------------------------------------------------------

void KQOtherCompetitionDetailViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // The clip strip has this page as its delegate too. Only the table's offsets may go on to the
    // listener; sideways movement of the strip would be mistaken for scrolling of the page.
    if (!detailTableView_ || scrollView != detailTableView_.get()) return;
    if (auto listener = o_delegate.lock())
        listener->competitionTableViewScrollWithContentOffSet(scrollView->contentOffset());
}

// ---- The clip strip ---------------------------------------------------------------------------------

int KQOtherCompetitionDetailViewController::numberOfItemsInSection(CollectionView*, int) {
    return static_cast<int>(videosArray_.size());
}

std::shared_ptr<CollectionViewCell> KQOtherCompetitionDetailViewController::cellForItemAtIndexPath(
    CollectionView* cv, const IndexPath& ip) {
    auto cell = cv->dequeueReusableCell("videoItem", ip);
    auto tile = std::dynamic_pointer_cast<KQOtherCompetitonVideoCell>(cell);
    const size_t i = static_cast<size_t>(ip.item());
    // A tile is filled only if it has the expected class and the index is inside the array;
    // otherwise the cell is returned as dequeued.
    if (tile && i < videosArray_.size()) tile->createItemWithLeftModel(videosArray_[i]);
    return cell;
}

// Remembers the tapped clip and leaves the start to the callback of the network check, which opens
// the player or, with an empty player slot, the missingScreen page.
void KQOtherCompetitionDetailViewController::didSelectItemAtIndexPath(CollectionView*, const IndexPath& ip) {
    const size_t i = static_cast<size_t>(ip.item());
    if (i >= videosArray_.size()) return;
    // Sent before the check, so listeners hear it whether or not a player opens afterwards.
    NotificationCenter::defaultCenter().post("DONOTROTATE", nullptr);
    currentVideoModel_ = videosArray_[i];
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Kept in a member so that the checker outlives this method. The callback holds the page
    // weakly and takes the clip from currentVideoModel_, which means the one tapped last.
    checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weak] {
        auto s = std::static_pointer_cast<KQOtherCompetitionDetailViewController>(weak.lock());
        if (!s) return;
        auto host = KQUtility::getSuperViewControllerFrom(s);
        // Without a host found above it, the page itself presents the player.
        if (!host) host = s;
        auto& maker = KQShellScreens::clipPlayer();
        if (!maker) {
            s->push(KQShellScreens::missingScreen());
            return;
        }
        auto player = maker(s->currentVideoModel_, s->competitionModel->gameId());
        KQShellScreens::presentReplayPlayer(host, player);
    });
}
