#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace davro {

// Command-type codes of the command tables.
enum TCommandTypeEnum : int {
    CmdRequestValue = 1,
    CmdBattery = 2,
    CmdSettings = 3,
    CmdId = 4,
    CmdSetHold = 5,
    CmdSetMode = 6,
    CmdSetRef = 7,
    CmdSetReso = 8,
    CmdSetCha = 9,
    CmdSetMul = 10,
    CmdSetTolerance = 11,
    CmdSetPresetMea = 12,
    CmdSetPresetVal = 13,
    CmdClearMode = 14,
    CmdZeroReset = 15,
    CmdReset = 16,
    CmdGetHold = 17,
    CmdGetMode = 18,
    CmdGetRef = 19,
    CmdGetReso = 20,
    CmdGetCha = 21,
    CmdGetMul = 22,
    CmdGetTolerance = 23,
    CmdGetPreset = 24,
    CmdEnableTolerance = 25,
    CmdDisableTolerance = 26,
    CmdAnswerBack = 27,
    CmdInfoDigiWireless = 28,
};

// One instrument command of a family's table.
struct TCommandData {
    TCommandData(QString name, int types, bool isResponse, QStringList param = {},
                 QStringList response = {});

    // True when the parameter text is allowed: any text when Param is empty,
    // otherwise an exact, case-sensitive match with one entry.
    bool AcceptsParam(const QString &param) const;

    // The text sent for this command: Name, then the parameter, then a
    // carriage return unless Name itself is a carriage return.
    QString RequestText(const QString &param) const;

    QString Name;        // request text; may be empty so that the parameter alone is sent
    int Types;           // TCommandTypeEnum
    bool IsResponse;     // an answer is awaited
    QStringList Param;   // allowed parameters; empty allows any
    QStringList Response; // expected answers, in the order the answer handler evaluates
};

using TCommandDataList = std::vector<TCommandData>;

// A product's view of its family's command table. The table itself is shared
// by every product of the family and never copied.
class TCommandList {
public:
    TCommandList();
    explicit TCommandList(std::shared_ptr<const TCommandDataList> commands);

    // The first entry whose Types equals the code; nullptr when the product
    // does not support that command.
    const TCommandData *FindCommand(int types) const;

    std::shared_ptr<const TCommandDataList> CommandInfoList;
};

} // namespace davro
