#pragma once
// The teams tab's collapsing header: the blurred and dimmed band with its
// shadow and the sport's strip, the team's round logo, its name (a button
// that opens the team switcher when the user has two teams or more), and
// the share and favourite buttons. It builds itself on the tab's view,
// shows a team, follows the list's offset, and hands its three buttons to
// the tab through `Actions`.

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class ImageView;
class View;
}  // namespace platform
class KQTeamProfileModel;

class KQHomeTeamsHeader {
public:
    struct Actions {
        std::function<void()> share;
        std::function<void()> favourite;
        std::function<void()> switchTeam;
    };

    // Builds the header on `parent` for `team` (one of `teamsCount` teams of
    // the user), with the favourite mark of `favourite`.
    void build(const std::shared_ptr<platform::View>& parent, const KQTeamProfileModel& team, long long teamsCount,
               bool favourite, Actions actions);
    // The sport's strip, the logo and the name of `team` again.
    void showTeam(const KQTeamProfileModel& team, long long teamsCount);
    // The header at the list's offset: the band slides up until 64 points
    // remain, the logo rises and fades with the buttons and the strip, and
    // the name moves into the title bar.
    void collapse(platform::Point offset);
    void showFavourite(bool favourite);
    // The share and favourite buttons show.
    void showButtons();
    // The header leaves the tab and is forgotten.
    void remove();

    std::shared_ptr<const platform::View> headBgView() const { return headBgView_; }
    std::shared_ptr<const platform::ImageView> teamImage() const { return teamImage_; }
    std::shared_ptr<const platform::Button> teamNameButton() const { return teamNameButton_; }
    std::shared_ptr<const platform::Button> shareButton() const { return shareButton_; }
    std::shared_ptr<const platform::Button> collectButton() const { return collectButton_; }

private:
    // The name button of `team`: centred, with the switcher's arrow and
    // action when there are two teams or more.
    void applyNameButton(const KQTeamProfileModel& team, long long teamsCount);

    std::weak_ptr<platform::View> parent_;
    Actions actions_;
    std::shared_ptr<platform::View> headBgView_;
    std::shared_ptr<platform::ImageView> teamImage_;
    std::shared_ptr<platform::Button> teamNameButton_;
    std::shared_ptr<platform::ImageView> typeImageView_;
    std::shared_ptr<platform::Button> shareButton_;
    std::shared_ptr<platform::Button> collectButton_;
};
