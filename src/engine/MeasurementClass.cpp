#include "engine/MeasurementClass.h"

#include "model/FloatSetting.h"
#include "platform/DebugOutput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace davro {

namespace {

constexpr int kWatchdogChecks = 200; // 200 checks of 10 ms: two seconds

// Number texts of the store ----------------------------------------------------

// A decimal number exactly as written: digits × 10^exponent.
struct TDecimal {
    bool negative = false;
    std::string digits; // at least one digit
    int exponent = 0;
};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The separator a value text is read with: "." when it has one, else the
// user's own.
QChar SeparatorOf(const QString &text, const TNumberFormat &userFormat)
{
    return text.contains(u'.') ? QChar(u'.') : userFormat.DecimalSeparator;
}

std::optional<double> ReadNumber(const QString &text, const TNumberFormat &userFormat)
{
    TNumberFormat format = userFormat;
    format.DecimalSeparator = SeparatorOf(text, userFormat);
    return TFloatSetting::StrToFloat(text, format);
}

// The digits of a text that ReadNumber accepts.
std::optional<TDecimal> ReadDecimal(const QString &text, const TNumberFormat &userFormat)
{
    if (!ReadNumber(text, userFormat))
        return std::nullopt;
    const QChar separator = SeparatorOf(text, userFormat);
    const QString trimmed = text.trimmed();
    TDecimal decimal;
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        decimal.negative = trimmed[i] == u'-';
        ++i;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (IsDigit(c)) {
            decimal.digits.push_back(static_cast<char>(c.unicode()));
            if (inFraction)
                ++fractionDigits;
        } else if (c == separator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (i < trimmed.size() && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
            negativeExponent = trimmed[i] == u'-';
            ++i;
        }
        // Bounded: a finite double needs no exponent beyond a few hundred.
        for (; i < trimmed.size() && IsDigit(trimmed[i]); ++i)
            exponent = std::min(exponent * 10 + (trimmed[i].unicode() - u'0'), 100000);
        if (negativeExponent)
            exponent = -exponent;
    }
    decimal.exponent = exponent - fractionDigits;
    return decimal;
}

// Adds one to a string of decimal digits.
void Increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The number rounded half away from zero to exactly `decimals` places,
// written with "." and no sign when it rounds to zero, working on the decimal
// digits as written. Used for numbers too large for the two stages below.
QString RoundedFixed(const TDecimal &decimal, int decimals)
{
    std::string digits = decimal.digits; // the number in units of 10^-decimals
    const int shift = decimal.exponent + decimals;
    if (shift >= 0) {
        digits.append(static_cast<std::size_t>(std::min(shift, 100000)), '0');
    } else {
        const std::size_t cut = static_cast<std::size_t>(-static_cast<long long>(shift));
        if (cut > digits.size()) {
            digits.clear(); // below half a unit of the last place: zero
        } else {
            const bool roundUp = digits[digits.size() - cut] >= '5';
            digits.resize(digits.size() - cut);
            if (roundUp)
                Increment(digits);
        }
    }
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
    const bool isZero = digits.empty();
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    if (decimal.negative && !isZero)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// An integer count of units of 10^-decimals written with exactly `decimals`
// places and ".", without a sign when it is zero.
QString FixedFromUnits(long long units, int decimals)
{
    std::string digits = std::to_string(units < 0 ? -units : units);
    const std::size_t places = static_cast<std::size_t>(decimals);
    if (digits.size() < places + 1)
        digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - places, 1, '.');
    if (units < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// The number rounded half away from zero to `decimals` places in two stages:
// first to whole units of 10^-(decimals + 4), ties to even, which takes off
// the binary noise of a calculated value (0.0079 - 0.0084 is
// -0.000499999999999999, read as -0.0005), then half away from zero. Nothing
// when the units of the first stage no longer fit the integer exactly.
std::optional<QString> RoundedInTwoStages(double x, int decimals)
{
    constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53
    // 10^(4 - decimals): 1000 for one decimal down to 1 for four; a fraction
    // for the longer decimals of a raw reading, which a whole number cannot be.
    const double scale = decimals <= 4 ? std::round(std::pow(10.0, 4 - decimals))
                                       : std::pow(10.0, 4 - decimals);
    const double scaled = x / scale * 1e8;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kExactIntegerLimit)
        return std::nullopt;
    const auto units = static_cast<long long>(std::nearbyint(scaled)); // ties to even
    const long long rounded = (x >= 0 ? units + 5000 : units - 5000) / 10000; // truncates
    return FixedFromUnits(rounded, decimals);
}

// The general number format with ".": the form of every calculated text.
QString FormatGeneral(double value)
{
    return TFloatSetting::FloatToStr(value);
}

// The number of characters after the first "." (0 without one).
int DecimalsOf(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
}

// Arithmetic on the value texts of one user locale.
class TValueArithmetic {
public:
    explicit TValueArithmetic(const QLocale &userLocale)
        : m_userFormat(TFloatSetting::GetUserFormat(userLocale))
    {
    }

    std::optional<double> Read(const QString &text) const { return ReadNumber(text, m_userFormat); }

    // text rounded to `decimals` places; texts that are no usable number
    // stay as they are.
    QString RoundTo(const QString &text, int decimals) const
    {
        if (!TMeasuredValue::ErrorCheckMeasValue(text))
            return text;
        const std::optional<double> value = Read(text);
        if (!value)
            return text;
        if (const std::optional<QString> rounded = RoundedInTwoStages(*value, decimals))
            return *rounded;
        const std::optional<TDecimal> decimal = ReadDecimal(text, m_userFormat);
        return decimal ? RoundedFixed(*decimal, decimals) : text;
    }

    // The calculated text c given as many decimals as the raw text r has.
    QString Reformat(const QString &raw, const QString &calculated) const
    {
        const int rawDecimals = DecimalsOf(raw);
        const int calculatedDecimals = DecimalsOf(calculated);
        if (rawDecimals == 0 || calculatedDecimals == rawDecimals)
            return calculated;
        const QString rounded = RoundTo(calculated, rawDecimals);
        if (calculatedDecimals < rawDecimals)
            return rounded;
        const std::optional<double> value = Read(rounded);
        return value ? FormatGeneral(*value) : calculated;
    }

    // The value text with the calculation applied; nothing when no
    // calculation applies or a text is no number.
    std::optional<QString> Calculate(const QString &value, const QString &offset, int calcType) const
    {
        if (!TMeasuredValue::ErrorCheckMeasValue(value))
            return std::nullopt;
        const std::optional<double> v = Read(value);
        const std::optional<double> o = Read(offset);
        if (!v || !o)
            return std::nullopt;
        if (calcType == CalcMinusOffset)
            return FormatGeneral(*v - *o);
        if (calcType == CalcDivideByOffset && *o > 0)
            return FormatGeneral(*v / *o);
        return std::nullopt;
    }

    // The offset after a half: offset + calculated / 2 after a zero, twice
    // the divisor otherwise; nothing when a text is no number.
    std::optional<QString> HalvedOffset(const QString &offset, const QString &calculated,
                                        int calcType) const
    {
        const std::optional<double> o = Read(offset);
        if (!o)
            return std::nullopt;
        if (calcType == CalcDivideByOffset)
            return FormatGeneral(*o * 2);
        const std::optional<double> c = Read(calculated);
        if (!c)
            return std::nullopt;
        return FormatGeneral(*o + *c / 2);
    }

private:
    const TNumberFormat m_userFormat;
};

int SaturatingAdd(int count, int add)
{
    if (add > 0 && count > std::numeric_limits<int>::max() - add)
        return std::numeric_limits<int>::max();
    return count + add;
}

// Decimals of the resolution codes 0..3; nothing for any other code.
std::optional<int> DecimalsOfResolution(int resoType)
{
    if (resoType < Reso0_0001 || resoType > Reso0_1)
        return std::nullopt;
    return 4 - resoType;
}

bool BothValid(const TMeasuredValueXY &value)
{
    return TMeasuredValue::ErrorCheckMeasValue(value.ValueX)
        && TMeasuredValue::ErrorCheckMeasValue(value.ValueY);
}

void CopyIfNotEmpty(QString &target, const QString &source)
{
    if (!source.isEmpty())
        target = source;
}

} // namespace

TMeasurement::TMeasurement(TTickSourceFactory tickSourceFactory, QLocale userLocale)
    : m_tickSourceFactory(std::move(tickSourceFactory)), m_userLocale(std::move(userLocale))
{
}

TMeasurement::~TMeasurement() = default;

void TMeasurement::UpdateSettingInfo(const TAppSettings &AppSetting)
{
    std::vector<std::shared_ptr<TMeasurementDeviceInfo>> entries;
    for (const TDeviceInfoPtr &device : AppSetting.Devices()) {
        auto entry = std::make_shared<TMeasurementDeviceInfo>(device->DeviceId);
        const ProductInfoPtr product = AppSetting.ProductInfoList
            ? AppSetting.ProductInfoList->GetProductInfo(device->ProductId)
            : nullptr;
        if (product) {
            if (IsTwoAxisProductType(product->ProductType))
                entry->MeasuredValue = std::make_shared<TMeasuredValueXY>();
            entry->MeasuredValue->Units = product->UnitsType;
            entry->Interval = product->CmdInterval;
        }
        // Devices that record on the instrument's send button are not
        // polled, whatever their kind: a polled answer would be recorded as
        // if the operator had pressed send.
        entry->RealTime = GetRealTimeFromRecordType(*device);
        entries.push_back(std::move(entry));
    }
    device_state = std::move(entries);
}

// ---------------------------------------------------------------------------
// Real-time poll

void TMeasurement::SetRealTime(int deviceID, bool realTimeFlg)
{
    if (const auto entry = FindEntry(deviceID))
        entry->RealTime = realTimeFlg;
}

bool TMeasurement::GetRealTime(int deviceID) const
{
    const auto entry = FindEntry(deviceID);
    return entry && entry->RealTime;
}

void TMeasurement::PauseRealTimeDisplay(int deviceID, bool pause)
{
    if (const auto entry = FindEntry(deviceID))
        entry->RealTimePause = pause;
}

bool TMeasurement::GetRealTimeFromRecordType(const TDeviceInfo &deviceInfo)
{
    if (!deviceInfo.Measurement || !deviceInfo.Measurement->Device)
        return true;
    return deviceInfo.OutputTypeOf(deviceInfo.Measurement->Device->RecordFileType) != OutputOnInstrumentSend;
}

void TMeasurement::StratRealTimeDisplay()
{
    if (measurement_timer || !m_tickSourceFactory)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// MeasurementTimer Start. //////"));
    measurement_timer = m_tickSourceFactory(TMeasurementThread, [this](int periodMs) {
        OnMeasurementTimer(periodMs);
    });
    if (measurement_timer)
        measurement_timer->start();
    realtime_flg = true;
}

void TMeasurement::StopRealTimeDisplay()
{
    if (!measurement_timer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// MeasurementTimer Stop. //////"));
    measurement_timer->stop();
    measurement_timer.reset();
    realtime_flg = false;
}

void TMeasurement::OnMeasurementTimer(int periodMs)
{
    // A copy, so that a callback that rebuilds the list cannot pull it away
    // under the loop.
    const auto entries = device_state;
    for (const auto &entry : entries) {
        // An entry that is not polled keeps counting, so that it is polled on
        // the first tick after it becomes eligible; the count stops at the
        // largest int instead of overflowing.
        entry->IntervalCont = SaturatingAdd(entry->IntervalCont, periodMs);
        if (entry->IntervalCont >= entry->Interval && entry->RealTime && !entry->RealTimePause) {
            entry->IntervalCont = 0;
            if (RequestMeasuredValue)
                RequestMeasuredValue(entry->DeviceId);
        }
    }
}

std::shared_ptr<const TMeasurementDeviceInfo> TMeasurement::GetDeviceState(int deviceID) const
{
    return FindEntry(deviceID);
}

// ---------------------------------------------------------------------------
// Readings

void TMeasurement::SetMeasuredValue(int deviceID, const TCmdMeasurementInfo &cmdMeasurementInfo)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    const TMeasuredValue *incoming = cmdMeasurementInfo.MeasuredValue.get();
    bool changed = false;
    bool received = false;
    // A frame is stored only into a stored value of its own kind.
    const bool stored = VisitMeasuredValue(
        *entry->MeasuredValue,
        [&](TMeasuredValueNormal &normal) {
            const auto *frame = dynamic_cast<const TMeasuredValueNormal *>(incoming);
            return frame && StoreNormal(normal, *frame, changed, received);
        },
        [&](TMeasuredValueXY &xy) {
            const auto *frame = dynamic_cast<const TMeasuredValueXY *>(incoming);
            return frame && StoreXY(xy, *frame, changed, received);
        });
    if (!stored) {
        DebugOutput(QStringLiteral("[DBG] Measurement value does not fit the device. device id: ")
                    + QString::number(deviceID));
        return;
    }

    if (changed && RequestUpdateUI_MV)
        RequestUpdateUI_MV(TMeasurementInfo{deviceID, entry->MeasuredValue});
    SetRcvTimer(deviceID);
    // The received notice carries this frame's reading: frames that arrive
    // together are handled after all of them were stored, and each must
    // still be recorded with its own value.
    if (received && NoticeRecieved)
        NoticeRecieved(TMeasurementInfo{deviceID, CopyOfMeasuredValue(*entry->MeasuredValue)});
    if (RequestUpdateConnectState)
        RequestUpdateConnectState(deviceID,
                                  cmdMeasurementInfo.ErrorType != 0 ? ConnectError : ConnectOpen);
}

bool TMeasurement::StoreNormal(TMeasuredValueNormal &stored, const TMeasuredValueNormal &incoming,
                               bool &changed, bool &received)
{
    changed = incoming.Value != stored.Value;
    received = true;
    stored.Value = incoming.Value;
    CopyIfNotEmpty(stored.Units, incoming.Units);
    return true;
}

bool TMeasurement::StoreXY(TMeasuredValueXY &stored, const TMeasuredValueXY &incoming,
                           bool &changed, bool &received)
{
    // A frame without an axis keeps the stored value of that axis. A frame
    // counts as received when it completes a pair: it carries both axes (the
    // families that send X and Y in one frame, with or without a battery
    // text), or it carries no X and no battery text (the Y frame after an X
    // frame). An X frame alone and a battery frame wait for their pair.
    const bool carriesX = incoming.ValueX != kNoValueText;
    const bool carriesY = incoming.ValueY != kNoValueText;
    const bool carriesBattery = !incoming.Sbatval.isEmpty() || !incoming.Dbatval.isEmpty();
    received = (carriesX && carriesY) || (!carriesX && !carriesBattery);
    const QString valueX = carriesX ? incoming.ValueX : stored.ValueX;
    const QString valueY = carriesY ? incoming.ValueY : stored.ValueY;
    changed = valueX != stored.ValueX || valueY != stored.ValueY;
    stored.ValueX = valueX;
    stored.ValueY = valueY;
    CopyIfNotEmpty(stored.Units, incoming.Units);
    CopyIfNotEmpty(stored.Sbatval, incoming.Sbatval);
    CopyIfNotEmpty(stored.Dbatval, incoming.Dbatval);
    CopyIfNotEmpty(stored.AxisX, incoming.AxisX);
    CopyIfNotEmpty(stored.AxisY, incoming.AxisY);
    return true;
}

MeasuredValuePtr TMeasurement::GetCalcMesValue(const TMeasuredValue &measValue) const
{
    const TValueArithmetic arithmetic(m_userLocale);
    return VisitMeasuredValue(
        measValue,
        [&](const TMeasuredValueNormal &normal) -> MeasuredValuePtr {
            auto result = std::make_shared<TMeasuredValueNormal>(normal);
            if (const auto calculated = arithmetic.Calculate(normal.Value, normal.Offset, normal.CalcType))
                result->Value = arithmetic.Reformat(normal.Value, *calculated);
            return result;
        },
        [&](const TMeasuredValueXY &xy) -> MeasuredValuePtr {
            auto result = std::make_shared<TMeasuredValueXY>(xy);
            if (BothValid(xy)) {
                if (const auto x = arithmetic.Calculate(xy.ValueX, xy.OffsetX, xy.CalcType))
                    result->ValueX = *x;
                if (const auto y = arithmetic.Calculate(xy.ValueY, xy.OffsetY, xy.CalcType))
                    result->ValueY = *y;
            }
            return result;
        });
}

MeasuredValuePtr TMeasurement::GetMeasureData(int deviceID, int resoType) const
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return nullptr;
    return GetMeasureData(*entry->MeasuredValue, resoType);
}

