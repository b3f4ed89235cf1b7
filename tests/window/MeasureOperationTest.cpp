// The operation header's model: editing the device name in place and the
// three switches, each calling the owner back the right number of times.

#include "window/MeasureOperation.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace davro {
namespace {

// A header whose callbacks note what they were told, in order.
class MeasureOperationTest : public ::testing::Test {
protected:
    // Hooks the five callbacks to one list, so a test can compare both the order and the number of
    // calls. The lambdas capture the fixture itself, and gtest builds a new fixture for each test,
    // so m_calls starts out empty.
    void SetUp() override
    {
        m_header.StartRealTimeDisp = [this] { m_calls << QStringLiteral("Start"); };
        m_header.StopRealTimeDisp = [this] { m_calls << QStringLiteral("Stop"); };
        m_header.ChangeListDisp = [this] { m_calls << QStringLiteral("List"); };
        m_header.ShowOutSideForm = [this](bool show) {
            m_calls << QStringLiteral("OutSide %1").arg(show ? u"true" : u"false");
        };
        // The quotes keep an empty name visible: it is noted as "Name ''".
        m_header.ChangeDeviceName = [this](const QString &name) {
            m_calls << QStringLiteral("Name '%1'").arg(name);
        };
    }

    TMeasureOperation m_header;
    QStringList m_calls;
};

// ---------------------------------------------------------------------------
// Name editing

TEST_F(MeasureOperationTest, NameEditingIsForbiddenAtStart)
{
    // Setting the name works without EnableEditName; only the click is refused. As no edit was
    // opened, the confirmation below has nothing to take over, so it neither calls the owner nor
    // touches the name.
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    EXPECT_FALSE(m_header.MeasureNameClick());
    EXPECT_FALSE(m_header.IsEditing());
    m_header.ConfirmMesureName();
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(m_header.MeasureName(), QStringLiteral("Caliper 1"));
}

// Opening fills the edit from the current name and is not reported; the owner hears of a name only
// on confirmation.
TEST_F(MeasureOperationTest, AClickOpensTheEditHoldingTheName)
{
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    EXPECT_TRUE(m_header.MeasureNameClick());
    EXPECT_TRUE(m_header.IsEditing());
    EXPECT_EQ(m_header.EditText(), QStringLiteral("Caliper 1"));
    EXPECT_TRUE(m_calls.isEmpty());
}

// Enter and the loss of focus both end in ConfirmMesureName, so one edit can be confirmed twice.
// The first call takes "Bore A" and closes the edit; the second finds no open edit and must stay
// silent, or the owner would be told twice.
TEST_F(MeasureOperationTest, EnterThenLeavingTellsTheOwnerOnce)
{
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    m_header.MeasureNameClick();
    m_header.SetEditText(QStringLiteral("Bore A"));
    m_header.ConfirmMesureName(); // Enter
    m_header.ConfirmMesureName(); // the edit loses the focus
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name 'Bore A'")});
    EXPECT_FALSE(m_header.IsEditing());
    EXPECT_EQ(m_header.MeasureName(), QStringLiteral("Bore A"));
}

// An empty text is a name like any other, not a cancelled edit: it replaces "Caliper 1" and
// reaches the owner.
TEST_F(MeasureOperationTest, AnEmptyNameIsPassedOn)
{
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    m_header.MeasureNameClick();
    m_header.SetEditText(QString());
    m_header.ConfirmMesureName();
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name ''")});
    EXPECT_EQ(m_header.MeasureName(), QString());
}

// The new text is not compared with the old name, so an owner may be called with the name it
// already has.
TEST_F(MeasureOperationTest, AnUnchangedNameIsStillReported)
{
    m_header.EnableEditName();
    m_header.SetMeasureName(QStringLiteral("Caliper 1"));
    m_header.MeasureNameClick();
    m_header.ConfirmMesureName();
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("Name 'Caliper 1'")});
}

// The owner's callback confirms again while the first confirmation is still running. This ends
// after one call only because the edit is closed before the owner is called; closing it afterwards
// would let the two call each other without end.
TEST_F(MeasureOperationTest, AConfirmationSetOffByTheOwnersCallFindsTheEditClosed)
{
    m_header.ChangeDeviceName = [this](const QString &name) {
        m_calls << name;
        m_header.ConfirmMesureName();
    };
    m_header.EnableEditName();
    m_header.MeasureNameClick();
    m_header.SetEditText(QStringLiteral("X"));
    m_header.ConfirmMesureName();
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("X")});
}

