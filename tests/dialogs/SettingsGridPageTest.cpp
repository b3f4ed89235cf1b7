// One settings grid page on the screen: how its cells are painted (check box
// at its fixed place, grey cells, the remembered row's name highlighted),
// the chooser laid over a code cell, a page's own editor for a custom
// column, and the wheel that moves the current row.

#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsGridDelegate.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsValueLists.h"
#include "dialogs/ToleranceSettingsPage.h"
#include "display/DisplayFonts.h"
#include "display/StyleSheets.h"
#include "model/AppSettings.h"

#include "GridCellPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace davro {
namespace {

// Has to be an id that the product list knows, because AddDevices uses the product found for it
// right away.
constexpr int kCaliperProductId = 5;

class GridPageTest : public ::testing::Test {
protected:
    // Runs once, before the first page exists: column widths and painted pixels both depend on the
    // fonts.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    // Three devices give grid rows 1 to 3, enough for a normal, a grey and a blank grey cell below
    // one another.
    GridPageTest() : m_lists(TSettingsValueLists::Create(TFloatSetting::GetDecJudge())) { AddDevices(3); }

    void AddDevices(int count)
    {
        const ProductInfoPtr product = m_settings->ProductInfoList->GetProductInfo(kCaliperProductId);
        for (int i = 0; i < count; ++i)
            m_settings->CreateDeviceInfo(*product);
    }

    // The page belongs to the fixture, and a second call destroys the first page, so keep no
    // reference across calls. Changes to a device made before the call are picked up by its
    // Refill; later ones need a Refill of their own.
    TSettingsGridPage &MakePage(TGridPageDefinition definition, QSize size = QSize(900, 400))
    {
        m_page = std::make_unique<TSettingsGridPage>(std::move(definition), m_settings, m_lists);
        m_page->resize(size);
        m_page->Refill();
        m_page->show();
        // Lets the layout and the first paint happen, so that rectangles and column widths read
        // afterwards are the final ones.
        QApplication::processEvents();
        return *m_page;
    }

    // Puts loose columns on a page of their own. The first entry becomes grid column 1, since
    // column 0 is the device name.
    static TGridPageDefinition DefinitionWith(std::vector<TGridColumn> columns)
    {
        TGridPageDefinition definition;
        definition.GridId = 9;
        definition.SectionKind = 0;
        definition.Columns = std::move(columns);
        return definition;
    }

    // The cell's rectangle in the grid's own coordinates (as grab() shows it).
    static QRect CellRect(TSettingsGridPage &page, int row, int col)
    {
        TSettingsGridView &grid = page.Grid();
        // visualRect() counts from the viewport, which begins right of the names and below the
        // headings. The image from grab() covers the whole grid, so without the shift the tests
        // would sample pixels of the headers.
        const QRect inViewport = grid.visualRect(page.Model().IndexOf(row, col));
        return inViewport.translated(grid.viewport()->mapTo(&grid, QPoint(0, 0)));
    }

    void Click(TSettingsGridPage &page, int row, int col)
    {
        TSettingsGridView &grid = page.Grid();
        // Sent to the viewport, where a scroll area receives its mouse events. The rectangle is
        // already in viewport coordinates, so it needs no shift here.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(page.Model().IndexOf(row, col)).center());
        QApplication::processEvents();
    }

    TDeviceInfo &Device(int gridRow)
    {
        // Grid row 1 is list entry 0. Row 0 would turn into a huge index after the cast, and at()
        // throws for it as for a row past the end.
        return *m_settings->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }

