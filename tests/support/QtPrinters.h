#pragma once

// Readable failure messages for Qt's texts and byte arrays: quoted, with
// line ends, tabs and other control characters escaped ("\r", "\n", "\t",
// "\x1b"), so that a frame's terminator shows. GoogleTest finds these by
// argument-dependent lookup, which is why they live in Qt's namespace.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace davro::test::detail {

inline void PrintEscaped(std::string_view utf8, std::ostream *os)
{
    *os << '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\r': *os << "\\r"; break;
        case '\n': *os << "\\n"; break;
        case '\t': *os << "\\t"; break;
        case '"': *os << "\\\""; break;
        case '\\': *os << "\\\\"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                *os << escaped;
            } else {
                *os << c;
            }
        }
    }
    *os << '"';
}

} // namespace davro::test::detail

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString &text, std::ostream *os)
{
    const QByteArray utf8 = text.toUtf8();
    davro::test::detail::PrintEscaped(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), os);
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    davro::test::detail::PrintEscaped(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), os);
}

QT_END_NAMESPACE
