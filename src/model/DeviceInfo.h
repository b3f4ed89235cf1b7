#pragma once

// The settings tree of one registered instrument: the device with its output
// group (spreadsheet, CSV file, keystrokes), its display group (screen,
// colours, shortcut keys) and its measurement group (sounds, tolerance,
// instrument). Every record carries the device id, so that a record can be
// exported, imported and matched to its device on its own.
//
// Assign and Clone state per record what they share: sub-objects are held by
// std::shared_ptr so that several holders can refer to the same one.

#include "model/AppCommon.h"
#include "model/DeviceCommon.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace davro {

struct TProductInfo;

// ---------------------------------------------------------------------------
// Output group

// One block of a multi-range spreadsheet layout: its cell range and the
// tolerance that applies while it is written.
class TMultipleSettings : public TDeviceCommon {
public:
    TMultipleSettings();

    // Copies every field; the two cell positions are shared afterwards.
    bool Assign(const TPersistentRecord &source) override;
    // A new block with the same values that shares the two cell positions.
    std::shared_ptr<TMultipleSettings> Clone() const;

    std::shared_ptr<TVector> CellRangeStart; // (1, 1)
    std::shared_ptr<TVector> CellRangeEnd;   // (1, 1)
    double UpperLimit = 1.0;
    double PresetValue = 0.0;
    double LowerLimit = -1.0;
    double BaselineValue = 0.0;
};

using TMultipleSettingsList = std::vector<std::shared_ptr<TMultipleSettings>>;

// Spreadsheet output.
class TExcelSettings : public TDeviceCommon {
public:
    TExcelSettings();

    // Copies every field by value, except that the four cell positions and
    // the block list are shared afterwards.
    bool Assign(const TPersistentRecord &source) override;
    // New cell positions with the same values; the block list stays shared.
    std::shared_ptr<TExcelSettings> Clone() const;

    // Recorder notices; the position is written into the existing object,
    // so every holder of it sees the change.
    void NoticeCellWriteNext(int nextrow, int nextcolumn);
    void NoticeSheetNoWrite(int sheetno);
    void NoticePrevRecExistFlg(bool PosFlg);

    // Makes block indexno the one being written: MultipleIndex and the
    // section's cell range follow the block. Nothing changes with no blocks;
    // an index outside the list changes nothing and writes a trace line.
    void SetMultipleWriteIndex(int indexno);

    int OutputType = OutputOnRecordButton;   // TOutPutTypeEnum
    double Interval = 1.0;                   // seconds
    std::shared_ptr<TVector> CellRangeStart; // (1, 1): X row, Y column
    std::shared_ptr<TVector> CellRangeEnd;   // (1, 1)
    std::shared_ptr<TVector> CellWriteNext;  // (-1, -1): none reported yet
    bool PrevRecExistFlg = false;            // run-time only, not stored
    int NextMatrix = 1;                      // 1 column by column, 3 row by row
    int RepeatDirection = 1;                 // 1 forward, 0 reverse
    std::shared_ptr<TVector> XyOutput;       // (0, 0)
    int CellInterval = 1;                    // 1..100
    QString OutputFilePath;
    QString OutputSheet;
    QString OutputEndSheet;
    int WritingSheetIndex = 0;
    int MultipleIndex = 0;                   // index in MultipleInfo of the block being written
    QString Memo;
    std::shared_ptr<TMultipleSettingsList> MultipleInfo;
};

// CSV output.
class TCsvSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TCsvSettings> Clone() const;

    QString OutputFilePath;    // the device's current file, run-time only
    QString OutputAllFilePath; // the file shared by all devices, run-time only
    int OutputType = OutputOnRecordButton; // TOutPutTypeEnum
    int IntervalUnits = 0;     // 0 milliseconds, 1 minutes
    TMeasureIntervel Interval{200.0, 0.1};
    bool Date = true;
    bool Units = true;
};

// Keystroke output into another application.
class TOtherSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TOtherSettings> Clone() const;

    int OutputAddress = 0; // 0 the foreground window, 1 a designated application
    QString AppName;       // window title of the designated application
    bool Excel = true;     // the target is the spreadsheet application
    int OutputType = OutputOnRecordButton; // TOutPutTypeEnum
    int Direction = 0;     // 0 ENTER, 1 TAB, 2 DOWN, 3 UP, 4 RIGHT, 5 LEFT
    double Interval = 0.1; // minutes
    bool Date = true;
    bool Units = true;
};

class TOutputSettings : public TDeviceCommon {
public:
    TOutputSettings();

    // Shares the three sections of the source; DeviceId is not copied.
    bool Assign(const TPersistentRecord &source) override;
    void SetDeviceId(int deviceId) override;
    std::shared_ptr<TOutputSettings> Clone() const;

    std::shared_ptr<TExcelSettings> Excel;
    std::shared_ptr<TCsvSettings> Csv;
    std::shared_ptr<TOtherSettings> Other;
};

// ---------------------------------------------------------------------------
// Display group

class TScreenSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TScreenSettings> Clone() const;

    int Units = UnitMm;       // TUnitTypeEnum
    int Digits = 0;           // TResolutionTypeEnum
    double Preset = 0.0;
    double Calculation = 1.0;
};

