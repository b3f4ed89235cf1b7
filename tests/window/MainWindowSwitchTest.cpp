// Switching the single display to a device and refreshing what every view
// shows of the devices' states and values: the page and tolerance region by
// the product's kind, the real-time panel, the device number, references in
// the single display and the floating window, the tolerance texts in the
// user's number format, the two-axis over-range, value texts that are no
// number, the floating windows' wiring, the device list and the voice
// read-out's inputs.

#include "MainWindowFixture.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <functional>
#include <ostream>

namespace davro {
namespace {

using test::CaseName;
using test::kAngleMeterXY;
using test::kIndicator;
using test::kLevel;
using test::kSelfSendingCaliper;
using test::MainWindowTest;

// ---------------------------------------------------------------------------
// The switch

struct SwitchCase {
    // PrintTo writes this name when a case fails, so it has to tell the cases apart.
    const char *name;
    int productId;
    // Alters the new device's settings before the switch. It may be empty, as in the case "two
    // axis", which runs with the defaults of the product.
    std::function<void(TDeviceInfo &)> setUp;
    QStringList shown;    // entries the views get, each of them
    QStringList notShown; // entries they never get
    // The stored real-time flag expected after the switch, not the state of the header button.
    // Cases that leave it out therefore also check that the flag is off.
    bool realTimeAfter = false;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SwitchCase. Without it a failure message would dump the bytes of the struct.
void PrintTo(const SwitchCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// MainWindowTest is already a complete fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second ::testing::Test base.
class SwitchTo : public MainWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

// %1 in an expected entry stands for the device id; the texts of the
// tolerance input are in the user's number format.
QString WithId(const QString &entry, int id)
{
    // QString::arg warns when the text has no place marker, so entries without %1 are passed on as
    // they are.
    const QString expected = entry.contains(QLatin1String("%1")) ? entry.arg(id) : entry;
    // The first space separates the name of the call from its arguments. An entry without
    // arguments, such as "strip.ClearCommandButtons", has no space and is returned unchanged.
    const qsizetype call = expected.indexOf(u' ');
    // endsWith also matches "xyinput.SetToleranceTexts", so the inputs of both pages are covered
    // by the one test.
    if (call < 0 || !expected.left(call).endsWith(QLatin1String("input.SetToleranceTexts")))
        return expected;
    // Only the arguments are converted, because the name of the call holds a point of its own.
    // With a decimal comma, input.SetToleranceTexts "-0.125" becomes input.SetToleranceTexts
    // "-0,125", while "input." keeps its point.
    QString texts = expected.mid(call);
    return expected.left(call) + texts.replace(u'.', TFloatSetting::GetUserFormat().DecimalSeparator);
}

// Each case adds one device, switches to it and searches the log of view calls. The order of the
// calls and further calls not named in the case are left open.
TEST_P(SwitchTo, ShowsTheDeviceOnThePagesOfItsKind)
{
    const SwitchCase &c = GetParam();
    // The settings are changed while the device is added, so the switch already reads the changed
    // values.
    const int id = AddDevice(c.productId, c.setUp);

    Presenter->UpdateSingleDisplay(id);

    EXPECT_EQ(Presenter->DisplayedDeviceID, id);
    for (const QString &entry : c.shown)
        EXPECT_TRUE(Log.Has(WithId(entry, id))) << WithId(entry, id).toStdString() << "\nin\n"
                                                << Log.Entries.join(u'\n').toStdString();
    // The id is filled in here too. An entry left with a bare %1 could never be in the log, and
    // the check would pass without testing anything.
    for (const QString &entry : c.notShown)
        EXPECT_FALSE(Log.Has(WithId(entry, id))) << WithId(entry, id).toStdString();
    // The switch may write to the device and not just to the views: two of the cases start with
    // real time on and expect it to be off afterwards.
    EXPECT_EQ(Device(id).Measurement->Device->RealTimeMode, c.realTimeAfter);
}

void ToleranceOff(TDeviceInfo &d)
{
    // Clears only the flag. The limits stay at their defaults, which is why the case still expects
    // "0 1 -1" behind "one.SetTolerance off".
    d.Measurement->Tol->Enable = false;
}
void RealTimeOn(TDeviceInfo &d)
{
    // Starts with real time on, so that the cases can tell a product that keeps it from one where
    // the switch turns it off.
    d.Measurement->Device->RealTimeMode = true;
}
void RealTimeOnInterval(TDeviceInfo &d)
{
    d.Measurement->Device->RealTimeMode = true;
    // The output type below belongs to the CSV settings, so the record form is set to CSV together
    // with it.
    d.Measurement->Device->RecordFileType = RecordToCsv;
    d.OutPut->Csv->OutputType = OutputOnInterval;
}
void Limits(TDeviceInfo &d)
{
    // Four different values, so that two swapped arguments show up. The tolerance texts are
    // expected in the order lower, preset, upper, baseline, the bar in the order baseline, upper,
    // lower. All four are exact binary fractions, so no rounding noise gets into the texts.
    d.Measurement->Tol->BaselineValue = 2.5;
    d.Measurement->Tol->UpperLimit = 0.25;
    d.Measurement->Tol->LowerLimit = -0.125;
    d.Measurement->Tol->PresetValue = 1.5;
    // This setting is what the entry "input.SetFileType 2" of the same case checks.
    d.Measurement->Device->RecordFileType = RecordToKeystrokes;
}

// Both kinds of product are run with the tolerance on and off, and each kind's first case also
// excludes the page and the input of the other kind. The last three cases all start in real time:
// the self-sending product and the interval output lose the flag and hide the panel, the asked
// product keeps both. The first case shows that a visible panel does not imply a pressed button,
// since its style is off.
INSTANTIATE_TEST_SUITE_P(
    Devices, SwitchTo,
    ::testing::Values(
        SwitchCase{"one axis",
                   kIndicator,
                   [](TDeviceInfo &d) { d.Name = QStringLiteral("Device"); },
                   {"pages.ShowValuePage OneAxis", "pages.SetToleranceRegion OneAxis on 146",
                    "one.SetTolerance on 0 1 -1", "bar.SetToleranceBar 0 1 -1", "input.SetDeviceId %1",
                    "strip.UpdateCommandList %1 19", "devices.SetActivePanel %1",
                    "header.SetMeasureNum \"01\"", "header.SetMeasureName \"Device\"", "one.SetReceiveIcon 2",
                    "two.SetReceiveIcon 2", "header.SetRealTimePanelVisible on",
                    "header.SetRealTimeBtnStyle off"},
                   {"pages.ShowValuePage TwoAxis", "xyinput.SetDeviceId %1"}},
        SwitchCase{"one axis tolerance off",
                   kIndicator,
                   ToleranceOff,
                   {"pages.SetToleranceRegion OneAxis off 67", "one.SetTolerance off 0 1 -1"},
                   {"pages.SetToleranceRegion OneAxis on 146"}},
        SwitchCase{"limits and record form",
                   kIndicator,
                   Limits,
                   {"input.SetToleranceTexts \"-0.125\" \"1.5\" \"0.25\" \"2.5\"", "input.SetFileType 2",
                    "bar.SetToleranceBar 2.5 0.25 -0.125", "one.SetTolerance on 2.5 0.25 -0.125"},
                   {}},
        SwitchCase{"two axis",
                   kAngleMeterXY,
                   {},
                   {"pages.ShowValuePage TwoAxis", "pages.SetToleranceRegion TwoAxis on 146",
                    "xybar.SetToleranceBar 0 1 -1", "xyinput.SetDeviceId %1", "two.SetTolerance on 0 1 -1",
                    "strip.UpdateCommandList %1 9"},
                   {"pages.ShowValuePage OneAxis", "input.SetDeviceId %1"}},
        SwitchCase{"two axis tolerance off",
                   kAngleMeterXY,
                   ToleranceOff,
                   {"pages.SetToleranceRegion TwoAxis off 67"},
                   {}},
        SwitchCase{"self sending product in real time",
                   kSelfSendingCaliper,
                   RealTimeOn,
                   {"header.SetRealTimePanelVisible off", "header.SetRealTimeBtnStyle off"},
                   {"header.SetRealTimePanelVisible on"},
                   false},
        SwitchCase{"interval output in real time",
                   kIndicator,
                   RealTimeOnInterval,
                   {"header.SetRealTimePanelVisible off", "header.SetRealTimeBtnStyle off"},
                   {},
                   false},
        SwitchCase{"asked product in real time",
                   kIndicator,
                   RealTimeOn,
                   {"header.SetRealTimePanelVisible on", "header.SetRealTimeBtnStyle on"},
                   {"header.SetRealTimeBtnStyle off"},
                   true}),
    CaseName());

TEST_F(MainWindowTest, TheDeviceNumberHasTwoDigits)
{
    // The ids are set by hand to get one number below ten and one above, whatever ids AddDevice
    // would give out.
    const int seven = AddDevice(kIndicator, [](TDeviceInfo &d) { d.SetDeviceId(7); });
    const int twelve = AddDevice(kIndicator, [](TDeviceInfo &d) { d.SetDeviceId(12); });
    // Stops the test if the chosen ids were not kept, since the switches below would then go to
    // other devices than the ones meant.
    ASSERT_EQ(seven, 7);
    ASSERT_EQ(twelve, 12);

    Presenter->UpdateSingleDisplay(seven);
    // Only this second switch has a device shown before it. The first one starts from no displayed
    // device and so has no edited name to commit.
    Presenter->UpdateSingleDisplay(twelve);

    // The whole list is compared, so each switch must set the number exactly once: 7 is padded to
    // "07" and 12 stays as it is.
    EXPECT_EQ(Log.Of(QStringLiteral("header.SetMeasureNum ")),
              QStringList({QStringLiteral("header.SetMeasureNum \"07\""),
                           QStringLiteral("header.SetMeasureNum \"12\"")}));
    // The name being edited is committed for the device shown before, once.
    EXPECT_EQ(Log.Count(QStringLiteral("header.ConfirmMesureName")), 1);
}

TEST_F(MainWindowTest, TheHeaderAndFloatingSwitchFollowTheDevice)
{
    // Three different bytes, so that a mix-up of the colour channels would be visible in the
    // expected #123456.
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Display->Color->Icon = 0x00123456; });
    FloatingWindows.Shown.insert(id);

