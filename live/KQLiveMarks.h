#pragma once
// The live player's praise and favourite requests for its game: praise (type
// "2") and favourite (type "3", with the user's id when logged in), each
// added or withdrawn on a helper of its own. `done` hears whether the
// service agreed; a transfer that failed says nothing for praise and no for
// the favourite, a cancelled one nothing.

#include <functional>
#include <memory>
#include <string>

class KQHttpHelper;

class KQLiveMarks {
public:
    using Done = std::function<void(bool agreed)>;

    void praise(const std::string& gameId, bool add, Done done);
    void favourite(const std::string& gameId, bool add, Done done);

private:
    std::shared_ptr<KQHttpHelper> praiseHelper_;
    std::shared_ptr<KQHttpHelper> collectHelper_;
};
