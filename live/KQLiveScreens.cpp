/*
 * Hands the shell the functions that build the live pages, the full-time panel and the comment
 * rows, and the test of whether an event should display. Each is assigned into a slot of
 * KQShellScreens, so registerScreens has to run before the shell uses those slots. Registering
 * builds no screen: each function does its work when it is called. They capture nothing, so
 * registering again just puts the same functions back.
 */
#include "live/KQLiveScreens.h"

#include "live/KQCommentCell.h"
#include "live/KQHotLineViewController.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "shell/KQShellScreens.h"

namespace live {

void registerScreens() {
    KQShellScreens::hotLinePage() = [](const std::shared_ptr<KQCompetitionModel>& game) -> KQShellScreens::Screen {
        return KQHotLineViewController::initWithCompetitionModel(game);
    };
    // The host sets the dismiss handler through KQLivePlayer.
    KQShellScreens::livePlayer() = [](const std::shared_ptr<Model>& record) -> KQShellScreens::Screen {
        return KQMovieViewController::initCompetitionVideoWithModel(record, nullptr, [] {});
    };
    KQShellScreens::eventShouldDisplay() = [](const std::shared_ptr<KQGameEventDescripsModel>& event,
                                              const KQShellScreens::Screen& mediaPlayer) {
        return KQMovieViewController::doesEventShouldDisplay(event, mediaPlayer);
    };
    KQShellScreens::fullTimePanel() = [](const std::shared_ptr<KQGameEventDescripsModel>& event,
                                         const std::shared_ptr<Model>& record,
                                         bool hideBySelf) -> std::shared_ptr<platform::View> {
        return KQPasterView::initWithHalfscreenTeamEvent(event, record, hideBySelf);
    };
    KQShellScreens::commentRow() = [](const std::shared_ptr<KQCommentModel>& comment,
                                      const platform::IndexPath& indexPath) {
        // The row is filled before its line view is read, and both are returned together, so the
        // caller gets the line without knowing the cell's class.
        auto row = std::make_shared<KQCommentCell>("KQCommentCell");
        row->createViewWithModel(comment, indexPath);
        return KQShellScreens::CommentRow{row, row->lineView()};
    };
}

}  // namespace live