MeasuredValuePtr TMeasurement::GetMeasureData(const TMeasuredValue &measValue, int resoType) const
{
    const MeasuredValuePtr calculated = GetCalcMesValue(measValue);
    if (!calculated)
        return nullptr;
    const TValueArithmetic arithmetic(m_userLocale);
    const std::optional<int> decimals = DecimalsOfResolution(resoType);
    const auto rounded = [&](const QString &text) {
        return decimals ? arithmetic.RoundTo(text, *decimals) : text;
    };

    return VisitMeasuredValue(
        *calculated,
        [&](const TMeasuredValueNormal &normal) -> MeasuredValuePtr {
            auto result = std::make_shared<TMeasuredValueNormal>();
            result->Units = normal.Units;
            result->CalcType = normal.CalcType;
            result->Value = rounded(normal.Value);
            result->Offset = normal.Offset;
            return result;
        },
        [&](const TMeasuredValueXY &xy) -> MeasuredValuePtr {
            auto result = std::make_shared<TMeasuredValueXY>();
            result->Units = xy.Units;
            result->CalcType = xy.CalcType;
            result->ValueX = rounded(xy.ValueX);
            result->ValueY = rounded(xy.ValueY);
            result->OffsetX = xy.OffsetX;
            result->OffsetY = xy.OffsetY;
            return result;
        });
}

