/*
 * Compares the product catalogue built by TProductInfoList with a table written by hand, and
 * checks rules that span several rows, such as unique ids, series order and the sharing of command
 * lists and pane sets. Table and catalogue are matched by position, so both must list the products
 * in the same order. Further tests look up products, battery icons and series icons by product id,
 * including ids that do not exist. The language tests depend on order: names are fixed when a
 * catalogue is constructed, so the translator has to be installed before that. Each test
 * constructs its own catalogue.
 */
#include "CaseName.h"
#include "QtPrinters.h"
#include "model/CommandPane.h"
#include "model/ProductInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace davro;

namespace {

constexpr bool yes = true;
constexpr bool no = false;

// What one product must look like, written out by hand in catalogue order.
// Sets are lists of codes; the command list and pane set are named by family.
struct ExpectedProduct {
    // The rows are aggregate-initialised, so values are assigned by position. Many neighbouring
    // fields have compatible types, and swapping two of them would still compile.
    int id;
    int type;
    int series;
    const char *picture;
    const char *name;
    int method;
    int baud;
    int dataBits;
    const char *parity; // "none" or "even"
    int stopBits;
    const char *units;
    int cmdInterval;
    int mntrInterval;
    double mesvalInterval;
    int sendType;
    // This label and the next are compared only with the labels of other rows. They say which
    // products share an object and are not looked up in the catalogue.
    const char *commandList;
    const char *paneSet;
    bool comPort;
    bool groupId;
    bool channelId;
    // List the codes in ascending order, here and in the other code lists: they are compared as
    // vectors with the output of codesOf, where order counts.
    std::vector<int> references;
    bool coefficient;
    bool direction;
    std::vector<int> modes;
    std::vector<int> resolutions;
    std::vector<int> unitCodes;
    bool ant;
    bool ble;
    int initDigit;
};

// clang-format off
const std::vector<ExpectedProduct> &expectedCatalogue()
{
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // new product needs its row at the same position as in the catalogue, and the tests that state
    // the number 45 or the range of ids and types have to follow. Names are compared character for
    // character, full-width brackets and spelling included.
    static const std::vector<ExpectedProduct> rows = {
        // id type ser picture name
        //   method baud data parity stop units cmd mntr mesval send  list pane
        //   com group chan refs coeff dir modes resos units ant ble digit
        {25, 19, 0, "verlowireless", "Verlo caliper(RW sereis)",
         4, 0, 0, "none", 0, "mm", 1000, 0, 200, 1, "VerloRW", "VerloRWSeries",
         no, no, no, {}, no, no, {}, {2, 3}, {2}, yes, no, 2},
        {31, 25, 0, "verlowired", "Verlo Caliper(C series wired)",
         0, 4800, 7, "even", 2, "mm", 200, 0, 500, 1, "VerloRW", "VerloRWSeries",
         yes, no, no, {}, no, no, {}, {2, 3}, {2}, no, no, 2},
        {35, 25, 0, "Cハイトゲージ", "Verlo Height gauge(C series wired)",
         0, 4800, 7, "even", 2, "mm", 200, 0, 500, 1, "VerloRW", "VerloRWSeries",
         yes, no, no, {}, no, no, {}, {2}, {2}, no, no, 2},
        {39, 31, 0, "HGT-75C", "Verlo Multi Height Gauge(N Series)",
         0, 4800, 7, "even", 2, "mm", 200, 0, 500, 0, "VerloRWHGT75C", "VerloRWHGT75C",
         yes, no, no, {}, no, no, {}, {1, 2}, {2}, no, no, 1},
        {5, 6, 0, "Verlocaliper", "Verlo caliper(N series)",
         0, 4800, 7, "even", 2, "mm", 200, 0, 200, 1, "Verlo_VC", "Verlo_VC",
         yes, no, no, {}, no, no, {}, {2, 3}, {2}, no, no, 2},
        {7, 8, 0, "LinkPodLPD-C01", "Vexa Caliper(LinkPod)forWin7-8",
         3, 4800, 7, "even", 2, "mm", 200, 0, 500, 0, "LPOD_LPD_C01", "LPOD_LPD_C01",
         yes, no, no, {}, no, no, {}, {2, 3}, {2}, no, no, 2},
        {34, 28, 0, "LinkPodLPD-C01", "Vexa Caliper(LinkPod)forWin10",
         5, 4800, 7, "even", 2, "mm", 200, 0, 500, 1, "LPOD_LPD_C01", "LPOD_LPD_C01",
         no, no, no, {}, no, no, {}, {2, 3}, {2}, no, yes, 2},
        {10, 11, 0, "53_caliper", "Nordal Digital Caliper (RS-232C)",
         0, 2400, 8, "none", 1, "mm", 1000, 2, 300, 1, "DigiWired", "DigiWired",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {2}, no, no, 1},
        {11, 12, 0, "wireless_caliper", "Nordal Digital Caliper (Wireless)",
         0, 57600, 8, "none", 1, "mm", 1000, 2, 600, 1, "DigiWireless", "DigiWireless",
         yes, yes, yes, {}, no, no, {4}, {0, 1, 2, 3}, {2}, no, no, 1},
        {26, 20, 1, "verlorwmicro", "Verlo micrometer(RW series)",
         4, 0, 0, "none", 0, "mm", 1000, 0, 1000, 1, "VerloRW", "VerloRWSeries",
         no, no, no, {}, no, no, {}, {1, 2, 3}, {2}, yes, no, 1},
        {6, 7, 1, "Verlomicro", "Verlo micrometer(N series)",
         0, 4800, 7, "even", 2, "mm", 200, 2, 200, 1, "Verlo_MM", "Verlo_MM",
         yes, no, no, {}, no, no, {}, {1, 2}, {2}, no, no, 1},
        {15, 11, 1, "54_micrometer", "Nordal Digital Micrometer (RS-232C)",
         0, 2400, 8, "none", 1, "mm", 1000, 2, 300, 1, "DigiWired", "DigiWired",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {2}, no, no, 0},
        {16, 12, 1, "wireless_micrometer", "Nordal Digital Micrometer (Wireless)",
         0, 57600, 8, "none", 1, "mm", 1000, 2, 600, 1, "DigiWireless", "DigiWireless",
         yes, yes, yes, {}, no, no, {4}, {0, 1, 2, 3}, {2}, no, no, 0},
        {4, 5, 2, "verlothreemicro", "Verlo three-point micrometer",
         0, 4800, 7, "even", 2, "mm", 200, 2, 200, 1, "Verlo_3point", "Verlo_3point",
         yes, no, no, {0, 1, 2}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, no, 1},
        {22, 16, 3, "KTI122RW", "KTI-xx2RW series",
         4, 0, 0, "none", 0, "mm", 1000, 0, 1000, 1, "VerloRW", "VerloRWIndSeries",
         no, no, no, {}, no, no, {}, {0, 1}, {2}, yes, no, 1},
        {24, 18, 3, "KTI121RH", "KTI-xx1RW seires",
         4, 0, 0, "none", 0, "mm", 1000, 0, 1000, 1, "VerloRW", "VerloRWIndSeries",
         no, no, no, {}, no, no, {}, {0, 1, 2}, {2}, yes, no, 1},
        {32, 26, 3, "KTI-RH", "RH Series wired",
         0, 4800, 7, "even", 2, "mm", 200, 0, 500, 1, "VerloRW", "VerloRWIndSeries",
         yes, no, no, {}, no, no, {}, {0, 1, 2}, {2}, no, no, 0},
        {41, 33, 3, "KDM-2080RF_Wireless", "KDM-2080RF（Wireless）",
         5, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "KDM2080_BLE", "KDM2080_BLE",
         no, no, no, {}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, yes, 1},
        {42, 34, 3, "KDM-2080RF_Wired", "KDM-2080RF（Wired）",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "KDM2080_USB", "KDM2080_USB",
         yes, no, no, {}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, no, 1},
        {43, 35, 3, "KPD-LCD", "LCD Display for KPD",
         0, 9600, 8, "none", 1, "mm", 1000, 0, 1000, 0, "KPDLCD", "KPDLCD",
         yes, no, no, {}, no, no, {}, {0}, {2}, no, no, 0},
        {1, 0, 3, "KTI-410A1", "KTI-410 series",
         0, 4800, 7, "even", 2, "mm", 200, 0, 200, 1, "Verlo_KTI_410", "Verlo_KTI_410",
         yes, no, no, {}, no, no, {}, {2}, {2}, no, no, 2},
        {3, 2, 3, "KTI-PRA1", "KTI-PRA1",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_KTI_PR", "Verlo_KTI_PR",
         yes, no, no, {0, 1}, yes, yes, {0, 1, 2, 3}, {2}, {2}, no, no, 2},
        {19, 3, 3, "KTI-PRA1", "KTI-PRA2",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_KTI_PR2", "Verlo_KTI_PR2",
         yes, no, no, {0, 1}, yes, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, no, 1},
        {21, 4, 3, "KTI-PRA1", "KTI-PRAN",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_KTI_PRN", "Verlo_KTI_PRN",
         yes, no, no, {0, 1}, yes, yes, {0, 1, 2, 3}, {0, 1, 2}, {2}, no, no, 0},
        {17, 11, 3, "55_indicator", "Nordal Digital Indicator (RS-232C)",
         0, 2400, 8, "none", 1, "mm", 1000, 2, 300, 1, "DigiWired", "DigiWired",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {2}, no, no, 1},
        {18, 12, 3, "wireless_indicator", "Nordal Digital Indicator (Wireless)",
         0, 57600, 8, "none", 1, "mm", 1000, 2, 600, 1, "DigiWireless", "DigiWireless",
         yes, yes, yes, {}, no, no, {4}, {0, 1, 2, 3}, {2}, no, no, 1},
        {2, 1, 4, "KTT-520A1", "KTT-520 series",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_KTT", "Verlo_KTT",
         yes, no, no, {}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, no, 1},
        {37, 29, 4, "KTT-RF_Wireless", "KTT-RF Series(Wireless)",
         5, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_BLE", "Verlo_BLE",
         no, no, no, {}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, yes, 1},
        {38, 30, 4, "KTT-RF", "KTT-RF Series(Wired)",
         0, 4800, 7, "even", 2, "mm", 200, 1, 200, 1, "Verlo_USB", "Verlo_USB",
         yes, no, no, {}, no, yes, {0, 1, 2, 3}, {1, 2}, {2}, no, no, 1},
        {29, 23, 5, "TL-QXY", "Tiltara TL-QXY Series",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1100, 0, "Tiltara_QXY", "Tiltara_QXY",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 1},
        {20, 14, 5, "TL-Q4R", "Tiltara TL-Q4R",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 600, 0, "Tiltara_Q3", "Tiltara_Q3",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 1},
        {13, 14, 5, "TL-Q3", "Tiltara TL-Q3",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 600, 0, "Tiltara_Q3", "Tiltara_Q3",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 1},
        {12, 13, 5, "TL-Q2R", "Tiltara TL-Q2R",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1000, 0, "Tiltara_Q2R", "Tiltara_Q2R",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 2},
        {14, 15, 5, "TL-c", "Tiltara TL-c Series",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1000, 0, "Tiltara_C", "Tiltara_C",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 2},
        {36, 23, 5, "TL-cXY", "Tiltara TL-cXY",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1100, 0, "Tiltara_QXY", "Tiltara_QXY",
         yes, no, no, {}, no, no, {}, {2}, {0}, no, no, 2},
        {44, 36, 5, "TL-nano", "Tiltara TL-nano",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1000, 0, "Tiltara_C", "Tiltara_C",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 2},
        {8, 9, 5, "LinkPodLPD-L01", "LinkPod LPD-L01",
         2, 9600, 8, "none", 1, "mm/M", 600, 2, 1000, 0, "LPOD_LPD_L01", "LPOD_LPD_L01",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 2},
        {30, 24, 5, "TL-V5", "TL-V5(Transmitter・Indicator)",
         0, 1200, 8, "none", 1, "mm/M", 600, 0, 1000, 0, "Tiltara_V5", "Tiltara_V5",
         yes, no, no, {}, no, no, {}, {0, 1, 2, 3}, {0, 1}, no, no, 1},
        {33, 27, 6, "AG-270 ABS表示赤色", "Tiltara AG-270 ABS Display Red",
         0, 9600, 8, "none", 1, "DEG", 200, 0, 200, 0, "Tiltara_AG270R", "Tiltara_AG270R",
         yes, no, no, {}, no, no, {}, {2, 3}, {0, 1}, no, no, 2},
        {40, 32, 6, "AG-270 ABS表示黄色", "Tiltara AG-270 ABS Display Yellow",
         0, 9600, 8, "none", 1, "DEG", 200, 0, 200, 1, "Tiltara_AG270Y", "Tiltara_AG270Y",
         yes, no, no, {}, no, no, {}, {2, 3}, {0, 1}, no, no, 2},
        {9, 10, 6, "AG-45XY", "Tiltara AG-45XY",
         0, 9600, 8, "none", 1, "DEG", 200, 0, 200, 0, "AG45XY", "AG45XY",
         yes, no, no, {}, no, no, {}, {2, 3}, {0, 1}, no, no, 2},
        {27, 21, 6, "AG-15XY", "Tiltara AG-15 Series",
         0, 1200, 8, "none", 1, "DEG", 2500, 0, 2500, 0, "AG15XY", "AG15XY",
         yes, no, no, {}, no, no, {}, {2, 3}, {0, 1}, no, no, 2},
        {45, 37, 6, "AGRXY_Wireless", "Tiltara AG-**XY* Series（Wireless）",
         5, 115200, 8, "none", 1, "DEG", 1000, 0, 1000, 0, "AGRXYBLE", "AGRXYBLE",
         no, no, no, {}, no, no, {}, {1, 2}, {0, 1}, no, yes, 1},
        {46, 38, 6, "AGRXY_Wired", "Tiltara AG-**XY* Series（Wired）",
         0, 115200, 8, "none", 1, "DEG", 200, 0, 200, 0, "AGRXYUSB", "AGRXYUSB",
         yes, no, no, {}, no, no, {}, {1, 2}, {0, 1}, no, no, 1},
        {28, 22, 6, "SB-270R", "Slant Block SB-270R",
         5, 9600, 8, "none", 1, "DEG", 200, 0, 200, 0, "SB270R", "SB270R",
         no, no, no, {}, no, no, {}, {3}, {1}, no, yes, 3},
    };
    return rows;
}
// clang-format on

// The codes held by a one-byte set, in ascending order.
std::vector<int> codesOf(std::uint8_t set)
{
    std::vector<int> result;
    // A one-byte set has room for eight codes. Counting upwards gives the ascending order that the
    // table uses: a set holding 3 and 2 becomes {2, 3}, and an empty set becomes an empty vector.
    for (int code = 0; code < 8; ++code) {
        if (TSettingInfo::contains(set, code))
            result.push_back(code);
    }
    return result;
}

int parityCode(const std::string &parity)
{
    // Any word other than "even" yields 0, so a misspelt parity in the table would pass for
    // "none".
    return parity == "even" ? 2 : 0;
}

// Several product and picture names contain Japanese characters or full-width brackets, so the
// literals are decoded explicitly as UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Installs a translator for the lifetime of the guard.
class ScopedTranslator {
public:
    // A constructor cannot return a failure, so the outcome of loading and installing is kept for
    // active(). A file that does not load is not installed. An application object must already
    // exist.
    explicit ScopedTranslator(const QString &qmFile) : m_loaded(m_translator.load(qmFile))
    {
        if (m_loaded)
            m_installed = QCoreApplication::installTranslator(&m_translator);
    }
    // Removes only what was installed. The body runs before the members are destroyed, so the
    // translator is still alive while the application lets go of it.
    ~ScopedTranslator()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    // One guard stands for one installation; a copy would try to remove the same translator a
    // second time.
    ScopedTranslator(const ScopedTranslator &) = delete;
    ScopedTranslator &operator=(const ScopedTranslator &) = delete;

