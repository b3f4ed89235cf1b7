#pragma once

// Readable names for the cases of parameterised suites, in place of the
// numbers GoogleTest gives them:
//
//   INSTANTIATE_TEST_SUITE_P(Texts, ErrorCheckTest, ::testing::Values(...), test::CaseName());
//
// A case is named after what NameOf(case) returns when its test file
// defines one beside the case type (found by argument-dependent lookup),
// otherwise after its name field (`name` or `Name`). A case of several
// parts (::testing::Combine) joins the names of its parts with "_".
// Whatever a name is made of passes through NameFromText, so that a text
// taken from the case's own fields makes a valid name.

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace davro::test {

// A test name made of a text: letters, digits and "_" stay as they are;
// signs and decimal separators are spelled out ("-12.5" gives
// "Minus12Point5", "12,5" gives "12Comma5"); every run of blanks and other
// punctuation, a full stop or comma before a blank among them, becomes one
// "_" ("http://p1:3128" gives "http_p1_3128", "none saved, later" gives
// "none_saved_later"); a character beyond ASCII becomes "U" and its code in
// hexadecimal; the empty text gives "Empty", and one of digits only,
// which would read as the case's position, gets "Number" in front ("0"
// gives "Number0"). Any other text that is already a valid name comes back
// unchanged.
inline std::string NameFromText(const QString &text)
{
    if (text.isEmpty())
        return "Empty";
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return "Number" + text.toStdString();
    std::string name;
    bool separated = false; // the last thing written is a separator's "_"
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool beforeBlank = i + 1 < text.size() && text[i + 1].isSpace();
        std::string part;
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            part = static_cast<char>(c);
        else if (c == u'-')
            part = "Minus";
        else if (c == u'+')
            part = "Plus";
        else if (c == u'.' && !beforeBlank)
            part = "Point";
        else if (c == u',' && !beforeBlank)
            part = "Comma";
        else if (c > 0x7F)
            part = 'U' + QString::number(c, 16).toUpper().rightJustified(4, u'0').toStdString();
        if (!part.empty()) {
            name += part;
            separated = false;
        } else if (!separated) {
            name += '_';
            separated = true;
        }
    }
    return name;
}

inline std::string NameFromText(std::string_view utf8)
{
    return NameFromText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

inline std::string NameFromText(const char *utf8)
{
    return NameFromText(std::string_view(utf8 ? utf8 : ""));
}

inline std::string NameFromText(const std::string &utf8)
{
    return NameFromText(std::string_view(utf8));
}

// A number as part of a name: "12", "Minus1".
inline std::string NameFromNumber(long long number)
{
    const std::string digits = std::to_string(number);
    return number < 0 ? "Minus" + digits.substr(1) : digits;
}

namespace detail {

template <typename Case>
std::string NameOfCase(const Case &tested)
{
    if constexpr (requires { NameOf(tested); })
        return NameFromText(NameOf(tested));
    else if constexpr (requires { tested.name; })
        return NameFromText(tested.name);
    else
        return NameFromText(tested.Name);
}

template <typename Tuple, std::size_t... Index>
std::string NameOfParts(const Tuple &parts, std::index_sequence<Index...>)
{
    std::string name;
    ((name += (Index == 0 ? "" : "_") + NameOfCase(std::get<Index>(parts))), ...);
    return name;
}

} // namespace detail

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &tested) const
    {
        return detail::NameOfCase(tested.param);
    }

    template <typename... Parts>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Parts...>> &tested) const
    {
        return detail::NameOfParts(tested.param, std::index_sequence_for<Parts...>());
    }
};

} // namespace davro::test
