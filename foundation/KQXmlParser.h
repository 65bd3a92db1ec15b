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
    // The document is read without a schema, so the parser never reports
    // this one; it goes where a parse error goes.
    void validationErrorOccurred(const std::string& description);

    using Table = std::optional<std::map<std::string, std::string>>;
    // The parser over the file's bytes, held while a file is read.
    const std::shared_ptr<pugi::xml_document>& xmlParse() const { return xmlParse_; }
    void setXmlParse(std::shared_ptr<pugi::xml_document> parser) { xmlParse_ = std::move(parser); }
    // The table being built: nothing before the first element with
    // attributes.
    const Table& dataMutableDic() const { return dataMutableDic_; }
    void setDataMutableDic(Table table) { dataMutableDic_ = std::move(table); }

private:
    std::shared_ptr<pugi::xml_document> xmlParse_;
    Table dataMutableDic_;
};