// ---------------------------------------------------------------------------
// Zero, half and clearing

void TMeasurement::ClearValue(int deviceID)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    VisitMeasuredValue(
        *entry->MeasuredValue,
        [](TMeasuredValueNormal &normal) {
            normal.Value = kNoValueText;
            normal.Offset = QStringLiteral("0");
        },
        [](TMeasuredValueXY &xy) {
            xy.ValueX = kNoValueText;
            xy.ValueY = kNoValueText;
            xy.OffsetX = QStringLiteral("0");
            xy.OffsetY = QStringLiteral("0");
            xy.Sbatval.clear();
            xy.Dbatval.clear();
        });
    entry->MeasuredValue->CalcType = CalcRaw;
    NotifyValueChanged(*entry);
}

void TMeasurement::ClearZero(int deviceID)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    VisitMeasuredValue(
        *entry->MeasuredValue,
        [](TMeasuredValueNormal &normal) {
            normal.Value = QStringLiteral("0");
            normal.Offset = QStringLiteral("0");
        },
        [](TMeasuredValueXY &xy) {
            xy.ValueX = QStringLiteral("0");
            xy.ValueY = QStringLiteral("0");
            xy.OffsetX = QStringLiteral("0");
            xy.OffsetY = QStringLiteral("0");
        });
    entry->MeasuredValue->CalcType = CalcRaw;
    NotifyValueChanged(*entry);
}

