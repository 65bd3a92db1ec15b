/*
 * Shows a full-screen sheet of round sport buttons, two to a row, with a confirm button below. The
 * sheet is laid out from the bottom up: confirm button, separator, then a scroll area in the
 * remaining space. Taps only move the selection and store it in firstType; the owner hears of it
 * on confirmation, after which the sheet slides out and leaves its parent.
 */
#include "widgets/KQFilterSportTypeView.h"

#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "foundation/KQUtility.h"
#include "widgets/RoundButton.h"

using namespace platform;

std::shared_ptr<KQFilterSportTypeView> KQFilterSportTypeView::initWithDataArray(const std::vector<std::string>& data,
                                                                                SelectedHandler selected,
                                                                                DismissHandler dismiss,
                                                                                const std::string& sportType) {
    auto sheet = std::make_shared<KQFilterSportTypeView>();
    sheet->setFrame(Rect(0, 0, Device::screenSize().width, Device::screenSize().height));
    sheet->firstType = sportType;
    sheet->sportTypeSelectedHandler = std::move(selected);
    sheet->sportTypeViewDismissHandler = std::move(dismiss);
    if (!sheet->coverview) {
        sheet->coverview = std::make_shared<View>(sheet->frame());
        sheet->coverview->setBackgroundColor(Color(0, 48 / 255.0, 64 / 255.0, 1));
        sheet->coverview->setAlpha(0.7);
        sheet->addSubview(sheet->coverview);
    }
    // The styles are registered before constructInterface makes its buttons, which ask for style
    // "3" by name.
    configRoundBtn();
    // Put in front of the caller's keys, so there is one button even when data is empty.
    sheet->sportTypeArray_.push_back("all");
    for (const auto& key : data) sheet->sportTypeArray_.push_back(key);
    sheet->constructInterface(sheet->sportTypeArray_);
    return sheet;
}

// Writes to a registry shared by the whole program, so a change to a style here also reaches other
// users of the same name.
void KQFilterSportTypeView::configRoundBtn() {
    auto& registry = RoundButtonRegistry::shared();
    RoundButtonAppearance one;
    one.cornerRadius = 40;
    one.borderWidth = 2;
    one.borderColor = Color::clear();
    one.contentColor = Color::black();
    one.contentAnimateToColor = Color::white();
    one.foregroundColor = Color::white();
    one.foregroundAnimateToColor = Color::clear();
    registry.registerAppearance("1", one);

    RoundButtonAppearance two;
    two.cornerRadius = 25;
    two.borderWidth = 1.5;
    two.restoreSelectedState = false;
    two.borderColor = Color::black().withAlpha(0.5);
    two.borderAnimateToColor = Color::white();
    two.contentColor = Color::black().withAlpha(0.5);
    two.contentAnimateToColor = Color::white();
    two.foregroundColor = Color::white().withAlpha(0.5);
    registry.registerAppearance("2", two);

    RoundButtonAppearance three;
    three.cornerRadius = 40;
    three.borderWidth = 0.25;
    three.restoreSelectedState = false;
    three.borderColor = Color::white();
    three.borderAnimateToColor = Color::clear();
    three.contentColor = Color::white();
    three.contentAnimateToColor = Color::white();
    three.foregroundColor = Color::clear();
    three.foregroundAnimateToColor = Color::white().withAlpha(0.2);
    registry.registerAppearance("3", three);
}

// Adding a child also starts the slide-in: the sheet jumps below the screen and rises to y 0 in
// 0.3 s. Children added to scrollView_ do not pass through here.
void KQFilterSportTypeView::addSubview(std::shared_ptr<View> view) {
    View::addSubview(std::move(view));
    double w = Device::screenSize().width, h = Device::screenSize().height;
    setFrame(Rect(0, h, w, h));
    auto self = shared_from_this();
    View::animate(0.3, [self, w, h] { self->setFrame(Rect(0, 0, w, h)); });
}

