/*
 * Builds the product catalogue from a compiled-in table and answers lookups by product id. The
 * constructor turns each row into a shared product that is const to its users: names are
 * translated, and pointers to members pick the command list and pane set from one
 * TCommandResource. Lookups scan that list; the questions about two axes and battery pictures then
 * go from the product's type to its row in ProductTypes. Names are translated only during
 * construction, so the translator must be installed first. An unknown id gives a null pointer,
 * false or an empty name.
 */
#include "model/ProductInfo.h"

#include "model/AppCommon.h"
#include "model/CommandResource.h"
#include "model/ProductTypes.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace davro {

namespace {

// The set of codes as a one-byte bit mask: bit n set for code n.
constexpr std::uint8_t codes(std::initializer_list<int> list)
{
    // Built up by OR, so order and repeats in the list do not matter and an empty list gives 0.
    // For {2, 3} the steps are 4, then 4 | 8 = 12; TSettingInfo::contains(12, 3) is then true and
    // contains(12, 1) false.
    unsigned mask = 0;
    for (const int code : list)
        mask |= 1u << code;
    // Only bits 0 to 7 survive the cast, which matches the range that TSettingInfo::contains
    // accepts. Code 8 would become 256 and be cut to 0 without a message, so a set with codes
    // above 7 needs a wider type here and in TSettingInfo. A negative code stops the build,
    // because the shift is not a constant expression.
    return static_cast<std::uint8_t>(mask);
}

// Short names for the flags keep each row's setting list on one line, where the position of a
// value is all that tells its meaning.
constexpr bool yes = true;
constexpr bool no = false;

// These numbers go unchanged into TCommSettings::Parity, so they have to follow the coding given
// there.
constexpr int parityNone = 0;
constexpr int parityEven = 2;

using Resource = TCommandResource;

// One catalogue product as compiled-in data. Picture and display names are
// the untranslated source texts; they are translated when the catalogue is
// built.
struct ProductRow {
    // The key for lookups, unrelated to the position in the table: the first row has id 25. Ids
    // must be unique, since GetProductInfo stops at the first match and a second row with the same
    // id could not be reached. The ids in use run from 1 to 46 without 23.
    int id;
    // Selects the behaviour row in ProductTypes and must be 0 to 38; any other value compiles but
    // falls back to the default row there. Several products may share a type: ids 10, 15 and 17
    // are all type 11. A type therefore does not identify a product.
    int type;
    // Decides the series picture through GetSeriesIconName. Rows of one series stand together
    // because the table order is also the order of the dialogs.
    int series;
    // Goes through translation like the display name, so a translation file can replace the
    // picture name too. Rows may share a picture, as ids 3, 19 and 21 do.
    const char *imgName;
    const char *name;
    // Has to agree with the flags at the end of the row. The CommAnt rows set the ANT flag and the
    // CommBle rows the BLE flag, and both leave the COM port flag off; the remaining rows set the
    // COM port flag and neither of the other two.
    int method;
    // Bluetooth LE and USB HID rows carry line values as well, so a nonzero baud rate does not
    // mark a product as serial. The method field tells that.
    int baudrate;
    int databit;
    int parity;
    int stop;
    // Converted as Latin-1 and not translated, unlike the two names, so it must stay within that
    // character set.
    const char *units;
    int cmdInterval;
    int mntrInterval;
    // A double, while the rows write whole numbers. The braces accept this because they are
    // constants that a double holds exactly; an int variable would be rejected as narrowing.
    double mesvalInterval;
    int sendType;
    // A pointer to a member, not to an object: it names which list to take, and the constructor
    // applies it to the resource it has just made. This is what lets the table be constexpr
    // although the resource exists only at run time.
    Resource::List Resource::*commandList;
    // Chosen separately from the command list, since products with the same commands can need
    // different panes. Ids 25 and 22 both use commandList_VerloRW, but the first takes
    // clp_VerloRWSeries and the second clp_VerloRWIndSeries.
    Resource::Pane Resource::*paneSet;
    // COM port, group id, channel id, references, coefficient, direction,
    // modes, resolutions, units, ANT, BLE, initial resolution code.
    TSettingInfo setting;
};

// The catalogue in the order the dialogs list it: grouped by series 0..6.
// The line settings of the ANT products are all zero.
constexpr ProductRow productRows[] = {
    // Series 0: calipers and height gauges
    {25, 19, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "verlowireless"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo caliper(RW sereis)"),
     CommAnt, 0, 0, parityNone, 0, "mm", 1000, 0, 200, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWSeries,
     {no, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({2}), yes, no, 2}},
    {31, 25, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "verlowired"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo Caliper(C series wired)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWSeries,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({2}), no, no, 2}},
    {35, 25, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "Cハイトゲージ"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo Height gauge(C series wired)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWSeries,
     {yes, no, no, codes({}), no, no, codes({}), codes({2}), codes({2}), no, no, 2}},
    {39, 31, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "HGT-75C"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo Multi Height Gauge(N Series)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 0,
     &Resource::commandList_VerloRWHGT75C, &Resource::clp_VerloRWHGT75C,
     {yes, no, no, codes({}), no, no, codes({}), codes({1, 2}), codes({2}), no, no, 1}},
    {5, 6, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlocaliper"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo caliper(N series)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 200, 1,
     &Resource::commandList_Verlo_VC, &Resource::clp_Verlo_VC,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({2}), no, no, 2}},
    {7, 8, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "LinkPodLPD-C01"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Vexa Caliper(LinkPod)forWin7-8"),
     CommUsbHid, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 0,
     &Resource::commandList_LPOD_LPD_C01, &Resource::clp_LPOD_LPD_C01,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({2}), no, no, 2}},
    {34, 28, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "LinkPodLPD-C01"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Vexa Caliper(LinkPod)forWin10"),
     CommBle, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 1,
     &Resource::commandList_LPOD_LPD_C01, &Resource::clp_LPOD_LPD_C01,
     {no, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({2}), no, yes, 2}},
    {10, 11, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "53_caliper"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Caliper (RS-232C)"),
     CommSerial, 2400, 8, parityNone, 1, "mm", 1000, 2, 300, 1,
     &Resource::commandList_DigiWired, &Resource::clp_DigiWired,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({2}), no, no, 1}},
    {11, 12, SeriesCaliper,
     QT_TRANSLATE_NOOP("TProductInfoList", "wireless_caliper"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Caliper (Wireless)"),
     CommSerial, 57600, 8, parityNone, 1, "mm", 1000, 2, 600, 1,
     &Resource::commandList_DigiWireless, &Resource::clp_DigiWireless,
     {yes, yes, yes, codes({}), no, no, codes({4}), codes({0, 1, 2, 3}), codes({2}), no, no, 1}},

    // Series 1: micrometers
    {26, 20, SeriesMicrometer,
     QT_TRANSLATE_NOOP("TProductInfoList", "verlorwmicro"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo micrometer(RW series)"),
     CommAnt, 0, 0, parityNone, 0, "mm", 1000, 0, 1000, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWSeries,
     {no, no, no, codes({}), no, no, codes({}), codes({1, 2, 3}), codes({2}), yes, no, 1}},
    {6, 7, SeriesMicrometer,
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlomicro"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo micrometer(N series)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 2, 200, 1,
     &Resource::commandList_Verlo_MM, &Resource::clp_Verlo_MM,
     {yes, no, no, codes({}), no, no, codes({}), codes({1, 2}), codes({2}), no, no, 1}},
    {15, 11, SeriesMicrometer,
     QT_TRANSLATE_NOOP("TProductInfoList", "54_micrometer"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Micrometer (RS-232C)"),
     CommSerial, 2400, 8, parityNone, 1, "mm", 1000, 2, 300, 1,
     &Resource::commandList_DigiWired, &Resource::clp_DigiWired,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({2}), no, no, 0}},
    {16, 12, SeriesMicrometer,
     QT_TRANSLATE_NOOP("TProductInfoList", "wireless_micrometer"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Micrometer (Wireless)"),
     CommSerial, 57600, 8, parityNone, 1, "mm", 1000, 2, 600, 1,
     &Resource::commandList_DigiWireless, &Resource::clp_DigiWireless,
     {yes, yes, yes, codes({}), no, no, codes({4}), codes({0, 1, 2, 3}), codes({2}), no, no, 0}},

    // Series 2: three-point micrometers
    {4, 5, SeriesThreePointMicrometer,
     QT_TRANSLATE_NOOP("TProductInfoList", "verlothreemicro"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Verlo three-point micrometer"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 2, 200, 1,
     &Resource::commandList_Verlo_3point, &Resource::clp_Verlo_3point,
     {yes, no, no, codes({0, 1, 2}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, no, 1}},

    // Series 3: digital indicators
    {22, 16, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI122RW"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-xx2RW series"),
     CommAnt, 0, 0, parityNone, 0, "mm", 1000, 0, 1000, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWIndSeries,
     {no, no, no, codes({}), no, no, codes({}), codes({0, 1}), codes({2}), yes, no, 1}},
    {24, 18, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI121RH"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-xx1RW seires"),
     CommAnt, 0, 0, parityNone, 0, "mm", 1000, 0, 1000, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWIndSeries,
     {no, no, no, codes({}), no, no, codes({}), codes({0, 1, 2}), codes({2}), yes, no, 1}},
    {32, 26, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-RH"),
     QT_TRANSLATE_NOOP("TProductInfoList", "RH Series wired"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 500, 1,
     &Resource::commandList_VerloRW, &Resource::clp_VerloRWIndSeries,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2}), codes({2}), no, no, 0}},
    {41, 33, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KDM-2080RF_Wireless"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KDM-2080RF（Wireless）"),
     CommBle, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_KDM2080_BLE, &Resource::clp_KDM2080_BLE,
     {no, no, no, codes({}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, yes, 1}},
    {42, 34, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KDM-2080RF_Wired"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KDM-2080RF（Wired）"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_KDM2080_USB, &Resource::clp_KDM2080_USB,
     {yes, no, no, codes({}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, no, 1}},
    {43, 35, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KPD-LCD"),
     QT_TRANSLATE_NOOP("TProductInfoList", "LCD Display for KPD"),
     CommSerial, 9600, 8, parityNone, 1, "mm", 1000, 0, 1000, 0,
     &Resource::commandList_KPDLCD, &Resource::clp_KPDLCD,
     {yes, no, no, codes({}), no, no, codes({}), codes({0}), codes({2}), no, no, 0}},
    {1, 0, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-410A1"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-410 series"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 0, 200, 1,
     &Resource::commandList_Verlo_KTI_410, &Resource::clp_Verlo_KTI_410,
     {yes, no, no, codes({}), no, no, codes({}), codes({2}), codes({2}), no, no, 2}},
    {3, 2, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRA1"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRA1"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_KTI_PR, &Resource::clp_Verlo_KTI_PR,
     {yes, no, no, codes({0, 1}), yes, yes, codes({0, 1, 2, 3}), codes({2}), codes({2}), no, no, 2}},
    {19, 3, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRA1"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRA2"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_KTI_PR2, &Resource::clp_Verlo_KTI_PR2,
     {yes, no, no, codes({0, 1}), yes, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, no, 1}},
    {21, 4, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRA1"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTI-PRAN"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_KTI_PRN, &Resource::clp_Verlo_KTI_PRN,
     {yes, no, no, codes({0, 1}), yes, yes, codes({0, 1, 2, 3}), codes({0, 1, 2}), codes({2}), no, no, 0}},
    {17, 11, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "55_indicator"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Indicator (RS-232C)"),
     CommSerial, 2400, 8, parityNone, 1, "mm", 1000, 2, 300, 1,
     &Resource::commandList_DigiWired, &Resource::clp_DigiWired,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({2}), no, no, 1}},
    {18, 12, SeriesIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "wireless_indicator"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Nordal Digital Indicator (Wireless)"),
     CommSerial, 57600, 8, parityNone, 1, "mm", 1000, 2, 600, 1,
     &Resource::commandList_DigiWireless, &Resource::clp_DigiWireless,
     {yes, yes, yes, codes({}), no, no, codes({4}), codes({0, 1, 2, 3}), codes({2}), no, no, 1}},

    // Series 4: test indicators
    {2, 1, SeriesTestIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-520A1"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-520 series"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_KTT, &Resource::clp_Verlo_KTT,
     {yes, no, no, codes({}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, no, 1}},
    {37, 29, SeriesTestIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-RF_Wireless"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-RF Series(Wireless)"),
     CommBle, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_BLE, &Resource::clp_Verlo_BLE,
     {no, no, no, codes({}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, yes, 1}},
    {38, 30, SeriesTestIndicator,
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-RF"),
     QT_TRANSLATE_NOOP("TProductInfoList", "KTT-RF Series(Wired)"),
     CommSerial, 4800, 7, parityEven, 2, "mm", 200, 1, 200, 1,
     &Resource::commandList_Verlo_USB, &Resource::clp_Verlo_USB,
     {yes, no, no, codes({}), no, yes, codes({0, 1, 2, 3}), codes({1, 2}), codes({2}), no, no, 1}},

    // Series 5: digital levels
    {29, 23, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-QXY"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-QXY Series"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1100, 0,
     &Resource::commandList_Tiltara_QXY, &Resource::clp_Tiltara_QXY,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 1}},
    {20, 14, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-Q4R"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-Q4R"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 600, 0,
     &Resource::commandList_Tiltara_Q3, &Resource::clp_Tiltara_Q3,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 1}},
    {13, 14, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-Q3"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-Q3"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 600, 0,
     &Resource::commandList_Tiltara_Q3, &Resource::clp_Tiltara_Q3,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 1}},
    {12, 13, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-Q2R"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-Q2R"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1000, 0,
     &Resource::commandList_Tiltara_Q2R, &Resource::clp_Tiltara_Q2R,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 2}},
    {14, 15, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-c"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-c Series"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1000, 0,
     &Resource::commandList_Tiltara_C, &Resource::clp_Tiltara_C,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 2}},
    {36, 23, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-cXY"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-cXY"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1100, 0,
     &Resource::commandList_Tiltara_QXY, &Resource::clp_Tiltara_QXY,
     {yes, no, no, codes({}), no, no, codes({}), codes({2}), codes({0}), no, no, 2}},
    {44, 36, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-nano"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara TL-nano"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1000, 0,
     &Resource::commandList_Tiltara_C, &Resource::clp_Tiltara_C,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 2}},
    {8, 9, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "LinkPodLPD-L01"),
     QT_TRANSLATE_NOOP("TProductInfoList", "LinkPod LPD-L01"),
     CommSerialLevelAdapter, 9600, 8, parityNone, 1, "mm/M", 600, 2, 1000, 0,
     &Resource::commandList_LPOD_LPD_L01, &Resource::clp_LPOD_LPD_L01,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 2}},
    {30, 24, SeriesLevel,
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-V5"),
     QT_TRANSLATE_NOOP("TProductInfoList", "TL-V5(Transmitter・Indicator)"),
     CommSerial, 1200, 8, parityNone, 1, "mm/M", 600, 0, 1000, 0,
     &Resource::commandList_Tiltara_V5, &Resource::clp_Tiltara_V5,
     {yes, no, no, codes({}), no, no, codes({}), codes({0, 1, 2, 3}), codes({0, 1}), no, no, 1}},

    // Series 6: digital angle meters
    {33, 27, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AG-270 ABS表示赤色"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-270 ABS Display Red"),
     CommSerial, 9600, 8, parityNone, 1, "DEG", 200, 0, 200, 0,
     &Resource::commandList_Tiltara_AG270R, &Resource::clp_Tiltara_AG270R,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({0, 1}), no, no, 2}},
    {40, 32, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AG-270 ABS表示黄色"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-270 ABS Display Yellow"),
     CommSerial, 9600, 8, parityNone, 1, "DEG", 200, 0, 200, 1,
     &Resource::commandList_Tiltara_AG270Y, &Resource::clp_Tiltara_AG270Y,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({0, 1}), no, no, 2}},
    {9, 10, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AG-45XY"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-45XY"),
     CommSerial, 9600, 8, parityNone, 1, "DEG", 200, 0, 200, 0,
     &Resource::commandList_AG45XY, &Resource::clp_AG45XY,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({0, 1}), no, no, 2}},
    {27, 21, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AG-15XY"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-15 Series"),
     CommSerial, 1200, 8, parityNone, 1, "DEG", 2500, 0, 2500, 0,
     &Resource::commandList_AG15XY, &Resource::clp_AG15XY,
     {yes, no, no, codes({}), no, no, codes({}), codes({2, 3}), codes({0, 1}), no, no, 2}},
    {45, 37, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AGRXY_Wireless"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-**XY* Series（Wireless）"),
     CommBle, 115200, 8, parityNone, 1, "DEG", 1000, 0, 1000, 0,
     &Resource::commandList_AGRXYBLE, &Resource::clp_AGRXYBLE,
     {no, no, no, codes({}), no, no, codes({}), codes({1, 2}), codes({0, 1}), no, yes, 1}},
    {46, 38, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "AGRXY_Wired"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Tiltara AG-**XY* Series（Wired）"),
     CommSerial, 115200, 8, parityNone, 1, "DEG", 200, 0, 200, 0,
     &Resource::commandList_AGRXYUSB, &Resource::clp_AGRXYUSB,
     {yes, no, no, codes({}), no, no, codes({}), codes({1, 2}), codes({0, 1}), no, no, 1}},
    {28, 22, SeriesAngleMeter,
     QT_TRANSLATE_NOOP("TProductInfoList", "SB-270R"),
     QT_TRANSLATE_NOOP("TProductInfoList", "Slant Block SB-270R"),
     CommBle, 9600, 8, parityNone, 1, "DEG", 200, 0, 200, 0,
     &Resource::commandList_SB270R, &Resource::clp_SB270R,
     {no, no, no, codes({}), no, no, codes({}), codes({3}), codes({1}), no, yes, 3}},
};

