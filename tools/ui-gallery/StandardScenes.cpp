// The scenes that need no widget of the program: the standard controls in
// each style, and every picture at the sizes the program draws it.

#include "Scene.h"

#include "display/DisplayFonts.h"
#include "display/Pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace davro::gallery {

namespace {

// A form of the standard controls in their states: normal, default,
// pressed, checked, disabled, focused, a line of Japanese and Chinese, and a
// dialog's button row.
std::unique_ptr<QWidget> styleSample(const QSize &size)
{
    // The unique_ptr owns the form alone. The controls are created without a parent and pass to
    // the form, or to a box or tab inside it, once their layout or container is attached, so none
    // needs deleting here.
    auto form = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(form.get());

    auto *buttons = new QHBoxLayout();
    auto *normal = new QPushButton(QStringLiteral("Setting"));
    auto *byDefault = new QPushButton(QStringLiteral("OK"));
    byDefault->setDefault(true);
    auto *pressed = new QPushButton(QStringLiteral("Pressed"));
    // Draws the button as held down without a click, so the state stays until the picture is
    // taken.
    pressed->setDown(true);
    auto *checked = new QPushButton(QStringLiteral("Hold"));
    // Checkable has to come first, since Qt ignores setChecked on a button that is not checkable.
    checked->setCheckable(true);
    checked->setChecked(true);
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto *tool = new QToolButton();
    tool->setText(QStringLiteral("Tool"));
    for (QWidget *button :
         std::initializer_list<QWidget *>{normal, byDefault, pressed, checked, disabled, tool})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    auto *editors = new QGroupBox(QStringLiteral("Tolerance Setting Group"));
    auto *fields = new QFormLayout(editors);
    auto *focused = new QLineEdit(QStringLiteral("0.050"));
    fields->addRow(QStringLiteral("Upper (focus)"), focused);
    auto *placeholder = new QLineEdit();
    placeholder->setPlaceholderText(QStringLiteral("-0.050"));
    fields->addRow(QStringLiteral("Lower"), placeholder);
    auto *inactive = new QLineEdit(QStringLiteral("10.000"));
    inactive->setEnabled(false);
    fields->addRow(QStringLiteral("Disabled"), inactive);
    auto *combo = new QComboBox();
    combo->addItems({QStringLiteral("Excel"), QStringLiteral("CSV"), QStringLiteral("Keyboard")});
    fields->addRow(QStringLiteral("Recording Form"), combo);
    auto *spin = new QSpinBox();
    spin->setRange(1, 99);
    spin->setValue(3);
    fields->addRow(QStringLiteral("Count"), spin);
    layout->addWidget(editors);

    auto *choices = new QHBoxLayout();
    auto *on = new QCheckBox(QStringLiteral("Update automatically"));
    on->setChecked(true);
    choices->addWidget(on);
    choices->addWidget(new QCheckBox(QStringLiteral("Off")));
    auto *radio = new QRadioButton(QStringLiteral("Row"));
    radio->setChecked(true);
    choices->addWidget(radio);
    choices->addWidget(new QRadioButton(QStringLiteral("Col")));
    layout->addLayout(choices);

    auto *tabs = new QTabWidget();
    // The 4 rows and 3 columns have to agree with the rows array and the loop bounds below; the
    // table takes ownership of the items set into it.
    auto *table = new QTableWidget(4, 3);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Device"), QStringLiteral("Port"), QStringLiteral("Value")});
    const std::array<std::array<const char *, 3>, 4> rows{{{"Caliper", "COM3", "12.345"},
                                                           {"Micrometer", "COM4", "0.5000"},
                                                           {"Indicator", "HID", "-0.012"},
                                                           {"Level", "BLE", "RangeOver"}}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::fromLatin1(rows[row][column])));
    }
    // Shows the selection colours on the second row, Micrometer, next to unselected rows.
    table->selectRow(1);
    table->horizontalHeader()->setStretchLastSection(true);
    tabs->addTab(table, QStringLiteral("Application"));
    // An empty second page, there so that a tab that is not current is drawn too.
    tabs->addTab(new QWidget(), QStringLiteral("Display"));
    // Stretch 1 gives the tabs the height left over by the other rows, which have no stretch.
    layout->addWidget(tabs, 1);

    auto *bottom = new QHBoxLayout();
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    bottom->addWidget(slider, 1);
    auto *scroll = new QScrollBar(Qt::Horizontal);
    scroll->setValue(30);
    bottom->addWidget(scroll, 1);
    layout->addLayout(bottom);
    layout->addWidget(
        new QLabel(QStringLiteral("日本語 基準値 キーボード · 中文 测量显示 · English 1.5 / 1,5")));
    // A dialog's button row: the controls a layout sizes get the touch height.
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));

    // Focus comes after showAt, which leaves no control focused. The window is made active first,
    // because Qt gives a control keyboard focus only in the active window.
    showAt(*form, size);
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    focused->setFocus();
    return form;
}

