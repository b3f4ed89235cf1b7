/*
 * Stands in for the window's views so that a presenter can run without widgets. A call to a fake
 * goes to ViewLog::Add, which turns each argument into text with the matching LogText overload and
 * appends one line to the log. The fakes hold that log by reference, so it has to be created
 * before them and outlive them. Where the presenter reads something back, such as the file type or
 * whether a floating window is open, the fake also keeps that state. FakeVoice has no log and
 * holds just the last written inputs.
 */
#pragma once

// Recording views of the main window: every call a view receives is kept in
// one shared log, in order, as "view.Operation arg arg ...", so that a test
// reads what the window would have shown and in which order. Texts are
// quoted, colours written as stored values or system colour names, values
// by their texts and units.

#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"
#include "window/MainWindowViews.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <set>

namespace davro::test {

// The quotes keep an empty text visible and tell the text "2" from the number 2.
inline QString LogText(const QString &text)
{
    return u'"' + text + u'"';
}
// Without this overload a plain C string would become a bool, since that conversion is preferred
// to the one to QString, and would be logged as on. Such texts are written without quotes.
inline QString LogText(const char *text)
{
    return QString::fromUtf8(text);
}
inline QString LogText(int value)
{
    return QString::number(value);
}
inline QString LogText(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}
// Fifteen significant digits give back the decimal a test wrote: 0.1 stays 0.1 instead of showing
// its binary tail, and 10.0 becomes 10.
inline QString LogText(double value)
{
    return QString::number(value, 'g', 15);
}
// System colours return from the switch by name; a stored colour leaves it and is written in
// hexadecimal, filled with zeros to six digits, so 255 becomes #0000ff.
inline QString LogText(const TViewColor &color)
{
    switch (color.Kind) {
    case TViewColor::TKind::ButtonFace: return QStringLiteral("ButtonFace");
    case TViewColor::TKind::WindowText: return QStringLiteral("WindowText");
    case TViewColor::TKind::Stored: break;
    }
    return QStringLiteral("#%1").arg(color.Stored, 6, 16, QChar(u'0'));
}
// One-axis and two-axis values get different shapes, so an entry shows which kind the view
// received: a single value, or X and Y joined by a slash. The units follow without quotes, unlike
// a unit text passed to Add by itself. Both arguments go into one arg call, so a percent sign
// inside a value is not taken as a placeholder.
inline QString LogText(const TMeasuredValue &value)
{
    return VisitMeasuredValue(
        value,
        [](const TMeasuredValueNormal &normal) {
            return QStringLiteral("%1 %2").arg(LogText(normal.Value), normal.Units);
        },
        [](const TMeasuredValueXY &xy) {
            return QStringLiteral("%1/%2 %3").arg(LogText(xy.ValueX), LogText(xy.ValueY), xy.Units);
        });
}
inline QString LogText(TValuePage page)
{
    return page == TValuePage::OneAxis ? QStringLiteral("OneAxis") : QStringLiteral("TwoAxis");
}
inline QString LogText(TMainPage page)
{
    return page == TMainPage::Single ? QStringLiteral("Single") : QStringLiteral("List");
}

// The calls all views received.
class ViewLog {
public:
    // The arguments are appended from left to right, so an entry follows the order of the call:
    // "list.AddList", 2, false, 2 becomes list.AddList 2 off 2. A call without arguments is its
    // bare name, with no space behind it. A new LogText overload has to stand above this class, or
    // the template does not find it.
    template <typename... Args>
    void Add(const char *call, const Args &...args)
    {
        QStringList parts{QString::fromLatin1(call)};
        (parts.append(LogText(args)), ...);
        Entries.append(parts.join(u' '));
    }

