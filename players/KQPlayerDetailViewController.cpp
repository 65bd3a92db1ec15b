/*
 * Shows one team member on a page of rows: avatar, phone, name, shirt number and team, with
 * editing and removal depending on who is looking. The player comes either from the opener or from
 * a request made in viewDidLoad; both ways end in createSubViewsForScrollView, which draws from
 * playerMode_ and teamDict_. A new number travels from the input screen through updatePlayerInfo
 * to the service and reaches the label only once accepted. The opener hears of changes through two
 * callbacks: the number's when the user leaves, the removal's just before the page pops itself.
 */
#include "players/KQPlayerDetailViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "widgets/ToastInfo.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {
const Color kPageColor(238 / 255.0, 238 / 255.0, 238 / 255.0, 1);
const Color kRowColor(235 / 255.0, 235 / 255.0, 235 / 255.0, 1);
const Color kTipColor(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kValueColor(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);
const char* kDetailPageName = "player_info";
const char* kDetailLoadFailed = "球员详情加载失败了\n请点击重试";
const char* kDetailPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
constexpr int kNameTag = 501;
constexpr int kNumberTag = 502;
constexpr int kInputName = 3;
constexpr int kInputNumber = 4;

}  // namespace

std::shared_ptr<Label> KQPlayerDetailViewController::getLabelWithFrame(const Rect& frame, const std::string& tip,
                                                                       const platform::Font& font, Color color) {
    return widgets::makeLabel(frame, tip, font, color);
}

// The arrow is 13 square, 15 from the right edge and centred in the height given: a 50-high row
// puts it at y = 18.5.
std::shared_ptr<ImageView> KQPlayerDetailViewController::getArrowImageWithSuperHeight(double superHeight) {
    const double width = Device::screenSize().width;
    auto arrow = std::make_shared<ImageView>(Rect(width - 15 - 13, (superHeight - 13) / 2, 13, 13));
    arrow->setImage(Image::named("icon_arrow.png"));
    return arrow;
}

// The button takes the row's size, so the row's frame must be set before the call. It goes in at
// index 0, behind the labels, so that its highlighted background does not cover the text.
void KQPlayerDetailViewController::createButtonWithSuperView(const std::shared_ptr<View>& superView, int tag) {
    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    auto tap = std::make_shared<Button>(Rect(0, 0, superView->frame().width(), superView->frame().height()));
    tap->setTag(tag);
    tap->setBackgroundImage(KQUtility::createImageWithColor(Color(240 / 255.0, 240 / 255.0, 240 / 255.0, 1)),
                            ControlStateHighlighted);
    tap->addTarget(
        this,
        [weak, tag](Control*, unsigned) {
            if (auto self = weak.lock()) self->buttonClicked(tag);
        },
        ControlEventTouchUpInside);
    superView->insertSubview(tap, 0);
}

// The page starts as Viewer and without a player: playerMode_ stays null until the request
// answers, so code that runs earlier, such as createNavigationBar, has to check it. The answer
// does not change type_, so no row becomes editable on this route.
std::shared_ptr<KQPlayerDetailViewController> KQPlayerDetailViewController::initWithTeamId(
    const std::string& teamId, const std::string& playerId) {
    auto page = std::make_shared<KQPlayerDetailViewController>();
    page->pushTeamId_ = teamId;
    page->playerId_ = playerId;
    page->type_ = Viewer;
    page->isNeedRequest_ = true;
    return page;
}

// The page shares the opener's player object, so unless a request has replaced it, an accepted
// number also changes the opener's copy. A null player becomes an empty one, which lets the rows
// read playerMode_ without a check.
std::shared_ptr<KQPlayerDetailViewController> KQPlayerDetailViewController::initWithModel(
    const std::shared_ptr<KQPlayerModel>& player, const KQTeamProfileModel& teamDict, int ownerType,
    Callback updatePlayer, Callback delPlayer) {
    auto page = std::make_shared<KQPlayerDetailViewController>();
    page->playerMode_ = player ? player : std::make_shared<KQPlayerModel>();
    page->teamDict_ = teamDict;
    page->type_ = ownerType;
    page->pushTeamId_ = teamDict.teamId();
    page->playerId_ = page->playerMode_->playerId();
    page->teamName_ = teamDict.sentName();
    page->isNeedRequest_ = false;
    page->updatePlayer_ = std::move(updatePlayer);
    page->delPlayerSuccess = std::move(delPlayer);
    return page;
}

// Being the member shown outranks managing the team: a manager looking at their own entry is Self,
// not Manager.
int KQPlayerDetailViewController::roleFor(bool isMe, bool userManagesTeam) {
    if (isMe) return Self;
    return userManagesTeam ? Manager : Viewer;
}

