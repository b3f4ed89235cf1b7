/*
 * Presents the serial devices of a Linux machine as numbered COM ports. Device nodes are listed
 * from the dev root, their drivers and rfcomm addresses come from the sysfs root, and the port
 * table supplies the numbers and the manual mappings. ScanPorts joins the three, comparing nodes
 * by canonical path, because one device can be reached through a mapping, a by-id link or its
 * plain node. No scan result is kept between calls: a query that needs the ports scans again, and
 * the port table is the state that the queries share.
 */
#include "platform/SerialPortDirectory.h"

#include "platform/BluezAdapters.h"
#include "platform/PortTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace davro {

namespace {

// The serial device node families, in the order their nodes are numbered
// when several are first seen together (on-board ports first).
constexpr std::array kNodeFamilies{QLatin1String("ttyS"), QLatin1String("ttyUSB"), QLatin1String("ttyACM"),
                                   QLatin1String("rfcomm")};
// These two constants are positions in kNodeFamilies and must be changed along with it when a
// family is added or moved.
constexpr qsizetype kOnBoardFamily = 0;
constexpr qsizetype kRfcommFamily = 3;

// The drivers of the USB-serial bridges in the instrument cables.
constexpr std::array kBridgeDrivers{QLatin1String("ftdi_sio"), QLatin1String("cp210x")};

// A serial node name split into its family and number ("ttyUSB3" -> 1, 3).
struct NodeName {
    qsizetype Family = 0;
    int Index = 0;

    // Orders by family first and then by number, so ttyS2 comes before ttyS10, which sorting by
    // name would reverse, and both come before ttyUSB0.
    friend bool operator<(const NodeName &a, const NodeName &b)
    {
        return std::pair(a.Family, a.Index) < std::pair(b.Family, b.Index);
    }
};

std::optional<NodeName> ParseNodeName(const QString &name)
{
    // The first matching prefix decides the result, which works because no family name is the
    // beginning of another.
    for (qsizetype family = 0; family < static_cast<qsizetype>(kNodeFamilies.size()); ++family) {
        const QLatin1String prefix = kNodeFamilies[family];
        if (!name.startsWith(prefix)) {
            continue;
        }
        // The rest must be plain digits: "ttyS" and "ttySAC0" are both rejected, the latter
        // because "AC0" is left after the prefix. The explicit check also keeps out signs, which
        // the number conversion would accept.
        const QStringView digits = QStringView(name).mid(prefix.size());
        const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        bool ok = false;
        const int index = allDigits ? QLocale::c().toInt(digits, &ok) : 0;
        // A number too large for an int leaves ok false, so such a name is rejected like any other
        // foreign one.
        return ok ? std::optional(NodeName{family, index}) : std::nullopt;
    }
    return std::nullopt;
}

// Reads a one-line sysfs attribute without its trailing newline. A file that can't be opened gives
// the same empty string as an empty one, so callers can't tell the two apart.
QString ReadShortText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.read(256)).trimmed();
}

struct RfcommBinding {
    QString NodeName; // "rfcomm0"
    QString Address;  // upper-cased
};

// What sysfs tells about the tty devices.
class TtySysfs {
public:
    explicit TtySysfs(const QString &sysRoot) : m_ttyClass(QDir(sysRoot).filePath(QStringLiteral("class/tty"))) {}

    // An on-board port with no hardware behind it: the kernel creates a
    // fixed number of these, without a device or of port type 0 (unknown).
    bool IsPlaceholder(const QString &name) const
    {
        // The check follows links, so a "device" entry that links to a directory counts as
        // present.
        if (!QFileInfo(Attribute(name, QStringLiteral("device"))).isDir()) {
            return true;
        }
        const QString type = ReadShortText(Attribute(name, QStringLiteral("type")));
        bool ok = false;
        const int portType = QLocale::c().toInt(type, &ok);
        // A type that is missing or not a number does not make the port a placeholder; with a
        // device present, only a readable 0 does.
        return ok && portType == 0;
    }

    // The kernel driver of the node's device, empty when there is none.
    QString Driver(const QString &name) const
    {
        // The driver entry is a link into the sysfs driver tree, and the last part of its target
        // is the driver's name, such as "ftdi_sio".
        const QString target = QFile::symLinkTarget(Attribute(name, QStringLiteral("device/driver")));
        return target.isEmpty() ? QString() : QFileInfo(target).fileName();
    }