    // Ask this before relying on translated text: otherwise a missing file would show up only as
    // names that stayed English.
    bool active() const { return m_loaded && m_installed; }

private:
    // Must stay ahead of m_loaded. Members are initialised in the order of declaration, and
    // m_loaded gets its value by calling load on this object.
    QTranslator m_translator;
    bool m_loaded = false;
    bool m_installed = false;
};

// ---------------------------------------------------------------------------
// Whole-catalogue invariants

TEST(ProductCatalogue, HoldsEachIdFrom1To46Except23Once)
{
    const TProductInfoList catalogue;
    ASSERT_EQ(catalogue.ComList.size(), 45u);

    // A multiset keeps duplicates. With a plain set, an id that occurs twice would collapse into
    // one entry, and the message would not show it.
    std::multiset<int> ids;
    for (const ProductInfoPtr &product : catalogue.ComList)
        ids.insert(product->ProductId);

    std::multiset<int> expected;
    for (int id = 1; id <= 46; ++id) {
        if (id != 23)
            expected.insert(id);
    }
    EXPECT_EQ(ids, expected);
}

TEST(ProductCatalogue, ProductTypeOccurrences)
{
    const TProductInfoList catalogue;
    std::map<int, int> counts;
    for (const ProductInfoPtr &product : catalogue.ComList)
        ++counts[product->ProductType];

    // Lists the types that do not occur exactly once. The five repeated types account for 12
    // products, type 17 has none, and the other 33 of the 39 types have one each: 45 in total.
    const std::map<int, int> repeated = {{11, 3}, {12, 3}, {14, 2}, {23, 2}, {25, 2}, {17, 0}};
    for (int type = 0; type <= 38; ++type) {
        const auto special = repeated.find(type);
        const int expected = special != repeated.end() ? special->second : 1;
        // Uses find because operator[] would insert an entry for type 17, and the size checked
        // after the loop would then be 39 instead of 38.
        const auto found = counts.find(type);
        EXPECT_EQ(found != counts.end() ? found->second : 0, expected) << "product type " << type;
    }
    // The loop looks only at types 0 to 38. Without type 17 these make 38 entries, so a larger
    // number reveals a type outside that range.
    EXPECT_EQ(counts.size(), 38u) << "a product type outside 0..38";
}

TEST(ProductCatalogue, RowsAreGroupedBySeriesInAscendingOrder)
{
    const TProductInfoList catalogue;
    const bool sorted = std::is_sorted(catalogue.ComList.begin(), catalogue.ComList.end(),
                                       [](const ProductInfoPtr &a, const ProductInfoPtr &b) {
                                           // Compares the series alone, so products of one series
                                           // may stand in any order: series 0 begins with the ids
                                           // 25, 31, 35, 39, 5.
                                           return a->Series < b->Series;
                                       });
    EXPECT_TRUE(sorted);
    // Given the ascending order, the first and last row are enough to bound the series codes to 0
    // to 6.
    EXPECT_EQ(catalogue.ComList.front()->Series, 0);
    EXPECT_EQ(catalogue.ComList.back()->Series, 6);
}

TEST(ProductCatalogue, CheckVector2HoldsExactlyForTheTwoAxisProducts)
{
    const TProductInfoList catalogue;
    const std::set<int> twoAxisIds = {9, 27, 29, 30, 36, 45, 46};
    // The range reaches beyond the catalogue at both ends and includes the gap at 23, so ids
    // without a product must give false too.
    for (int id = -1; id <= 100; ++id)
        EXPECT_EQ(catalogue.CheckVector2(id), twoAxisIds.count(id) == 1) << "product id " << id;
}

// ---------------------------------------------------------------------------
// Every row against the hand-written table

class ProductRowTest : public ::testing::TestWithParam<int> {};

// The parameter is a row index counted from 0, which makes every product a test of its own, and a
// wrong row does not hide the ones after it.
TEST_P(ProductRowTest, MatchesTheCatalogueTable)
{
    const TProductInfoList catalogue;
    const std::size_t row = static_cast<std::size_t>(GetParam());
    // Stops here with a readable message if the catalogue is too short; at() would throw instead.
    ASSERT_LT(row, catalogue.ComList.size());
    const ExpectedProduct &e = expectedCatalogue().at(row);
    const TProductInfo &p = *catalogue.ComList.at(row);

    EXPECT_EQ(p.ProductId, e.id);
    EXPECT_EQ(p.ProductType, e.type);
    EXPECT_EQ(p.Series, e.series);
    EXPECT_EQ(p.ProductImgName, text(e.picture));
    EXPECT_EQ(p.Name, text(e.name));

    EXPECT_EQ(p.ComSetting.Method, e.method);
    // The port is 0 for every product, and flow control below is off for every product, so neither
    // has a column in the table.
    EXPECT_EQ(p.ComSetting.Setting.Port, 0);
    EXPECT_EQ(p.ComSetting.Setting.Baudrate, e.baud);
    EXPECT_EQ(p.ComSetting.Setting.Databit, e.dataBits);
    EXPECT_EQ(p.ComSetting.Setting.Parity, parityCode(e.parity));
    EXPECT_EQ(p.ComSetting.Setting.Stop, e.stopBits);
    EXPECT_FALSE(p.ComSetting.Setting.Flow);

    EXPECT_EQ(p.UnitsType, text(e.units));
    EXPECT_EQ(p.CmdInterval, e.cmdInterval);
    EXPECT_EQ(p.MntrInterval, e.mntrInterval);
    EXPECT_DOUBLE_EQ(p.MesvalInterval, e.mesvalInterval);
    EXPECT_EQ(p.SendType, e.sendType);

    const TSettingInfo &s = p.ProductSetting;
    EXPECT_EQ(s.EnableCOMPort, e.comPort);
    EXPECT_EQ(s.EnableGroupId, e.groupId);
    EXPECT_EQ(s.EnableChannelId, e.channelId);
    // The sets are unpacked into lists first, so a failure prints the codes themselves and not the
    // number of the packed byte.
    EXPECT_EQ(codesOf(s.References), e.references);
    EXPECT_EQ(s.EnableCoefficient, e.coefficient);
    EXPECT_EQ(s.EnableDirection, e.direction);
    EXPECT_EQ(codesOf(s.Modes), e.modes);
    EXPECT_EQ(codesOf(s.Resolutions), e.resolutions);
    EXPECT_EQ(codesOf(s.Units), e.unitCodes);
    EXPECT_EQ(s.EnableANT, e.ant);
    EXPECT_EQ(s.EnableBLE, e.ble);
    EXPECT_EQ(s.InitDigit, e.initDigit);

    // Only presence is checked here. Which products have to share these objects is the subject of
    // the family test further down.
    EXPECT_NE(p.ComList.CommandInfoList, nullptr);
    EXPECT_NE(p.CmdListPain, nullptr);
}

// Range excludes its upper bound, so the parameters are 0 to 44. The names count from 1 and add
// the product id: parameter 0 becomes Row1_Id25. The index goes through at(), so a table shorter
// than the range throws when the names are generated.
INSTANTIATE_TEST_SUITE_P(Catalogue, ProductRowTest, ::testing::Range(0, 45),
                         [](const ::testing::TestParamInfo<int> &row) {
                             return "Row" + std::to_string(row.param + 1) + "_Id" +
                                    std::to_string(expectedCatalogue().at(
                                        static_cast<std::size_t>(row.param)).id);
                         });

// Products of one family refer to one command list and one pane set, and
// products of different families never do. The table names the families.
TEST(ProductCatalogue, FamiliesShareTheirCommandListAndPaneSet)
{
    const TProductInfoList catalogue;
    const std::vector<ExpectedProduct> &expected = expectedCatalogue();
    // Fatal because the loops below index the catalogue without a bounds check.
    ASSERT_EQ(catalogue.ComList.size(), expected.size());

    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Starting at i + 1 visits each pair once, 990 pairs for 45 products.
        for (std::size_t j = i + 1; j < expected.size(); ++j) {
            const TProductInfo &a = *catalogue.ComList[i];
            const TProductInfo &b = *catalogue.ComList[j];
            const std::string pair = "ids " + std::to_string(expected[i].id) + " and " +
                                     std::to_string(expected[j].id);
            // Compares two yes-or-no answers: do both products point to the same object, and do
            // their labels agree? This catches a list that is wrongly shared as well as one that
            // is wrongly separate. Ids 25 and 22, for example, share the VerloRW list but must
            // have different pane sets. One side is a std::string so that the text is compared;
            // two plain char pointers would be compared by address.
            EXPECT_EQ(a.ComList.CommandInfoList.get() == b.ComList.CommandInfoList.get(),
                      std::string(expected[i].commandList) == expected[j].commandList)
                << "command list of " << pair;
            EXPECT_EQ(a.CmdListPain.get() == b.CmdListPain.get(),
                      std::string(expected[i].paneSet) == expected[j].paneSet)
                << "pane set of " << pair;
        }
    }
}

