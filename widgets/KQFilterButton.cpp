/*
 * Lays out an icon near the top and a caption near the bottom of a button, both sized from the
 * frame given at creation.
 */
#include "widgets/KQFilterButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KQFilterButton> KQFilterButton::initWithFrame(const Rect& frame, const std::string& image,
                                                              const std::string& title) {
    auto button = std::make_shared<KQFilterButton>();
    button->setFrame(frame);
    double w = frame.width(), h = frame.height();
    // Centred across the width: a button 80 wide puts the icon at x 22.5. It ends at y 40 and the
    // caption starts at h - 15, so a height under 55 makes them overlap.
    button->topImageView = std::make_shared<ImageView>(Rect((w - 35) / 2, 5, 35, 35));
    button->topImageView->setImage(Image::named(image));
    button->bottomLabel = std::make_shared<Label>(Rect(0, h - 15, w, 10));
    button->bottomLabel->setText(title);
    button->bottomLabel->setTextColor(Color::rgb(130, 137, 141, 1));
    button->bottomLabel->setTextAlignment(TextAlignment::Center);
    button->bottomLabel->setFont(Font::systemFont(12));
    button->addSubview(button->bottomLabel);
    button->addSubview(button->topImageView);
    return button;
}
