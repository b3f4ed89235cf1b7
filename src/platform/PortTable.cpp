/*
 * Keeps a list of number-to-path entries in memory, sorted by number, and mirrors it to a JSON
 * file. The constructor loads the file once; after that lookups are answered from memory, and a
 * change writes the whole list back. Parsing is all or nothing: one bad entry rejects the
 * document, which is then moved aside so that the next save cannot overwrite it. When the file can
 * be neither opened nor moved, the table works on in memory only.
 */
#include "platform/PortTable.h"

#include "platform/AtomicFile.h"
#include "platform/DebugOutput.h"
#include "platform/FileMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <optional>
#include <utility>

namespace davro {

namespace {

constexpr QLatin1String kPorts{"Ports"};
constexpr QLatin1String kComNumber{"ComNumber"};
constexpr QLatin1String kPath{"Path"};
constexpr QLatin1String kMapped{"Mapped"};

// Takes 64 bits so that the range is checked before the number is narrowed to int: 4294967297 is
// refused here, whereas cast first it would pass as 1.
bool IsValidNumber(qint64 comNumber)
{
    return comNumber >= 1 && comNumber <= TPortTable::MaxComNumber;
}

// The entries of a table document, or the reason it is not one.
struct ParsedTable {
    // An empty Error marks success. The entries are still in file order; Load sorts them.
    QList<TPortTableEntry> Entries;
    QString Error;
};

std::optional<TPortTableEntry> ParseEntry(const QJsonValue &value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue number = object.value(kComNumber);
    const QJsonValue path = object.value(kPath);
    const QJsonValue mapped = object.value(kMapped);
    // toInteger gives the default for a fraction or a non-number.
    const qint64 comNumber = number.toInteger(0);
    // The default 0 lies below the valid range, so a missing number, a text or 2.5 fails the range
    // check without a test of its own.
    if (!IsValidNumber(comNumber) || !path.isString() || !QDir::isAbsolutePath(path.toString())
        || !(mapped.isUndefined() || mapped.isBool())) {
        return std::nullopt;
    }
    return TPortTableEntry{static_cast<int>(comNumber), path.toString(), mapped.toBool(false)};
}

ParsedTable ParseTable(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        return {{}, error.errorString()};
    }
    if (!document.isObject() || !document.object().value(kPorts).isArray()) {
        return {{}, QStringLiteral("no \"%1\" list").arg(kPorts)};
    }
    ParsedTable table;
    const QJsonArray ports = document.object().value(kPorts).toArray();
    for (qsizetype index = 0; index < ports.size(); ++index) {
        const std::optional<TPortTableEntry> entry = ParseEntry(ports.at(index));
        if (!entry) {
            return {{}, QStringLiteral("entry %1 is invalid").arg(index + 1)};
        }
        // Numbers and paths must each be unique, because NumberFor and MapPath search by either
        // one. Paths are compared as plain text.
        const bool duplicate = std::any_of(table.Entries.cbegin(), table.Entries.cend(), [&](const TPortTableEntry &e) {
            return e.ComNumber == entry->ComNumber || e.Path == entry->Path;
        });
        if (duplicate) {
            return {{}, QStringLiteral("entry %1 repeats a number or path").arg(index + 1)};
        }
        table.Entries.append(*entry);
    }
    return table;
}

QByteArray Serialise(const QList<TPortTableEntry> &entries)
{
    QJsonArray ports;
    for (const TPortTableEntry &entry : entries) {
        QJsonObject object{{kComNumber, entry.ComNumber}, {kPath, entry.Path}};
        // Written only when true; ParseEntry reads a missing value as false.
        if (entry.Mapped) {
            object.insert(kMapped, true);
        }
        ports.append(object);
    }
    return QJsonDocument(QJsonObject{{kPorts, ports}}).toJson(QJsonDocument::Indented);
}

// "<file>.broken", or the first of "<file>.broken2", "<file>.broken3", ...
// that does not exist, so that an earlier broken file is kept too.
QString FreeAsideName(const QString &file)
{
    const QString base = file + QStringLiteral(".broken");
    QString name = base;
    for (int suffix = 2; QFileInfo::exists(name); ++suffix) {
        name = base + QString::number(suffix);
    }
    return name;
}

} // namespace

