/*
 * Runs the personal tab: a fixed title bar, a header rebuilt on every refresh, and below it a
 * record table for a logged-in user or four login buttons for a guest. Every refresh goes through
 * refreshVc, which reads the login state and hands over to layoutUI. The rows are drawn from
 * currentSportModel_, the record KQUtility keeps for the current sport, so that model must be set
 * before a refresh. Answers from the service arrive later and find their icons by tag, since the
 * header may have been rebuilt in the meantime.
 */
#include "personal/KQMyViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "personal/KQAllCollectViewController.h"
#include "personal/KQMyLoginCell.h"
#include "personal/KQMyMessageViewController.h"
#include "personal/KQSetViewController.h"
#include "personal/KQSportSelectButton.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellTexts.h"
#include "widgets/KQImageView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {

const Color kMyGrey136 = Color::rgb(136, 136, 136);

double myScreenW() { return Device::screenSize().width; }
double myScreenH() { return Device::screenSize().height; }

// Any sport but the two ball sports falls back to the record for "other", the same split the strip
// picture and the table's sections use.
std::shared_ptr<KQPlayerRecordIndexModel> keptRecord(const std::string& sportType) {
    if (sportType == "basketball") return KQUtility::getBasketballIndexModel();
    if (sportType == "football") return KQUtility::getFootballIndexModel();
    return KQUtility::getOtherIndexModel();
}

std::string stripPicture(const std::string& sportType) {
    if (sportType == "basketball") return "pic_bg_basketball.png";
    if (sportType == "football") return "pic_bg_football.png";
    return "球场背景.png";
}

// A count is zero when missing, the number 0 or the text "0".
bool isZero(const Json& count) { return KQMyLoginCell::countOf(count) == 0; }

bool isBallSport(const std::string& sportType) { return sportType == "basketball" || sportType == "football"; }

}  // namespace

std::shared_ptr<KQMyViewController> KQMyViewController::init() {
    auto tab = std::make_shared<KQMyViewController>();
    tab->canShowNoNetAlert = true;
    return tab;
}

// shared_from_this needs an existing shared_ptr owner, which init provides; do not call this from
// a constructor or destructor.
std::shared_ptr<KQMyViewController> KQMyViewController::self() {
    return std::static_pointer_cast<KQMyViewController>(shared_from_this());
}

// The header's height below the 64-point title bar, as a share of the screen. A height of 667
// gives 667 * 0.35 - 64 = 169.45; the 480 and 568 screens take a larger share, giving 152 and
// 157.52, so that the avatar and the three buttons still fit.
double KQMyViewController::topViewHeight(double h) {
    double factor = 0.35;
    if (h == 480) factor = 0.45;
    else if (h == 568) factor = 0.39;
    return h * factor - 64;
}

// ---- Life cycle ---------------------------------------------------------------------------------

void KQMyViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    bgImageView_ = std::make_shared<ImageView>(Rect(0, 0, myScreenW(), myScreenH()));
    bgImageView_->setImage(Image::named("bg.png"));
    view()->addSubview(bgImageView_);
    // Only the background and the title bar are built here. The header and the table wait for
    // viewWillAppear, which works out the height they are placed by.
    constructTitleInterface();
}

void KQMyViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // The height and the video flag come first because the reload below lays out the header with
    // them.
    TopViewHeight_ = topViewHeight(myScreenH());
    hasVideo_ = KQUtility::hasUserCachedVideo();
    std::weak_ptr<KQMyViewController> weak = self();
    // The tab is drawn twice: at once from the kept record, by the reload below, and again when
    // the request calls back with the record refreshed. The weak pointer lets the tab go away
    // while the request is running.
    KQUtility::getPlayerRecordIndexRequest(KQUtility::getCurrentSportType(), [weak] {
        if (auto tab = weak.lock()) tab->reloadMyViewController();
    });
    reloadMyViewController();
    checkIsfavorite();
}

void KQMyViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("my");
}

// The sport menu is a subview of the window and not of this screen, so it would stay on top of the
// next screen if it were not taken down here.
void KQMyViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // The menu leaves the window; the reference stays until the next tap.
    if (sportSelectView_) sportSelectView_->removeFromSuperview();
    if (sportSelectButton_) sportSelectButton_->setArrow("arrow_downward.png");
}

void KQMyViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("my");
}

// ---- Refresh ------------------------------------------------------------------------------------

