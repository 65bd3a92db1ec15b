/*
 * Shows the teams handed to initWithArray as a two-column grid and reports at most one choice.
 * Loading the view builds the scroll area and the close button, then logoOrigin places a logo
 * button, a name and, for the current team, a tick. A button's tag carries its position in
 * logoArray_ back to selectTeam. The close button and the logos share the flag done_, so whichever
 * is tapped first decides the outcome. The teamId and s_delegate members must be set before the
 * view loads and before a tap, respectively.
 */
#include "team_management/KQSelectTeamViewController.h"

#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

std::shared_ptr<KQSelectTeamViewController> KQSelectTeamViewController::initWithArray(const Teams& logoArray) {
    auto sheet = std::make_shared<KQSelectTeamViewController>();
    sheet->logoArray_ = logoArray;
    return sheet;
}

KQSelectTeamViewController::Metrics KQSelectTeamViewController::metricsForWidth(double width) {
    return width < 375 ? Metrics{60, 10} : Metrics{70, 15};
}

// A row is the logo, the gap and a 15-point name, and V is chosen so that three rows and two gaps
// fill the grid exactly. On a 375 x 667 screen the grid is 400.2 high, a row 100, V 50.1 and the
// columns start at about 78.3 and 226.7. One or two teams sit at y 150.1; three or four use rows
// at 75.05 and 225.15.
Point KQSelectTeamViewController::logoOrigin(size_t index, size_t count, Size screen, double* contentHeight) {
    const Metrics m = metricsForWidth(screen.width);
    const double S = m.logoSide, G = m.nameGap;
    const double gridHeight = 0.6 * screen.height;
    const double rowHeight = S + G + 15;
    const double s = (screen.width - 2 * S) / 3;
    const double V = (gridHeight - 3 * rowHeight) / 2;
    const double x = s + static_cast<double>(index % 2) * (s + S);
    double y = 0;
    double content = gridHeight;
    if (count <= 2) {
        y = (gridHeight - rowHeight) / 2;
    } else if (count <= 4) {
        const double y0 = (gridHeight - 2 * rowHeight - V) / 2;
        y = index < 2 ? y0 : y0 + rowHeight + V;
    } else {
        // From five teams on, rows start at the top and the content grows past the grid: five
        // teams on that screen make three rows of 150.1, so 450.3 to scroll, counting the gap
        // after the last row.
        y = static_cast<double>(index / 2) * (rowHeight + V);
        content = std::ceil(static_cast<double>(count) / 2) * (rowHeight + V);
    }
    if (contentHeight) *contentHeight = content;
    return Point(x, y);
}

void KQSelectTeamViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto screen = Device::screenSize();
    auto background = std::make_shared<ImageView>(Rect(0, 0, screen.width, screen.height));
    background->setImage(Image::named("bg.png"));
    view()->addSubview(background);
    createUI();
}

void KQSelectTeamViewController::createUI() {
    const auto screen = Device::screenSize();
    const double W = screen.width, H = screen.height;
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0.2 * H, W, 0.6 * H));
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setContentSize(Size(W, 0.6 * H));
    scrollView_->showsVerticalScrollIndicator = false;
    view()->addSubview(scrollView_);
    cancelButton_ = std::make_shared<Button>(Rect((W - 60) / 2, 0.8 * H + (0.2 * H - 60) / 2, 60, 60));
    auto icon = std::make_shared<ImageView>(Rect(15, 15, 30, 30));
    icon->setImage(Image::named("关闭按钮.png"));
    // The icon covers the middle of the button, so it must let touches through for the button to
    // receive them.
    icon->setUserInteractionEnabled(false);
    cancelButton_->addSubview(icon);
    // The handler holds the controller weakly because the controller owns the button; a strong
    // pointer would keep the two alive in a cycle. The cast through shared_from_this needs the
    // controller to be owned by a shared_ptr, as initWithArray arranges.
    std::weak_ptr<KQSelectTeamViewController> weak = std::static_pointer_cast<KQSelectTeamViewController>(
        shared_from_this());
    cancelButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->cancelSelect();
        },
        ControlEventTouchUpInside);
    view()->addSubview(cancelButton_);
    getTeamsData();
}