    // The entries that begin with prefix, in order.
    QStringList Of(const QString &prefix) const
    {
        // The prefix is compared as plain text: "devices." takes everything from that view, and an
        // entry ending in device 1 also matches device 12.
        QStringList found;
        for (const QString &entry : Entries) {
            if (entry.startsWith(prefix))
                found.append(entry);
        }
        return found;
    }
    qsizetype Count(const QString &prefix) const { return Of(prefix).size(); }
    // Unlike Of and Count, this needs the complete entry with its arguments, quotes included.
    bool Has(const QString &entry) const { return Entries.contains(entry); }
    // Called after a test's preparations, it leaves only the calls that follow.
    void Clear() { Entries.clear(); }

    QStringList Entries;
};

class FakePages final : public TMainPagesView {
public:
    // The log is referred to and not copied, which is what lets the order of calls across
    // different views be checked.
    explicit FakePages(ViewLog &log) : m_log(log) {}
    void ShowMainPage(TMainPage page) override { m_log.Add("pages.ShowMainPage", page); }
    void ShowValuePage(TValuePage page) override { m_log.Add("pages.ShowValuePage", page); }
    // Page, visibility and height land in one entry, so a test sees which height belonged to which
    // page.
    void SetToleranceRegion(TValuePage page, bool toleranceShown, int height) override
    {
        m_log.Add("pages.SetToleranceRegion", page, toleranceShown, height);
    }

private:
    ViewLog &m_log;
};

// Names and numbers are logged as quoted texts, switches as on or off, and colours through the
// TViewColor overload, so a header entry shows a system colour by its name.
class FakeHeader final : public TOperationHeaderView {
public:
    explicit FakeHeader(ViewLog &log) : m_log(log) {}
    void ConfirmMesureName() override { m_log.Add("header.ConfirmMesureName"); }
    void SetMeasurePanelColor(const TViewColor &color) override
    {
        m_log.Add("header.SetMeasurePanelColor", color);
    }
    void SetMeasureNum(const QString &text) override { m_log.Add("header.SetMeasureNum", text); }
    void SetMeasureNumColor(const TViewColor &color) override
    {
        m_log.Add("header.SetMeasureNumColor", color);
    }
    void SetMeasureName(const QString &name) override { m_log.Add("header.SetMeasureName", name); }
    void SetDevicePingImage(const QString &productSeries) override
    {
        m_log.Add("header.SetDevicePingImage", productSeries);
    }
    void SetOutSideFrmBtnStyle(bool on_flg) override { m_log.Add("header.SetOutSideFrmBtnStyle", on_flg); }
    void SetRealTimePanelVisible(bool visible) override
    {
        m_log.Add("header.SetRealTimePanelVisible", visible);
    }
    void SetRealTimeBtnStyle(bool on_flg) override { m_log.Add("header.SetRealTimeBtnStyle", on_flg); }

private:
    ViewLog &m_log;
};

// Many operations have the same name in the two-axis view; the prefix "one." keeps their entries
// apart from those that begin with "two.".
class FakeOneAxisValue final : public TOneAxisValueView {
public:
    explicit FakeOneAxisValue(ViewLog &log) : m_log(log) {}
    void SetDefaultDisplay() override { m_log.Add("one.SetDefaultDisplay"); }
    // The value and the unit are quoted and the resolution is not, as in one.SetCenterValue "1.25"
    // 2 "mm".
    void SetCenterValue(const QString &Value, int resoType, const QString &unitsType) override
    {
        m_log.Add("one.SetCenterValue", Value, resoType, unitsType);
    }
    void SetReference(const QString &refStr) override { m_log.Add("one.SetReference", refStr); }
    void SetModeDisp(int mode) override { m_log.Add("one.SetModeDisp", mode); }
    void SetCoefficientDisp(const QString &coffStr) override { m_log.Add("one.SetCoefficientDisp", coffStr); }
    void SetRecordIcon(int status) override { m_log.Add("one.SetRecordIcon", status); }
    void SetReceiveIcon(int rcvIcon) override { m_log.Add("one.SetReceiveIcon", rcvIcon); }
    void SetBatteryIcon(const QString &battIconName) override
    {
        m_log.Add("one.SetBatteryIcon", battIconName);
    }
    void SetHoldDisp(bool onoff) override { m_log.Add("one.SetHoldDisp", onoff); }
    void SetDirectionDisp(int direct) override { m_log.Add("one.SetDirectionDisp", direct); }
    void SetUnitDisp(const QString &unitType) override { m_log.Add("one.SetUnitDisp", unitType); }
    void SetCommHist(const QString &histry) override { m_log.Add("one.SetCommHist", histry); }
    void SetRecordFileValue(int filecnt) override { m_log.Add("one.SetRecordFileValue", filecnt); }
    void SetRecordCountValue(int reccnt) override { m_log.Add("one.SetRecordCountValue", reccnt); }
    // The order is font, background, NG font, as in the other views' colour calls, so expected
    // entries can be written alike.
    void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                  const TViewColor &NgFontColor) override
    {
        m_log.Add("one.SetColor", FontColor, BGColor, NgFontColor);
    }
    // The switch comes first, then the base and the two limits: true, 10.0, 0.1, -0.1 is logged as
    // one.SetTolerance on 10 0.1 -0.1. The limits are written as received, without being added to
    // the base.
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) override
    {
        m_log.Add("one.SetTolerance", tolEnable, baseValue, heighValue, lowValue);
    }