void KQMyViewController::reloadMyViewController() {
    const std::string sport = KQUtility::getCurrentSportType();
    // The button exists only once the title bar has been built, hence the test. Its text is set
    // from the stored sport, which may have changed while the tab was hidden.
    if (sportSelectButton_) {
        sportSelectButton_->setArrow("arrow_downward.png");
        sportSelectButton_->nameLabel()->setText(KQSportSelectButton::sportName(sport));
    }
    // The record must be replaced before refreshVc, because the reloaded rows and their heights
    // read currentSportModel_.
    currentSportModel_ = keptRecord(sport);
    refreshVc();
}

void KQMyViewController::refreshVc() {
    if (auto visit = KQUtility::stringFromDate(wallNow(), "yyyy-MM-dd HH:mm:ss"))
        UserDefaults::standard().setString("VISITTIME", *visit);
    if (auto app = AppDelegate::shared()) app->hideReddot();
    isLogin_ = KQUtility::isLogined().value_or("") == "1";
    middleTextArray_ = {"我的战绩", "我的比赛", "我的球队", "我的视频"};

    // The header and the guest buttons are thrown away and built anew, as their contents depend on
    // login and sport. Clearing buttonsBGView_ is what makes layoutUI create the four buttons
    // again.
    if (topImageView_) topImageView_->removeFromSuperview();
    if (buttonsBGView_) buttonsBGView_->removeFromSuperview();
    buttonsBGView_.reset();

    const double W = myScreenW();
    topImageView_ = std::make_shared<View>(Rect(0, 64, W, TopViewHeight_));
    topImageView_->setBackgroundColor(Color(0, 0, 0, 0.2));
    auto strip = std::make_shared<ImageView>(Rect(0, TopViewHeight_ - 50, W, 50));
    strip->setImage(Image::named(stripPicture(KQUtility::getCurrentSportType())));
    topImageView_->addSubview(strip);
    view()->addSubview(topImageView_);

    // The table outlives refreshes and is only reloaded; it is created at the first refresh with a
    // login and dropped at the first one without, so a guest never has a table.
    if (isLogin_) {
        if (userTableView_) userTableView_->reloadData();
        else createTableView();
    } else if (userTableView_) {
        userTableView_->removeFromSuperview();
        userTableView_.reset();
    }
    layoutUI();
}

void KQMyViewController::layoutUI() {
    topImageView_->setUserInteractionEnabled(true);
    if (isLogin_) {
        createLoginUserInfo();
        if (buttonsBGView_) buttonsBGView_->removeFromSuperview();
    } else {
        createNologinTopView();
        if (!buttonsBGView_ || buttonsBGView_->subviews().empty()) createFourButtons();
    }
    // Both kinds of user get the three middle buttons, added last so that they lie above the
    // header's other views.
    createMiddleView();
}

// ---- Title bar ------------------------------------------------------------------------------------

void KQMyViewController::constructTitleInterface() {
    const double W = myScreenW();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, W, 64));
    titleBgView_->setBackgroundColor(Color(0, 0, 0, 0.2));
    view()->addSubview(titleBgView_);
    titleLabel_ = std::make_shared<Label>(Rect(0, 20, W, 44));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setText(KQShellTexts::localized("KQ_My_title"));
    titleBgView_->addSubview(titleLabel_);

    // The controls are owned by the tab's own views, so their actions hold the tab weakly; a
    // strong pointer would form a cycle.
    std::weak_ptr<KQMyViewController> weak = self();
    // The button reaches 10 points below the bar, which puts its centre at 10 + 32 = 42, the same
    // as the title's 20 + 22.
    rightItem_ = std::make_shared<Button>(Rect(W - 50, 10, 44, 64));
    rightItem_->setImage(Image::named("S-设置.png"));
    rightItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->rightButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(rightItem_);

    sportSelectButton_ = KQSportSelectButton::initWithSportType(KQUtility::getCurrentSportType());
    sportSelectButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->showSportSelctView();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(sportSelectButton_);
}

// ---- Header -----------------------------------------------------------------------------------------

void KQMyViewController::createNologinTopView() {
    // Screens narrower than 375 get a smaller avatar and margin. At 375 the avatar is 70 wide at x
    // 152.5 and the login button starts at 70 + 10 + 5 = 85. createLoginUserInfo uses the same
    // sizes, so change both together.
    const double W = myScreenW();
    const double s = W < 375 ? 60 : 70;
    const double m = W < 375 ? 6 : 10;
    auto avatar = KQImageView::initWithFrame(Rect((W - s) / 2, m, s, s), 2, Color::rgb(155, 155, 155));
    avatar->imageView()->setImage(Image::named("游客默认头像_男.png"));
    topImageView_->addSubview(avatar);

    auto login = std::make_shared<Button>(Rect((W - 80) / 2, s + m + 5, 80, 15));
    login->setTitle("登录/注册");
    login->setTitleColor(kMyGrey136);
    login->titleLabel()->setFont(Font::systemFont(12));
    login->setBackgroundColor(Color::clear());
    std::weak_ptr<KQMyViewController> weak = self();
    login->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->presentLogin();
        },
        ControlEventTouchUpInside);
    topImageView_->addSubview(login);
}