Rect KQPlayerDetailViewController::belowBar() const {
    const auto screen = Device::screenSize();
    return Rect(0, 64, screen.width, screen.height - 64);
}

// Drawing the rows at once works only on the initWithModel route, where playerMode_ is already
// set; an empty team name forces the request even there. The bar is made first, so the back button
// is present while loading and after a failure.
void KQPlayerDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kPageColor);
    createNavigationBar();
    isPlayerUpdated_ = false;
    if (isNeedRequest_ || teamName_.empty()) requestPlayerDetialInfo();
    else createSubViewsForScrollView();
}

// Begin here and end in viewWillDisappear must use the same page name. Opening an input screen
// ends the logged view, and coming back begins a new one.
void KQPlayerDetailViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kDetailPageName);
}

void KQPlayerDetailViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kDetailPageName);
}

void KQPlayerDetailViewController::createNavigationBar() {
    const double width = Device::screenSize().width;
    auto bar = std::make_shared<View>(Rect(0, 0, width, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(bar);

    auto title = std::make_shared<Label>(Rect(60, 20, width - 120, 44));
    title->setText("球员详情");
    title->setTextColor(Color::white());
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);

    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    leftItem_ = std::make_shared<Button>(Rect(0, 20, 44, 44));
    leftItem_->setImage(Image::named("icon_back.png"));
    leftItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonClicked();
        },
        ControlEventTouchUpInside);
    bar->addSubview(leftItem_);

    // Decided on the team known now: a page whose team comes with the
    // player's answer never offers the removal.
    if (teamSaysManager(teamDict_) && playerMode_ && !playerMode_->isMe()) {
        // The team's data and isMe decide on removal; type_ has no part in it and governs only the
        // editable rows.
        deleteButton_ = std::make_shared<Button>(Rect(width - 60, 20, 60, 44));
        deleteButton_->setTitle("删除");
        deleteButton_->setTitleColor(kTipColor);
        deleteButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        deleteButton_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto self = weak.lock()) self->rightButtonClicked();
            },
            ControlEventTouchUpInside);
        bar->addSubview(deleteButton_);
    }
}

void KQPlayerDetailViewController::showError(ErrorType errorType, const std::string& tip) {
    addErrorViewWithType(errorType, view(), belowBar(), 55, false, tip);
    if (errorView) errorView->setBackgroundColor(kPageColor);
}

// Also serves the retry, so an error view left from the last attempt is removed first. The answer
// replaces both playerMode_ and teamDict_ before the rows are drawn from them. A missing player
// becomes an empty model and a missing team an empty profile, so the drawing code never meets a
// null.
void KQPlayerDetailViewController::requestPlayerDetialInfo() {
    removeErrorView();
    addActivityOnSuperView(view(), belowBar());
    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::getTeamPlayerInfo, Json{{"teamId", pushTeamId_}, {"playerId", playerId_}},
        [weak](std::shared_ptr<KQPlayerModel>& model) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (!model) model = std::make_shared<KQPlayerModel>();
            self->playerMode_ = model;
            self->teamDict_ = model->team() ? *model->team() : KQTeamProfileModel();
            self->createSubViewsForScrollView();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (error.cancelled()) return;
            // Service code 503 here means the member was not found in the team, which gets its own
            // view; other errors, except a cancelled request, go to showFailure.
            if (error.serviceCode == "503") self->showError(ErrorType::NoSearchResult, "球队内未找到该球员");
            else self->showFailure(error);
        });
}

void KQPlayerDetailViewController::showFailure(const KQApiError& error) {
    addFailureView(error, view(), belowBar(), 55, false, kDetailLoadFailed, kDetailPoorNetwork);
    if (errorView) errorView->setBackgroundColor(kPageColor);
}

void KQPlayerDetailViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    requestPlayerDetialInfo();
}

// Runs at each build, so the old scroll view is taken off first; otherwise a second answer would
// lay its rows over the first.
void KQPlayerDetailViewController::createScrollView() {
    if (mainScrollView_) mainScrollView_->removeFromSuperview();
    mainScrollView_ = std::make_shared<ScrollView>(belowBar());
    mainScrollView_->showsVerticalScrollIndicator = false;
    mainScrollView_->showsHorizontalScrollIndicator = false;
    view()->addSubview(mainScrollView_);
}