private:
    ViewLog &m_log;
};

class FakeTwoAxisValue final : public TTwoAxisValueView {
public:
    explicit FakeTwoAxisValue(ViewLog &log) : m_log(log) {}
    void SetDefaultDisplay() override { m_log.Add("two.SetDefaultDisplay"); }
    // X comes before Y, each in its own quotes, so swapped axes show up in the entry.
    void SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType,
                        const QString &unitsType) override
    {
        m_log.Add("two.SetCenterValue", Xvalue, Yvalue, resoType, unitsType);
    }
    void SetUnitDisp(const QString &unitType) override { m_log.Add("two.SetUnitDisp", unitType); }
    void SetAxisDisp(const QString &AxisX, const QString &AxisY) override
    {
        m_log.Add("two.SetAxisDisp", AxisX, AxisY);
    }
    // The two battery texts arrive by separate calls and give separate entries, so a test can see
    // that only one was updated.
    void SetSBattery(const QString &batval) override { m_log.Add("two.SetSBattery", batval); }
    void SetDBattery(const QString &batval) override { m_log.Add("two.SetDBattery", batval); }
    void SetRecordIcon(int status) override { m_log.Add("two.SetRecordIcon", status); }
    void SetReceiveIcon(int rcvIcon) override { m_log.Add("two.SetReceiveIcon", rcvIcon); }
    void SetCommHist(const QString &histry) override { m_log.Add("two.SetCommHist", histry); }
    void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                  const TViewColor &NgFontColor) override
    {
        m_log.Add("two.SetColor", FontColor, BGColor, NgFontColor);
    }
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) override
    {
        m_log.Add("two.SetTolerance", tolEnable, baseValue, heighValue, lowValue);
    }

private:
    ViewLog &m_log;
};

class FakeToleranceBar final : public TToleranceBarView {
public:
    explicit FakeToleranceBar(ViewLog &log) : m_log(log) {}
    // There is no switch here, unlike in SetTolerance of the value views; the entry holds the
    // three numbers alone.
    void SetToleranceBar(double baseValue, double heighValue, double lowValue) override
    {
        m_log.Add("bar.SetToleranceBar", baseValue, heighValue, lowValue);
    }
    // The bar gets the measured text, not a number, so an error text reaches the log unchanged.
    void UpdateToleranceBar(const QString &measureValue) override
    {
        m_log.Add("bar.UpdateToleranceBar", measureValue);
    }
    void SetColor(const TViewColor &okColor, const TViewColor &ngColor) override
    {
        m_log.Add("bar.SetColor", okColor, ngColor);
    }

private:
    ViewLog &m_log;
};

