// The serial port directory over fake /dev and sysfs trees: COM numbering
// and its table, manual mappings, the bridge filter, and the Bluetooth
// adapter boxes, whose BlueZ answer comes from a fake source or from a fake
// BlueZ on a private message bus.

#include "platform/BluezAdapters.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "platform/PortTable.h"
#include "platform/SerialPortDirectory.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVirtualObject>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace davro {
namespace {

// A /dev and a /sys tree in a temporary folder, with device nodes as plain
// files and sysfs links as symbolic links.
class FakeMachine {
public:
    FakeMachine()
    {
        // Link() makes no folders, so the by-id folder has to exist before Plug() puts a link in
        // it. An empty class/tty folder also lets a machine without ports be scanned.
        QDir().mkpath(Dev(QStringLiteral("serial/by-id")));
        QDir().mkpath(Sys(QStringLiteral("class/tty")));
    }

    QString DevRoot() const { return m_root.filePath(QStringLiteral("dev")); }
    QString SysRoot() const { return m_root.filePath(QStringLiteral("sys")); }
    QString Dev(const QString &relative) const { return DevRoot() + u'/' + relative; }
    QString Sys(const QString &relative) const { return SysRoot() + u'/' + relative; }
    // The folder of this path is not made here. A test that starts without a table therefore also
    // covers that saving the table creates the missing folders.
    QString TableFile() const { return m_root.filePath(QStringLiteral("DAVRO.data/setting/PortTable.json")); }
    QString ById(const QString &name) const { return Dev(QStringLiteral("serial/by-id/") + name); }

    // A node whose device is bound to driver (none when empty), with a
    // serial/by-id link to it when byIdName is given.
    void Plug(const QString &node, const QString &driver = {}, const QString &byIdName = {})
    {
        Touch(Dev(node), {});
        AddSysfsDevice(node, driver);
        if (!byIdName.isEmpty()) {
            // The target is relative to the link's own folder: from dev/serial/by-id,
            // "../../ttyUSB0" leads to dev/ttyUSB0.
            Link(QStringLiteral("../../") + node, ById(byIdName));
        }
    }

    // Removes the node, its sysfs entry and the by-id links to it.
    void Unplug(const QString &node)
    {
        // Resolved while the node still exists, because canonicalFilePath() is empty for a missing
        // file. Called for an absent node, this would give an empty target, which equals the
        // result for a dangling link, and such links would be removed.
        const QString target = QFileInfo(Dev(node)).canonicalFilePath();
        // QDir::System makes the listing include links whose target is gone, which Qt would
        // otherwise leave out.
        const QFileInfoList links = QDir(Dev(QStringLiteral("serial/by-id"))).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &link : links) {
            if (link.canonicalFilePath() == target) {
                QFile::remove(link.absoluteFilePath());
            }
        }
        // The node goes after its links: once it is removed, the links no longer resolve and could
        // not be matched with it.
        QFile::remove(Dev(node));
        QDir(Sys(QStringLiteral("class/tty/") + node)).removeRecursively();
        // An rfcomm node has no folder here, and removing a missing folder does nothing, so
        // Unplug() serves those nodes as well. Clearing both sysfs folders also lets the same node
        // be plugged again, since Link() fails on a name that exists.
        QDir(Sys(QStringLiteral("devices/") + node)).removeRecursively();
    }

    // An on-board port node; type is the content of its sysfs "type" file
    // (no file when empty).
    void AddOnBoardPort(const QString &node, bool withDevice, const QString &type)
    {
        Touch(Dev(node), {});
        // The class folder is made even without a device, so a placeholder port still has a sysfs
        // entry and differs from a real one by the absent "device" link.
        QDir().mkpath(Sys(QStringLiteral("class/tty/") + node));
        if (withDevice) {
            AddSysfsDevice(node, QStringLiteral("port"));
        }
        if (!type.isEmpty()) {
            // The line feed follows the way sysfs prints its values, so the reader has to cope
            // with "4\n" and not just "4".
            Touch(Sys(QStringLiteral("class/tty/%1/type").arg(node)), type.toLatin1() + '\n');
        }
    }

    // An rfcomm node bound to address, as the kernel shows it (lower case).
    void BindRfcomm(const QString &node, const QString &address)
    {
        Touch(Dev(node), {});
        QDir().mkpath(Sys(QStringLiteral("class/tty/") + node));
        // The node gets no "device" link and so no driver. This address is what ties it to a
        // Bluetooth device.
        Touch(Sys(QStringLiteral("class/tty/%1/address").arg(node)), address.toLower().toLatin1() + '\n');
    }

    // Creates missing parent folders and replaces earlier content. It is static because tests also
    // use it for files outside a machine, such as the bus configuration. A failed open ends this
    // helper, not the calling test.
    static void Touch(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
    }

private:
    // Builds the chain that leads from a node to its driver: class/tty/ttyUSB0/device points to
    // devices/ttyUSB0, whose "driver" link points to a folder named ftdi_sio. The driver's name is
    // the last part of that target. The folders come first, as a link cannot be made in a missing
    // folder.
    void AddSysfsDevice(const QString &node, const QString &driver)
    {
        const QString device = Sys(QStringLiteral("devices/") + node);
        QDir().mkpath(device);
        QDir().mkpath(Sys(QStringLiteral("class/tty/") + node));
        Link(device, Sys(QStringLiteral("class/tty/%1/device").arg(node)));
        if (!driver.isEmpty()) {
            // Drivers of other families, such as cdc_acm, are put under usb-serial as well, so in
            // this tree the folder's name tells drivers apart and its parent does not.
            const QString driverDir = Sys(QStringLiteral("bus/usb-serial/drivers/") + driver);
            QDir().mkpath(driverDir);
            Link(driverDir, device + QStringLiteral("/driver"));
        }
    }

