/*
 * Builds the bar once and keeps one table for the list, which joins the parent view on opening and
 * leaves it after folding. A tap runs btnClicked, which folds sibling drop-downs and then opens or
 * folds its own list according to isOpen. That flag changes when an animation ends, together with
 * the arrow's direction. A tapped row takes the same folding path before the handler hears of the
 * choice. The table reads listDataArray live, so the owner fills it before opening.
 */
#include "widgets/KQComBoxView.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "foundation/KQUtility.h"
#include "widgets/KQDropListViewCell.h"
#include "widgets/KQMaskView.h"

using namespace platform;

namespace {
constexpr double kRowHeight = 44;
constexpr double kDuration = 0.25;
// Used both to ask for a recycled cell and to create one; the two must match or no cell is ever
// reused.
constexpr const char* kCellIdentifier = "cellIndentifier";
}  // namespace

// Creation and building are separate steps because build needs shared_from_this, which works only
// once a shared_ptr owns the view.
std::shared_ptr<KQComBoxView> KQComBoxView::initWithFrame(const Rect& frame, SelectedHandler handler) {
    auto view = std::make_shared<KQComBoxView>();
    view->build(frame, 50, std::move(handler));
    return view;
}

std::shared_ptr<KQComBoxView> KQComBoxView::initWithFrame(const Rect& frame, bool toBottom, SelectedHandler handler) {
    auto view = std::make_shared<KQComBoxView>();
    view->build(frame, toBottom ? 0 : 50, std::move(handler));
    return view;
}

void KQComBoxView::build(const Rect& frame, double margin, SelectedHandler handler) {
    setFrame(frame);
    lastSelectedInfo = "";
    // Room from the bar's lower edge to the screen's, less the margin. On a 667 high screen, a bar
    // at y 64 with height 40 gets 513 with margin 50, or 563 with margin 0.
    dropListMaxHeight = platform::Device::screenSize().height - frame.y() - frame.height() - margin;
    selectedHandler = std::move(handler);
    constructInterface();
}

void KQComBoxView::constructInterface() {
    Rect f = frame();
    double w = f.width(), h = f.height();
    // The button belongs to this view and keeps the closure, so a strong pointer there would form
    // a cycle and the view would never be freed.
    std::weak_ptr<KQComBoxView> weak = std::static_pointer_cast<KQComBoxView>(shared_from_this());

    button_ = Button::withType(ButtonType::Custom);
    button_->setFrame(Rect(0, 0, w, h));
    button_->layer()->setBorderWidth(0);
    button_->setClipsToBounds(true);
    button_->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            if (auto self = weak.lock()) self->btnClicked(sender);
        },
        ControlEventTouchUpInside);
    addSubview(button_);

    titleLabel_ = std::make_shared<Label>(Rect(0, 0, w, h));
    titleLabel_->setFont(Font::systemFont(14));
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setText("");
    button_->addSubview(titleLabel_);

    Rect t = titleLabel_->frame();
    // The title is as wide as the button, so the arrow starts just past the right edge, where
    // clipping hides it until setTitleString moves it beside the text.
    arrowImageView_ = std::make_shared<ImageView>(Rect(t.x() + t.width() + 2, (h - 12) / 2, 12, 12));
    arrowImageView_->setImage(Image::named("arrow.png"));
    button_->addSubview(arrowImageView_);
    isOpen = false;

    // Height 0 is the folded state; open and fold change only the height. The y is in the parent's
    // coordinates, right under the bar.
    listTableView_ = std::make_shared<TableView>(Rect(0, f.y() + h, platform::Device::screenSize().width, 0),
                                                 TableViewStyle::Plain);
    listTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    listTableView_->setBackgroundColor(Color::clear());
    listTableView_->setSeparatorColor(Color::clear());
    auto self = std::static_pointer_cast<KQComBoxView>(shared_from_this());
    listTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    listTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    if (superView) superView->addSubview(listTableView_);
}

void KQComBoxView::setTitleString(const std::string& title) {
    titleLabel_->setText(title);
    double w = frame().width(), h = frame().height();
    double t = KQUtility::textRectWith(title, 14, static_cast<int>(h)).width;
    // The text is centred, so its right end lies at half the bar plus half the text. With a bar
    // 100 wide and a text 40 wide, the arrow stands at 50 + 20 + 2 = 72.
    arrowImageView_->setFrame(Rect(w / 2 + t / 2 + 2, (h - 12) / 2, 12, 12));
}

// Siblings are folded first, whichever way this one then goes.
void KQComBoxView::btnClicked(const View*) {
    closeOtherCombox();
    if (isOpen) {
        closeCurrentListView();
    } else {
        open();
    }
}

void KQComBoxView::addMaskViewOnSuperView() {
    if (!superView) return;
    std::weak_ptr<KQComBoxView> weak = std::static_pointer_cast<KQComBoxView>(shared_from_this());
    Rect f = frame();
    // Covers the area the list may fill, starting under the bar so that the bar itself stays
    // uncovered and can be tapped.
    auto mask = KQMaskView::initWithFrame(
        Rect(0, f.y() + f.height(), platform::Device::screenSize().width, dropListMaxHeight), [weak] {
            if (auto self = weak.lock()) self->closeCurrentListView();
        });
    mask->setBackgroundColor(Color::black());
    mask->setAlpha(0.7);
    // No pointer to the mask is kept; removeMaskView finds it again by this tag.
    mask->setTag(kMaskTag);
    superView->addSubview(mask);
}

void KQComBoxView::removeMaskView() {
    if (!superView) return;
    if (auto mask = superView->viewWithTag(kMaskTag)) mask->removeFromSuperview();
}