// The two-axis bar has its own prefix, "xybar."; the prefix "bar." does not match it, because
// entries are compared from their first character.
class FakeToleranceXYBar final : public TToleranceXYBarView {
public:
    explicit FakeToleranceXYBar(ViewLog &log) : m_log(log) {}
    void SetToleranceBar(double baseValue, double heighValue, double lowValue) override
    {
        m_log.Add("xybar.SetToleranceBar", baseValue, heighValue, lowValue);
    }
    // Both axes come in one call, so one measurement gives one entry.
    void UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue) override
    {
        m_log.Add("xybar.UpdateToleranceBar", measureXValue, measureYValue);
    }
    void SetColor(const TViewColor &okColor, const TViewColor &ngColor) override
    {
        m_log.Add("xybar.SetColor", okColor, ngColor);
    }

private:
    ViewLog &m_log;
};

class FakeToleranceInput final : public TToleranceInputView {
public:
    // The name becomes the prefix of the entries, so several inputs can share one log. Only the
    // pointer is kept: the text has to live as long as the fake, as a string literal does.
    FakeToleranceInput(ViewLog &log, const char *name) : m_log(log), m_name(name) {}
    void SetDeviceId(int deviceId) override { Add("SetDeviceId", deviceId); }
    void SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                           const QString &nominal) override
    {
        Add("SetToleranceTexts", low, preset, high, nominal);
    }
    // The type is stored as well as logged, so that GetRecordFileType answers with what was last
    // set, as a real input would.
    void SetFileType(int filetype) override
    {
        FileType = filetype;
        Add("SetFileType", filetype);
    }
    // Reading leaves no entry, so the log does not show how often the presenter asks.
    int GetRecordFileType() const override { return FileType; }

    // A test may assign this directly to play a choice made by the user; that adds no entry
    // either. It holds 1 until something is set.
    int FileType = 1;

private:
    template <typename... Args>
    void Add(const char *operation, const Args &...args)
    {
        // Joining starts from a QByteArray because two C strings cannot be added; the local
        // variable keeps the joined name alive while the log reads it through its pointer. The
        // name "tol" and the operation SetDeviceId give tol.SetDeviceId.
        const QByteArray call = QByteArray(m_name) + '.' + operation;
        m_log.Add(call.constData(), args...);
    }

    ViewLog &m_log;
    const char *m_name;
};

class FakeCommandStrip final : public TCommandStripView {
public:
    explicit FakeCommandStrip(ViewLog &log) : m_log(log) {}
    // Of the product only its id is logged, which is enough to see for which product the buttons
    // were chosen. No buttons are built, so a test that wants to click needs a real strip.
    void UpdateCommandList(int deviceId, const TProductInfo &productInfo) override
    {
        m_log.Add("strip.UpdateCommandList", deviceId, productInfo.ProductId);
    }
    void ClearCommandButtons() override { m_log.Add("strip.ClearCommandButtons"); }

private:
    ViewLog &m_log;
};

class FakeDeviceList final : public TDeviceListView {
public:
    explicit FakeDeviceList(ViewLog &log) : m_log(log) {}
    void ClearCommList() override { m_log.Add("devices.ClearCommList"); }
    // Only the device's id goes into the log; the rest of the device is not kept, and no reference
    // to it outlives the call.
    void AddCommList(const TDeviceInfo &device) override
    {
        m_log.Add("devices.AddCommList", device.DeviceId);
    }
    void CollapsedNoDevice() override { m_log.Add("devices.CollapsedNoDevice"); }
    void SetBatchRecordMethod(int position) override { m_log.Add("devices.SetBatchRecordMethod", position); }
    // The status is logged as its number, so expected entries have to use the numeric value of the
    // constant.
    void ChangeConnectImage(int deviceId, int connectStatus) override
    {
        m_log.Add("devices.ChangeConnectImage", deviceId, connectStatus);
    }
    void SetActivePanel(int selectDeviceId) override { m_log.Add("devices.SetActivePanel", selectDeviceId); }
    void ChangeDeviceName(int deviceId, const QString &newName) override
    {
        m_log.Add("devices.ChangeDeviceName", deviceId, newName);
    }
    // Connecting and disconnecting are only noted. The manager's connection state does not change
    // through these calls, so a test that needs the state has to set it itself.
    void ConnectDeviceByID(int deviceId) override { m_log.Add("devices.ConnectDeviceByID", deviceId); }
    void DisconnectDeviceByID(int deviceId) override { m_log.Add("devices.DisconnectDeviceByID", deviceId); }
    void DisconnectDeviceAll() override { m_log.Add("devices.DisconnectDeviceAll"); }
    // The batch record is not carried out here; the entry shows only that it was requested.
    void Execution_BatchRecord() override { m_log.Add("devices.Execution_BatchRecord"); }

private:
    ViewLog &m_log;
};

