#pragma once
// One row of the message list, 100 points high: the icon of the message's
// kind, its text on at most two lines, its send time and, for the kinds that
// open a screen, an arrow.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KQMessageModel;

class KQMyMsgTableViewCell : public platform::TableViewCell {
public:
    static constexpr double kHeight = 100;

    using platform::TableViewCell::TableViewCell;

    void createCellWithModel(const KQMessageModel& message);
    void clearCellSubViews();

    // The icon of a kind ("bizId"), and whether the kind opens a screen.
    static std::string iconForKind(const std::string& bizId);
    static bool opensScreen(const std::string& bizId);
    // The send time as the row shows it: "M月d日 HH:mm" in the current year,
    // "yyyy年M月d日 HH:mm" otherwise; a fraction after a point is ignored.
    static std::string getCompetitionDateStringWithString(const std::string& sendTime);
};
