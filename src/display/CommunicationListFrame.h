#pragma once

// The device list panel on the left of the main window: every registered
// device as a row, grouped by the series of its product into seven
// collapsible category panels, and below them the batch-record controls.
// The panel reaches the rest of the system only through the callback fields
// it inherits (TDeviceListCallbacks), which its owner fills; connecting runs
// the shared connect sequence installed with SetConnector. What the panel
// decides lives in TDeviceList; this widget shows its rows and forwards the
// clicks.

#include "window/DeviceList.h"
#include "window/DeviceListLayout.h"

#include <QFrame>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QComboBox;
class QEvent;
class QLabel;
class QPushButton;

namespace davro {

class TCategoryAccordion;
class TMeasureNameDispFrme;

class TCommunicationListFrme : public QFrame, public TDeviceListCallbacks {
    Q_OBJECT

public:
    explicit TCommunicationListFrme(QWidget *parent = nullptr);
    ~TCommunicationListFrme() override;

    // Rows ------------------------------------------------------------------

    // Adds the device's row at the bottom of its category panel.
    void AddCommList(const TDeviceInfo &device);
    // Removes every row of every category.
    void ClearCommList();
    // Closes the categories without rows, opens the others and sets the
    // panel heights for the rows they hold.
    void CollapsedNoDevice();
    void ChangeConnectImage(int deviceId, int connectStatus);
    void SetActivePanel(int selectDeviceId);
    void ChangeDeviceName(int deviceId, const QString &newName);
    bool ContainFrameName(const QString &name) const;
    // Scrolls the category group back to its top left.
    void ResetScrollBarPos();
    // Repaints the group, its scroll boxes and every row.
    void Refresh();

    // Connections (see TDeviceList) -------------------------------------------

    int ConnectDevice(int deviceId);
    void ConnectDeviceByID(int deviceId);
    void ConnectDeviceAll();
    void DisconnectDevice(int deviceId);
    void DisconnectDeviceByID(int deviceId);
    void DisconnectDeviceAll();

    // Batch record ------------------------------------------------------------

    // The batch-record methods as the owner fills them: Excel, CSV and
    // Keyboard, in this order, in the current language. The selected
    // position stays; none is selected at first.
    void SetBatchRecordMethods(const QStringList &texts);
    void SetBatchRecordMethod(int position);
    int BatchRecordMethod() const;
    // Records every device in the selected method.
    void Execution_BatchRecord();
    void Execution_TimerReset();

    // For the owner and the tests -----------------------------------------------

    const TDeviceList &List() const { return m_list; }
    // The row widget of a device; nullptr when it has none.
    TMeasureNameDispFrme *Row(int deviceId) const;
    TCategoryAccordion *MeasureCategoryGroup() const { return m_group; }
    QPushButton *BatchRecordButton() const { return m_batchRecordButton; }
    QPushButton *TimerResetButton() const { return m_timerResetButton; }
    QComboBox *BatchRecordMethodComboBox() const { return m_batchRecordMethod; }
    QLabel *BatchRecordLabel() const { return m_batchRecordLabel; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    class TRowBox;

    void Retranslate();
    void ShowRow(const TDeviceRowState &row);

    TDeviceList m_list;
    TCategoryAccordion *m_group = nullptr;
    // VernierList ... DigitalAngleMeterList: the boxes that hold the rows.
    std::array<TRowBox *, TDeviceListLayout::kCategoryCount> m_rowBoxes{};
    QLabel *m_batchRecordLabel = nullptr;
    QComboBox *m_batchRecordMethod = nullptr;
    QPushButton *m_batchRecordButton = nullptr;
    QPushButton *m_timerResetButton = nullptr;
};

} // namespace davro
