#pragma once
// Reads "serviceID.xml" into the service-id table of KQUtility: every
// element that has attributes gives the pair "interface" (operation name) to
// "id" (service id). The table is handed over only when the whole document
// was read; a missing or malformed file leaves the table as it was.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class KQXmlParser {
public:
    KQXmlParser();
    ~KQXmlParser();

    // Parses the file synchronously and, when the document is complete,
    // hands the table to KQUtility::setServiceIDDic.
    void parseXmlWithFilePath(const std::string& path);

    // The parser's listener operations, called in document order.
    void parserDidStartDocument();
    void didStartElement(const std::string& elementName,
                         const std::vector<std::pair<std::string, std::string>>& attributes);
    void foundCharacters(const std::string& text);
    void didEndElement(const std::string& elementName);
    void parserDidEndDocument();
    void parseErrorOccurred(const std::string& description);

private:
    std::shared_ptr<pugi::xml_document> xmlParse_;
    std::optional<std::map<std::string, std::string>> dataMutableDic_;
};