class FakeListDisplay final : public TListDisplayView {
public:
    explicit FakeListDisplay(ViewLog &log) : m_log(log) {}
    void ClearCommList() override { m_log.Add("list.ClearCommList"); }
    // The entry ends with the two-axis switch and the number of devices passed along, on which the
    // row height of a real list depends.
    void AddList(const TDeviceInfo &device, bool vector2_flg, int devcount) override
    {
        m_log.Add("list.AddList", device.DeviceId, vector2_flg, devcount);
    }
    // The value's own shape and the two-axis switch are both logged, so an entry would show it if
    // they did not agree.
    void SetMeasureInfo(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) override
    {
        m_log.Add("list.SetMeasureInfo", DeviceId, MeasureValue, vector2_flg);
    }
    void UpdateToleranceBar(int DeviceId, const TMeasuredValue &MeasureValue, bool vector2_flg) override
    {
        m_log.Add("list.UpdateToleranceBar", DeviceId, MeasureValue, vector2_flg);
    }
    // The arguments keep the order of the call: the device, whether the tolerance is on, the base,
    // the upper and lower limits, and last the two-axis switch.
    void SetToleranceBar(int DeviceId, bool tolEnable, double BaseValue, double HeighValue, double LowValue,
                         bool vector2_flg) override
    {
        m_log.Add("list.SetToleranceBar", DeviceId, tolEnable, BaseValue, HeighValue, LowValue, vector2_flg);
    }
    // Colours arrive here as plain stored numbers. FromStored turns them into view colours first;
    // passed on directly they would match the int overload and be logged in decimal.
    void SetToleranceBarColor(int DeviceId, std::int32_t OKColor, std::int32_t NGColor,
                              bool vector2_flg) override
    {
        m_log.Add("list.SetToleranceBarColor", DeviceId, TViewColor::FromStored(OKColor),
                  TViewColor::FromStored(NGColor), vector2_flg);
    }
    // The device id is followed by the font, background and NG font colours; this call carries no
    // two-axis switch, unlike most others of the list.
    void SetColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                  std::int32_t NgFontColor) override
    {
        m_log.Add("list.SetColor", deviceID, TViewColor::FromStored(FontColor),
                  TViewColor::FromStored(BGColor), TViewColor::FromStored(NgFontColor));
    }
    void SetDeviceName(int DeviceId, const QString &new_name, bool vector2_flg) override
    {
        m_log.Add("list.SetDeviceName", DeviceId, new_name, vector2_flg);
    }
    void SetRecordIcon(int DeviceId, int status, bool vector2_flg) override
    {
        m_log.Add("list.SetRecordIcon", DeviceId, status, vector2_flg);
    }
    void SetReceiveIcon(int DeviceId, int rcvIcon, bool vector2_flg) override
    {
        m_log.Add("list.SetReceiveIcon", DeviceId, rcvIcon, vector2_flg);
    }
    // The file count and the record count use separate operations with the same arguments, so only
    // the operation's name tells the two numbers apart.
    void SetRecordFileNum(int DeviceId, int filecnt, bool vector2_flg) override
    {
        m_log.Add("list.SetRecordFileNum", DeviceId, filecnt, vector2_flg);
    }
    void SetRecordNum(int DeviceId, int reccnt, bool vector2_flg) override
    {
        m_log.Add("list.SetRecordNum", DeviceId, reccnt, vector2_flg);
    }

