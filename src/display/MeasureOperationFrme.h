#pragma once

// The operation header above a device's display: from left to right the
// series icon on a coloured tile, the device number, the device name
// (editable in place where the owner allows it) and the three switches for
// the list display, the real-time display and the floating window. A switch
// shows a one-pixel frame around its picture while it is on. The header
// keeps no device state: the owner writes tile colour, number and name, and
// the switches only call the owner back (through the model).

#include "window/MeasureOperation.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

class QEvent;
class QFrame;
class QLabel;
class QLineEdit;

namespace davro {

class TClickableLabel;

class TMeasureOperationFrme : public QWidget {
    Q_OBJECT

public:
    static constexpr int FrameHeight = 70;
    static constexpr int Panel1Width = 116;
    static constexpr int TileSize = 44;
    static constexpr int SwitchSize = 50;        // a switch's framed panel
    static constexpr int SwitchPictureSize = 40; // its picture
    static constexpr int NameInset = 5;          // the name keeps this much free on each side
    static constexpr int NameHeight = 32;
    static constexpr int NamePixelSize = 21;
    static constexpr int NumberPointSize = 28;

    // Name, name edit and real-time caption keep this colour whatever the style.
    static QColor TextColor() { return QColor(92, 92, 94); }

    explicit TMeasureOperationFrme(QWidget *parent = nullptr);
    ~TMeasureOperationFrme() override;

    // The series picture of that name on the tile, fitted keeping its
    // proportions; an empty or unknown name leaves the tile without one.
    void SetDevicePingImage(const QString &productSeries);
    // Sets the floating-window switch without calling the owner.
    void SetOutSideFrmBtnStyle(bool on_flg);
    // Sets the real-time switch (frame and caption) without calling the owner.
    void SetRealTimeBtnStyle(bool on_flg);
    // Shows or hides the real-time switch with its caption.
    void SetRealTimePanelVisible(bool visible);
    // Lets the three switches take clicks, or not.
    void SetSwitchPanelsEnabled(bool enabled);
    void EnableEditName();
    void DisableEditName();
    // Commits a name being edited: the edit closes, the name takes its text
    // and the owner's ChangeDeviceName is called; nothing when no edit is open.
    void ConfirmMesureName();

    // What the owner writes.
    void SetMeasurePanelColor(const QColor &color);
    void SetMeasureNum(const QString &text);
    void SetMeasureNumColor(const QColor &color);
    void SetMeasureName(const QString &name);

    // The model, where the owner installs the five callbacks.
    TMeasureOperation &Model() { return m_operation; }
    const TMeasureOperation &Model() const { return m_operation; }

    QSize sizeHint() const override;

public slots:
    void MeasureNameClick();
    void RealTimeIconClick();
    void OutSideIconClick();
    void ListChangeIconClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *CreatePanel1();
    QWidget *CreatePanel5();
    // A right-hand switch panel holding a framed picture (and an optional caption).
    QWidget *CreateSwitch(const QString &panelName, const QString &frameName, const QString &iconName,
                          const QString &picture, QFrame *&frame, TClickableLabel *&icon, QLabel *caption);

    void PlaceName();
    void ShowName();
    void ShowRealTime();
    static void ShowSwitch(QFrame *frame, bool on);

    TMeasureOperation m_operation;

    QWidget *m_measurePanel = nullptr; // the coloured tile
    QLabel *m_measureIcon = nullptr;
    QLabel *m_measureNum = nullptr;
    QWidget *m_panel5 = nullptr;
    TClickableLabel *m_measureName = nullptr;
    QLineEdit *m_editMesureName = nullptr;
    QFrame *m_listChangePanel = nullptr;
    TClickableLabel *m_listChangeIcon = nullptr;
    QWidget *m_realTimeSwitch = nullptr; // Panel3: the switch and its caption
    QFrame *m_realTimePanel = nullptr;
    TClickableLabel *m_realTimeIcon = nullptr;
    QLabel *m_realTimeOnOffLabel = nullptr;
    QFrame *m_outSidePanel = nullptr;
    TClickableLabel *m_outSideIcon = nullptr;
};

} // namespace davro
