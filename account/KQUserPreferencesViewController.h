/*
 * Declares the sport list screen and the listener that receives its result. The screen is its own
 * table's data source and delegate, and sportTypeArray_ supplies both the row count and the cells.
 * Create it with the factory and set the delegate before the screen goes away, since the choice is
 * reported then.
 */
#pragma once
// A list of the two favourite sports, "您的喜好": a tap checks a row; when
// the screen goes away with a choice other than the one it was given, the
// delegate hears the new sport type.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"

class UserPreferenceDelegate {
public:
    virtual ~UserPreferenceDelegate() = default;
    // The empty body lets a listener leave this out.
    virtual void userPreferenceSelected(const std::string& sportType) {}
};

class KQUserPreferencesViewController : public KQRootViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    static std::shared_ptr<KQUserPreferencesViewController> initWithFavoriteSportType(const std::string& sportType);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(sportTypeArray_.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 20.0; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    void leftButtonPressed();

    // The title is shown in the row; the type is what gets compared, stored and reported.
    struct Sport {
        std::string title;
        std::string type;
    };
    // Held weakly, so the listener must be kept alive elsewhere to hear the choice.
    std::weak_ptr<UserPreferenceDelegate> delegate;
    // Null until viewDidLoad() has built the table.
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

private:
    void setupNavigationBar();
    void initTableView();
    void checkRow(int row);
    std::shared_ptr<platform::TableView> tableView_;
    // The order here is the order of the rows, and a row number is used directly as an index.
    std::vector<Sport> sportTypeArray_ = {{"篮球", "basketball"}, {"足球", "football"}};
    std::string favoriteSportType_;
    // Empty until the first tap, which means that favoriteSportType_ still decides the checkmark.
    std::string choosedSportType_;
};
