/*
 * Compares the command lists and pane flag sets held by one shared TCommandResource with expected
 * tables spelled out here. Pointers to members tie the two together: a case stores which list or
 * pane it means, and the test body applies that pointer to resource(). Four related lists come
 * from one table with a column per family, the other lists have rows of their own, and panes are
 * written as words naming the flags that are set. Later tests wrap a list in TCommandList, look up
 * a command by code, then check its parameter and the text it would send. Counting tests hold the
 * case tables at 31 lists and 32 panes, so those numbers have to move together with the tables.
 */
#include "CaseName.h"
#include "QtPrinters.h"
#include "model/Command.h"
#include "model/CommandPane.h"
#include "model/CommandResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace davro;

namespace {

using R = TCommandResource;
using ListMember = R::List R::*;
using PaneMember = R::Pane R::*;

// Pointers to members have no ordering, so distinctness is counted by hand.
template <typename Member>
std::size_t distinctCount(const std::vector<Member> &members)
{
    // A linear search using only equality, so the cost grows with the square of the input, which
    // is fine for a few dozen members. For the members a, b, a it returns 2.
    std::vector<Member> seen;
    for (const Member m : members) {
        if (std::ranges::find(seen, m) == seen.end())
            seen.push_back(m);
    }
    return seen.size();
}

const TCommandResource &resource()
{
    // Built on the first call and then shared, so a list fetched twice is the same object. The
    // tests that compare pointers between products depend on this.
    static const TCommandResource instance;
    return instance;
}

// One expected table entry.
struct Row {
    // The two lists default to empty, so a short entry such as {"PRE?", CmdGetPreset, true} still
    // makes a claim: expectRows will require the actual Param and Response to be empty too.
    Row(QString name_, int code_, bool awaited_, QStringList param_ = {},
        QStringList response_ = {})
        : name(std::move(name_)), code(code_), awaited(awaited_), param(std::move(param_)),
          response(std::move(response_))
    {
    }

    QString name;
    int code;
    // Compared with the entry's IsResponse flag.
    bool awaited;
    QStringList param;
    QStringList response;
};
using Rows = std::vector<Row>;

// Compares position by position, so order matters as much as content. Two entries swapped in the
// resource fail at both positions even though the same commands are present.
void expectRows(const TCommandDataList &actual, const Rows &expected)
{
    // Has to be fatal, because the loop indexes actual by the length of expected. It leaves only
    // this helper, not the calling test, so callers should keep this call last or check for
    // failure themselves.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Positions are reported from 1, so a failure at index 0 reads "entry 1".
        SCOPED_TRACE(::testing::Message() << "entry " << i + 1);
        EXPECT_EQ(actual[i].Name, expected[i].name);
        EXPECT_EQ(actual[i].Types, expected[i].code);
        EXPECT_EQ(actual[i].IsResponse, expected[i].awaited);
        EXPECT_EQ(actual[i].Param, expected[i].param);
        EXPECT_EQ(actual[i].Response, expected[i].response);
    }
}

// ---------------------------------------------------------------------------
// The multi-function command set: one row per command, one column per family
// (KTI-PR2, KTI-PRN, KTI-PR, three-point), as the families' differences are
// easiest to review side by side.

enum Family { Pr2, Prn, Pr, ThreePoint, FamilyCount };

struct Cell {
    QStringList param;
    QStringList response;
    // False means the family has no such command at all. That differs from a present cell with two
    // empty lists, which still produces a row.
    bool present = true;
};

Cell cell(QStringList param, QStringList response)
{
    return Cell{std::move(param), std::move(response), true};
}
// For queries: no parameter list, only the replies that are expected.
Cell answers(QStringList response) { return cell({}, std::move(response)); }
// The command exists but lists neither parameters nor replies. In the "RES" row this is the
// KTI-PRN column, whose entry is still expected, while absent() in the next column removes the
// entry for KTI-PR.
Cell none() { return cell({}, {}); }
Cell absent() { return Cell{{}, {}, false}; }

using Cells = std::array<Cell, FamilyCount>;
// Needs one copy per Family value. If a family were added and this left at four, the fifth cell
// would be default-made with present = true, and so would stand for a command with empty lists.
Cells same(const Cell &c) { return {c, c, c, c}; }

// One command across the families. Name, code and awaited are common to the four columns; only the
// parameter and reply lists, and whether the command exists, can differ.
struct MultiRow {
    const char *name;
    int code;
    bool awaited;
    // Indexed by Family, so cells must be written in the enum's order: Pr2, Prn, Pr, ThreePoint.
    Cells families;
};

