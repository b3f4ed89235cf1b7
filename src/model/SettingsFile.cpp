/*
 * Turns the settings tree into JSON text and back, and guards the file on the way. Reading runs
 * from LoadSettingsFile through ReadSettingsBytes and ParseSettingsText to the TryLoad functions,
 * which fill a fresh tree; only a completely loaded tree is assigned to the caller's. A loader
 * reports a bad value by returning false and a wrong JSON structure by throwing
 * TSettingsFormatError, which ReadSettingsText catches. Writing runs the other way: the ...Json
 * functions build the tree, FormatSettingsJson prints it and WriteSettingsBytes stores it. The
 * keys in writers and loaders must stay in step, since many loaders refuse a file that lacks one.
 */
#include "model/SettingsFile.h"

#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"
#include "platform/FileMove.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace davro {

namespace {

using Json = TSettingsJson;

constexpr int kMaxAntDeviceId = 99999;
constexpr int kMaxAntChannel = 3;
// The last column and row of a worksheet. IsCheckValidCellRange holds Y against the column limit
// and X against the row limit.
constexpr int kMaxCellColumn = 16384;
constexpr int kMaxCellRow = 1048576;
constexpr int kMinExcelInterval = 1;
constexpr int kMaxExcelInterval = 3600;
constexpr int kMaxCellInterval = 100;
constexpr int kMaxWord = 0xFFFF;
// ReadMultipleBlock reads positions 0 to 5 by iterator offset, so a block with fewer members must
// be refused before the first access.
constexpr int kBlockMembers = 6;

// Far beyond any settings file (99 devices take well under a megabyte); a
// larger file dropped on the window is refused instead of read into memory.
constexpr qint64 kMaxSettingsFileSize = 64 * 1024 * 1024;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A settings file nests eight levels deep. The JSON library needs stack and
// memory in proportion to the depth, so a text nested far deeper is refused
// before it is parsed.
constexpr int kMaxNesting = 32;

// Stands for "no cell chosen". IsCheckValidCellPosOrUnset accepts it although both coordinates lie
// outside the worksheet.
constexpr TVector kNoCell(-1, -1);

// ---------------------------------------------------------------------------
// The text before it is parsed

// False when an array or object of the text lies deeper than kMaxNesting.
// Brackets inside strings do not count. The count follows the text only as
// far as the parser would read it: an unmatched closing bracket is where the
// parser stops.
bool NestsWithinLimit(std::string_view text)
{
    // Follows only brackets and strings and checks no syntax: a text with mismatched or unclosed
    // brackets may pass here and is left for the parser to refuse.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is. Otherwise an escaped
            // quote would seem to end the string, and brackets in the rest of the text would be
            // counted wrongly.
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
            } else if (character == '"') {
                inString = false;
            }
            continue;
        }
        switch (character) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // The bracket is counted before the comparison: 32 open levels pass, the 33rd is
            // refused.
            if (++depth > kMaxNesting) {
                return false;
            }
            break;
        case ']':
        case '}':
            if (--depth < 0) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Values of the JSON tree, read without exceptions

QString ToQString(const std::string &text)
{
    return QString::fromStdString(text);
}

QString ToQString(const char *text)
{
    return QString::fromUtf8(text);
}

// A null pointer stands for an absent key, which the ...Of functions below accept as "no value".
// The pointer leads into the tree and is valid only as long as the tree is.
const Json *Member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Gives the members in the order of the file, for loaders that walk them. The library's get_ptr
// returns null for another kind of value, which is turned into the exception here.
const Json::object_t &Members(const Json &object, const char *what)
{
    const auto *members = object.get_ptr<const Json::object_t *>();
    if (!members) {
        throw TSettingsFormatError(std::string(what) + " is no object");
    }
    return *members;
}

// For loaders that read by key only: it stops a list or a plain value with the exception before a
// TMemberReader searches it.
void RequireObject(const Json &value, const char *what)
{
    Members(value, what);
}

const Json::array_t &Elements(const Json &array, const char *what)
{
    const auto *elements = array.get_ptr<const Json::array_t *>();
    if (!elements) {
        throw TSettingsFormatError(std::string(what) + " is no array");
    }
    return *elements;
}

// A JSON integer within the range of int.
std::optional<int> IntOf(const Json *value)
{
    if (!value) {
        return std::nullopt;
    }
    // Unsigned first: an unsigned number also counts as a JSON integer.
    if (const auto *number = value->get_ptr<const Json::number_unsigned_t *>()) {
        // 2147483647 is the last value taken; 2147483648 gives nothing instead of wrapping to a
        // negative number. A number written as 3.0 is a floating number to the library and gives
        // nothing either.
        if (*number <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(*number);
        }
        return std::nullopt;
    }
    // Reached by negative numbers from a parsed text, since the library stores the others as
    // unsigned.
    if (const auto *number = value->get_ptr<const Json::number_integer_t *>()) {
        if (*number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*number);
        }
    }
    return std::nullopt;
}