    Presenter->UpdateSingleDisplay(id);

    EXPECT_TRUE(Log.Has(QStringLiteral("header.SetMeasurePanelColor #123456")));
    EXPECT_TRUE(Log.Has(QStringLiteral("header.SetMeasureNumColor #123456")));
    // The expected icon name is asked from the manager, so the test does not fix the name itself
    // but only that the header gets the one of this device.
    EXPECT_TRUE(
        Log.Has(QStringLiteral("header.SetDevicePingImage \"%1\"").arg(Manager->RequestSeriesIconName(id))));
    EXPECT_TRUE(Log.Has(QStringLiteral("header.SetOutSideFrmBtnStyle on")));
}

TEST_F(MainWindowTest, AnUnknownDeviceOrNoDeviceSwitchesNothing)
{
    // Has to exist before the first switch, as it is meant to collect the traces written from here
    // on.
    const test::TraceCapture traces;
    // The first attempt runs while there is no device at all, the second one below with a device
    // but an id that does not belong to it.
    Presenter->UpdateSingleDisplay(1);
    EXPECT_TRUE(Log.Entries.isEmpty());

    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id + 5);

    // The whole log must be empty: a failed switch may not leave the views half changed, for
    // example with a new number over old values.
    EXPECT_TRUE(Log.Entries.isEmpty());
    // -1 stands for no displayed device. The failed attempts must not put the unknown id here,
    // because later calls act on the displayed device.
    EXPECT_EQ(Presenter->DisplayedDeviceID, -1);
    EXPECT_TRUE(traces.Contains(QStringLiteral("[DBG] UpdateSingleDisplay device not found.")));
}

TEST_F(MainWindowTest, TheStoredValueIsShownOnTheSwitch)
{
    const int id = AddDevice(kIndicator);
    // The value is stored before the device is displayed, so the entries below can come only from
    // the switch reading it back.
    Store(OneAxis(id, QStringLiteral("0.250")));

    Presenter->UpdateSingleDisplay(id);

    // The single display and its bar get the stored text with its trailing zero, while the list
    // gets the rounded number "0.25".
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetCenterValue \"0.250\" 2 \"mm\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("bar.UpdateToleranceBar \"0.250\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetMeasureInfo %1 \"0.25\" mm off").arg(id)))
        << "rounded to 0.01";
}

