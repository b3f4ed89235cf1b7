#pragma once

// What the two floating per-device windows share: a top-level window with
// the device's operation header on top (80 pixels), its command strip at the
// bottom (83 pixels) and between them the value region, which holds the
// value display over the tolerance-bar region (74 pixels). The regions the
// small-window settings switch off are hidden when the window is first
// shown, and the window takes their heights off (TOutSideFrmState decides).
//
// The window is not reused: closing it hides it and reports the close with
// its device id; its owner then lets it go. It never keeps the program
// running on its own.

#include "window/CommandStrip.h"
#include "window/OutSideFrmState.h"
#include "window/OutSideFrmView.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCloseEvent;
class QVBoxLayout;

namespace davro {

class TCommandListFrme;
class TLittleWindowSettings;
class TMeasureOperationFrme;
class TMeasuredValue;
struct TProductInfo;

class TOutSideFrmBase : public QWidget {
    Q_OBJECT

public:
    ~TOutSideFrmBase() override;

    // The device id the window was made for.
    int Tag() const { return m_tag; }

    // The settings the regions are shown by; read again at every status and
    // tolerance call.
    void SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo);

    // Common operations -------------------------------------------------------------

    virtual void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) = 0;
    virtual void SetDefaultDisplay() = 0;
    // Shown only while the status rows are and when the code changes.
    void SetRecordIcon(int status);
    void SetReceiveIcon(int rcvIcon);
    virtual void SetUnitDisp(const QString &unitType) = 0;
    virtual void SetCommHist(const QString &histry) = 0;
    // The header's tile colour, number (in fontColor, whatever the style),
    // name and series picture; colours are stored colours.
    void SetDeviceName(std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                       const QString &number, const QString &deviceName);
    virtual void SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                                       const QColor &NgFontColor) = 0;
    // Only while the settings show the bar region: hiding the bar shrinks the
    // window by the bar region's height; showing it again does not grow it.
    void EnableToleranceBar(bool enable);
    virtual void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) = 0;
    virtual void SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor) = 0;
    void UpdateCommandList(int deviceId, const TProductInfo &productInfo);

    // The strip's command callbacks.
    void SetCmdButtonEvent(TCommandButton button, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_HOLD(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_MODE(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_REC(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_DEL(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_PRE(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_ZERO(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_HALF(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_REF(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_DRICT(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_COFF(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_UNIT(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_RESO(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_MODECL(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_RESET(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_ALLDEL(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_WPOSRST(TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_NEWFILE(TFunc_ExecuteCommadButton event);

    // Called with Tag when the window closes.
    TFunc_OutSideFrmCloseEvent CloseEvent;

    // For the owner and the tests -----------------------------------------------------

    const TOutSideFrmState &State() const { return m_state; }
    TMeasureOperationFrme &Header() const { return *m_header; }
    TCommandListFrme &CommandStrip() const { return *m_commandStrip; }
    QWidget &HeaderRegion() const { return *m_headerRegion; }
    QWidget &CommandListRegion() const { return *m_commandRegion; }
    QWidget &ToleranceBarRegion() const { return *m_toleranceRegion; }

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    TOutSideFrmBase(int deviceID, TOutSideFrmKind kind);

    // The kind's value display and tolerance bar, placed by the constructor
    // of each kind.
    void PlaceValueRegion(QWidget *display, QWidget *toleranceBar);
    // The window's title bar names the device: the display's own title strip
    // is hidden.
    static void HideTitleStrip(QWidget &display);

    // The display's status rows shown or hidden; hidden ones are cleared.
    virtual void ShowStatusRows(bool shown) = 0;
    virtual void ShowRecordIcon(int status) = 0;
    virtual void ShowReceiveIcon(int rcvIcon) = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    // Lays the regions out by the settings, once, before the first showing.
    void FormShow();
    TOutSideFrmGeometry Geometry() const;
    void ApplyGeometry(const TOutSideFrmGeometry &geometry);

    const int m_tag;
    TOutSideFrmState m_state;
    bool m_laidOut = false;

    QWidget *m_headerRegion;
    TMeasureOperationFrme *m_header;
    QWidget *m_valueRegion;
    QVBoxLayout *m_valueLayout;
    QWidget *m_toleranceRegion;
    QWidget *m_commandRegion;
    TCommandListFrme *m_commandStrip;
};

// A floating window of one kind: its value display (Display) over its
// tolerance bar (Bar), and the operations both kinds pass on to them alike.
// The kinds add what differs: which reading they take, the bar's update and
// the status rows.
template <typename Display, typename Bar>
class TOutSideFrmOf : public TOutSideFrmBase {
public:
    void SetDefaultDisplay() override { m_display->SetDefaultDisplay(); }
    void SetUnitDisp(const QString &unitType) override { m_display->SetUnitDisp(unitType); }
    void SetCommHist(const QString &histry) override { m_display->SetCommHist(histry); }
    void SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                               const QColor &NgFontColor) override
    {
        m_display->SetColor(FontColor, BGColor, NgFontColor);
    }
    void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) override
    {
        m_bar->SetToleranceBar(BaseValue, HeighValue, LowValue);
        m_display->SetTolerance(tolEnable, BaseValue, HeighValue, LowValue);
    }
    void SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor) override
    {
        m_bar->SetColor(OKColor, NGColor);
    }

    const Display &ValueDisplay() const { return *m_display; }
    const Bar &ToleranceBar() const { return *m_bar; }

protected:
    TOutSideFrmOf(int deviceID, TOutSideFrmKind kind, const QString &displayName, const QString &barName)
        : TOutSideFrmBase(deviceID, kind), m_display(new Display(this)), m_bar(new Bar(this))
    {
        m_display->setObjectName(displayName);
        m_bar->setObjectName(barName);
        PlaceValueRegion(m_display, m_bar);
        m_display->Initialize();
        HideTitleStrip(*m_display);
    }

    void ShowRecordIcon(int status) override { m_display->SetRecordIcon(status); }
    void ShowReceiveIcon(int rcvIcon) override { m_display->SetReceiveIcon(rcvIcon); }

    Display *const m_display; // children of the window
    Bar *const m_bar;
};

} // namespace davro
