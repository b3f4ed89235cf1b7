#pragma once

// The spreadsheet output page of the settings dialog: per device the
// workbook file, the first and last sheet, the output method, the interval
// in seconds (typed 1..3600, only for output at time intervals), the cell
// range (typed in A1 form or picked in the spreadsheet program), the fill
// order, the repeat direction, the spacing between written cells (1..100)
// and a memo of at most 255 characters. The file, the sheet choosers and the
// range picking are the page's actions (TExcelPageActions); this is the
// page's table.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

namespace davro {

class TExcelSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr int kMinInterval = 1; // seconds
    static constexpr int kMaxInterval = 3600;
    static constexpr int kMinCellSpacing = 1;
    static constexpr int kMaxCellSpacing = 100;
    static constexpr int kMemoLength = 255;

    // Grid columns, from 1.
    enum TColumn {
        ColFileName = 1,
        ColStartSheet,
        ColEndSheet,
        ColOutputType,
        ColInterval,
        ColCellRangeStart,
        ColCellRangeEnd,
        ColMatrix,
        ColRepeatDirection,
        ColCellSpacing,
        ColMemo,
    };

    // Object names of the page's own buttons.
    static inline const char *const kStartCellRangeButton = "ExcelStartCellRangeBtn";
    static inline const char *const kGetCellRangeButton = "ExcelGetCellRangeBtn";
    static inline const char *const kMultipleButton = "MultipleBtnExcel";

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
};

} // namespace davro
