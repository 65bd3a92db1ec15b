/*
 * Lays out a row of tab buttons and moves the selection between them. The type fixes the geometry
 * and whether items are plain titles or icons with labels; the style fixes colours, font and
 * indicator. A tap or a call from the owner ends in runSelectionChange, which scrolls the strip in
 * a short animation and swaps the selected look when that completes. Items are found again by tag:
 * a base for buttons, icons or labels plus the index. Until the completion runs, the selected
 * members still name the old item.
 */
#include "widgets/JHeaderMenu.h"

#include <algorithm>
#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {
// 8/15 of 255 is 136.
const Color kGrey136 = Color::white(8.0 / 15);
const Color kIconSelectedRed(1, 60 / 255.0, 60 / 255.0, 1);
constexpr const char* kLeagueOn = "ico_index_league_on.png";
constexpr const char* kLeagueOff = "ico_index_league_off.png";
}  // namespace

// An empty colour means that the button's own title colour is left alone, both at build and when
// the selection changes. Unknown styles look the same as style 3.
JHeaderMenu::StyleLook JHeaderMenu::lookForStyle(unsigned long style) {
    using I = StyleLook::Indicator;
    switch (style) {
        case 0: return {Color::clear(), "PingFangSC-Regular", Color::white(0.6), Color::white(), I::Arrow};
        case 1: return {Color::white(0.84), "PingFangSC-Regular", kGrey136, Color::white(1.0 / 3), I::RedBar};
        case 2: return {Color::white(0.84), "PingFangSC-Regular", kGrey136, Color::white(1.0 / 3), I::Arrow};
        case 3: return {Color::clear(), "PingFangSC-Regular", std::nullopt, std::nullopt, I::None};
        case 4: return {Color::clear(), "PingFangSC-Light", kGrey136, Color::white(13.0 / 15), I::RedBar};
        default: return {Color::clear(), "PingFangSC-Regular", std::nullopt, std::nullopt, I::None};
    }
}

JHeaderMenu::JHeaderMenu() = default;
JHeaderMenu::~JHeaderMenu() = default;

std::shared_ptr<JHeaderMenu> JHeaderMenu::initWithFrame(const Rect& frame, const std::vector<std::string>& titles,
                                                        long long selectedIndex, unsigned long style,
                                                        unsigned long type, bool border) {
    // The menu must already be held by a shared_ptr when build runs, because build calls
    // shared_from_this; that is why this work is not done in the constructor.
    auto menu = std::make_shared<JHeaderMenu>();
    menu->build(frame, titles, selectedIndex, style, type, border);
    return menu;
}

std::shared_ptr<JHeaderMenu> JHeaderMenu::initWithFrame(const Rect& frame, const std::vector<std::string>& titles,
                                                        long long selectedIndex, unsigned long style, bool border) {
    return initWithFrame(frame, titles, selectedIndex, style, 0, border);
}

// Any sport other than basketball gets the football icons. The sport is read at each call, so
// icons already on screen keep their image until something sets it again.
std::string JHeaderMenu::getImageNameWithIsSelected(bool selected) {
    if (KQUtility::getCurrentSportType() == "basketball") {
        return selected ? "ico_index_basketball_on.png" : "ico_index_basketball_off.png";
    }
    return selected ? "ico_index_football_on.png" : "ico_index_football_off.png";
}

// Gives null when no view has the tag or the view found is not a button, so callers must check.
std::shared_ptr<Button> JHeaderMenu::buttonAt(long long index) {
    return std::dynamic_pointer_cast<Button>(viewWithTag(kButtonTagBase + static_cast<int>(index)));
}

