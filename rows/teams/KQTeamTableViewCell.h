#pragma once
// The row of one team in every team list: its round logo, its name, the
// player count with "人" and, on the right, its province and city. Looks:
// 0 a dark translucent page, 1 a grey list with an arrow, 2 a light list.
// A hidden delete button is there for the owner that deletes. Owners that
// reuse rows call removeView before each build.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQTeamProfileModel;

class KQTeamTableViewCell : public platform::TableViewCell {
public:
    explicit KQTeamTableViewCell(const std::string& reuseIdentifier,
                                 platform::TableViewCellStyle style = platform::TableViewCellStyle::Default);

    void creatContentView(const KQTeamProfileModel& team, bool needTeamerCount, unsigned long long anTeamType);
    void creatContentView(const KQTeamProfileModel& team, unsigned long long teamType);
    void doCreatContentView(const KQTeamProfileModel& team);
    void removeView();

    // The row's area text: the province and the city ("%@ %@"), the one
    // present alone, the city alone for a municipality.
    static std::string locationText(const std::string& proName, const std::string& cityName);
    // Whether a record's text is missing: the records read an absent or null
    // value as the empty text.
    static bool isNull(const std::string& value) { return value.empty(); }

    unsigned long long teamType = 0;
    bool needTeamerCount = true;
    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<platform::ImageView> logoImageView;
    std::shared_ptr<platform::Label> teamNameLabel, playerCountLabel, locationLabel;
    std::shared_ptr<platform::Button> deleteButton;
};
