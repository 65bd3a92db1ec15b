/*
 * Registration hands the list a factory that gives each new cell its size, and configuration then
 * fits one label to the cell and restyles it for each text.
 */
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"

#include "platform/ui/Label.h"

using namespace platform;

void KQPlayerDataCollectionViewCell::registerWithCollectionView(CollectionView& list, const std::string& identifier) {
    const auto& layout = list.collectionViewLayout();
    // The size is read once, here, so a layout changed later does not reach the factory; without a
    // layout cells are 50 by 50.
    const Size size = layout ? layout->itemSize : Size(50, 50);
    list.registerCell(identifier, [identifier, size] {
        auto cell = std::make_shared<KQPlayerDataCollectionViewCell>(identifier);
        cell->setFrame(Rect(Point(), size));
        return cell;
    });
}

void KQPlayerDataCollectionViewCell::configHorizontalCollectionViewCell(const std::string& text, Color color,
                                                                        const Font& font) {
    setBackgroundColor(Color::clear());
    // A reused cell keeps its label, whose frame stays that of the first configuration.
    if (!label) {
        label = std::make_shared<Label>(Rect(0, 0, bounds().width(), bounds().height()));
        addSubview(label);
    }
    label->setTextColor(color);
    label->setText(text);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(font);
    label->setClipsToBounds(true);
    label->setBackgroundColor(Color::clear());
}