void KQMyViewController::createLoginUserInfo() {
    const double W = myScreenW();
    const double s = W < 375 ? 60 : 70;
    const double m = W < 375 ? 6 : 10;
    std::weak_ptr<KQMyViewController> weak = self();
    // One action serves the avatar, the name and the 90-point strip across the header, so a tap on
    // any of them opens the profile.
    auto openProfile = [weak](Control*, unsigned) {
        if (auto tab = weak.lock()) tab->goUserInfo();
    };
    const KQUserInfoModel profile = KQUtility::user();

    userImageView_ = KQImageView::initWithFrame(Rect((W - s) / 2, m, s, s), 2, Color::rgb(211, 211, 211, 0.1));
    std::shared_ptr<Image> photo;
    if (auto bytes = KQUtility::photoData()) photo = Image::withData(*bytes);
    // Reached both when no photo is stored and when the stored bytes give no image; the default
    // picture depends on whether the user is a player.
    if (!photo) {
        photo = Image::named(profile.isPlayer() ? "球员默认头像_男.png" : "游客默认头像_男.png");
    }
    userImageView_->imageView()->setImage(photo);
    auto avatarControl = std::make_shared<Button>(Rect(0, 0, s, s));
    avatarControl->addTarget(this, openProfile, ControlEventTouchUpInside);
    userImageView_->addSubview(avatarControl);
    topImageView_->addSubview(userImageView_);

    const std::string& alias = profile.alias();
    auto name = std::make_shared<Button>(Rect((W - s) / 2, s + m + 5, s, 20));
    name->setTitle(alias);
    name->titleLabel()->setFont(Font::systemFont(12));
    name->setTitleColor(Color::white());
    name->setBackgroundColor(Color(0, 0, 0, 0.5));
    name->layer()->setCornerRadius(10);
    const double t = KQUtility::getStringSizeWithTextFont(Font::systemFont(12), W - 100, alias).width;
    // The name button is as wide as the avatar unless the text needs more. With an avatar of 70 at
    // width 375, a text 90 wide gives 80 > 70, so the button becomes 100 wide at x 137.5, still
    // centred.
    if (t - 10 > s) name->setFrame(Rect((W - t - 10) / 2, s + m + 5, t + 10, 20));
    name->addTarget(this, openProfile, ControlEventTouchUpInside);
    topImageView_->addSubview(name);

    auto strip = std::make_shared<Button>(Rect(0, 0, W, 90));
    strip->addTarget(this, openProfile, ControlEventTouchUpInside);
    topImageView_->addSubview(strip);

    // The shadow lies just below the header's own bounds, over the top of the table. Its tag is
    // how scrollViewDidScroll finds it; the guest header has none.
    auto shadow = std::make_shared<ImageView>(Rect(0, TopViewHeight_, W, 3));
    shadow->setImage(Image::named("bg_主导航阴影.png"));
    shadow->setTag(kShadowTag);
    topImageView_->addSubview(shadow);
}

