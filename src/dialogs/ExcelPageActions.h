#pragma once

// The spreadsheet page's own actions besides its table:
// - a click on a device's "File Name" cell chooses its workbook; the
//   workbook's sheet names are read then and both sheet cells take the
//   first sheet;
// - the two sheet cells choose among the sheet names of the device's
//   workbook, each workbook read once (TExcelSheetNames), when a chooser
//   opens and never while a cell is drawn;
// - "Start select cell range" opens the device's workbook in the desktop's
//   spreadsheet program and asks the user to select the range, save the
//   workbook and close it; "Get cell range" then reads the saved selection
//   into the device's cell range. A range can also be typed in A1 form.
// Every message goes through the dialog's TMsgBox.

#include "dialogs/ExcelWorkbookInfo.h"
#include "dialogs/SpreadsheetProgram.h"
#include "model/DeviceInfo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QPushButton;

namespace davro {

class TMsgBox;
class TSettingsGridPage;

class TExcelPageActions : public QObject {
    Q_OBJECT

public:
    // Lives as long as the page (a child of it).
    TExcelPageActions(TSettingsGridPage &page, TMsgBox &msgBox);

    // Asks for a workbook file, starting from the current one; the empty
    // text when the user cancelled. A file dialog unless replaced.
    std::function<QString(const QString &current)> ChooseWorkbook;
    // Opens a workbook for picking; the desktop's program unless replaced.
    TFunc_OpenInSpreadsheetProgram OpenInSpreadsheetProgram = OpenInDesktopSpreadsheetProgram;

    TExcelSheetNames &SheetNames() { return m_sheetNames; }
    QPushButton &StartCellRangeButton() const { return *m_startButton; }
    QPushButton &GetCellRangeButton() const { return *m_getButton; }
    QPushButton &MultipleButton() const { return *m_multipleButton; }

    // At every show of the dialog: "Get cell range" waits for a workbook
    // opened for picking.
    void FormShow();
    // The workbook of the device in a grid row is chosen.
    void ChooseWorkbookFor(int gridRow);
    void ExcelStartCellRangeBtnClick();
    void ExcelGetCellRangeBtnClick();

private:
    // The device of the page's remembered cell; nullptr, after saying so,
    // when no device is remembered.
    TDeviceInfoPtr DeviceToPick();
    QStringList SheetNamesOfRow(int gridRow);
    void ShowRangeMessage(const QString &text);

    TSettingsGridPage &m_page;
    TMsgBox &m_msgBox;
    TExcelSheetNames m_sheetNames;
    QPushButton *m_startButton;
    QPushButton *m_getButton;
    QPushButton *m_multipleButton;
};

} // namespace davro
