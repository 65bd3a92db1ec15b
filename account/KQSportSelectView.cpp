/*
 * Builds a sport picker that slides up on creation and reports through a weak delegate. The
 * factories set type_ and sportStr_, then createSportView() adds the panel and starts the opening
 * animation. Turning the wheel updates sportStr_, and the done button sends it to the listener.
 * Both ways out go through close(), which sets closing_, slides the panel away and removes the
 * overlay.
 */
#include "account/KQSportSelectView.h"

#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/KQShellUI.h"

using platform::Color;
using platform::Rect;

namespace {
constexpr double kShowSeconds = 0.5;
// Titles and values share the row as index, so both arrays must keep the same order. Type 0 uses
// only the first two rows.
const char* const kTitles[3] = {"篮球", "足球", "其它"};
const char* const kSports[3] = {"basketball", "football", "other"};
}  // namespace

KQSportSelectView::KQSportSelectView(const Rect& frame) : platform::View(frame) {}

std::shared_ptr<KQSportSelectView> KQSportSelectView::initWithFrame(const Rect& frame,
                                                                    const std::optional<std::string>& initialSport) {
    auto overlay = std::make_shared<KQSportSelectView>(frame);
    overlay->setBackgroundColor(Color::clear());
    overlay->type_ = 0;
    overlay->sportStr_ = initialSport && !initialSport->empty() ? *initialSport : "basketball";
    // The overlay must already be owned by a shared_ptr, because createSportView() calls
    // shared_from_this(). It also creates pickerView_, so selecting a row has to come after it.
    overlay->createSportView();
    overlay->pickerView_->selectRow(initialSport && *initialSport == "football" ? 1 : 0, 0, false);
    return overlay;
}

std::shared_ptr<KQSportSelectView> KQSportSelectView::initWithFrame(const Rect& frame,
                                                                    const std::optional<std::string>& initialSport,
                                                                    int type) {
    auto overlay = std::make_shared<KQSportSelectView>(frame);
    overlay->setBackgroundColor(Color::clear());
    overlay->type_ = type;
    overlay->sportStr_ = initialSport && !initialSport->empty() ? *initialSport : "basketball";
    // type_ is set before this call because the row count and titles the picker asks for depend on
    // it.
    overlay->createSportView();
    // No sport, or one that is neither of the two names, gives row 2. Type 0 has no such row, so
    // the next line turns it into 0: "other" starts on row 2 for type 1 and on row 0 for type 0.
    int row = !initialSport ? 2 : *initialSport == "football" ? 1 : *initialSport == "basketball" ? 0 : 2;
    overlay->pickerView_->selectRow(type == 1 ? row : (row == 1 ? 1 : 0), 0, false);
    return overlay;
}

// A row outside 0 to 2 gives an empty text, which didSelectRow() ignores, leaving the last valid
// sport in place.
std::string KQSportSelectView::sportOfRow(int row) { return row >= 0 && row < 3 ? kSports[row] : ""; }

void KQSportSelectView::createSportView() {
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    // The panel starts one full screen height below its resting place. With H = 800 it is 280 high
    // and slides from 1320 to 520, where its lower edge meets the screen's at 800.
    view_ = std::make_shared<platform::View>(Rect(0, H * 1.65, W, H * 0.35));
    view_->setBackgroundColor(Color::white());
    addSubview(view_);

    auto done = platform::Button::withType(platform::ButtonType::Custom);
    done->setFrame(Rect(W * 0.8, 5, W * 0.2, 44));
    done->setTitle("完成", platform::ControlStateNormal);
    done->setTitleColor(Color::rgb(0, 123, 255), platform::ControlStateNormal);
    done->titleLabel()->setFont(platform::Font::systemFont(16));
    // The button belongs to this overlay, so its action holds the overlay weakly to avoid a cycle.
    std::weak_ptr<KQSportSelectView> weak = std::static_pointer_cast<KQSportSelectView>(shared_from_this());
    kqshell::onEvent(*done, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->chooseSport();
    });
    view_->addSubview(done);

    pickerView_ = std::make_shared<platform::PickerView>(Rect(0, 44, W, H * 0.35 - 44));
    pickerView_->setBackgroundColor(Color::white());
    auto self = std::static_pointer_cast<KQSportSelectView>(shared_from_this());
    pickerView_->setDataSource(std::static_pointer_cast<platform::PickerViewDataSource>(self));
    pickerView_->setDelegate(std::static_pointer_cast<platform::PickerViewDelegate>(self));
    view_->addSubview(pickerView_);

    platform::View::animate(kShowSeconds, [weak, W, H] {
        auto self = weak.lock();
        if (!self) return;
        self->view_->setFrame(Rect(0, H * 0.65, W, H * 0.35));
        self->setBackgroundColor(Color::black().withAlpha(0.4));
    });
}

std::optional<std::string> KQSportSelectView::titleForRow(platform::PickerView*, int row, int) {
    // The limit must match numberOfRowsInComponent(): three rows for type 1, otherwise two.
    if (row < 0 || row >= (type_ == 1 ? 3 : 2)) return std::nullopt;
    return std::string(kTitles[row]);
}

void KQSportSelectView::didSelectRow(platform::PickerView*, int row, int) {
    std::string sport = sportOfRow(row);
    if (!sport.empty()) sportStr_ = sport;
}

void KQSportSelectView::chooseSport() {
    // The overlay stays on screen during the half-second slide, and this check keeps a second tap
    // from reporting the choice again.
    if (closing_) return;
    // This sets closing_ before the listener is called, so a tap or touch that arrives while the
    // listener works is ignored.
    close(true);
    // The choice goes out at once; the closing follows the slide.
    if (!sportStr_.empty()) {
        if (auto listener = delegate.lock()) listener->selectSport(sportStr_);
    }
}

void KQSportSelectView::touchesBegan(const platform::TouchSet&, const platform::Event*) {
    if (closing_) return;
    close(false);
}

void KQSportSelectView::close(bool chosen) {
    closing_ = true;
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    // The strong pointer keeps the overlay alive until the animation's completion has run, even if
    // its owner lets go of it earlier.
    auto self = std::static_pointer_cast<KQSportSelectView>(shared_from_this());
    platform::View::animate(
        kShowSeconds,
        [self, W, H] {
            self->view_->setFrame(Rect(0, H * 1.65, W, H * 0.35));
            self->setAlpha(0);
        },
        [self, chosen](bool) {
            auto listener = self->delegate.lock();
            // After a choice the overlay is removed before the listener restores its form; after a
            // cancel the listener goes first. The listener is looked up only now, so one that has
            // gone in the meantime is skipped.
            if (chosen) {
                self->removeFromSuperview();
                if (listener) listener->resumeSuperView();
            } else {
                if (listener) listener->resumeSuperView();
                self->removeFromSuperview();
            }
        });
}