TEST_F(MainWindowTest, ClearingEmptiesTheSingleDisplay)
{
    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    // Drops the entries of the switch, so that those found below come from the clearing.
    Log.Clear();

    Presenter->ClearSingleDisp();

    // Without this reset, later values of the device would still be taken for values of the
    // displayed one.
    EXPECT_EQ(Presenter->DisplayedDeviceID, -1);
    // The one-axis and the two-axis views are both emptied, although the device shown was a
    // one-axis one. The bars go back to the default limits 0, 1 and -1, whereas the inputs get
    // empty texts and the device id -1.
    for (const char *entry : {"header.SetMeasurePanelColor ButtonFace",
                              "header.SetMeasureNumColor WindowText",
                              "header.SetMeasureNum \"\"",
                              "header.SetMeasureName \"\"",
                              "header.SetDevicePingImage \"\"",
                              "header.SetOutSideFrmBtnStyle off",
                              "two.SetColor #00ff00 WindowText #0000ff",
                              "xybar.SetToleranceBar 0 1 -1",
                              "xybar.SetColor #00ff00 #00ff00",
                              "xyinput.SetDeviceId -1",
                              "xyinput.SetToleranceTexts \"\" \"\" \"\" \"\"",
                              "one.SetCenterValue \"\" 4 \"\"",
                              "one.SetUnitDisp \"\"",
                              "one.SetReceiveIcon 0",
                              "one.SetColor #00ff00 #000000 #0000ff",
                              "bar.SetToleranceBar 0 1 -1",
                              "bar.SetColor #00ff00 #0000ff",
                              "input.SetDeviceId -1",
                              "input.SetToleranceTexts \"\" \"\" \"\" \"\"",
                              "strip.ClearCommandButtons"})
        EXPECT_TRUE(Log.Has(QString::fromLatin1(entry))) << entry;
}

// ---------------------------------------------------------------------------
// The state refresh

struct ReferenceCase {
    const char *name;
    // A plain int, so that a code outside the known ones, such as 9, can be requested too.
    int refType;
    // The texts for the two places are kept apart because they differ: ABS and REL appear in the
    // single display but leave the floating window's text empty.
    const char *single;
    const char *floating;
};

