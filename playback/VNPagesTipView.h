#pragma once
// The camera page tip of the venue camera viewer: up to three numbered
// cells around the page shown (the current one highlighted), with arrows
// when there are three pages or more. It takes no touches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"

class KQCameraModel;
class PageCell;

class VNPagesTipView : public platform::ScrollView {
public:
    static constexpr int kFirstCellTag = 20001;
    static constexpr const char* kCurrentImage = "btn_摄像头_1.png";
    static constexpr const char* kOtherImage = "btn_摄像头_0.png";

    using Cameras = std::vector<std::shared_ptr<KQCameraModel>>;

    // `dataSource` is the list whose count is the number of pages.
    static std::shared_ptr<VNPagesTipView> initWithFrame(const platform::Rect& frame, const Cameras& dataSource,
                                                         long selectedIndex);
    void reLoadViewWithIndex(long index);
    void addOnePage(const platform::Rect& frame, const std::shared_ptr<platform::View>& supView, int tag,
                    const std::optional<std::string>& title);

    Cameras dataSource;

private:
    void initializePages(const Cameras& list);
    std::shared_ptr<PageCell> cell(int tag);
};
