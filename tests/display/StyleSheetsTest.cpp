// The four visual styles: their names, the fallback for an unknown name, that
// every sheet parses, that the tablet styles give touch-sized controls, that
// each palette reads well, and that the displays which fix their own colours
// keep them under every style.
#include "display/StyleSheets.h"

#include "display/DisplayFonts.h"
#include "display/StoredColor.h"
#include "model/AppSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace davro {
namespace {

// The cast is unchecked and instance() gives null without an application, so a QApplication must
// already exist when a test first calls this.
QApplication &App()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// Collects the warnings about style sheets Qt gives while it lives ("Could
// not parse application stylesheet", "... stylesheet of object ...").
class WarningCapture {
public:
    // Empties the list left by an earlier capture before the handler goes in, so the lines read
    // later belong to this capture alone.
    WarningCapture()
    {
        Messages().clear();
        m_previous = qInstallMessageHandler(&WarningCapture::Handler);
    }
    // The message handler is one per process. Putting the previous one back here means captures
    // that overlap must end in the reverse order of their start.
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back a second time, perhaps while another capture is
    // running.
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    QStringList Lines() const { return Messages(); }

private:
    // Static because Qt takes a plain function pointer, which cannot carry an object. Nothing is
    // passed on to the previous handler, so messages that do not match are dropped while a capture
    // lives.
    static void Handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg
            && message.contains(QStringLiteral("stylesheet"), Qt::CaseInsensitive))
            Messages().append(message);
    }
    // One list for all captures, since the static handler has no object to write to. It outlives
    // each capture and is emptied when the next one starts.
    static QStringList &Messages()
    {
        static QStringList messages;
        return messages;
    }

    QtMessageHandler m_previous = nullptr;
};

// One of each standard control the sheets shape, laid out as a form.
std::unique_ptr<QWidget> StandardControls()
{
    auto form = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(form.get());
    auto *button = new QPushButton(QStringLiteral("Setting"));
    auto *checkable = new QPushButton(QStringLiteral("Hold"));
    // A checked button brings in the rules for the pressed-in state, which the plain button beside
    // it does not reach.
    checkable->setCheckable(true);
    checkable->setChecked(true);
    auto *tool = new QToolButton();
    tool->setText(QStringLiteral("Tool"));
    auto *edit = new QLineEdit(QStringLiteral("0.050"));
    auto *combo = new QComboBox();
    combo->addItems({QStringLiteral("Excel"), QStringLiteral("CSV"), QStringLiteral("Keyboard")});
    auto *spin = new QSpinBox();
    auto *check = new QCheckBox(QStringLiteral("Update automatically"));
    auto *radio = new QRadioButton(QStringLiteral("Radio"));
    auto *group = new QGroupBox(QStringLiteral("Recording Form"));
    (new QHBoxLayout(group))->addWidget(new QLabel(QStringLiteral("Lower")));
    auto *tabs = new QTabWidget();
    tabs->addTab(new QWidget(), QStringLiteral("Application"));
    auto *table = new QTableWidget(3, 2);
    auto *scroll = new QScrollBar(Qt::Vertical);
    // The layout already sits on the form, so adding a control makes the form its parent. Deleting
    // the form then frees them all. The list type is spelled out because pointers to different
    // classes give no common type to deduce.
    for (QWidget *control : std::initializer_list<QWidget *>{button, checkable, tool, edit, combo, spin,
                                                             check, radio, group, tabs, table, scroll})
        layout->addWidget(control);
    return form;
}

// Makes the style resolve its rules for the widget and everything below it now instead of at some
// later event. findChildren goes down all levels, so inner parts such as the line edit within a
// spin box are covered too.
void Polish(QWidget &widget)
{
    widget.ensurePolished();
    for (QWidget *child : widget.findChildren<QWidget *>())
        child->ensurePolished();
}

class StyleSheetsTest : public ::testing::Test {
protected:
    // Runs once for each suite, the derived ones included, so Install is called several times in
    // one process. If it fails, its error text is printed.
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }
    // Sheet and palette belong to the application and outlive a test. Going back to Classic keeps
    // one test's style from leaking into the next.
    void TearDown() override { TStyleSheets::Apply(App(), TStyleSheets::Classic); }
};

