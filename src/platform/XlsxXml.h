#pragma once

// XML parts of a workbook package held as documents that are written back
// as they were read, apart from the edits made to them: entity references
// and whitespace are kept as written, so the layer escapes and unescapes
// the texts it reads and writes itself. Elements are found by their local
// name, whatever prefix the file gives the namespace.
//
// Used inside the workbook layer only.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace davro::xlsx {

class TXmlPart {
public:
    // False, with a reason in error, when the bytes are not well-formed XML
    // or their elements nest deeper than a workbook part ever does (1000
    // levels).
    bool Load(const QByteArray &bytes, QString &error);
    QByteArray Save() const;

    pugi::xml_node Root() const { return m_document.document_element(); }

private:
    pugi::xml_document m_document;
    pugi::xml_encoding m_encoding = pugi::encoding_utf8;
};

std::string_view LocalName(const char *qualifiedName);
inline std::string_view LocalName(const pugi::xml_node &node) { return LocalName(node.name()); }

// The first child element with that local name.
pugi::xml_node Child(const pugi::xml_node &parent, std::string_view localName);
// Every child element with that local name, in document order.
std::vector<pugi::xml_node> Children(const pugi::xml_node &parent, std::string_view localName);
// The attribute with that local name, whatever its prefix.
pugi::xml_attribute Attribute(const pugi::xml_node &node, std::string_view localName);

// The name for a new element beside or below node, with node's prefix.
std::string SiblingName(const pugi::xml_node &node, std::string_view localName);

// The text of an attribute or element, with entity and character
// references resolved.
QString DecodedText(const char *raw);
QString AttributeText(const pugi::xml_node &node, std::string_view localName);
QString ElementText(const pugi::xml_node &element);

// Escaped forms for writing: &, < and > always, CR as a character
// reference; in attribute values also quotes, LF and tab.
std::string EncodedText(QStringView text);
std::string EncodedAttribute(QStringView text);

void SetAttribute(pugi::xml_node node, const char *name, QStringView value);
void SetAttribute(pugi::xml_node node, const char *name, int value);

// An integer attribute; fallback when it is missing or not a whole number.
int IntAttribute(const pugi::xml_node &node, std::string_view localName, int fallback);

} // namespace davro::xlsx
