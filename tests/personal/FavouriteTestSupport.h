#pragma once
// The favourites tests' fixture: the shared screen fixture with sample
// favourites of each kind, answers in the service's envelope, and a host
// screen in a navigation stack that holds a favourites list as the
// container does.

#include <memory>
#include <string>

#include "personal/KQCollectViewController.h"
#include "platform/core/Json.h"
#include "tests/support/screens/ScreenTest.h"

namespace favtest {

// The operation path of a kind ("Favourite/getFavouriteGames").
std::string listPath(unsigned long kind);
constexpr const char* kRemovePath = "Favourite/removeBizFavorite";

// Favourite number `n` of a kind as the service sends it.
platform::Json entry(unsigned long kind, int n);
// Entries first .. first + count - 1.
platform::Json entries(unsigned long kind, int count, int first = 1);
// {"code": "0", "data": {listKey: items}}.
platform::Json page(unsigned long kind, const platform::Json& items);
// The text a row of entry `n` shows first (its name).
std::string nameOf(unsigned long kind, int n);

class FavouriteTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A list of `kind` on a host screen in a navigation stack, its first page loaded.
    KQCollectViewController::Ptr openList(unsigned long kind);
    // The delete button of row `row` tapped.
    void tapDelete(const KQCollectViewController::Ptr& list, int row);
    // Names of the rows shown, in order.
    std::vector<std::string> rowNames(const KQCollectViewController::Ptr& list);

    std::shared_ptr<platform::ViewController> host;
};

}  // namespace favtest