    std::shared_ptr<TAppSettings> m_settings = std::make_shared<TAppSettings>();
    TSettingsValueLists m_lists;
    // Declared last, so it is destroyed first, while the settings and lists it was built with
    // still exist.
    std::unique_ptr<TSettingsGridPage> m_page;
};

TEST_F(GridPageTest, CellsArePaintedOnTheGridBackgroundWithTheCheckBoxAtItsPlace)
{
    // Row 1 keeps its check, so one picture shows both states.
    Device(2).Measurement->Tol->Enable = false;
    TSettingsGridPage &page = MakePage(TToleranceSettingsPage::Definition());
    const QImage image = page.Grid().grab().toImage();
    const QColor background = page.Grid().palette().color(QPalette::Base);

    const QRect number = CellRect(page, 1, TToleranceSettingsPage::ColUpperLimit);
    // The point lies near the right edge at half height, clear of the grid line and of the number;
    // a glyph reaching it would fail the test.
    EXPECT_EQ(image.pixelColor(number.right() - 3, number.center().y()), background);

    for (const int row : {1, 2}) {
        const QRect check = CellRect(page, row, TToleranceSettingsPage::ColEnable);
        const QRect box = TSettingsGridDelegate::CheckBoxRect(check);
        // The box sits at a fixed offset and grows with the row: a cell 30 pixels high has a box
        // 15 wide, starting 20 to the right and 5 down.
        EXPECT_EQ(box.topLeft() - check.topLeft(), QPoint(20, 5));
        EXPECT_EQ(box.width(), check.height() - 15);
        // 10 pixels in is still left of the box, so this spot must show plain background.
        EXPECT_EQ(image.pixelColor(check.left() + 10, check.center().y()), background) << "row " << row;
        // Counts the pixels that differ from the background. One straight line across the box
        // gives at most its width, so asking for more means that a real frame was drawn.
        int drawn = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                drawn += image.pixelColor(x, y) != background ? 1 : 0;
        }
        EXPECT_GT(drawn, box.width()) << "no box drawn in row " << row;
    }
    // The checked box differs from the unchecked one.
    const QRect first =
        TSettingsGridDelegate::CheckBoxRect(CellRect(page, 1, TToleranceSettingsPage::ColEnable));
    const QRect second =
        TSettingsGridDelegate::CheckBoxRect(CellRect(page, 2, TToleranceSettingsPage::ColEnable));
    // QImage compares size and pixels. The boxes are equally large in rows of equal height, so the
    // difference comes from the check mark.
    EXPECT_NE(image.copy(first), image.copy(second));
}

// A text column showing "5" on every row, grey on the second row.
TGridColumn FiveColumn(const QString &heading)
{
    TGridColumn column;
    column.Heading = heading;
    column.Kind = TGridColumnKind::Text;
    column.Show = [](const TDeviceInfo &, const TGridContext &) { return QStringLiteral("5"); };
    // Accepts whatever is typed without keeping it; the tests using this column look at painting
    // and widths.
    column.Commit = [](TDeviceInfo &, const QString &, const TGridContext &) {
        return TGridCommitResult::Stored;
    };
    // Row in the context is the grid row counted from 1, so 2 means the second device.
    column.Style = [](const TDeviceInfo &, const TGridContext &c) {
        return c.Row == 2 ? TGridCellStyle::Grey : TGridCellStyle::Normal;
    };
    return column;
}

// The darkest and the lightest grey level inside an area.
std::pair<int, int> GreyRange(const QImage &image, const QRect &area)
{
    // Starts from the opposite ends so that the first pixel replaces both. An area without pixels
    // would return 255 and 0, the darkest above the lightest.
    int darkest = 255;
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    }
    return {darkest, lightest};
}

TEST_F(GridPageTest, CellsTakeTheStyleBaseWhileGreyCellsKeepGreyWithDarkText)
{
    TSettingsGridPage &page = MakePage(DefinitionWith({FiveColumn(QStringLiteral("Interval"))}));
    const QPalette dark = TStyleSheets::Palette(TStyleSheets::TabletDark);
    // Set while the page is already on the screen, so the cells have to follow a palette that
    // changes later. Events are processed before the picture is taken.
    page.setPalette(dark);
    QApplication::processEvents();
    const QImage image = page.Grid().grab().toImage();

    const QRect normal = CellRect(page, 1, 1);
    const QRect grey = CellRect(page, 2, 1);
    EXPECT_EQ(image.pixelColor(normal.right() - 3, normal.center().y()), dark.color(QPalette::Base));
    // The rectangle is trimmed at its edges so that a grid line does not count as text. Above
    // 0xC0, which is 192 of 255, there must be light glyphs on the dark base.
    EXPECT_GT(GreyRange(image, normal.adjusted(1, 1, -2, -2)).second, 0xC0) << "light text on the dark base";
    EXPECT_EQ(image.pixelColor(grey.right() - 3, grey.center().y()), TSettingsColors::GreyCell());
    // Grey cells do not follow the palette, so its light text would be hard to read on them. A
    // pixel darker than 0x50, 80 of 255, proves that the text is dark.
    EXPECT_LT(GreyRange(image, grey.adjusted(1, 1, -2, -2)).first, 0x50) << "the grey cell's text is dark";
}