void KQFilterSportTypeView::constructInterface(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    double w = Device::screenSize().width, h = Device::screenSize().height;
    double textH = KQUtility::textRectWith("确定", 18, 100).height;

    // The buttons store these closures and belong to the sheet, so they hold it weakly to avoid a
    // cycle.
    std::weak_ptr<KQFilterSportTypeView> weak = std::static_pointer_cast<KQFilterSportTypeView>(shared_from_this());
    confirmButton_ = Button::withType(ButtonType::Custom);
    confirmButton_->setFrame(Rect(0, h - 40 - textH, w, textH));
    confirmButton_->setTitle("确定", ControlStateNormal);
    confirmButton_->setTitleColor(Color::white(), ControlStateNormal);
    confirmButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->confirmBtnClicked();
        },
        ControlEventTouchUpInside);
    confirmButton_->setHighlighted(true);
    addSubview(confirmButton_);

    separator_ = std::make_shared<Label>(Rect(10, confirmButton_->frame().y() - 40 - 0.5, w - 20, 0.5));
    separator_->setBackgroundColor(Color::white());
    separator_->setAlpha(0.2);
    addSubview(separator_);

    // What is left after 20 at the top and 50 above the separator. With a screen height of 667 and
    // a text height of 22, the confirm button is at 605, the separator at 564.5, and s is 494.5.
    double s = separator_->frame().y() - 50 - 20;
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 20, w, s));
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->bounces = false;
    size_t n = keys.size();
    // Rounds up, so an odd last button gets its own row: 5 keys give 2 + 1 = 3 rows and a content
    // height of 360.
    double rows = static_cast<double>(n / 2 + (n % 2));
    double c = rows * 120;
    scrollView_->setContentSize(Size(w, c));
    addSubview(scrollView_);
    // Rows are stacked upward from the bottom edge, so a long list runs out above the top. The top
    // inset opens that space and the equal negative bottom inset takes it off the lower end. With
    // c 600 and s 494.5, both are 105.5.
    if (c > s) scrollView_->setContentInset(EdgeInsets(c - s, 0, -(c - s), 0));

    // Centres two buttons of 70 with a gap of 50: a width of 375 gives 92.5, and the second column
    // starts 120 further, at 212.5.
    double left = (w - 2 * 70 - 50) / 2;
    // Chosen so that the last row ends exactly at s: its top is s - 70, whatever the number of
    // rows.
    double top = s - c + 50;
    for (size_t i = 0; i < n; ++i) {
        const std::string& key = keys[i];
        Rect frame(left + static_cast<double>(i % 2) * 120, top + static_cast<double>(i / 2) * 120, 70, 70);
        std::shared_ptr<RoundButton> button;
        if (key == "all") {
            button = RoundButton::make(frame, RoundButton::PlainTitle, "3");
            button->textLabel()->setText("全部");
            button->sportType = "all";
        } else {
            // The fallback: a key outside the three named below shows the gym image and is
            // reported as "gym", not by its own name.
            std::string image = "sport2_gym@3x.png";
            std::string type = "gym";
            if (key == "badminton" || key == "basketball" || key == "football") {
                image = "sport2_" + key + "@3x.png";
                type = key;
            }
            button = RoundButton::make(frame, RoundButton::CentralImage, "3");
            button->imageView()->setImage(Image::named(image));
            button->setContentEdgeInsets(EdgeInsets(8, 8, 8, 8));
            button->sportType = type;
        }
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                // The cast holds because this handler is attached to RoundButton objects only.
                if (auto self = weak.lock()) self->btnClick(*static_cast<RoundButton*>(sender));
            },
            ControlEventTouchUpInside);
        scrollView_->addSubview(button);
        typeButtonArray.push_back(button);
    }

    for (const auto& button : typeButtonArray) {
        // An empty type means no filter and selects "all". A type that matches no button leaves
        // all of them unselected, yet firstType keeps it for confirmation.
        if (firstType.empty()) firstType = "all";
        if (button->sportType == firstType) button->setSelected(true);
    }
}

// Clears the whole group before selecting the sender, so one button at most is selected.
void KQFilterSportTypeView::btnClick(RoundButton& sender) {
    for (const auto& button : typeButtonArray) button->setSelected(false);
    sender.setSelected(true);
    firstType = sender.sportType;
}

void KQFilterSportTypeView::confirmBtnClicked() {
    // "all" is turned back into an empty string, mirroring the way an empty type is read on
    // opening. The selection is reported before the dismissal, and both before the slide-out
    // starts.
    if (sportTypeSelectedHandler) sportTypeSelectedHandler(firstType == "all" ? std::string() : firstType);
    if (sportTypeViewDismissHandler) sportTypeViewDismissHandler();
    dismissSelfView();
}

void KQFilterSportTypeView::changeBtnFrame() {
    for (const auto& button : typeButtonArray) {
        Rect frame = button->frame();
        // Each call moves the buttons up by one more row and resets their size to 70 by 70.
        button->setFrame(Rect(frame.x(), frame.y() - 120, 70, 70));
    }
}

// The closures hold the sheet strongly, so it outlives the slide even if its owner lets go; it
// leaves its parent only once it is off the screen.
void KQFilterSportTypeView::dismissSelfView() {
    auto self = shared_from_this();
    double w = Device::screenSize().width, h = Device::screenSize().height;
    View::animate(
        0.3, [self, w, h] { self->setFrame(Rect(0, h, w, h)); }, [self](bool) { self->removeFromSuperview(); });
}
