/*
 * Finds an interface text by key, first in a JSON resource that is read once and kept for the life
 * of the process, then in a small built-in table.
 */
#include "shell/KQShellTexts.h"

#include <map>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"

std::string KQShellTexts::localized(const std::string& key) {
    static const std::map<std::string, std::string> own = {
        {"KQ_update_message", "发现新版本，是否前往更新？"},
        {"KQ_update_cancel", "以后再说"},
        {"KQ_update_confirm", "立即更新"},
        {"KQ_ModifyPsw", "修改密码"},
    };
    static std::once_flag once;
    static platform::Json table;
    // A missing, unreadable, malformed or non-object resource becomes an empty object, which is
    // kept too: the file is not tried again.
    std::call_once(once, [] {
        auto path = platform::Paths::resourcePath("Localizable", "json");
        auto text = path ? platform::readFile(*path) : std::nullopt;
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        table = parsed && parsed->is_object() ? *parsed : platform::Json::object();
    });
    // A value that is not a string counts as absent and falls through to the built-in text.
    if (const auto* value = platform::jsonFind(table, key); value && value->is_string())
        return value->get<std::string>();
    auto it = own.find(key);
    return it == own.end() ? std::string() : it->second;
}