const std::vector<MultiRow> &multiFunctionTable()
{
    // These lists are shorthand for the initializer below, which copies them into the table. The
    // table is static and filled on the first call only, so later calls rebuild the shorthand
    // without changing any row.
    const QStringList modes{"MIN", "MAX", "DEL", "NOR"};
    const QStringList cha{"CHA+", "CHA-"};
    const QStringList dir{"DIR+", "DIR-"};
    const QStringList sign{"+", "-"};
    const QStringList res23{"RES2", "RES3"};
    const QStringList sto{"STO1", "STO0"};
    const QStringList ref12{"REF1", "REF2"};
    const QStringList ref1234{"REF1", "REF2", "REF3", "REF4"};
    static const std::vector<MultiRow> table{
        {"BAT?", CmdBattery, true, same(answers({"BAT1", "BAT0"}))},
        {"ID?", CmdId, true,
         {answers({"RZ595"}), answers({"RZ595"}), answers({"RZ595"}),
          answers({"RZ544", "RZ576"})}},
        {"?", CmdRequestValue, true, same(none())},
        {"SET?", CmdSettings, true, same(none())},
        {"CHA?", CmdGetCha, true, {answers(cha), answers(cha), answers(dir), answers(sign)}},
        {"CHA", CmdSetCha, true,
         {cell(sign, cha), cell(sign, cha), cell(sign, dir), cell(sign, sign)}},
        {"CLE", CmdClearMode, false, same(none())},
        {"", CmdSetMode, true, same(cell(modes, modes))},
        {"MOD?", CmdGetMode, true, same(answers(modes))},
        {"PRE", CmdSetPresetMea, true, same(none())},
        {"PRE?", CmdGetPreset, true, same(none())},
        {"PRE", CmdSetPresetVal, true, same(none())},
        {"RES?", CmdGetReso, true,
         {answers(res23), answers({"RES1", "RES2", "RES3"}), none(), answers(res23)}},
        {"RES", CmdSetReso, true,
         {cell({"2", "3"}, res23), none(), absent(), cell({"2", "3"}, res23)}},
        {"RST", CmdReset, false, same(none())},
        {"STO?", CmdGetHold, true, same(answers(sto))},
        {"STO", CmdSetHold, true, same(cell({"1", "0"}, sto))},
        {"SET", CmdZeroReset, true, same(none())},
        {"MUL?", CmdGetMul, true, same(none())},
        {"MUL", CmdSetMul, true, same(none())},
        {"REF?", CmdGetRef, true,
         {answers(ref12), answers(ref12), answers(ref12), answers(ref1234)}},
        {"REF", CmdSetRef, true,
         {cell({"1", "2"}, ref12), cell({"1", "2"}, ref12), cell({"1", "2"}, ref12),
          cell({"1", "2", "3", "4"}, ref1234)}},
        {"TOL1", CmdEnableTolerance, true, same(none())},
        {"TOL0", CmdDisableTolerance, true, same(none())},
        {"TOL", CmdSetTolerance, true, same(none())},
        {"TOL?", CmdGetTolerance, true, same(none())},
    };
    return table;
}

// Cuts one column out of the shared table, keeping the row order, since expectRows compares by
// position.
Rows multiFunctionRows(Family family)
{
    Rows rows;
    for (const MultiRow &row : multiFunctionTable()) {
        const Cell &c = row.families[family];
        // A skipped row moves the later ones up. For Pr the "RES" row, 14th in the table, is left
        // out, so "RST" becomes entry 14 instead of 15 and the list ends with 25 entries instead
        // of 26.
        if (c.present)
            rows.emplace_back(QString::fromLatin1(row.name), row.code, row.awaited, c.param,
                              c.response);
    }
    return rows;
}

struct FamilyCase {
    const char *name;
    ListMember member;
    Family family;
    // Written by hand instead of computed, as a second statement of the length. Adding a row to
    // the shared table means raising this number for each family that has the command.
    std::size_t size;
};

class MultiFunctionTableTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(MultiFunctionTableTest, EntriesInOrder)
{
    const FamilyCase c = GetParam();
    const Rows expected = multiFunctionRows(c.family);
    // Checks the expectation against itself before the resource is read, so a slip in the table
    // above is not mistaken for a wrong list in the resource.
    ASSERT_EQ(expected.size(), c.size) << "expected table is inconsistent";
    // Member access binds tighter than the pointer-to-member operator, so this reads c.member
    // first and then applies it to the resource.
    const R::List list = resource().*c.member;
    ASSERT_NE(list, nullptr);
    expectRows(*list, expected);
}

