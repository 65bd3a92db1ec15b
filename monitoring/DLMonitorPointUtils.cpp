#include "monitoring/DLMonitorPointUtils.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "api/models/KQModelSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/FileLimits.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Utf8.h"

using platform::Json;

std::string DLMonitorPointUtils::getPowerSearchPath() { return platform::Paths::documentsDir(); }

std::string DLMonitorPointUtils::getTimeSince1970() {
    auto ms = static_cast<unsigned long long>(platform::wallNow() * 1000.0);
    return std::to_string(ms);
}

std::string DLMonitorPointUtils::getMd5_32Bit_String(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char buf[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

std::string DLMonitorPointUtils::genSessionId() {
    std::string id = getMd5_32Bit_String(getTimeSince1970());
    for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

namespace {

void writeValue(pugi::xml_node parent, const Json& value) {
    if (value.is_object()) {
        auto dict = parent.append_child("dict");
        for (auto it = value.begin(); it != value.end(); ++it) {
            dict.append_child("key").text().set(platform::validUtf8(it.key()).c_str());
            writeValue(dict, it.value());
        }
    } else if (value.is_array()) {
        auto array = parent.append_child("array");
        for (const auto& item : value) writeValue(array, item);
    } else if (value.is_string()) {
        // Read back only as UTF-8: a text that is not would make the whole
        // queue unreadable at the next start.
        parent.append_child("string").text().set(platform::validUtf8(value.get_ref<const std::string&>()).c_str());
    } else if (value.is_boolean()) {
        parent.append_child(value.get<bool>() ? "true" : "false");
    } else if (value.is_number_integer()) {
        parent.append_child("integer").text().set(std::to_string(value.get<long long>()).c_str());
    } else if (value.is_number_unsigned()) {
        parent.append_child("integer").text().set(std::to_string(value.get<unsigned long long>()).c_str());
    } else if (value.is_number_float()) {
        std::ostringstream out;
        out.precision(17);
        out << value.get<double>();
        parent.append_child("real").text().set(out.str().c_str());
    } else {
        parent.append_child("string");  // a null travels as an empty text
    }
}

// A value of the property list; nothing when the node is not one, nests
// deeper than the JSON bound (a list or dictionary is one level, as in JSON)
// or holds a text that is not UTF-8.
std::optional<Json> readValue(const pugi::xml_node& node, size_t depth) {
    std::string name = node.name();
    if (name == "dict" || name == "array") {
        if (depth >= platform::kJsonMaxDepth) return std::nullopt;
    }
    if (name == "dict") {
        Json dict = Json::object();
        for (auto child = node.first_child(); child; child = child.next_sibling()) {
            if (std::string(child.name()) != "key" || !kqmodel::isValidUtf8(child.text().get())) return std::nullopt;
            auto valueNode = child.next_sibling();
            if (!valueNode) return std::nullopt;
            auto value = readValue(valueNode, depth + 1);
            if (!value) return std::nullopt;
            dict[child.text().get()] = std::move(*value);
            child = valueNode;
        }
        return dict;
    }
    if (name == "array") {
        Json array = Json::array();
        for (auto child = node.first_child(); child; child = child.next_sibling()) {
            auto value = readValue(child, depth + 1);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return array;
    }
    if (name == "string") {
        if (!kqmodel::isValidUtf8(node.text().get())) return std::nullopt;
        return Json(std::string(node.text().get()));
    }
    if (name == "integer") return Json(node.text().as_llong());
    if (name == "real") return Json(node.text().as_double());
    if (name == "true") return Json(true);
    if (name == "false") return Json(false);
    return std::nullopt;
}

}  // namespace

std::string DLMonitorPointUtils::propertyListText(const Json& value) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, value);
    // Into a text that grows as it must (a failed growth throws); a stream
    // can stop taking bytes without a word and leave a record cut short.
    struct TextWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "\t", pugi::format_default);
    return std::move(writer.text);
}

std::optional<Json> DLMonitorPointUtils::propertyListValue(const std::string& text) {
    pugi::xml_document doc;
    // Line ends stay as stored: the writer leaves a carriage return in a text
    // as it is, and turning it into a line feed would change the record.
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_eol)) return std::nullopt;
    auto plist = doc.child("plist");
    if (!plist || !plist.first_child()) return std::nullopt;
    return readValue(plist.first_child(), 0);
}

std::optional<Json> DLMonitorPointUtils::readPropertyList(const std::string& path, size_t maxBytes) {
    std::string why;
    auto text = platform::readRegularFileAt(path, maxBytes, &why);
    if (!text) {
        if (platform::fileExists(path)) platform::logWarning("monitoring: " + path + " " + why + "; not read");
        return std::nullopt;
    }
    return propertyListValue(*text);
}

bool DLMonitorPointUtils::writePropertyList(const std::string& path, const Json& value) {
    return writePropertyListText(path, propertyListText(value));
}

bool DLMonitorPointUtils::writePropertyListText(const std::string& path, const std::string& text) {
    // Only a whole document is put in place of the old one.
    static constexpr std::string_view kEnd = "</plist>\n";
    if (text.size() < kEnd.size() || text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) != 0) return false;
    return platform::writeFileAtomic(path, text, 0600);
}
