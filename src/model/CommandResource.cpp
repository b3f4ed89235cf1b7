/*
 * Fills the command table and the button flags of each protocol family in one constructor run.
 * Helper functions return the larger tables by value; three of them start from the multi-function
 * set and change single entries through entryOf before makeList turns the result into a shared
 * constant. Short tables are written directly in the constructor. makePane does the same for the
 * flags, starting from all buttons off. Tables and panes are set independently of each other, so a
 * change to what a family can do usually has to be made in both.
 */
#include "model/CommandResource.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace davro {

namespace {

// The vector is moved into a constant shared object, so a table must be complete before it comes
// here; afterwards it cannot be changed through the returned pointer.
TCommandResource::List makeList(TCommandDataList commands)
{
    return std::make_shared<const TCommandDataList>(std::move(commands));
}

// The entry of a code in a table under construction; the tables below hold
// each code at most once.
TCommandData &entryOf(TCommandDataList &commands, TCommandTypeEnum code)
{
    // The search compares the Types member of each entry with the code. The code must be present,
    // which the assertion checks in debug builds only. The returned reference points into the
    // vector and lasts until entries are added or erased.
    const auto it = std::ranges::find(commands, static_cast<int>(code), &TCommandData::Types);
    Q_ASSERT(it != commands.end());
    return *it;
}

// One list serves as both the allowed parameters and the expected answers of the mode commands, so
// the two cannot drift apart. It is built on the first call and shared by all tables.
const QStringList &modeTexts()
{
    static const QStringList texts{"MIN", "MAX", "DEL", "NOR"};
    return texts;
}

// The command set shared by the multi-function indicators and the three-point
// micrometer, in the form the KTI-PR2 speaks. The other families of this set
// differ only in a few answers and parameters (see below).
TCommandDataList multiFunctionCommands()
{
    // Each row gives name, code, whether an answer is awaited, allowed parameters and expected
    // answers. For example, CmdSetCha with "+" passes AcceptsParam, is sent as "CHA+\r" and lists
    // "CHA+" among its answers. "PRE" stands twice under different codes, so a row is identified
    // by its code and not by its name. A row with true but no answers, such as "SET?", awaits a
    // reply for which the table lists no fixed text.
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ595"}},
        {"?", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"CHA?", CmdGetCha, true, {}, {"CHA+", "CHA-"}},
        {"CHA", CmdSetCha, true, {"+", "-"}, {"CHA+", "CHA-"}},
        {"CLE", CmdClearMode, false},
        // No name: the mode text alone is sent.
        {QString(), CmdSetMode, true, modeTexts(), modeTexts()},
        {"MOD?", CmdGetMode, true, {}, modeTexts()},
        {"PRE", CmdSetPresetMea, true},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, true},
        {"RES?", CmdGetReso, true, {}, {"RES2", "RES3"}},
        {"RES", CmdSetReso, true, {"2", "3"}, {"RES2", "RES3"}},
        {"RST", CmdReset, false},
        {"STO?", CmdGetHold, true, {}, {"STO1", "STO0"}},
        {"STO", CmdSetHold, true, {"1", "0"}, {"STO1", "STO0"}},
        {"SET", CmdZeroReset, true},
        {"MUL?", CmdGetMul, true},
        {"MUL", CmdSetMul, true},
        {"REF?", CmdGetRef, true, {}, {"REF1", "REF2"}},
        {"REF", CmdSetRef, true, {"1", "2"}, {"REF1", "REF2"}},
        {"TOL1", CmdEnableTolerance, true},
        {"TOL0", CmdDisableTolerance, true},
        {"TOL", CmdSetTolerance, true},
        {"TOL?", CmdGetTolerance, true},
    };
}

// KTI-PRN: reports three resolutions; its set-resolution takes any parameter
// and lists no answers.
TCommandDataList ktiPrnCommands()
{
    // Each call builds a new vector, so the edits below leave the KTI-PR2 table and the other
    // variants untouched.
    TCommandDataList commands = multiFunctionCommands();
    entryOf(commands, CmdGetReso).Response = {"RES1", "RES2", "RES3"};
    TCommandData &setReso = entryOf(commands, CmdSetReso);
    // An empty Param makes AcceptsParam take any text. With the inherited {"2", "3"}, the
    // parameter "1" would be refused, although RES1 is among the resolutions reported above.
    setReso.Param.clear();
    setReso.Response.clear();
    return commands;
}