void PrintTo(const ReferenceCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ReferenceShown : public MainWindowTest, public ::testing::WithParamInterface<ReferenceCase> {};

// The reference is changed through the manager and not in the presenter, so the test covers the
// whole way from the changed state over its notice to both displays.
TEST_P(ReferenceShown, InTheSingleDisplayAndTheFloatingWindow)
{
    const ReferenceCase &c = GetParam();
    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    Open(id);
    // Sets some other reference first, so that the request under test is a real change whatever
    // the device started with. REF1 itself needs REF2 here; the other cases use REF1.
    Manager->RequestSetReferenceType(id, c.refType == Ref1 ? Ref2 : Ref1);
    // The notice of the preparation must not be delivered later together with the one under test,
    // as that could add a second entry to the lists compared below.
    DropNotices();
    Log.Clear();

    Manager->RequestSetReferenceType(id, c.refType);
    // The request alone does not reach the views in this fixture; the pending notice is handed
    // over here.
    Deliver();

    // Comparing the complete list also proves that the text is set once and not first to a wrong
    // value and then corrected.
    EXPECT_EQ(Log.Of(QStringLiteral("one.SetReference")),
              QStringList({QStringLiteral("one.SetReference \"%1\"").arg(QLatin1String(c.single))}));
    EXPECT_EQ(
        Log.Of(QStringLiteral("floating.SetReference")),
        QStringList(
            {QStringLiteral("floating.SetReference %1 \"%2\"").arg(id).arg(QLatin1String(c.floating))}));
}

// Unknown codes are treated like no reference: 9 gives an empty text in both places.
INSTANTIATE_TEST_SUITE_P(References, ReferenceShown,
                         ::testing::Values(ReferenceCase{"REF1", Ref1, "REF1", "REF1"},
                                           ReferenceCase{"REF4", Ref4, "REF4", "REF4"},
                                           ReferenceCase{"none", RefNoReport, "", ""},
                                           ReferenceCase{"ABS", RefAbs, "ABS", ""},
                                           ReferenceCase{"REL", RefRel, "REL", ""},
                                           ReferenceCase{"unknown", 9, "", ""}),
                         CaseName());

TEST_F(MainWindowTest, TheStateItemsOfTheDisplayedDevice)
{
    const int id = AddDevice(kIndicator);
    // A second open device, to show which parts of a refresh stay with one device and which reach
    // the others.
    const int other = AddDevice(kIndicator);
    Open(id);
    Open(other);
    Presenter->UpdateSingleDisplay(id);
    // Adding, opening and switching may have left notices behind. They are dropped so that the log
    // starts with the state set below.
    DropNotices();
    Log.Clear();

    // The items are set together and arrive with one delivery. The direction is passed on
    // differently: the same ChaJudgeLowerNg is 6 for the single display and 2 for the floating
    // window. The factor gets a multiplication sign in front. The connection image is refreshed
    // for both devices, although only one state has changed.
    TCmdDeviceState state;
    state.ModeType = ModeMax;
    state.HoldType = HoldOn;
    state.ChaType = ChaJudgeLowerNg;
    state.MulType = QStringLiteral("0.5");
    Manager->RequestSetDeviceState(id, state);
    Deliver();

    for (const QString &entry :
         {QStringLiteral("one.SetModeDisp 1"), QStringLiteral("one.SetHoldDisp on"),
          QStringLiteral("one.SetDirectionDisp 6"), QStringLiteral("one.SetCoefficientDisp \"\u00D7 0.5\""),
          QStringLiteral("floating.SetHoldDisp %1 on").arg(id),
          QStringLiteral("floating.SetDirectionDisp %1 2").arg(id),
          QStringLiteral("devices.ChangeConnectImage %1 2").arg(id),
          QStringLiteral("devices.ChangeConnectImage %1 2").arg(other)})
        EXPECT_TRUE(Log.Has(entry)) << entry.toStdString() << "\nin\n"
                                    << Log.Entries.join(u'\n').toStdString();
    // Another device's state reaches only its floating window and list row.
    Log.Clear();
    Manager->RequestSetHoldType(other, HoldOn);
    Deliver();
    // The log was cleared just before, so any entry with this prefix would be a leak of the other
    // device's state into the single display.
    EXPECT_EQ(Log.Count(QStringLiteral("one.")), 0);
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.SetHoldDisp %1 on").arg(other)));
}

TEST_F(MainWindowTest, ToleranceTextsThatAreNoNumberLeaveTheBarAlone)
{
    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    // With a stored value there is something the bars could show, so their silence below is due to
    // the tolerance texts.
    Store(OneAxis(id, QStringLiteral("0.500")));
    Log.Clear();

    // The lower limit comes first, then the upper one. "1..2" starts like a number, so reading
    // just its valid beginning would wrongly give a limit of 1.
    Manager->RequestSetToleranceInfo(id, QStringLiteral("low"), QStringLiteral("1..2"));
    Deliver();

    EXPECT_EQ(Log.Count(QStringLiteral("bar.")), 0);
    EXPECT_EQ(Log.Count(QStringLiteral("floating.SetToleranceBar")), 0);
    EXPECT_EQ(Log.Count(QStringLiteral("list.SetToleranceBar")), 0);
    // This entry shows that the refresh did run. Without it the zero counts above would also pass
    // if nothing had been delivered.
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetReference \"\""))) << "the rest of the state is shown";
}

// The state keeps its tolerance texts in the user's number format.
class GermanMainWindowTest : public MainWindowTest {
protected:
    // In this locale the comma separates the decimals and the point groups thousands, so a text
    // read in the wrong format fails or gives another number.
    GermanMainWindowTest() : MainWindowTest(QLocale(QLocale::German, QLocale::Germany)) {}
};