void TMeasurement::SetOffset(int deviceID)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    // Only a usable value can become the zero: an offset such as "----"
    // would leave nothing to subtract from later readings.
    VisitMeasuredValue(
        *entry->MeasuredValue,
        [](TMeasuredValueNormal &normal) {
            if (!TMeasuredValue::ErrorCheckMeasValue(normal.Value))
                return;
            normal.Offset = normal.Value;
            normal.CalcType = CalcMinusOffset;
        },
        [](TMeasuredValueXY &xy) {
            if (!BothValid(xy))
                return;
            xy.OffsetX = xy.ValueX;
            xy.OffsetY = xy.ValueY;
            xy.CalcType = CalcMinusOffset;
        });
    NotifyValueChanged(*entry);
}

void TMeasurement::SetHalf(int deviceID)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    VisitMeasuredValue(
        *entry->MeasuredValue, [this](TMeasuredValueNormal &normal) { HalveNormal(normal); },
        [this](TMeasuredValueXY &xy) { HalveXY(xy); });
    NotifyValueChanged(*entry);
}

void TMeasurement::HalveNormal(TMeasuredValueNormal &stored) const
{
    if (!TMeasuredValue::ErrorCheckMeasValue(stored.Value))
        return;
    if (stored.CalcType == CalcRaw) {
        stored.Offset = QStringLiteral("2");
        stored.CalcType = CalcDivideByOffset;
        return;
    }
    if (stored.CalcType != CalcMinusOffset && stored.CalcType != CalcDivideByOffset)
        return;
    const TValueArithmetic arithmetic(m_userLocale);
    const MeasuredValuePtr calculated = GetCalcMesValue(stored);
    const auto &shown = static_cast<const TMeasuredValueNormal &>(*calculated);
    const auto offset = arithmetic.HalvedOffset(stored.Offset, shown.Value, stored.CalcType);
    if (!offset)
        return;
    stored.Offset = *offset;
}