    static void Link(const QString &target, const QString &link)
    {
        // symlink() stores the target text as given, without checking that it exists, and fails
        // when the link name is taken. Plugging a node twice without Unplug() between is therefore
        // reported as a failure.
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
            << link.toStdString();
    }

    // Deletes the whole tree when the machine goes out of scope.
    QTemporaryDir m_root;
};

// Hands out a fixed list, unpaired and unrelated devices included, which leaves the filtering to
// the code under test.
class FakeBluetoothDevices final : public TBluetoothDeviceSource {
public:
    explicit FakeBluetoothDevices(QList<TBluetoothDevice> devices) : m_devices(std::move(devices)) {}
    QList<TBluetoothDevice> KnownDevices() override { return m_devices; }

private:
    QList<TBluetoothDevice> m_devices;
};

// The master side of a pseudo-terminal; its slave node exists while the
// master is open.
class PseudoTerminal {
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    PseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        std::array<char, 128> name{};
        // The slave can be opened only after grantpt() and unlockpt(), so the name is asked for
        // last. If a step fails the path stays empty, which the tests check before they use it.
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0
            && ::ptsname_r(m_master, name.data(), name.size()) == 0) {
            m_slavePath = QFile::decodeName(name.data());
        }
    }
    ~PseudoTerminal() { Close(); }
    // The object owns the descriptor; a copy would close the same number a second time, by when it
    // may belong to another file.
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Still returns the old path after Close(), when the node it names is gone.
    const QString &SlavePath() const { return m_slavePath; }
    void Close()
    {
        if (m_master >= 0) {
            ::close(m_master);
            // Marks the descriptor as closed, so that the destructor does not close it again after
            // an explicit Close().
            m_master = -1;
        }
    }

private:
    int m_master = -1;
    QString m_slavePath;
};

// Returns a copy of the entry, so the result stays valid when the list passed in is a temporary,
// as in calls with PresentPorts() directly as the argument.
std::optional<TSerialPortEntry> EntryNumbered(const QList<TSerialPortEntry> &ports, int comNumber)
{
    for (const TSerialPortEntry &port : ports) {
        if (port.ComNumber == comNumber) {
            return port;
        }
    }
    return std::nullopt;
}

// The number of the present port with that path; 0 when there is none.
int NumberOf(const QList<TSerialPortEntry> &ports, const QString &path)
{
    for (const TSerialPortEntry &port : ports) {
        // Compares the text of the paths without resolving links, so a cable listed under its
        // by-id link is not found by its /dev node.
        if (port.Path == path) {
            return port.ComNumber;
        }
    }
    // Zero cannot be mistaken for a port, since COM numbers start at 1.
    return 0;
}

// Keeps the order of the list, so comparing the result also checks that PresentPorts() sorts by
// number.
QList<int> NumbersOf(const QList<TSerialPortEntry> &ports)
{
    QList<int> numbers;
    for (const TSerialPortEntry &port : ports) {
        numbers.append(port.ComNumber);
    }
    return numbers;
}

class SerialPortDirectoryTest : public ::testing::Test {
protected:
    // Each call builds a new directory over the same table file and the same fake trees. Making a
    // second one is how the tests stand in for a program restart: what it knows of earlier numbers
    // comes from the file.
    std::unique_ptr<TLinuxSerialPortDirectory> MakeDirectory(QList<TBluetoothDevice> devices = {}) const
    {
        return std::make_unique<TLinuxSerialPortDirectory>(
            machine.TableFile(), std::make_unique<FakeBluetoothDevices>(std::move(devices)), machine.DevRoot(),
            machine.SysRoot());
    }

    FakeMachine machine;
};

// ---------------------------------------------------------------- numbering

TEST_F(SerialPortDirectoryTest, NewNodesGetTheLowestNumbersOnBoardPortsFirstAndInNodeOrder)
{
    // Plugged in mixed order, and with numbers that sort differently as text: "ttyUSB10" comes
    // before "ttyUSB2" by characters, but the directory has to go by the numeric part.
    machine.Plug(QStringLiteral("ttyUSB10"), QStringLiteral("ftdi_sio"));
    machine.Plug(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    machine.Plug(QStringLiteral("ttyUSB2"), QStringLiteral("ftdi_sio"));
    machine.AddOnBoardPort(QStringLiteral("ttyS0"), true, QStringLiteral("4"));
    machine.BindRfcomm(QStringLiteral("rfcomm0"), QStringLiteral("00:11:22:33:44:55"));
    machine.Plug(QStringLiteral("ttyX0")); // not a serial node family
    const auto directory = MakeDirectory();

    const QList<TSerialPortEntry> ports = directory->PresentPorts();

    // Five numbers for six nodes, as ttyX0 is left out. The order given is ttyS, ttyUSB, ttyACM,
    // then rfcomm.
    EXPECT_EQ(NumbersOf(ports), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyS0"))), 1);
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyUSB2"))), 2);
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyUSB10"))), 3);
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyACM0"))), 4);
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("rfcomm0"))), 5);
    EXPECT_EQ(directory->PathOf(2), machine.Dev(QStringLiteral("ttyUSB2")));
    // Number 6 has no entry and 0 is never a port; both give an empty path instead of an error.
    EXPECT_TRUE(directory->PathOf(6).isEmpty());
    EXPECT_TRUE(directory->PathOf(0).isEmpty());
}

