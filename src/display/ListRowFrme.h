#pragma once

// What the two kinds of row of the list display share, left to right: the
// series icon on a tile in the device's colour, the device number and name,
// the value panel of the kind, the receive and record icons, the kind's
// tolerance bar and the device's command strip. A row keeps the colours and
// the tolerance its values are judged by; it reads no device state itself.

#include "window/ToleranceJudge.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;

namespace davro {

class TCommandListFrme;
class TCommandStrip;
class TDeviceInfo;
class TFittedLabel;
class TPictureIcon;
struct TProductInfo;

class TListRowFrme : public QFrame {
    Q_OBJECT

public:
    ~TListRowFrme() override;

    int GetDeviceId() const { return DeviceId; }

    // The row's height; its parts follow it.
    void SetRowHeight(int height);

    void SetDeviceName(const QString &new_name);
    // Codes as on the value displays: 0 hides the icon, 1 and 2 show their
    // picture, any other code leaves the icon as it is.
    void SetRecordIcon(int status);
    void SetReceiveIcon(int rcvIcon);

    // The tolerance and the colours the next value is shown with.
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue);
    void SetColor(const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor);
    // Font_Color, or Ng_Font_Color for a value outside the tolerance.
    QColor GetFontColor(const QString &value) const;

    virtual void ToleranceBarSetting(double baseValue, double heighValue, double lowValue) = 0;
    virtual void ToleranceBarColorSetting(const QColor &okColor, const QColor &ngColor) = 0;

    // For the list frame and the tests.
    TCommandListFrme &CommandStrip() const { return *m_commandStrip; }
    const QLabel &MeasureNum() const { return *m_measureNum; }
    const QLabel &MeasureNameLabel() const { return *m_measureName; }
    TPictureIcon &MeasureIcon() const { return *m_measureIcon; }
    const TPictureIcon &ReceiveIcon() const { return *m_receiveIcon; }
    const TPictureIcon &RecordIcon() const { return *m_recordIcon; }
    QWidget &CommandListPanel() const { return *m_commandListPanel; }
    QWidget &TolPanel() const { return *m_tolPanel; }

    QSize sizeHint() const override;

protected:
    // Builds the shared parts from the device's settings: colours, number,
    // name, tolerance; the strip takes the product's buttons and the
    // owner's callbacks.
    TListRowFrme(const TDeviceInfo &device, const TProductInfo &product, const TCommandStrip &callbacks,
                 int height, QWidget *parent);

    // Where the kind puts its value labels (the value panel) and its extra
    // panels (just before the icons), and its bar.
    QWidget &MeasureValuePanel() const { return *m_measureValuePanel; }
    // A label for a value or a count: seven-segment, centred, in the row's
    // text colour on its background (see TFittedLabel for fitText, startSize).
    TFittedLabel *AddValueLabel(const QString &name, const QString &fitText, int startSize,
                                QWidget *parent) const;
    void InsertBeforeIcons(QWidget *panel);
    // The bar without its limit texts.
    void PlaceToleranceBar(QWidget *bar);
    // Gives the bar the device's stored tolerance and OK/NG colours.
    void ApplyDeviceTolerance(const TDeviceInfo &device);
    // Applies a width set to the strip, the name and the bar.
    void ApplyWidths(int rowWidth);

    QColor Font_Color;
    QColor BG_Color;
    QColor Ng_Font_Color;
    TTolerance m_tolerance; // TolEnable, BaseValue, HeighValue, LowValue
    int DeviceId = 0;

private:
    void SizeCommandButtons();

    QWidget *m_iconTile;
    TPictureIcon *m_measureIcon;
    QLabel *m_measureNum;
    QLabel *m_measureName;
    QWidget *m_measureValuePanel;
    QHBoxLayout *m_valRow;
    QWidget *m_riconPanel;
    TPictureIcon *m_receiveIcon;
    TPictureIcon *m_recordIcon;
    QWidget *m_tolPanel;
    QWidget *m_commandListPanel;
    TCommandListFrme *m_commandStrip;
};

} // namespace davro