// Needs playerMode_ set. y walks down the page: the avatar row takes 10 to 80, the four rows of 50
// run from 90 to 290, the closing line lies on 289.5 to 290 and the content is 290.5 high. The
// container gets its real height at the end, when y is known.
void KQPlayerDetailViewController::createSubViewsForScrollView() {
    createScrollView();
    const double width = Device::screenSize().width;
    auto container = std::make_shared<View>(Rect(0, 0, width, 0));
    mainScrollView_->addSubview(container);

    // The avatar row.
    double y = 10;
    auto avatarRow = std::make_shared<View>(Rect(0, y, width, 70));
    avatarRow->setBackgroundColor(kRowColor);
    const auto font = KQUtility::fontWithName("PingFangSC-Light", 15);
    avatarRow->addSubview(getLabelWithFrame(Rect(15, 0, 85, 70), "头像", font, kTipColor));
    // A corner radius of 20 on a 40 by 40 image makes a circle, and masksToBounds cuts the picture
    // to it.
    playerIconImageView_ = std::make_shared<ImageView>(Rect(width - 16 - 40, 15, 40, 40));
    playerIconImageView_->layer()->setCornerRadius(20);
    playerIconImageView_->layer()->setMasksToBounds(true);
    playerIconImageView_->layer()->setBorderWidth(0.5);
    playerIconImageView_->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    KQUtility::setImageForImageView(playerIconImageView_, playerMode_->logoUrl(), "球员默认头像_男.png",
                                    "球员默认头像_男.png");
    avatarRow->addSubview(playerIconImageView_);
    avatarRow->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, width, 0.5)));
    avatarRow->addSubview(KQUtility::getLineWithFrame(Rect(0, 69.5, width, 0.5)));
    container->addSubview(avatarRow);
    y += 70 + 10;

    struct RowSpec {
        const char* tip;
        std::string value;
        int tag;
        bool editable;
    };
    // Rows with tag 0 keep no label and get no button. The name opens for any type but Viewer, the
    // number for Manager and Self.
    const RowSpec rows[] = {
        {"手机号码", playerMode_->phoneNumber(), 0, false},
        {"球员姓名", playerMode_->playerName(), kNameTag, type_ != Viewer},
        {"球衣号码", playerMode_->playerNumber(), kNumberTag, type_ == Manager || type_ == Self},
        {"所属球队", teamDict_.sentName(), 0, false},
    };
    for (size_t i = 0; i < 4; ++i) {
        const RowSpec& spec = rows[i];
        auto row = std::make_shared<View>(Rect(0, y, width, 50));
        row->setBackgroundColor(kRowColor);
        row->addSubview(getLabelWithFrame(Rect(15, 0, 85, 50), spec.tip, font, kTipColor));
        // The value ends 38 short of the right edge, clear of the arrow: at a width of 375 it
        // covers 100 to 337, and the arrow starts at 347.
        auto value = getLabelWithFrame(Rect(100, 0, width - 100 - 38, 50), spec.value, font, kValueColor);
        row->addSubview(value);
        if (spec.tag == kNameTag) playerNameLabel_ = value;
        if (spec.tag == kNumberTag) playerNoLabel_ = value;
        row->addSubview(KQUtility::getLineWithFrame(i == 0 ? Rect(0, 0, width, 0.5) : Rect(15, 0, width - 15, 0.5)));
        if (spec.editable) {
            createButtonWithSuperView(row, spec.tag);
            if (spec.tag == kNumberTag) row->addSubview(getArrowImageWithSuperHeight(50));
        }
        container->addSubview(row);
        y += 50;
    }
    container->addSubview(KQUtility::getLineWithFrame(Rect(0, y - 0.5, width, 0.5)));
    container->setFrame(Rect(0, 0, width, y + 0.5));
    mainScrollView_->setContentSize(Size(width, y + 0.5));
}

// Opens the input screen for the tapped row, or missingScreen when no maker is set. Without a
// navigation controller there is nowhere to push, so the tap does nothing.
void KQPlayerDetailViewController::buttonClicked(int tag) {
    auto& maker = KQShellScreens::aliasInput();
    auto* stack = navigationController();
    if (!stack) return;
    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    if (tag == kNameTag) {
        // The name input keeps what it saves to itself; this page shows only
        // what the service holds.
        stack->pushViewController(maker ? maker(playerMode_->playerName(), kInputName, [](int, const std::string&) {})
                                        : KQShellScreens::missingScreen(),
                                  true);
    } else if (tag == kNumberTag) {
        // Only text saved as kInputNumber is sent on, and only while this page still exists, hence
        // the weak reference.
        auto saved = [weak](int inputType, const std::string& text) {
            auto self = weak.lock();
            if (self && inputType == kInputNumber) self->updatePlayerInfo(text);
        };
        stack->pushViewController(
            maker ? maker(playerMode_->playerNumber(), kInputNumber, saved) : KQShellScreens::missingScreen(), true);
    }
}