void TMeasurement::HalveXY(TMeasuredValueXY &stored) const
{
    if (!BothValid(stored))
        return;
    if (stored.CalcType == CalcRaw) {
        stored.OffsetX = QStringLiteral("2");
        stored.OffsetY = QStringLiteral("2");
        stored.CalcType = CalcDivideByOffset;
        return;
    }
    if (stored.CalcType != CalcMinusOffset && stored.CalcType != CalcDivideByOffset)
        return;
    const TValueArithmetic arithmetic(m_userLocale);
    const MeasuredValuePtr calculated = GetCalcMesValue(stored);
    const auto &shown = static_cast<const TMeasuredValueXY &>(*calculated);
    const auto offsetX = arithmetic.HalvedOffset(stored.OffsetX, shown.ValueX, stored.CalcType);
    const auto offsetY = arithmetic.HalvedOffset(stored.OffsetY, shown.ValueY, stored.CalcType);
    if (!offsetX || !offsetY)
        return;
    stored.OffsetX = *offsetX;
    stored.OffsetY = *offsetY;
}

void TMeasurement::SetUnits(int deviceID, const QString &units)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return;
    entry->MeasuredValue->Units = units;
    NotifyValueChanged(*entry);
}

// ---------------------------------------------------------------------------
// Unit conversion

