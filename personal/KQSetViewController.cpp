/*
 * Builds the settings screen from top to bottom, each part placed by the one above it, and carries
 * out what its rows and buttons ask for. The stored playback rule is the only source for the
 * switch: every rebuilt row reads it through mobileDataAllowed, and switch2Gor3G and the alert's
 * answer write it. Rows are told apart by their index alone, both when they are drawn and when
 * they are tapped. Logout and the back button leave through the same pop of the navigation stack.
 */
#include "personal/KQSetViewController.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "personal/KQAboutUsViewController.h"
#include "personal/KQFeedbackViewController.h"
#include "personal/KQHelperViewController.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "shell/KQShellSettings.h"

using namespace platform;

namespace {
const char* kSetCellId = "setCell";
// The index here is the row number that cellForRowAtIndexPath and didSelectRowAtIndexPath test, so
// moving a title means changing both. A list longer than kRowCount does not compile; a shorter one
// does, and leaves null entries that cannot be turned into a string.
const char* kTitles[KQSetViewController::kRowCount] = {
    "允许2G,3G,4G下播放视频", "关于青岚运动馆", "当前版本号", "用户反馈", "喜欢我们吗？给个评价吧", "帮助"};
double setScreenW() { return Device::screenSize().width; }
Font rowFont() { return KQUtility::fontWithName("PingFangSC-Light", 15); }
}  // namespace

std::shared_ptr<KQSetViewController> KQSetViewController::init() { return std::make_shared<KQSetViewController>(); }

// A stored value other than kAllowWifi counts as allowed, not just kAllowWWAN. The has() test
// comes first so that a missing key reads as off.
bool KQSetViewController::mobileDataAllowed() {
    auto& defaults = UserDefaults::standard();
    return defaults.has(kNetStateKey) && defaults.string(kNetStateKey) != kAllowWifi;
}

// The order matters: the row height must be set before the table is sized from it, and the table
// must exist before the logout button is placed under it.
void KQSetViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // With 46-point rows the table is 6 * 46 + 10 = 286 high and ends at 350, so the logout button
    // spans 380 to 424 and fits a 480-point screen.
    cellHeight_ = view()->frame().height() <= 480 ? 46 : 50;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    createHeaderView();
    createTableView();
    isLogin_ = KQUtility::isLogined().value_or("") == "1";
    if (isLogin_) createLogoutButton();
}

void KQSetViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    isLogin_ = KQUtility::isLogined().value_or("") == "1";
    // Rebuilding the rows sets the switch from the stored rule again, so a position that was never
    // confirmed does not last.
    if (tableview_) tableview_->reloadData();
}

void KQSetViewController::createHeaderView() {
    const double w = setScreenW();
    auto bar = std::make_shared<View>(Rect(0, 0, w, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    auto back = std::make_shared<Button>(Rect(0, 20, 44, 44));
    back->setImage(Image::named("icon_back.png"));
    // The button belongs to this controller's own view, so a strong capture would form a cycle and
    // keep the screen alive after it is popped.
    std::weak_ptr<KQSetViewController> weak = std::static_pointer_cast<KQSetViewController>(shared_from_this());
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    // Equal margins of 60 keep the title centred and clear of the 44-point back button: on a
    // 320-point width it runs from 60 to 260.
    auto title = std::make_shared<Label>(Rect(60, 20, w - 120, 44));
    title->setText("设置");
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    view()->addSubview(bar);
}

void KQSetViewController::createTableView() {
    auto self = std::static_pointer_cast<KQSetViewController>(shared_from_this());
    // Room for all the rows and the 10-point section header: 6 * 50 + 10 = 310.
    tableview_ = std::make_shared<TableView>(Rect(0, 64, setScreenW(), kRowCount * cellHeight_ + 10),
                                             TableViewStyle::Grouped);
    tableview_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableview_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableview_->setBackgroundColor(Color::rgb(235, 235, 235));
    tableview_->bounces = false;
    tableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableview_->sectionFooterHeight = 0;
    view()->addSubview(tableview_);
}

void KQSetViewController::createLogoutButton() {
    const double w = setScreenW();
    // Reads the table's frame without a null check, so createTableView must have run. With
    // 50-point rows the table ends at 374 and the button starts at 404.
    logoutButton_ = std::make_shared<Button>(Rect(15, tableview_->frame().maxY() + 30, w - 30, 44));
    logoutButton_->setTitle("退出登录");
    logoutButton_->setTitleColor(Color::white());
    logoutButton_->setBackgroundColor(Color::rgb(255, 60, 60));
    logoutButton_->layer()->setCornerRadius(8);
    logoutButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    std::weak_ptr<KQSetViewController> weak = std::static_pointer_cast<KQSetViewController>(shared_from_this());
    logoutButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->logoutButtonPressed();
        },
        ControlEventTouchUpInside);
    view()->addSubview(logoutButton_);
}

