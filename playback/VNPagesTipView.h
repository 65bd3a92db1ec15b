#pragma once
// The camera page tip of the venue camera viewer: up to three numbered
// cells around the page shown (the current one highlighted), with arrows
// when there are three pages or more. It takes no touches.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/ScrollView.h"

class PageCell;

class VNPagesTipView : public platform::ScrollView {
public:
    static constexpr int kFirstCellTag = 20001;
    static constexpr const char* kCurrentImage = "btn_摄像头_1.png";
    static constexpr const char* kOtherImage = "btn_摄像头_0.png";

    // `dataSource` is the list whose count is the number of pages.
    static std::shared_ptr<VNPagesTipView> initWithFrame(const platform::Rect& frame, const platform::Json& dataSource,
                                                         long selectedIndex);
    void reLoadViewWithIndex(long index);
    void addOnePage(const platform::Rect& frame, const std::shared_ptr<platform::View>& supView, int tag,
                    const std::optional<std::string>& title);

    platform::Json dataSource;

private:
    void initializePages(const platform::Json& list);
    std::shared_ptr<PageCell> cell(int tag);
};
