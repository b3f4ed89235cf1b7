#pragma once

// The value lists of the settings dialog: for each coded setting the codes
// it may take and the text a chooser shows for each, in the current
// interface language. Grids keep the code; the text is only shown.

#include <QChar>
#include <QCoreApplication>
#include <QString>

#include <vector>

namespace davro {

// One coded setting's choices, in the order a chooser lists them.
class TValueList {
public:
    struct TEntry {
        int Key;
        QString Text;
    };

    TValueList() = default;
    explicit TValueList(std::vector<TEntry> entries) : m_entries(std::move(entries)) {}

    bool Contains(int key) const;
    // The text stored under key; the empty text, with a trace line naming
    // the key, when the list has no such key.
    QString Text(int key) const;
    const std::vector<TEntry> &Entries() const { return m_entries; }

private:
    std::vector<TEntry> m_entries;
};

// ConvertIntToStringForDisplay: key -> display text (see TValueList::Text).
QString ConvertIntToStringForDisplay(const TValueList &list, int key);

// The thirteen value lists.
struct TSettingsValueLists {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // InitComboDictionaries: the lists in the language now loaded. Units,
    // key names and instrument codes are fixed texts; the resolutions are
    // written with the given decimal separator ("0,01" for a comma).
    static TSettingsValueLists Create(QChar decimalSeparator);

    TValueList ResolutionTypeDict;              // TResolutionTypeEnum
    TValueList OutputInterValTypeDict;          // CSV interval unit
    TValueList OutPutTypeDict;                  // TOutPutTypeEnum
    TValueList OutPutNextCellDict;              // spreadsheet fill order
    TValueList OutPutRepeatDirectionDict;       // spreadsheet repeat direction
    TValueList OutPutAddressDictForOther;       // keystroke target
    TValueList OutPutNextDirectionDictForOther; // key after each keystroke value
    TValueList DeviceSelectTypeDict;            // TComSelectTypeEnum
    TValueList DeviceMeasDirectionDict;         // measuring direction
    TValueList DeviceReferenceDict;             // reference
    TValueList DeviceModeDict;                  // TCmdModeType
    TValueList UnitTypeDict;                    // TUnitTypeEnum
    TValueList RecordFileTypeDict;              // TRecordFileTypeEnum
};

} // namespace davro
