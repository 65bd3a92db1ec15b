#pragma once
// The player page, "球员详情": avatar, phone number, name, jersey number and
// team of one member. A manager looking at another member, and a player
// looking at his own entry, change the jersey number; a manager also removes
// another member. The opener hears of a number change (when the page is left
// by its back button) and of a removal (before the page closes).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/ui/AlertView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Font;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform
class KQHttpHelper;
class KQPlayerModel;

class KQPlayerDetailViewController : public KQRootViewController, public platform::AlertViewDelegate {
public:
    // Viewer roles.
    enum OwnerType { Manager = 0, Self = 1, Viewer = 2 };
    using Callback = std::function<void(bool)>;

    static std::shared_ptr<KQPlayerDetailViewController> initWithTeamId(const std::string& teamId,
                                                                        const std::string& playerId);
    static std::shared_ptr<KQPlayerDetailViewController> initWithModel(const std::shared_ptr<KQPlayerModel>& player,
                                                                       const KQTeamProfileModel& teamDict,
                                                                       int ownerType, Callback updatePlayer = nullptr,
                                                                       Callback delPlayer = nullptr);

    // The role an opener that knows the user and the team gives: 1 for the
    // user's own entry, else 0 when the user manages the team, else 2.
    static int roleFor(bool isMe, bool userManagesTeam);
    // Whether a team marks the user as its manager: its "isManager" reads "1".
    static bool teamSaysManager(const KQTeamProfileModel& teamDict) { return teamDict.isManagerText() == "1"; }

    void setPlayerIdsArray(std::vector<std::string> ids) { playerIdsArray_ = std::move(ids); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void ReStartRequest() override;

    void requestPlayerDetialInfo();
    // The content's scroll view below the bar, in place of any before.
    void createScrollView();
    // The scroll view (createScrollView) with the avatar row and the rows of
    // the phone, name, number and team.
    void createSubViewsForScrollView();
    void buttonClicked(int tag);
    void leftButtonClicked();
    void rightButtonClicked();
    // The delete confirmation: "确定" (index 1) removes the player.
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void deleteTeamPlayer();
    void updatePlayerInfo(const std::string& number);
    // The back button off while a change is on its way, and on again.
    void disableUITouchControl();
    void enableUITouchControl();

    // Told when the player is deleted; set by the opener.
    Callback delPlayerSuccess;

    const std::vector<std::string>& playerIdsArray() const { return playerIdsArray_; }
    const std::shared_ptr<KQPlayerModel>& playerMode() const { return playerMode_; }
    std::shared_ptr<const platform::Label> playerNoLabel() const { return playerNoLabel_; }
    int type() const { return type_; }

private:
    void createNavigationBar();
    // The transparent tap area over an editable row, grey while pressed,
    // telling buttonClicked the row's tag.
    void createButtonWithSuperView(const std::shared_ptr<platform::View>& superView, int tag);
    // The row arrow (13 x 13, 15 points from the right edge), centred in a
    // row `superHeight` high.
    std::shared_ptr<platform::ImageView> getArrowImageWithSuperHeight(double superHeight);
    static std::shared_ptr<platform::Label> getLabelWithFrame(const platform::Rect& frame, const std::string& tip,
                                                              const platform::Font& font, platform::Color color);
    void showError(ErrorType type, const std::string& tip);
    void showFailure(const KQApiError& error);
    platform::Rect belowBar() const;

    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQHttpHelper> updateHelper_;
    int type_ = Viewer;
    std::shared_ptr<KQPlayerModel> playerMode_;
    KQTeamProfileModel teamDict_;
    std::string pushTeamId_;
    std::string playerId_;
    std::string teamName_;
    bool isNeedRequest_ = false;
    std::vector<std::string> playerIdsArray_;
    bool isPlayerUpdated_ = false;
    Callback updatePlayer_;
    std::shared_ptr<platform::ScrollView> mainScrollView_;
    std::shared_ptr<platform::ImageView> playerIconImageView_;
    std::shared_ptr<platform::Label> playerNameLabel_;
    std::shared_ptr<platform::Label> playerNoLabel_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::Button> deleteButton_;
};
