#pragma once

// The rows of the multi-range dialog: one row per spreadsheet block of a
// device, each with its start and end cell in A1 form and its own upper
// limit, nominal value, lower limit and preset (three decimals in the
// user's number format). The last row is always blank, for the next entry:
// as soon as it gets a value another blank row follows.
//
// The grid's header row is the view's horizontal header and its narrow
// unlabelled column the vertical header, so model row r is grid row r + 1
// and model column c is grid column c + 1 (as on the settings pages).
//
// A typed number must lie within -1000..1000, the upper limit above the
// row's lower limit and the lower limit below its upper limit; a cell
// address must be an A1 address. What is refused is traced, and the cell
// shows what it showed before. WriteTo is OK: the rows that hold anything
// replace the device's blocks, and the first of them also sets the
// device's main cell range and tolerance.

#include "model/AppCommon.h"
#include "model/DeviceInfo.h"
#include "model/FloatSetting.h"
#include "platform/XlsxCellAddress.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace davro {

class TMultipleGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr double kLimit = 1000.0;

    // Grid columns, from 1.
    enum TColumn {
        ColStartCell = 1,
        ColEndCell,
        ColUpperLimit,
        ColBaselineValue,
        ColLowerLimit,
        ColPresetValue,
        kColumnCount = ColPresetValue,
    };

    explicit TMultipleGridModel(TNumberFormat format, QObject *parent = nullptr);

    // The rows of the blocks in list order and the blank row. Without
    // blocks: as many blank rows as the settings have devices, at least one.
    void Fill(const TMultipleSettingsList *blocks, int deviceCount);
    // Whether the tolerance cells take typing (the settings have devices).
    void SetEditable(bool editable);
    // The headings of grid columns 1..6.
    void SetHeadings(const QStringList &headings);

    // Grid rows below the header, the blank last row included.
    int DataRowCount() const { return static_cast<int>(m_rows.size()); }
    QString Text(int gridRow, int gridCol) const;
    // A row with nothing in any cell.
    bool IsBlank(int gridRow) const;

    // Commits a typed text; true when it was taken. Empty text empties the
    // cell.
    bool Commit(int gridRow, int gridCol, const QString &text);

    // "Add line": a blank row at the end.
    void AddLine();
    // "Del line": the row goes and the rows below move up. The blank last
    // row stays: deleting it removes nothing. The only row is emptied.
    void DeleteLine(int gridRow);
    // The areas picked in the spreadsheet program, one per row from gridRow
    // on (rows are added when needed), each with the default tolerance
    // 1, 0, -1, 0.
    void PlaceAreas(int gridRow, const std::vector<TXlsxArea> &areas);

    // OK: the rows that hold anything become the device's blocks, in grid
    // order; the first also gives the main cell range and tolerance (a cell
    // that is empty or unreadable leaves that value). With no such row the
    // block list is emptied and the main range and tolerance stay. False
    // when there was no such row.
    bool WriteTo(TDeviceInfo &device) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    using TRow = std::array<QString, kColumnCount>; // grid columns 1..6

    QString &Cell(int gridRow, int gridCol);
    const QString &Cell(int gridRow, int gridCol) const;
    bool IsBlank(const TRow &row) const;
    // Another blank row when the last one is no longer blank.
    void KeepBlankLastRow();
    bool CommitAddress(int gridRow, int gridCol, const QString &text);
    bool CommitNumber(int gridRow, int gridCol, const QString &text);
    // The number in a cell; the block default when the cell holds none.
    double NumberOr(int gridRow, int gridCol, double fallback) const;
    QString Fixed3(double value) const;
    void RowsChanged();

    const TNumberFormat m_format;
    std::vector<TRow> m_rows;
    QStringList m_headings;
    bool m_editable = false;
};

} // namespace davro