void KQMyViewController::createFourButtons() {
    const double W = myScreenW();
    const double H = myScreenH();
    // Two rows of 0.18 of the screen height fill the 0.36 of the panel. The panel starts at
    // TopViewHeight_ + 74, which leaves 10 points below the header, as that ends at TopViewHeight_
    // + 64.
    const double rowH = 0.18 * H;
    buttonsBGView_ = std::make_shared<View>(Rect(0, TopViewHeight_ + 74, W, 0.36 * H));
    buttonsBGView_->setBackgroundColor(Color(0, 0, 0, 0.2));
    buttonsBGView_->setUserInteractionEnabled(true);
    view()->addSubview(buttonsBGView_);
    static const char* icons[4] = {"我的-我的战绩.png", "我的-我的比赛.png", "我的-我的球队.png", "我的-我的视频.png"};
    std::weak_ptr<KQMyViewController> weak = self();
    for (int i = 0; i < 4; ++i) {
        // Index to grid: 0 and 1 fill the upper row, 2 and 3 the lower, so i = 3 gives row 1,
        // column 1. The titles come from middleTextArray_, which refreshVc fills before this runs.
        const int row = i / 2;
        const int column = i % 2;
        auto button = std::make_shared<Button>(Rect(column * W / 2, row * rowH, W / 2, rowH));
        button->setTag(100 + i);
        button->setTitle(middleTextArray_[i]);
        button->setTitleColor(kMyGrey136);
        button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        // The negative bottom inset moves the centred title down, clear of the icon above it.
        button->setTitleEdgeInsets(EdgeInsets(0, 0, -0.045 * H, 0));
        auto icon = std::make_shared<ImageView>(Rect((W / 2 - 25) / 2, 0.2 * rowH, 25, 25));
        icon->setImage(Image::named(icons[i]));
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        button->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto tab = weak.lock()) tab->presentLogin();
            },
            ControlEventTouchUpInside);
        buttonsBGView_->addSubview(button);
    }
    auto line = [&](const Rect& frame) {
        auto v = std::make_shared<View>(frame);
        v->setBackgroundColor(Color(1, 1, 1, 0.1));
        buttonsBGView_->addSubview(v);
    };
    line(Rect(0, rowH, W, 0.5));
    line(Rect(W / 2, 0, 0.5, 0.36 * H));
}

void KQMyViewController::createMiddleView() {
    const double W = myScreenW();
    // Each 48-point button is centred in a third of the width. At 375, g is 38.5 and the step is
    // 48 + 77 = 125, so x is 38.5, 163.5 and 288.5, with 38.5 left on the right.
    const double g = (W - 144) / 6;
    // The offset and the icon size go together so that the titles end 10 points above the header's
    // bottom on either kind of screen: -55 + 25 + 5 + 15 = -10 and -50 + 20 + 5 + 15 = -10.
    const double y = W >= 375 ? TopViewHeight_ - 55 : TopViewHeight_ - 50;
    const double c = W < 375 ? 20 : 25;
    static const char* titles[3] = {"消息", "本地视频", "我的收藏"};
    const std::string icons[3] = {
        "message_off.png",
        isLogin_ && hasVideo_ ? "我的-本地视频1.png" : "我的-本地视频2.png",
        isLogin_ && hasFavorite_ ? "我的-收藏1.png" : "我的-收藏2.png",
    };
    std::weak_ptr<KQMyViewController> weak = self();
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<Button>(Rect(g + (48 + 2 * g) * i, y, 48, 45));
        item->setTag(kMessageTag + i);
        auto icon = std::make_shared<ImageView>(Rect((48 - c) / 2, 0, c, c));
        icon->setImage(Image::named(icons[i]));
        icon->setTag(300 + i);
        icon->setUserInteractionEnabled(false);
        item->addSubview(icon);
        auto title = std::make_shared<Label>(Rect(0, c + 5, 48, 15));
        title->setText(titles[i]);
        title->setFont(Font::systemFont(12));
        title->setTextAlignment(TextAlignment::Center);
        title->setTextColor(kMyGrey136);
        item->addSubview(title);
        item->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto tab = weak.lock(); tab && sender) tab->videoORfavorite(sender->tag());
            },
            ControlEventTouchUpInside);
        topImageView_->addSubview(item);
    }
    // The message button has just been made with its plain icon, so the count has to be asked for
    // again to bring the badge back.
    getMyUnreadMsg();
}

// ---- Unread messages and favourites ------------------------------------------------------------

void KQMyViewController::getMyUnreadMsg() {
    const std::string userId = KQUtility::userId();
    if (userId.empty()) return;
    std::weak_ptr<KQMyViewController> weak = self();
    KQHttpHelper::create()->send(
        kqop::getMyUnreadMsgCount, Json{{"userId", userId}},
        [weak](std::shared_ptr<KQResultModel>& unread) {
            if (auto tab = weak.lock()) tab->setMessageButtonWithCount(unread ? unread->totalCount() : 0);
        },
        [](const KQApiError&) {});
}

// 99 is shown as "99" and 100 as "99+", which keeps the text to three characters at most.
std::string KQMyViewController::badgeText(long long count) {
    return count < 100 ? std::to_string(count) : std::string("99+");
}

double KQMyViewController::badgeWidth(const std::string& text) {
    const double width =
        KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("Miso-Bold", 14), myScreenW(), text).width;
    // There are just two widths: 17 equals the badge's height and, with the corner radius of 8.5,
    // makes a circle; 24 makes a pill for wider texts.
    return width <= 12 ? 17 : 24;
}