// The label is exactly as wide as its text, because the version row places its number by that
// width. Measuring and drawing must use the same font, or the text would be cut or the gap would
// change.
std::shared_ptr<Label> KQSetViewController::titleLabelWithTitle(const std::string& title) const {
    const double width = KQUtility::textRectToCalculateWidthWith(title, rowFont(), static_cast<int>(cellHeight_)).width;
    auto label = std::make_shared<Label>(Rect(15, 0, width, cellHeight_));
    label->setText(title);
    label->setTextColor(Color::rgb(136, 136, 136));
    label->setFont(rowFont());
    return label;
}

std::shared_ptr<View> KQSetViewController::viewForHeaderInSection(TableView*, int) {
    auto header = std::make_shared<View>(Rect(0, 0, setScreenW(), 10));
    header->setBackgroundColor(Color::rgb(240, 240, 240));
    return header;
}

// Removing a view changes the list, so the loop asks for it afresh on each pass and holds no
// iterator. It takes views from the back until none is left.
void KQSetViewController::clearCell(TableViewCell& cell) {
    auto content = cell.contentView();
    while (!content->subviews().empty()) content->subviews().back()->removeFromSuperview();
}

std::shared_ptr<TableViewCell> KQSetViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    // All rows share one identifier, so a reused cell may come from a different kind of row, such
    // as the one with the switch. Without the clearing below, its old views would show under the
    // new ones.
    auto cell = table->dequeueReusableCell(kSetCellId);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kSetCellId);
    // Every cell, new or reused, starts empty.
    clearCell(*cell);
    auto content = cell->contentView();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::clear());
    // A row outside the titles gets a blank cell instead of a read past the end of kTitles.
    if (ip.row < 0 || ip.row >= kRowCount) return cell;

    const double w = setScreenW();
    auto title = titleLabelWithTitle(kTitles[ip.row]);
    content->addSubview(title);
    if (ip.row == 0) {
        // Placed 16 points from the right edge and centred vertically: in a 50-point row the top
        // is (50 - 31) / 2 = 9.5.
        auto toggle = std::make_shared<Switch>(Rect(w - 16 - 51, (cellHeight_ - 31) / 2, 51, 31));
        toggle->onTintColor = Color(0.94, 0.33, 0.33, 1);
        // The alert's answer finds the switch by this tag, since the row may have been rebuilt
        // while the question was open.
        toggle->setTag(kSwitchTag);
        toggle->setOn(mobileDataAllowed());
        std::weak_ptr<KQSetViewController> weak = std::static_pointer_cast<KQSetViewController>(shared_from_this());
        toggle->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                auto self = weak.lock();
                if (auto* s = dynamic_cast<Switch*>(sender); self && s) self->switch2Gor3G(*s);
            },
            ControlEventValueChanged);
        content->addSubview(toggle);
    } else if (ip.row == 2) {
        // The title starts at 15, so an offset of its width plus 42 leaves a gap of 27 points
        // before the version.
        auto version = std::make_shared<Label>(Rect(title->frame().width() + 42, 0, 45, cellHeight_));
        version->setText(kVersion);
        version->setTextColor(Color::rgb(187, 187, 187));
        version->setFont(rowFont());
        version->setTextAlignment(TextAlignment::Left);
        content->addSubview(version);
    } else {
        auto arrow = std::make_shared<ImageView>(Rect(w - 15 - 13, (cellHeight_ - 13) / 2, 13, 13));
        arrow->setImage(Image::named("icon_arrow.png"));
        content->addSubview(arrow);
    }
    // Stands in for the table's own separators, which createTableView turns off. It fills the
    // row's last half point, from 49.5 in a 50-point row.
    auto line = std::make_shared<View>(Rect(10, cellHeight_ - 0.5, w - 10, 0.5));
    line->setBackgroundColor(Color::rgb(224, 224, 224));
    content->addSubview(line);
    return cell;
}

