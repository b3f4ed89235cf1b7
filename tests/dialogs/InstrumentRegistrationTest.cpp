// Adding and deleting instruments in the settings dialog, as the user does
// it with the instrument page's buttons: the 99-device limit, the product
// selection and what it gave, the connection help offered for the new
// product (and taking input over the modal settings dialog), and the
// deletion that asks first and removes exactly the device of the row.

#include "dialogs/InstrumentRegistration.h"
#include "dialogs/ConnectHelp.h"
#include "dialogs/InstrumentSettingsPage.h"
#include "dialogs/ProductSelectFrm.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "display/DisplayFonts.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"

#include "CaseName.h"
#include "GridCellPrinter.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace davro {
namespace {

using TP = TInstrumentSettingsPage;
using test::RecordingMsgBox;
using test::TraceCapture;

// Ids in the product list, to be turned into products with GetProductInfo(); they cover the
// serial, ANT and BLE connections the tests tell apart.
constexpr int kSerialCaliper = 5;
constexpr int kAntCaliper = 25;
constexpr int kAntMicrometer = 26;
constexpr int kBleCaliper = 34;

// Runs the real settings form with its three outside calls replaced: the source of the settings,
// the product selection and the connection help. Tests fill m_live and m_choice, act on the form,
// and then compare its working copy with m_live and the recorded calls.
class InstrumentRegistrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    InstrumentRegistrationTest()
    {
        // The form gets a clone of the live settings, so whatever it adds or deletes leaves m_live
        // as it was. Devices must be in m_live before Show() to be seen.
        m_form.GetAppSettingsFromMain = [this](TAppSettings &target) { target.Assign(*m_live->Clone()); };
        m_form.ShowProductSelectFrm = [this] {
            // Returns at once with whatever m_choice holds at the time of the call, so a test may
            // set it after Show().
            ++m_selectionShown;
            return m_choice;
        };
        m_form.ShowConnectHelp = [this](int series, int comType) { m_helpOffered.append({series, comType}); };
    }

    // Hidden while all members still live: m_choice and m_helpOffered, which the callbacks use,
    // are declared after the form and so are destroyed before it.
    ~InstrumentRegistrationTest() override { m_form.hide(); }

    void AddLive(int productId, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_live->CreateDeviceInfo(*m_live->ProductInfoList->GetProductInfo(productId));
    }

    void Show()
    {
        m_form.show();
        // Lets the work queued by showing the form run before the test goes on.
        QApplication::processEvents();
    }

    ProductInfoPtr Product(int productId) const { return m_catalogue.GetProductInfo(productId); }

    TSettingsGridPage &Page(int gridId) { return m_form.GridPage(gridId); }
    QPushButton &Button(const char *name) { return *Page(GridDevice).Button(QString::fromLatin1(name)); }

    // Clicks the fixed name column, which is the grid's vertical header, to select a device. Rows
    // count from 1 and header sections from 0, so row 2 is section 1.
    void ClickName(int gridId, int row)
    {
        // The page has to be in front first, so that its header is laid out and can take the
        // click.
        m_form.SetActivePage(TSettingFrm::PageOfGrid(gridId));
        QApplication::processEvents();
        QHeaderView *names = Page(gridId).Grid().verticalHeader();
        // The vertical middle of the section: one that starts at 40 and is 20 high is hit at 50.
        const QPoint at(10, names->sectionViewportPosition(row - 1) + names->sectionSize(row - 1) / 2);
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // Ids in the order of the form's working copy, which shows both what was removed and that the
    // others kept their ids.
    QList<int> CopiedIds() const
    {
        QList<int> ids;
        for (const TDeviceInfoPtr &device : m_form.WorkingCopy()->Devices())
            ids.append(device->DeviceId);
        return ids;
    }

    const TProductInfoList m_catalogue; // as the product selection's own
    std::shared_ptr<TAppSettings> m_live = std::make_shared<TAppSettings>();
    // Must stay before m_form, which is constructed with it and destroyed before it.
    RecordingMsgBox m_msgBox;
    TSettingFrm m_form{m_msgBox};
    TProductChoice m_choice;
    int m_selectionShown = 0;
    QList<QPair<int, int>> m_helpOffered;
};

// ---------------------------------------------------------------------------
// Adding

TEST_F(InstrumentRegistrationTest, NinetyNineDevicesOnlyShowTheRegistrationError)
{
    AddLive(kSerialCaliper, 99);
    // A valid product is ready to be chosen, so the limit alone can be what prevents the hundredth
    // device.
    m_choice = {true, Product(kSerialCaliper)};
    Show();
    // Started after Show(), so it holds only the traces of the click.
    const TraceCapture traces;

    QTest::mouseClick(&Button(TP::kAddButton), Qt::LeftButton);

    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text,
              "Unable to register because the maximum number of registered measurement "
              "devices has been reached.");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Registration Error");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgError);
    // The limit is checked before the selection opens, so the user does not choose in vain.
    EXPECT_EQ(m_selectionShown, 0);
    EXPECT_EQ(m_form.WorkingCopy()->Devices().size(), 99u);
    EXPECT_TRUE(traces.Contains("[DBG] AddDeviceButtonClick DeviceInfoList is max or over"));
}