void KQMyViewController::setMessageButtonWithCount(long long count) {
    // The button is looked up at each call because a refresh replaces it, and a late answer must
    // go to the one now on the screen. Before the first header there is none and the count is
    // dropped.
    auto entry = topImageView_ ? topImageView_->viewWithTag(kMessageTag) : nullptr;
    if (!entry) return;
    auto icon = std::dynamic_pointer_cast<ImageView>(entry->viewWithTag(300));
    // A count below 1 (none, or a broken answer) shows no badge.
    if (count <= 0) {
        if (icon) icon->setImage(Image::named("message_off.png"));
        if (redIconView_) redIconView_->removeFromSuperview();
        redIconView_.reset();
        numLabel_.reset();
        return;
    }
    if (icon) icon->setImage(Image::named("message_on.png"));
    const std::string text = badgeText(count);
    const double b = badgeWidth(text);
    if (!redIconView_) {
        redIconView_ = std::make_shared<View>();
        redIconView_->setBackgroundColor(Color::rgb(255, 60, 60));
        redIconView_->layer()->setCornerRadius(8.5);
    }
    if (!numLabel_) {
        numLabel_ = std::make_shared<Label>();
        numLabel_->setTextAlignment(TextAlignment::Center);
        numLabel_->setTextColor(Color::white());
        numLabel_->setFont(KQUtility::fontWithName("Miso-Bold", 14));
    }
    redIconView_->setFrame(Rect(28, -8, b, 17));
    numLabel_->setFrame(Rect(0, 0, b, 17));
    numLabel_->setText(text);
    // The badge views are kept between calls while the header is rebuilt, so the badge may still
    // hang on an earlier button, or on none. Comparing the parents moves it to the current button
    // and avoids adding it twice.
    if (numLabel_->superviewPtr() != redIconView_.get()) redIconView_->addSubview(numLabel_);
    if (redIconView_->superviewPtr() != entry.get()) entry->addSubview(redIconView_);
}

// Asks about the sport KQUtility holds at this moment, so a new sport must be stored before the
// call.
void KQMyViewController::checkIsfavorite() {
    Json params = {{"bizId", "0"},
                   {"bizType", "-1"},
                   {"clientId", KQUtility::clientId()},
                   {"userId", KQUtility::userId()},
                   {"sportType", KQUtility::getCurrentSportType()}};
    std::weak_ptr<KQMyViewController> weak = self();
    KQHttpHelper::create()->send(
        kqop::checkIsFavorite, params,
        [weak](std::shared_ptr<KQResultModel>& check) {
            auto tab = weak.lock();
            if (!tab) return;
            // Any whole number but 0 (a true flag reads "1").
            tab->hasFavorite_ = std::atoll(check->hasFavorite().c_str()) != 0;
            // 302 is the icon of the third middle button. The flag is kept as well as the picture,
            // since the next header is built from hasFavorite_; a failed request changes neither.
            if (auto icon = std::dynamic_pointer_cast<ImageView>(tab->view()->viewWithTag(302)))
                icon->setImage(Image::named(tab->hasFavorite_ ? "我的-收藏1.png" : "我的-收藏2.png"));
        },
        [](const KQApiError&) {});
}

// ---- Sport menu --------------------------------------------------------------------------------------

void KQMyViewController::closeSportMenu(bool clearReference) {
    auto menu = sportSelectView_;
    if (!menu) return;
    std::weak_ptr<KQMyViewController> weak = self();
    const double W = myScreenW();
    View::animate(
        kMenuAnimation, [menu, W] { menu->scView()->setFrame(Rect(0, 0, W, 0)); },
        [weak, menu, clearReference](bool) {
            auto tab = weak.lock();
            if (tab && tab->sportSelectButton_) tab->sportSelectButton_->setArrow("arrow_downward.png");
            menu->removeFromSuperview();
            // The reference is cleared only if it still names the menu being closed; another one
            // opened during the animation must be kept.
            if (tab && clearReference && tab->sportSelectView_ == menu) tab->sportSelectView_.reset();
        });
}

