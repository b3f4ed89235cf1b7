#pragma once

// Codes and small records shared by every part of the system.

namespace davro {

// Connection method of a product.
enum TCommMethodEnum : int {
    CommSerial = 0,
    CommSerialAlt = 1,
    CommSerialLevelAdapter = 2,
    CommUsbHid = 3,
    CommAnt = 4,
    CommBle = 5,
};

// Connection state of a device.
enum TConnectStateEnum : int {
    ConnectAbsent = 0,
    ConnectPresent = 1,
    ConnectOpen = 2,
    ConnectError = 3,
};

enum TBatteryStateEnum : int {
    BatteryLow = 0,
    BatteryMiddle = 1,
    BatteryNormal = 2,
    BatteryNotReported = 3,
};

// Where a device records.
enum TRecordFileTypeEnum : int {
    RecordToSpreadsheet = 0,
    RecordToCsv = 1,
    RecordToKeystrokes = 2,
};

// Result of sending a command.
enum TCommandResultEnum : int {
    CommandSent = 0,
    CommandParamRefused = 4,
    CommandPortNotOpen = 5,
    CommandNotDefined = 6,
};

// Instrument category of a product.
enum TProductSeriesEnum : int {
    SeriesCaliper = 0,
    SeriesMicrometer = 1,
    SeriesThreePointMicrometer = 2,
    SeriesIndicator = 3,
    SeriesTestIndicator = 4,
    SeriesLevel = 5,
    SeriesAngleMeter = 6,
};

enum TCmdModeType : int {
    ModeMin = 0,
    ModeMax = 1,
    ModeDel = 2,
    ModeNor = 3,
    ModeButtonDriven = 4,
    ModeNotSet = 5,
};

enum TCmdHoldType : int {
    HoldOn = 0,
    HoldOff = 1,
    HoldNoReport = 2,
};

enum TCmdRefType : int {
    Ref1 = 0,
    Ref2 = 1,
    Ref3 = 2,
    Ref4 = 3,
    RefNoReport = 4,
    RefAbs = 5,
    RefRel = 6,
};

// Measuring direction; the bevel-angle product reports its tolerance
// judgement in the same field (codes 3 to 7).
enum TCmdChaType : int {
    ChaPlus = 0,
    ChaMinus = 1,
    ChaNoReport = 2,
    ChaJudgeUpper = 3,
    ChaJudgeLower = 4,
    ChaJudgeUpperNg = 5,
    ChaJudgeLowerNg = 6,
    ChaJudgeNone = 7,
};

// Resolution codes: 0 = 0.0001, 1 = 0.001, 2 = 0.01, 3 = 0.1.
enum TResolutionTypeEnum : int {
    Reso0_0001 = 0,
    Reso0_001 = 1,
    Reso0_01 = 2,
    Reso0_1 = 3,
};

// Unit codes of the settings: 0 "mm/M", 1 "DEG", 2 "mm".
enum TUnitTypeEnum : int {
    UnitMmPerM = 0,
    UnitDeg = 1,
    UnitMm = 2,
};

enum TCalcTypeEnum : int {
    CalcRaw = 0,
    CalcMinusOffset = 1,
    CalcDivideByOffset = 2,
};

// When a device records into its output.
enum TOutPutTypeEnum : int {
    OutputOnRecordButton = 0,
    OutputOnInterval = 1,
    OutputOnInstrumentSend = 2,
};

enum TComSelectTypeEnum : int {
    ComSelectAutomatic = 0,
    ComSelectManual = 1,
};

// Command-pane actions; 1..14 follow the first fourteen pane flags.
enum TCmdButtonEventType : int {
    ButtonNone = 0,
    ButtonHold = 1,
    ButtonMode = 2,
    ButtonRec = 3,
    ButtonDel = 4,
    ButtonPre = 5,
    ButtonZero = 6,
    ButtonHalf = 7,
    ButtonRef = 8,
    ButtonDrict = 9,
    ButtonCoff = 10,
    ButtonUnits = 11,
    ButtonReso = 12,
    ButtonModeCl = 13,
    ButtonReset = 14,
};

// Section kinds of settings import, export and reset.
enum TSettingFileTypeEnum : int {
    SettingFileAll = 0,
    SettingFileSpreadsheet = 1,
    SettingFileCsv = 2,
    SettingFileKeystroke = 3,
    SettingFileDisplay = 4,
    SettingFileColour = 5,
    SettingFileShortcut = 6,
    SettingFileSound = 7,
    SettingFileTolerance = 8,
    SettingFileInstrument = 9,
};

enum TLanguageEnum : int {
    LanguageJP = 0,
    LanguageEN = 1,
    LanguageCH = 2,
};

enum TProxyMethodEnum : int {
    ProxyNone = 1,
    ProxySystem = 2,
    ProxyExplicit = 3,
};

enum TProxyResultEnum : int {
    ProxyNotEvaluated = 0,
    ProxyFound = 1,
    ProxyUnusable = 2,
};

// Result of writing one record.
enum TRecordWriteResult : int {
    RecordWritten = 0,
    RecordFailed = 2,
    RecordNotPossible = 3,
};

enum TRecordIconStatus : int {
    RecordIconOff = 0,
    RecordIconWritten = 1,
    RecordIconFailed = 2,
};

enum TReceiveIconStatus : int {
    ReceiveIconHidden = 0,
    ReceiveIconReceived = 1,
    ReceiveIconIdle = 2,
};

// A spreadsheet cell position: X is the row, Y the column, both from 1.
// (-1, -1) means that no position is set.
struct TVector {
    int X = 0;
    int Y = 0;

    constexpr TVector() = default;
    constexpr TVector(int x, int y) : X(x), Y(y) {}

    friend constexpr bool operator==(const TVector &, const TVector &) = default;
};

// One interval given both in milliseconds and in minutes; the owning record
// chooses which one applies.
struct TMeasureIntervel {
    double Millisecond = 0;
    double Minutes = 0;

    constexpr TMeasureIntervel() = default;
    constexpr TMeasureIntervel(double msec, double min) : Millisecond(msec), Minutes(min) {}

    friend constexpr bool operator==(const TMeasureIntervel &, const TMeasureIntervel &) = default;
};

} // namespace davro
