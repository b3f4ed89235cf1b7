#pragma once

// The command-button strip under a device's value display: a row of picture
// buttons, one per command the device's product offers, flowing onto further
// rows when the strip is narrower than the row. A click goes to the strip's
// model, which traces it and calls the owner's callback with the strip's
// device.

#include "window/CommandStrip.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QEvent;
class QPaintEvent;

namespace davro {

class TButtonFlowLayout;
struct TProductInfo;

class TCommandListFrme : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize ButtonSize{80, 70};
    static constexpr QSize PictureSize{70, 56};
    static constexpr int ButtonGap = 2; // category colour shows between the buttons

    static QColor ButtonColor() { return QColor(255, 255, 255); }
    static QColor SelectedButtonColor() { return QColor(230, 230, 230); }
    static QColor CategoryColor() { return QColor(255, 255, 234); }

    explicit TCommandListFrme(QWidget *parent = nullptr);
    ~TCommandListFrme() override;

    // The buttons act on deviceId from now on and are those productInfo's
    // pane offers, in strip order, each with its picture and hint.
    void UpdateCommandList(int deviceId, const TProductInfo &productInfo);
    // No buttons; the device stays.
    void ClearCommandButtons();

    int GetDeviceId() const { return m_strip.GetDeviceId(); }

    // The model, where the owner installs the seventeen callbacks.
    TCommandStrip &Model() { return m_strip; }
    const TCommandStrip &Model() const { return m_strip; }

    // The buttons on show, in strip order.
    QList<QAbstractButton *> Buttons() const { return m_buttons; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void OnClickForModeBtn();
    void OnClickForRecBtn();
    void OnClickForDelBtn();
    void OnClickForRresetBtn(); // the preset button
    void OnClickForZeroBtn();
    void OnClickForHalfBtn();
    void OnClickForRefBtn();
    void OnClickForDirctBtn();
    void OnClickForCoffBtn();
    void OnClickForUnitBtn();
    void OnClickForResolutionBtn();
    void OnClickForModeClearBtn();
    void OnClickForResetBtn();
    void OnClickForHoldBtn();
    void OnClickForAllDelBtn();
    void OnClickForWPosRstBtn();
    void OnClickFOrNewFileBtn();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Replaces the buttons by those of the model.
    void RebuildButtons();
    void RemoveButtons();
    void Retranslate();
    void Dispatch(int buttonId);
    // One row of buttons: what an empty strip keeps, so the page does not jump.
    int OneRowHeight() const;

    TCommandStrip m_strip;
    TButtonFlowLayout *m_layout;        // owned by this widget
    QButtonGroup *m_group;              // owned by this widget
    QList<QAbstractButton *> m_buttons; // children of this widget
};

} // namespace davro