TEST_F(InstrumentRegistrationTest, AChosenProductBecomesADeviceInEveryGrid)
{
    AddLive(kSerialCaliper);
    Show();
    ClickName(GridTolerance, 1);
    // The button must be enabled now, or finding it disabled after the addition would prove
    // nothing.
    ASSERT_TRUE(Page(GridTolerance).DefaultButton().isEnabled());
    m_choice = {true, Product(kAntMicrometer)};
    const TraceCapture traces;

    QTest::mouseClick(&Button(TP::kAddButton), Qt::LeftButton);

    EXPECT_EQ(m_selectionShown, 1);
    EXPECT_TRUE(m_msgBox.Calls.empty());
    // The new device takes the next free id and goes to the end of the list.
    ASSERT_EQ(CopiedIds(), (QList<int>{1, 2}));
    EXPECT_EQ(m_form.WorkingCopy()->Devices()[1]->ProductId, kAntMicrometer);
    EXPECT_TRUE(m_live->Devices().size() == 1) << "the live settings wait for OK";
    // The device was added on the instrument page, but every page lists the same devices and so
    // has to be filled again.
    for (int gridId = 0; gridId < kSettingsGridCount; ++gridId)
        EXPECT_EQ(Page(gridId).Model().rowCount(), 2) << "grid " << gridId;
    EXPECT_EQ(Page(GridDevice).Model().IndexOf(2, TP::ColModel).data().toString(),
              Product(kAntMicrometer)->Name);
    // Every remembered cell is forgotten.
    EXPECT_FALSE(Page(GridTolerance).GridInfo().OldSelectCell.IsSet());
    EXPECT_FALSE(Page(GridTolerance).DefaultButton().isEnabled());
    EXPECT_TRUE(traces.Contains(
        QStringLiteral("[DBG] select product id = 26 product name = %1").arg(Product(kAntMicrometer)->Name)));
    // ANT micrometer: series 1, connection method 4.
    EXPECT_EQ(m_helpOffered, (QList<QPair<int, int>>{{SeriesMicrometer, CommAnt}}));
}

TEST_F(InstrumentRegistrationTest, TheConnectionHelpIsOfferedOnlyWhenSwitchedOn)
{
    AddLive(kSerialCaliper);
    // Set before Show(), because the form goes by the settings it copies then.
    m_live->ConnectHelp = false;
    m_choice = {true, Product(kBleCaliper)};
    Show();
    m_form.AddDeviceButtonClick();
    EXPECT_EQ(m_form.WorkingCopy()->Devices().size(), 2u);
    EXPECT_TRUE(m_helpOffered.isEmpty());
}

// A selection that gives no product, named for the test report.
struct NoDeviceCase {
    const char *name;
    TProductChoice choice;
};

// GoogleTest finds this by argument-dependent lookup, so it must be in the namespace of the
// struct; otherwise a failure prints raw bytes.
void PrintTo(const NoDeviceCase &c, std::ostream *os)
{
    *os << c.name;
}

// The base fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NoDeviceAddedTest : public InstrumentRegistrationTest,
                          public ::testing::WithParamInterface<NoDeviceCase> {};