TEST(ProductCatalogue, VerloRwIndicatorsShareTheListButNotThePaneOfCalipers)
{
    const TProductInfoList catalogue;
    // The ids passed to these two helpers must exist, because the lookup result is dereferenced.
    // The raw pointers remain valid as long as the catalogue above is in scope.
    const auto list = [&](int id) { return catalogue.GetProductInfo(id)->ComList.CommandInfoList.get(); };
    const auto pane = [&](int id) { return catalogue.GetProductInfo(id)->CmdListPain.get(); };

    // These are all the other products labelled VerloRW in the table. The first three also share
    // the pane set of product 25, while 22, 24 and 32 have one of their own.
    for (const int id : {31, 35, 26, 22, 24, 32})
        EXPECT_EQ(list(id), list(25)) << "product id " << id;
    for (const int id : {31, 35, 26})
        EXPECT_EQ(pane(id), pane(25)) << "product id " << id;
    for (const int id : {24, 32})
        EXPECT_EQ(pane(id), pane(22)) << "product id " << id;
    EXPECT_NE(pane(22), pane(25));

    // Wired Nordal caliper, micrometer and indicator speak one protocol.
    EXPECT_EQ(list(15), list(10));
    EXPECT_EQ(list(17), list(10));
}

// Two catalogues own separate command tables.
TEST(ProductCatalogue, EachCatalogueOwnsItsTables)
{
    const TProductInfoList first;
    const TProductInfoList second;
    // Compares addresses, not contents. Both catalogues are alive at this point, so different
    // addresses mean separate tables.
    EXPECT_NE(first.GetProductInfo(25)->ComList.CommandInfoList,
              second.GetProductInfo(25)->ComList.CommandInfoList);
}