// Stops the build when a row is added or lost by accident. On a deliberate change, update this
// number together with the count in the class comment in the header.
static_assert(std::size(productRows) == 45, "the catalogue holds 45 products");

// The context must be the same text as in the QT_TRANSLATE_NOOP marks of the table. With another
// context the lookup finds nothing and Qt returns the source text, so the names would stay
// untranslated without any error.
QString translated(const char *sourceText)
{
    return QCoreApplication::translate("TProductInfoList", sourceText);
}

} // namespace

// The answer comes from the type table, so a new two-axis type needs only its TwoAxis entry there.
// A type outside the table is answered from the default row instead of reading past the end.
bool IsTwoAxisProductType(int productType)
{
    return GetProductTypeInfo(productType).TwoAxis;
}

// Each battery list is indexed by battery state, from lowest to fullest, and GetBatteryIconName
// relies on that order. The Verlo list has no middle picture but keeps an empty text at index 1,
// so that the full picture stays at index 2; removing the empty entry would shift it.
TProductInfoList::TProductInfoList()
    : BatteryIconForLinkPod{QStringLiteral("Png_bat_low"), QStringLiteral("Png_bat_normal"),
                            QStringLiteral("Png_bat_full")},
      BatteryIconForTiltaraQ2R{QStringLiteral("Png_bat_red"), QStringLiteral("Png_bat_yellow"),
                               QStringLiteral("Png_bat_green")},
      BatteryIconForVerlo{QStringLiteral("Png_bat_low"), QString(), QStringLiteral("Png_bat_full")},
      m_commandResource(std::make_shared<const TCommandResource>())
{
    // The object that the rows' pointers to members are applied to. In resource.*row.commandList
    // the dot binds tighter than .*, so the pointer is read from the row first and then used on
    // the resource.
    const TCommandResource &resource = *m_commandResource;
    ComList.reserve(std::size(productRows));
    for (const ProductRow &row : productRows) {
        // Created non-const so that the fields can be filled in. The list stores pointers to
        // const, so the product can no longer be changed through them once it is added.
        auto product = std::make_shared<TProductInfo>();
        product->ProductId = row.id;
        product->ProductType = row.type;
        product->ProductImgName = translated(row.imgName);
        // Both refer to the family's shared objects; nothing is copied.
        product->ComList = TCommandList(resource.*row.commandList);
        // Held by shared_ptr, so the pane set stays alive for a product that someone still holds
        // after the catalogue is gone.
        product->CmdListPain = resource.*row.paneSet;
        // Only the fields known from the table are set. Port stays 0 and Flow stays false, their
        // defaults in TCommSettings.
        product->ComSetting.Method = row.method;
        product->ComSetting.Setting.Baudrate = row.baudrate;
        product->ComSetting.Setting.Databit = row.databit;
        product->ComSetting.Setting.Parity = row.parity;
        product->ComSetting.Setting.Stop = row.stop;
        product->SendType = row.sendType;
        product->Series = row.series;
        product->UnitsType = QString::fromLatin1(row.units);
        product->CmdInterval = row.cmdInterval;
        product->MntrInterval = row.mntrInterval;
        product->MesvalInterval = row.mesvalInterval;
        product->Name = translated(row.name);
        // Copied whole, and filled in the table by position, so a new field in TSettingInfo must
        // be matched in every row. Each row's InitDigit is also one of its own Resolutions: the
        // SB-270R row offers only code 3 and starts with 3.
        product->ProductSetting = row.setting;
        // Must stay the last use of product in the loop, because the move leaves it null.
        ComList.push_back(std::move(product));
    }
}