// Also read by EveryListIsChecked, which counts these four members together with those in
// listCases().
const std::vector<FamilyCase> familyCases{
    {"KTI_PR2", &R::commandList_Verlo_KTI_PR2, Pr2, 26},
    {"KTI_PRN", &R::commandList_Verlo_KTI_PRN, Prn, 26},
    {"KTI_PR", &R::commandList_Verlo_KTI_PR, Pr, 25},
    {"Verlo_3point", &R::commandList_Verlo_3point, ThreePoint, 26},
};

INSTANTIATE_TEST_SUITE_P(Families, MultiFunctionTableTest, ::testing::ValuesIn(familyCases),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Every other list, entry by entry.

Rows kttRows()
{
    // Used as the parameters of the nameless set command and as the replies of "MOD?". In this
    // table the queries, "PRI" included, are awaited, while the commands that change something are
    // not and list no replies.
    const QStringList modes{"MIN", "MAX", "DEL", "NOR"};
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ540"}},
        {"PRI", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"CHA?", CmdGetCha, true, {}, {"CHA+", "CHA-"}},
        {"CHA", CmdSetCha, false, {"+", "-"}},
        {"CLE", CmdClearMode, false},
        {"", CmdSetMode, false, modes},
        {"MOD?", CmdGetMode, true, {}, modes},
        {"PRE", CmdSetPresetMea, false},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, false},
        {"RES?", CmdGetReso, true, {}, {"RES2", "RES3"}},
        {"RES", CmdSetReso, false, {"2", "3"}},
        {"RST", CmdReset, false},
    };
}

// Expected rows for four lists, the Verlo and KDM2080 ones for BLE and USB. Unlike in kttRows(),
// each entry is awaited, setters included, and there is no "RES?" row, which makes 14 entries
// instead of 15. A change here affects the four cases at once.
Rows linkRows()
{
    const QStringList modes{"MIN", "MAX", "DEL", "NOR"};
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ540"}},
        {"?", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"CHA?", CmdGetCha, true, {}, {"CHA+", "CHA-"}},
        {"CHA", CmdSetCha, true, {"+", "-"}},
        {"CLE", CmdClearMode, true},
        {"", CmdSetMode, true, modes, modes},
        {"MOD?", CmdGetMode, true, {}, modes},
        {"PRE", CmdSetPresetMea, true},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, true},
        {"RES", CmdSetReso, true, {"2", "3"}},
        {"RST", CmdReset, true},
    };
}

// No mode, direction or resolution commands here. Awaiting is mixed among the setters: "STO" is
// awaited and lists its replies, while the two "PRE" entries and "RST" are not awaited.
Rows mmRows()
{
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ582"}},
        {"?", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"PRE", CmdSetPresetMea, false},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, false},
        {"RST", CmdReset, false},
        {"STO?", CmdGetHold, true, {}, {"STO1", "STO0"}},
        {"STO", CmdSetHold, true, {"1", "0"}, {"STO1", "STO0"}},
    };
}

struct ListCase {
    const char *name;
    ListMember member;
    // The expected length, stated apart from rows so that a row lost or added by mistake shows up
    // as an inconsistent table.
    std::size_t size;
    Rows rows;
};