// ---------------------------------------------------------------------------
// Lookups

TEST(ProductCatalogue, GetProductInfoFindsEveryListedProductAndNothingElse)
{
    const TProductInfoList catalogue;
    for (const ProductInfoPtr &product : catalogue.ComList)
        EXPECT_EQ(catalogue.GetProductInfo(product->ProductId), product);

    // Covers the gap in the numbering, the ids just outside both ends, a negative id and one far
    // beyond the range.
    for (const int id : {23, 0, 47, -1, 17000})
        EXPECT_EQ(catalogue.GetProductInfo(id), nullptr) << "product id " << id;

    // The highest id sits on the second-to-last row; the last row is id 28.
    ASSERT_EQ(catalogue.ComList.size(), 45u);
    // Shows that an id is no row index: id 46 sits at index 43, and id 28 closes the list although
    // higher ids exist.
    EXPECT_EQ(catalogue.GetProductInfo(46), catalogue.ComList[43]);
    EXPECT_EQ(catalogue.GetProductInfo(28), catalogue.ComList.back());
}

// An empty icon means that no picture is expected, either because the type has none, the state is
// outside its list or the product is unknown.
struct BatteryCase {
    int productId;
    int state;
    const char *icon;
};

// GoogleTest finds this function by the type of its argument and uses it to print the case in a
// failure message.
void PrintTo(const BatteryCase &c, std::ostream *os)
{
    *os << "id " << c.productId << ", state " << c.state << " -> \"" << c.icon << '"';
}