// Works as a switch. The menu counts as open only while it sits in the key window; a reference
// left over from a menu closed by a touch or by leaving the tab fails that test, and a new menu
// replaces it. Without a key window the tab's own window is used, and with neither nothing
// happens.
void KQMyViewController::showSportSelctView() {
    auto key = Application::shared().keyWindow();
    if (!key && view()->window()) key = std::static_pointer_cast<Window>(view()->window()->shared_from_this());
    if (sportSelectView_ && key && sportSelectView_->superviewPtr() == key.get()) {
        closeSportMenu(true);
        return;
    }
    if (!key) return;
    sportSelectView_ = KQMyVCSportSelectView::initSportSelectView();
    sportSelectView_->delegate = std::static_pointer_cast<MyVCSportSelectDelegate>(self());
    key->addSubview(sportSelectView_);
    auto menu = sportSelectView_;
    const double W = myScreenW();
    // The menu starts with a strip 0 high; 90 leaves 20 points above and below its 50-point
    // buttons.
    View::animate(kMenuAnimation, [menu, W] { menu->scView()->setFrame(Rect(0, 0, W, 90)); });
    sportSelectButton_->setArrow("arrow_upward.png");
}

void KQMyViewController::selectSport(const std::string& sportType) {
    const std::string sport = sportType == "basketball" || sportType == "football" ? sportType : "other";
    sportSelectButton_->nameLabel()->setText(KQSportSelectButton::sportName(sport));
    // Storing the sport comes before the requests below, which read it back from KQUtility.
    // Likewise the record and hasVideo_ are set before refreshVc, which draws from them.
    KQUtility::setCurrentSportType(sport);
    sportSelectButton_->setArrow("arrow_downward.png");
    currentSportModel_ = keptRecord(sport);
    checkIsfavorite();
    getMyUnreadMsg();
    hasVideo_ = KQUtility::hasUserCachedVideo();
    // Only a logged-in user has a profile to send and a table to reload.
    if (KQUtility::isLogined().value_or("") == "1") {
        updateFavoriteSport();
        refreshVc();
    }
    closeSportMenu(true);
}

// Turns the arrow back and nothing more, since the menu removes itself right after this call. The
// old reference is dealt with at the next tap in showSportSelctView.
void KQMyViewController::removeSportSelectView() {
    if (sportSelectButton_) sportSelectButton_->setArrow("arrow_downward.png");
}

void KQMyViewController::updateFavoriteSport() {
    const std::string sport = KQUtility::getCurrentSportType();
    // The request carries the whole kept profile with only the sport changed; a profile that is
    // not an object is replaced by an empty one, so the assignment below always has an object to
    // write to.
    Json user = KQUtility::userInfo();
    if (!user.is_object()) user = Json::object();
    user["favoriteSportType"] = sport;
    helper_ = KQHttpHelper::create();
    std::weak_ptr<KQMyViewController> weak = self();
    helper_->send(
        kqop::updateUserInfo, Json{{"user", user}},
        [sport](std::string&) {
            // The kept profile follows the service, so a later profile change
            // does not send the old sport back.
            Json kept = KQUtility::userInfo();
            // The profile is read afresh here, not taken from the request, so changes made while
            // it was under way are kept. After a logout in that time nothing is written.
            if (!kept.is_object() || KQUtility::isLogined().value_or("") != "1") return;
            kept["favoriteSportType"] = sport;
            KQUtility::setUserInfo(kept);
        },
        [weak](const KQApiError& error) {
            // A refusal changes nothing.
            if (error.answered()) return;
            if (auto tab = weak.lock()) ToastInfo::showInfo(tab->view(), "网络出错", true);
        });
}

// ---- What the controls open ------------------------------------------------------------------------