    // The rfcomm nodes bound to a Bluetooth address, in node order.
    QList<RfcommBinding> RfcommBindings() const
    {
        QList<std::pair<NodeName, RfcommBinding>> found;
        const QStringList names = QDir(m_ttyClass).entryList({QStringLiteral("rfcomm*")},
                                                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            const std::optional<NodeName> node = ParseNodeName(name);
            // Upper case gives the addresses one form, since BluetoothAdapterPorts compares them
            // exactly.
            const QString address = ReadShortText(Attribute(name, QStringLiteral("address"))).toUpper();
            if (node && node->Family == kRfcommFamily && !address.isEmpty()) {
                found.append({*node, {name, address}});
            }
        }
        // The directory listing is ordered by name, so sorting by parsed number is what puts
        // rfcomm2 before rfcomm10.
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<RfcommBinding> bindings;
        for (const auto &[node, binding] : std::as_const(found)) {
            bindings.append(binding);
        }
        return bindings;
    }

private:
    QString Attribute(const QString &name, const QString &attribute) const
    {
        return m_ttyClass + u'/' + name + u'/' + attribute;
    }

    QString m_ttyClass;
};

// A serial device node present now.
struct SerialNode {
    QString Path;      // the node under the /dev tree
    QString Canonical; // the node with every link resolved
    QString Identity;  // the serial/by-id link to the node when there is one, else Path
    QString Driver;
};

// The canonical node each serial/by-id link points at, with the link; the
// first link in name order wins when several point at one node.
QHash<QString, QString> ByIdLinks(const QDir &dev)
{
    QHash<QString, QString> links;
    const QDir byId(dev.filePath(QStringLiteral("serial/by-id")));
    const QFileInfoList entries =
        byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = entry.canonicalFilePath();
        // A dangling link has an empty canonical path and is skipped.
        if (!target.isEmpty() && !links.contains(target)) {
            links.insert(target, entry.absoluteFilePath());
        }
    }
    return links;
}

// Lists the nodes in family and number order. ScanPorts asks the table for numbers in this same
// order, so changing the sort changes which new device is asked for first.
QList<SerialNode> SerialNodes(const QString &devRoot, const TtySysfs &sysfs)
{
    const QDir dev(devRoot);
    QList<std::pair<NodeName, QString>> names;
    const QStringList entries = dev.entryList({QStringLiteral("tty*"), QStringLiteral("rfcomm*")},
                                              QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        const std::optional<NodeName> node = ParseNodeName(name);
        // The "tty*" pattern also matches consoles such as tty1, which ParseNodeName turns away.
        // Only on-board ports are tested as placeholders.
        if (node && !(node->Family == kOnBoardFamily && sysfs.IsPlaceholder(name))) {
            names.append({*node, name});
        }
    }
    std::sort(names.begin(), names.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    const QHash<QString, QString> byId = ByIdLinks(dev);
    QList<SerialNode> nodes;
    for (const auto &[node, name] : std::as_const(names)) {
        const QString path = dev.filePath(name);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The by-id link is preferred as identity because the kernel may give a replugged adapter
        // another node number, while a link named after the device can stay the same.
        nodes.append({path, canonical, byId.value(canonical, path), sysfs.Driver(name)});
    }
    return nodes;
}

bool IsBridgeDriver(const QString &driver)
{
    return std::find(kBridgeDrivers.cbegin(), kBridgeDrivers.cend(), driver) != kBridgeDrivers.cend();
}

// A present port with the node it resolves to.
struct ScannedPort {
    TSerialPortEntry Entry;
    QString Canonical;
};

// The ports present now: the manual mappings whose paths exist, then the
// serial nodes they do not point at, numbered through the table.
QList<ScannedPort> ScanPorts(TPortTable &table, const QString &devRoot, const QString &sysRoot)
{
    const TtySysfs sysfs(sysRoot);
    const QList<SerialNode> nodes = SerialNodes(devRoot, sysfs);
    // Yields the end iterator when the path is not a listed serial node, so callers must test for
    // that before using the result.
    const auto nodeAt = [&](const QString &canonical) {
        return std::find_if(nodes.cbegin(), nodes.cend(),
                            [&](const SerialNode &node) { return node.Canonical == canonical; });
    };

    QList<ScannedPort> ports;
    QSet<QString> mappedNodes;
    const QList<TPortTableEntry> entries = table.Entries();
    for (const TPortTableEntry &entry : entries) {
        const QFileInfo target(entry.Path);
        // Table entries that are not manual mappings are passed over here; their devices are
        // picked up by the loop over the nodes below.
        if (!entry.Mapped || !target.exists()) {
            continue;
        }
        const QString canonical = target.canonicalFilePath();
        const auto node = nodeAt(canonical);
        // A mapping may point at something other than a listed serial node. It is still reported,
        // with an empty driver, and so not as a bridge.
        const QString driver = node != nodes.cend() ? node->Driver : QString();
        ports.append({{entry.ComNumber, entry.Path, driver, IsBridgeDriver(driver), true}, canonical});
        // Must be filled before the node loop, or a mapped device would be listed a second time
        // under its own identity.
        mappedNodes.insert(canonical);
    }
    for (const SerialNode &node : nodes) {
        if (mappedNodes.contains(node.Canonical)) {
            continue;
        }
        // Asked only for unmapped nodes, so a mapped device does not request a second number. A
        // result of 0 means there is no number, and the node is left out.
        const int comNumber = table.NumberFor(node.Identity);
        if (comNumber != 0) {
            ports.append({{comNumber, node.Identity, node.Driver, IsBridgeDriver(node.Driver), false}, node.Canonical});
        }
    }
    std::sort(ports.begin(), ports.end(), [](const ScannedPort &a, const ScannedPort &b) {
        return a.Entry.ComNumber < b.Entry.ComNumber;
    });
    return ports;
}

} // namespace