void KQSelectTeamViewController::getTeamsData() {
    std::string ids;
    for (const auto& team : logoArray_) ids += (ids.empty() ? "" : ", ") + (team ? team->teamId() : std::string());
    logDebug("teams to choose from: " + ids);
    layoutLogos(logoArray_.size());
}

void KQSelectTeamViewController::layoutLogos(size_t count) {
    const auto screen = Device::screenSize();
    const Metrics m = metricsForWidth(screen.width);
    const double S = m.logoSide, G = m.nameGap;
    std::weak_ptr<KQSelectTeamViewController> weak = std::static_pointer_cast<KQSelectTeamViewController>(
        shared_from_this());
    double content = 0.6 * screen.height;
    for (size_t i = 0; i < count; ++i) {
        // A null entry is drawn from a default model instead of being skipped, so tile positions
        // and tags stay in step with logoArray_.
        const KQTeamProfileModel team = logoArray_[i] ? *logoArray_[i] : KQTeamProfileModel();
        const Point p = logoOrigin(i, count, Size(screen.width, screen.height), &content);
        auto logo = std::make_shared<Button>(Rect(p.x, p.y, S, S));
        logo->setBackgroundColor(Color::white());
        logo->layer()->setCornerRadius(S / 2);
        logo->setClipsToBounds(true);
        const std::string& url = team.logoUrl();
        if (team.namesLogo() && (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0))
            KQUtility::setImageForButton(logo, url, "加载中", "加载失败");
        else logo->setImage(Image::named("2_140.png"));
        // The offset of 100 must match the one subtracted in selectTeam: the third team gets tag
        // 102 and comes back as index 2.
        const int tag = static_cast<int>(i) + 100;
        logo->setTag(tag);
        logo->addTarget(
            this,
            [weak, tag](Control*, unsigned) {
                if (auto self = weak.lock()) self->selectTeam(tag);
            },
            ControlEventTouchUpInside);
        scrollView_->addSubview(logo);
        auto name = std::make_shared<Label>(Rect(p.x - 20, p.y + S + G, S + 40, 15));
        name->setTextAlignment(TextAlignment::Center);
        name->setTextColor(Color(221 / 255.0, 221 / 255.0, 221 / 255.0, 1));
        name->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        name->setText(team.sentName());
        scrollView_->addSubview(name);
        checkIsCurrentTeam(team, logo);
    }
    scrollView_->setContentSize(Size(screen.width, content));
}

void KQSelectTeamViewController::checkIsCurrentTeam(const KQTeamProfileModel& team,
                                                    const std::shared_ptr<Button>& button) {
    if (team.teamId() != teamId) return;
    const Rect f = button->frame();
    // The tick goes into the scroll view, placed from the button's frame, since the button clips
    // its content to a circle and would cut off a tick in its corner. It is added after the logo
    // so that it lies on top.
    auto tick = std::make_shared<ImageView>(Rect(f.maxX() - 20, f.maxY() - 20, 20, 20));
    tick->setImage(Image::named("ico_勾选_绿色.png"));
    tick->setUserInteractionEnabled(false);
    scrollView_->addSubview(tick);
}

void KQSelectTeamViewController::selectTeam(int tag) {
    const int index = tag - 100;
    // Later taps during the dismissal are ignored, and a tag outside the array is dropped before
    // it can index it.
    if (done_ || index < 0 || index >= static_cast<int>(logoArray_.size())) return;
    done_ = true;
    selectedTeam_ = logoArray_[index];
    selectTheLogo();
}

void KQSelectTeamViewController::selectTheLogo() {
    // The listener hears the id before the sheet starts to close. If it is already gone, the sheet
    // still closes, and a null team is reported as an empty id.
    if (auto listener = s_delegate.lock())
        listener->didTeamSelected(selectedTeam_ ? selectedTeam_->teamId() : std::string());
    dismissViewControllerAnimated(true);
}

void KQSelectTeamViewController::cancelSelect() {
    if (done_) return;
    done_ = true;
    dismissViewControllerAnimated(true);
}