TEST_F(SerialPortDirectoryTest, NumbersSurviveUnplugAndRestartAndAreNotReused)
{
    machine.Plug(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_A-if00-port0"));
    machine.Plug(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_B-if00-port0"));
    // A node with a by-id link is listed under that link and not under its /dev name. This lets
    // the number follow the cable instead of the node.
    const QString cableA = machine.ById(QStringLiteral("usb-Cable_A-if00-port0"));
    const QString cableB = machine.ById(QStringLiteral("usb-Cable_B-if00-port0"));
    const QString cableC = machine.ById(QStringLiteral("usb-Cable_C-if00-port0"));
    {
        // The inner scope ends this directory before the second one is made, so the later checks
        // depend on the saved table.
        const auto directory = MakeDirectory();
        const QList<TSerialPortEntry> ports = directory->PresentPorts();
        ASSERT_EQ(NumberOf(ports, cableA), 1);
        ASSERT_EQ(NumberOf(ports, cableB), 2);

        machine.Unplug(QStringLiteral("ttyUSB0"));
        // The absent cable leaves a gap: cable B keeps 2 and does not move up to 1.
        EXPECT_EQ(NumbersOf(directory->PresentPorts()), QList<int>{2});
        EXPECT_TRUE(directory->PathOf(1).isEmpty());

        // A new cable on the freed node does not take the absent cable's number.
        machine.Plug(QStringLiteral("ttyUSB0"), QStringLiteral("cp210x"), QStringLiteral("usb-Cable_C-if00-port0"));
        // Number 1 is still held by the unplugged cable A and 2 by cable B, so the new cable gets
        // 3, although it sits on cable A's former node.
        EXPECT_EQ(NumberOf(directory->PresentPorts(), cableC), 3);
    }

    // After a restart cable A comes back on another node, under its number.
    machine.Plug(QStringLiteral("ttyUSB2"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_A-if00-port0"));
    const auto restarted = MakeDirectory();
    const QList<TSerialPortEntry> ports = restarted->PresentPorts();
    EXPECT_EQ(NumberOf(ports, cableA), 1);
    EXPECT_EQ(NumberOf(ports, cableB), 2);
    EXPECT_EQ(NumberOf(ports, cableC), 3);
    EXPECT_EQ(restarted->PathOf(1), cableA);
    // The path under number 1 is the same link as before, but it now leads to ttyUSB2, so opening
    // COM1 reaches the cable on its new node.
    EXPECT_EQ(QFileInfo(restarted->PathOf(1)).canonicalFilePath(),
              QFileInfo(machine.Dev(QStringLiteral("ttyUSB2"))).canonicalFilePath());
}

TEST_F(SerialPortDirectoryTest, TableIsWrittenOnlyWhenANumberIsGiven)
{
    machine.Plug(QStringLiteral("ttyUSB0"));
    const auto directory = MakeDirectory();
    directory->PresentPorts();
    ASSERT_TRUE(QFileInfo::exists(machine.TableFile()));

    // With the file deleted, a write that should not happen would show itself by bringing the file
    // back.
    QFile::remove(machine.TableFile());
    directory->PresentPorts();
    directory->PathOf(1);
    EXPECT_FALSE(QFileInfo::exists(machine.TableFile()));

    machine.Plug(QStringLiteral("ttyACM0"));
    directory->PresentPorts();
    ASSERT_TRUE(QFileInfo::exists(machine.TableFile()));
    // A separate table reads the file from disk. Both entries are there although the file had been
    // deleted, so saving writes the full table held in memory and not just the new number.
    const QList<TPortTableEntry> saved = TPortTable(machine.TableFile()).Entries();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.at(0).Path, machine.Dev(QStringLiteral("ttyUSB0")));
    EXPECT_EQ(saved.at(1).Path, machine.Dev(QStringLiteral("ttyACM0")));
}

TEST_F(SerialPortDirectoryTest, OnBoardPlaceholdersWithoutHardwareAreSkipped)
{
    // One on-board node with the sysfs state it gets and whether the directory has to list it.
    struct OnBoardCase {
        const char *Node;
        bool WithDevice;
        const char *Type;
        bool Present;
    };
    const std::array cases{
        OnBoardCase{"ttyS0", true, "4", true},   // a 16550A port
        OnBoardCase{"ttyS1", true, "0", false},  // placeholder: unknown port type
        OnBoardCase{"ttyS2", false, "", false},  // placeholder: no device
        OnBoardCase{"ttyS3", true, "", true},    // a driver that shows no type
    };
    // The four nodes exist before the directory is asked, so a placeholder that took a number
    // would shift the number of ttyS3.
    for (const OnBoardCase &c : cases) {
        machine.AddOnBoardPort(QString::fromLatin1(c.Node), c.WithDevice, QString::fromLatin1(c.Type));
    }
    const auto directory = MakeDirectory();
    const QList<TSerialPortEntry> ports = directory->PresentPorts();

    for (const OnBoardCase &c : cases) {
        // NumberOf() gives 0 for an unlisted node, so "not 0" means that the port is present.
        EXPECT_EQ(NumberOf(ports, machine.Dev(QString::fromLatin1(c.Node))) != 0, c.Present) << c.Node;
    }
    // ttyS0 gets 1 and ttyS3 gets 2; the two skipped nodes between them leave no gap.
    EXPECT_EQ(NumbersOf(ports), (QList<int>{1, 2})) << "placeholders take no number";
}

TEST_F(SerialPortDirectoryTest, KernelDriverDecidesTheBridgeFlag)
{
    // One node, the driver bound to it and the expected bridge flag. Being a ttyUSB node is not
    // enough: pl2303 gives false, while ftdi_sio and cp210x give true.
    struct DriverCase {
        const char *Node;
        const char *Driver;
        bool Bridge;
    };
    const std::array cases{
        DriverCase{"ttyUSB0", "ftdi_sio", true},
        DriverCase{"ttyUSB1", "cp210x", true},
        DriverCase{"ttyUSB2", "pl2303", false},
        DriverCase{"ttyACM0", "cdc_acm", false},
        DriverCase{"ttyUSB3", "", false},
    };
    for (const DriverCase &c : cases) {
        machine.Plug(QString::fromLatin1(c.Node), QString::fromLatin1(c.Driver));
    }
    const auto directory = MakeDirectory();
    const QList<TSerialPortEntry> ports = directory->PresentPorts();

    for (const DriverCase &c : cases) {
        // Goes from path to number to entry. A node that is not listed gives number 0, for which
        // there is no entry, so the assertion below catches it before the dereference.
        const auto port = EntryNumbered(ports, NumberOf(ports, machine.Dev(QString::fromLatin1(c.Node))));
        ASSERT_TRUE(port) << c.Node;
        EXPECT_EQ(port->Driver, QString::fromLatin1(c.Driver)) << c.Node;
        EXPECT_EQ(port->UsbSerialBridge, c.Bridge) << c.Node;
        EXPECT_FALSE(port->Mapped) << c.Node;
    }
}

// ---------------------------------------------------------- manual mappings

TEST_F(SerialPortDirectoryTest, MappedPseudoTerminalIsPresentWhileItExists)
{
    // Held by pointer so that the test can close the terminal halfway, at reset(), and look at the
    // directory again.
    auto terminal = std::make_unique<PseudoTerminal>();
    const QString path = terminal->SlavePath();
    ASSERT_FALSE(path.isEmpty());
    {
        const auto directory = MakeDirectory();
        // The slave path lies in the real /dev, outside the fake root. A mapping is an absolute
        // path of its own and is not searched for under the directory's device root.
        ASSERT_TRUE(directory->Table().MapPath(9, path));
    }

    const auto directory = MakeDirectory(); // the mapping was saved
    const auto port = EntryNumbered(directory->PresentPorts(), 9);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->Path, path);
    EXPECT_TRUE(port->Mapped);
    EXPECT_FALSE(port->UsbSerialBridge);
    EXPECT_EQ(directory->PathOf(9), path);

    terminal.reset();
    // Confirms that the system has removed the slave node; otherwise the two checks that follow
    // would say nothing about the directory.
    ASSERT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(EntryNumbered(directory->PresentPorts(), 9));
    EXPECT_TRUE(directory->PathOf(9).isEmpty());

    // The entry outlived the terminal, so removing it succeeds once. The second call finds nothing
    // and reports that with false, and the removal has also reached the file.
    EXPECT_TRUE(directory->Table().RemoveMapping(9));
    EXPECT_FALSE(directory->Table().RemoveMapping(9));
    EXPECT_TRUE(TPortTable(machine.TableFile()).Entries().isEmpty());
}

TEST_F(SerialPortDirectoryTest, MappingANodeListsItOnceUnderTheMappedNumber)
{
    machine.Plug(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_A-if00-port0"));
    const auto directory = MakeDirectory();
    ASSERT_EQ(NumbersOf(directory->PresentPorts()), QList<int>{1});

    // The cable was numbered under its by-id link but is mapped by its /dev node. The directory
    // has to see that both names lead to the same device, or the port would be listed as 1 and as
    // 5.
    ASSERT_TRUE(directory->Table().MapPath(5, machine.Dev(QStringLiteral("ttyUSB0"))));
    const QList<TSerialPortEntry> ports = directory->PresentPorts();
    ASSERT_EQ(NumbersOf(ports), QList<int>{5});
    EXPECT_EQ(ports.at(0).Path, machine.Dev(QStringLiteral("ttyUSB0")));
    EXPECT_EQ(ports.at(0).Driver, QStringLiteral("ftdi_sio"));
    EXPECT_TRUE(ports.at(0).UsbSerialBridge);
    EXPECT_TRUE(ports.at(0).Mapped);

    // Without the mapping the cable is back under its own number.
    ASSERT_TRUE(directory->Table().RemoveMapping(5));
    // Number 1 stayed reserved for the by-id link while the mapping hid it, so the cable does not
    // get a new number.
    EXPECT_EQ(NumbersOf(directory->PresentPorts()), QList<int>{1});
}

TEST_F(SerialPortDirectoryTest, MappingTakesTheNumberFromANumberedNode)
{
    machine.Plug(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_A-if00-port0"));
    machine.Plug(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"), QStringLiteral("usb-Cable_B-if00-port0"));
    // Stays open to the end of the test, as the mapped path would otherwise vanish and not be
    // listed.
    const PseudoTerminal terminal;
    ASSERT_FALSE(terminal.SlavePath().isEmpty());
    const auto directory = MakeDirectory();
    directory->PresentPorts();

    // Cable A holds number 1 at this point. The mapping wins, and cable A is numbered anew on the
    // next listing: 1 belongs to the terminal and 2 to cable B, so it gets 3.
    ASSERT_TRUE(directory->Table().MapPath(1, terminal.SlavePath()));
    const QList<TSerialPortEntry> ports = directory->PresentPorts();

    EXPECT_EQ(NumberOf(ports, terminal.SlavePath()), 1);
    EXPECT_EQ(NumberOf(ports, machine.ById(QStringLiteral("usb-Cable_B-if00-port0"))), 2);
    EXPECT_EQ(NumberOf(ports, machine.ById(QStringLiteral("usb-Cable_A-if00-port0"))), 3);
}

TEST_F(SerialPortDirectoryTest, InvalidMappingsAreRefused)
{
    const auto directory = MakeDirectory();
    // The first three requests fail by their number, being zero, negative or one above the
    // maximum. The last has a valid number and fails because its path is not absolute.
    const std::array<std::pair<int, QString>, 4> requests{{
        {0, QStringLiteral("/dev/pts/1")},
        {-3, QStringLiteral("/dev/pts/1")},
        {TPortTable::MaxComNumber + 1, QStringLiteral("/dev/pts/1")},
        {4, QStringLiteral("pts/1")},
    }};
    for (const auto &[number, path] : requests) {
        EXPECT_FALSE(directory->Table().MapPath(number, path)) << number << ' ' << path.toStdString();
    }
    EXPECT_TRUE(directory->Table().Entries().isEmpty());
    // A refused request must not write the table either, so no file appears.
    EXPECT_FALSE(QFileInfo::exists(machine.TableFile()));
}

// -------------------------------------------------------------- table file

TEST_F(SerialPortDirectoryTest, HandWrittenTableIsRead)
{
    machine.Plug(QStringLiteral("ttyUSB0"));
    machine.Plug(QStringLiteral("ttyACM0"));
    const PseudoTerminal terminal;
    // The entry numbered 1 names a device that is not present. It is not listed, but it still
    // holds its number.
    FakeMachine::Touch(machine.TableFile(), QStringLiteral(R"({
  "Ports": [
    { "ComNumber": 12, "Path": "%1" },
    { "ComNumber": 3, "Path": "%2", "Mapped": true },
    { "ComNumber": 1, "Path": "/dev/serial/by-id/usb-Gone-if00-port0" }
  ]
})")
                                                       .arg(machine.Dev(QStringLiteral("ttyUSB0")), terminal.SlavePath())
                                                       .toUtf8());
    const auto directory = MakeDirectory();
    const QList<TSerialPortEntry> ports = directory->PresentPorts();

    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyUSB0"))), 12);
    EXPECT_EQ(NumberOf(ports, terminal.SlavePath()), 3);
    // 1 is held by the absent device, 3 by the mapping and 12 by ttyUSB0, which leaves 2.
    EXPECT_EQ(NumberOf(ports, machine.Dev(QStringLiteral("ttyACM0"))), 2) << "the lowest number no entry holds";
    // The listing is sorted by number and does not follow the order of the entries in the file.
    EXPECT_EQ(NumbersOf(ports), (QList<int>{2, 3, 12}));
}

TEST_F(SerialPortDirectoryTest, MalformedTableIsKeptAsideAndTheTableStartsEmpty)
{
    // One bad entry is enough to reject a whole table. Besides texts of the wrong shape there are
    // numbers that are zero, fractional or quoted, a relative path, a flag that is no boolean, and
    // a number used twice.
    const std::array<const char *, 10> malformed{
        "not a table",
        "",
        "[]",
        R"({"Ports": 3})",
        R"({"Ports": [{"ComNumber": 0, "Path": "/dev/ttyS0"}]})",
        R"({"Ports": [{"ComNumber": 1.5, "Path": "/dev/ttyS0"}]})",
        R"({"Ports": [{"ComNumber": "2", "Path": "/dev/ttyS0"}]})",
        R"({"Ports": [{"ComNumber": 2, "Path": "ttyS0"}]})",
        R"({"Ports": [{"ComNumber": 2, "Path": "/dev/ttyS0", "Mapped": "yes"}]})",
        R"({"Ports": [{"ComNumber": 2, "Path": "/dev/ttyS0"}, {"ComNumber": 2, "Path": "/dev/ttyS1"}]})",
    };
    for (const char *text : malformed) {
        SCOPED_TRACE(text);
        // A new machine for each text, so that the files set aside in one round cannot change the
        // name used in the next.
        const FakeMachine fresh;
        FakeMachine::Touch(fresh.TableFile(), text);
        // Starts before the table is built, because the constructor reads the file and writes the
        // trace line.
        const test::TraceCapture trace;

        TPortTable table(fresh.TableFile());

        EXPECT_TRUE(table.Entries().isEmpty());
        QFile aside(fresh.TableFile() + QStringLiteral(".broken"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), QByteArray(text));
        // The file has been moved aside and not copied, so the next save cannot destroy what the
        // user wrote.
        EXPECT_FALSE(QFileInfo::exists(fresh.TableFile()));
        ASSERT_EQ(trace.Lines().size(), 1);
        EXPECT_TRUE(trace.Lines().at(0).startsWith(QStringLiteral("PortTable: ")));

        // Numbering starts at 1 again; the readable entries of a rejected table are not taken
        // over.
        EXPECT_EQ(table.NumberFor(QStringLiteral("/dev/ttyUSB0")), 1);
        EXPECT_EQ(TPortTable(fresh.TableFile()).Entries().size(), 1) << "a new table is written";
    }
}

TEST_F(SerialPortDirectoryTest, EarlierBrokenTableIsNotOverwritten)
{
    FakeMachine::Touch(machine.TableFile() + QStringLiteral(".broken"), "first");
    FakeMachine::Touch(machine.TableFile(), "second");

    // Building the table is enough to move the file: the name ending in ".broken" is taken, so the
    // text goes to ".broken2".
    const TPortTable table(machine.TableFile());

    QFile first(machine.TableFile() + QStringLiteral(".broken"));
    QFile second(machine.TableFile() + QStringLiteral(".broken2"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "first");
    EXPECT_EQ(second.readAll(), "second");
}

// ------------------------------------------------------------- Bluetooth

// On a really full disk the saved table keeps every byte; the numbers given
// meanwhile are saved with the next change once there is room again.
TEST(PortTableFile, AFullDiskKeepsTheSavedTable)
{
    test::TSmallTmpfs disk(64);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    }
    const QString path = disk.FilePath(QStringLiteral("PortTable.json"));
    TPortTable table(path);
    ASSERT_EQ(table.NumberFor(QStringLiteral("/dev/ttyS0")), 1);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    // Closed here because the same object is opened again after the disk is full, and opening a
    // QFile that is already open fails.
    saved.close();
    ASSERT_FALSE(old.isEmpty());
    disk.Fill();

    // Capturing starts after the first save, so the single line counted below belongs to the
    // failed write.
    const test::TraceCapture trace;
    // The number is given from memory even though it cannot be saved. Until a later save succeeds,
    // the file does not know it.
    EXPECT_EQ(table.NumberFor(QStringLiteral("/dev/ttyUSB0")), 2);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
    saved.close();
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("PortTable.json")}));
    ASSERT_EQ(trace.Lines().size(), 1);
    EXPECT_TRUE(trace.Lines().first().startsWith(QStringLiteral("PortTable: cannot write ")));

    disk.Free();
    // Giving this number triggers the next save, which writes three entries and so includes
    // ttyUSB0 from the failed attempt.
    EXPECT_EQ(table.NumberFor(QStringLiteral("/dev/ttyUSB1")), 3);
    EXPECT_EQ(TPortTable(path).Entries().size(), 3);
}

TEST(PairedInstrumentAddresses, PairedDevicesNamedAsAdapterBoxesInAddressOrder)
{
    const QList<TBluetoothDevice> devices{
        {QStringLiteral("00:11:22:33:44:0b"), QStringLiteral("VQTR07-B"), QStringLiteral("VQTR07-B"), true},
        {QStringLiteral("00:11:22:33:44:0A"), QString(), QStringLiteral("Bench VQTR07"), true}, // alias only
        {QStringLiteral("00:11:22:33:44:0B"), QStringLiteral("VQTR07-B"), QString(), true},     // on a second adapter
        {QStringLiteral("00:11:22:33:44:0C"), QStringLiteral("VQTR07-C"), QString(), false},    // not paired
        {QStringLiteral("00:11:22:33:44:0D"), QStringLiteral("Headset"), QStringLiteral("Headset"), true},
        {QStringLiteral("00:11:22:33:44:0E"), QStringLiteral("vqtr07"), QString(), true},       // other case
    };
    // The addresses come out in upper case, sorted and without repeats: "0b" and "0B" merge into
    // one, and 0A comes first although it was listed second. The name or the alias has to contain
    // "VQTR07" in that letter case, so "vqtr07" is left out.
    EXPECT_EQ(GetPairedInstrumentAddresses(devices),
              (QStringList{QStringLiteral("00:11:22:33:44:0A"), QStringLiteral("00:11:22:33:44:0B")}));
}

TEST_F(SerialPortDirectoryTest, AdapterBoxPortsAreTheNumbersOfTheirBoundRfcommNodes)
{
    machine.Plug(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    // Bound in the opposite order of their addresses.
    machine.BindRfcomm(QStringLiteral("rfcomm0"), QStringLiteral("00:11:22:33:44:02"));
    // Of the five devices below, 03 is not paired, 04 has another name and 05 has no bound node,
    // so 01 and 02 remain. By address, 01 comes first with its node rfcomm1, which is COM3, then
    // 02 with rfcomm0, which is COM2.
    machine.BindRfcomm(QStringLiteral("rfcomm1"), QStringLiteral("00:11:22:33:44:01"));
    machine.BindRfcomm(QStringLiteral("rfcomm2"), QStringLiteral("00:11:22:33:44:03"));
    machine.BindRfcomm(QStringLiteral("rfcomm3"), QStringLiteral("00:11:22:33:44:04"));
    const auto directory = MakeDirectory({
        {QStringLiteral("00:11:22:33:44:02"), QStringLiteral("VQTR07-2"), QStringLiteral("VQTR07-2"), true},
        {QStringLiteral("00:11:22:33:44:01"), QStringLiteral("VQTR07-1"), QStringLiteral("VQTR07-1"), true},
        {QStringLiteral("00:11:22:33:44:03"), QStringLiteral("VQTR07-3"), QStringLiteral("VQTR07-3"), false},
        {QStringLiteral("00:11:22:33:44:04"), QStringLiteral("Headset"), QStringLiteral("Headset"), true},
        {QStringLiteral("00:11:22:33:44:05"), QStringLiteral("VQTR07-5"), QStringLiteral("VQTR07-5"), true},
    });

    // ttyUSB0 is COM1, rfcomm0..3 are COM2..5.
    EXPECT_EQ(directory->BluetoothAdapterPorts(), (QStringList{QStringLiteral("COM3"), QStringLiteral("COM2")}));

    // Device 01 is still known and paired, but without its node it has no port. COM2 stays with
    // the other box.
    machine.Unplug(QStringLiteral("rfcomm1"));
    EXPECT_EQ(directory->BluetoothAdapterPorts(), QStringList{QStringLiteral("COM2")});
}

TEST_F(SerialPortDirectoryTest, AdapterBoxPortFollowsAMappingOfItsNode)
{
    machine.BindRfcomm(QStringLiteral("rfcomm0"), QStringLiteral("00:11:22:33:44:01"));
    const auto directory = MakeDirectory(
        {{QStringLiteral("00:11:22:33:44:01"), QStringLiteral("VQTR07"), QStringLiteral("VQTR07"), true}});
    // The mapping is made before the first listing. The port name has to come from the mapping,
    // COM7, and not from the 1 that an unmapped node would get.
    ASSERT_TRUE(directory->Table().MapPath(7, machine.Dev(QStringLiteral("rfcomm0"))));

    EXPECT_EQ(directory->BluetoothAdapterPorts(), QStringList{QStringLiteral("COM7")});
}

TEST_F(SerialPortDirectoryTest, NoAdapterBoxesGiveNoPorts)
{
    machine.BindRfcomm(QStringLiteral("rfcomm0"), QStringLiteral("00:11:22:33:44:01"));
    // The node is bound but the source knows no devices. A bound rfcomm node alone does not make
    // an adapter box.
    const auto directory = MakeDirectory();
    EXPECT_TRUE(directory->BluetoothAdapterPorts().isEmpty());
    // The Bluetooth source may be null; the directory then reports no adapter ports.
    const auto withoutSource = std::make_unique<TLinuxSerialPortDirectory>(machine.TableFile(), nullptr,
                                                                          machine.DevRoot(), machine.SysRoot());
    EXPECT_TRUE(withoutSource->BluetoothAdapterPorts().isEmpty());
}

// ---------------------------------------------- BlueZ on a private bus

using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;

// Answers GetManagedObjects as BlueZ's object manager at "/" does.
class FakeObjectManager final : public QDBusVirtualObject {
public:
    explicit FakeObjectManager(ManagedObjects objects) : m_objects(std::move(objects)) {}

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QStringLiteral("org.freedesktop.DBus.ObjectManager")
            || message.member() != QStringLiteral("GetManagedObjects")) {
            // False tells QtDBus that the message was not handled, so the caller gets an error
            // reply and does not wait for one.
            return false;
        }
        // The nested maps can be put on the bus only after ServeBluez() has registered their
        // types. The result of send() is passed on, so a reply that could not be queued counts as
        // not handled.
        return connection.send(message.createReply(QVariant::fromValue(m_objects)));
    }

private:
    ManagedObjects m_objects;
};

