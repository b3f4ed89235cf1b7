#include "manager/VoiceSequence.h"

#include <cmath>

namespace davro {

namespace {

constexpr QChar kNoChar{};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNonZeroDigit(QChar c)
{
    return c >= u'1' && c <= u'9';
}

bool isSignOrPoint(QChar c)
{
    return c == u'+' || c == u'-' || c == u'.';
}

// The word of a character in the clip names; empty for a character that has
// no clip in either voice.
QString wordOf(QChar c)
{
    static constexpr const char *kDigitWords[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                                  "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    if (isDigit(c))
        return QString::fromLatin1(kDigitWords[c.unicode() - u'0']);
    switch (c.unicode()) {
    case u'+': return QStringLiteral("PLUS");
    case u'-': return QStringLiteral("MINUS");
    case u'.': return QStringLiteral("COM");
    default: return {};
    }
}

// Places of the whole part of the value, its minus sign included.
int placeCount(QStringView Val, const TNumberFormat &numberFormat)
{
    const double value = TFloatSetting::StrToFloat(Val, numberFormat).value_or(0.0);
    const double whole = std::trunc(value);
    if (whole == 0.0)
        return 1; // also -0.5: the whole part "0" has no sign
    return static_cast<int>(QString::number(whole, 'f', 0).size());
}

// The characters of the text that have a clip in the voice, in order.
template <typename HasClip>
QString voicedCharacters(QStringView Val, HasClip hasClip)
{
    QString voiced;
    voiced.reserve(Val.size());
    for (const QChar c : Val) {
        if (hasClip(c))
            voiced.append(c);
    }
    return voiced;
}

QChar charAfter(const QString &text, qsizetype index)
{
    return index + 1 < text.size() ? text[index + 1] : kNoChar;
}

// --- Japanese clip sets -------------------------------------------------------

QString japaneseThousands(QChar c)
{
    if (isNonZeroDigit(c))
        return QStringLiteral("S4") + wordOf(c);
    if (isSignOrPoint(c))
        return QStringLiteral("S") + wordOf(c);
    return {};
}

QString japaneseHundreds(QChar c)
{
    if (isNonZeroDigit(c))
        return QStringLiteral("S32") + wordOf(c);
    if (isSignOrPoint(c))
        return QStringLiteral("S") + wordOf(c);
    return {};
}

QString japaneseTens(QChar c)
{
    return QStringLiteral("S2") + wordOf(c);
}

QString japaneseTensBeforeZero(QChar c)
{
    if (isNonZeroDigit(c))
        return QStringLiteral("S22") + wordOf(c);
    if (isSignOrPoint(c))
        return QStringLiteral("S") + wordOf(c);
    return {};
}

QString japaneseUnits(QChar c)
{
    return QStringLiteral("S") + wordOf(c);
}

// --- English clip sets --------------------------------------------------------

bool hasEnglishClip(QChar c)
{
    return isDigit(c) || c == u'-' || c == u'.';
}

QString englishDigitWord(QChar c)
{
    return hasEnglishClip(c) ? QStringLiteral("S") + wordOf(c) + QStringLiteral("_E") : QString();
}

// Ten to nineteen, by the unit digit.
QString englishTeen(QChar unit)
{
    return isDigit(unit) ? QStringLiteral("S1") + unit + QStringLiteral("_E") : QString();
}

// Twenty to ninety, by the tens digit.
QString englishTens(QChar c)
{
    if (c >= u'2' && c <= u'9')
        return QStringLiteral("S") + c + QStringLiteral("1_E");
    if (c == u'-' || c == u'.')
        return englishDigitWord(c);
    return {};
}

const QString kThousandClip = QStringLiteral("S1000_E");
const QString kHundredClip = QStringLiteral("S100_E");

// Reads the voiced characters of a value in English, one at a time from the
// highest place down. A clip is followed by the place word it calls for
// ("thousand", "hundred"); its pause is shorter when such a word follows.
class TEnglishReadOut {
public:
    explicit TEnglishReadOut(int places) : m_places(places), m_wholePlaces(places) {}

    // Appends what c says, given the character after it, to steps.
    void Read(QChar c, QChar next, TVoiceSequence &steps)
    {
        const QString clip = ClipAtPlace(c, next);
        if (!clip.isEmpty())
            Append(clip, steps);
    }

private:
    // The clip of c at the current place, which moves on to the next one.
    QString ClipAtPlace(QChar c, QChar next)
    {
        if (m_places == 5 && isDigit(c))
            return TensOfThousands(c, next);
        if (m_places == 4 && m_tensOfThousands)
            return UnitOfThousandsAfterTens(c);
        switch (m_places) {
        case 5:
        case 4: return Thousands(c);
        case 3: return Hundreds(c);
        case 2: return Tens(c, next);
        case 1: return Units(c);
        case 0: return Decimal(c);
        default: return {}; // more than five places: silence
        }
    }

    // Five digits: the thousands are read as a number of two digits, whose
    // word (twelve, twenty) takes longer to say than a digit before "thousand".
    QString TensOfThousands(QChar c, QChar next)
    {
        m_tensOfThousands = true;
        QString clip;
        if (c == u'1') {
            clip = englishTeen(next);
            m_teen = true;
        } else if (c != u'0') {
            clip = englishTens(c);
        }
        // "thousand" follows at once unless a unit of thousands comes.
        if (!clip.isEmpty() && (m_teen || next == u'0')) {
            m_thousand = true;
            m_numberBeforeThousand = true;
        }
        m_places = 4;
        return clip;
    }

    // The unit of a number of thousands of two digits; a teen said it already.
    QString UnitOfThousandsAfterTens(QChar c)
    {
        QString clip;
        if (!m_teen && c != u'0') {
            clip = englishDigitWord(c);
            m_thousand = true;
        }
        m_teen = false;
        m_places = 3;
        return clip;
    }

    // A digit before "thousand", or the minus sign before the thousands.
    QString Thousands(QChar c)
    {
        if (c == u'-')
            m_shortPause = true;
        else
            m_thousand = true;
        --m_places;
        return englishDigitWord(c);
    }

    // A digit before "hundred" (none for a zero), or the minus sign before the hundreds.
    QString Hundreds(QChar c)
    {
        QString clip;
        if (c != u'0') {
            clip = englishDigitWord(c);
            if (c == u'-')
                m_shortPause = true;
            else
                m_hundred = true;
        }
        m_places = 2;
        return clip;
    }

    // Ten to nineteen in one word with the unit, or twenty to ninety.
    QString Tens(QChar c, QChar next)
    {
        QString clip;
        if (c == u'1') {
            clip = englishTeen(next);
            m_teen = true;
        } else if (c != u'0') {
            clip = englishTens(c);
        }
        m_places = 1;
        return clip;
    }

    // The unit digit: none after a teen, nor a zero after higher places.
    QString Units(QChar c)
    {
        QString clip;
        if (!m_teen && !(m_wholePlaces > 1 && c == u'0'))
            clip = englishDigitWord(c);
        m_teen = false;
        m_places = 0;
        if (c != u'-')
            m_shortPause = true;
        return clip;
    }

    // The decimal point and the digits after it, each on its own.
    QString Decimal(QChar c)
    {
        QString clip;
        if (!m_teen) {
            clip = englishDigitWord(c);
            m_shortPause = true;
        }
        m_teen = false;
        return clip;
    }

    // The clip with its pause, and the place word it called for.
    void Append(const QString &clip, TVoiceSequence &steps)
    {
        const auto pause = (m_shortPause || m_numberBeforeThousand) ? kVoicePauseShort
                           : (m_thousand || m_hundred)              ? kVoicePauseWord
                                                                    : kVoicePauseLong;
        m_numberBeforeThousand = false;
        steps.push_back({clip, pause});
        if (m_thousand) {
            steps.push_back({kThousandClip, kVoicePauseShort});
            m_thousand = false;
        }
        if (m_hundred) {
            steps.push_back({kHundredClip, kVoicePauseShort});
            m_hundred = false;
        }
    }

    int m_places;                        // places still to read of the whole part
    const int m_wholePlaces;             // places of the whole part
    bool m_teen = false;                 // a teen was said, which holds the unit that follows
    bool m_shortPause = false;           // past the sign or the units: every pause is short
    bool m_thousand = false;             // "thousand" follows the clip
    bool m_hundred = false;              // "hundred" follows the clip
    bool m_tensOfThousands = false;      // the thousands are a number of two digits
    bool m_numberBeforeThousand = false; // that number's word precedes "thousand"
};

} // namespace

TVoiceSequence JapaneseVoiceSequence(QStringView Val, const TNumberFormat &numberFormat)
{
    const QString text = voicedCharacters(Val, [](QChar c) { return !wordOf(c).isEmpty(); });
    int places = placeCount(Val, numberFormat);
    const int wholePlaces = places;
    bool shortPause = false;

    TVoiceSequence steps;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString clip;
        switch (places) {
        case 4:
            clip = japaneseThousands(c);
            places = 3;
            break;
        case 3:
            if (c != u'0')
                clip = japaneseHundreds(c);
            places = 2;
            break;
        case 2:
            if (c != u'0')
                clip = charAfter(text, i) == u'0' ? japaneseTensBeforeZero(c) : japaneseTens(c);
            places = 1;
            break;
        case 1:
            if (!(wholePlaces > 1 && c == u'0'))
                clip = japaneseUnits(c);
            places = 0;
            if (c != u'-')
                shortPause = true;
            break;
        case 0:
            clip = japaneseUnits(c);
            shortPause = true;
            break;
        default:
            break; // more places than the voice has words for: silence
        }
        if (!clip.isEmpty())
            steps.push_back({clip, shortPause ? kVoicePauseShort : kVoicePauseLong});
    }
    return steps;
}

TVoiceSequence EnglishVoiceSequence(QStringView Val, const TNumberFormat &numberFormat)
{
    const QString text = voicedCharacters(Val, hasEnglishClip);
    TEnglishReadOut readOut(placeCount(Val, numberFormat));
    TVoiceSequence steps;
    for (qsizetype i = 0; i < text.size(); ++i)
        readOut.Read(text[i], charAfter(text, i), steps);
    return steps;
}

TVoiceSequence VoiceSequence(QStringView Val, TLanguageEnum language, const TNumberFormat &numberFormat)
{
    return language == LanguageJP ? JapaneseVoiceSequence(Val, numberFormat)
                                  : EnglishVoiceSequence(Val, numberFormat);
}

} // namespace davro
