/*
 * Shows where the viewer is among the cameras, with at most three numbered cells. initializePages
 * builds the cells once, choosing the layout by the number of cameras, and reLoadViewWithIndex
 * then changes their titles, pictures and visibility for the current page. Both rely on the same
 * count and find the cells by consecutive tags from kFirstCellTag.
 */
#include "playback/VNPagesTipView.h"

#include "platform/ui/Image.h"
#include "playback/PageCell.h"

using platform::Image;

namespace {
constexpr double kCellWidth = 121;
constexpr double kCellHeight = 41;
}  // namespace

std::shared_ptr<VNPagesTipView> VNPagesTipView::initWithFrame(const platform::Rect& frame, const Cameras& dataSource,
                                                              long) {
    auto tip = std::make_shared<VNPagesTipView>();
    tip->setFrame(frame);
    tip->dataSource = dataSource;
    // Needs the frame set above, as the cells are centred by its width.
    tip->initializePages(dataSource);
    tip->setUserInteractionEnabled(false);
    tip->showsHorizontalScrollIndicator = false;
    tip->showsVerticalScrollIndicator = false;
    return tip;
}

void VNPagesTipView::addOnePage(const platform::Rect& frame, const std::shared_ptr<platform::View>& supView, int tag,
                                const std::optional<std::string>& title) {
    // Cells made here start with the picture for a page that is not current; reLoadViewWithIndex
    // marks the current one.
    auto cell = PageCell::initWithFrame(frame, title, Image::named(kOtherImage));
    cell->setTag(tag);
    supView->addSubview(cell);
}

void VNPagesTipView::initializePages(const Cameras& list) {
    size_t n = list.size();
    double width = frame().width();
    if (n == 0) return;
    if (n == 1) {
        // This cell gets no tag because it never changes: reLoadViewWithIndex returns early for a
        // single camera.
        addSubview(PageCell::initWithFrame({(width - kCellWidth) / 2, 0, kCellWidth, kCellHeight}, std::string("1"),
                                           Image::named(kCurrentImage)));
        return;
    }
    auto self = shared_from_this();
    if (n == 2) {
        // 258 is the 137 step plus one cell of 121, which leaves a gap of 16. A width of 375 puts
        // the cells at 58.5 and 195.5.
        double x0 = (width - 258) / 2;
        addOnePage({x0, 0, kCellWidth, kCellHeight}, self, kFirstCellTag, std::string("1"));
        addOnePage({x0 + 137, 0, kCellWidth, kCellHeight}, self, kFirstCellTag + 1, std::string("2"));
        return;
    }
    addOnePage({40, 0, kCellWidth, kCellHeight}, self, kFirstCellTag, std::string("0"));
    addOnePage({177, 0, kCellWidth, kCellHeight}, self, kFirstCellTag + 1, std::string("1"));
    addOnePage({314, 0, kCellWidth, kCellHeight}, self, kFirstCellTag + 2, std::string("2"));
    // Page 0 has no neighbour on the left, so the left cell starts hidden.
    cell(kFirstCellTag)->setHidden(true);
    // About 14.3 wide, centred in the 40 left of the first cell and the 40 right of the last,
    // which ends at 435: the arrows start near 12.9 and 447.9.
    double arrowWidth = 25.0 * 4 / 7;
    addSubview(PageCell::initWithFrame({(40 - arrowWidth) / 2, 8, arrowWidth, 25}, std::nullopt,
                                       Image::named("icon_left.png")));
    addSubview(PageCell::initWithFrame({314 + kCellWidth + (40 - arrowWidth) / 2, 8, arrowWidth, 25}, std::nullopt,
                                       Image::named("icon_right.png")));
}

std::shared_ptr<PageCell> VNPagesTipView::cell(int tag) {
    // Looks at direct subviews only, and gives null as well when the tagged view is not a
    // PageCell.
    for (const auto& v : subviews())
        if (v->tag() == tag) return std::dynamic_pointer_cast<PageCell>(v);
    return nullptr;
}

void VNPagesTipView::reLoadViewWithIndex(long i) {
    long n = static_cast<long>(dataSource.size());
    if (n <= 1) return;
    auto first = cell(kFirstCellTag), second = cell(kFirstCellTag + 1);
    if (!first || !second) return;
    auto current = Image::named(kCurrentImage), other = Image::named(kOtherImage);
    if (n == 2) {
        // With two cameras the titles stay fixed and only the pictures swap; an index other than 0
        // marks the second cell.
        first->changeBgImg(i == 0 ? current : other);
        second->changeBgImg(i == 0 ? other : current);
        return;
    }
    auto third = cell(kFirstCellTag + 2);
    if (!third) return;
    // Undoes the hiding left by an earlier call for the first or last page.
    first->setHidden(false);
    third->setHidden(false);
    // The middle cell stands for the current page, even at the ends, and titles are the index plus
    // one. With five cameras, index 0 shows 1 and 2 with the left cell hidden, index 2 shows 2, 3,
    // 4, and index 4 shows 4 and 5 with the right cell hidden.
    if (i == 0) {
        first->changeTitle("1");
        second->changeTitle("1");
        third->changeTitle("2");
        first->setHidden(true);
        second->changeBgImg(current);
        third->changeBgImg(other);
    } else if (i == n - 1) {
        first->changeTitle(std::to_string(i));
        second->changeTitle(std::to_string(i + 1));
        third->changeTitle(std::to_string(i + 1));
        third->setHidden(true);
        first->changeBgImg(other);
        second->changeBgImg(current);
    } else {
        first->changeTitle(std::to_string(i));
        second->changeTitle(std::to_string(i + 1));
        third->changeTitle(std::to_string(i + 2));
        first->changeBgImg(other);
        second->changeBgImg(current);
        third->changeBgImg(other);
    }
}