// KTI-PR: answers the direction as DIR+ / DIR-, lists no resolution answers
// and cannot set the resolution.
TCommandDataList ktiPrCommands()
{
    TCommandDataList commands = multiFunctionCommands();
    const QStringList direction{"DIR+", "DIR-"};
    entryOf(commands, CmdGetCha).Response = direction;
    entryOf(commands, CmdSetCha).Response = direction;
    entryOf(commands, CmdGetReso).Response.clear();
    // Once the row is gone, FindCommand returns nullptr for CmdSetReso. Erasing moves the later
    // rows, so a reference from entryOf must not be kept across this step.
    std::erase_if(commands, [](const TCommandData &c) { return c.Types == CmdSetReso; });
    return commands;
}

// Three-point micrometer: two identities, the bare sign as direction answer
// and four references.
TCommandDataList threePointCommands()
{
    TCommandDataList commands = multiFunctionCommands();
    const QStringList direction{"+", "-"};
    const QStringList references{"REF1", "REF2", "REF3", "REF4"};
    entryOf(commands, CmdId).Response = {"RZ544", "RZ576"};
    entryOf(commands, CmdGetCha).Response = direction;
    entryOf(commands, CmdSetCha).Response = direction;
    entryOf(commands, CmdGetRef).Response = references;
    TCommandData &setRef = entryOf(commands, CmdSetRef);
    // Parameters and answers are widened together: "3" is now accepted, gives "REF3\r" and has
    // "REF3" in the answer list. Changing one list alone would allow a request whose answer is not
    // listed, or the reverse.
    setRef.Param = {"1", "2", "3", "4"};
    setRef.Response = references;
    return commands;
}

// In this table the queries and the value request await an answer, while the commands that set,
// clear or reset something do not and therefore list no answers. The value request is "PRI"
// instead of "?". Hold, reference, multiplier, tolerance and zero reset have no row, so
// FindCommand returns nullptr for them.
TCommandDataList kttCommands()
{
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ540"}},
        {"PRI", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"CHA?", CmdGetCha, true, {}, {"CHA+", "CHA-"}},
        {"CHA", CmdSetCha, false, {"+", "-"}},
        {"CLE", CmdClearMode, false},
        {QString(), CmdSetMode, false, modeTexts()},
        {"MOD?", CmdGetMode, true, {}, modeTexts()},
        {"PRE", CmdSetPresetMea, false},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, false},
        {"RES?", CmdGetReso, true, {}, {"RES2", "RES3"}},
        {"RES", CmdSetReso, false, {"2", "3"}},
        {"RST", CmdReset, false},
    };
}

// Shared by the Bluetooth LE and USB indicators and the KDM2080 pair. Every
// command is answered; there is no resolution query.
TCommandDataList verloLinkCommands()
{
    // "CLE" and "RST" await an answer here, unlike in the multi-function set. "CHA" and "RES" also
    // await one but list no expected texts, whereas the mode row lists the four mode texts.
    return {
        {"BAT?", CmdBattery, true, {}, {"BAT1", "BAT0"}},
        {"ID?", CmdId, true, {}, {"RZ540"}},
        {"?", CmdRequestValue, true},
        {"SET?", CmdSettings, true},
        {"CHA?", CmdGetCha, true, {}, {"CHA+", "CHA-"}},
        {"CHA", CmdSetCha, true, {"+", "-"}},
        {"CLE", CmdClearMode, true},
        {QString(), CmdSetMode, true, modeTexts(), modeTexts()},
        {"MOD?", CmdGetMode, true, {}, modeTexts()},
        {"PRE", CmdSetPresetMea, true},
        {"PRE?", CmdGetPreset, true},
        {"PRE", CmdSetPresetVal, true},
        {"RES", CmdSetReso, true, {"2", "3"}},
        {"RST", CmdReset, true},
    };
}

// Hold can be queried and set with an answer, but the preset and reset commands are sent without
// awaiting one. There are no rows for mode, direction, resolution or reference.
TCommandDataList mmCommands()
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

using Button = bool TCommandListPainInfo::*;
using P = TCommandListPainInfo;

