/*
 * Maps the codes of settings to the texts shown for them. Create fills all lists in one go with
 * the translations loaded at that moment, so they have to be created again after a change of
 * language. Lookups go by key and not by position, since the keys of some lists are neither in
 * ascending order nor without gaps.
 */
#include "dialogs/SettingsValueLists.h"

#include "platform/DebugOutput.h"

#include <algorithm>

namespace davro {

// Tells a missing key from one whose text is empty, which the result of Text alone cannot:
// DeviceReferenceDict holds key 0 with an empty text.
bool TValueList::Contains(int key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [key](const TEntry &e) { return e.Key == key; });
}

QString TValueList::Text(int key) const
{
    // The search runs in list order, so if a key were entered twice the first entry would win.
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [key](const TEntry &e) { return e.Key == key; });
    if (found != m_entries.end())
        return found->Text;
    // Only a missing key gets here. In DeviceModeDict key 5 returns its empty text without a
    // trace, while key 6 returns an empty text with one.
    DebugOutput(QStringLiteral("[DBG] ConvertIntToStringForDisplay : Convert error. settingData : ")
                + QString::number(key));
    return QString();
}

QString ConvertIntToStringForDisplay(const TValueList &list, int key)
{
    return list.Text(key);
}

TSettingsValueLists TSettingsValueLists::Create(QChar decimalSeparator)
{
    // Puts the wanted separator in place of the point: "0.001" becomes "0,001" for a comma.
    const auto resolution = [decimalSeparator](const char *text) {
        QString shown = QString::fromLatin1(text);
        shown.replace(u'.', decimalSeparator);
        return shown;
    };

    TSettingsValueLists lists;
    lists.ResolutionTypeDict = TValueList({
        {0, resolution("0.0001")},
        {1, resolution("0.001")},
        {2, resolution("0.01")},
        {3, resolution("0.1")},
    });
    lists.OutputInterValTypeDict = TValueList({{0, tr("msec")}, {1, tr("Minutes")}});
    lists.OutPutTypeDict = TValueList({{0, tr("RecBtn")}, {1, tr("Time interval")}, {2, tr("SET Button")}});
    // Key 3 stands first and key 2 does not occur, so a chooser must take the code from the entry:
    // its first position means 3, not 0.
    lists.OutPutNextCellDict = TValueList({{3, tr("Row")}, {1, tr("Col")}});
    lists.OutPutRepeatDirectionDict = TValueList({{0, tr("Reverse")}, {1, tr("Forward")}});
    lists.OutPutAddressDictForOther = TValueList({{0, tr("Direct")}, {1, tr("Designated App")}});
    // Key names and instrument codes read the same in every language.
    lists.OutPutNextDirectionDictForOther = TValueList({
        {0, QStringLiteral("ENTER")},
        {1, QStringLiteral("TAB")},
        {2, QStringLiteral("DOWN")},
        {3, QStringLiteral("UP")},
        {4, QStringLiteral("RIGHT")},
        {5, QStringLiteral("LEFT")},
    });
    lists.DeviceSelectTypeDict = TValueList({{0, tr("Auto")}, {1, tr("Manual")}});
    lists.DeviceMeasDirectionDict = TValueList({{0, tr("Plus")}, {1, tr("Minus")}});
    lists.DeviceReferenceDict = TValueList({
        {0, QString()},
        {1, QStringLiteral("REF1")},
        {2, QStringLiteral("REF2")},
        {3, QStringLiteral("REF3")},
        {4, QStringLiteral("REF4")},
    });
    // The blank choice has key 5 yet stands first, because entries keep the order given here;
    // sorting them by key would move it to the end.
    lists.DeviceModeDict = TValueList({
        {5, QString()},
        {0, QStringLiteral("MIN")},
        {1, QStringLiteral("MAX")},
        {2, QStringLiteral("DEL")},
        {3, QStringLiteral("NOR")},
        {4, QStringLiteral("BUTTON")},
    });
    lists.UnitTypeDict = TValueList({
        {0, QStringLiteral("mm/M")},
        {1, QStringLiteral("DEG")},
        {2, QStringLiteral("mm")},
    });
    lists.RecordFileTypeDict = TValueList({{0, tr("Excel")}, {1, tr("CSV")}, {2, tr("Keyboard")}});
    return lists;
}

} // namespace davro