// Any finite JSON number; integers are taken as doubles.
std::optional<double> NumberOf(const Json *value)
{
    if (!value) {
        return std::nullopt;
    }
    double number = 0;
    if (const auto *floating = value->get_ptr<const Json::number_float_t *>()) {
        // The integer branches matter because a whole number in the file, such as 5 for a limit,
        // is not stored as a floating number and would otherwise be refused.
        number = *floating;
    } else if (const auto *whole = value->get_ptr<const Json::number_unsigned_t *>()) {
        number = static_cast<double>(*whole);
    } else if (const auto *signedWhole = value->get_ptr<const Json::number_integer_t *>()) {
        number = static_cast<double>(*signedWhole);
    } else {
        return std::nullopt;
    }
    // A number too large for a double reads as infinite; it could not be
    // written back as a number.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> BoolOf(const Json *value)
{
    // No conversion between kinds: 0, 1 or "true" in place of a JSON flag gives nothing.
    if (value) {
        if (const auto *flag = value->get_ptr<const Json::boolean_t *>()) {
            return *flag;
        }
    }
    return std::nullopt;
}

std::optional<QString> TextOf(const Json *value)
{
    // A number is not turned into text; an empty string is a value and differs from nothing.
    if (value) {
        if (const auto *text = value->get_ptr<const Json::string_t *>()) {
            return ToQString(*text);
        }
    }
    return std::nullopt;
}

// A cell coordinate: the value's text taken as an integer. Anything else is
// a damaged file.
int CoordinateOf(const Json &value, const char *key)
{
    // Both 12 and "12" give 12. A fraction, an empty text or a number outside int ends in the
    // exception and so refuses the whole file.
    if (const std::optional<int> number = IntOf(&value)) {
        return *number;
    }
    if (const std::optional<QString> text = TextOf(&value)) {
        bool ok = false;
        const int number = text->toInt(&ok);
        if (ok) {
            return number;
        }
    }
    throw TSettingsFormatError(std::string("cell coordinate ") + key + " is no integer");
}

// "X" (row) and "Y" (column) by key; a missing one keeps its coordinate.
void ReadCell(const Json &value, TVector &cell)
{
    // {"X": 3} sets the row to 3 and leaves the column alone. Ranges are not checked here; callers
    // that need one check the cell afterwards.
    for (const auto &[key, coordinate] : Members(value, "cell position")) {
        if (key == "X") {
            cell.X = CoordinateOf(coordinate, "X");
        } else if (key == "Y") {
            cell.Y = CoordinateOf(coordinate, "Y");
        }
    }
}

// ---------------------------------------------------------------------------
// Members of one object, each read by key. A failed read writes the trace
// "<prefix><key>" and leaves the field as it was.

class TMemberReader {
public:
    // Keeps a reference to the object, not a copy, so a reader must not outlive the JSON tree it
    // reads from.
    TMemberReader(const Json &object, const char *tracePrefix)
        : m_object(object), m_prefix(ToQString(tracePrefix))
    {
    }

    // Lets a caller tell an absent member from one of the wrong kind, and read without writing a
    // trace. The methods below treat both cases alike as a failure.
    const Json *Find(const char *key) const { return Member(m_object, key); }

    // The results are made for chains with && or ||: the first failure ends the chain, so the
    // trace names that key and later members are not read.
    bool Int(const char *key, int &field) const { return Take(key, IntOf(Find(key)), field); }
    bool Number(const char *key, double &field) const { return Take(key, NumberOf(Find(key)), field); }
    bool Bool(const char *key, bool &field) const { return Take(key, BoolOf(Find(key)), field); }
    bool Text(const char *key, QString &field) const { return Take(key, TextOf(Find(key)), field); }

    // An integer within first..last; a value outside fails like a missing one.
    bool IntIn(const char *key, int first, int last, int &field) const
    {
        std::optional<int> value = IntOf(Find(key));
        // A value outside the range is emptied, so that Take traces it and leaves the field
        // untouched.
        if (value && (*value < first || *value > last)) {
            value.reset();
        }
        return Take(key, value, field);
    }

    // A 16-bit word.
    bool Word(const char *key, int &field) const { return IntIn(key, 0, kMaxWord, field); }

    // Writes the failure trace of key; false, for "return Fail(key);".
    bool Fail(const char *key) const
    {
        DebugOutput(m_prefix + ToQString(key));
        return false;
    }

private:
    // The one place where a field is set: the value is complete and checked by then, so a failed
    // read cannot leave a field half changed.
    template <typename T>
    bool Take(const char *key, const std::optional<T> &value, T &field) const
    {
        if (!value) {
            return Fail(key);
        }
        field = *value;
        return true;
    }

    // A reference, so the object is looked up in place.
    const Json &m_object;
    QString m_prefix;
};

// The section's own "DeviceId": required, and in 1..99 unless checkRange is
// false.
bool ReadSectionDeviceId(const TMemberReader &reader, TDeviceCommon &section, bool checkRange)
{
    // Read into a local first, so that an id outside the range does not reach the section.
    int deviceId = 0;
    if (!reader.Int("DeviceId", deviceId)) {
        return false;
    }
    if (checkRange && !CheckValidDeviceId(deviceId)) {
        return reader.Fail("DeviceId");
    }
    section.DeviceId = deviceId;
    return true;
}

// ---------------------------------------------------------------------------
// Spreadsheet blocks

// One block of "MultipleInfo", filled from its members by position. Nothing
// when its sixth member is not "BaselineValue": such a block is dropped.
std::shared_ptr<TMultipleSettings> ReadMultipleBlock(const Json &element)
{
    // Relies on the object keeping the order of the file, because the members are found by
    // position. MultipleSettingsJson writes them in the order expected here.
    const Json::object_t &members = Members(element, "MultipleInfo block");
    if (members.size() < kBlockMembers) {
        throw TSettingsFormatError("MultipleInfo block has fewer than six members");
    }
    auto block = std::make_shared<TMultipleSettings>();
    // The two cells may stand in either order at positions 0 and 1. Another key there is passed
    // over and the block keeps its default cell.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &[key, value] = *(members.begin() + static_cast<std::ptrdiff_t>(i));
        if (key == "CellRangeStart") {
            ReadCell(value, *block->CellRangeStart);
        } else if (key == "CellRangeEnd") {
            ReadCell(value, *block->CellRangeEnd);
        }
    }
    // A member whose key fits its position and holds a number sets the field;
    // otherwise the block keeps its default.
    const auto readAt = [&members](std::size_t position, std::initializer_list<std::string_view> keys,
                                   double &field) {
        // The result tells whether the key fits the position, not whether a number was found. A
        // "BaselineValue" holding a text therefore keeps the block, with its default baseline.
        const auto &[key, value] = *(members.begin() + static_cast<std::ptrdiff_t>(position));
        for (const std::string_view accepted : keys) {
            if (key == accepted) {
                if (const std::optional<double> number = NumberOf(&value)) {
                    field = *number;
                }
                return true;
            }
        }
        return false;
    };
    // The results of these three reads are not used: a wrong key here costs only the one value,
    // while the check of position 5 decides about the block.
    readAt(2, {"UpperLimit"}, block->UpperLimit);
    readAt(3, {"PresetValue", "StandardValue"}, block->PresetValue);
    readAt(4, {"LowerLimit"}, block->LowerLimit);
    if (!readAt(5, {"BaselineValue"}, block->BaselineValue)) {
        return nullptr;
    }
    return block;
}

// ---------------------------------------------------------------------------
// Devices

void TraceSectionLoaded(const char *section, int deviceId)
{
    DebugOutput(QStringLiteral("[DBG] TryLoadDeviceInfoList : %1 Setting loaded (DeviceId = %2)")
                    .arg(ToQString(section), QString::number(deviceId)));
}

// One section inside a group object: its key, and the loader into the
// device's section record.
struct TSectionSlot {
    // Compared with the member names of the group, so it must equal the key that DeviceInfoJson
    // writes.
    const char *Key;
    // The device is const, yet its sections hang on pointers, so a loader can still fill them.
    // Those section records must exist before the loader runs.
    bool (*Load)(const Json &object, const TDeviceInfo &device);
};

// A new output section needs a row here, its loader, and an entry in DeviceInfoJson. Without the
// row its values would be written but passed over when loading.
constexpr TSectionSlot kOutputSlots[] = {
    {"Excel", [](const Json &o, const TDeviceInfo &d) { return TryLoadExcelSettings(o, *d.OutPut->Excel); }},
    {"Csv", [](const Json &o, const TDeviceInfo &d) { return TryLoadCsvSettings(o, *d.OutPut->Csv); }},
    {"Other", [](const Json &o, const TDeviceInfo &d) { return TryLoadOtherSettings(o, *d.OutPut->Other); }},
};

// The lambdas capture nothing, which lets them convert to the plain function pointer of
// TSectionSlot.
constexpr TSectionSlot kDisplaySlots[] = {
    {"Screen", [](const Json &o, const TDeviceInfo &d) { return TryLoadScreenSettings(o, *d.Display->Screen); }},
    {"Color", [](const Json &o, const TDeviceInfo &d) { return TryLoadColorSettings(o, *d.Display->Color); }},
    {"Shortcut",
     [](const Json &o, const TDeviceInfo &d) { return TryLoadShortcutSettings(o, *d.Display->Shortcut); }},
};