// The loading view covers only the area below the bar, so the back button has to be switched off
// on its own. Each path that ends a request must call enableUITouchControl, or the user cannot go
// back.
void KQPlayerDetailViewController::disableUITouchControl() {
    if (leftItem_) leftItem_->setEnabled(false);
}

void KQPlayerDetailViewController::enableUITouchControl() {
    if (leftItem_) leftItem_->setEnabled(true);
}

// Label and model stay untouched until the service accepts the number, so a refused one never
// shows on the page. The helper is kept between saves so that a request still running from an
// earlier save can be cancelled first.
void KQPlayerDetailViewController::updatePlayerInfo(const std::string& number) {
    addActivityOnSuperView(view(), belowBar());
    disableUITouchControl();
    if (updateHelper_) updateHelper_->cancelHttp(kqop::updatePlayerInfo);
    else updateHelper_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    Json params = {{"teamId", teamDict_.teamId()},
                   {"playerNum", number},
                   {"userId", KQUtility::userId()},
                   {"playerId", playerMode_->playerId()}};
    updateHelper_->send(
        kqop::updatePlayerInfo, params,
        [weak, number](std::string&) {
            auto self = weak.lock();
            if (!self) return;
            if (self->playerNoLabel_) self->playerNoLabel_->setText(number);
            self->playerMode_->setPlayerNumber(number);
            ToastInfo::showInfo(self->view(), "球员号码更新成功", true, 2);
            // Remembered for leftButtonClicked, which tells the opener on the way out, not at each
            // save.
            self->isPlayerUpdated_ = true;
            self->removeActivityView();
            self->enableUITouchControl();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            // A number already taken: the service says so.
            const bool taken = error.kind == KQErrorKind::Refused && error.serviceCode == "701";
            ToastInfo::showInfo(self->view(), taken ? error.message : "球员号码更新失败", true, 2);
            self->removeActivityView();
            self->enableUITouchControl();
        });
}

void KQPlayerDetailViewController::rightButtonClicked() {
    // The page hears the answer (alertViewClickedButtonAtIndex).
    auto self = std::static_pointer_cast<KQPlayerDetailViewController>(shared_from_this());
    auto alert = AlertView::make("", "确认删除球员“" + playerMode_->playerName() + "”吗？",
                                 std::static_pointer_cast<AlertViewDelegate>(self), "取消", {"确定"});
    alert->show();
}

// Index 0 is the cancel button 取消 and 1 is 确定, the one other button, so only a confirmed removal
// goes on.
void KQPlayerDetailViewController::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    if (buttonIndex == 1) deleteTeamPlayer();
}

// Removes the ids in playerIdsArray_ if there are any, otherwise the member shown: an empty array
// and player id 7 send just 7. The fallback is added to a copy, so playerIdsArray_ itself does not
// change.
void KQPlayerDetailViewController::deleteTeamPlayer() {
    addActivityOnSuperView(view(), belowBar());
    disableUITouchControl();
    if (helper_) helper_->cancelHttp(kqop::deleteTeamPlayer);
    else helper_ = std::make_shared<KQHttpHelper>();
    // An opener that gave no ids removes the member shown.
    std::vector<std::string> ids = playerIdsArray_;
    if (ids.empty() && !playerMode_->playerId().empty()) ids.push_back(playerMode_->playerId());
    std::weak_ptr<KQPlayerDetailViewController> weak = std::static_pointer_cast<KQPlayerDetailViewController>(
        shared_from_this());
    helper_->send(
        kqop::deleteTeamPlayer, Json{{"teamId", teamDict_.teamId()}, {"playerIds", ids}},
        [weak](std::string&) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            self->enableUITouchControl();
            // The notice stays on the stack's view, seen as the page goes.
            auto* stack = self->navigationController();
            // The order matters: the stack was fetched while the page is still on it, the opener
            // hears of the removal before the page goes, and the pop comes last.
            ToastInfo::showInfo(stack ? stack->view() : self->view(), "删除成功", true, 2);
            if (self->delPlayerSuccess) self->delPlayerSuccess(true);
            if (stack) stack->popViewControllerAnimated(true);
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            self->enableUITouchControl();
            if (error.answered()) ToastInfo::showInfo(self->view(), "删除失败", true, 2);
        });
}

// The opener is told once, however many numbers were saved, and only if one was accepted. The call
// comes before the pop, so the opener can refresh before it is seen again.
void KQPlayerDetailViewController::leftButtonClicked() {
    if (updatePlayer_ && isPlayerUpdated_) updatePlayer_(true);
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
