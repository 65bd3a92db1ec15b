/*
 * Lists the sports in a table under a hand-made bar and remembers the tapped one apart from the
 * one it was opened with. viewDidLoad() builds the bar and then the table, whose cells come from
 * sportTypeArray_. A tap records the type in choosedSportType_ and moves the checkmark. Nothing is
 * reported at that point: viewWillDisappear() compares the two values and tells the delegate if
 * they differ.
 */
#include "account/KQUserPreferencesViewController.h"

#include "account/KQUserPreferenceTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellUI.h"

using platform::Color;
using platform::Rect;

std::shared_ptr<KQUserPreferencesViewController> KQUserPreferencesViewController::initWithFavoriteSportType(
    const std::string& sportType) {
    auto screen = std::make_shared<KQUserPreferencesViewController>();
    // This value stays as given. It decides the first checkmark and is what the final choice is
    // compared with.
    screen->favoriteSportType_ = sportType;
    return screen;
}

void KQUserPreferencesViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(240, 240, 240));
    setupNavigationBar();
    initTableView();
}

void KQUserPreferencesViewController::setupNavigationBar() {
    double W = platform::Device::screenSize().width;
    auto bar = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(Color::rgb(34, 34, 34));
    view()->addSubview(bar);
    // The title and the back button start at 20, below the status bar strip, and fill the
    // remaining 44 points of the 64-point bar.
    auto title = std::make_shared<platform::Label>(Rect(0, 20, W, 44));
    title->setText("您的喜好");
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::systemFont(18));
    title->setTextColor(Color::white());
    bar->addSubview(title);
    auto back = platform::Button::withType(platform::ButtonType::Custom);
    back->setFrame(Rect(0, 20, 44, 44));
    back->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    // The button lives in this screen's view, so its action holds the screen weakly to avoid a
    // cycle.
    std::weak_ptr<KQUserPreferencesViewController> weak = std::static_pointer_cast<KQUserPreferencesViewController>(
        shared_from_this());
    kqshell::onEvent(*back, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->leftButtonPressed();
    });
    bar->addSubview(back);
}

void KQUserPreferencesViewController::initTableView() {
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    // The table takes what the 64-point bar leaves: with H = 667 it is 603 high.
    tableView_ = std::make_shared<platform::TableView>(Rect(0, 64, W, H - 64));
    tableView_->setBackgroundColor(Color::rgb(240, 240, 240));
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto self = std::static_pointer_cast<KQUserPreferencesViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

std::shared_ptr<platform::View> KQUserPreferencesViewController::viewForHeaderInSection(platform::TableView*, int) {
    // The clear view lets the table's grey show through as a gap above the rows. Its height
    // repeats the 20 that heightForHeaderInSection() returns, so change both together.
    auto gap = std::make_shared<platform::View>(Rect(0, 0, platform::Device::screenSize().width, 20));
    gap->setBackgroundColor(Color::clear());
    return gap;
}

std::shared_ptr<platform::TableViewCell> KQUserPreferencesViewController::cellForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath) {
    auto cell = std::make_shared<KQUserPreferenceTableViewCell>();
    // The row is used as an index directly, so it must be below the count from
    // numberOfRowsInSection().
    const Sport& sport = sportTypeArray_[indexPath.row];
    cell->createContentView(sport.title);
    // A tapped sport takes precedence over the given one, so a cell built after a tap shows the
    // checkmark in the right place. If the given type matches no entry, no row is checked until
    // the first tap.
    std::string checked = choosedSportType_.empty() ? favoriteSportType_ : choosedSportType_;
    cell->setAccessoryType(sport.type == checked ? platform::TableViewCellAccessoryType::Checkmark
                                                 : platform::TableViewCellAccessoryType::None);
    return cell;
}

void KQUserPreferencesViewController::checkRow(int row) {
    for (int i = 0; i < static_cast<int>(sportTypeArray_.size()); ++i) {
        // A row for which the table returns no cell is skipped; cellForRowAtIndexPath() sets its
        // mark when the cell is built.
        if (auto cell = tableView_->cellForRowAtIndexPath(platform::IndexPath(0, i))) {
            cell->setAccessoryType(i == row ? platform::TableViewCellAccessoryType::Checkmark
                                            : platform::TableViewCellAccessoryType::None);
        }
    }
}

void KQUserPreferencesViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                              const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(sportTypeArray_.size())) return;
    // Stored before the marks change, so that cells built from now on agree with checkRow().
    choosedSportType_ = sportTypeArray_[indexPath.row].type;
    checkRow(indexPath.row);
}

void KQUserPreferencesViewController::leftButtonPressed() {
    // The screen can be pushed or presented: inside a navigation stack it pops itself, otherwise
    // it is dismissed.
    if (auto* stack = navigationController()) {
        stack->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true);
    }
}

void KQUserPreferencesViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // Tapping nothing, or returning to the given sport, reports nothing. Opened with "basketball",
    // a tap on football and then on basketball ends with equal values and stays silent.
    if (choosedSportType_.empty() || choosedSportType_ == favoriteSportType_) return;
    // Reporting here instead of in leftButtonPressed() also covers other ways of leaving the
    // screen.
    if (auto listener = delegate.lock()) listener->userPreferenceSelected(choosedSportType_);
}
