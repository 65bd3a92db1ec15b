#pragma once
// KQHeadToHeadPanel: what the basketball and football head-to-head panels
// share: the header (logos, names, scores, period and title), the close
// button with closeViewHandler, and their tables' looks. Each panel is laid
// out in code at a fixed size (its "layout"); the outlets point into its own
// view tree and are not owned.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQGameEventDescripsModel;
class Model;

class KQHeadToHeadPanel : public platform::View,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    // Called after the user closed the panel (it is off its parent by then).
    std::function<void()> closeViewHandler;

    // Period, logos, names cut to 6 characters, scores and title.
    void updateHeader(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model);
    // The close button's action: off the parent, then closeViewHandler.
    void closeButtonPressed(platform::Button* sender);

    std::shared_ptr<platform::ImageView> hostTeamIcon() const { return hostTeamIcon_.lock(); }
    std::shared_ptr<platform::ImageView> guestTeamIcon() const { return guestTeamIcon_.lock(); }
    std::shared_ptr<platform::Label> hostTeamNameLabel() const { return hostTeamNameLabel_.lock(); }
    std::shared_ptr<platform::Label> guestTeamNameLabel() const { return guestTeamNameLabel_.lock(); }
    std::shared_ptr<platform::Label> hostTeamScoreLabel() const { return hostTeamScoreLabel_.lock(); }
    std::shared_ptr<platform::Label> guestTeamScoreLabel() const { return guestTeamScoreLabel_.lock(); }
    std::shared_ptr<platform::Label> gameNameLabel() const { return gameNameLabel_.lock(); }
    std::shared_ptr<platform::Label> gameNodeLabel() const { return gameNodeLabel_.lock(); }
    std::shared_ptr<const platform::Button> closeButton() const { return closeButton_.lock(); }

protected:
    // The sizes a layout gives the header.
    struct HeaderLayout {
        double scale = 1;  // of the normal layout's lengths
        double logoCornerRadius = 15;
        double nodeFontSize = 11;
    };
    // Lays out the header across the panel's width; returns its height.
    double buildHeader(const HeaderLayout& layout);
    // A table of the panels' kind: this panel as data source and delegate,
    // no separator lines, an empty clear footer.
    std::shared_ptr<platform::TableView> makeTable(const platform::Rect& frame, platform::Color background);
    // A row of grey column titles across `frame`, laid out in proportions.
    void addColumnTitles(const platform::Rect& frame, const std::vector<std::pair<std::string, double>>& columns,
                         double fontSize);
    // The background of player row `row`: dark on even rows, clear on odd.
    static platform::Color playerRowBackground(int row);

private:
    double nodeFontSize_ = 11;
    std::weak_ptr<platform::ImageView> hostTeamIcon_, guestTeamIcon_;
    std::weak_ptr<platform::Label> hostTeamNameLabel_, guestTeamNameLabel_, hostTeamScoreLabel_, guestTeamScoreLabel_,
        gameNameLabel_, gameNodeLabel_;
    std::weak_ptr<platform::Button> closeButton_;
    // The title shown when the game has no league name.
    static constexpr const char* kNoLeagueTitle = "对战双方数据";
};
