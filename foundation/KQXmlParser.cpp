/*
 * Turns an XML file into a table of service ids for KQUtility. The whole file is loaded by pugixml
 * first; walk then replays the finished tree as start, text and end calls on the parser object,
 * and the start calls fill the table. Because loading comes before the walk, a read or syntax
 * error is passed to KQDebug before an element has been reported.
 */
#include "foundation/KQXmlParser.h"

#include <pugixml.hpp>

#include "foundation/KQDebug.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"

namespace {

// Walks the tree in document order, as an event-driven parser reports it.
void walk(KQXmlParser& listener, const pugi::xml_node& node) {
    // Recursion puts the calls for nested nodes between the start and end calls of their parent.
    // Node types other than elements and text are skipped.
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_element: {
                std::vector<std::pair<std::string, std::string>> attributes;
                for (pugi::xml_attribute a : child.attributes()) attributes.emplace_back(a.name(), a.value());
                listener.didStartElement(child.name(), attributes);
                walk(listener, child);
                listener.didEndElement(child.name());
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata: listener.foundCharacters(child.value()); break;
            default: break;
        }
    }
}

}  // namespace

KQXmlParser::KQXmlParser() = default;
KQXmlParser::~KQXmlParser() = default;

void KQXmlParser::parseXmlWithFilePath(const std::string& path) {
    auto bytes = platform::readFile(path);
    if (!bytes) {
        parseErrorOccurred("cannot read " + path);
        return;
    }
    xmlParse_ = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = xmlParse_->load_buffer(bytes->data(), bytes->size());
    if (!result) {
        parseErrorOccurred(result.description());
        xmlParse_.reset();
        return;
    }
    parserDidStartDocument();
    walk(*this, *xmlParse_);
    parserDidEndDocument();
    // The tree is needed only for the walk; dropping it here frees it while the table stays in the
    // object.
    xmlParse_.reset();
}

void KQXmlParser::parserDidStartDocument() {}

// The last "interface" and "id" win within an element, and a later element with the same interface
// replaces the earlier id. The table is created even when the element lacks one of the two, so it
// can be present but empty. The pointers refer into attributes and are valid only during this
// call.
void KQXmlParser::didStartElement(const std::string&,
                                  const std::vector<std::pair<std::string, std::string>>& attributes) {
    if (attributes.empty()) return;
    const std::string* key = nullptr;
    const std::string* value = nullptr;
    for (const auto& [name, text] : attributes) {
        if (name == "interface") key = &text;
        if (name == "id") value = &text;
    }
    if (!dataMutableDic_) dataMutableDic_.emplace();
    // An element without both attributes is passed over.
    if (!key || !value) return;
    (*dataMutableDic_)[*key] = *value;
}

void KQXmlParser::foundCharacters(const std::string&) {}

void KQXmlParser::didEndElement(const std::string&) {}

// The table is passed as an optional and holds nothing if no element had attributes.
void KQXmlParser::parserDidEndDocument() { KQUtility::setServiceIDDic(dataMutableDic_); }

void KQXmlParser::parseErrorOccurred(const std::string& description) { KQDebug::throwException(description); }

void KQXmlParser::validationErrorOccurred(const std::string& description) { KQDebug::throwException(description); }
