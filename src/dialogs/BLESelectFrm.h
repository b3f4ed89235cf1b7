#pragma once

// The Bluetooth LE search dialog: the user starts a ten-second search for
// advertising instruments of one product type, the address of each new one
// is listed as the transport reports it (AddDeviceName), and the dialog
// returns the address picked with OK or a double click. A search that finds
// nothing closes the dialog with Cancel; a computer whose Bluetooth adapter
// is missing or switched off is told so in the dialog and no search starts.
// Created once and shown modally for each search.

#include "dialogs/BleSearch.h"

#include <QDialog>
#include <QString>

#include <chrono>
#include <optional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace davro {

class TBLESelectFrm : public QDialog {
    Q_OBJECT

public:
    // One tick of the search; a hundred ticks make a search.
    static constexpr std::chrono::milliseconds kScanTick{100};

    explicit TBLESelectFrm(QWidget *parent = nullptr, std::chrono::milliseconds scanTick = kScanTick);
    ~TBLESelectFrm() override;

    // The search, where the owner installs the transport's start and stop
    // and may replace the adapter check.
    TBleSearch &Search() { return m_search; }
    const TBleSearch &Search() const { return m_search; }

    void SetProductType(int productType) { m_search.ProductType = productType; }
    int ProductType() const { return m_search.ProductType; }
    bool Scanning() const { return m_search.Scanning(); }
    const QString &SelectedItem() const { return m_search.SelectedItem(); }

    // Shows the dialog modally for a product type: the address chosen, or
    // nothing when the dialog closed with Cancel.
    std::optional<QString> SelectAddress(int productType);

    // An address found by the running search.
    void AddDeviceName(const QString &DevName);

    void SearchButtonClick();
    void ScanTimerTimer();
    void OKButtonClick();
    void CancelButtonClick();
    void BLEListBoxDblClick(int row);

    QListWidget &DeviceList() { return *BLEListBox; }
    QProgressBar &ProgressBar() { return *ProgressBarBLE; }
    QPushButton &SearchStartButton() { return *SearchButton; }
    QPushButton &OkButton() { return *OKButton; }
    QPushButton &CancelSearchButton() { return *CancelButton; }
    // Why no search started; empty otherwise.
    QString StatusText() const;

protected:
    // Escape and the close box act as Cancel.
    void reject() override;
    // Every way out stops a running search.
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    void ShowDevices();
    // The progress bar, and the search button enabled only while no search runs.
    void ShowProgress();
    // Why the last search did not start; hidden when it did.
    void ShowStatus();
    void Retranslate();

    TBleSearch m_search;
    QPushButton *OKButton;
    QPushButton *SearchButton;
    QPushButton *CancelButton;
    QProgressBar *ProgressBarBLE;
    QTimer *ScanTimer;
    QListWidget *BLEListBox;
    QLabel *m_status;
    TBleSearchStart m_lastStart = TBleSearchStart::Started;
};

} // namespace davro
