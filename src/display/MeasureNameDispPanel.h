#pragma once

// One row of the device list panel: the connection status icon, the series
// icon on a tile of the device's icon colour, the two-digit device number in
// that colour, the device name and the Connect/Disconnect button, on the
// window colour or, while selected, on the selection colour. The row shows
// a TDeviceRowState and reports clicks on its button and its name; the
// button's caption follows the row's connection state in the current
// language.

#include "window/DeviceRowState.h"

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QString>

class QEvent;
class QLabel;
class QPushButton;

namespace davro {

class TClickableLabel;

class TMeasureNameDispFrme : public QFrame {
    Q_OBJECT

public:
    explicit TMeasureNameDispFrme(QWidget *parent = nullptr);

    void SetRow(const TDeviceRowState &row);
    const TDeviceRowState &Row() const { return m_row; }
    int DeviceId() const { return m_row.DeviceId; }

    // The row's background: the selection colour or the window colour.
    QColor BackgroundColor() const;

    QPushButton *ConnectDisConnectButton() const { return m_button; }
    QLabel *MeasureNameLabel() const;
    QLabel *MeasureNumber() const { return m_number; }
    QLabel *ConnectStatusIconImg() const { return m_statusIcon; }
    QLabel *MeasureIconImg() const { return m_seriesIcon; }

    QSize sizeHint() const override;

signals:
    void buttonClicked(int deviceId);
    void nameClicked(int deviceId);

protected:
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();
    void ShowPicture(QLabel &label, const QString &name, int side) const;

    TDeviceRowState m_row;
    QWidget *m_panel = nullptr; // MeasureNamePanel, painted in the row's background
    QPushButton *m_button = nullptr;
    TClickableLabel *m_name = nullptr;
    QLabel *m_number = nullptr;
    QWidget *m_iconTile = nullptr; // dummyLabel, painted in the icon colour
    QLabel *m_seriesIcon = nullptr;
    QLabel *m_statusIcon = nullptr;
};

} // namespace davro