constexpr TSectionSlot kMeasurementSlots[] = {
    {"Device",
     [](const Json &o, const TDeviceInfo &d) { return TryLoadDeviceSettings(o, *d.Measurement->Device); }},
    {"Sound", [](const Json &o, const TDeviceInfo &d) { return TryLoadSoundSettings(o, *d.Measurement->Sound); }},
    {"Tol", [](const Json &o, const TDeviceInfo &d) { return TryLoadTolSettings(o, *d.Measurement->Tol); }},
};

// Loads the sections of one group object in file order; other members,
// including the group's own "DeviceId", are not read.
template <std::size_t N>
bool LoadGroup(const Json &group, const char *groupKey, const TSectionSlot (&sections)[N],
               const TDeviceInfo &device)
{
    // A section absent from the file is no failure: its record keeps the defaults. One that is
    // present but fails to load ends the group, and with it the device and the file.
    for (const auto &[key, value] : Members(group, groupKey)) {
        for (const TSectionSlot &slot : sections) {
            if (key != slot.Key) {
                continue;
            }
            if (!slot.Load(value, device)) {
                return false;
            }
            TraceSectionLoaded(slot.Key, device.DeviceId);
        }
    }
    return true;
}

// One device of the list; nothing when a check fails.
std::shared_ptr<TDeviceInfo> LoadDevice(const Json &element, const TAppSettings &fresh)
{
    // Id and product are looked up by key before the groups are walked, so their place in the file
    // does not matter. A null result makes TryLoadDeviceInfoList refuse the whole list.
    const Json::object_t &members = Members(element, "device");
    auto device = std::make_shared<TDeviceInfo>();

    const std::optional<int> deviceId = IntOf(Member(element, "DeviceId"));
    if (!deviceId) {
        DebugOutput(QStringLiteral("[DBG] TryLoadDeviceInfoList : DeviceId Read Error."));
        return nullptr;
    }
    if (!CheckValidDeviceId(*deviceId)) {
        return nullptr;
    }
    // Both devices of a repeated id are loaded and kept; lookups by id find
    // the first. Refusing the file would cost every device at start.
    if (fresh.ContainsDeviceId(*deviceId)) {
        DebugOutput(QStringLiteral("[DBG] TryLoadDeviceInfoList : DuplicateValue (DeviceId = %1), "
                                   "lookups find the first")
                        .arg(*deviceId));
    }
    // The whole tree takes the device's id first; the sections in the file
    // then bring their own. A section missing from the file would otherwise
    // keep id 0 and make the next file written refuse to load.
    device->SetDeviceId(*deviceId);

    const std::optional<int> productId = IntOf(Member(element, "ProductId"));
    if (!productId) {
        DebugOutput(QStringLiteral("[DBG] TryLoadDeviceInfoList : ProductId Read Error."));
        return nullptr;
    }
    // Checked against the product list of the fresh tree, which must therefore be filled before
    // any device is loaded.
    if (!IsCheckValidProductId(*fresh.ProductInfoList, *productId)) {
        return nullptr;
    }
    device->ProductId = *productId;
    // A missing name is accepted without a trace and gives an empty one, unlike the two ids above.
    device->Name = TextOf(Member(element, "Name")).value_or(QString());

    // Runs after SetDeviceId on purpose: the other way round, the device's id would overwrite the
    // ids that the sections read from the file.
    for (const auto &[key, value] : members) {
        bool loaded = true;
        if (key == "OutPut") {
            loaded = LoadGroup(value, "OutPut", kOutputSlots, *device);
        } else if (key == "Display") {
            loaded = LoadGroup(value, "Display", kDisplaySlots, *device);
        } else if (key == "Measurement") {
            loaded = LoadGroup(value, "Measurement", kMeasurementSlots, *device);
        }
        if (!loaded) {
            return nullptr;
        }
    }
    return device;
}

// ---------------------------------------------------------------------------
// Top level

// All four flags are required; the trace names the first that failed.
bool LoadLittleWindow(const Json &value, TLittleWindowSettings &window)
{
    // The prefix is the one of the top level, so a trace for "Name" or "Status" here looks like
    // one for a top-level member.
    const TMemberReader reader(value, "AppSetting Import Error ");
    return reader.Bool("Analog", window.Analog) && reader.Bool("Status", window.Status)
           && reader.Bool("Name", window.Name) && reader.Bool("ComList", window.ComList);
}

// Failures are only traced: numbers and flags keep the defaults, texts are
// empty.
void LoadProxy(const Json &value, TAppSettings &fresh, const std::optional<TCipherKey> &key)
{
    TProxyAppSettings &proxy = *fresh.ProxyAppSetting;
    // Checked here instead of with Members, because the exception would cost the whole file, and a
    // damaged proxy entry is not meant to do that.
    if (!value.is_object()) {
        DebugOutput(QStringLiteral("AppSetting Import Error ProxyAppSetting"));
        return;
    }
    const TMemberReader reader(value, "AppSetting Import Error ");
    // The result is not used; the reader has already written the trace and the field still holds
    // its default.
    reader.Int("Method", proxy.Method);
    if (!reader.Text("IpAddr", proxy.IpAddr)) {
        proxy.IpAddr.clear();
    }
    reader.Int("PortNum", proxy.PortNum);
    reader.Bool("AuthEnable", proxy.AuthEnable);
    if (!reader.Text("AuthUser", proxy.AuthUser)) {
        proxy.AuthUser.clear();
    }
    // Cleared first, so that each of the ways out below leaves either the deciphered password or
    // an empty one, not the stored cipher text.
    proxy.AuthPass.clear();
    QString cipher;
    if (!reader.Text("AuthPass", cipher)) {
        return;
    }
    QString plain;
    // Without a key nothing is deciphered, and the text is treated like one that belongs to
    // another key.
    if (key && DecryptPassword(cipher, *key, plain)) {
        proxy.AuthPass = plain;
        return;
    }
    // An empty stored text holds nothing worth keeping. Any other text is kept beside the proxy
    // record, where StoredAuthPass finds it.
    if (!cipher.isEmpty()) {
        // Kept, so that the next save writes it back instead of erasing it.
        fresh.UndecipheredAuthPass = {cipher, fresh.ProxyAppSetting};
        DebugOutput(QStringLiteral("[DBG] ProxyAppSetting : AuthPass does not decipher; the stored text is kept"));
    }
}

void SetDefaultWhenOutside(const TMemberReader &reader, const char *key, int first, int last,
                           int defaultValue, int &field)
{
    // Both limits belong to the range. A value outside is traced like a failed read, but the load
    // goes on: with the range 0..2 and the default 0, a field of 3 becomes 0.
    if (field < first || field > last) {
        reader.Fail(key);
        field = defaultValue;
    }
}

// ---------------------------------------------------------------------------
// Writing

Json CellJson(const TVector &cell)
{
    // Writes plain integers; ReadCell takes these as well as texts holding an integer.
    Json object = Json::object();
    object["X"] = cell.X;
    object["Y"] = cell.Y;
    return object;
}

// QString holds UTF-16, while the JSON library expects UTF-8 in its strings; toStdString converts.
Json Utf8(const QString &text)
{
    return text.toStdString();
}

// The first attempt has no number and the second ends in "-2", so the names read as a count of
// files from the same second.
QString MoveAsideName(const QString &path, const QDateTime &now, int attempt)
{
    QString name = path + QStringLiteral(".broken-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt > 0) {
        name += QStringLiteral("-%1").arg(attempt + 1);
    }
    return name;
}