// Colours as 0x00BBGGRR values.
class TColorSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TColorSettings> Clone() const;

    int Icon = 0x000035C1;        // colour in the device list
    int MeasBackground = 0x00000000;
    int MeasText = 0x0000FF00;
    int MeasOk = 0x0000FF00;      // value inside the tolerance
    int MeasNg = 0x000000FF;      // value outside the tolerance
};

// Hot keys as 16-bit words: modifier bits (Shift 1, Ctrl 2, Alt 4) shifted
// left by 8, or-ed with the virtual-key code.
class TShortcutSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TShortcutSettings> Clone() const;

    // The n-th decimal digit of value (n = 0 the units digit).
    static int GetDigits(int value, int n);
    // The shortcut text generated for a device number, such as "CTRL+Q";
    // empty for a negative number.
    static QString GetModifierKey(int value);
    // ChangeW := the key word of GetModifierKey(deviceID); 0 when the text
    // gives no key.
    void DefaultSetDeviceShortCutKey(int deviceID);

    int Records = 120;     // F9: record
    int Delete = 119;      // F8: delete the last record
    int Preset = 122;      // F11: preset
    int BatchRecord = 121; // F10: record all devices
    int ChangeW = 17;      // select this device
};

class TDisplaySettings : public TDeviceCommon {
public:
    TDisplaySettings();

    // Shares the three sections of the source; DeviceId is not copied.
    bool Assign(const TPersistentRecord &source) override;
    void SetDeviceId(int deviceId) override;
    std::shared_ptr<TDisplaySettings> Clone() const;

    std::shared_ptr<TScreenSettings> Screen;
    std::shared_ptr<TColorSettings> Color;
    std::shared_ptr<TShortcutSettings> Shortcut;
};

// ---------------------------------------------------------------------------
// Measurement group

class TSoundSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TSoundSettings> Clone() const;

    bool Tolerance = true;      // sound when a value is outside the tolerance
    bool Receive = true;        // sound when a value is received
    bool RecordOK = true;       // sound when a record is written
    bool Voice = true;          // read values aloud
    double VoiceInterval = 0.1; // minutes
};

// The tolerance band around the nominal value.
class TToleranceSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TToleranceSettings> Clone() const;

    bool Enable = true;
    double UpperLimit = 1.0;
    double PresetValue = 0.0;
    double LowerLimit = -1.0;
    double BaselineValue = 0.0;
};

// The instrument's connection and behaviour.
class TDeviceSettings : public TDeviceCommon {
public:
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TDeviceSettings> Clone() const;

    QString ModelName;
    int ComNumber = 0;          // 0: none chosen
    int GroupId = 0;            // wireless receiver group, 0..99
    int ChannelId = 0;          // wireless receiver channel, 0..99
    int ConnectionMethod = ComSelectAutomatic; // TComSelectTypeEnum
    int MeasuringDirection = 0; // 0 plus, 1 minus
    double PresetValue = 0.0;
    double Coefficient = 1.0;
    QString Reference;          // "REF1".."REF4", "ABS", "REL" or empty
    int Mode = ModeNotSet;      // TCmdModeType
    int Digits = Reso0_01;      // TResolutionTypeEnum
    int RecordFileType = RecordToCsv; // TRecordFileTypeEnum
    int AntDevNo = 0;           // follows the device id
    int AntCh = 1;              // 1..3
    QString BLEDev;             // Bluetooth LE device address
    bool RealTimeMode = false;
};

class TMeasurementSettings : public TDeviceCommon {
public:
    TMeasurementSettings();

    // Shares the three sections of the source; DeviceId is not copied.
    bool Assign(const TPersistentRecord &source) override;
    // Passes the id on and makes it the ANT device number.
    void SetDeviceId(int deviceId) override;
    std::shared_ptr<TMeasurementSettings> Clone() const;

    std::shared_ptr<TSoundSettings> Sound;
    std::shared_ptr<TToleranceSettings> Tol;
    std::shared_ptr<TDeviceSettings> Device;
};

// ---------------------------------------------------------------------------
// The device

class TDeviceInfo : public TDeviceCommon {
public:
    // Creates the whole tree with its defaults.
    TDeviceInfo();

    // Copies ProductId and Name, shares the three groups, then copies DeviceId.
    bool Assign(const TPersistentRecord &source) override;
    void SetDeviceId(int deviceId) override;
    // An independent copy of the whole tree; only the spreadsheet blocks'
    // list stays shared.
    std::shared_ptr<TDeviceInfo> Clone() const;

    // Applies the defaults a new device takes from its catalogue product.
    void SetProductDefault(const TProductInfo &Product);

    // The OutputType of the section the device records into; a record file
    // type outside 0..2 counts as the default, the CSV file.
    int GetOutPutType() const;
    // The OutputType of the section that recordFileType (TRecordFileTypeEnum)
    // selects; nothing for a code outside 0..2 or a section that is missing.
    // Each caller chooses its own answer for nothing.
    std::optional<int> OutputTypeOf(int recordFileType) const;

    int ProductId = 999; // names no product until one is chosen
    QString Name = QStringLiteral("Device");
    std::shared_ptr<TOutputSettings> OutPut;
    std::shared_ptr<TDisplaySettings> Display;
    std::shared_ptr<TMeasurementSettings> Measurement;
};

using TDeviceInfoPtr = std::shared_ptr<TDeviceInfo>;

} // namespace davro
