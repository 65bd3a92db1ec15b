#pragma once
// A row of the favourite-sport list: the sport's title and a hairline.

#include <string>

#include "platform/ui/TableViewCell.h"

class KQUserPreferenceTableViewCell : public platform::TableViewCell {
public:
    KQUserPreferenceTableViewCell();
    void createContentView(const std::string& title);
};
