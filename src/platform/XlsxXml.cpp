#include "platform/XlsxXml.h"

#include <QLocale>

#include <cstring>

namespace davro::xlsx {

namespace {

// No entity expansion, attribute normalisation or line-end conversion:
// what is not edited is written back exactly.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_declaration | pugi::parse_comments
                                   | pugi::parse_pi | pugi::parse_ws_pcdata | pugi::parse_doctype;
constexpr unsigned kSaveOptions = pugi::format_raw | pugi::format_no_escapes;

class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray &target) : m_target(target) {}
    void write(const void *data, size_t size) override
    {
        m_target.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray &m_target;
};

// Deeper than any part of a workbook nests; a part nested deeper is refused,
// so that no walk over a hostile file can run out of stack.
constexpr int kMaxDepth = 1000;

// A double quote inside a single-quoted attribute would end the value once
// the attribute is written with double quotes.
void quoteSafeAttributes(pugi::xml_node element)
{
    for (pugi::xml_attribute attribute : element.attributes()) {
        if (std::strchr(attribute.value(), '"')) {
            std::string value = attribute.value();
            for (std::size_t at = value.find('"'); at != std::string::npos; at = value.find('"', at))
                value.replace(at, 1, "&quot;");
            attribute.set_value(value.c_str());
        }
    }
}

// Visits every element of the tree under root in document order, with a
// loop rather than recursion: false when the elements nest deeper than
// kMaxDepth.
bool prepareElements(pugi::xml_node root)
{
    int depth = 0;
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element)
            quoteSafeAttributes(node);
        if (const pugi::xml_node child = node.first_child()) {
            if (++depth > kMaxDepth)
                return false;
            node = child;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            break;
        node = node.next_sibling();
    }
    return true;
}

void appendCodePoint(QString &text, char32_t code)
{
    const char32_t codes[1] = {code};
    text.append(QString::fromUcs4(codes, 1));
}

std::string encoded(QStringView text, bool attribute)
{
    std::string out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(static_cast<std::size_t>(utf8.size()));
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

bool TXmlPart::Load(const QByteArray &bytes, QString &error)
{
    const pugi::xml_parse_result result =
        m_document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions);
    if (!result) {
        error = QString::fromUtf8(result.description()) + QStringLiteral(" at offset ")
                + QString::number(result.offset);
        return false;
    }
    if (!m_document.document_element()) {
        error = QStringLiteral("no root element");
        return false;
    }
    if (!prepareElements(m_document.document_element())) {
        m_document.reset();
        error = QStringLiteral("elements nested deeper than %1 levels").arg(kMaxDepth);
        return false;
    }
    m_encoding = result.encoding;
    return true;
}

QByteArray TXmlPart::Save() const
{
    QByteArray bytes;
    ByteArrayWriter writer(bytes);
    m_document.save(writer, "", kSaveOptions, m_encoding);
    return bytes;
}

std::string_view LocalName(const char *qualifiedName)
{
    const std::string_view name(qualifiedName);
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node &parent, std::string_view localName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == localName)
            return child;
    }
    return {};
}

std::vector<pugi::xml_node> Children(const pugi::xml_node &parent, std::string_view localName)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == localName)
            found.push_back(child);
    }
    return found;
}

pugi::xml_attribute Attribute(const pugi::xml_node &node, std::string_view localName)
{
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (LocalName(attribute.name()) == localName)
            return attribute;
    }
    return {};
}

std::string SiblingName(const pugi::xml_node &node, std::string_view localName)
{
    const std::string_view name(node.name());
    const std::size_t colon = name.find(':');
    std::string result;
    if (colon != std::string_view::npos)
        result = std::string(name.substr(0, colon + 1));
    result += localName;
    return result;
}

QString DecodedText(const char *raw)
{
    const QString text = QString::fromUtf8(raw);
    if (!text.contains(u'&'))
        return text;

    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semicolon = text[i] == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (semicolon < 0) {
            out.append(text[i]);
            continue;
        }
        const QStringView entity = QStringView(text).mid(i + 1, semicolon - i - 1);
        bool known = true;
        if (entity == u"amp")
            out.append(u'&');
        else if (entity == u"lt")
            out.append(u'<');
        else if (entity == u"gt")
            out.append(u'>');
        else if (entity == u"quot")
            out.append(u'"');
        else if (entity == u"apos")
            out.append(u'\'');
        else if (entity.startsWith(u'#')) {
            bool ok = false;
            const uint code = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X')
                                  ? entity.mid(2).toUInt(&ok, 16)
                                  : entity.mid(1).toUInt(&ok, 10);
            known = ok && code <= 0x10FFFF;
            if (known)
                appendCodePoint(out, static_cast<char32_t>(code));
        } else {
            known = false;
        }
        if (known)
            i = semicolon;
        else
            out.append(text[i]);
    }
    return out;
}

QString AttributeText(const pugi::xml_node &node, std::string_view localName)
{
    return DecodedText(Attribute(node, localName).value());
}

QString ElementText(const pugi::xml_node &element)
{
    QString text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata)
            text += DecodedText(child.value());
        else if (child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
    }
    return text;
}

std::string EncodedText(QStringView text)
{
    return encoded(text, false);
}

std::string EncodedAttribute(QStringView text)
{
    return encoded(text, true);
}

void SetAttribute(pugi::xml_node node, const char *name, QStringView value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(EncodedAttribute(value).c_str());
}

void SetAttribute(pugi::xml_node node, const char *name, int value)
{
    SetAttribute(node, name, QString::number(value));
}

int IntAttribute(const pugi::xml_node &node, std::string_view localName, int fallback)
{
    const pugi::xml_attribute attribute = Attribute(node, localName);
    if (!attribute)
        return fallback;
    bool ok = false;
    const int value = QLocale::c().toInt(QString::fromUtf8(attribute.value()).trimmed(), &ok);
    return ok ? value : fallback;
}

} // namespace davro::xlsx