QString TMeasurement::ConvertValue(const QString &valueStr, const QString &units) const
{
    if (!TMeasuredValue::ErrorCheckMeasValue(valueStr) || units != QStringLiteral("DEG"))
        return valueStr;
    const double v = TValueArithmetic(m_userLocale).Read(valueStr).value_or(0.0);
    if (v == 0.0)
        return valueStr;
    return FormatGeneral(std::atan(v / 1000.0) * 180.0 / std::numbers::pi);
}

QString TMeasurement::ConvertValuePerMill(const QString &valueStr, const QString &units) const
{
    if (!TMeasuredValue::ErrorCheckMeasValue(valueStr) || units != QStringLiteral("mm/M"))
        return valueStr;
    const double v = TValueArithmetic(m_userLocale).Read(valueStr).value_or(0.0);
    if (v == 0.0)
        return valueStr;
    return FormatGeneral(std::tan(v * std::numbers::pi / 180.0) * 1000.0);
}

// ---------------------------------------------------------------------------
// Receive watchdog

void TMeasurement::SetRcvTimer(int deviceID)
{
    if (const auto entry = FindEntry(deviceID))
        entry->RcvTimerFlag = true;
}

bool TMeasurement::CheckRcvTimer(int deviceID)
{
    const auto entry = FindEntry(deviceID);
    if (!entry)
        return true;
    ++entry->RcvTimerCount;
    if (entry->RcvTimerCount < kWatchdogChecks)
        return true;
    const bool received = entry->RcvTimerFlag;
    entry->RcvTimerFlag = false;
    entry->RcvTimerCount = 0;
    return received;
}

// ---------------------------------------------------------------------------
// Helpers

std::shared_ptr<TMeasurementDeviceInfo> TMeasurement::FindEntry(int deviceID) const
{
    for (const auto &entry : device_state) {
        if (entry->DeviceId == deviceID)
            return entry;
    }
    return nullptr;
}

void TMeasurement::NotifyValueChanged(const TMeasurementDeviceInfo &entry) const
{
    if (RequestUpdateUI_MV)
        RequestUpdateUI_MV(TMeasurementInfo{entry.DeviceId, entry.MeasuredValue});
}

} // namespace davro
