#pragma once
// The requests the start-up sends whose answers count whatever their code:
// the configuration, the token check and the event-template tables. Each is
// read with the record its row of the catalogue names, from the answer as it
// came (the service's code is not looked at).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KQEventTypesModel;
class KQHttpHelper;

namespace KQStartupRequests {

// The configuration keys asked for.
const std::vector<std::string>& configKeys();
// Asks for the configuration; when the answer holds its list, hands each
// item to its setter and then runs `applied`.
void configuration(std::function<void()> applied);
// Checks the stored token: `valid` when the answer names a user, `invalid`
// when it names none; nothing on a failed transfer.
void tokenCheck(KQHttpHelper& helper, const std::string& token, std::function<void()> valid,
                std::function<void()> invalid);
// Asks for one table of event templates: `table` with its groups, or `none`
// when the answer holds no data or the request fails.
using EventTypes = std::vector<std::shared_ptr<KQEventTypesModel>>;
void eventTypeTable(const std::string& moduleType, const std::string& sportType,
                    std::function<void(const EventTypes& groups)> table, std::function<void()> none);

}  // namespace KQStartupRequests
