#pragma once
// The cell of the sideways statistics lists: one centred label filling the
// cell, made at the first configuration and kept, showing one text in the
// colour and font its list chooses.

#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace platform {
class Label;
}

class KQPlayerDataCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit KQPlayerDataCollectionViewCell(const std::string& reuseIdentifier = "")
        : platform::CollectionViewCell(reuseIdentifier) {}

    // Registers the cell with a list under `identifier`: the list makes
    // cells of its layout's item size.
    static void registerWithCollectionView(platform::CollectionView& list, const std::string& identifier);

    void configHorizontalCollectionViewCell(const std::string& text, platform::Color color, const platform::Font& font);

    std::shared_ptr<platform::Label> label;
    std::string typeName() const override { return "KQPlayerDataCollectionViewCell"; }
};
