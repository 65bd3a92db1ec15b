#pragma once
// KQDetailTeamIconView: the round team logo with a coloured arc along its
// lower half (the team colour). The owning screen loads the logo into
// iconImageView.

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
}
class KQImageView;

class KQDetailTeamIconView : public platform::View {
public:
    static std::shared_ptr<KQDetailTeamIconView> initWithFrame(const platform::Rect& frame,
                                                               std::optional<platform::Color> borderColor);

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    std::shared_ptr<const KQImageView> arcView() const { return arcView_; }

private:
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<KQImageView> arcView_;
};
