/*
 * Shows one row per record of an array shared with its maker, under a fixed heading, and acts as
 * its own data source and delegate. Each cell is built from its record and the id last set through
 * ButtonID, so a new id reaches the rows only when their cells are built again. Taps come back
 * from the cells and go on to the screen, which is held weakly, so a screen that is gone hears
 * nothing.
 */
#include "replay/KQRecoderTableView.h"

#include "api/models/Model.h"
#include "platform/core/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

namespace {
constexpr const char* kCellId = "cell";
}

// This alone gives a list without data source, delegate or heading. initWithFrame adds them
// afterwards, because the weak pointers to the list itself need a shared_ptr that already owns it.
KQRecoderTableView::KQRecoderTableView(const Rect& frame, platform::TableViewStyle style)
    : platform::TableView(frame, style) {}

std::shared_ptr<KQRecoderTableView> KQRecoderTableView::initWithFrame(
    const Rect& frame, platform::TableViewStyle style, std::shared_ptr<Models> dataArray, const platform::Json&,
    std::weak_ptr<NSVideoTableViewDelegate> delegate) {
    auto list = std::make_shared<KQRecoderTableView>(frame, style);
    // A null array becomes an empty one of the list's own, shared with nobody.
    list->dataArray_ = dataArray ? std::move(dataArray) : std::make_shared<Models>();
    list->selectDelegate_ = std::move(delegate);
    list->setDataSource(std::weak_ptr<platform::TableViewDataSource>(list));
    list->setDelegate(std::weak_ptr<platform::TableViewDelegate>(list));
    list->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto header = std::make_shared<platform::View>(Rect{0, 0, frame.width(), 50});
    double screenWidth = platform::Device::screenSize().width;
    list->headerLabel_ = std::make_shared<platform::Label>(Rect{15, 0, screenWidth - 30, 50});
    list->headerLabel_->setText("相关视频");
    list->headerLabel_->setFont(platform::Font::systemFont(16));
    list->headerLabel_->setTextColor(Color::rgb(204, 204, 204));
    list->headerLabel_->setTextAlignment(platform::TextAlignment::Left);
    header->addSubview(list->headerLabel_);
    list->setTableHeaderView(header);
    list->setBackgroundColor(Color::black());
    return list;
}

int KQRecoderTableView::numberOfRowsInSection(platform::TableView*, int) {
    return dataArray_ ? static_cast<int>(dataArray_->size()) : 0;
}

std::optional<double> KQRecoderTableView::heightForRowAtIndexPath(platform::TableView*,
                                                                  const platform::IndexPath& indexPath) {
    // A row outside the array gets a fixed height instead of an out-of-range read; with 3 records,
    // rows 0 to 2 are measured and row 3 gets 44.5.
    if (!dataArray_ || indexPath.row < 0 || indexPath.row >= static_cast<int>(dataArray_->size())) return 44.5;
    return KQRecoderViewCell::heightFor((*dataArray_)[static_cast<size_t>(indexPath.row)].get());
}

std::shared_ptr<platform::TableViewCell> KQRecoderTableView::cellForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQRecoderViewCell>(dequeueReusableCell(kCellId));
    if (!cell) {
        cell = std::make_shared<KQRecoderViewCell>(
            platform::TableViewCellStyle::Default, kCellId,
            std::weak_ptr<playVideoDelegate>(std::static_pointer_cast<KQRecoderTableView>(shared_from_this())));
    }
    cell->setFrame(Rect{0, 0, frame().width(), heightForRowAtIndexPath(this, indexPath).value_or(44.5)});
    // A dequeued cell may still carry the views of the row it showed before, so they go before the
    // new ones are made. A row outside the array passes a null record on.
    cell->removeView();
    std::shared_ptr<Model> record;
    if (dataArray_ && indexPath.row >= 0 && indexPath.row < static_cast<int>(dataArray_->size()))
        record = (*dataArray_)[static_cast<size_t>(indexPath.row)];
    cell->creatView(record, buttonID_);
    return cell;
}

void KQRecoderTableView::scrollViewWillBeginDragging(platform::ScrollView*) {
    if (auto d = selectDelegate_.lock()) d->draggingView(this);
}

void KQRecoderTableView::clickPlayVideo(const std::shared_ptr<Model>& model, int tag) {
    if (auto d = selectDelegate_.lock()) d->videoTableViewDidSelectModel(model, tag);
}

// A screen that does not override clickRecored ignores the tap, as the delegate's default does
// nothing.
void KQRecoderTableView::clickPlayCutVideo(const std::shared_ptr<KQVideoClipModel>& clip, int tag) {
    if (auto d = selectDelegate_.lock()) d->clickRecored(clip, tag);
}