// Comparing whole lists checks the order as well as the spelling. Settings hold a style by its
// name, so after a renaming here the old name would resolve to the default.
TEST_F(StyleSheetsTest, OffersTheFourStylesInOrderWithTheStoredDefaultFirst)
{
    EXPECT_EQ(TStyleSheets::Names(),
              QStringList({QStringLiteral("Tablet Light"), QStringLiteral("Tablet Dark"),
                           QStringLiteral("Classic"), QStringLiteral("High Contrast")}));
    EXPECT_EQ(TStyleSheets::DefaultName(), QStringLiteral("Tablet Light"));
    // A fresh settings object names the same default.
    EXPECT_EQ(TAppSettings().Style, TStyleSheets::DefaultName());
}

TEST_F(StyleSheetsTest, ResolvesKnownNamesToTheirStoredSpellingAndEverythingElseToTheDefault)
{
    // Case is ignored, but the answer has the listed spelling: "high contrast" gives "High
    // Contrast". A matching first word is not enough, as the damaged "Tablet" name shows, which
    // falls back to Tablet Light.
    const struct {
        QString given;
        QString resolved;
        bool known;
    } cases[] = {
        {QStringLiteral("Tablet Dark"), QStringLiteral("Tablet Dark"), true},
        {QStringLiteral("high contrast"), QStringLiteral("High Contrast"), true},
        {QStringLiteral("CLASSIC"), QStringLiteral("Classic"), true},
        {QStringLiteral("Windows10"), QStringLiteral("Tablet Light"), false},
        {QStringLiteral("Tablet \uFFFD"), QStringLiteral("Tablet Light"), false},
        {QString(), QStringLiteral("Tablet Light"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TStyleSheets::Resolve(c.given), c.resolved) << c.given.toStdString();
        EXPECT_EQ(TStyleSheets::Has(c.given), c.known) << c.given.toStdString();
    }
}

TEST_F(StyleSheetsTest, AnUnknownNameAppliesTheDefaultStyleAndSaysSo)
{
    // Has to exist before Apply runs, or the message about the unknown name would go by unseen.
    const test::TraceCapture trace;
    EXPECT_EQ(TStyleSheets::Apply(App(), QStringLiteral("Windows10")), QStringLiteral("Tablet Light"));
    EXPECT_EQ(App().styleSheet(), TStyleSheets::Sheet(TStyleSheets::TabletLight));
    // The comparison above would also hold if both sheets were empty, so this makes sure that a
    // real sheet was applied.
    EXPECT_FALSE(App().styleSheet().isEmpty());
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] Unknown style >>> Windows10, using Tablet Light")))
        << trace.Lines().join(u'\n').toStdString();
}

TEST_F(StyleSheetsTest, ClassicHasNoSheetAndTheOthersHaveTheirOwn)
{
    EXPECT_TRUE(TStyleSheets::Sheet(TStyleSheets::Classic).isEmpty());
    QStringList sheets;
    for (const QString &name : TStyleSheets::Names()) {
        if (name != TStyleSheets::Classic)
            sheets << TStyleSheets::Sheet(name);
    }
    for (const QString &sheet : sheets)
        EXPECT_TRUE(sheet.contains(QStringLiteral("QPushButton"))) << sheet.left(80).toStdString();
    // Four names less Classic leave three sheets. Two styles sharing one sheet would collapse here
    // and give a size of 2.
    sheets.removeDuplicates();
    EXPECT_EQ(sheets.size(), 3);
}

TEST_F(StyleSheetsTest, SwitchingBackToClassicDropsTheSheetAndTheDarkPalette)
{
    // Starts from the dark style so that the switch has both a sheet and a palette to undo.
    TStyleSheets::Apply(App(), TStyleSheets::TabletDark);
    // Lightness runs from 0 to 255. Dark means below 64 here and light above 192 further down, so
    // a dark palette left behind cannot pass the second check.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 64);
    EXPECT_EQ(TStyleSheets::Apply(App(), TStyleSheets::Classic), TStyleSheets::Classic);
    EXPECT_TRUE(App().styleSheet().isEmpty());
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 192);
}

// Parameterised cases are named after their style: "Tablet_Dark".
struct StyleName {
    // GoogleTest takes only letters, digits and underscores in a case name, so the space in a
    // style's name has to go. The results must still differ from each other, as duplicate names
    // are refused.
    std::string operator()(const ::testing::TestParamInfo<QString> &style) const
    {
        return test::NameFromText(style.param);
    }
};

class EveryStyleTest : public StyleSheetsTest, public ::testing::WithParamInterface<QString> {};

TEST_P(EveryStyleTest, ItsSheetParsesOnEveryStandardControl)
{
    // Declared first so that it is listening when Apply sets the sheet, and still listening while
    // the controls are polished and drawn.
    const WarningCapture warnings;
    EXPECT_EQ(TStyleSheets::Apply(App(), GetParam()), GetParam());
    const auto form = StandardControls();
    form->resize(480, 900);
    // Showing, polishing and grabbing take the controls through layout and painting, so complaints
    // that Qt raises only once a rule is used are caught as well.
    form->show();
    Polish(*form);
    (void)form->grab();
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(u'\n').toStdString();
}