// Renames a file that failed to load; never replaces an existing file. The
// new path, or empty when it could not be renamed.
QString MoveAside(const QString &path, const QDateTime &now)
{
    // Bounds the search when many files of the same second already exist; after the last name the
    // result is empty.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QString candidate = MoveAsideName(path, now, attempt);
        const QFileInfo taken(candidate);
        // exists() follows a link and is false for one whose target is gone, so links are asked
        // for separately; such a name counts as taken.
        if (taken.exists() || taken.isSymLink()) {
            continue;
        }
        // Refuses to replace an existing file, also one created meanwhile.
        if (MoveFileWithoutReplacing(path, candidate)) {
            return candidate;
        }
        // Tells the two reasons for a failed move apart. If the candidate exists now, another
        // process took the name and the next one is tried. If not, the cause lies elsewhere and
        // another name would hardly help, so the loop ends.
        if (!QFileInfo::exists(candidate)) {
            break;
        }
    }
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------
// JSON files

void TraceImportFailed()
{
    DebugOutput(QStringLiteral("[DBG] fileImport failed."));
}

// The steps build on each other: the byte order mark goes first, the nesting is checked before the
// parser sees the text, and bytes that are no UTF-8 are replaced so that the parser does not
// refuse the file for them.
std::optional<TSettingsJson> ParseSettingsText(QByteArrayView text)
{
    std::string_view bytes(text.data(), static_cast<std::size_t>(text.size()));
    // substr stops at the end of the text, so an empty text or one shorter than the mark is
    // compared without reading beyond it.
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    if (!NestsWithinLimit(bytes)) {
        DebugOutput(QStringLiteral("[DBG] fileImport : nested deeper than %1 levels").arg(kMaxNesting));
        TraceImportFailed();
        return std::nullopt;
    }
    const QByteArrayView utf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Declared outside the branch because the view is pointed at it below; inside, it would be
    // destroyed before the parser reads the text.
    std::string repaired;
    if (!utf8.isValidUtf8()) {
        repaired = QString::fromUtf8(utf8).toUtf8().toStdString();
        bytes = repaired;
        DebugOutput(QStringLiteral("[DBG] fileImport : bytes that are no UTF-8 were replaced by U+FFFD"));
    }
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
    // A valid text whose root is a list or a plain value is refused too, since the loaders start
    // from named members.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        TraceImportFailed();
        return std::nullopt;
    }
    return root;
}

std::optional<QByteArray> ReadSettingsBytes(const QString &path)
{
    QFile file(path);
    // The size is asked before reading, so a huge file is refused without taking memory for it.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSettingsFileSize) {
        TraceImportFailed();
        return std::nullopt;
    }
    // One byte more than allowed is requested. A file that grew after the size check, or whose
    // size was not reported, then shows up as too large; a file of exactly the limit still passes.
    QByteArray bytes = file.read(kMaxSettingsFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxSettingsFileSize) {
        TraceImportFailed();
        return std::nullopt;
    }
    return bytes;
}

