#pragma once
// KQComBoxView: a drop-down selector: a title with a small arrow; a tap drops
// a list of texts below it over a dark mask; a tap on a row chooses it, tells
// the owner and folds the list. Opening one drop-down folds any other open
// one of the same parent. The list and the mask live in the parent view
// (superView), which the owner sets before the first tap.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class KQComBoxView : public platform::View, public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    using SelectedHandler = std::function<void(const std::string& text, const platform::IndexPath& indexPath)>;
    static constexpr int kMaskTag = 1000010;
    static constexpr int kRowLabelTag = 1000;

    static std::shared_ptr<KQComBoxView> initWithFrame(const platform::Rect& frame, SelectedHandler handler);
    static std::shared_ptr<KQComBoxView> initWithFrame(const platform::Rect& frame, bool toBottom,
                                                       SelectedHandler handler);

    void setTitleString(const std::string& title);
    // Toggles the list (sender may be absent).
    void btnClicked(const platform::View* sender);
    void closeCurrentListView();
    void closeOtherCombox();
    void addMaskViewOnSuperView();
    void removeMaskView();
    void deSelectedRow();

    // Table answers.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    std::vector<std::string> listDataArray;
    std::shared_ptr<platform::View> superView;
    SelectedHandler selectedHandler;
    std::string lastSelectedInfo;
    double dropListMaxHeight = 0;
    bool isOpen = false;
    float tableHeight = 0;

    std::shared_ptr<const platform::TableView> listTableView() const { return listTableView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowImageView() const { return arrowImageView_; }

private:
    void build(const platform::Rect& frame, double margin, SelectedHandler handler);
    void constructInterface();
    void open();
    // Folds a list: its height to 0, then it leaves its parent.
    void fold(bool removeMaskFirst);

    std::shared_ptr<platform::Button> button_;
    std::shared_ptr<platform::TableView> listTableView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
    std::optional<platform::IndexPath> selectedIndexPath_;
};
