#pragma once

// Builders of the common column kinds of the settings grids: a flag shown
// as a check box, a code chosen from a value list and a typed decimal number
// with its limits. Each field is named by an accessor that returns the field
// of a device's settings tree.

#include "dialogs/SettingsGridColumn.h"

#include <QString>

#include <functional>

namespace davro {

class TDeviceInfo;

using TBoolField = bool &(*)(const TDeviceInfo &);
using TIntField = int &(*)(const TDeviceInfo &);
using TDoubleField = double &(*)(const TDeviceInfo &);

TGridColumn CheckColumn(const QString &heading, int widthMargin, TBoolField field);

// A code chosen from one of the value lists; a code the list does not offer
// is traced under the name of the chooser's change handler.
TGridColumn ChooserColumn(const QString &heading, int widthMargin, TValueList TSettingsValueLists::*list,
                          TIntField field, const char *handler);

// An output interval's cell: grey while values are output on the record
// button or as the instrument sends them (TOutPutTypeEnum).
TGridCellStyle IntervalCellStyle(int outputType);

// How a decimal column shows its value.
enum class TDecimalShow {
    Fixed3,  // three decimals ("%.3f")
    General, // the shortest form, no exponent
};

// The commit rule of a typed decimal: the number in the user's format,
// within Low..High (both included), and the relation to the other stored
// values when one is given. A text that is no number, a value out of range
// and a failed relation are refused, each with its trace line.
struct TDecimalRule {
    double Low = 0;
    double High = 0;
    std::function<bool(const TDeviceInfo &, double)> Relation;
    QString RelationTrace;  // written when the relation fails
    QString TraceName;      // commit name in the trace lines, e.g. "SetTolSettingEdit"
    bool KeepTyped = false; // an accepted text stays as typed until the next fill
    QString ColumnTrace;    // when set, written with the column number after every commit
};

TGridColumn DecimalColumn(const QString &heading, int widthMargin, TDoubleField field, TDecimalShow show,
                          TDecimalRule rule);

} // namespace davro