// Indented by four spaces; characters outside ASCII are written as UTF-8, not as escapes.
QByteArray FormatSettingsJson(const TSettingsJson &json)
{
    // Texts come from QString and are valid UTF-8; the handler only keeps
    // dump() from throwing should that ever not hold.
    const std::string text = json.dump(4, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The trace carries path and reason, because the caller only gets false.
bool WriteSettingsBytes(const QString &path, QByteArrayView bytes, TFileAccess access)
{
    QString error;
    if (!WriteFileAtomically(path, bytes, access, &error)) {
        DebugOutput(QStringLiteral("[DBG] %1 cannot be written (%2)").arg(path, error));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Checks

bool CheckValidDeviceId(int deviceId)
{
    // Id 0 is refused, and so is a section still holding it, which is why LoadDevice gives every
    // section the device's id before reading.
    if (deviceId >= 1 && deviceId <= kMaxDeviceId) {
        return true;
    }
    DebugOutput(QStringLiteral("[DBG] CheckValidDeviceId : InvalidValue (DeviceId = )") + QString::number(deviceId));
    return false;
}

bool IsCheckValidProductId(const TProductInfoList &products, int productId)
{
    // Only asks whether the list knows the product; the record found is not kept.
    if (products.GetProductInfo(productId)) {
        return true;
    }
    DebugOutput(QStringLiteral("[DBG] IsCheckValidProductId : unknown product ID = ") + QString::number(productId));
    return false;
}

bool IsCheckValidAntDeviceId(int antDeviceId)
{
    // Zero is allowed here, unlike for the ids of devices and for channels.
    if (antDeviceId >= 0 && antDeviceId <= kMaxAntDeviceId) {
        return true;
    }
    DebugOutput(QStringLiteral("[DBG] IsCheckValidAntDeviceId : InvalidValue (AntDeviceId = )")
                + QString::number(antDeviceId));
    return false;
}

bool IsCheckValidAntCh(int antCh)
{
    if (antCh >= 1 && antCh <= kMaxAntChannel) {
        return true;
    }
    DebugOutput(QStringLiteral("[DBG] IsCheckValidAntCh : InvalidValue (AntCh = )") + QString::number(antCh));
    return false;
}

bool IsCheckValidCellRange(const TVector &cell)
{
    // Y is the column and X the row, so the limits must not be swapped: X = 1048576 with Y = 16384
    // is the last cell accepted, while Y = 16385 fails.
    if (cell.Y < 1 || cell.Y > kMaxCellColumn) {
        DebugOutput(QStringLiteral("[DBG] IsCheckValidCellRange : InvalidValue (column = )") + QString::number(cell.Y));
        return false;
    }
    if (cell.X < 1 || cell.X > kMaxCellRow) {
        DebugOutput(QStringLiteral("[DBG] IsCheckValidCellRange : InvalidValue (row = )") + QString::number(cell.X));
        return false;
    }
    return true;
}

bool IsCheckValidCellPosOrUnset(const TVector &cell)
{
    // The unset cell is compared first, since the range check would refuse it and write a trace.
    return cell == kNoCell || IsCheckValidCellRange(cell);
}

// ---------------------------------------------------------------------------
// Loaders

bool TryLoadAppSettings(const TSettingsJson &root, TAppSettings &fresh, const std::optional<TCipherKey> &key)
{
    // Members are taken in file order, unknown names are passed over and absent ones keep the
    // value of the fresh tree. Three rules apply to a present but unreadable member: some end the
    // load, some fall back to a default, and the proxy is only traced.
    const TMemberReader reader(root, "AppSetting Import Error ");
    for (const auto &[name, value] : Members(root, "settings")) {
        // Points into the tree's own key, which stays valid for this pass of the loop.
        const char *const memberKey = name.c_str();
        if (name == "AutoUpDate") {
            if (!reader.Bool(memberKey, fresh.AutoUpDate)) {
                return false;
            }
        } else if (name == "SettingFilePath") {
            if (!reader.Text(memberKey, fresh.SettingFilePath)) {
                return false;
            }
        } else if (name == "Style") {
            if (!reader.Text(memberKey, fresh.Style)) {
                return false;
            }
        } else if (name == "Version") {
            if (!reader.Text(memberKey, fresh.Version)) {
                return false;
            }
        } else if (name == "Language") {
            if (!reader.Int(memberKey, fresh.Language)) {
                return false;
            }
            // A language that is no integer refuses the file above; an integer outside the known
            // codes only falls back to LanguageJP.
            SetDefaultWhenOutside(reader, memberKey, LanguageJP, LanguageCH, LanguageJP, fresh.Language);
        } else if (name == "LittleWindow") {
            // Tested here so that a wrong kind is traced under "LittleWindow" itself and not under
            // the first flag looked for inside it.
            if (!value.is_object()) {
                return reader.Fail(memberKey);
            }
            if (!LoadLittleWindow(value, *fresh.LittleWindow)) {
                return false;
            }
        } else if (name == "ConnectHelp") {
            if (!reader.Bool(memberKey, fresh.ConnectHelp)) {
                fresh.ConnectHelp = true;
            }
        } else if (name == "ProxyAppSetting") {
            LoadProxy(value, fresh, key);
        } else if (name == "WindowState") {
            // Two steps: a value that is no integer becomes WindowNormal, and an integer outside
            // the known states is then put back to it as well.
            if (!reader.Int(memberKey, fresh.WindowState)) {
                fresh.WindowState = WindowNormal;
            }
            SetDefaultWhenOutside(reader, memberKey, WindowNormal, WindowMaximized, WindowNormal, fresh.WindowState);
        } else if (name == "ActivePage") {
            if (!reader.Int(memberKey, fresh.ActivePage)) {
                fresh.ActivePage = 0;
            }
        } else if (name == "BatchType") {
            if (!reader.Int(memberKey, fresh.BatchType)) {
                fresh.BatchType = 0;
            }
        } else if (name == "DeviceInfoList") {
            // One device that fails costs the whole file. The trace names the list after the
            // device's own trace has named the reason.
            if (!TryLoadDeviceInfoList(value, fresh)) {
                return reader.Fail(memberKey);
            }
        }
    }
    return true;
}

// Each device joins the list before the next is loaded; the search for repeated ids in LoadDevice
// depends on that. Devices added before a failure stay in the fresh tree, which ReadSettingsText
// then discards.
bool TryLoadDeviceInfoList(const TSettingsJson &list, TAppSettings &fresh)
{
    for (const Json &element : Elements(list, "DeviceInfoList")) {
        std::shared_ptr<TDeviceInfo> device = LoadDevice(element, fresh);
        if (!device) {
            return false;
        }
        fresh.DeviceInfoList->push_back(std::move(device));
    }
    return true;
}

// The order counts: the end sheet falls back on the sheet read before it, and the index can be
// checked only once the blocks are in the list.
bool TryLoadExcelSettings(const TSettingsJson &object, TExcelSettings &section)
{
    const Json::object_t &members = Members(object, "Excel");
    const TMemberReader reader(object, "Excel Setting Import Error ");
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Int("OutputType", section.OutputType)) {
        return false;
    }
    // Whole seconds: the fraction is cut off before the range is checked.
    const std::optional<double> interval = NumberOf(reader.Find("Interval"));
    // 1.9 is stored as 1 and 3600.7 as 3600, while 0.9 becomes 0 and is refused.
    if (!interval || std::trunc(*interval) < kMinExcelInterval || std::trunc(*interval) > kMaxExcelInterval) {
        return reader.Fail("Interval");
    }
    section.Interval = std::trunc(*interval);
    // These are required, and only the cell interval has a range, 1 to 100. The output type,
    // matrix and direction codes are taken as they stand.
    if (!reader.Int("NextMatrix", section.NextMatrix) || !reader.Int("RepeatDirection", section.RepeatDirection)
        || !reader.IntIn("CellInterval", 1, kMaxCellInterval, section.CellInterval)
        || !reader.Text("OutputFilePath", section.OutputFilePath)
        || !reader.Text("OutputSheet", section.OutputSheet)) {
        return false;
    }
    // Optional: without an end sheet the output covers the one sheet already read.
    if (!reader.Text("OutputEndSheet", section.OutputEndSheet)) {
        section.OutputEndSheet = section.OutputSheet;
    }
    if (!reader.Int("WritingSheetIndex", section.WritingSheetIndex)) {
        section.WritingSheetIndex = 0;
    }
    // Only a first reading; the value is checked against the number of blocks further down.
    if (!reader.Int("MultipleIndex", section.MultipleIndex)) {
        section.MultipleIndex = 0;
    }
    if (!reader.Text("Memo", section.Memo)) {
        return false;
    }

    for (const auto &[key, value] : members) {
        if (key != "MultipleInfo") {
            continue;
        }
        // A "MultipleInfo" that is no list throws and refuses the file, while a list without
        // usable blocks is fine.
        for (const Json &element : Elements(value, "MultipleInfo")) {
            // A block dropped by ReadMultipleBlock leaves no gap, so the blocks after it move up
            // by one index.
            if (std::shared_ptr<TMultipleSettings> block = ReadMultipleBlock(element)) {
                section.MultipleInfo->push_back(std::move(block));
            }
        }
    }
    // The index selects a block later on: keep it inside the list.
    const int lastBlock = std::max(0, static_cast<int>(section.MultipleInfo->size()) - 1);
    // With three blocks 0 to 2 are kept and 3 becomes 0. For an empty list the upper limit is 0
    // rather than -1, so that index 0 passes without a trace.
    SetDefaultWhenOutside(reader, "MultipleIndex", 0, lastBlock, 0, section.MultipleIndex);

    for (const auto &[key, value] : members) {
        if (key == "CellRangeStart" || key == "CellRangeEnd") {
            // The range check below runs only for a cell that is present in the file; a default
            // that stays in place is not checked.
            TVector &cell = key == "CellRangeStart" ? *section.CellRangeStart : *section.CellRangeEnd;
            ReadCell(value, cell);
            if (!IsCheckValidCellRange(cell)) {
                return reader.Fail(key.c_str());
            }
        } else if (key == "CellWriteNext") {
            // The next cell to write may be unset, stored as -1 and -1, unlike the two range
            // corners above.
            ReadCell(value, *section.CellWriteNext);
            if (!IsCheckValidCellPosOrUnset(*section.CellWriteNext)) {
                return reader.Fail(key.c_str());
            }
        } else if (key == "XyOutput") {
            // Taken without a range check; a coordinate that is no integer still refuses the file.
            ReadCell(value, *section.XyOutput);
        }
    }
    return true;
}

bool TryLoadCsvSettings(const TSettingsJson &object, TCsvSettings &section)
{
    const Json::object_t &members = Members(object, "Csv");
    const TMemberReader reader(object, "Csv Setting Import Error ");
    // All of these are required, and the first failure refuses the section.
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Int("OutputType", section.OutputType)
        || !reader.Int("IntervalUnits", section.IntervalUnits) || !reader.Bool("Date", section.Date)
        || !reader.Bool("Units", section.Units)) {
        return false;
    }
    // Searched without a trace when absent: the section then keeps its default interval.
    for (const auto &[key, value] : members) {
        if (key != "Interval") {
            continue;
        }
        if (!value.is_object()) {
            return reader.Fail("Interval");
        }
        // An absent member keeps its default; one that is no number fails.
        const TMemberReader interval(value, "Csv Setting Import Error ");
        // Find separates the cases: an absent member skips the read and its trace, a present one
        // must give a number.
        if ((interval.Find("Millisecond") && !interval.Number("Millisecond", section.Interval.Millisecond))
            || (interval.Find("Minutes") && !interval.Number("Minutes", section.Interval.Minutes))) {
            return false;
        }
    }
    return true;
}

bool TryLoadOtherSettings(const TSettingsJson &object, TOtherSettings &section)
{
    RequireObject(object, "Other");
    const TMemberReader reader(object, "Other Setting Import Error ");
    if (!ReadSectionDeviceId(reader, section, true)) {
        return false;
    }
    // The result is not used: a missing address is traced and keeps its default, while the
    // application name after it is required.
    reader.Int("OutputAddress", section.OutputAddress);
    if (!reader.Text("AppName", section.AppName)) {
        return false;
    }
    // Optional like the address. The members in the return below are required again.
    reader.Bool("Excel", section.Excel);
    return reader.Int("OutputType", section.OutputType) && reader.Int("Direction", section.Direction)
           && reader.Number("Interval", section.Interval) && reader.Bool("Date", section.Date)
           && reader.Bool("Units", section.Units);
}

bool TryLoadScreenSettings(const TSettingsJson &object, TScreenSettings &section)
{
    RequireObject(object, "Screen");
    const TMemberReader reader(object, "Screen Setting Import Error ");
    // A unit that cannot be read refuses the section, whereas a readable one outside
    // UnitMmPerM..UnitMm is replaced by UnitMm.
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Int("Units", section.Units)) {
        return false;
    }
    SetDefaultWhenOutside(reader, "Units", UnitMmPerM, UnitMm, UnitMm, section.Units);
    return true;
}

bool TryLoadColorSettings(const TSettingsJson &object, TColorSettings &section)
{
    RequireObject(object, "Color");
    const TMemberReader reader(object, "Color Setting Import Error ");
    // Every colour is required and kept as it stands. When a later one fails, the earlier ones are
    // already set; that does no harm because the fresh tree is discarded.
    return ReadSectionDeviceId(reader, section, true) && reader.Int("Icon", section.Icon)
           && reader.Int("MeasBackground", section.MeasBackground) && reader.Int("MeasText", section.MeasText)
           && reader.Int("MeasOk", section.MeasOk) && reader.Int("MeasNg", section.MeasNg);
}

bool TryLoadShortcutSettings(const TSettingsJson &object, TShortcutSettings &section)
{
    RequireObject(object, "Shortcut");
    const TMemberReader reader(object, "Shortcut Setting Import Error ");
    // These three keys are required and must fit into 0..65535; a larger number refuses the
    // section like a missing one.
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Word("Records", section.Records)
        || !reader.Word("Delete", section.Delete) || !reader.Word("Preset", section.Preset)) {
        return false;
    }
    // The results of both reads are not used: files without these shortcuts still load, and the
    // defaults stay.
    reader.Word("BatchRecord", section.BatchRecord);
    reader.Word("ChangeW", section.ChangeW);
    return true;
}

