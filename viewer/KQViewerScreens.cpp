/*
 * Gives the shell the functions that create the camera viewer and tell it that its presentation
 * has ended.
 */
#include "viewer/KQViewerScreens.h"

#include "viewer/VNMovieViewController.h"
#include "shell/KQShellScreens.h"

namespace viewer {

void registerScreens() {
    KQShellScreens::cameraViewer() = [](const std::vector<std::shared_ptr<Model>>& courts,
                                        const std::string& stadiumName, const std::string& mainLivePath,
                                        const KQCourtStadiumModel& stadium) -> KQShellScreens::Screen {
        return VNMovieViewController::initWithCourtArray(courts, stadiumName, mainLivePath, stadium);
    };
    KQShellScreens::cameraViewerPresented() = [](const KQShellScreens::Screen& screen) {
        // presentFinished builds the pages, so without this call the viewer shows no camera; a
        // screen of another class is ignored.
        if (auto viewer = std::dynamic_pointer_cast<VNMovieViewController>(screen)) viewer->presentFinished();
    };
}

}  // namespace viewer