// The styles come from Names(), so a style added there gets every case of this suite without a
// change here, including the tests defined further down.
INSTANTIATE_TEST_SUITE_P(Styles, EveryStyleTest, ::testing::ValuesIn(TStyleSheets::Names().toVector()),
                         StyleName());

// The styles of our own design (the classic one is the platform's look).
class DesignedStyleTest : public StyleSheetsTest, public ::testing::WithParamInterface<QString> {};

// WCAG contrast ratio of two colours.
double Contrast(const QColor &a, const QColor &b)
{
    // Undoes the gamma curve of each channel, then weighs the channels by how bright they look,
    // green the most. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The added 0.05 keeps black from causing a division by zero and sets the top of the scale:
    // white on black is 1.05 / 0.05 = 21.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // Lighter over darker, so the order of the arguments does not matter and two equal colours
    // give 1.
    return std::max(la, lb) / std::min(la, lb);
}

TEST_P(DesignedStyleTest, ItsPaletteKeepsTextReadable)
{
    const QPalette palette = TStyleSheets::Palette(GetParam());
    // WCAG asks 4.5 for normal text and 7 at its enhanced level. As a measure, the grey (119, 119,
    // 119) on white has a luminance of about 0.184, so 1.05 / 0.234 gives 4.48 and just fails.
    const double least = GetParam() == TStyleSheets::HighContrast ? 7.0 : 4.5;
    const struct {
        const char *pair;
        QPalette::ColorRole text, background;
    } pairs[] = {
        {"window", QPalette::WindowText, QPalette::Window},
        {"base", QPalette::Text, QPalette::Base},
        {"button", QPalette::ButtonText, QPalette::Button},
        {"selection", QPalette::HighlightedText, QPalette::Highlight},
        {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto &p : pairs)
        EXPECT_GE(Contrast(palette.color(p.text), palette.color(p.background)), least) << p.pair;
}

// Where a layout sizes the controls (a dialog's button row, tabs) they get a
// touchable height, and the text is large enough to read from a metre away.
TEST_P(DesignedStyleTest, GivesLaidOutControlsATouchableHeightAndReadableText)
{
    TStyleSheets::Apply(App(), GetParam());
    // pixelSize() is -1 for a font sized in points, so this also demands that the style sets its
    // font in pixels.
    EXPECT_GE(QApplication::font().pixelSize(), 14);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *tabs = new QTabWidget();
    tabs->addTab(new QWidget(), QStringLiteral("Application"));
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // The heights read below are the ones the layout hands out, and it does so when the form is
    // shown.
    form.show();
    Polish(form);
    for (QAbstractButton *button : buttons->buttons())
        EXPECT_GE(button->height(), 32) << button->text().toStdString();
    EXPECT_GE(tabs->tabBar()->height(), 32);
}

// Frames place many controls at fixed pixels: category headers 24 pixels
// high, editors over 30-pixel grid rows. The text of a control must fit
// there, so what a control asks for stays within those heights.
TEST_P(DesignedStyleTest, KeepsControlsWithinTheFixedRowsOfTheFrames)
{
    TStyleSheets::Apply(App(), GetParam());
    const auto form = StandardControls();
    form->show();
    Polish(*form);
    // The size hint is what a control asks for by itself, while its height here could have been
    // stretched by the layout. findChild prefers a direct child, so the form's own tool button is
    // measured and not one inside the tab bar.
    for (QWidget *control :
         std::initializer_list<QWidget *>{form->findChild<QPushButton *>(), form->findChild<QToolButton *>()})
        EXPECT_LE(control->sizeHint().height(), 24) << control->metaObject()->className();
    // For the same reason the form's own line edit is found here, not the one within the spin box.
    for (QWidget *control : std::initializer_list<QWidget *>{
             form->findChild<QLineEdit *>(), form->findChild<QComboBox *>(), form->findChild<QSpinBox *>()})
        EXPECT_LE(control->sizeHint().height(), 30) << control->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(Styles, DesignedStyleTest,
                         ::testing::Values(TStyleSheets::TabletLight, TStyleSheets::TabletDark,
                                           TStyleSheets::HighContrast),
                         StyleName());

// The dark and the high-contrast sheet draw the box of an unchecked check
// box or radio button themselves: its frame must stand out from the window
// (3:1, as for any control's outline), or the choice cannot be seen.
class IndicatorStyleTest : public StyleSheetsTest, public ::testing::WithParamInterface<QString> {};

TEST_P(IndicatorStyleTest, UncheckedIndicatorsStandOutFromTheWindow)
{
    TStyleSheets::Apply(App(), GetParam());
    QWidget form;
    auto *layout = new QHBoxLayout(&form);
    // Neither control has a text: the letters of a caption would contrast with the window and hide
    // a faint frame.
    auto *check = new QCheckBox();
    auto *radio = new QRadioButton();
    layout->addWidget(check);
    layout->addWidget(radio);
    form.show();
    Polish(form);
    const QColor window = form.palette().color(QPalette::Window);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{check, radio}) {
        // A checked control also draws its mark, which could supply the contrast that the frame
        // lacks.
        ASSERT_FALSE(button->isChecked());
        const QImage image = button->grab().toImage();
        // 1.0 is the ratio of two equal colours, so an indicator that cannot be seen at all stays
        // at 1 and fails. One pixel at 3 or more is enough to pass.
        double strongest = 1.0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                strongest = std::max(strongest, Contrast(image.pixelColor(x, y), window));
        EXPECT_GE(strongest, 3.0) << button->metaObject()->className();
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, IndicatorStyleTest,
                         ::testing::Values(TStyleSheets::TabletDark, TStyleSheets::HighContrast), StyleName());

// Frames that place their controls at given pixels (the tolerance input
// strip, the editors laid over the settings grid's 30-pixel rows) keep those
// sizes: a sheet may pad a control, never force a minimum size on it.
TEST_P(EveryStyleTest, LeavesControlsPlacedAtGivenPixelsTheirSize)
{
    TStyleSheets::Apply(App(), GetParam());
    QWidget frame;
    const QRect slot(10, 10, 74, 28);
    // The controls are children of the frame but in no layout, so nothing except setGeometry and
    // their own size limits decides their size.
    QList<QWidget *> controls = {new QLineEdit(QStringLiteral("10.000"), &frame), new QComboBox(&frame),
                                 new QPushButton(QStringLiteral("Setting"), &frame),
                                 new QCheckBox(QStringLiteral("On"), &frame), new QSpinBox(&frame)};
    for (QWidget *control : controls)
        control->setGeometry(slot);
    frame.resize(200, 60);
    frame.show();
    Polish(frame);
    // Placed again now that the sheet's rules are resolved. setGeometry respects a minimum size: a
    // sheet forcing a height of 32 would turn the 28 of the slot into 32, and the comparison below
    // would fail.
    for (QWidget *control : controls)
        control->setGeometry(slot);
    for (QWidget *control : controls) {
        EXPECT_EQ(control->geometry(), slot) << control->metaObject()->className();
        EXPECT_LE(control->minimumHeight(), slot.height()) << control->metaObject()->className();
    }
}

// Stand-ins for the displays that fix their colours whatever the style: a
// value frame (black, lime labels) with an inner frame, a device tile in
// its device colour and the grey-brown header name and its editor. They set
// their colours through their palette, as the real ones do.
struct FixedColourWidgets {
    // Owns the whole tree. The other members point into it and hold only while root lives; moving
    // the struct moves the ownership, not the widgets, so they stay valid.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QWidget *valueFrame = nullptr;
    QWidget *innerFrame = nullptr;
    QLabel *limeLabel = nullptr;
    QWidget *tile = nullptr;
    QLabel *headerName = nullptr;
    QLineEdit *nameEdit = nullptr;
};

void FixColours(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    // Starting from the widget's own palette changes the one role and leaves the rest. setColor
    // without a group covers active, inactive and disabled alike, so it does not matter whether
    // the test's window has the focus.
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

const QColor kDeviceColour = ColorFromStored(0x000080FF); // orange
const QColor kGreyBrown(92, 92, 94);

FixedColourWidgets MakeFixedColourWidgets()
{
    FixedColourWidgets w;
    auto *layout = new QVBoxLayout(w.root.get());
    w.valueFrame = new QWidget();
    // A sheet can address a widget by its object name, so a rule aimed at one of these names would
    // take effect here too.
    w.valueFrame->setObjectName(QStringLiteral("TMeasureValueFrme"));
    // A plain QWidget does not paint its palette's window colour unless this is on.
    w.valueFrame->setAutoFillBackground(true);
    FixColours(*w.valueFrame, QPalette::Window, Qt::black);
    w.valueFrame->setMinimumSize(300, 160);
    auto *inner = new QVBoxLayout(w.valueFrame);
    w.innerFrame = new QWidget();
    w.innerFrame->setObjectName(QStringLiteral("TMeasureValueTopFrme"));
    w.innerFrame->setAutoFillBackground(true);
    FixColours(*w.innerFrame, QPalette::Window, Qt::black);
    w.innerFrame->setMinimumHeight(60);
    w.limeLabel = new QLabel(QStringLiteral("MAX  REF"), w.innerFrame);
    w.limeLabel->setObjectName(QStringLiteral("ModeLabel"));
    QFont labelFont(TDisplayFonts::UiFace);
    labelFont.setPixelSize(29);
    // Large bold strokes are broad enough to show the pure colour in their middle, which smoothed
    // edges would blend with the background.
    labelFont.setBold(true);
    w.limeLabel->setFont(labelFont);
    FixColours(*w.limeLabel, QPalette::WindowText, LimeColor());
    (new QHBoxLayout(w.innerFrame))->addWidget(w.limeLabel);
    inner->addWidget(w.innerFrame);
    // Pushes the inner frame to the top and leaves bare value frame beneath it, where the test
    // reads a pixel.
    inner->addStretch();
    layout->addWidget(w.valueFrame);

    w.tile = new QWidget();
    w.tile->setObjectName(QStringLiteral("MeasurePanel"));
    w.tile->setAutoFillBackground(true);
    w.tile->setFixedSize(44, 44);
    FixColours(*w.tile, QPalette::Window, kDeviceColour);
    layout->addWidget(w.tile);

    w.headerName = new QLabel(QStringLiteral("Caliper 01"));
    w.headerName->setObjectName(QStringLiteral("MeasureName"));
    QFont nameFont(TDisplayFonts::UiFace);
    nameFont.setPixelSize(21);
    nameFont.setBold(true);
    w.headerName->setFont(nameFont);
    FixColours(*w.headerName, QPalette::WindowText, kGreyBrown);
    layout->addWidget(w.headerName);

    // The name's editor shows its text in the same grey-brown.
    w.nameEdit = new QLineEdit(QStringLiteral("Caliper 01"));
    w.nameEdit->setObjectName(QStringLiteral("EditMesureName"));
    w.nameEdit->setFont(nameFont);
    // A line edit draws its text in the Text role, whereas the labels above use WindowText.
    FixColours(*w.nameEdit, QPalette::Text, kGreyBrown);
    layout->addWidget(w.nameEdit);
    return w;
}

// Whether any pixel of the image is close to the colour.
bool Shows(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel must lie less than 24 from the wanted one. For the grey-brown (92, 92,
            // 94) that admits red and green from 69 to 115 and blue from 71 to 117.
            if (std::abs(pixel.red() - color.red()) < 24 && std::abs(pixel.green() - color.green()) < 24
                && std::abs(pixel.blue() - color.blue()) < 24)
                return true;
        }
    }
    return false;
}

TEST_P(EveryStyleTest, LeavesTheColoursTheDisplaysFixThemselves)
{
    // Applied before the widgets are built, so their own colours are set on top of the style's
    // palette.
    TStyleSheets::Apply(App(), GetParam());
    const FixedColourWidgets w = MakeFixedColourWidgets();
    w.root->resize(360, 320);
    w.root->show();
    Polish(*w.root);

    const QImage frame = w.valueFrame->grab().toImage();
    // Read close to the edges, clear of the label, so these pixels are plain background and can be
    // compared exactly.
    EXPECT_EQ(frame.pixelColor(3, frame.height() - 3).name(), QStringLiteral("#000000"));
    EXPECT_EQ(frame.pixelColor(frame.width() - 3, frame.height() / 2).name(), QStringLiteral("#000000"));
    const QImage top = w.innerFrame->grab().toImage();
    EXPECT_EQ(top.pixelColor(top.width() - 2, 2).name(), QStringLiteral("#000000"));
    // Text is drawn with smoothed edges and its position depends on the font, so any pixel near
    // the colour counts instead of one exact spot.
    EXPECT_TRUE(Shows(w.limeLabel->grab().toImage(), LimeColor()));

    const QImage tile = w.tile->grab().toImage();
    // The tile is one solid area, so its centre must match exactly. name() compares red, green and
    // blue and leaves out alpha.
    EXPECT_EQ(tile.pixelColor(tile.width() / 2, tile.height() / 2).name(), kDeviceColour.name());
    EXPECT_TRUE(Shows(w.headerName->grab().toImage(), kGreyBrown));
    EXPECT_TRUE(Shows(w.nameEdit->grab().toImage(), kGreyBrown));
}

} // namespace
} // namespace davro