// The Bluetooth source may be null; BluetoothAdapterPorts then finds no ports.
TLinuxSerialPortDirectory::TLinuxSerialPortDirectory(const QString &tableFile,
                                                   std::unique_ptr<TBluetoothDeviceSource> bluetooth, QString devRoot,
                                                   QString sysRoot)
    : m_table(std::make_unique<TPortTable>(tableFile)),
      m_bluetooth(std::move(bluetooth)),
      m_devRoot(std::move(devRoot)),
      m_sysRoot(std::move(sysRoot))
{
}

TLinuxSerialPortDirectory::~TLinuxSerialPortDirectory() = default;

QList<TSerialPortEntry> TLinuxSerialPortDirectory::PresentPorts()
{
    QList<TSerialPortEntry> entries;
    for (const ScannedPort &port : ScanPorts(*m_table, m_devRoot, m_sysRoot)) {
        entries.append(port.Entry);
    }
    return entries;
}

// Goes from paired address to rfcomm binding to canonical node to COM name. The names follow the
// order of the addresses, then the node number, and a node with two mappings contributes both of
// its names.
QStringList TLinuxSerialPortDirectory::BluetoothAdapterPorts()
{
    const QStringList addresses =
        m_bluetooth ? GetPairedInstrumentAddresses(m_bluetooth->KnownDevices()) : QStringList();
    // Returning here spares the scan, and with it any number requests to the table, when no
    // instrument is paired.
    if (addresses.isEmpty()) {
        return {};
    }
    const QList<ScannedPort> ports = ScanPorts(*m_table, m_devRoot, m_sysRoot);
    const QList<RfcommBinding> bindings = TtySysfs(m_sysRoot).RfcommBindings();
    const QDir dev(m_devRoot);
    QStringList names;
    for (const QString &address : addresses) {
        for (const RfcommBinding &binding : bindings) {
            // The comparison is case-sensitive and the binding's address is upper case, so the
            // paired address has to be upper case to match.
            if (binding.Address != address) {
                continue;
            }
            const QString canonical = QFileInfo(dev.filePath(binding.NodeName)).canonicalFilePath();
            for (const ScannedPort &port : ports) {
                // A binding whose node is absent from the dev tree has an empty canonical path.
                // The check keeps it from matching a port whose own path could not be resolved.
                if (!canonical.isEmpty() && port.Canonical == canonical) {
                    names.append(ComPortName(port.Entry.ComNumber));
                }
            }
        }
    }
    return names;
}

// Returns the mapping's path or the node's identity, not the resolved node, and an empty string
// when no present port has the number.
QString TLinuxSerialPortDirectory::PathOf(int comNumber)
{
    const QList<ScannedPort> ports = ScanPorts(*m_table, m_devRoot, m_sysRoot);
    const auto port = std::find_if(ports.cbegin(), ports.cend(),
                                   [&](const ScannedPort &p) { return p.Entry.ComNumber == comNumber; });
    return port != ports.cend() ? port->Entry.Path : QString();
}

std::unique_ptr<TSerialPortDirectory> MakeSerialPortDirectory(const QString &tableFile)
{
    return std::make_unique<TLinuxSerialPortDirectory>(tableFile, std::make_unique<TBluezDeviceSource>());
}

// Turns 3 into "COM3"; the number is not checked.
QString ComPortName(int comNumber)
{
    return QStringLiteral("COM") + QString::number(comNumber);
}

} // namespace davro