// The permission is read at the click, so the last of the two calls decides.
TEST_F(MeasureOperationTest, DisablingForbidsTheNextClick)
{
    m_header.EnableEditName();
    m_header.DisableEditName();
    EXPECT_FALSE(m_header.MeasureNameClick());
    EXPECT_FALSE(m_header.IsEditing());
}

TEST_F(MeasureOperationTest, ConfirmingWithoutAnOwnerStillTakesTheName)
{
    // A header of its own, because the fixture's has its callbacks set. The name must be stored
    // whether or not somebody listens.
    TMeasureOperation header;
    header.EnableEditName();
    header.MeasureNameClick();
    header.SetEditText(QStringLiteral("Gauge"));
    header.ConfirmMesureName();
    EXPECT_EQ(header.MeasureName(), QStringLiteral("Gauge"));
    EXPECT_FALSE(header.IsEditing());
}

// ---------------------------------------------------------------------------
// Switches

TEST_F(MeasureOperationTest, TwoRealTimeClicksStartThenStop)
{
    EXPECT_STREQ(m_header.RealTimeCaption(), "Off");
    // Begins capturing before the first click. The lines are compared as a whole below, so each
    // click has to write exactly one.
    test::TraceCapture trace;

    m_header.RealTimeIconClick();
    EXPECT_TRUE(m_header.RealTimeOn());
    EXPECT_STREQ(m_header.RealTimeCaption(), "On");

    m_header.RealTimeIconClick();
    EXPECT_FALSE(m_header.RealTimeOn());
    EXPECT_STREQ(m_header.RealTimeCaption(), "Off");

    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop")}));
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("[DBG] RealTimeIconClick RealTime ON"),
                                          QStringLiteral("[DBG] RealTimeIconClick RealTime OFF")}));
}

// The callback is given the state after the flip: off becomes true, then false, then true again.
TEST_F(MeasureOperationTest, TheFloatingSwitchOpensAndClosesByTurns)
{
    m_header.OutSideIconClick();
    m_header.OutSideIconClick();
    m_header.OutSideIconClick();
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("OutSide true"), QStringLiteral("OutSide false"),
                                    QStringLiteral("OutSide true")}));
}

// The owner reports a window that was closed by other means. Without the reset the second click
// would flip on to off and send false, asking to close a window that is already gone.
TEST_F(MeasureOperationTest, ResettingTheFloatingSwitchMakesTheNextClickOpenAgain)
{
    m_header.OutSideIconClick();           // opens the floating window
    m_header.SetOutSideFrmBtnStyle(false); // the owner: it was closed
    EXPECT_FALSE(m_header.OutSideOn());
    m_header.OutSideIconClick();
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("OutSide true"), QStringLiteral("OutSide true")}));
}

// The setter changes the state without calling back, so an owner can use it while handling a close
// and not be called in turn. The click afterwards flips the set state, hence false.
TEST_F(MeasureOperationTest, SettingTheFloatingSwitchCallsNobody)
{
    m_header.SetOutSideFrmBtnStyle(true);
    EXPECT_TRUE(m_header.OutSideOn());
    EXPECT_TRUE(m_calls.isEmpty());
    m_header.OutSideIconClick();
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("OutSide false")});
}

// Unlike the other two switches this one passes no state: both clicks make the same call.
TEST_F(MeasureOperationTest, TheListSwitchAsksForTheListEveryTime)
{
    m_header.ListChangeIconClick();
    m_header.ListChangeIconClick();
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("List"), QStringLiteral("List")}));
}

// Uses no fixture, so none of the callbacks is set. The clicks must still flip the two states that
// can be read back.
TEST(MeasureOperation, SwitchesWithoutCallbacksOnlyChangeTheirState)
{
    TMeasureOperation header;
    header.RealTimeIconClick();
    header.OutSideIconClick();
    header.ListChangeIconClick();
    EXPECT_TRUE(header.RealTimeOn());
    EXPECT_TRUE(header.OutSideOn());
}

} // namespace
} // namespace davro