// A message bus daemon of its own, ended with the test.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            // Skipping leaves SetUp() and the test body does not run, but TearDown() still does.
            // It therefore has to work with no service, no running thread and no daemon.
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        // The daemon listens on a socket inside the temporary folder, so the machine's own buses
        // are not involved and parallel runs do not meet.
        FakeMachine::Touch(config, QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                                       .arg(m_folder.filePath(QStringLiteral("bus")))
                                       .toUtf8());
        // --nofork keeps the daemon a direct child, which lets QProcess end it later.
        // --print-address=1 writes the address to standard output, where it is read below.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        // The output may arrive in pieces, so the loop waits until a full line is there. It gives
        // up when 10000 ms pass without new data or the daemon ends; the address is then checked
        // for being empty.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(m_address.isEmpty()) << "the bus daemon gave no address";
    }

    void TearDown() override
    {
        // Set by ServeBluez(); tests that never serve anything have no connection to undo.
        if (m_serviceConnected) {
            QDBusConnection service(m_serviceName);
            service.unregisterObject(QStringLiteral("/"));
            QDBusConnection::disconnectFromBus(m_serviceName);
        }
        // The thread has to end before the object is deleted, since the object lives on it and
        // could still be answering a call. For a thread that never ran, both calls return at once.
        m_serviceThread.quit();
        m_serviceThread.wait();
        m_service.reset();
        // The daemon ends last, after the service has left the bus.
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished();
        }
    }

    // Serves objects as "org.bluez" from a thread of its own, since the
    // source's call blocks the main thread.
    void ServeBluez(const ManagedObjects &objects)
    {
        // QtDBus can write and read these nested maps only once their types are registered.
        qDBusRegisterMetaType<InterfaceProperties>();
        qDBusRegisterMetaType<ManagedObjects>();
        m_service = std::make_unique<FakeObjectManager>(objects);
        m_serviceThread.start();
        // Calls to the object are now handled by that thread's event loop. On the main thread the
        // answer would have to wait for the very call that is waiting for it.
        m_service->moveToThread(&m_serviceThread);
        QDBusConnection service = QDBusConnection::connectToBus(m_address, m_serviceName);
        // Set before the assertions, so that TearDown() also removes the named connection when one
        // of them fails.
        m_serviceConnected = true;
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/"), m_service.get()));
        // The name is claimed after the object is in place, so whoever finds "org.bluez" on the
        // bus can already call it.
        ASSERT_TRUE(service.registerService(QStringLiteral("org.bluez")));
    }

    QString m_address;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    const QString m_serviceName = QStringLiteral("fake-bluez");
    bool m_serviceConnected = false;
    QThread m_serviceThread;
    std::unique_ptr<FakeObjectManager> m_service;
};