TEST_F(GermanMainWindowTest, ADecimalCommaToleranceMovesTheBar)
{
    // The settings hold the limits as numbers; they become texts with a comma only in the state
    // and in the input.
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Measurement->Tol->UpperLimit = 0.5;
        d.Measurement->Tol->LowerLimit = -0.25;
    });
    Presenter->UpdateSingleDisplay(id);
    // The preset and the baseline keep their default 0 and are written without decimals.
    EXPECT_TRUE(Log.Has(QStringLiteral("input.SetToleranceTexts \"-0,25\" \"0\" \"0,5\" \"0\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("bar.SetToleranceBar 0 0.5 -0.25"))) << "from the state's texts";
    // Measured values keep the decimal point even under this locale. The value is stored first
    // because the bar is redrawn with it when the limits change.
    Store(OneAxis(id, QStringLiteral("0.030")));
    Log.Clear();

    // Traced through: the text "-0,05" is kept in the state, read in the user's format as -0.05
    // and handed to the bars as a number, while the input still gets the text with the comma.
    Manager->RequestSetToleranceInfo(id, QStringLiteral("-0,05"), QStringLiteral("0,05"));
    Deliver();

    EXPECT_TRUE(Log.Has(QStringLiteral("bar.SetToleranceBar 0 0.05 -0.05")))
        << Log.Entries.join(u'\n').toStdString();
    EXPECT_TRUE(Log.Has(QStringLiteral("input.SetToleranceTexts \"-0,05\" \"0\" \"0,05\" \"0\"")));
    EXPECT_TRUE(Log.Has(QStringLiteral("one.SetTolerance on 0 0.05 -0.05")));
    // New limits alone would leave the pointer at its old place on the new scale, so the stored
    // value is sent to the bar again.
    EXPECT_TRUE(Log.Has(QStringLiteral("bar.UpdateToleranceBar \"0.030\"")));
    // The floating window and the list get the same numbers as the single display, so the three
    // cannot disagree about the limits.
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.SetToleranceBar %1 on 0 0.05 -0.05").arg(id)));
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetToleranceBar %1 on 0 0.05 -0.05 off").arg(id)));
}

// ---------------------------------------------------------------------------
// The value refresh

TEST_F(MainWindowTest, ATwoAxisValueBeyondNinetyDegreesIsOverRange)
{
    // The limit is exclusive and applies to the magnitude: 90.000 is still shown, 91.000 and
    // -90.500 are not. One axis beyond it is enough to replace both texts and to drop the unit.
    const int id = AddDevice(kAngleMeterXY);
    Presenter->UpdateSingleDisplay(id);
    const struct {
        const char *x;
        const char *y;
        const char *shown;
    } cases[] = {
        {"91.000", "1.000", "two.SetCenterValue \"RangeOver\" \"RangeOver\" 2 \"\""},
        {"1.000", "-90.500", "two.SetCenterValue \"RangeOver\" \"RangeOver\" 2 \"\""},
        {"90.000", "-1.000", "two.SetCenterValue \"90.000\" \"-1.000\" 2 \"DEG\""},
    };
    for (const auto &c : cases) {
        // Cleared for each pair, so that the exact comparison below sees the texts of this value
        // only.
        Log.Clear();
        Presenter->RequestUpdateUIMV(TwoAxis(id, QString::fromLatin1(c.x), QString::fromLatin1(c.y)));
        EXPECT_EQ(Log.Of(QStringLiteral("two.SetCenterValue")), QStringList({QString::fromLatin1(c.shown)}))
            << c.x << " " << c.y;
        // The page is selected again with each value and not just on the switch.
        EXPECT_TRUE(Log.Has(QStringLiteral("pages.ShowValuePage TwoAxis")));
        // The bar gets the received texts even when the display shows RangeOver, so the
        // replacement must not be written back into the value.
        EXPECT_TRUE(Log.Has(QStringLiteral("xybar.UpdateToleranceBar \"%1\" \"%2\"")
                                .arg(QLatin1String(c.x), QLatin1String(c.y))));
    }
}

TEST_F(MainWindowTest, AValueOfTheDisplayedDeviceReachesEveryDisplay)
{
    const int id = AddDevice(kIndicator);
    const int other = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    Log.Clear();

    // The same call is made for the displayed and for another device; the presenter decides by the
    // id in the value how far it goes.
    Presenter->RequestUpdateUIMV(OneAxis(id, QStringLiteral("-0.125")));
    Presenter->RequestUpdateUIMV(OneAxis(other, QStringLiteral("0.500")));

    for (const QString &entry :
         {QStringLiteral("one.SetCenterValue \"-0.125\" 2 \"mm\""), QStringLiteral("one.SetUnitDisp \"mm\""),
          QStringLiteral("bar.UpdateToleranceBar \"-0.125\""), QStringLiteral("pages.ShowValuePage OneAxis"),
          QStringLiteral("floating.SetMeasureInfo %1 \"-0.125\" mm 2").arg(id),
          QStringLiteral("list.UpdateToleranceBar %1 \"-0.125\" mm off").arg(id),
          QStringLiteral("floating.SetMeasureInfo %1 \"0.500\" mm 2").arg(other),
          QStringLiteral("list.UpdateToleranceBar %1 \"0.500\" mm off").arg(other)})
        EXPECT_TRUE(Log.Has(entry)) << entry.toStdString() << "\nin\n"
                                    << Log.Entries.join(u'\n').toStdString();
    // One entry in total is enough to prove this, as the displayed device's own value has already
    // been found above.
    EXPECT_EQ(Log.Count(QStringLiteral("one.SetCenterValue")), 1)
        << "another device's value stays off the single display";
}

TEST_F(MainWindowTest, ALevelShownInDegreesShowsDegreesInItsFloatingWindowDisplayedOrNot)
{
    const int indicator = AddDevice(kIndicator);
    const int level = AddDevice(kLevel);
    // Runs once with another device displayed and once with the level itself, because the
    // conversion to degrees must not depend on the path through the single display.
    for (const int displayed : {indicator, level}) {
        Presenter->UpdateSingleDisplay(displayed);
        Log.Clear();
        // 1000 mm/M is a slope of 45 degrees.
        Presenter->RequestUpdateUIMV(OneAxis(level, QStringLiteral("1000"), QStringLiteral("DEG")));
        const QStringList floating = Log.Of(QStringLiteral("floating.SetMeasureInfo"));
        // front() on an empty list would be undefined, so the size is asserted and not merely
        // expected.
        ASSERT_EQ(floating.size(), 1) << Log.Entries.join(u'\n').toStdString();
        EXPECT_TRUE(floating.front().contains(QStringLiteral("\"45\" DEG"))) << floating.front().toStdString();
        const QStringList bar = Log.Of(QStringLiteral("list.UpdateToleranceBar"));
        ASSERT_EQ(bar.size(), 1);
        EXPECT_TRUE(bar.front().contains(QStringLiteral("\"45\" DEG"))) << bar.front().toStdString();
        // Only in the second round is the level the displayed device, so only then does its value
        // go to the single display.
        EXPECT_EQ(Log.Count(QStringLiteral("one.SetCenterValue")), displayed == level ? 1 : 0);
    }

    // So does the floating window's refresh from the stored value.
    Store(OneAxis(level, QStringLiteral("1000"), QStringLiteral("DEG")));
    Log.Clear();
    // No value is passed here: the windows are refilled from what the manager has stored, and the
    // conversion has to happen on this path as well.
    Presenter->RequestUpdateOutSideFrmUI();
    // The id with the space behind it picks out the entry of the level. Without the space, id 2
    // would also match an entry of device 20.
    const QStringList refreshed = Log.Of(QStringLiteral("floating.SetMeasureInfo %1 ").arg(level));
    ASSERT_EQ(refreshed.size(), 1) << Log.Entries.join(u'\n').toStdString();
    EXPECT_TRUE(refreshed.front().contains(QStringLiteral("\"45\" DEG"))) << refreshed.front().toStdString();
}

TEST_F(MainWindowTest, AValueTextThatIsNoNumberIsShownAsItIsAndMovesNoBar)
{
    const int id = AddDevice(kIndicator);
    const int xy = AddDevice(kAngleMeterXY);
    // Each text fails in its own way: two points, nothing at all, letters, a sign without digits,
    // and 1e999, which has the form of a number but exceeds the range of a double.
    for (const char *text : {"1.2.3", "", "abc", "-", "1e999"}) {
        Presenter->UpdateSingleDisplay(id);
        Log.Clear();
        const QString value = QString::fromLatin1(text);
        // The same value takes both ways into the presenter, the notice of a received value and
        // the direct request to show it, since both have to cope with such a text.
        Presenter->NoticeRecieved_MV(OneAxis(id, value));
        Presenter->RequestUpdateUIMV(OneAxis(id, value));
        EXPECT_TRUE(Log.Has(QStringLiteral("one.SetCenterValue \"%1\" 2 \"mm\"").arg(value))) << text;

        Presenter->UpdateSingleDisplay(xy);
        Presenter->RequestUpdateUIMV(TwoAxis(xy, value, value));
        // One bad axis next to a good one, so that the pair is also tried with just half of it
        // readable.
        Presenter->NoticeRecieved_MV(TwoAxis(xy, value, QStringLiteral("0.1")));
    }
    // Had any of the texts been read as a number, for example 1.2 from "1.2.3", the voice would
    // now hold it.
    EXPECT_EQ(Voice.Value, QString()) << "nothing to read out";
}

TEST_F(MainWindowTest, TheValuesOfSomeProductsAreShownAsReceived)
{
    const int adapter = AddDevice(test::kLevelAdapter);
    const int level = AddDevice(kLevel);

    // Both devices get the same text and unit, so a difference in the state can come only from the
    // product.
    Presenter->RequestUpdateUIMV(OneAxis(adapter, QStringLiteral("0.010"), QStringLiteral("mm/M")));
    Presenter->RequestUpdateUIMV(OneAxis(level, QStringLiteral("0.010"), QStringLiteral("mm/M")));

    // Code 4 is the one for a value shown as received. The level must not get it, since its values
    // are to be rounded.
    EXPECT_EQ(Manager->GetDeviceState(adapter)->ResoType, 4);
    EXPECT_NE(Manager->GetDeviceState(level)->ResoType, 4);
}

// ---------------------------------------------------------------------------
// Floating windows

TEST_F(MainWindowTest, AnOpenedFloatingWindowIsWiredAndFilled)
{
    const int id = AddDevice(kIndicator, [](TDeviceInfo &d) {
        d.Name = QStringLiteral("Bore");
        d.Display->Color->Icon = 0x00010203;
    });
    // ShowOutSideForm takes no device id and works on the displayed device, so the switch has to
    // come first.
    Presenter->UpdateSingleDisplay(id);
    std::vector<int> held;
    // The handler is set before the window is opened. It holds a reference to the local vector and
    // may therefore be called only within this test.
    Presenter->CommandButtonEvents.CommadButton_HOLD = [&held](int deviceId) { held.push_back(deviceId); };
    Log.Clear();

    Presenter->ShowOutSideForm(true);
    ASSERT_TRUE(Log.Has(QStringLiteral("floating.ShowForm %1 off").arg(id)));
    EXPECT_EQ(FloatingWindows.LittleWindowInfo, Manager->RequestAppSettingsLittleWindow());
    // Showing the form and filling it are two steps: the notice that the window is shown is what
    // connects its buttons and sends its contents. The test gives that notice itself.
    Presenter->NoticeShowOutSideForm(id);

    // The events are kept by device id and button, so this count means that each button of the
    // strip has its own entry.
    EXPECT_EQ(FloatingWindows.Events.size(), TCommandStrip::ButtonCount);
    const auto hold = FloatingWindows.Events.find({id, TCommandButton::Hold});
    ASSERT_NE(hold, FloatingWindows.Events.end());
    // Calling an empty std::function would throw, so the test stops here if the entry exists but
    // nothing is connected.
    ASSERT_TRUE(hold->second);
    // Presses HOLD in the window. The call must come out at the presenter's own handler with the
    // id of this device, exactly once.
    hold->second(id);
    EXPECT_EQ(held, std::vector<int>{id});
    // The entry with the name is already filled in, because it needs several arguments. It is the
    // only one with quotation marks, and the check below uses them to leave it as it is; the
    // others still get the id for their %1.
    for (const QString &entry :
         {QStringLiteral("floating.SetDefaultDisplay %1"),
          QStringLiteral("floating.SetDeviceName %1 #010203 #010203 \"%2\" \"01\" \"Bore\"")
              .arg(QString::number(id), Manager->RequestSeriesIconName(id)),
          QStringLiteral("floating.EnableToleranceBar %1 on"),
          QStringLiteral("floating.SetToleranceBar %1 on 0 1 -1"),
          QStringLiteral("floating.UpdateCommandList %1 19"), QStringLiteral("floating.SetReceiveIcon %1 2")})
        EXPECT_TRUE(Log.Has(entry.contains(u'"') ? entry : entry.arg(id))) << entry.toStdString();

    // The header button stands for the displayed device's window, so closing the window of another
    // device must not release it.
    Presenter->NoticeCloseOutSideForm(id + 1);
    EXPECT_FALSE(Log.Has(QStringLiteral("header.SetOutSideFrmBtnStyle off")));
    Presenter->NoticeCloseOutSideForm(id);
    EXPECT_TRUE(Log.Has(QStringLiteral("header.SetOutSideFrmBtnStyle off")));
    Presenter->ShowOutSideForm(false);
    EXPECT_TRUE(Log.Has(QStringLiteral("floating.CloseForm %1").arg(id)));
}

// ---------------------------------------------------------------------------
// Device list, names, pages and real-time display

TEST_F(MainWindowTest, TheDeviceListAndTheListDisplayAreRebuiltInListOrder)
{
    const int first = AddDevice(kIndicator);
    const int second = AddDevice(kAngleMeterXY);
    // 0 and 1 are passed on as they are. 7 is no known method and is shown as 2, so an odd stored
    // setting still selects something.
    for (const int batchType : {0, 1, 7}) {
        Manager->AppSettings().BatchType = batchType;
        Log.Clear();
        Presenter->UpdateCommList();
        Presenter->RefreshListDisplayList();
        // The complete log is compared, so both the order and the absence of further calls count:
        // a list is cleared before it is filled. The rows differ in the flag behind the id, off
        // for the one-axis and on for the two-axis device.
        EXPECT_EQ(
            Log.Entries,
            QStringList(
                {QStringLiteral("devices.ClearCommList"), QStringLiteral("devices.AddCommList %1").arg(first),
                 QStringLiteral("devices.AddCommList %1").arg(second),
                 QStringLiteral("devices.CollapsedNoDevice"),
                 QStringLiteral("devices.SetBatchRecordMethod %1").arg(batchType == 7 ? 2 : batchType),
                 QStringLiteral("list.ClearCommList"), QStringLiteral("list.AddList %1 off 2").arg(first),
                 QStringLiteral("list.AddList %1 on 2").arg(second)}));
    }
}

TEST_F(MainWindowTest, RenamingAndRealTimeActOnTheDisplayedDevice)
{
    // Without a displayed device there is nothing to rename, and the call must return without
    // touching a view.
    Presenter->ChangeDeviceName(QStringLiteral("nobody"));
    EXPECT_TRUE(Log.Entries.isEmpty());
    const int id = AddDevice(kIndicator);
    Presenter->UpdateSingleDisplay(id);
    Log.Clear();

    Presenter->ChangeDeviceName(QStringLiteral("Gauge 2"));
    Presenter->StartRealTimeDisplay();

    // The new name has to reach the stored device as well as the two lists, or it would be lost
    // with the next rebuild.
    EXPECT_EQ(Manager->GetDeviceName(id), QStringLiteral("Gauge 2"));
    EXPECT_TRUE(Log.Has(QStringLiteral("devices.ChangeDeviceName %1 \"Gauge 2\"").arg(id)));
    EXPECT_TRUE(Log.Has(QStringLiteral("list.SetDeviceName %1 \"Gauge 2\" off").arg(id)));
    EXPECT_TRUE(Device(id).Measurement->Device->RealTimeMode);
    Presenter->StopRealTimeDisplay();
    EXPECT_FALSE(Device(id).Measurement->Device->RealTimeMode);

    // Both page changes are compared as one list, so their order is checked too.
    Presenter->ChangeListDisp();
    Presenter->ChangeSingleDisp();
    EXPECT_EQ(Log.Of(QStringLiteral("pages.ShowMainPage")),
              QStringList(
                  {QStringLiteral("pages.ShowMainPage List"), QStringLiteral("pages.ShowMainPage Single")}));
}

// ---------------------------------------------------------------------------
// The voice read-out

TEST_F(MainWindowTest, TheVoiceStartsForAnOpenDisplayedDeviceAndStopsForAClosedOne)
{
    // The interval is set in minutes and handed to the voice in milliseconds: 0.25 * 60000 =
    // 15000.
    const int open =
        AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Sound->VoiceInterval = 0.25; });
    // This device has its voice switched off and its port is never opened, so nothing speaks for
    // starting the voice on it.
    const int closed = AddDevice(kIndicator, [](TDeviceInfo &d) { d.Measurement->Sound->Voice = false; });
    Manager->AppSettings().Language = LanguageEN;
    Open(open);

    Presenter->UpdateSingleDisplay(open);
    EXPECT_TRUE(Voice.Enable);
    // 0 is the count of a voice that has just started; -1, as expected further down, is that of a
    // stopped one.
    EXPECT_EQ(Voice.Count, 0);
    EXPECT_EQ(Voice.Interval, 15000);
    EXPECT_EQ(Voice.Language, LanguageEN);

    Presenter->StartVoice(closed); // not displayed: nothing
    EXPECT_TRUE(Voice.Enable);
    // Displaying the silent device must stop the voice of the one before, or it would go on
    // reading values no longer shown.
    Presenter->UpdateSingleDisplay(closed);
    EXPECT_EQ(Voice.Count, -1);
    EXPECT_EQ(Voice.Interval, -1);
}