// A pane that offers exactly the given buttons.
TCommandResource::Pane makePane(std::initializer_list<Button> buttons)
{
    // The constructor takes its seventeen flags by position and has no defaults, so a flag added
    // to the struct needs another false here. Naming buttons by member pointer spares the callers
    // below from counting positions.
    TCommandListPainInfo flags(false, false, false, false, false, false, false, false, false,
                               false, false, false, false, false, false, false, false);
    // Order and repetition in the list do not matter, since each pass just sets one flag to true.
    for (const Button button : buttons)
        flags.*button = true;
    return std::make_shared<const TCommandListPainInfo>(flags);
}

} // namespace

// The assignments do not depend on each other, so their order is free. Each list and pane declared
// in the class is assigned here; a new member has to be added here too, or it stays null.
TCommandResource::TCommandResource()
{
    // Instruments that are polled with a single value request.
    commandList_Verlo_KTI_410 = makeList({{"PRI", CmdRequestValue, true}});
    commandList_Verlo_KTT = makeList(kttCommands());
    commandList_Verlo_KTI_PR = makeList(ktiPrCommands());
    commandList_Verlo_KTI_PR2 = makeList(multiFunctionCommands());
    commandList_Verlo_KTI_PRN = makeList(ktiPrnCommands());
    commandList_Verlo_3point = makeList(threePointCommands());
    commandList_Verlo_MM = makeList(mmCommands());
    commandList_Verlo_VC = makeList({{"?", CmdRequestValue, true}});
    // An empty table is still a valid object, not a null pointer: FindCommand finds no row for any
    // code and returns nullptr.
    commandList_LPOD_LPD_C01 = makeList({});
    // The acknowledgement of a received value is answered with the battery state.
    commandList_LPOD_LPD_L01 = makeList({
        {"BAT", CmdBattery, false},
        {"RCVOK", CmdAnswerBack, true, {}, {"BAT2", "BAT1", "BAT0"}},
    });
    commandList_AG45XY = makeList({{"CALL00", CmdRequestValue, true}});
    // A lone carriage return: nothing else is sent.
    commandList_DigiWired = makeList({{"\r", CmdRequestValue, true}});
    commandList_DigiWireless = makeList({{"IR", CmdInfoDigiWireless, true}});
    commandList_Tiltara_Q2R = makeList({});
    commandList_Tiltara_Q3 = makeList({});
    commandList_Tiltara_C = makeList({});
    // The wired products of this family toggle the DTR line instead of sending text.
    commandList_VerloRW = makeList({{"DTR", CmdRequestValue, true}});
    commandList_AG15XY = makeList({});
    // The first two names end in a semicolon and the parameter completes them: "*set;h;" with "1"
    // gives "*set;h;1\r". The zero reset carries its values in the name and is meant to be sent
    // with an empty parameter. No row awaits an answer, not even the battery request.
    commandList_SB270R = makeList({
        {"*set;h;", CmdSetHold, false, {"1", "0"}},
        {"*set;r;", CmdSetRef, false, {"1", "0"}},
        {"*set;r;1;----;----", CmdZeroReset, false},
        {"*get;i;", CmdBattery, false},
    });
    commandList_Tiltara_QXY = makeList({});
    commandList_Tiltara_V5 = makeList({});
    commandList_Tiltara_AG270R = makeList({});
    // This call and the three other verloLinkCommands calls give equal but separate tables, so a
    // row pointer found in one does not belong to another.
    commandList_Verlo_BLE = makeList(verloLinkCommands());
    commandList_Verlo_USB = makeList(verloLinkCommands());
    commandList_VerloRWHGT75C = makeList({});
    // Sent as the binary frame 68 04 00 04 08 by the transport.
    commandList_Tiltara_AG270Y = makeList({{"6804000408", CmdRequestValue, true}});
    commandList_KDM2080_BLE = makeList(verloLinkCommands());
    commandList_KDM2080_USB = makeList(verloLinkCommands());
    commandList_KPDLCD = makeList({});
    commandList_AGRXYBLE = makeList({});
    commandList_AGRXYUSB = makeList({});

    // REC, DEL, ALLDEL, WPOSRST and NEWFILE are on in every pane of this constructor; the panes
    // differ in the remaining flags.
    clp_Verlo_KTI_410 = makePane({&P::REC, &P::DEL, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_Verlo_KTT = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::DRICT, &P::RESO,
                              &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    // RESO is left out, in line with the set-resolution row that ktiPrCommands removes.
    clp_Verlo_KTI_PR = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::REF, &P::DRICT,
                                 &P::COFF, &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST,
                                 &P::NEWFILE});
    // This set is the same as that of KTI_PRN below, although their resolution commands differ.
    clp_Verlo_KTI_PR2 = makePane({&P::HOLD, &P::MODE, &P::REC, &P::DEL, &P::PRE, &P::REF,
                                  &P::DRICT, &P::COFF, &P::RESO, &P::MODECL, &P::RESET,
                                  &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_Verlo_KTI_PRN = makePane({&P::HOLD, &P::MODE, &P::REC, &P::DEL, &P::PRE, &P::REF,
                                  &P::DRICT, &P::COFF, &P::RESO, &P::MODECL, &P::RESET,
                                  &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    // Equals the KTI_PR2 set without HOLD and COFF.
    clp_Verlo_3point = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::REF, &P::DRICT,
                                 &P::RESO, &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST,
                                 &P::NEWFILE});
    // A flag does not imply a command: RESO is on here while the table holds a single value
    // request. Code that handles a button must therefore expect nullptr from FindCommand.
    clp_Verlo_VC = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_Verlo_MM = makePane({&P::HOLD, &P::REC, &P::DEL, &P::PRE, &P::RESO, &P::RESET,
                             &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_LPOD_LPD_C01 = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST,
                                 &P::NEWFILE});
    clp_LPOD_LPD_L01 = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::ALLDEL, &P::WPOSRST,
                                 &P::NEWFILE});
    clp_AG45XY = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::RESO, &P::ALLDEL,
                           &P::WPOSRST, &P::NEWFILE});
    clp_DigiWired = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_DigiWireless = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST,
                                 &P::NEWFILE});
    // UNITS is on here and in the AG15XY pane, and in no other.
    clp_Tiltara_Q2R = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::UNITS, &P::ALLDEL,
                                &P::WPOSRST, &P::NEWFILE});
    clp_Tiltara_Q3 = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::ALLDEL, &P::WPOSRST,
                               &P::NEWFILE});
    clp_Tiltara_C = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::ALLDEL, &P::WPOSRST,
                              &P::NEWFILE});
    clp_VerloRWSeries = makePane({&P::REC, &P::DEL, &P::ZERO, &P::ALLDEL, &P::WPOSRST,
                                  &P::NEWFILE});
    clp_AG15XY = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::UNITS, &P::RESO,
                           &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    // HOLD, ZERO and REF go with the hold, zero reset and reference rows of this family's table.
    clp_SB270R = makePane({&P::HOLD, &P::REC, &P::DEL, &P::ZERO, &P::REF, &P::ALLDEL,
                           &P::WPOSRST, &P::NEWFILE});
    clp_Tiltara_QXY = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::RESO, &P::ALLDEL,
                                &P::WPOSRST, &P::NEWFILE});
    clp_Tiltara_V5 = makePane({&P::REC, &P::DEL, &P::ZERO, &P::HALF, &P::RESO, &P::ALLDEL,
                               &P::WPOSRST, &P::NEWFILE});
    // Differs from clp_VerloRWSeries by RESO alone.
    clp_VerloRWIndSeries = makePane({&P::REC, &P::DEL, &P::ZERO, &P::RESO, &P::ALLDEL,
                                     &P::WPOSRST, &P::NEWFILE});
    clp_Tiltara_AG270R = makePane({&P::REC, &P::DEL, &P::ZERO, &P::ALLDEL, &P::WPOSRST,
                                   &P::NEWFILE});
    // The four panes for the verloLinkCommands families have the same buttons as KTT. They are
    // written out separately, so a change meant for all has to be repeated in each.
    clp_Verlo_BLE = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::DRICT, &P::RESO,
                              &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_Verlo_USB = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::DRICT, &P::RESO,
                              &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_VerloRWHGT75C = makePane({&P::REC, &P::DEL, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_Tiltara_AG270Y = makePane({&P::REC, &P::DEL, &P::ZERO, &P::ALLDEL, &P::WPOSRST,
                                   &P::NEWFILE});
    clp_KDM2080_BLE = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::DRICT, &P::RESO,
                                &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_KDM2080_USB = makePane({&P::MODE, &P::REC, &P::DEL, &P::PRE, &P::DRICT, &P::RESO,
                                &P::MODECL, &P::RESET, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_KPDLCD = makePane({&P::REC, &P::DEL, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_AGRXYBLE = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
    clp_AGRXYUSB = makePane({&P::REC, &P::DEL, &P::RESO, &P::ALLDEL, &P::WPOSRST, &P::NEWFILE});
}

} // namespace davro