int CountLinesStartingWith(const QStringList &lines, const QString &start)
{
    return static_cast<int>(std::count_if(lines.cbegin(), lines.cend(),
                                          [&](const QString &line) { return line.startsWith(start); }));
}

TEST_F(PrivateBusTest, DevicesAreReadFromBluezObjectTree)
{
    // RSSI and UUIDs are not checked below. They are here because the reader has to get past
    // properties of other types, a 16-bit number and a string list, without losing the ones it
    // uses.
    const QVariantMap box{
        {QStringLiteral("Address"), QStringLiteral("00:11:22:33:44:01")},
        {QStringLiteral("Name"), QStringLiteral("VQTR07-1")},
        {QStringLiteral("Alias"), QStringLiteral("Bench box")},
        {QStringLiteral("Paired"), true},
        {QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-60)},
        {QStringLiteral("UUIDs"), QStringList{QStringLiteral("00001101-0000-1000-8000-00805f9b34fb")}},
    };
    // Has an alias but no "Name" property. The reader must leave Name empty and not fill it from
    // the alias.
    const QVariantMap unnamed{
        {QStringLiteral("Address"), QStringLiteral("00:11:22:33:44:02")},
        {QStringLiteral("Alias"), QStringLiteral("00-11-22-33-44-02")},
        {QStringLiteral("Paired"), false},
    };
    // The adapter object has an address too but no Device1 interface, so it must not be taken for
    // a device. The first device carries a second interface beside Device1, which must not hide
    // it.
    ServeBluez({
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0")),
         {{QStringLiteral("org.bluez.Adapter1"), {{QStringLiteral("Address"), QStringLiteral("AA:BB:CC:DD:EE:FF")}}}}},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0/dev_00_11_22_33_44_01")),
         {{QStringLiteral("org.freedesktop.DBus.Properties"), {}}, {QStringLiteral("org.bluez.Device1"), box}}},
        {QDBusObjectPath(QStringLiteral("/org/bluez/hci0/dev_00_11_22_33_44_02")),
         {{QStringLiteral("org.bluez.Device1"), unnamed}}},
    });
    // A failed assertion inside ServeBluez() returns from that helper only, so the test has to
    // stop itself.
    if (HasFatalFailure()) {
        return;
    }
    TBluezDeviceSource source(m_address);

    const QList<TBluetoothDevice> devices = source.KnownDevices();

    // Asserted before the indexed accesses below, which need two elements.
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices.at(0).Address, QStringLiteral("00:11:22:33:44:01"));
    EXPECT_EQ(devices.at(0).Name, QStringLiteral("VQTR07-1"));
    EXPECT_EQ(devices.at(0).Alias, QStringLiteral("Bench box"));
    EXPECT_TRUE(devices.at(0).Paired);
    EXPECT_EQ(devices.at(1).Address, QStringLiteral("00:11:22:33:44:02"));
    EXPECT_TRUE(devices.at(1).Name.isEmpty());
    EXPECT_FALSE(devices.at(1).Paired);
}

TEST_F(PrivateBusTest, BusWithoutBluezGivesNoDevicesAndOneTraceLine)
{
    const test::TraceCapture trace;
    TBluezDeviceSource source(m_address);

    EXPECT_TRUE(source.KnownDevices().isEmpty());
    // Asking again must give the same empty answer without a second trace line, so a bus that
    // stays without BlueZ does not fill the trace on repeated queries.
    EXPECT_TRUE(source.KnownDevices().isEmpty());

    EXPECT_EQ(CountLinesStartingWith(trace.Lines(), QStringLiteral("Bluetooth: ")), 1);
}

TEST(TBluezDeviceSource, UnreachableBusGivesNoDevicesAndOneTraceLine)
{
    const QTemporaryDir folder;
    const test::TraceCapture trace;
    // No socket exists at this path, so connecting itself fails. In the test before, the bus is
    // reached and only the service is absent; both have to end the same way.
    TBluezDeviceSource source(QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));

    EXPECT_TRUE(source.KnownDevices().isEmpty());
    EXPECT_TRUE(source.KnownDevices().isEmpty());

    EXPECT_EQ(CountLinesStartingWith(trace.Lines(), QStringLiteral("Bluetooth: ")), 1);
}

} // namespace
} // namespace davro