// A cell has to hold the three boxes side by side: 4 + 16 + 10 + 44 + 10 + 70 = 154 of its 210
// pixels. In height, the tallest box ends at 4 + 56 = 60 and the caption starts at 64. A larger
// entry in kPictureSizes needs these numbers and those in paintCell changed together.
constexpr int kCellWidth = 210;
constexpr int kCellHeight = 96;
constexpr int kColumns = 3;
constexpr int kMargin = 8;
// The sizes the program draws pictures at: small icons, the header tiles,
// the command buttons.
const std::array<QSize, 3> kPictureSizes{{QSize(16, 16), QSize(44, 44), QSize(70, 56)}};

// Every picture at the three sizes, each inside a thin frame showing its
// box, with its name under it; a picture that does not render is crossed.
class PictureSheet : public QWidget {
public:
    PictureSheet(const QColor &background, const QColor &ink) : m_background(background), m_ink(ink)
    {
        m_names = TPictures::Names();
    }

    // Static, because the scene table needs the size before a sheet exists. Rows are rounded up: 7
    // pictures give (7 + 2) / 3 = 3 rows, so 3 * 210 + 16 = 646 by 3 * 96 + 16 = 304 pixels.
    static QSize sheetSize()
    {
        // At least one, so that an empty picture list still leaves a row of space for the "no
        // pictures" text.
        const auto count = static_cast<int>(std::max<qsizetype>(TPictures::Names().size(), 1));
        const int rows = (count + kColumns - 1) / kColumns;
        return {kColumns * kCellWidth + 2 * kMargin, rows * kCellHeight + 2 * kMargin};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        QFont font(TDisplayFonts::UiFace);
        font.setPixelSize(11);
        painter.setFont(font);
        if (m_names.isEmpty()) {
            painter.setPen(m_ink);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("no pictures"));
            return;
        }
        // Fills the grid row by row: picture 4 falls in column 1, row 1, with its cell at (8 +
        // 210, 8 + 96) = (218, 104). The column count is the one sheetSize uses, so the last row
        // still fits the sheet.
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            const int column = static_cast<int>(i % kColumns);
            const int row = static_cast<int>(i / kColumns);
            const QPoint cell(kMargin + column * kCellWidth, kMargin + row * kCellHeight);
            paintCell(painter, cell, m_names[i]);
        }
    }

private:
    void paintCell(QPainter &painter, const QPoint &cell, const QString &name) const
    {
        int left = cell.x() + 4;
        for (const QSize &box : kPictureSizes) {
            // Centres each box in a band 56 pixels high, the height of the tallest one: the 16
            // pixel box starts 4 + 20 = 24 below the cell's top, the 44 pixel box 4 + 6 = 10. A
            // taller size would make the offset negative and needs a higher band.
            const QRect frame(QPoint(left, cell.y() + 4 + (56 - box.height()) / 2), box);
            const QPixmap pixmap = TPictures::Pixmap(name, box);
            painter.setPen(QColor(128, 128, 128, 96));
            // A one pixel pen draws the right and bottom edges just beyond the rectangle, so
            // moving only the top left corner out by one puts the whole outline around the box and
            // covers none of the picture.
            painter.drawRect(frame.adjusted(-1, -1, 0, 0));
            if (pixmap.isNull()) {
                painter.setPen(Qt::red);
                painter.drawLine(frame.topLeft(), frame.bottomRight());
                painter.drawLine(frame.topRight(), frame.bottomLeft());
            } else {
                // The size is taken in logical pixels, since a pixmap with a device pixel ratio of
                // 2 is drawn at half its pixel size. A picture 40 wide in the 44 box is then moved
                // 2 to the right.
                const QSize fitted = pixmap.deviceIndependentSize().toSize();
                const QPoint at(frame.x() + (box.width() - fitted.width()) / 2,
                                frame.y() + (box.height() - fitted.height()) / 2);
                painter.drawPixmap(at, pixmap);
            }
            left += box.width() + 10;
        }
        painter.setPen(m_ink);
        const QRect caption(cell.x(), cell.y() + 64, kCellWidth - 4, kCellHeight - 68);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);
    }

    QColor m_background;
    QColor m_ink;
    QStringList m_names;
};

std::unique_ptr<QWidget> pictureSheet(const QSize &size, const QColor &background, const QColor &ink)
{
    auto sheet = std::make_unique<PictureSheet>(background, ink);
    showAt(*sheet, size);
    return sheet;
}

} // namespace

// Builds only the table; the widgets are made later, when a scene's build function is called with
// its size.
SceneTable standardScenes()
{
    SceneTable scenes;
    // The closing false is hasTexts: the sample's texts are fixed literals, so one language is
    // enough, while styled keeps its default of true to get a picture in every style.
    scenes.push_back(
        {QStringLiteral("style-sample"), QStringLiteral("controls"), QSize(640, 640), styleSample, false});
    const QSize sheet = PictureSheet::sheetSize();
    // Both flags are off, hasTexts and then styled: the sheet fills its own background and draws
    // names that are not translated. The light and dark sheets show whether a picture stands out
    // on either ground.
    scenes.push_back({QStringLiteral("pictures"), QStringLiteral("light"), sheet,
                      [](const QSize &size) { return pictureSheet(size, Qt::white, Qt::black); }, false,
                      false});
    scenes.push_back({QStringLiteral("pictures"), QStringLiteral("dark"), sheet,
                      [](const QSize &size) { return pictureSheet(size, QColor(32, 34, 38), Qt::white); },
                      false, false});
    return scenes;
}

} // namespace davro::gallery