TPortTable::TPortTable(QString file) : m_file(std::move(file))
{
    Load();
}

int TPortTable::NumberFor(const QString &path)
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&](const TPortTableEntry &entry) { return entry.Path == path; });
    if (found != m_entries.cend()) {
        return found->ComNumber;
    }
    // m_entries is in number order, so the first gap is the lowest free number.
    int lowestFree = 1;
    // With the numbers 1, 2 and 4 the loop passes 1 and 2 and stops at 4, leaving 3. Without a gap
    // it ends one past the last entry.
    for (const TPortTableEntry &entry : std::as_const(m_entries)) {
        if (entry.ComNumber != lowestFree) {
            break;
        }
        ++lowestFree;
    }
    // A full table runs the count up to 65536, which is out of range.
    if (!IsValidNumber(lowestFree)) {
        return 0;
    }
    Insert({lowestFree, path, false});
    Save();
    return lowestFree;
}

bool TPortTable::MapPath(int comNumber, const QString &path)
{
    if (!IsValidNumber(comNumber) || !QDir::isAbsolutePath(path)) {
        DebugOutput(QStringLiteral("PortTable: COM%1 cannot be mapped to \"%2\"").arg(QString::number(comNumber), path));
        return false;
    }
    // This can remove two entries. With 1 for A and 2 for B, mapping 2 to A drops both and leaves
    // only 2 for A; B gets a new number when NumberFor next meets it.
    m_entries.removeIf([&](const TPortTableEntry &entry) { return entry.ComNumber == comNumber || entry.Path == path; });
    Insert({comNumber, path, true});
    Save();
    return true;
}

bool TPortTable::RemoveMapping(int comNumber)
{
    // An automatically numbered entry with this number does not match and stays.
    const qsizetype removed = m_entries.removeIf(
        [&](const TPortTableEntry &entry) { return entry.Mapped && entry.ComNumber == comNumber; });
    if (removed == 0) {
        return false;
    }
    Save();
    return true;
}

void TPortTable::Load()
{
    QFile file(m_file);
    // m_writable stays true here, so the first change creates the file.
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // The file exists and may hold good numbers, so saving the empty table over it is ruled
        // out.
        m_writable = false;
        DebugOutput(QStringLiteral("PortTable: cannot read %1 (%2); COM numbers are not saved").arg(m_file, file.errorString()));
        return;
    }
    ParsedTable table = ParseTable(file.readAll());
    file.close();
    if (!table.Error.isEmpty()) {
        SetAside(table.Error);
        return;
    }
    m_entries = std::move(table.Entries);
    // The file may list its entries in any order, but the gap search in NumberFor and the binary
    // search in Insert need them sorted.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const TPortTableEntry &a, const TPortTableEntry &b) { return a.ComNumber < b.ComNumber; });
}

void TPortTable::SetAside(const QString &reason)
{
    const QString aside = FreeAsideName(m_file);
    // After a successful move the old name is free, and the next change writes a new file there.
    if (MoveFileWithoutReplacing(m_file, aside)) {
        DebugOutput(QStringLiteral("PortTable: %1 is malformed (%2); kept as %3, starting empty").arg(m_file, reason, aside));
    } else {
        m_writable = false;
        DebugOutput(QStringLiteral("PortTable: %1 is malformed (%2) and cannot be moved aside; COM numbers are not saved")
                        .arg(m_file, reason));
    }
}

void TPortTable::Save()
{
    if (!m_writable) {
        return;
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QString error;
    // If writing fails, the entries in memory keep the change, and the next Save tries the whole
    // list again.
    if (!WriteFileAtomically(m_file, Serialise(m_entries), TFileAccess::Default, &error)) {
        DebugOutput(QStringLiteral("PortTable: cannot write %1 (%2)").arg(m_file, error));
    }
}

void TPortTable::Insert(const TPortTableEntry &entry)
{
    // The number must not be in the list yet: NumberFor picks a free one and MapPath removes the
    // old holder first. With 1, 2 and 5 present, 3 goes in front of 5.
    const auto position = std::lower_bound(
        m_entries.begin(), m_entries.end(), entry.ComNumber,
        [](const TPortTableEntry &existing, int comNumber) { return existing.ComNumber < comNumber; });
    m_entries.insert(position, entry);
}

} // namespace davro