void KQMyViewController::push(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller the screen is silently dropped.
    if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

void KQMyViewController::rightButtonPressed() { push(KQSetViewController::init()); }

void KQMyViewController::goUserInfo() {
    auto& maker = KQShellScreens::myInfo();
    push(maker ? maker() : KQShellScreens::missingScreen());
}

void KQMyViewController::presentLogin() {
    auto& maker = KQShellScreens::registration();
    // The login result is ignored here: the tab reads the login state itself when it next
    // refreshes, as in viewWillAppear.
    auto root = maker ? maker([](bool) {}) : KQShellScreens::missingScreen();
    auto stack = std::make_shared<KQNavigationViewController>(root);
    stack->setNavigationBarHidden(true);
    presentViewController(stack, true);
}

void KQMyViewController::videoORfavorite(int tag) {
    // Reads the login state now, because isLogin_ is only as recent as the last refresh.
    const bool loggedIn = KQUtility::isLogined().value_or("") == "1";
    if (tag == kMessageTag) {
        if (!loggedIn) return presentLogin();
        push(KQMyMessageViewController::init());
    } else if (tag == kLocalVideoTag) {
        if (!loggedIn) return presentLogin();
        auto& maker = KQShellScreens::localVideos();
        auto screen = maker ? maker() : KQShellScreens::missingScreen();
        screen->view()->setBackgroundColor(Color::white(0.94));
        push(screen);
    } else if (tag == kFavoriteTag) {
        // Favourites need no login.
        push(KQAllCollectViewController::init());
    }
}

// ---- Record table --------------------------------------------------------------------------------

void KQMyViewController::createTableView() {
    const double W = myScreenW();
    // The table starts where the header ends and stops 50 points above the bottom of the screen.
    // At a height of 667 that is 233.45 + 383.55 = 617.
    userTableView_ = std::make_shared<TableView>(Rect(0, TopViewHeight_ + 64, W, myScreenH() - 114 - TopViewHeight_),
                                                 TableViewStyle::Grouped);
    userTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    userTableView_->setBackgroundColor(Color::clear());
    userTableView_->showsVerticalScrollIndicator = false;
    userTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    userTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(userTableView_);
}

int KQMyViewController::numberOfSectionsInTableView(TableView*) {
    return isBallSport(KQUtility::getCurrentSportType()) ? 4 : 2;
}

// The video strip needs both listed videos and a count other than zero. The row's height and its
// builder both ask this method, so they agree.
bool KQMyViewController::myVideoIsExist() const {
    return currentSportModel_ && !currentSportModel_->videoListArray().empty() &&
           !isZero(currentSportModel_->videoCount());
}

double KQMyViewController::rowHeight(const std::string& sportType, int section, bool emptyGames, bool hasListedVideos) {
    // Sections by sport: 0 record, 1 games, 2 teams, 3 videos; "other": 0 games, 1 videos.
    const int row = isBallSport(sportType) ? section : (section == 0 ? 1 : 3);
    switch (row) {
        case 0: return 210;
        case 1: return emptyGames ? 137 : 120;
        case 2: return 50;
        default: return hasListedVideos ? 180 : 50;
    }
}

std::optional<double> KQMyViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    // The same test as in fillGamesRow: no record, or neither finished nor unfinished games. If
    // the two differed, the 137-point empty state and the 120-point games row would get each
    // other's height.
    const bool emptyGames = !currentSportModel_ || (isZero(currentSportModel_->gamesCountEnd()) &&
                                                    isZero(currentSportModel_->gamesCountUnEnd()));
    return rowHeight(KQUtility::getCurrentSportType(), indexPath.section, emptyGames, myVideoIsExist());
}

std::optional<double> KQMyViewController::heightForHeaderInSection(TableView*, int section) {
    return section == 0 ? 10 : 0.1;
}

std::shared_ptr<TableViewCell> KQMyViewController::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    // A new cell for every row: the rows are built from scratch each time.
    auto cell = std::make_shared<KQMyLoginCell>();
    // Goes through a copy of the list, because removing a view changes the content view's own list
    // during the loop.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(cell->contentView()->subviews()))
        sub->removeFromSuperview();
    cell->contentView()->setBackgroundColor(Color::clear());
    const std::string sport = KQUtility::getCurrentSportType();
    if (sport == "basketball") createBasketballViewWith(*cell, indexPath, currentSportModel_);
    else if (sport == "football") createFootballViewWith(*cell, indexPath, currentSportModel_);
    else createOthersViewWith(*cell, indexPath, currentSportModel_);
    return cell;
}

namespace {

// Besides filling the row, this records in emptyGames, the tab's isEmptySecondSection_, whether
// the empty state was drawn; the tap handler for the ball sports relies on it.
void fillGamesRow(bool& emptyGames, KQMyLoginCell& cell, const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    if (!model || (isZero(model->gamesCountEnd()) && isZero(model->gamesCountUnEnd()))) {
        emptyGames = true;
        cell.createEmptyTwo();
    } else {
        emptyGames = false;
        cell.createSecondCell(model);
    }
}

void fillVideosRow(bool videosExist, KQMyLoginCell& cell, const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    if (videosExist) cell.createMyVideoCell(model);
    else cell.createTheBaseView({"我的视频", "0", ""});
}

void fillTeamsRow(KQMyLoginCell& cell, const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    // A missing record and a missing count both read "0"; any other count is shown as the service
    // sent it, number or text.
    const std::string count = !model || isZero(model->teamsCount()) ? std::string("0") : jsonText(model->teamsCount());
    cell.createTheBaseView({"我的球队", count, "icon_arrow.png"});
}

}  // namespace

void KQMyViewController::createBasketballViewWith(KQMyLoginCell& cell, const IndexPath& indexPath,
                                                  const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    switch (indexPath.section) {
        case 0: cell.createBaseketballFirstCell(model); break;
        case 1: fillGamesRow(isEmptySecondSection_, cell, model); break;
        case 2: fillTeamsRow(cell, model); break;
        default: fillVideosRow(myVideoIsExist(), cell, currentSportModel_); break;
    }
}