// Without a navigation controller the rows that push a screen do nothing, while the store row
// still works because it goes through the application.
void KQSetViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& ip) {
    auto* stack = navigationController();
    switch (ip.row) {
        case 1:
            if (stack) stack->pushViewController(KQAboutUsViewController::init(), true);
            break;
        case 3:
            if (stack) stack->pushViewController(KQFeedbackViewController::init(), true);
            break;
        case 4: openStorePage(); break;
        case 5:
            if (stack) stack->pushViewController(KQHelperViewController::init(), true);
            break;
        default: break;  // the switch row and the version do nothing
    }
}

void KQSetViewController::giveStar() {
    storeProduct_ = std::make_shared<platform::StoreProductViewController>();
    storeProduct_->delegate = std::static_pointer_cast<KQSetViewController>(shared_from_this());
    std::weak_ptr<KQSetViewController> weak = std::static_pointer_cast<KQSetViewController>(shared_from_this());
    // The callback holds the sheet weakly, as a strong reference inside the sheet's own callback
    // could keep it alive for good. The member keeps it alive while it loads.
    std::weak_ptr<platform::StoreProductViewController> sheet = storeProduct_;
    storeProduct_->loadProductWithParameters(
        {{platform::StoreProductViewController::kITunesItemIdentifier, KQShellSettings::storeAppId()}},
        [weak, sheet](bool loaded, const std::string&) {
            auto self = weak.lock();
            auto product = sheet.lock();
            if (!loaded || !self || !product) return;
            self->presentViewController(product, true);
        });
}

// Only the presentation ends here; storeProduct_ keeps the sheet until the next giveStar replaces
// it.
void KQSetViewController::productViewControllerDidFinish(platform::StoreProductViewController& viewController) {
    viewController.dismissViewControllerAnimated(true);
}

// The itms-apps scheme opens the App Store application instead of the browser. For an id of 123
// the path ends in /app/id123.
void KQSetViewController::openStorePage() {
    Application::shared().openURL("itms-apps://" + KQShellSettings::storeHost() + "/app/id" +
                                  KQShellSettings::storeAppId());
}

void KQSetViewController::switch2Gor3G(Switch& sender) {
    // Turning on costs the user data and so needs a confirmation; turning off is stored at once,
    // without a question.
    if (sender.isOn()) {
        // Nothing is stored until the user answers; the switch stays on meanwhile.
        confirmAlert_ = AlertView::make("", kConfirmText,
                                        std::static_pointer_cast<AlertViewDelegate>(
                                            std::static_pointer_cast<KQSetViewController>(shared_from_this())),
                                        "取消", {"继续"});
        confirmAlert_->show();
        return;
    }
    auto& defaults = UserDefaults::standard();
    defaults.setString(kNetStateKey, kAllowWifi);
    sender.setOn(false);
    defaults.synchronize();
}

// Button 0 is the cancel button and 1 the first of the others, "继续". Any index but 1 counts as a
// refusal and stores kAllowWifi, so the key exists after either answer.
void KQSetViewController::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    auto toggle = std::dynamic_pointer_cast<Switch>(view()->viewWithTag(kSwitchTag));
    auto& defaults = UserDefaults::standard();
    const bool allow = buttonIndex == 1;
    defaults.setString(kNetStateKey, allow ? kAllowWWAN : kAllowWifi);
    // The switch went on when it was tapped, so a refusal has to turn it back. If no view carries
    // the tag, the rule is still stored and the next rebuilt row shows it.
    if (toggle) toggle->setOn(allow);
    defaults.synchronize();
    confirmAlert_.reset();
}

void KQSetViewController::logoutButtonPressed() {
    // Both requests carry the session as it is before it is cleared; their
    // answers are not waited for.
    const std::string userId = KQUtility::userId();
    helper_ = KQHttpHelper::create();
    helper_->send(
        kqop::logoutUser, Json{{"userId", userId}, {"token", KQUtility::token()}}, [](std::string&) {},
        [](const KQApiError&) {});
    // A second helper, so that helper_ still holds the first request's while this one is sent.
    releaseBindHttp_ = KQHttpHelper::create();
    releaseBindHttp_->send(
        kqop::setAliasAndGroup,
        Json{{"appName", "青岚运动馆"},
             {"platforms", Json::array({"IOS"})},
             {"userId", userId},
             {"alias", KQUtility::uniqueIdForjPush()},
             {"bindFlag", "0"}},
        [](std::string&) {}, [](const KQApiError&) {});
    // Runs whatever becomes of the two requests: their error handlers are empty, so the user is
    // logged out on this device even when both fail.
    KQUtility::quitLogin();
    leftButtonPressed();
}

// Does nothing when the screen is not in a navigation stack.
void KQSetViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