// Restores the application's style sheet when it goes.
class AppStyleSheet {
public:
    // The old sheet is saved in the initialiser, before the body replaces it. The sheet applies to
    // the whole application and would otherwise carry over into later tests.
    explicit AppStyleSheet(const QString &sheet) : m_old(qApp->styleSheet()) { qApp->setStyleSheet(sheet); }
    ~AppStyleSheet() { qApp->setStyleSheet(m_old); }
    // Not copyable, because each copy would put the old sheet back at its own end, possibly while
    // another is still in use.
    AppStyleSheet(const AppStyleSheet &) = delete;
    AppStyleSheet &operator=(const AppStyleSheet &) = delete;

private:
    QString m_old;
};

TEST_F(GridPageTest, ColumnsFitTheirHeadingWhenTheHeaderPaintsBold)
{
    constexpr int kPadding = 10;
    const AppStyleSheet sheet(QStringLiteral("QHeaderView::section { font-weight: bold; padding: 0px %1px; }")
                                  .arg(kPadding));
    TGridColumn measured = FiveColumn(QStringLiteral("Record Form"));
    // Without a margin there are no spare pixels to hide a heading measured in the normal weight.
    measured.WidthMargin = 0;
    TGridColumn fixed = FiveColumn(QStringLiteral("Start sheet name"));
    // 30 pixels cannot hold this heading, so the test also shows that a fixed width gives way to
    // the heading.
    fixed.FixedWidth = 30;
    TSettingsGridPage &page = MakePage(DefinitionWith({measured, fixed}));

    // The bold comes from the rule for the header's sections and not from the header's own font,
    // so it is set on a copy for measuring.
    QFont bold = page.Grid().horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int col = 1; col <= 2; ++col) {
        const QString heading = page.Model().Column(col).Heading;
        // The padding is on both sides: 10 pixels each add 20 to the width of the text. View
        // columns count from 0, hence col - 1.
        EXPECT_GE(page.Grid().columnWidth(col - 1), metrics.horizontalAdvance(heading) + 2 * kPadding)
            << heading.toStdString();
    }
}

TEST_F(GridPageTest, AColumnIsNeverNarrowerThanItsWidestValueAlsoAfterARefill)
{
    // A heading shorter than its values (as the Japanese one of the digits).
    const QString wide = QStringLiteral("0.0001 mm per count");
    TGridColumn digits = FiveColumn(QStringLiteral("D"));
    digits.WidthMargin = 4;
    // The text is captured by value, since the function is copied into the page along with its
    // column. The device name decides the cell's text, so a rename is enough to change the widest
    // value.
    digits.Show = [wide](const TDeviceInfo &device, const TGridContext &) {
        return device.Name == QStringLiteral("wide") ? wide : QStringLiteral("0.01");
    };
    TSettingsGridPage &page = MakePage(DefinitionWith({digits}));
    const QFontMetrics metrics = page.Grid().fontMetrics();
    EXPECT_GE(page.Grid().columnWidth(0), metrics.horizontalAdvance(QStringLiteral("0.01")) + digits.WidthMargin);
    // Makes sure that the column is still too narrow for the long text. If it were wide enough
    // from the start, the check after the refill would prove nothing.
    EXPECT_LT(page.Grid().columnWidth(0), metrics.horizontalAdvance(wide));

    Device(2).Name = QStringLiteral("wide");
    // The widths are measured again by the refill; renaming the device alone does not tell the
    // page.
    page.Refill();
    EXPECT_GE(page.Grid().columnWidth(0), metrics.horizontalAdvance(wide) + digits.WidthMargin);
}