private:
    ViewLog &m_log;
};

// Floating windows: a device has a window once ShowForm was called for it.
class FakeFloatingWindows final : public TFloatingWindowsView {
public:
    explicit FakeFloatingWindows(ViewLog &log) : m_log(log) {}
    void ShowForm(int deviceID, bool vector2_flg,
                  std::shared_ptr<const TLittleWindowSettings> littleWindowInfo) override
    {
        // Opening a window twice leaves one id in the set but two entries in the log.
        Shown.insert(deviceID);
        // The shared pointer keeps these settings alive even if the manager replaces its own; the
        // windows have one such object together, the one passed last.
        LittleWindowInfo = std::move(littleWindowInfo);
        m_log.Add("floating.ShowForm", deviceID, vector2_flg);
    }
    void CloseForm(int deviceID) override
    {
        // Closing a window that is not open changes nothing in the set, but the call is still
        // logged.
        Shown.erase(deviceID);
        m_log.Add("floating.CloseForm", deviceID);
    }
    void CloseFormAll() override
    {
        // After this CheckDisplayed is false for all devices, whether or not a window was open
        // before.
        Shown.clear();
        m_log.Add("floating.CloseFormAll");
    }
    // The presenter can make its calls depend on this answer, so a test opens a window with
    // ShowForm or by inserting the id into Shown. The question itself is not logged.
    bool CheckDisplayed(int deviceID) const override { return Shown.contains(deviceID); }
    // Handlers are kept by device and button instead of being logged, so a test can call one as if
    // the button had been pressed. A second handler for the same pair replaces the first, and
    // closing the window does not remove it.
    void SetCmdButtonEvent(int deviceID, TCommandButton button, TFunc_ExecuteCommadButton event) override
    {
        Events[{deviceID, button}] = std::move(event);
    }
    void SetDefaultDisplay(int deviceID) override { m_log.Add("floating.SetDefaultDisplay", deviceID); }
    // The resolution is passed along with the value because the fake does no rounding; the entry
    // holds the value as it was received.
    void SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType) override
    {
        m_log.Add("floating.SetMeasureInfo", deviceID, measuredValue, resoType);
    }
    void SetReference(int deviceID, const QString &refStr) override
    {
        m_log.Add("floating.SetReference", deviceID, refStr);
    }
    void SetRecordIcon(int deviceID, int status) override
    {
        m_log.Add("floating.SetRecordIcon", deviceID, status);
    }
    void SetReceiveIcon(int deviceID, int rcvIcon) override
    {
        m_log.Add("floating.SetReceiveIcon", deviceID, rcvIcon);
    }
    void SetModeDisp(int deviceID, int mode) override { m_log.Add("floating.SetModeDisp", deviceID, mode); }
    void SetCoefficientDisp(int deviceID, const QString &coffStr) override
    {
        m_log.Add("floating.SetCoefficientDisp", deviceID, coffStr);
    }
    void SetBatteryIcon(int deviceID, const QString &batt) override
    {
        m_log.Add("floating.SetBatteryIcon", deviceID, batt);
    }
    void SetHoldDisp(int deviceID, bool onoff) override
    {
        m_log.Add("floating.SetHoldDisp", deviceID, onoff);
    }
    void SetDirectionDisp(int deviceID, int direct) override
    {
        m_log.Add("floating.SetDirectionDisp", deviceID, direct);
    }
    void SetUnitDisp(int deviceID, const QString &unitType) override
    {
        m_log.Add("floating.SetUnitDisp", deviceID, unitType);
    }
    void SetCommHist(int deviceID, const QString &histry) override
    {
        m_log.Add("floating.SetCommHist", deviceID, histry);
    }
    // The header of a floating window comes in one call: panel colour, font colour, icon, number
    // and name, the last three as quoted texts.
    void SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                       const QString &number, const QString &deviceName) override
    {
        m_log.Add("floating.SetDeviceName", deviceID, TViewColor::FromStored(panelColor),
                  TViewColor::FromStored(fontColor), iconName, number, deviceName);
    }
    void SetTMeasureValueColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                               std::int32_t NgFontColor) override
    {
        m_log.Add("floating.SetTMeasureValueColor", deviceID, TViewColor::FromStored(FontColor),
                  TViewColor::FromStored(BGColor), TViewColor::FromStored(NgFontColor));
    }
    // Whether the bar is shown and whether the tolerance is on are separate switches; the second
    // arrives with SetToleranceBar below.
    void EnableToleranceBar(int deviceID, bool enable) override
    {
        m_log.Add("floating.EnableToleranceBar", deviceID, enable);
    }
    void SetToleranceBar(int deviceID, bool tolEnable, double BaseValue, double HeighValue,
                         double LowValue) override
    {
        m_log.Add("floating.SetToleranceBar", deviceID, tolEnable, BaseValue, HeighValue, LowValue);
    }
    void SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor) override
    {
        m_log.Add("floating.SetToleranceBarColor", deviceID, TViewColor::FromStored(OKColor),
                  TViewColor::FromStored(NGColor));
    }
    // One call serves both kinds of values, and the logged shape tells whether one or two axes
    // were passed.
    void UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue) override
    {
        m_log.Add("floating.UpdateToleranceBar", deviceID, MeasureValue);
    }
    void UpdateCommandList(int deviceID, const TProductInfo &productInfo) override
    {
        m_log.Add("floating.UpdateCommandList", deviceID, productInfo.ProductId);
    }

    // Ids of the windows now open; the log holds the history, this set the present state.
    std::set<int> Shown;
    std::shared_ptr<const TLittleWindowSettings> LittleWindowInfo;
    // Calling a handler looked up with operator[] for a pair that was never set would insert an
    // empty function and throw, so find or at is the better way to look.
    std::map<std::pair<int, TCommandButton>, TFunc_ExecuteCommadButton> Events;