// GoogleTest names should consist of letters, digits and underscores, so the numbers go through a
// helper: state -1 would otherwise bring a minus sign into the name.
std::string NameOf(const BatteryCase &c)
{
    return "Product" + test::NameFromNumber(c.productId) + "_State" + test::NameFromNumber(c.state);
}

class BatteryIconTest : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(BatteryIconTest, PicksByProductTypeAndState)
{
    const BatteryCase c = GetParam();
    const TProductInfoList catalogue;
    // An empty expectation matches a null QString as well as an empty one, since Qt treats the two
    // as equal in a comparison.
    EXPECT_EQ(catalogue.GetBatteryIconName(c.productId, c.state), text(c.icon))
        << "product id " << c.productId << ", state " << c.state;
}

// Icons depend on the product type, not on the id, and the two are easily confused: id 8 has type
// 9 and shows a level, while id 7 has type 8 and shows nothing. The ids 1, 2, 3, 19, 21, 4, 5 and
// 6 together cover the types 0 to 7.
INSTANTIATE_TEST_SUITE_P(
    Lookups, BatteryIconTest,
    ::testing::Values(
        // LinkPod level (id 8, type 9)
        BatteryCase{8, 0, "Png_bat_low"}, BatteryCase{8, 1, "Png_bat_normal"},
        BatteryCase{8, 2, "Png_bat_full"}, BatteryCase{8, 3, ""},
        // Tiltara TL-Q2R (id 12, type 13)
        BatteryCase{12, 0, "Png_bat_red"}, BatteryCase{12, 1, "Png_bat_yellow"},
        BatteryCase{12, 2, "Png_bat_green"}, BatteryCase{12, 3, ""},
        // Verlo list (types 0..7): no middle picture
        BatteryCase{2, 0, "Png_bat_low"}, BatteryCase{2, 1, ""}, BatteryCase{2, 2, "Png_bat_full"},
        BatteryCase{2, 3, ""}, BatteryCase{1, 2, "Png_bat_full"}, BatteryCase{3, 2, "Png_bat_full"},
        BatteryCase{19, 2, "Png_bat_full"}, BatteryCase{21, 2, "Png_bat_full"},
        BatteryCase{4, 0, "Png_bat_low"}, BatteryCase{5, 2, "Png_bat_full"},
        BatteryCase{6, 0, "Png_bat_low"},
        // types without a list: 8 (just past the Verlo range), 10, 19, 14
        BatteryCase{7, 0, ""}, BatteryCase{9, 2, ""}, BatteryCase{25, 0, ""},
        BatteryCase{25, 1, ""}, BatteryCase{25, 2, ""}, BatteryCase{13, 0, ""},
        // states outside every list, unknown products
        BatteryCase{8, -1, ""}, BatteryCase{12, 100, ""}, BatteryCase{1, -1, ""},
        BatteryCase{23, 0, ""}, BatteryCase{0, 2, ""}, BatteryCase{47, 1, ""}),
    test::CaseName());