bool TryLoadSoundSettings(const TSettingsJson &object, TSoundSettings &section)
{
    RequireObject(object, "Sound");
    const TMemberReader reader(object, "Sound Setting Import Error ");
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Bool("Tolerance", section.Tolerance)
        || !reader.Bool("Receive", section.Receive)) {
        return false;
    }
    // Optional and set to false whatever the section's default was; the other members of the
    // section are required.
    if (!reader.Bool("RecordOK", section.RecordOK)) {
        section.RecordOK = false;
    }
    return reader.Bool("Voice", section.Voice) && reader.Number("VoiceInterval", section.VoiceInterval);
}

bool TryLoadTolSettings(const TSettingsJson &object, TToleranceSettings &section)
{
    RequireObject(object, "Tol");
    const TMemberReader reader(object, "Tol Setting Import Error ");
    // The id of a tolerance section is not range-checked.
    if (!ReadSectionDeviceId(reader, section, false) || !reader.Bool("Enable", section.Enable)
        || !reader.Number("UpperLimit", section.UpperLimit)) {
        return false;
    }
    // Older files name the preset "StandardValue".
    const std::optional<double> preset = NumberOf(reader.Find("PresetValue"));
    // Both names are read without the reader's trace, since a file normally lacks one of them.
    // Only when neither gives a number is the failure traced, under the current name.
    const std::optional<double> standard = NumberOf(reader.Find("StandardValue"));
    if (!preset && !standard) {
        return reader.Fail("PresetValue");
    }
    // The current name wins when a file holds both: 1.5 as "PresetValue" and 2 as "StandardValue"
    // give 1.5.
    section.PresetValue = preset ? *preset : *standard;
    return reader.Number("BaselineValue", section.BaselineValue) && reader.Number("LowerLimit", section.LowerLimit);
}

bool TryLoadDeviceSettings(const TSettingsJson &object, TDeviceSettings &section)
{
    RequireObject(object, "Device");
    const TMemberReader reader(object, "Device Setting Import Error ");
    // A long chain of required members; the trace names the first one that fails, and those behind
    // it are not tried.
    if (!ReadSectionDeviceId(reader, section, true) || !reader.Text("ModelName", section.ModelName)
        || !reader.Int("ComNumber", section.ComNumber) || !reader.Int("GroupId", section.GroupId)
        || !reader.Int("ChannelId", section.ChannelId) || !reader.Int("ConnectionMethod", section.ConnectionMethod)
        || !reader.Int("MeasuringDirection", section.MeasuringDirection)
        || !reader.Number("Coefficient", section.Coefficient) || !reader.Text("Reference", section.Reference)
        || !reader.Int("Mode", section.Mode) || !reader.Int("Digits", section.Digits)
        || !reader.Int("RecordFileType", section.RecordFileType)) {
        return false;
    }
    // These codes index tables later on: keep them inside. "RecordFileType"
    // is kept as it stands; the recorder refuses a kind it does not know.
    SetDefaultWhenOutside(reader, "Mode", ModeMin, ModeNotSet, ModeNotSet, section.Mode);
    // Replaced rather than refused, so a code outside the known resolutions does not cost the user
    // every device in the file.
    SetDefaultWhenOutside(reader, "Digits", Reso0_0001, Reso0_1, Reso0_01, section.Digits);

    // Kept in a local until the range is checked, so a number outside 0..99999 does not reach the
    // section. Such a number refuses the file, unlike a wrong channel below.
    int antDeviceId = 0;
    if (!reader.Int("AntDevNo", antDeviceId)) {
        return false;
    }
    if (!IsCheckValidAntDeviceId(antDeviceId)) {
        return reader.Fail("AntDevNo");
    }
    section.AntDevNo = antDeviceId;

    // A missing channel and one outside 1..3 both become 1. The field may already hold the wrong
    // value when the check fails, so it has to be set again.
    if (!reader.Int("AntCh", section.AntCh) || !IsCheckValidAntCh(section.AntCh)) {
        section.AntCh = 1;
    }
    if (!reader.Text("BLEDev", section.BLEDev)) {
        section.BLEDev.clear();
    }
    // Optional: a file without this flag loads and keeps the default mode.
    reader.Bool("RealTimeMode", section.RealTimeMode);
    return true;
}