const std::vector<ListCase> &listCases()
{
    // In the one-entry cases the outer braces make the Rows vector and the inner ones a single
    // Row. A size of 0 with {} claims that the list exists and holds nothing, which is not the
    // same as a null list.
    static const std::vector<ListCase> cases{
        {"Verlo_KTT", &R::commandList_Verlo_KTT, 15, kttRows()},
        {"Verlo_BLE", &R::commandList_Verlo_BLE, 14, linkRows()},
        {"Verlo_USB", &R::commandList_Verlo_USB, 14, linkRows()},
        {"KDM2080_BLE", &R::commandList_KDM2080_BLE, 14, linkRows()},
        {"KDM2080_USB", &R::commandList_KDM2080_USB, 14, linkRows()},
        {"Verlo_MM", &R::commandList_Verlo_MM, 10, mmRows()},
        {"Verlo_KTI_410", &R::commandList_Verlo_KTI_410, 1, {{"PRI", CmdRequestValue, true}}},
        {"Verlo_VC", &R::commandList_Verlo_VC, 1, {{"?", CmdRequestValue, true}}},
        {"AG45XY", &R::commandList_AG45XY, 1, {{"CALL00", CmdRequestValue, true}}},
        {"DigiWired", &R::commandList_DigiWired, 1, {{"\r", CmdRequestValue, true}}},
        {"DigiWireless", &R::commandList_DigiWireless, 1, {{"IR", CmdInfoDigiWireless, true}}},
        {"VerloRW", &R::commandList_VerloRW, 1, {{"DTR", CmdRequestValue, true}}},
        {"Tiltara_AG270Y", &R::commandList_Tiltara_AG270Y, 1,
         {{"6804000408", CmdRequestValue, true}}},
        {"LPOD_LPD_L01", &R::commandList_LPOD_LPD_L01, 2,
         {{"BAT", CmdBattery, false}, {"RCVOK", CmdAnswerBack, true, {}, {"BAT2", "BAT1", "BAT0"}}}},
        {"SB270R", &R::commandList_SB270R, 4,
         {{"*set;h;", CmdSetHold, false, {"1", "0"}},
          {"*set;r;", CmdSetRef, false, {"1", "0"}},
          {"*set;r;1;----;----", CmdZeroReset, false},
          {"*get;i;", CmdBattery, false}}},
        {"LPOD_LPD_C01", &R::commandList_LPOD_LPD_C01, 0, {}},
        {"Tiltara_Q2R", &R::commandList_Tiltara_Q2R, 0, {}},
        {"Tiltara_Q3", &R::commandList_Tiltara_Q3, 0, {}},
        {"Tiltara_C", &R::commandList_Tiltara_C, 0, {}},
        {"AG15XY", &R::commandList_AG15XY, 0, {}},
        {"Tiltara_QXY", &R::commandList_Tiltara_QXY, 0, {}},
        {"Tiltara_V5", &R::commandList_Tiltara_V5, 0, {}},
        {"Tiltara_AG270R", &R::commandList_Tiltara_AG270R, 0, {}},
        {"VerloRWHGT75C", &R::commandList_VerloRWHGT75C, 0, {}},
        {"KPDLCD", &R::commandList_KPDLCD, 0, {}},
        {"AGRXYBLE", &R::commandList_AGRXYBLE, 0, {}},
        {"AGRXYUSB", &R::commandList_AGRXYUSB, 0, {}},
    };
    return cases;
}

class CommandListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CommandListTest, EntriesInOrder)
{
    const ListCase &c = GetParam();
    ASSERT_EQ(c.rows.size(), c.size) << "expected table is inconsistent";
    const R::List list = resource().*c.member;
    // Also matters for the cases without rows: an empty list must still be an object, and
    // expectRows is handed a dereferenced pointer.
    ASSERT_NE(list, nullptr);
    expectRows(*list, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Lists, CommandListTest, ::testing::ValuesIn(listCases()),
                         test::CaseName());

// Guards the case tables, not the contents of the lists. A new list in the resource is covered
// only once a case is added for it, and the totals here then have to be raised by hand.
TEST(CommandResource, EveryListIsChecked)
{
    std::vector<ListMember> members;
    for (const FamilyCase &c : familyCases)
        members.push_back(c.member);
    for (const ListCase &c : listCases())
        members.push_back(c.member);
    // Four family cases plus 27 from listCases().
    EXPECT_EQ(members.size(), 31u);
    // Catches a member pasted twice in place of another: the total would still be 31, but the
    // distinct count would drop to 30.
    EXPECT_EQ(distinctCount(members), 31u);
    // Counts the cases whose stated size is 0, using size as the projection. The family cases need
    // no counting here because none of them is empty.
    EXPECT_EQ(std::ranges::count(listCases(), std::size_t{0}, &ListCase::size), 12);
}

// Compares the lists directly with each other, taking Verlo_BLE as the reference, so it holds them
// equal even if linkRows() changes or the lists stop sharing one expected table.
TEST(CommandResource, LinkFamiliesShareOneCommandSet)
{
    const TCommandDataList &ble = *resource().commandList_Verlo_BLE;
    for (const ListMember member : {&R::commandList_Verlo_USB, &R::commandList_KDM2080_BLE,
                                    &R::commandList_KDM2080_USB}) {
        // The parentheses are needed: unary * binds tighter than the pointer-to-member operator,
        // so without them the resource itself would be dereferenced.
        const TCommandDataList &other = *(resource().*member);
        // Fatal, because the loop below indexes other by the length of ble. A mismatch ends the
        // whole test, so the remaining members are not compared.
        ASSERT_EQ(other.size(), ble.size());
        for (std::size_t i = 0; i < ble.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "entry " << i + 1);
            EXPECT_EQ(other[i].Name, ble[i].Name);
            EXPECT_EQ(other[i].Types, ble[i].Types);
            EXPECT_EQ(other[i].IsResponse, ble[i].IsResponse);
            EXPECT_EQ(other[i].Param, ble[i].Param);
            EXPECT_EQ(other[i].Response, ble[i].Response);
        }
    }
}