TEST_F(MainWindowTest, TheDefaultVoiceIntervalIsSixSeconds)
{
    const int id = AddDevice(kIndicator);
    // Makes the assumption behind the result explicit: 0.1 minutes * 60000 = 6000 ms. If the
    // default changes, the test stops here and not at a puzzling interval.
    ASSERT_DOUBLE_EQ(Device(id).Measurement->Sound->VoiceInterval, 0.1);
    // The voice starts for an open device, so the port is opened before the switch.
    Open(id);

    Presenter->UpdateSingleDisplay(id);

    EXPECT_EQ(Voice.Interval, 6000);
}

TEST_F(MainWindowTest, TheVoiceGetsTheShownValueOrNothing)
{
    const int id = AddDevice(kIndicator);
    const int xy = AddDevice(kAngleMeterXY);
    Presenter->UpdateSingleDisplay(id);

    Presenter->RequestUpdateUIMV(OneAxis(id, QStringLiteral("-0.125")));
    // Compared through ConvertMeasValue because the text depends on the user's separator. With a
    // point it is "-0.13": two decimals, the half rounded away from zero.
    EXPECT_EQ(Voice.Value, Presenter->ConvertMeasValue(QStringLiteral("-0.125"), 2));
    EXPECT_EQ(Voice.ValueX, QString());
    Presenter->RequestUpdateUIMV(OneAxis(id, QStringLiteral("ERR")));
    // A text that is no number clears the old value; otherwise the voice would go on repeating
    // -0.13.
    EXPECT_EQ(Voice.Value, QString());

    Presenter->UpdateSingleDisplay(xy);
    Presenter->RequestUpdateUIMV(TwoAxis(xy, QStringLiteral("1.5"), QStringLiteral("OVER")));
    // The axes are judged one by one: X is read out as 1.50 (with a point) although Y has no
    // readable value.
    EXPECT_EQ(Voice.ValueX, Presenter->ConvertMeasValue(QStringLiteral("1.5"), 2));
    EXPECT_EQ(Voice.ValueY, QString());
    EXPECT_EQ(Voice.Value, QString());
}

