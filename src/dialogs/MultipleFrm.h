#pragma once

// "Cell range settings": the spreadsheet cell ranges of one device, each
// with its own tolerance, as rows of a grid. The settings dialog installs
// its callbacks and shows the form modally; every showing takes the
// settings dialog's working copy over (sharing its devices), so what OK
// writes lands in that working copy, never in the live settings.
//
// Ranges are typed in A1 form or picked in the desktop's spreadsheet
// program: "Cell range setting start" opens the device's workbook there,
// the user selects one area or several (with the Ctrl key), saves the
// workbook and closes it, and "Get cell range" reads the saved selection
// into rows from the selected row on. OK hands the rows to the device
// (TMultipleGridModel::WriteTo); Cancel writes nothing.

#include "dialogs/SettingsCallbacks.h"
#include "dialogs/SpreadsheetProgram.h"
#include "model/DeviceInfo.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace davro {

class TAppSettings;
class TMsgBox;
class TMultipleGridModel;
class TSettingsGridView;

class TMultipleFrm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kNameColor = 0x005E5C5C; // stored 0x00BBGGRR
    static constexpr int kHeaderHeight = 48;

    explicit TMultipleFrm(TMsgBox &msgBox, QWidget *parent = nullptr);
    ~TMultipleFrm() override;

    // Installed by the settings dialog before each show.
    TFunc_GetAppSettingsFromSettingForm GetAppSettingsFromSettingForm;
    TFunc_GetDeviceIDAndName GetDeviceIDAndName;
    TFunc_RequestSeriesIcon RequestSeriesIcon;
    void SetCallbacks(const TMultipleFrmCallbacks &callbacks);

    // Opens a workbook for picking; the desktop's program unless replaced.
    TFunc_OpenInSpreadsheetProgram OpenInSpreadsheetProgram = OpenInDesktopSpreadsheetProgram;

    // The settings of the last showing (the working copy taken over) and the
    // device whose ranges are edited; nullptr when the device is not found.
    const std::shared_ptr<TAppSettings> &Settings() const { return AppSettingsCopy; }
    const TDeviceInfoPtr &Device() const { return m_device; }

    TMultipleGridModel &Model() const { return *m_model; }
    TSettingsGridView &Grid() const { return *MultiStringGrid; }
    QPushButton &StartCellRangeButton() const { return *ExcelStartCellRangeBtn; }
    QPushButton &GetCellRangeButton() const { return *ExcelGetCellRangeBtn; }
    QPushButton &OkButton() const { return *SettingOKBtn; }
    QPushButton &CancelButton() const { return *SettingCancelBtn; }
    QPushButton &AddLineButton() const { return *RowAddBtn; }
    QPushButton &DeleteLineButton() const { return *RowDelBtn; }
    QLabel &NumberLabel() const { return *m_numberLabel; }
    QLabel &SeriesIcon() const { return *m_seriesIcon; }
    QLabel &NameLabel() const { return *m_nameLabel; }

    // The handlers.
    void FormShow();
    void ExcelStartCellRangeBtnClick();
    void ExcelGetCellRangeBtnClick();
    void SettingOKBtnClick();
    void RowAddBtnClick();
    void RowDelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void ShowHeader();
    // The grid row picked areas go to: the selected one, else the blank
    // last row.
    int SelectedRow() const;
    QString WorkbookPath() const;
    void ShowNoDevice();

    TMsgBox &m_msgBox;
    std::shared_ptr<TAppSettings> AppSettingsCopy;
    TDeviceInfoPtr m_device;
    QString m_deviceId;

    QWidget *m_header;
    QLabel *m_numberLabel;
    QLabel *m_seriesIcon;
    QLabel *m_nameLabel;
    TMultipleGridModel *m_model;
    TSettingsGridView *MultiStringGrid;
    QPushButton *ExcelStartCellRangeBtn;
    QPushButton *ExcelGetCellRangeBtn;
    QPushButton *RowAddBtn;
    QPushButton *RowDelBtn;
    QPushButton *SettingOKBtn;
    QPushButton *SettingCancelBtn;
};

// Shows the form modally with the given callbacks: its settings object on
// OK, nullptr on Cancel. The form must outlive the function.
TFunc_ShowMultipleFrm MultipleFrmShower(TMultipleFrm &form);

} // namespace davro