TEST_F(GridPageTest, AClickedNameIsHighlightedAndEnablesTheDefaultsButton)
{
    TSettingsGridPage &page = MakePage(TToleranceSettingsPage::Definition());
    QHeaderView *names = page.Grid().verticalHeader();
    EXPECT_EQ(names->width(), 200);
    // No name has been clicked yet, so there is no device whose defaults could be restored.
    EXPECT_FALSE(page.DefaultButton().isEnabled());

    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      QPoint(20, names->sectionViewportPosition(1) + 15));
    QApplication::processEvents();

    EXPECT_TRUE(page.DefaultButton().isEnabled());
    // Header section 1 is grid row 2, and column 0 stands for the name.
    EXPECT_EQ(page.GridInfo().OldSelectCell, (TStringGridCell{2, 0}));
    EXPECT_EQ(page.GridInfo().SelectedOldDevName, page.Model().NameText(2));
    const QImage image = names->grab().toImage();
    const QColor highlight = names->palette().color(QPalette::Highlight);
    // Close to the right edge and near the top of the row, so that the sample hits the background
    // and not the letters of the name.
    const int x = names->width() - 5;
    EXPECT_EQ(image.pixelColor(x, names->sectionViewportPosition(1) + 3), highlight);
    EXPECT_NE(image.pixelColor(x, names->sectionViewportPosition(0) + 3), highlight);
}

