#pragma once
// The court picker of the venue camera viewer: a dark full-screen layer with
// a strip of court buttons (sport icon and court name). A tap on a button
// reports the court's index and closes the picker; a tap anywhere else
// closes it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class Model;
class VNScrollView;
class VNSwithCameraView;

class VNSwithCameraViewDelegate {
public:
    virtual ~VNSwithCameraViewDelegate() = default;
    // The user started dragging the button strip.
    virtual void touchScreen(VNSwithCameraView* picker) {}
};

class VNSwithCameraView : public platform::View, public platform::ScrollViewDelegate {
public:
    using SelectHandler = std::function<void(long index)>;

    static constexpr double kStripHeight = 155;
    static constexpr int kNameLabelTag = 7890;

    static std::shared_ptr<VNSwithCameraView> initWithFrame(const platform::Rect& frame,
                                                            std::vector<std::shared_ptr<Model>> dateSource,
                                                            SelectHandler selectHandler, long selectedIndex);

    void setFrame(const platform::Rect& frame) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;
    void buttonClick(long tag);
    // Takes the picker off the screen and tells the closed handler.
    void closeSwitchView();

    // The image names of a court button by sport type.
    static std::string normalImageName(const std::string& sportType);
    static std::string selectedImageName(const std::string& sportType);

    std::weak_ptr<VNSwithCameraViewDelegate> delegate;
    SelectHandler handler;
    // Told whenever the picker closes itself (a choice or a tap beside the buttons).
    std::function<void()> closedHandler;
    std::vector<std::shared_ptr<Model>> dataSource;
    std::shared_ptr<VNScrollView> bgScrollView;
    long selectedIndex = -1;

private:
    void initilizeControl();
    void addOneButton(const platform::Rect& frame, long tag);
};