TEST_P(NoDeviceAddedTest, NothingIsAdded)
{
    AddLive(kSerialCaliper);
    Show();
    m_choice = GetParam().choice;
    const TraceCapture traces;
    m_form.AddDeviceButtonClick();
    // The selection did open, so the missing device is due to its result and not to an earlier
    // refusal.
    EXPECT_EQ(m_selectionShown, 1);
    EXPECT_EQ(CopiedIds(), QList<int>{1});
    EXPECT_EQ(Page(GridDevice).Model().rowCount(), 1);
    EXPECT_TRUE(m_helpOffered.isEmpty());
    EXPECT_TRUE(traces.Contains("[DBG] AddDeviceButtonClick no Add DeviceInfo"));
}

INSTANTIATE_TEST_SUITE_P(Choices, NoDeviceAddedTest,
                         ::testing::Values(NoDeviceCase{"OkWithoutAProduct", {true, nullptr}},
                                           NoDeviceCase{"Cancelled", {false, nullptr}}),
                         test::CaseName());

TEST_F(InstrumentRegistrationTest, ShowingWithNoDeviceOpensTheProductSelectionAtOnce)
{
    // Set before Show() here, because showing the form without a device already opens the
    // selection.
    m_choice = {true, Product(kSerialCaliper)};
    Show();
    QApplication::processEvents();
    EXPECT_EQ(m_selectionShown, 1);
    EXPECT_EQ(CopiedIds(), QList<int>{1});
    // The name cell is the id, a blank and the product name, the form that ParseDeviceCell() takes
    // apart again when deleting.
    EXPECT_EQ(Page(GridDevice).Model().NameText(1),
              QStringLiteral("1 %1").arg(Product(kSerialCaliper)->Name));

    // With a device the next show opens nothing.
    m_form.hide();
    // The device added above exists only in the working copy, so m_live is still empty and needs
    // one of its own before the next show.
    AddLive(kSerialCaliper);
    Show();
    QApplication::processEvents();
    EXPECT_EQ(m_selectionShown, 1);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(InstrumentRegistrationTest, DeleteAsksAndThenRemovesExactlyThatDevice)
{
    // Three different products get the ids 1 to 3; the middle one is deleted, so taking the first,
    // the last or a neighbour by mistake would show.
    AddLive(kSerialCaliper);
    AddLive(kAntCaliper);
    AddLive(kBleCaliper);
    Show();
    ClickName(GridDevice, 2);
    // Enabled by the selected row; checked here so that its being disabled after the deletion
    // means something.
    ASSERT_TRUE(Button(TP::kBleButton).isEnabled());
    const QString cell = QStringLiteral("2 %1").arg(Product(kAntCaliper)->Name);

    // The answer the recorded message box will give to the next question.
    m_msgBox.Answers = {ResultNo};
    QTest::mouseClick(&Button(TP::kDeleteButton), Qt::LeftButton);
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    // The question quotes the name cell as it stands, id and product name, so the user sees which
    // device is meant.
    EXPECT_EQ(m_msgBox.Calls[0].Text, QStringLiteral("No. %1Deleted？").arg(cell));
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Confirm Deletion");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgConfirmation);
    EXPECT_EQ(m_msgBox.Calls[0].Buttons, BtnYes | BtnNo);
    EXPECT_EQ(CopiedIds(), (QList<int>{1, 2, 3}));

    m_msgBox.Answers = {ResultYes};
    QTest::mouseClick(&Button(TP::kDeleteButton), Qt::LeftButton);
    EXPECT_EQ(m_msgBox.Calls.size(), 2u);
    // The remaining ids are not renumbered: device 3 keeps its id although it now stands in row 2.
    EXPECT_EQ(CopiedIds(), (QList<int>{1, 3}));
    EXPECT_EQ(m_live->Devices().size(), 3u) << "the live settings wait for OK";
    for (int gridId = 0; gridId < kSettingsGridCount; ++gridId)
        EXPECT_EQ(Page(gridId).Model().rowCount(), 2) << "grid " << gridId;
    EXPECT_FALSE(Page(GridDevice).GridInfo().OldSelectCell.IsSet());
    EXPECT_FALSE(Button(TP::kBleButton).isEnabled());
    EXPECT_FALSE(Page(GridDevice).DefaultButton().isEnabled());

    // Nothing is remembered now: no question, nothing removed.
    QTest::mouseClick(&Button(TP::kDeleteButton), Qt::LeftButton);
    EXPECT_EQ(m_msgBox.Calls.size(), 2u);
    EXPECT_EQ(CopiedIds(), (QList<int>{1, 3}));
}

TEST_F(InstrumentRegistrationTest, ADeviceCellThatNoLongerNamesItsDeviceDeletesNothing)
{
    AddLive(kSerialCaliper, 2);
    Show();
    ClickName(GridDevice, 2);
    // Id 2 now belongs to another device; the grid is not filled again.
    TAppSettings &copy = *m_form.WorkingCopy();
    copy.DeleteDeviceInfo(2);
    // The new device takes the freed id 2, while row 2 of the grid still shows that id with the
    // serial caliper's name.
    copy.CreateDeviceInfo(*copy.ProductInfoList->GetProductInfo(kAntCaliper));
    // The user agrees, so only the comparison of the name can save the device.
    m_msgBox.Answers = {ResultYes};
    m_form.DeviceDeleteBtnClick();
    // The question comes before that comparison: it is asked once, and then nothing is removed.
    EXPECT_EQ(m_msgBox.Calls.size(), 1u);
    ASSERT_EQ(CopiedIds(), (QList<int>{1, 2}));
    EXPECT_EQ(copy.Devices()[1]->ProductId, kAntCaliper);
}

// The text of a name cell and what it should yield. Without an id the cell must be rejected, and
// deviceName is not looked at.
struct CellCase {
    const char *name;
    const char *cell;
    std::optional<int> id;
    const char *deviceName;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

// Parsing is a static function of the text alone, so these cases need no form.
class DeviceCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(DeviceCellTest, IdBeforeTheFirstBlankAndTheNameAfterIt)
{
    const std::optional<TDeviceCellName> named =
        TInstrumentRegistration::ParseDeviceCell(QString::fromUtf8(GetParam().cell));
    // Fatal when the two differ, because the expected id is dereferenced below whenever a result
    // is there.
    ASSERT_EQ(named.has_value(), GetParam().id.has_value());
    if (named) {
        EXPECT_EQ(named->Id, *GetParam().id);
        EXPECT_EQ(named->Name, QString::fromUtf8(GetParam().deviceName));
    }
}

// The first blank separates id and name, so later blanks stay in the name. For "[7 A]B]" the
// opening bracket and the first closing one go, which leaves "7 AB]": id 7 and name "AB]".
INSTANTIATE_TEST_SUITE_P(Cells, DeviceCellTest,
                         ::testing::Values(CellCase{"Plain", "3 Caliper", 3, "Caliper"},
                                           CellCase{"NameWithBlanks", "12 KTI-410 series", 12,
                                                    "KTI-410 series"},
                                           CellCase{"InBrackets", "[7 Caliper]", 7, "Caliper"},
                                           CellCase{"OnlyTheFirstClosingBracketGoes", "[7 A]B]", 7, "AB]"},
                                           CellCase{"NoBlank", "7", std::nullopt, ""},
                                           CellCase{"NoId", "x Caliper", std::nullopt, ""},
                                           CellCase{"Empty", "", std::nullopt, ""}),
                         test::CaseName());

// ---------------------------------------------------------------------------
// With the program's product selection and connection help

class RegistrationDialogsTest : public InstrumentRegistrationTest {
protected:
    // Replaces the base fixture's recording callbacks, so m_selectionShown and m_helpOffered stay
    // untouched here and the tests look at the windows instead.
    RegistrationDialogsTest()
    {
        m_form.ShowProductSelectFrm = ProductSelectionWith(m_products);
        m_form.ShowConnectHelp = ConnectHelpWith(m_help);
    }

    // Hidden before any member is destroyed, as the base fixture does with the form.
    ~RegistrationDialogsTest() override { m_help.hide(); }

    // While the product selection shows: the series clicked, then the
    // product of that id (or OK when none).
    void WhenTheSelectionShows(int series, std::optional<int> productId)
    {
        // Must be arranged before AddDeviceButtonClick(), which returns only after the selection
        // has closed; the timer fires in the event loop that runs meanwhile.
        QTimer::singleShot(0, &m_products, [this, series, productId] {
            m_products.ButtonClick(series);
            if (!productId) {
                // OK with only a series chosen, so the selection is accepted without a product.
                m_products.OkButton().click();
                return;
            }
            const std::vector<ProductInfoPtr> &shown = m_products.Selection().ShownProducts();
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // ProductClick() takes the position in the list shown, not the id, and ends the
                // selection without OK. The id must therefore belong to the series clicked before.
                if (shown[i]->ProductId == *productId)
                    m_products.ProductClick(static_cast<int>(i));
            }
        });
    }

    // Next pressed through the window system, as a user presses it: a
    // window blocked by the modal dialog would not get the click.
    void PressNextOnScreen()
    {
        // The click goes to the native window, so the button's centre is converted to window
        // coordinates. The help must already be shown, since it may have no window handle before.
        QPushButton &next = m_help.NextButton();
        QTest::mouseClick(m_help.windowHandle(), Qt::LeftButton, {},
                          next.mapTo(&m_help, next.rect().center()));
        QApplication::processEvents();
    }

    // Declared first, so it is destroyed after the two windows made as its children, which are
    // members too and must not be deleted by a parent.
    QWidget m_mainWindow;
    TProductSelectFrm m_products{&m_mainWindow};
    // The help becomes a child of m_form once it opens. As a member of the derived fixture it is
    // destroyed before the form, so the form never deletes it.
    TConnectHelp m_help{&m_mainWindow};
};

TEST_F(RegistrationDialogsTest, OkWithoutAProductAddsNoDevice)
{
    // One device is needed before Show(): with none, the form would open the selection by itself
    // before the timer is set.
    AddLive(kSerialCaliper);
    Show();
    WhenTheSelectionShows(SeriesMicrometer, std::nullopt);
    m_form.AddDeviceButtonClick();
    EXPECT_EQ(CopiedIds(), QList<int>{1});
    EXPECT_FALSE(m_help.isVisible());
}

TEST_F(RegistrationDialogsTest, AnAntMicrometerOpensTheConnectionHelpOverTheModalDialog)
{
    AddLive(kSerialCaliper);
    // Set before showing, because Qt does not apply a changed modality to a window that is already
    // visible.
    m_form.setWindowModality(Qt::ApplicationModal);
    Show();
    ASSERT_EQ(QApplication::activeModalWidget(), &m_form);

    WhenTheSelectionShows(SeriesMicrometer, kAntMicrometer);
    m_form.AddDeviceButtonClick();
    ASSERT_EQ(CopiedIds(), (QList<int>{1, 2}));
    EXPECT_EQ(m_form.WorkingCopy()->Devices()[1]->ProductId, kAntMicrometer);

    // Fatal, because PressNextOnScreen() needs the window on screen.
    ASSERT_TRUE(m_help.isVisible());
    // An application-modal window blocks all others except its own children, so the help takes
    // input only once it has been moved from the main window to the form.
    EXPECT_EQ(m_help.parentWidget(), &m_form);
    EXPECT_EQ(m_help.ActiveCardName(), "Card1_Com_Ready");
    PressNextOnScreen();
    // The change of card proves that the click arrived; a blocked window would still show the
    // first card.
    EXPECT_EQ(m_help.ActiveCardName(), "Card2_Com_Select");
}

TEST_F(RegistrationDialogsTest, ASerialProductOpensNoConnectionHelp)
{
    AddLive(kSerialCaliper);
    Show();
    // The device is added like any other, so the closed help is due to the serial connection and
    // not to a failed addition.
    WhenTheSelectionShows(SeriesCaliper, kSerialCaliper);
    m_form.AddDeviceButtonClick();
    EXPECT_EQ(CopiedIds(), (QList<int>{1, 2}));
    EXPECT_FALSE(m_help.isVisible());
}

} // namespace
} // namespace davro