// Gives up the catalogue's own references only. A ProductInfoPtr that a caller still holds keeps
// its product alive.
TProductInfoList::~TProductInfoList() = default;

// A linear search, which is enough for 45 entries and follows catalogue order. The caller gets
// shared ownership, not a copy of the product, and must test for null: id 23, for example, has no
// row.
ProductInfoPtr TProductInfoList::GetProductInfo(int ProductId) const
{
    const auto found = std::find_if(ComList.cbegin(), ComList.cend(),
                                    [ProductId](const ProductInfoPtr &product) {
                                        // Dereferences each entry it reaches, so ComList must not
                                        // contain null pointers. The constructor adds none, but
                                        // the list is public and other code must keep to this.
                                        return product->ProductId == ProductId;
                                    });
    return found != ComList.cend() ? *found : nullptr;
}

// An unknown id gives the same false as a single-axis product. Callers that need to tell them
// apart have to ask GetProductInfo.
bool TProductInfoList::CheckVector2(int ProductId) const
{
    const ProductInfoPtr product = GetProductInfo(ProductId);
    // The null test must come first; && then skips the type lookup for an unknown id.
    return product && IsTwoAxisProductType(product->ProductType);
}

// Goes from id to product, from its type to an icon set, and from there to one entry of the
// matching list. Id 12 has type 13, whose set is TiltaraQ2R, so state 1 gives Png_bat_yellow. For
// id 1 the set is Verlo, and state 1 gives an empty name because that slot is empty.
QString TProductInfoList::GetBatteryIconName(int ProductId, int iconType) const
{
    const ProductInfoPtr product = GetProductInfo(ProductId);
    if (!product)
        return {};

    const QStringList *icons = nullptr;
    // There is no default branch, so compilers that check enum switches can warn when an icon set
    // is added without a case here. For None the pointer stays null.
    switch (GetProductTypeInfo(product->ProductType).BatteryIcons) {
    case TBatteryIconSet::LinkPod: icons = &BatteryIconForLinkPod; break;
    case TBatteryIconSet::TiltaraQ2R: icons = &BatteryIconForTiltaraQ2R; break;
    case TBatteryIconSet::Verlo: icons = &BatteryIconForVerlo; break;
    case TBatteryIconSet::None: break;
    }

    // The null test has to stand before icons->size(). The range test is needed because
    // QStringList::at requires a valid index; states outside 0 to 2 end here with an empty name.
    if (!icons || iconType < 0 || iconType >= icons->size())
        return {};
    return icons->at(iconType);
}

// The series code is appended directly to the fixed text, whose 2 is part of the prefix: code 3
// gives PngImage_23. A new series therefore needs a picture named by the same pattern.
QString TProductInfoList::GetSeriesIconName(int ProductId) const
{
    const ProductInfoPtr product = GetProductInfo(ProductId);
    if (!product)
        return {};
    return QStringLiteral("PngImage_2") + QString::number(product->Series);
}

} // namespace davro