// The mask goes in before the list, and the list is then brought to the front, so the rows lie
// above the dark layer. The closures hold strong pointers, which keep view and list alive until
// the animation is over.
void KQComBoxView::open() {
    addMaskViewOnSuperView();
    auto self = std::static_pointer_cast<KQComBoxView>(shared_from_this());
    auto list = listTableView_;
    auto parent = superView;
    double rows = static_cast<double>(listDataArray.size());
    double maxHeight = dropListMaxHeight;
    View::animate(
        kDuration,
        [self, list, parent, rows, maxHeight] {
            // An empty list has no row 0 to scroll to.
            if (rows > 0) list->scrollToRowAtIndexPath(IndexPath(0, 0), TableViewScrollPosition::Top, true);
            list->reloadData();
            if (parent) {
                // Needed at each opening, because fold takes the list out of its parent.
                parent->addSubview(list);
                parent->bringSubviewToFront(list.get());
            }
            Rect f = list->frame();
            // With a maximum of 513, 5 rows give 220, while 20 rows would need 880 and are cut to
            // 513; the rest is reached by scrolling. No rows give height 0.
            double height = std::min(rows * kRowHeight, maxHeight);
            // A second limit for when dropListMaxHeight, a public field, has been set to more than
            // fits below the list's top.
            if (f.y() + height > platform::Device::screenSize().height)
                height = platform::Device::screenSize().height - f.y();
            list->setFrame(Rect(f.x(), f.y(), f.width(), height));
        },
        [self](bool) {
            self->isOpen = true;
            // Half a turn is added to the current transform; fold adds the other half, so the two
            // must stay paired for the arrow to point the right way.
            self->arrowImageView_->setTransform(self->arrowImageView_->transform().rotate(M_PI));
        });
}

// Removes the mask at once, so fold is told not to do it again at the end.
void KQComBoxView::closeCurrentListView() {
    if (!isOpen) return;
    removeMaskView();
    fold(false);
}

// With removeMaskAtEnd the mask stays until the list has shrunk; closeOtherCombox asks for this,
// as it does not remove the mask itself.
void KQComBoxView::fold(bool removeMaskAtEnd) {
    auto self = std::static_pointer_cast<KQComBoxView>(shared_from_this());
    auto list = listTableView_;
    View::animate(
        kDuration,
        [list] {
            Rect f = list->frame();
            list->setFrame(Rect(f.x(), f.y(), f.width(), 0));
        },
        [self, list, removeMaskAtEnd](bool) {
            list->removeFromSuperview();
            self->isOpen = false;
            self->arrowImageView_->setTransform(self->arrowImageView_->transform().rotate(M_PI));
            if (removeMaskAtEnd) self->removeMaskView();
        });
}

void KQComBoxView::closeOtherCombox() {
    if (!superView) return;
    // The loop runs over its own copy of the children, so changes to the parent's list cannot
    // disturb it.
    auto subviews = superView->subviews();
    for (const auto& sub : subviews) {
        auto other = std::dynamic_pointer_cast<KQComBoxView>(sub);
        if (!other || other.get() == this || !other->isOpen) continue;
        other->fold(true);
    }
}

void KQComBoxView::deSelectedRow() {
    if (selectedIndexPath_) listTableView_->deselectRowAtIndexPath(*selectedIndexPath_, true);
}

int KQComBoxView::numberOfRowsInSection(TableView*, int) { return static_cast<int>(listDataArray.size()); }

// The same constant sizes the list in open; if the two differed, the list's height would no longer
// fit its rows.
std::optional<double> KQComBoxView::heightForRowAtIndexPath(TableView*, const IndexPath&) { return kRowHeight; }

std::shared_ptr<TableViewCell> KQComBoxView::cellForRowAtIndexPath(TableView* tableView, const IndexPath& ip) {
    // A recycled cell already has its label, so the label is built only for a new cell and later
    // found by its tag.
    auto cell = std::dynamic_pointer_cast<KQDropListViewCell>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<KQDropListViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        Rect f = frame();
        auto label = std::make_shared<Label>(Rect(20, 0, f.width() - 4, f.height()));
        label->setBackgroundColor(Color::clear());
        label->setTextAlignment(TextAlignment::Left);
        label->setFont(Font::systemFont(14));
        label->setTextColor(Color::white());
        label->setTag(kRowLabelTag);
        cell->contentView()->addSubview(label);
    }
    const std::string& text = listDataArray[static_cast<size_t>(ip.row)];
    // Set on every pass, since a recycled cell still shows the mark of its former row. The match
    // is by text, so rows with equal texts are all marked.
    cell->setChosen(text == lastSelectedInfo);
    if (auto label = std::dynamic_pointer_cast<Label>(cell->viewWithTag(kRowLabelTag))) label->setText(text);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void KQComBoxView::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& ip) {
    for (const auto& cell : tableView->visibleCells()) {
        if (auto row = std::dynamic_pointer_cast<KQDropListViewCell>(cell)) row->setChosen(false);
    }
    // Forces btnClicked into its folding branch, whatever the flag said before.
    isOpen = true;
    btnClicked(nullptr);
    if (auto row = std::dynamic_pointer_cast<KQDropListViewCell>(tableView->cellForRowAtIndexPath(ip))) {
        row->setChosen(true);
    }
    // A copy, so the text stays valid even if the handler replaces listDataArray.
    std::string text = listDataArray[static_cast<size_t>(ip.row)];
    // Called before lastSelectedInfo changes, so the handler can still read the previous choice
    // there.
    if (selectedHandler) selectedHandler(text, ip);
    lastSelectedInfo = text;
    selectedIndexPath_ = ip;
    auto self = std::static_pointer_cast<KQComBoxView>(shared_from_this());
    // The strong pointer keeps the view alive until the delayed call has run.
    RunLoop::main().postAfter(0.2, [self] { self->deSelectedRow(); });
}