// ---------------------------------------------------------------------------
// Lookup, parameter check and request text as the command engine uses them.

struct LookupCase {
    const char *name;
    ListMember member;
    int code;
    // Whether a non-null result is expected. A false case passes only when FindCommand returns
    // null.
    bool found;
};

class CommandLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CommandLookupTest, FindsOnlySupportedCommands)
{
    const LookupCase &c = GetParam();
    const TCommandList product(resource().*c.member);
    const TCommandData *command = product.FindCommand(c.code);
    // Not fatal, so the check below still has to guard against null when a command that should
    // exist is not found.
    EXPECT_EQ(command != nullptr, c.found);
    if (command) {
        EXPECT_EQ(command->Types, c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CommandLookupTest,
    ::testing::Values(
        // The link families can set the resolution but not query it.
        LookupCase{"Verlo_BLE_GetReso", &R::commandList_Verlo_BLE, CmdGetReso, false},
        LookupCase{"Verlo_BLE_SetReso", &R::commandList_Verlo_BLE, CmdSetReso, true},
        LookupCase{"Verlo_USB_GetReso", &R::commandList_Verlo_USB, CmdGetReso, false},
        LookupCase{"KDM2080_BLE_GetReso", &R::commandList_KDM2080_BLE, CmdGetReso, false},
        LookupCase{"KDM2080_USB_GetReso", &R::commandList_KDM2080_USB, CmdGetReso, false},
        // The KTI-PR queries the resolution but cannot set it.
        LookupCase{"KTI_PR_SetReso", &R::commandList_Verlo_KTI_PR, CmdSetReso, false},
        LookupCase{"KTI_PR_GetReso", &R::commandList_Verlo_KTI_PR, CmdGetReso, true},
        LookupCase{"KTI_PRN_SetReso", &R::commandList_Verlo_KTI_PRN, CmdSetReso, true},
        LookupCase{"Verlo_MM_SetCha", &R::commandList_Verlo_MM, CmdSetCha, false},
        LookupCase{"Verlo_MM_SetHold", &R::commandList_Verlo_MM, CmdSetHold, true},
        LookupCase{"KTT_SetHold", &R::commandList_Verlo_KTT, CmdSetHold, false},
        LookupCase{"DigiWireless_Value", &R::commandList_DigiWireless, CmdRequestValue, false},
        LookupCase{"DigiWireless_Info", &R::commandList_DigiWireless, CmdInfoDigiWireless, true},
        LookupCase{"Tiltara_Q3_Value", &R::commandList_Tiltara_Q3, CmdRequestValue, false},
        LookupCase{"Code0", &R::commandList_Verlo_KTI_PR2, 0, false},
        LookupCase{"Code29", &R::commandList_Verlo_KTI_PR2, 29, false}),
    test::CaseName());

// One parameter tried on one command. The command itself must exist in the list; a missing command
// belongs in LookupCase, since here a null result fails the test.
struct RequestCase {
    const char *name;
    ListMember member;
    int code;
    QString param;
    bool accepted;
    QString request; // checked only when accepted
};

class CommandRequestTest : public ::testing::TestWithParam<RequestCase> {};

// Follows the order find, check the parameter, compose the text. The text is compared only for
// accepted parameters, so rejected cases can leave request empty.
TEST_P(CommandRequestTest, ChecksParameterAndComposesText)
{
    const RequestCase &c = GetParam();
    const TCommandList product(resource().*c.member);
    const TCommandData *command = product.FindCommand(c.code);
    ASSERT_NE(command, nullptr);
    // The cases pin two behaviours. With a parameter list, only its exact texts pass, so KTI-PR2
    // takes "2" for the resolution and refuses "1" and the empty text. Without one, free text
    // passes, so KTI-PRN takes "7" and also nothing.
    EXPECT_EQ(command->AcceptsParam(c.param), c.accepted);
    if (c.accepted) {
        // The expected text is name, then parameter, then one carriage return: "MUL" with "-1.25"
        // gives "MUL-1.25\r", and an empty name with "MIN" gives "MIN\r".
        EXPECT_EQ(command->RequestText(c.param), c.request);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CommandRequestTest,
    ::testing::Values(
        // The nameless set-mode command sends the mode text alone; the check is case-sensitive.
        RequestCase{"KTT_ModeMin", &R::commandList_Verlo_KTT, CmdSetMode, "MIN", true, "MIN\r"},
        RequestCase{"KTT_ModeLowerCase", &R::commandList_Verlo_KTT, CmdSetMode, "min", false, {}},
        RequestCase{"KTT_ModeEmpty", &R::commandList_Verlo_KTT, CmdSetMode, "", false, {}},
        RequestCase{"BLE_ModeNor", &R::commandList_Verlo_BLE, CmdSetMode, "NOR", true, "NOR\r"},
        RequestCase{"KTT_DirectionPlus", &R::commandList_Verlo_KTT, CmdSetCha, "+", true,
                    "CHA+\r"},
        // KTI-PRN's set-resolution has no parameter list, KTI-PR2's only "2" and "3".
        RequestCase{"KTI_PRN_Reso1", &R::commandList_Verlo_KTI_PRN, CmdSetReso, "1", true,
                    "RES1\r"},
        RequestCase{"KTI_PRN_Reso7", &R::commandList_Verlo_KTI_PRN, CmdSetReso, "7", true,
                    "RES7\r"},
        RequestCase{"KTI_PRN_ResoNone", &R::commandList_Verlo_KTI_PRN, CmdSetReso, "", true,
                    "RES\r"},
        RequestCase{"KTI_PR2_Reso2", &R::commandList_Verlo_KTI_PR2, CmdSetReso, "2", true,
                    "RES2\r"},
        RequestCase{"KTI_PR2_Reso3", &R::commandList_Verlo_KTI_PR2, CmdSetReso, "3", true,
                    "RES3\r"},
        RequestCase{"KTI_PR2_Reso1", &R::commandList_Verlo_KTI_PR2, CmdSetReso, "1", false, {}},
        RequestCase{"KTI_PR2_ResoNone", &R::commandList_Verlo_KTI_PR2, CmdSetReso, "", false, {}},
        // Two references on the KTI-PR2, four on the three-point micrometer.
        RequestCase{"KTI_PR2_Ref2", &R::commandList_Verlo_KTI_PR2, CmdSetRef, "2", true,
                    "REF2\r"},
        RequestCase{"KTI_PR2_Ref3", &R::commandList_Verlo_KTI_PR2, CmdSetRef, "3", false, {}},
        RequestCase{"Verlo_3point_Ref3", &R::commandList_Verlo_3point, CmdSetRef, "3", true,
                    "REF3\r"},
        RequestCase{"Verlo_3point_Ref4", &R::commandList_Verlo_3point, CmdSetRef, "4", true,
                    "REF4\r"},
        RequestCase{"Verlo_3point_Ref5", &R::commandList_Verlo_3point, CmdSetRef, "5", false, {}},
        RequestCase{"SB270R_Hold2", &R::commandList_SB270R, CmdSetHold, "2", false, {}},
        // Number texts are free.
        RequestCase{"KTI_PR2_Mul", &R::commandList_Verlo_KTI_PR2, CmdSetMul, "-1.25", true,
                    "MUL-1.25\r"},
        // The DigiWired request is one carriage return, not two.
        RequestCase{"DigiWired_Value", &R::commandList_DigiWired, CmdRequestValue, "", true,
                    "\r"}),
    test::CaseName());

// Two entries share the name "PRE", so only the code tells them apart. One is sent bare, as
// "PRE\r"; the other carries the number, as "PRE+1.000\r". A lookup by name could not choose
// between them.
TEST(CommandLookup, PresetByMeasurementAndByValueAreDistinctEntries)
{
    for (const ListMember member : {&R::commandList_Verlo_KTI_PR2, &R::commandList_Verlo_KTT,
                                    &R::commandList_Verlo_BLE, &R::commandList_Verlo_MM}) {
        const TCommandList product(resource().*member);
        const TCommandData *byMeasurement = product.FindCommand(CmdSetPresetMea);
        const TCommandData *byValue = product.FindCommand(CmdSetPresetVal);
        // A fatal failure here ends the test for the lists still to come, not just for this one.
        ASSERT_NE(byMeasurement, nullptr);
        ASSERT_NE(byValue, nullptr);
        EXPECT_NE(byMeasurement, byValue);
        EXPECT_EQ(byMeasurement->Name, "PRE");
        EXPECT_EQ(byValue->Name, "PRE");
        EXPECT_EQ(byMeasurement->RequestText({}), "PRE\r");
        EXPECT_EQ(byValue->RequestText("+1.000"), "PRE+1.000\r");
    }
}

TEST(CommandLookup, FirstEntryOfACodeWins)
{
    // A hand-made list with CmdBattery at positions 0 and 2 and another code between them, so the
    // outcome does not depend on the resource's tables.
    const auto commands = std::make_shared<const TCommandDataList>(TCommandDataList{
        {"A", CmdBattery, true}, {"B", CmdReset, false}, {"C", CmdBattery, false}});
    const TCommandList product(commands);
    const TCommandData *found = product.FindCommand(CmdBattery);
    ASSERT_NE(found, nullptr);
    // Compares addresses, not contents. This proves both that the earlier of the two entries is
    // chosen and that FindCommand returns a pointer into the shared list instead of to a copy.
    EXPECT_EQ(found, &commands->front());
    EXPECT_EQ(product.FindCommand(CmdReset), &(*commands)[1]);
}

// Two products made from one list must hold that same list, so the entry pointers they return are
// equal as well.
TEST(CommandLookup, ProductsOfAFamilyShareItsTable)
{
    const R::List family = resource().commandList_Verlo_KTT;
    const TCommandList first(family);
    const TCommandList second(family);
    EXPECT_EQ(first.CommandInfoList, family);
    EXPECT_EQ(second.CommandInfoList, family);
    EXPECT_EQ(first.FindCommand(CmdReset), second.FindCommand(CmdReset));
    // "RST" is the last row of kttRows(), so this line must change if an entry is ever added after
    // it.
    EXPECT_EQ(first.FindCommand(CmdReset), &family->back());
}

// ---------------------------------------------------------------------------
// Command-pane flag sets.

struct Flag {
    const char *name;
    bool TCommandListPainInfo::*member;
};

// The size is fixed at 17. A surplus entry does not compile, but a missing one would leave a slot
// with null pointers, which the loops in the pane test would then use. A new flag therefore needs
// both a line here and a larger size.
constexpr std::array<Flag, 17> kFlags{{
    {"HOLD", &TCommandListPainInfo::HOLD},       {"MODE", &TCommandListPainInfo::MODE},
    {"REC", &TCommandListPainInfo::REC},         {"DEL", &TCommandListPainInfo::DEL},
    {"PRE", &TCommandListPainInfo::PRE},         {"ZERO", &TCommandListPainInfo::ZERO},
    {"HALF", &TCommandListPainInfo::HALF},       {"REF", &TCommandListPainInfo::REF},
    {"DRICT", &TCommandListPainInfo::DRICT},     {"COFF", &TCommandListPainInfo::COFF},
    {"UNITS", &TCommandListPainInfo::UNITS},     {"RESO", &TCommandListPainInfo::RESO},
    {"MODECL", &TCommandListPainInfo::MODECL},   {"RESET", &TCommandListPainInfo::RESET},
    {"ALLDEL", &TCommandListPainInfo::ALLDEL},   {"WPOSRST", &TCommandListPainInfo::WPOSRST},
    {"NEWFILE", &TCommandListPainInfo::NEWFILE},
}};

struct PaneCase {
    const char *name;
    PaneMember member;
    // Each word has to match a name in kFlags exactly. Flags not named here are expected to be
    // false, so leaving one out is a claim too.
    const char *buttons; // space-separated flag names that are set
};

const std::vector<PaneCase> paneCases{
    {"Verlo_KTI_410", &R::clp_Verlo_KTI_410, "REC DEL ALLDEL WPOSRST NEWFILE"},
    {"Verlo_KTT", &R::clp_Verlo_KTT,
     "MODE REC DEL PRE DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_KTI_PR", &R::clp_Verlo_KTI_PR,
     "MODE REC DEL PRE REF DRICT COFF MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_KTI_PR2", &R::clp_Verlo_KTI_PR2,
     "HOLD MODE REC DEL PRE REF DRICT COFF RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_KTI_PRN", &R::clp_Verlo_KTI_PRN,
     "HOLD MODE REC DEL PRE REF DRICT COFF RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_3point", &R::clp_Verlo_3point,
     "MODE REC DEL PRE REF DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_VC", &R::clp_Verlo_VC, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
    {"Verlo_MM", &R::clp_Verlo_MM, "HOLD REC DEL PRE RESO RESET ALLDEL WPOSRST NEWFILE"},
    {"LPOD_LPD_C01", &R::clp_LPOD_LPD_C01, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
    {"LPOD_LPD_L01", &R::clp_LPOD_LPD_L01, "REC DEL ZERO HALF ALLDEL WPOSRST NEWFILE"},
    {"AG45XY", &R::clp_AG45XY, "REC DEL ZERO HALF RESO ALLDEL WPOSRST NEWFILE"},
    {"DigiWired", &R::clp_DigiWired, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
    {"DigiWireless", &R::clp_DigiWireless, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_Q2R", &R::clp_Tiltara_Q2R, "REC DEL ZERO HALF UNITS ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_Q3", &R::clp_Tiltara_Q3, "REC DEL ZERO HALF ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_C", &R::clp_Tiltara_C, "REC DEL ZERO HALF ALLDEL WPOSRST NEWFILE"},
    {"VerloRWSeries", &R::clp_VerloRWSeries, "REC DEL ZERO ALLDEL WPOSRST NEWFILE"},
    {"AG15XY", &R::clp_AG15XY, "REC DEL ZERO HALF UNITS RESO ALLDEL WPOSRST NEWFILE"},
    {"SB270R", &R::clp_SB270R, "HOLD REC DEL ZERO REF ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_QXY", &R::clp_Tiltara_QXY, "REC DEL ZERO HALF RESO ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_V5", &R::clp_Tiltara_V5, "REC DEL ZERO HALF RESO ALLDEL WPOSRST NEWFILE"},
    {"VerloRWIndSeries", &R::clp_VerloRWIndSeries, "REC DEL ZERO RESO ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_AG270R", &R::clp_Tiltara_AG270R, "REC DEL ZERO ALLDEL WPOSRST NEWFILE"},
    {"Verlo_BLE", &R::clp_Verlo_BLE,
     "MODE REC DEL PRE DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"Verlo_USB", &R::clp_Verlo_USB,
     "MODE REC DEL PRE DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"VerloRWHGT75C", &R::clp_VerloRWHGT75C, "REC DEL ALLDEL WPOSRST NEWFILE"},
    {"Tiltara_AG270Y", &R::clp_Tiltara_AG270Y, "REC DEL ZERO ALLDEL WPOSRST NEWFILE"},
    {"KDM2080_BLE", &R::clp_KDM2080_BLE,
     "MODE REC DEL PRE DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"KDM2080_USB", &R::clp_KDM2080_USB,
     "MODE REC DEL PRE DRICT RESO MODECL RESET ALLDEL WPOSRST NEWFILE"},
    {"KPDLCD", &R::clp_KPDLCD, "REC DEL ALLDEL WPOSRST NEWFILE"},
    {"AGRXYBLE", &R::clp_AGRXYBLE, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
    {"AGRXYUSB", &R::clp_AGRXYUSB, "REC DEL RESO ALLDEL WPOSRST NEWFILE"},
};

class CommandPaneTest : public ::testing::TestWithParam<PaneCase> {};

// Works in two passes: first the words of the case are checked against kFlags, then each known
// flag is compared with the pane, in both directions.
TEST_P(CommandPaneTest, OffersExactlyTheListedButtons)
{
    const PaneCase &c = GetParam();
    // Skipping empty parts keeps a doubled space, or a text without words, from producing an empty
    // name that would be reported as unknown.
    const QStringList names = QString::fromLatin1(c.buttons).split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        // Needed because the second loop visits only the names in kFlags. A misspelt extra word
        // would match none of them there and go unnoticed.
        EXPECT_TRUE(std::ranges::any_of(kFlags, [&](const Flag &f) { return name == f.name; }))
            << "unknown button " << name.toStdString();
    }
    const R::Pane pane = resource().*c.member;
    ASSERT_NE(pane, nullptr);
    for (const Flag &flag : kFlags) {
        // contains() looks for a whole list element, not part of a text, so "ALLDEL" does not
        // count as "DEL", nor "MODECL" as "MODE". A flag that is set but not listed fails just
        // like one that is listed but not set.
        EXPECT_EQ((*pane).*flag.member, names.contains(QString::fromLatin1(flag.name)))
            << flag.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, CommandPaneTest, ::testing::ValuesIn(paneCases),
                         test::CaseName());

// The pane counterpart of EveryListIsChecked. A new pane needs a line in paneCases and both totals
// raised.
TEST(CommandResource, EveryPaneIsChecked)
{
    std::vector<PaneMember> members;
    for (const PaneCase &c : paneCases)
        members.push_back(c.member);
    EXPECT_EQ(members.size(), 32u);
    // With the total fixed above, this shows that no pane was entered twice in place of another.
    EXPECT_EQ(distinctCount(members), 32u);
}

} // namespace