TEST_F(GridPageTest, GreyCellsAreGreyAndABlankOneHasNoText)
{
    TGridColumn interval;
    interval.Heading = QStringLiteral("Interval");
    interval.Kind = TGridColumnKind::Text;
    interval.Show = [](const TDeviceInfo &, const TGridContext &) { return QStringLiteral("5"); };
    interval.Commit = [](TDeviceInfo &, const QString &, const TGridContext &) {
        return TGridCommitResult::Stored;
    };
    // Editing and style are separate answers of the column: being grey does not lock a cell by
    // itself, so row 2 is locked here.
    interval.Editable = [](const TDeviceInfo &, const TGridContext &c) { return c.Row != 2; };
    interval.Style = [](const TDeviceInfo &, const TGridContext &c) {
        return c.Row == 2   ? TGridCellStyle::Grey
               : c.Row == 3 ? TGridCellStyle::GreyBlank
                            : TGridCellStyle::Normal;
    };
    TSettingsGridPage &page = MakePage(DefinitionWith({interval}));
    const QImage image = page.Grid().grab().toImage();
    const QRect normal = CellRect(page, 1, 1);
    const QRect grey = CellRect(page, 2, 1);
    EXPECT_EQ(image.pixelColor(normal.right() - 3, normal.center().y()),
              page.Grid().palette().color(QPalette::Base));
    EXPECT_EQ(image.pixelColor(grey.right() - 3, grey.center().y()), TSettingsColors::GreyCell());
    EXPECT_EQ(page.Model().IndexOf(2, 1).data().toString(), "5");
    // The column's Show still returns "5" for this row. The blank style wins over it in the model
    // already, not just in painting.
    EXPECT_EQ(page.Model().IndexOf(3, 1).data().toString(), QString());
    EXPECT_FALSE(page.Model().flags(page.Model().IndexOf(2, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(page.Model().flags(page.Model().IndexOf(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridPageTest, AChooserIsLaidOverTheCellAndStoresTheChosenCode)
{
    TGridColumn record;
    record.Heading = QStringLiteral("Record Form");
    record.WidthMargin = 20;
    record.Kind = TGridColumnKind::Chooser;
    record.List = &TSettingsValueLists::RecordFileTypeDict;
    record.Key = [](const TDeviceInfo &d) { return d.Measurement->Device->RecordFileType; };
    record.SetKey = [](TDeviceInfo &d, int key) { d.Measurement->Device->RecordFileType = key; };
    TSettingsGridPage &page = MakePage(DefinitionWith({record}));
    TSettingsGridView &grid = page.Grid();
    // An exact match and not a lower bound: heading plus margin sets the width here, because the
    // texts on offer are no wider.
    EXPECT_EQ(grid.columnWidth(0),
              grid.horizontalHeader()->fontMetrics().horizontalAdvance("Record Form") + 20);

    Click(page, 2, 1);
    const QModelIndex cell = page.Model().IndexOf(2, 1);
    // The cast gives null both when no editor was opened and when it is another kind of widget, so
    // the next line stops the test before the pointer is used.
    auto *combo = qobject_cast<QComboBox *>(grid.indexWidget(cell));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->geometry(), grid.visualRect(cell));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "Keyboard");
    // Each entry carries its code as data. The chooser opens on the device's present code, not
    // simply on the first entry.
    EXPECT_EQ(combo->currentData().toInt(), RecordToCsv);

    combo->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it itself.
    emit combo->activated(2);
    QApplication::processEvents();

    EXPECT_EQ(Device(2).Measurement->Device->RecordFileType, RecordToKeystrokes);
    EXPECT_EQ(Device(1).Measurement->Device->RecordFileType, RecordToCsv);
    EXPECT_EQ(cell.data().toString(), "Keyboard");
    EXPECT_EQ(grid.indexWidget(cell), nullptr); // the chooser hid itself
}

// A page's own editor, here a spin box, for a custom column.
class SpinDelegate : public QStyledItemDelegate {
public:
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *spin = new QSpinBox(parent);
        // A QSpinBox stops at 99 by default and would cut the starting value of 120 down before
        // the user touched it.
        spin->setMaximum(0xFFFF);
        return spin;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QSpinBox *>(editor)->setValue(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Writes through the model with the edit role, which leads to the column's SetValue; the
        // delegate itself knows nothing of the device.
        model->setData(index, static_cast<QSpinBox *>(editor)->value(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // Without this the editor would not lie exactly over its cell, as the test expects.
        editor->setGeometry(option.rect);
    }
};

TEST_F(GridPageTest, ACustomColumnIsEditedWithThePagesOwnEditor)
{
    TGridColumn key;
    key.Heading = QStringLiteral("Record");
    key.Kind = TGridColumnKind::Custom;
    key.Show = [](const TDeviceInfo &d, const TGridContext &) {
        return QString::number(d.Display->Shortcut->Records);
    };
    // Show supplies the cell's text, Value what the editor starts with, and SetValue takes the
    // edited number back to the device.
    key.Value = [](const TDeviceInfo &d) { return QVariant(d.Display->Shortcut->Records); };
    key.SetValue = [](TDeviceInfo &d, const QVariant &value, const TGridContext &) {
        d.Display->Shortcut->Records = value.toInt();
        return TGridCommitResult::Stored;
    };
    TSettingsGridPage &page = MakePage(DefinitionWith({key}));
    SpinDelegate delegate;
    page.SetColumnDelegate(1, &delegate);

    Click(page, 2, 1);
    const QModelIndex cell = page.Model().IndexOf(2, 1);
    auto *spin = qobject_cast<QSpinBox *>(page.Grid().indexWidget(cell));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->geometry(), page.Grid().visualRect(cell));
    EXPECT_EQ(spin->value(), 120);
    spin->setValue(42);
    // Ends the edit without a key or a change of focus: the value still open in the spin box is
    // stored and the editor is taken off the cell.
    page.CommitPendingEdit();

    EXPECT_EQ(Device(2).Display->Shortcut->Records, 42);
    EXPECT_EQ(Device(1).Display->Shortcut->Records, 120);
    EXPECT_EQ(cell.data().toString(), "42");
    EXPECT_EQ(page.Grid().indexWidget(cell), nullptr);
}

TEST_F(GridPageTest, TheWheelMovesTheCurrentRowAndScrollsByOneRow)
{
    // Together with the three from the fixture this makes 30 rows, more than fit into a page 300
    // pixels high.
    AddDevices(27);
    TSettingsGridPage &page = MakePage(TToleranceSettingsPage::Definition(), QSize(900, 300));
    TSettingsGridView &grid = page.Grid();
    // Gives the wheel a defined start: the first device, which is row 0 of the view, becomes
    // current.
    Click(page, 1, TToleranceSettingsPage::ColEnable);
    const auto wheel = [&grid](int delta) {
        const QPointF at = grid.viewport()->rect().center();
        // 120 is one notch of an ordinary wheel in Qt's units; a negative number turns towards the
        // user and moves down.
        QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    };
    // The steps below expect scroll positions of 1 and more, which need a bar with room to move.
    ASSERT_TRUE(grid.verticalScrollBar()->maximum() > 2);

    // One notch moves both by one: the current row goes from 0 to 1 and the scroll bar from 0 to
    // 1, not by the usual several lines.
    wheel(-120);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 1);
    // Down and up again cancel out: row and scroll bar go from 1 to 2 and back to 1.
    wheel(-120);
    wheel(120);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 1);
    wheel(120);
    wheel(120); // at the top already
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace davro
