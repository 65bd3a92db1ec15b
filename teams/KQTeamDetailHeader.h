#pragma once
// The team page's collapsing header: the band with its shadow and dimming,
// the back, share and favourite buttons, and the team's round logo, name,
// area and player count. It builds itself on the page's view, shows the
// team of the page's answer, follows the table's offset and shows the
// favourite mark; its three buttons go to the page through `Actions`.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform
class KQTeamProfileModel;

class KQTeamDetailHeader {
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> share;
        std::function<void()> favourite;
    };

    // Builds the header's band (its picture, shadow and dimming) on `parent`;
    // the buttons go to `actions`.
    void build(const std::shared_ptr<platform::View>& parent, Actions actions);
    // The buttons, logo, name, area and count on `parent`, with what the
    // opener knew of the team (`team`, or nothing) and the favourite mark of
    // `favourite`.
    void layoutTitleView(const std::shared_ptr<platform::View>& parent, const KQTeamProfileModel* team, bool favourite);
    // The logo, name and area of `team` and its count of players.
    void showTeam(const KQTeamProfileModel& team, size_t players);
    // The header at the table's offset: the band slides up until 64 points
    // remain, the logo, area and count rise and fade, and the name moves to
    // the middle of the title bar.
    void collapse(platform::Point offset);
    void showFavourite(bool favourite);
    // The area text from a province, a city and a county: the city and
    // county of a municipality, else the province and city.
    static std::string areaText(const std::string& pro, const std::string& city, const std::string& county);
    // The name shown ("" before the header is built).
    std::string teamNameText() const;

    std::shared_ptr<const platform::Label> playersNumLabel() const { return playersNumLabel_; }

private:
    Actions actions_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Button> leftItem_, shareButton_, favoriteButton_;
    std::shared_ptr<platform::ImageView> teamLogo_;
    std::shared_ptr<platform::Label> teamName_, areaLabel_, playersNumLabel_;
};
