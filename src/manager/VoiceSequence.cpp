#include "VoiceSequence.h"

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
    int places = placeCount(Val, numberFormat);
    const int wholePlaces = places;
    bool teen = false;
    bool shortPause = false;
    bool thousand = false;
    bool hundred = false;
    // Five digits: the thousands are read as a number of two digits, whose
    // word (twelve, twenty) takes longer to say than a digit before "thousand".
    bool tensOfThousands = false;
    bool numberBeforeThousand = false;

    TVoiceSequence steps;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = charAfter(text, i);
        QString clip;
        if (places == 5 && isDigit(c)) {
            tensOfThousands = true;
            if (c == u'1') {
                clip = englishTeen(next);
                teen = true;
            } else if (c != u'0') {
                clip = englishTens(c);
            }
            // "thousand" follows at once unless a unit of thousands comes.
            if (!clip.isEmpty() && (teen || next == u'0')) {
                thousand = true;
                numberBeforeThousand = true;
            }
            places = 4;
        } else if (places == 4 && tensOfThousands) {
            if (!teen && c != u'0') {
                clip = englishDigitWord(c);
                thousand = true;
            }
            teen = false;
            places = 3;
        } else if (places == 5 || places == 4) {
            clip = englishDigitWord(c);
            if (c == u'-')
                shortPause = true;
            else
                thousand = true;
            --places;
        } else if (places == 3) {
            if (c != u'0') {
                clip = englishDigitWord(c);
                if (c == u'-')
                    shortPause = true;
                else
                    hundred = true;
            }
            places = 2;
        } else if (places == 2) {
            if (c == u'1') {
                clip = englishTeen(next);
                teen = true;
            } else if (c != u'0') {
                clip = englishTens(c);
            }
            places = 1;
        } else if (places == 1) {
            if (!teen && !(wholePlaces > 1 && c == u'0'))
                clip = englishDigitWord(c);
            teen = false;
            places = 0;
            if (c != u'-')
                shortPause = true;
        } else if (places == 0) {
            if (!teen) {
                clip = englishDigitWord(c);
                shortPause = true;
            }
            teen = false;
        }
        // More than five places: silence.

        if (clip.isEmpty())
            continue;
        const auto pause = (shortPause || numberBeforeThousand) ? kVoicePauseShort
                           : (thousand || hundred)                 ? kVoicePauseWord
                                                                   : kVoicePauseLong;
        numberBeforeThousand = false;
        steps.push_back({clip, pause});
        if (thousand) {
            steps.push_back({kThousandClip, kVoicePauseShort});
            thousand = false;
        }
        if (hundred) {
            steps.push_back({kHundredClip, kVoicePauseShort});
            hundred = false;
        }
    }
    return steps;
}

TVoiceSequence VoiceSequence(QStringView Val, TLanguageEnum language, const TNumberFormat &numberFormat)
{
    return language == LanguageJP ? JapaneseVoiceSequence(Val, numberFormat)
                                  : EnglishVoiceSequence(Val, numberFormat);
}

} // namespace davro