// ---------------------------------------------------------------------------
// Writers

TSettingsJson ExcelSettingsJson(const TExcelSettings &section)
{
    Json blocks = Json::array();
    for (const std::shared_ptr<TMultipleSettings> &block : *section.MultipleInfo) {
        // Empty pointers are skipped, since the writer of a block needs a record to read from.
        if (block) {
            blocks.push_back(MultipleSettingsJson(*block));
        }
    }
    Json object = Json::object();
    // The keys are written in the order of these assignments. Apart from the cells and blocks, the
    // loader finds them by name.
    object["OutputType"] = section.OutputType;
    object["Interval"] = section.Interval;
    object["CellRangeStart"] = CellJson(*section.CellRangeStart);
    object["CellRangeEnd"] = CellJson(*section.CellRangeEnd);
    object["CellWriteNext"] = CellJson(*section.CellWriteNext);
    object["NextMatrix"] = section.NextMatrix;
    object["RepeatDirection"] = section.RepeatDirection;
    object["XyOutput"] = CellJson(*section.XyOutput);
    object["CellInterval"] = section.CellInterval;
    object["OutputFilePath"] = Utf8(section.OutputFilePath);
    object["OutputSheet"] = Utf8(section.OutputSheet);
    object["OutputEndSheet"] = Utf8(section.OutputEndSheet);
    object["WritingSheetIndex"] = section.WritingSheetIndex;
    object["MultipleIndex"] = section.MultipleIndex;
    object["Memo"] = Utf8(section.Memo);
    object["MultipleInfo"] = std::move(blocks);
    // The loader requires this id inside the section, though the device carries the same member.
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson MultipleSettingsJson(const TMultipleSettings &block)
{
    Json object = Json::object();
    // The order of the first six members is part of the format: ReadMultipleBlock reads them by
    // position. A new member belongs behind "BaselineValue"; placed before it, the blocks would be
    // dropped on the next load.
    object["CellRangeStart"] = CellJson(*block.CellRangeStart);
    object["CellRangeEnd"] = CellJson(*block.CellRangeEnd);
    object["UpperLimit"] = block.UpperLimit;
    object["PresetValue"] = block.PresetValue;
    object["LowerLimit"] = block.LowerLimit;
    object["BaselineValue"] = block.BaselineValue;
    object["DeviceId"] = block.DeviceId;
    return object;
}

TSettingsJson CsvSettingsJson(const TCsvSettings &section)
{
    // The interval is an object of its own in the file; TryLoadCsvSettings refuses a plain number
    // there.
    Json interval = Json::object();
    interval["Millisecond"] = section.Interval.Millisecond;
    interval["Minutes"] = section.Interval.Minutes;
    Json object = Json::object();
    object["OutputType"] = section.OutputType;
    object["IntervalUnits"] = section.IntervalUnits;
    object["Interval"] = std::move(interval);
    object["Date"] = section.Date;
    object["Units"] = section.Units;
    object["DeviceId"] = section.DeviceId;
    return object;
}

// Includes the address and the Excel flag, which the loader can do without, so that they are not
// lost between two runs.
TSettingsJson OtherSettingsJson(const TOtherSettings &section)
{
    Json object = Json::object();
    object["OutputAddress"] = section.OutputAddress;
    object["AppName"] = Utf8(section.AppName);
    object["Excel"] = section.Excel;
    object["OutputType"] = section.OutputType;
    object["Direction"] = section.Direction;
    object["Interval"] = section.Interval;
    object["Date"] = section.Date;
    object["Units"] = section.Units;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson ScreenSettingsJson(const TScreenSettings &section)
{
    // The loader cannot do without "Units" and "DeviceId" here.
    Json object = Json::object();
    object["Units"] = section.Units;
    object["Digits"] = section.Digits;
    object["Preset"] = section.Preset;
    object["Calculation"] = section.Calculation;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson ColorSettingsJson(const TColorSettings &section)
{
    // TryLoadColorSettings requires every one of these keys: renaming one on this side alone makes
    // each newly written file fail to load.
    Json object = Json::object();
    object["Icon"] = section.Icon;
    object["MeasBackground"] = section.MeasBackground;
    object["MeasText"] = section.MeasText;
    object["MeasOk"] = section.MeasOk;
    object["MeasNg"] = section.MeasNg;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson ShortcutSettingsJson(const TShortcutSettings &section)
{
    // The values are written unchecked, while the loader takes only 0..65535. Whoever sets the
    // first three must keep to that range, or the file will not load again.
    Json object = Json::object();
    object["Records"] = section.Records;
    object["Delete"] = section.Delete;
    object["Preset"] = section.Preset;
    object["BatchRecord"] = section.BatchRecord;
    object["ChangeW"] = section.ChangeW;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson SoundSettingsJson(const TSoundSettings &section)
{
    // All but "RecordOK" are required when the section is read back.
    Json object = Json::object();
    object["Tolerance"] = section.Tolerance;
    object["Receive"] = section.Receive;
    object["RecordOK"] = section.RecordOK;
    object["Voice"] = section.Voice;
    object["VoiceInterval"] = section.VoiceInterval;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson TolSettingsJson(const TToleranceSettings &section)
{
    Json object = Json::object();
    object["Enable"] = section.Enable;
    object["UpperLimit"] = section.UpperLimit;
    // Only the current name is written, so a file with "StandardValue" is converted by its next
    // save.
    object["PresetValue"] = section.PresetValue;
    object["LowerLimit"] = section.LowerLimit;
    object["BaselineValue"] = section.BaselineValue;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson DeviceSettingsJson(const TDeviceSettings &section)
{
    // Leaving out a key that the loader requires, such as "Digits", would make it refuse the
    // section and with it the whole file.
    Json object = Json::object();
    object["ModelName"] = Utf8(section.ModelName);
    object["ComNumber"] = section.ComNumber;
    object["GroupId"] = section.GroupId;
    object["ChannelId"] = section.ChannelId;
    object["ConnectionMethod"] = section.ConnectionMethod;
    object["MeasuringDirection"] = section.MeasuringDirection;
    object["PresetValue"] = section.PresetValue;
    object["Coefficient"] = section.Coefficient;
    object["Reference"] = Utf8(section.Reference);
    object["Mode"] = section.Mode;
    object["Digits"] = section.Digits;
    object["RecordFileType"] = section.RecordFileType;
    object["AntDevNo"] = section.AntDevNo;
    object["AntCh"] = section.AntCh;
    object["BLEDev"] = Utf8(section.BLEDev);
    object["RealTimeMode"] = section.RealTimeMode;
    object["DeviceId"] = section.DeviceId;
    return object;
}

TSettingsJson DeviceInfoJson(const TDeviceInfo &device)
{
    // Expects a complete device: group and section pointers are followed without a check. The keys
    // must equal those in the section tables, and each section writes its own "DeviceId", which
    // its loader requires.
    Json output = Json::object();
    output["Excel"] = ExcelSettingsJson(*device.OutPut->Excel);
    output["Csv"] = CsvSettingsJson(*device.OutPut->Csv);
    output["Other"] = OtherSettingsJson(*device.OutPut->Other);
    output["DeviceId"] = device.OutPut->DeviceId;

    Json display = Json::object();
    display["Screen"] = ScreenSettingsJson(*device.Display->Screen);
    display["Color"] = ColorSettingsJson(*device.Display->Color);
    display["Shortcut"] = ShortcutSettingsJson(*device.Display->Shortcut);
    display["DeviceId"] = device.Display->DeviceId;

    Json measurement = Json::object();
    measurement["Sound"] = SoundSettingsJson(*device.Measurement->Sound);
    measurement["Tol"] = TolSettingsJson(*device.Measurement->Tol);
    measurement["Device"] = DeviceSettingsJson(*device.Measurement->Device);
    measurement["DeviceId"] = device.Measurement->DeviceId;

    // The device's own id comes last, which is fine because LoadDevice looks it up by key.
    Json object = Json::object();
    object["ProductId"] = device.ProductId;
    object["Name"] = Utf8(device.Name);
    object["OutPut"] = std::move(output);
    object["Display"] = std::move(display);
    object["Measurement"] = std::move(measurement);
    object["DeviceId"] = device.DeviceId;
    return object;
}

TSettingsJson AppSettingsJson(const TAppSettings &settings, const QString &storedAuthPass)
{
    const TLittleWindowSettings defaultWindow;
    // A missing record is written with its default values, so that the file still holds the four
    // flags that LoadLittleWindow requires. The reference avoids a copy; the default must live as
    // long as it.
    const TLittleWindowSettings &window = settings.LittleWindow ? *settings.LittleWindow : defaultWindow;
    Json littleWindow = Json::object();
    littleWindow["Analog"] = window.Analog;
    littleWindow["Status"] = window.Status;
    littleWindow["Name"] = window.Name;
    littleWindow["ComList"] = window.ComList;

    const TProxyAppSettings defaultProxy;
    const TProxyAppSettings &proxy = settings.ProxyAppSetting ? *settings.ProxyAppSetting : defaultProxy;
    Json proxyObject = Json::object();
    proxyObject["Method"] = proxy.Method;
    proxyObject["IpAddr"] = Utf8(proxy.IpAddr);
    proxyObject["PortNum"] = proxy.PortNum;
    proxyObject["AuthEnable"] = proxy.AuthEnable;
    proxyObject["AuthUser"] = Utf8(proxy.AuthUser);
    // The text comes ready from StoredAuthPass. The plain password in the proxy record is left out
    // of the tree on purpose.
    proxyObject["AuthPass"] = Utf8(storedAuthPass);
    proxyObject["ProxyRet"] = proxy.ProxyRet;

    Json devices = Json::array();
    // Follows the order of the list, which matters for repeated ids: lookups find the first.
    for (const TDeviceInfoPtr &device : settings.Devices())
        devices.push_back(DeviceInfoJson(*device));

    Json object = Json::object();
    object["AutoUpDate"] = settings.AutoUpDate;
    object["SettingFilePath"] = Utf8(settings.SettingFilePath);
    object["Style"] = Utf8(settings.Style);
    object["Language"] = settings.Language;
    object["Version"] = Utf8(settings.Version);
    object["LittleWindow"] = std::move(littleWindow);
    object["ConnectHelp"] = settings.ConnectHelp;
    object["ProxyAppSetting"] = std::move(proxyObject);
    object["WindowState"] = settings.WindowState;
    object["ActivePage"] = settings.ActivePage;
    object["BatchType"] = settings.BatchType;
    object["DeviceInfoList"] = std::move(devices);
    return object;
}

QString StoredAuthPass(const TAppSettings &settings, const std::optional<TCipherKey> &key)
{
    // Asked first: after a failed decipherment the password in memory is empty, and enciphering
    // that would replace the stored text for good.
    if (settings.KeepsUndecipheredAuthPass()) {
        return settings.UndecipheredAuthPass.CipherText;
    }
    const QString plain = settings.ProxyAppSetting ? settings.ProxyAppSetting->AuthPass : QString();
    QString cipher;
    // Without a key, or when enciphering fails, the result is an empty text: the password is then
    // lost to the file, but it does not get there in plain form.
    if (key && EncryptPassword(plain, *key, cipher)) {
        return cipher;
    }
    return QString();
}

// ---------------------------------------------------------------------------
// The whole file

QByteArray SettingsFileText(const TAppSettings &settings, const std::optional<TCipherKey> &key)
{
    // Builds the whole text in memory, so that WriteSettingsFile starts writing only when nothing
    // is left to convert.
    return FormatSettingsJson(AppSettingsJson(settings, StoredAuthPass(settings, key)));
}

bool WriteSettingsFile(const TAppSettings &settings, const QString &path, const std::optional<TCipherKey> &key)
{
    // The file holds the proxy account, so its access is limited to the owner.
    return WriteSettingsBytes(path, SettingsFileText(settings, key), TFileAccess::OwnerOnly);
}

bool ReadSettingsText(TAppSettings &target, QByteArrayView text, const std::optional<TCipherKey> &key)
{
    const std::optional<Json> root = ParseSettingsText(text);
    if (!root) {
        return false;
    }
    // Everything is loaded into this tree first. A failure halfway leaves the caller's settings
    // untouched, and only the last line hands the result over.
    TAppSettings fresh;
    try {
        if (!TryLoadAppSettings(*root, fresh, key)) {
            return false;
        }
    } catch (const TSettingsFormatError &) {
        // A wrong structure ends as an ordinary failure for the caller, with the same general
        // trace as a text that does not parse.
        TraceImportFailed();
        return false;
    } catch (const nlohmann::json::exception &) {
        // Catches what the JSON library itself may throw, so that no exception of either kind
        // leaves this function.
        TraceImportFailed();
        return false;
    }
    return target.Assign(fresh);
}

bool ReadSettingsFile(TAppSettings &target, const QString &path, const std::optional<TCipherKey> &key)
{
    const std::optional<QByteArray> bytes = ReadSettingsBytes(path);
    // A file that cannot be read stops here, before the target is touched.
    return bytes && ReadSettingsText(target, *bytes, key);
}

TSettingsLoadResult LoadSettingsFile(TAppSettings &live, const QString &path, const std::optional<TCipherKey> &key,
                                     const QDateTime &now)
{
    const QFileInfo file(path);
    // A link whose target is gone counts as a file that is there. It then fails to load and is
    // moved aside, instead of being taken for a first start without settings.
    if (!file.exists() && !file.isSymLink()) {
        return {TSettingsLoadStatus::NoFile, QString()};
    }
    if (ReadSettingsFile(live, path, key)) {
        return {TSettingsLoadStatus::Loaded, QString()};
    }
    // Clears the path after a failed load, so that the next save does not overwrite the damaged
    // file and its content can still be recovered.
    const QString aside = MoveAside(path, now);
    if (aside.isEmpty()) {
        DebugOutput(QStringLiteral("[DBG] LoadSettingsFile : %1 failed to load and cannot be moved aside").arg(path));
        // The status tells the caller that the damaged file still lies at the path, where a save
        // would replace it.
        return {TSettingsLoadStatus::BrokenInPlace, QString()};
    }
    DebugOutput(QStringLiteral("[DBG] LoadSettingsFile : %1 failed to load and was moved to %2").arg(path, aside));
    return {TSettingsLoadStatus::BrokenMovedAside, aside};
}

} // namespace davro
