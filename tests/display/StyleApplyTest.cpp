// Applying the style already in force changes nothing, so no widget is
// styled again; any other style, or the same one after something else has
// changed the look, is applied in full.
#include "display/StyleSheets.h"

#include "display/DisplayFonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "QtPrinters.h"

#include <ostream>
#include <set>

namespace davro {
namespace {

// The cast is unchecked, so a QApplication, not a mere QCoreApplication, must exist before a test
// calls this.
QApplication &App()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// Counts the events by which a widget learns that the look changed.
class RestyleCounter : public QObject {
public:
    // Counting starts here, so whatever the widget received earlier is left out. Qt drops the
    // filter by itself when either object is destroyed.
    explicit RestyleCounter(QWidget &widget) { widget.installEventFilter(this); }

    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        static const std::set<QEvent::Type> kRestyles = {QEvent::StyleChange, QEvent::PaletteChange,
                                                         QEvent::FontChange, QEvent::ApplicationPaletteChange,
                                                         QEvent::ApplicationFontChange};
        if (kRestyles.count(event->type()))
            ++m_count;
        // The base class returns false, so the event still reaches the widget and the counting
        // does not alter what it measures.
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// A small shown form with a control the sheets shape.
struct ShownForm {
    ShownForm()
    {
        auto *layout = new QVBoxLayout(&form);
        // Created without a parent; the layout hands it to the form, which deletes it.
        button = new QPushButton(QStringLiteral("Setting"));
        layout->addWidget(button);
        layout->addWidget(new QLineEdit(QStringLiteral("0.050")));
        form.show();
        // Makes the button take on its style now. Otherwise the first polish could happen after a
        // counter is attached and be mistaken for a restyle.
        button->ensurePolished();
    }