void JHeaderMenu::build(const Rect& frame, const std::vector<std::string>& titles, long long selectedIndex,
                        unsigned long style, unsigned long type, bool border) {
    setFrame(frame);
    isSingle_ = titles.size() == 1;
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    bounces = false;
    style_ = style;
    type_ = type;
    StyleLook look = lookForStyle(style);
    setBackgroundColor(look.background);
    if (!look.background.isClear()) setOpaque(true);

    double w = frame.width();
    double h = frame.height();
    double n = static_cast<double>(titles.size());
    // One button's width is left free at each end: three titles in a width of 375 give buttons of
    // 75, the first at 75 and the last ending at 300.
    if (type == 1) {
        buttonWidth_ = w / (n + 2);
        buttonLeft_ = w / (n + 2);
        buttonsInterval_ = 0;
        setScrollEnabled(false);
    } else if (type == 2) {
        // Fixed sizes put the first two buttons at 15 and 15 + (15 + 59) = 89; runSelectionChange
        // relies on that 89.
        buttonWidth_ = 59;
        buttonLeft_ = 15;
        buttonsInterval_ = 15;
        setScrollEnabled(false);
    } else {
        // Titles share the width but never go below 52, so ten of them in 375 make a strip of 520
        // that scrolls. The check on n avoids a division by zero.
        buttonWidth_ = n > 0 ? std::max(w / n, 52.0) : 52.0;
        buttonLeft_ = 0;
        buttonsInterval_ = 0;
    }

    // The handlers hold the menu weakly, since the menu owns the buttons that own the handlers.
    std::weak_ptr<JHeaderMenu> weakSelf = std::static_pointer_cast<JHeaderMenu>(shared_from_this());
    for (size_t k = 0; k < titles.size(); ++k) {
        long long i = static_cast<long long>(k);
        bool selected = i == selectedIndex;
        double x = buttonLeft_ + (buttonsInterval_ + buttonWidth_) * static_cast<double>(i);
        auto button = Button::withType(ButtonType::Custom);
        button->setFrame(Rect(x, 0, buttonWidth_, h));
        if (type == 2) {
            // In type 2 the button has no title of its own; the picture and text are separate
            // views, made for the first two items only. They are added before the button, which
            // therefore lies over them and takes the tap.
            if (k < 2) {
                std::string iconName = k == 0 ? getImageNameWithIsSelected(selected)
                                              : std::string(selected ? kLeagueOn : kLeagueOff);
                auto icon = std::make_shared<ImageView>(Image::named(iconName));
                auto label = std::make_shared<Label>();
                // The selected icon is 24 high from 9 and the other 14 high from 14, so both are
                // centred on 21.
                if (selected) {
                    icon->setFrame(Rect(x, 9, 24, 24));
                    label->setFrame(Rect(x + 24 + 5.5, 9, 30, 24));
                } else {
                    icon->setFrame(Rect(x, 14, 14, 14));
                    label->setFrame(Rect(x + 14 + 5, 9, 30, 24));
                }
                icon->setTag(kIconTagBase + static_cast<int>(i));
                label->setText(titles[k]);
                label->setTag(kLabelTagBase + static_cast<int>(i));
                label->setFont(KQUtility::fontWithName("PingFangSC-Regular", 15));
                label->setTextColor(selected ? kIconSelectedRed : kGrey136);
                addSubview(icon);
                addSubview(label);
                if (selected) {
                    selectedImageView_ = icon;
                    selectedTitleLabel_ = label;
                }
            }
        } else {
            button->setTitle(titles[k], ControlStateNormal);
            button->titleLabel()->setFont(type == 1 ? Font::boldSystemFont(16)
                                                    : KQUtility::fontWithName(look.fontName, 15));
        }
        if (look.titleColor) button->setTitleColor(*look.titleColor, ControlStateNormal);
        button->setTag(kButtonTagBase + static_cast<int>(i));
        if (selected) {
            // The selected colour is set for the normal state, not for a selected state, so it has
            // to be changed back by hand when the selection moves.
            if (look.selectedTitleColor) button->setTitleColor(*look.selectedTitleColor, ControlStateNormal);
            selectedButton_ = button;
            // A disabled button sends no taps, so the current item cannot be chosen again by
            // touch. A selectedIndex outside the titles leaves all buttons enabled and
            // selectedButton_ null.
            button->setEnabled(false);
        }
        button->addTarget(
            this,
            [weakSelf](Control* sender, unsigned) {
                if (auto self = weakSelf.lock()) self->buttonClicked(*static_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        addSubview(button);
    }

    // Type 2 has no indicator, so slidView_ stays null and later code must check for it.
    if (type != 2) {
        double sel = static_cast<double>(selectedIndex);
        slidView_ = std::make_shared<ImageView>();
        switch (look.indicator) {
            case StyleLook::Indicator::RedBar:
                if (isSingle_) {
                    // startX_ is where the indicator stands for item 0, whatever item is selected
                    // now, because JheaderChangeTipViewWith adds the scrolled distance to it. A
                    // single title gets a centred bar of 80 rather than one as wide as its button.
                    startX_ = (w - 80) / 2;
                    slidView_->setFrame(Rect(startX_, h - 2, 80, 2));
                } else {
                    startX_ = buttonLeft_;
                    slidView_->setFrame(
                        Rect(buttonLeft_ + (buttonWidth_ + buttonsInterval_) * sel, h - 2, buttonWidth_, 2));
                }
                slidView_->setBackgroundColor(Color(1, 0, 0, 1));
                break;
            case StyleLook::Indicator::Arrow:
                slidView_->setImage(Image::named("切换箭头.png"));
                slidView_->setBackgroundColor(Color::clear());
                // Half the arrow's width of 12 is taken off to centre it: a button at 75 that is
                // 75 wide puts it at 75 + 37.5 - 6 = 106.5.
                slidView_->setFrame(
                    Rect(buttonLeft_ + (buttonWidth_ + buttonsInterval_) * sel + buttonWidth_ / 2 - 6, h - 12, 12, 12));
                startX_ = buttonLeft_ + buttonWidth_ / 2 - 6;
                break;
            case StyleLook::Indicator::None: break;
        }
        addSubview(slidView_);
    }

    setContentSize(Size(buttonWidth_ * n + buttonLeft_ * (n + 1), h));

    if (border) {
        addSubview(KQUtility::getLineWithFrame(Rect(0, h - 0.5, w, 0.5)));
    }
}

void JHeaderMenu::buttonClicked(const Button& sender) {
    long long index = sender.tag() - kButtonTagBase;
    // The delegate is called while selectedButton_ still holds the old item.
    if (auto d = j_delegate().lock()) d->JHeaderMenuSelectedAtIndex(index);
    changeSelectedItemWithIndex(index);
}

// Gives the indicator's x in the content's coordinates. With buttons of 75 and no margin, item 2
// gives 150 for the bar and 150 + 37.5 - 6 = 181.5 for the arrow.
double JHeaderMenu::indicatorXForIndex(long long index) const {
    StyleLook look = lookForStyle(style_);
    double w = frame().width();
    double base = isSingle_ ? (w - 80) / 2
                            : buttonLeft_ + (buttonWidth_ + buttonsInterval_) * static_cast<double>(index);
    if (look.indicator == StyleLook::Indicator::Arrow) base += buttonWidth_ / 2 - 6;
    return base;
}

void JHeaderMenu::changeSelectedItemWithIndex(long long index) { runSelectionChange(index, true); }

// Pass false for moveIndicator when the caller has already placed the indicator. The new item's
// views are looked up now and may be null; the old item's are read only at completion, so a change
// that finished in between is the one undone. An index without a button ends with nothing
// selected.
void JHeaderMenu::runSelectionChange(long long i, bool moveIndicator) {
    // The strong reference keeps the menu alive until the animation has completed.
    auto self = std::static_pointer_cast<JHeaderMenu>(shared_from_this());
    auto newButton = buttonAt(i);
    auto secondButton = buttonAt(1);
    auto newIcon = std::dynamic_pointer_cast<ImageView>(viewWithTag(kIconTagBase + static_cast<int>(i)));
    auto newLabel = std::dynamic_pointer_cast<Label>(viewWithTag(kLabelTagBase + static_cast<int>(i)));

    View::animate(
        0.1,
        [self, i, moveIndicator] {
            if (self->type_ == 2) return;
            StyleLook look = self->lookForStyle(self->style_);
            if (moveIndicator && self->slidView_ && look.indicator != StyleLook::Indicator::None) {
                Rect f = self->slidView_->frame();
                f.origin.x = self->indicatorXForIndex(i);
                self->slidView_->setFrame(f);
            }
            double w = self->frame().width();
            double bw = self->buttonWidth_;
            // This is the left edge a button would have if centred in the strip. The strip scrolls
            // to bring the chosen button near there, but stops at either end of the content.
            double half = (w - bw) / 2;
            double pos = (bw + self->buttonsInterval_) * static_cast<double>(i) + 10;
            double c = self->contentSize().width;
            Point offset;
            // With ten buttons of 52 in a width of 375, half is 161.5 and c is 520. Item 4 has pos
            // 218 and scrolls to 56.5; item 1 has pos 62 and stays at 0; item 8 has pos 426, too
            // near the end, and scrolls to 520 - 375 = 145.
            if (pos > half && half <= c - pos - bw) {
                offset = Point(pos - half, 0);
            } else if (pos <= c / 2) {
                offset = Point(0, 0);
            } else {
                offset = Point(c - w, 0);
            }
            self->setContentOffset(offset, false);
        },
        [self, i, newButton, secondButton, newIcon, newLabel](bool) {
            auto oldButton = self->selectedButton_;
            if (self->type_ == 2) {
                std::string newName, otherName;
                if (i == 0) {
                    newName = getImageNameWithIsSelected(true);
                    otherName = kLeagueOff;
                    if (secondButton) {
                        Rect f = secondButton->frame();
                        // The first item's icon is 10 wider when selected (24 against 14), and the
                        // second button stands 10 further right then: 89 against 79. It must move
                        // before the icons and labels below, which take their x from the buttons.
                        secondButton->setFrame(Rect(89, f.y(), f.width(), f.height()));
                    }
                } else if (i == 1) {
                    newName = kLeagueOn;
                    otherName = getImageNameWithIsSelected(false);
                    if (secondButton) {
                        Rect f = secondButton->frame();
                        secondButton->setFrame(Rect(79, f.y(), f.width(), f.height()));
                    }
                }
                auto oldIcon = self->selectedImageView_;
                auto oldLabel = self->selectedTitleLabel_;
                // The old item is reset before the new one is set, here and for colours and
                // frames. When both are the same item, the later calls win and it ends up looking
                // selected.
                if (oldIcon) oldIcon->setImage(otherName.empty() ? nullptr : Image::named(otherName));
                if (newIcon) newIcon->setImage(newName.empty() ? nullptr : Image::named(newName));
                if (oldLabel) oldLabel->setTextColor(kGrey136);
                if (newLabel) newLabel->setTextColor(kIconSelectedRed);
                if (oldIcon && oldButton) oldIcon->setFrame(Rect(oldButton->frame().x(), 14, 14, 14));
                if (newIcon && newButton) newIcon->setFrame(Rect(newButton->frame().x(), 9, 24, 24));
                if (oldLabel && oldIcon) {
                    Rect f = oldIcon->frame();
                    // The label follows its icon's new frame, so the icon has to be resized first.
                    oldLabel->setFrame(Rect(f.x() + f.width() + 5, 9, 30, 24));
                }
                if (newLabel && newIcon) newLabel->setFrame(Rect(newIcon->frame().x() + 24 + 5.5, 9, 30, 24));
            } else {
                StyleLook look = self->lookForStyle(self->style_);
                if (oldButton && look.titleColor) oldButton->setTitleColor(*look.titleColor, ControlStateNormal);
                if (newButton && look.selectedTitleColor) {
                    newButton->setTitleColor(*look.selectedTitleColor, ControlStateNormal);
                }
            }
            self->selectedTitleLabel_ = newLabel;
            self->selectedImageView_ = newIcon;
            // Enabling the old button before disabling the new one keeps the button disabled when
            // the current item is selected again.
            if (oldButton) oldButton->setEnabled(true);
            self->selectedButton_ = newButton;
            if (newButton) newButton->setEnabled(false);
        });
}

void JHeaderMenu::JheaderChangeTipViewWith(double x) {
    if (type_ == 2 || !slidView_) return;
    Rect f = slidView_->frame();
    // One screen width of content moves the indicator by one button step: on a 375 wide screen an
    // offset of 187.5 moves it half a step from startX_. Only x changes, and the selection is left
    // alone.
    f.origin.x = startX_ + x * (buttonWidth_ + buttonsInterval_) / platform::Device::screenSize().width;
    slidView_->setFrame(f);
}

// The index passed in is ignored; the page comes from the offset, cut towards zero. On a 375 wide
// screen 750 gives item 2, 700 still gives item 1, and a small pull to -100 gives item 0.
void JHeaderMenu::changeSelectedItemAnimationWithIndex(long long, double x) {
    double sw = platform::Device::screenSize().width;
    long long index = static_cast<long long>(std::trunc(x / sw));
    if (slidView_) {
        Rect f = slidView_->frame();
        // Places the indicator as for three equal tabs across the screen: an offset of 375 gives x
        // 125 and width 125. Passing false below keeps runSelectionChange from moving it again.
        slidView_->setFrame(Rect(x / 3, f.y(), sw / 3, 2));
    }
    runSelectionChange(index, false);
}

// Changes only the picture, to the current sport's unselected icon; the label, the button and the
// recorded selection stay as they are. Icons exist only in type 2, so other types are left
// untouched.
void JHeaderMenu::changeNormalItemWithIndex(long long index) {
    auto icon = std::dynamic_pointer_cast<ImageView>(viewWithTag(kIconTagBase + static_cast<int>(index)));
    if (icon) icon->setImage(Image::named(getImageNameWithIsSelected(false)));
}