private:
    ViewLog &m_log;
};

// Sounds share the log with the views, so a test can check whether one came before or after a
// change of the display.
class FakeSounds final : public TSoundView {
public:
    explicit FakeSounds(ViewLog &log) : m_log(log) {}
    void MessageBeep() override { m_log.Add("sound.Beep"); }
    void PlayBuzzer() override { m_log.Add("sound.Buzzer"); }

private:
    ViewLog &m_log;
};

// The voice inputs as last written.
class FakeVoice final : public TVoiceFeed {
public:
    // Each setter overwrites one field and leaves no entry, so neither the number nor the order of
    // the writes can be read here, only the latest value.
    void set_play_voice_enable(bool enable) override { Enable = enable; }
    void set_play_voice_interval(int interval) override { Interval = interval; }
    void set_play_voice_count(int count) override { Count = count; }
    void set_play_voice_language(TLanguageEnum language) override { Language = language; }
    void set_play_voice_value(const QString &value) override { Value = value; }
    void set_play_voice_valueX(const QString &value) override { ValueX = value; }
    void set_play_voice_valueY(const QString &value) override { ValueY = value; }

    // The start values differ from what a test is likely to expect, so an input that was not
    // written can be recognised.
    bool Enable = false;
    int Interval = -2; // -2: never written
    int Count = -2;
    TLanguageEnum Language = LanguageJP;
    // A written empty text can be told from no write at all, because the field does not start
    // empty.
    QString Value = QStringLiteral("unset");
    // The two axes have their own fields beside Value, so a test can check that a two-axis
    // measurement did not also write the single value.
    QString ValueX = QStringLiteral("unset");
    QString ValueY = QStringLiteral("unset");
};

} // namespace davro::test
