/*
 * Supplies the pieces of a player list as functions that keep no state: a row is reused or made
 * and then filled, the button wraps the caller's action, and a removal gives a new list.
 */
#include "rows/players/KQTeamPlayerList.h"

#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rows/players/KQPlayerTableViewCell.h"

namespace kqplayers {

std::shared_ptr<KQPlayerTableViewCell> playerRow(platform::TableView& table, const std::string& identifier,
                                                 const KQPlayerModel* player) {
    // The cast gives null for a row of another type as well as for no row, and in both cases a new
    // one is made.
    auto cell = std::dynamic_pointer_cast<KQPlayerTableViewCell>(table.dequeueReusableCell(identifier));
    if (!cell) cell = std::make_shared<KQPlayerTableViewCell>(identifier);
    if (!player) return cell;
    cell->createContentWithModel(*player);
    // Set at each filling, because createContentWithModel does not touch the badge and a reused
    // row may still show a manager's.
    cell->managerLogo->setHidden(player->isManager() != "1");
    return cell;
}

std::shared_ptr<platform::Button> inviteButton(const platform::Rect& frame, std::function<void()> pressed) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setBackgroundColor(platform::Color(110 / 255.0, 174 / 255.0, 45 / 255.0, 1));
    button->setTitle("邀请球员");
    button->setTitleColor(platform::Color::white());
    button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    button->setImage(platform::Image::named("ico_btn_邀请球员.png"));
    button->setImageEdgeInsets(platform::EdgeInsets(0, 0, 0, 5));
    button->addTarget(
        nullptr,
        [pressed = std::move(pressed)](platform::Control*, unsigned) {
            // Calling an empty std::function throws, so a button made without an action ignores
            // the press.
            if (pressed) pressed();
        },
        platform::ControlEventTouchUpInside);
    return button;
}

Players without(const Players& players, const std::shared_ptr<KQPlayerModel>& gone) {
    // Compares pointers, not contents: a different object for the same player stays in the list.
    Players rest;
    for (const auto& p : players)
        if (p != gone) rest.push_back(p);
    return rest;
}

}  // namespace kqplayers