    QWidget form;
    QPushButton *button = nullptr;
};

class StyleApplyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(TDisplayFonts::Install(&error)) << error.toStdString();
    }
};

// Parameterised cases are named after their style: "Tablet_Dark".
struct StyleName {
    std::string operator()(const ::testing::TestParamInfo<QString> &style) const
    {
        return test::NameFromText(style.param);
    }
};

class EveryStyleApplyTest : public StyleApplyTest, public ::testing::WithParamInterface<QString> {};

TEST_P(EveryStyleApplyTest, ApplyingTheStyleInForceAgainRestylesNothing)
{
    // The style has to be in force before the form is built, so that the counter sees nothing but
    // the effect of the repeated calls below.
    ASSERT_EQ(TStyleSheets::Apply(App(), GetParam()), GetParam());
    ShownForm shown;
    const RestyleCounter counter(*shown.button);

    EXPECT_EQ(TStyleSheets::Apply(App(), GetParam()), GetParam());
    // The name is matched without regard to case and comes back in its stored spelling, so this
    // too must count as the style in force.
    EXPECT_EQ(TStyleSheets::Apply(App(), GetParam().toUpper()), GetParam());
    // Delivers events still waiting in the queue; a restyle posted for later would otherwise
    // escape the count.
    QCoreApplication::processEvents();

    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(App().styleSheet(), TStyleSheets::Sheet(GetParam()));
}

TEST_P(EveryStyleApplyTest, SwitchingToItFromAnotherStyleRestylesTheWidgets)
{
    // The starting style must differ from the one under test, or nothing would change: TabletLight
    // is used for TabletDark, and TabletDark for the rest.
    const QString other =
        GetParam() == TStyleSheets::TabletDark ? TStyleSheets::TabletLight : TStyleSheets::TabletDark;
    TStyleSheets::Apply(App(), other);
    ShownForm shown;
    const RestyleCounter counter(*shown.button);

    EXPECT_EQ(TStyleSheets::Apply(App(), GetParam()), GetParam());
    QCoreApplication::processEvents();

    // One switch can send several of the counted events, for instance for style, palette and font,
    // so the exact number is left open.
    EXPECT_GT(counter.Count(), 0);
    EXPECT_EQ(App().styleSheet(), TStyleSheets::Sheet(GetParam()));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              TStyleSheets::Palette(GetParam()).color(QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryStyleApplyTest, ::testing::ValuesIn(TStyleSheets::Names().toVector()),
                         StyleName());

TEST_F(StyleApplyTest, AnUnknownNameWhileTheDefaultIsInForceRestylesNothing)
{
    TStyleSheets::Apply(App(), TStyleSheets::DefaultName());
    ShownForm shown;
    const RestyleCounter counter(*shown.button);

    // The unknown name falls back to the default. As the default is already applied, the fallback
    // must be recognised as no change.
    EXPECT_EQ(TStyleSheets::Apply(App(), QStringLiteral("Windows10")), TStyleSheets::DefaultName());
    QCoreApplication::processEvents();

    EXPECT_EQ(counter.Count(), 0);
}

// Something other than Apply changed part of the look since the style was
// applied; applying the same style again brings all of it back.
struct OutsideChangeCase {
    const char *name;
    // A reference, so the object it names must outlive the test cases. The text is read when the
    // test runs, not when the table is built.
    const QString &style;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the application's global state.
    void (*change)();
};

void PrintTo(const OutsideChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class OutsideChangeTest : public StyleApplyTest, public ::testing::WithParamInterface<OutsideChangeCase> {};

TEST_P(OutsideChangeTest, ApplyingTheSameStyleAgainRestoresIt)
{
    const QString &style = GetParam().style;
    TStyleSheets::Apply(App(), style);
    GetParam().change();

    EXPECT_EQ(TStyleSheets::Apply(App(), style), style);

    // Sheet, palette and font are compared in each case, whichever part was changed, so a repair
    // that brings back one part and loses another is noticed.
    EXPECT_EQ(App().styleSheet(), TStyleSheets::Sheet(style));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              TStyleSheets::Palette(style).color(QPalette::Window));
    EXPECT_EQ(QApplication::font().pixelSize(), TStyleSheets::Font(style).pixelSize());
    // Under a sheet the application's style object is the sheet's own.
    if (App().styleSheet().isEmpty()) {
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }
}

// Takes the first style on this platform other than Fusion. If there is none, it records a
// failure, since the test would otherwise pass without any change having been made.
void SetOtherBaseStyle()
{
    for (const QString &key : QStyleFactory::keys()) {
        if (key.compare(QStringLiteral("Fusion"), Qt::CaseInsensitive) != 0) {
            QApplication::setStyle(key);
            return;
        }
    }
    ADD_FAILURE() << "no style but Fusion";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutsideChangeTest,
    ::testing::Values(
        OutsideChangeCase{"SheetCleared", TStyleSheets::TabletDark, [] { App().setStyleSheet(QString()); }},
        OutsideChangeCase{"SheetReplaced", TStyleSheets::TabletDark,
                          [] { App().setStyleSheet(QStringLiteral("QPushButton { color: red; }")); }},
        OutsideChangeCase{"SheetAdded", TStyleSheets::Classic,
                          [] { App().setStyleSheet(QStringLiteral("QPushButton { color: red; }")); }},
        OutsideChangeCase{"PaletteReplaced", TStyleSheets::TabletDark,
                          [] { QApplication::setPalette(QPalette(QColor(Qt::yellow))); }},
        OutsideChangeCase{"FontReplaced", TStyleSheets::HighContrast,
                          [] {
                              // Starts from the current font so that the pixel size alone differs.
                              // The 31 must not be the size the style itself uses, or there would
                              // be nothing to restore.
                              QFont font = QApplication::font();
                              font.setPixelSize(31);
                              QApplication::setFont(font);
                          }},
        OutsideChangeCase{"BaseStyleReplaced", TStyleSheets::Classic, &SetOtherBaseStyle}),
    test::CaseName());

} // namespace
} // namespace davro