void KQMyViewController::createFootballViewWith(KQMyLoginCell& cell, const IndexPath& indexPath,
                                                const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    switch (indexPath.section) {
        case 0: cell.createFootballFirstCell(model); break;
        case 1: fillGamesRow(isEmptySecondSection_, cell, model); break;
        case 2: fillTeamsRow(cell, model); break;
        default: fillVideosRow(myVideoIsExist(), cell, currentSportModel_); break;
    }
}

void KQMyViewController::createOthersViewWith(KQMyLoginCell& cell, const IndexPath& indexPath,
                                              const std::shared_ptr<KQPlayerRecordIndexModel>& model) {
    if (indexPath.section == 0) fillGamesRow(isEmptySecondSection_, cell, model);
    else fillVideosRow(myVideoIsExist(), cell, currentSportModel_);
}

int KQMyViewController::gamesBarIndex(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    const bool unfinished = record && !isZero(record->gamesCountUnEnd());
    const bool finished = record && !isZero(record->gamesCountEnd());
    // Index 2 is chosen only when there are finished games and no unfinished ones. Counts of 0
    // unfinished and 5 finished give 2; 1 and 5 give 1, and so does a record that is missing or
    // has no games.
    return finished && !unfinished ? 2 : 1;
}

void KQMyViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (isLogin_) {
        // The record is taken from KQUtility again and not from currentSportModel_, so a tap acts
        // on the latest one kept.
        auto record = keptRecord(KQUtility::getCurrentSportType());
        if (isBallSport(KQUtility::getCurrentSportType())) tapFootballOrBasketballCellWith(indexPath, record);
        else tapOtherCellWith(indexPath, record);
    }
    if (tableView) tableView->deselectRowAtIndexPath(indexPath, false);
}

namespace {

void openGames(KQMyViewController& tab, const std::shared_ptr<KQPlayerRecordIndexModel>& record,
               const std::function<void(const std::shared_ptr<ViewController>&)>& push) {
    auto& maker = KQShellScreens::myCompetitions();
    push(maker ? maker(KQMyViewController::gamesBarIndex(record)) : KQShellScreens::missingScreen());
}

}  // namespace

void KQMyViewController::tapFootballOrBasketballCellWith(const IndexPath& indexPath,
                                                         const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    // openGames is a free function, so it is handed the tab's push as a callable.
    auto pushTo = [this](const std::shared_ptr<ViewController>& screen) { push(screen); };
    switch (indexPath.section) {
        case 0: {
            auto& maker = KQShellScreens::playerData();
            push(maker ? maker() : KQShellScreens::missingScreen());
            break;
        }
        case 1:
            // The empty state has contact buttons of its own, so a tap on the rest of that row
            // opens nothing.
            if (!isEmptySecondSection_) openGames(*this, record, pushTo);
            break;
        case 2: {
            auto& maker = KQShellScreens::myTeams();
            push(maker ? maker() : KQShellScreens::missingScreen());
            break;
        }
        default:
            // With no videos the user gets a short notice in place of an empty screen.
            if (!record || isZero(record->videoCount())) {
                ToastInfo::showInfo(view(), "暂无视频", true);
            } else {
                auto& maker = KQShellScreens::myVideos();
                push(maker ? maker() : KQShellScreens::missingScreen());
            }
            break;
    }
}

void KQMyViewController::tapOtherCellWith(const IndexPath& indexPath,
                                          const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    if (indexPath.section == 0) {
        openGames(*this, record, [this](const std::shared_ptr<ViewController>& screen) { push(screen); });
    } else if (!record || isZero(record->videoCount())) {
        ToastInfo::showInfo(view(), "暂无视频", true);
    } else {
        auto& maker = KQShellScreens::myVideos();
        push(maker ? maker() : KQShellScreens::missingScreen());
    }
}

void KQMyViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (!scrollView || !topImageView_) return;
    auto shadow = std::dynamic_pointer_cast<ImageView>(topImageView_->viewWithTag(kShadowTag));
    if (!shadow) return;
    // While the table is pulled down past its top the shadow has nothing to lie on, so it is
    // blanked; at offset 0 or more it returns. Only the picture is cleared, so the view can still
    // be found by its tag.
    shadow->setImage(scrollView->contentOffset().y < 0 ? nullptr : Image::named("bg_主导航阴影.png"));
}