TEST(ProductCatalogue, SeriesIconNameFollowsTheSeriesCode)
{
    const TProductInfoList catalogue;
    // One product for each series, from 0 to 6, with the icon number being 20 plus the series
    // code: id 8 belongs to series 5 and gets PngImage_25. The last three ids have no product and
    // give an empty name.
    const std::vector<std::pair<int, const char *>> cases = {
        {25, "PngImage_20"}, {6, "PngImage_21"}, {4, "PngImage_22"}, {1, "PngImage_23"},
        {2, "PngImage_24"},  {8, "PngImage_25"}, {28, "PngImage_26"}, {23, ""},
        {0, ""},             {47, ""},
    };
    for (const auto &[id, icon] : cases)
        EXPECT_EQ(catalogue.GetSeriesIconName(id), text(icon)) << "product id " << id;
}

// ---------------------------------------------------------------------------
// Translation

struct LanguageCase {
    // A path starting with ":/" points into the Qt resources, so the translation files must be
    // compiled into the test program.
    const char *qmFile;
    int productId;
    const char *name;
};

void PrintTo(const LanguageCase &c, std::ostream *os)
{
    *os << c.qmFile << ", id " << c.productId;
}

// The language of the translation file and the product: "ja_Product25".
std::string NameOf(const LanguageCase &c)
{
    // Takes everything after the first underscore, not just the next part: davro_zh_CN yields
    // zh_CN, so the region stays in the name.
    const QString language = QFileInfo(text(c.qmFile)).completeBaseName().section(u'_', 1);
    return language.toStdString() + "_Product" + test::NameFromNumber(c.productId);
}

class CatalogueLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

// A catalogue built under a translator carries that language's names but the
// same picture names; one built after the translator is gone is English again.
TEST_P(CatalogueLanguageTest, NamesFollowTheInstalledTranslator)
{
    const LanguageCase c = GetParam();
    // Built before the translator is installed, as the reference for the size and the picture
    // names.
    const TProductInfoList english;
    {
        // The guard lives only in this inner block. A fatal assertion inside it returns from the
        // test, and the destructor still removes the translator, so later tests do not inherit the
        // language.
        const ScopedTranslator translator(text(c.qmFile));
        ASSERT_TRUE(translator.active()) << c.qmFile;

        const TProductInfoList translated;
        ASSERT_EQ(translated.ComList.size(), english.ComList.size());
        EXPECT_EQ(translated.GetProductInfo(c.productId)->Name, text(c.name));

        for (std::size_t i = 0; i < english.ComList.size(); ++i) {
            const TProductInfo &t = *translated.ComList[i];
            const TProductInfo &en = *english.ComList[i];
            // Picture names serve as keys for images, so they have to be the same in every
            // language.
            EXPECT_EQ(t.ProductImgName, en.ProductImgName) << "product id " << en.ProductId;
            // Only the product of the case has its translated name spelled out. For the remaining
            // products it is enough here that the translation does not leave the name empty.
            EXPECT_FALSE(t.Name.isEmpty()) << "product id " << en.ProductId;
        }
    }
    // Constructed after the guard is gone. Its names are compared with the table, not with the
    // first catalogue, so a translator left over from elsewhere would be noticed too.
    const TProductInfoList after;
    for (std::size_t i = 0; i < english.ComList.size(); ++i) {
        EXPECT_EQ(after.ComList[i]->Name, text(expectedCatalogue()[i].name))
            << "product id " << english.ComList[i]->ProductId;
    }
}

// Products 25 and 4 appear in both languages, so the same entry is seen to change with the file
// that is loaded.
INSTANTIATE_TEST_SUITE_P(
    Languages, CatalogueLanguageTest,
    ::testing::Values(LanguageCase{":/i18n/davro_ja.qm", 25, "Verlo ノギス（RWシリーズ）"},
                      LanguageCase{":/i18n/davro_ja.qm", 35, "Verlo ハイトゲージ（Cシリーズ 有線）"},
                      LanguageCase{":/i18n/davro_ja.qm", 4, "Verlo 三点マイクロメータ"},
                      LanguageCase{":/i18n/davro_zh_CN.qm", 25, "Verlo 卡尺（RW系列）"},
                      LanguageCase{":/i18n/davro_zh_CN.qm", 4, "Verlo 三点内径千分尺"}),
    test::CaseName());

} // namespace