struct ConvertCase {
    const char *name;
    const char *value;
    // As the cases show, 0 to 3 stand for four, three, two and one decimals, and the unlisted code
    // 9 gives one decimal as well.
    int resoType;
    const char *point; // with "." as separator
    const char *comma; // with "," as separator
};

void PrintTo(const ConvertCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// The function under test is static and gets its number format as an argument, so no window
// fixture is needed.
class ConvertMeasValue : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertMeasValue, RoundsByResolutionAndKeepsTheSign)
{
    const ConvertCase &c = GetParam();
    const QString value = QString::fromLatin1(c.value);
    // The first character is the decimal separator. The second one does not appear in the results:
    // the case "large" stays without grouping.
    EXPECT_EQ(TMainWindowPresenter::ConvertMeasValue(value, c.resoType, TNumberFormat{u'.', u','}),
              QString::fromLatin1(c.point));
    EXPECT_EQ(TMainWindowPresenter::ConvertMeasValue(value, c.resoType, TNumberFormat{u',', u'.'}),
              QString::fromLatin1(c.comma));
}

// 1.2345 has no exact binary form, so rounding it to 1.235 must not depend on the stored double
// lying just below the half. "-0.5" would lose its sign if that were taken from the whole part,
// which is 0. 7.25 is exact and gives 7.3, where rounding half to even would give 7.2. "1,5" is
// refused under both formats, because the input is read with a point whatever the output uses.
INSTANTIATE_TEST_SUITE_P(
    Values, ConvertMeasValue,
    ::testing::Values(ConvertCase{"four decimals", "1.23456", 0, "1.2346", "1,2346"},
                      ConvertCase{"half away from zero", "1.2345", 1, "1.235", "1,235"},
                      ConvertCase{"negative half", "-1.2345", 1, "-1.235", "-1,235"},
                      ConvertCase{"between minus one and zero", "-0.5", 3, "-0.5", "-0,5"},
                      ConvertCase{"leading zeros", "0012.3", 2, "12.30", "12,30"},
                      ConvertCase{"other codes one decimal", "7.25", 9, "7.3", "7,3"},
                      ConvertCase{"comma is no number", "1,5", 2, "", ""},
                      ConvertCase{"no number", "abc", 2, "", ""},
                      ConvertCase{"large", "123456789012.5", 3, "123456789012.5", "123456789012,5"}),
    CaseName());

} // namespace
} // namespace davro
