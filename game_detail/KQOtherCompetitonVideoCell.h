#pragma once
// A clip tile of the sport-"other" page's strip: the snapshot with a play
// mark, the clip's kind and view count on a dark strip, and its title below
// in at most two lines. Every fill rebuilds the tile from nothing.

#include <memory>

#include "platform/ui/CollectionView.h"

class KQGameClipsModel;

class KQOtherCompetitonVideoCell : public platform::CollectionViewCell {
public:
    using platform::CollectionViewCell::CollectionViewCell;

    void createItemWithLeftModel(const std::shared_ptr<KQGameClipsModel>& clip);
    void clearSubViews();
    // The view count as the tile shows it ("" when it shows none): "0" for
    // none, the count up to four digits, else tens of thousands ("1.2万");
    // with "次" from 10 on.
    static std::string viewCountText(const std::string& viewCount);
};
