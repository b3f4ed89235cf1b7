// Runs tools/instrument-sim on a pseudo-terminal and talks to it as the
// program does: opens the slave side, sends requests and reads the frames.

#include "CaseName.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace davro {
namespace {

using namespace std::chrono_literals;
using test::CaseName;
using test::SimulatorProcess;
using Clock = std::chrono::steady_clock;

// Starts the simulator with a chosen product number and options, takes the terminal path it
// reports, opens that path in raw mode and compares the bytes that come back with tables of
// expected frames. Most suites share a fixture: start() creates the process and then the line, the
// test body talks through line(), and TearDown() closes both in turn. Received bytes pass through
// one buffer in the line object, so whatever one read leaves over begins the next. The suites on
// ending, reopening and wrong arguments run without that fixture, because there the life of the
// process or of the line is itself under test.
constexpr auto answerTimeout = 3s;

// The size is passed explicitly because binary frames hold NUL bytes: taken as a C string,
// "\x68\x04\x00\x04\x08" would end after two bytes instead of five.
QByteArray bytes(const char *text, std::size_t size)
{
    return QByteArray(text, static_cast<qsizetype>(size));
}

// A command line from plain texts.
QStringList args(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list += QString::fromLatin1(text);
    return list;
}

// The program's end of the line: the slave side opened as a serial port is.
class ProgramLine {
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test, O_NONBLOCK
    // keeps read() from hanging when no data is there, and O_CLOEXEC keeps child processes from
    // inheriting the descriptor. A failed open leaves -1, which isOpen() reports.
    explicit ProgramLine(const QString &path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
        // Raw mode switches off echo, line buffering and the translation of carriage returns.
        // Without it a frame ending in "\r" could arrive with "\n" instead, and what the simulator
        // sends could be echoed back to it as a request.
        termios settings{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~ProgramLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor, and a copy would close the same number a second time.
    ProgramLine(const ProgramLine &) = delete;
    ProgramLine &operator=(const ProgramLine &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    void send(const QByteArray &request) const
    {
        // A short write counts as a failure, as nothing here sends the rest. The assertion needs a
        // function returning void, and it leaves only send(), not the test that called it.
        ASSERT_EQ(::write(m_fd, request.constData(), static_cast<size_t>(request.size())), request.size());
    }

    // The next `count` bytes; fewer when they do not come in time.
    QByteArray readBytes(qsizetype count, Clock::duration timeout = answerTimeout)
    {
        // The deadline is fixed once, so an answer that trickles in piece by piece still has a
        // single timeout for all its pieces. Bytes already buffered are used first, without
        // waiting.
        const auto deadline = Clock::now() + timeout;
        while (m_buffer.size() < count && fill(deadline)) {
        }
        return take(std::min(count, m_buffer.size()));
    }

    // The next frame up to and including its terminator; empty when none
    // comes in time.
    QByteArray readFrame(const QByteArray &terminator, Clock::duration timeout = answerTimeout)
    {
        const auto deadline = Clock::now() + timeout;
        qsizetype end = -1;
        // The whole buffer is searched again after each read, so a terminator split between two
        // reads, "\r" in one and "\n" in the next, is still found. After a timeout the part frame
        // stays in the buffer for a later call.
        while ((end = m_buffer.indexOf(terminator)) < 0 && fill(deadline)) {
        }
        return end < 0 ? QByteArray() : take(end + terminator.size());
    }

    // Everything that arrives within the window.
    QByteArray readFor(Clock::duration window)
    {
        const auto deadline = Clock::now() + window;
        // Each arrival keeps the loop going, so it normally runs to the end of the window; an
        // error or a hang-up on the line ends it sooner. The result also includes bytes left over
        // from earlier reads.
        while (fill(deadline)) {
        }
        return take(m_buffer.size());
    }

private:
    // Waits for more bytes until the deadline; false when none came.
    bool fill(Clock::time_point deadline)
    {
        // The cast cuts off fractions, so 0.9 ms left counts as 0 and ends the wait. Returning
        // here also keeps a negative number away from poll(), which would take it as a wait
        // without limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char chunk[512];
        // One call takes at most 512 bytes; the rest stays in the terminal for the next round of
        // the caller's loop. poll() also wakes for a hang-up or an error with nothing to read, and
        // then a count of zero or less ends the wait.
        const ssize_t count = ::read(m_fd, chunk, sizeof chunk);
        if (count <= 0)
            return false;
        m_buffer.append(chunk, count);
        return true;
    }

    QByteArray take(qsizetype count)
    {
        // The front is copied out before it is removed, so the order of these two steps matters.
        const QByteArray front = m_buffer.left(count);
        m_buffer.remove(0, count);
        return front;
    }

    int m_fd = -1;
    // Bytes received but not yet handed to a caller, oldest first.
    QByteArray m_buffer;
};

// Starts a simulator, opens its line, and at the end checks that closing its
// standard input ends it with status 0.
class SimulatorTest : public ::testing::Test {
protected:
    void start(const QStringList &arguments)
    {
        // The path is known only once the simulator has printed it, so the process has to exist
        // before the line can be opened.
        m_run = std::make_unique<SimulatorProcess>(arguments);
        ASSERT_FALSE(m_run->Path().isEmpty()) << "no path on the first line";
        m_line = std::make_unique<ProgramLine>(m_run->Path());
        ASSERT_TRUE(m_line->isOpen()) << m_run->Path().toStdString();
    }

    void TearDown() override
    {
        // The line goes first, so the simulator is asked to finish with the program's end already
        // closed. The check below passes over a test that never started a simulator or whose
        // simulator has already ended.
        m_line.reset();
        if (m_run && m_run->IsRunning()) {
            EXPECT_EQ(m_run->Finish(), 0);
        }
    }

    // This and run() dereference their pointers directly, so a test may call them only after
    // start() has created the objects.
    ProgramLine &line() { return *m_line; }
    SimulatorProcess &run() { return *m_run; }

private:
    std::unique_ptr<SimulatorProcess> m_run;
    std::unique_ptr<ProgramLine> m_line;
};

// --- Readings in each family's frame format ---------------------------------

struct ReadingCase {
    const char *name;
    int product;
    QStringList arguments;
    QByteArray request; // empty: the instrument sends by itself
    QByteArray frame;   // the exact first frame, terminator included
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in its
// messages; without it, it would print the raw bytes of the struct.
void PrintTo(const ReadingCase &c, std::ostream *os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SimulatorTest.
class ReadingFormat : public SimulatorTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingFormat, FirstFrameIsTheFamilysReading)
{
    const ReadingCase &c = GetParam();
    // The temporary from std::to_string lives until the end of the whole expression, long enough
    // for args() to copy its text.
    start(args({"--product", std::to_string(c.product).c_str(), "--no-pace"}) + c.arguments);
    if (!c.request.isEmpty())
        line().send(c.request);
    // Reading by length rather than up to a terminator lets one comparison cover binary frames and
    // readings of two lines, such as "X:+12.34\rY:-1.50\r".
    EXPECT_EQ(line().readBytes(c.frame.size()), c.frame);
}

// Self-sending instruments send every 100 ms, so that each case is short.
const QStringList value1_5 = args({"--value", "1.5", "--rate", "100"});
// Leaves the value to the simulator; the cases that use it expect 12.345.
const QStringList quick = args({"--rate", "100"});
const QStringList pair12_34 = args({"--value", "12.34", "--axis-y", "-1.5", "--rate", "100"});
// A self-sending instrument that also answers requests, slowed down so that
// the frame read is the answer.
const QStringList pairAsked = args({"--value", "12.34", "--axis-y", "-1.5", "--rate", "600000"});

// An expected frame belongs to its product number and not to the arguments alone: the value 1.5 is
// "+1.50\r" from product 31 but "D+1.5000\r\n" from product 43. Lengths given to bytes() count the
// NUL, so "+1.50 mm\0" is eight characters plus one, 9.
INSTANTIATE_TEST_SUITE_P(
    Families, ReadingFormat,
    ::testing::Values(
        // Instruments that answer a value request.
        ReadingCase{"KtiPra2Asked", 19, {}, "?\r", "+12.345\r"},
        ReadingCase{"KttAsked", 2, {}, "PRI\r", "+12.345\r"},
        ReadingCase{"InstrumentErrorText", 19, args({"--value", "ERR2"}), "?\r", "ERR2\r"},
        ReadingCase{"DigitalCaliperAskedByLoneCr", 10, {}, "\r", "01A+12.345\r"},
        ReadingCase{"DtrFamilyAskedByText", 31, value1_5, "DTR\r", "+1.50\r"},
        ReadingCase{"BinaryRequestGetsByteFrame", 40, args({"--value", "12.34"}),
                    bytes("\x68\x04\x00\x04\x08", 5),
                    bytes("\x68\x0D\x00\x84\x00\x12\x34\x00\x00\x00\x00\x00\x00\x3F", 14)},
        ReadingCase{"PairLineAsked", 9, pairAsked, "CALL00\r", "X=+12.34,Y=-01.50\r"},
        // Instruments that send by themselves.
        ReadingCase{"LevelWithLfTerminator", 20, quick, {}, "X=+12.345 mm/M\r\n"},
        ReadingCase{"HidCaliperWithNulTerminator", 7, value1_5, {}, bytes("+1.50 mm\0", 9)},
        ReadingCase{"FixedDigitsWithSignAndBattery", 12, args({"--value", "-1.5"}) + quick, {},
                    "01500- \r"},
        ReadingCase{"OneAxisPerLine", 27, pair12_34, {}, "X:+12.34\rY:-1.50\r"},
        ReadingCase{"TwoChannelsPerLine", 30, pair12_34, {}, "A:+12.340\rB:-1.500\r"},
        ReadingCase{"LabelledPair", 46, quick, {}, "AX:+12.345,AY:-6.789,BAT:+3.00\r\n"},
        ReadingCase{"LabelledPairOverRange", 46, args({"--value", "OVER"}) + quick, {},
                    "AX:OVER,AY:-6.789,BAT:+3.00\r\n"},
        ReadingCase{"SelfSentByteFrame", 33, args({"--value", "-123.45"}) + quick, {},
                    bytes("\x68\x0D\x00\x84\x11\x23\x45\x00\x00\x00\x00\x00\x00\x72", 14)},
        ReadingCase{"BevelAngleFields", 28, quick, {}, "D;10000;+12.3;+12.3\r"},
        ReadingCase{"WirelessReceiverData", 11, quick, {}, "DT00000+0000012.345M\r"},
        ReadingCase{"DisplayUnitFixedField", 43, value1_5, {}, "D+1.5000\r\n"}),
    CaseName());

// --- Set commands, queries and their answers ---------------------------------

struct Exchange {
    // May be empty: nothing is written then, and the entry just reads one more frame. The wireless
    // receiver case uses this to see a self-sent reading after its group and channel were set.
    QByteArray request;
    QByteArray answer; // empty: the instrument stays silent
};

struct DialogueCase {
    const char *name;
    int product;
    std::vector<Exchange> exchanges;
    QStringList arguments = {};
    QByteArray readingPrefix = {}; // self-sent readings to skip while waiting for answers
};

void PrintTo(const DialogueCase &c, std::ostream *os) { *os << c.name; }

class Dialogue : public SimulatorTest, public ::testing::WithParamInterface<DialogueCase> {
protected:
    // Drops self-sent readings until another frame comes or none comes in time; each skipped frame
    // starts a new timeout. With the prefix "DT00000", the reading "DT00000+0000012.345M\r" is
    // dropped while "DT01203+0000012.345M\r" is returned.
    QByteArray nextAnswer(const QByteArray &readingPrefix)
    {
        for (;;) {
            const QByteArray frame = line().readFrame("\r");
            if (frame.isEmpty() || readingPrefix.isEmpty() || !frame.startsWith(readingPrefix))
                return frame;
        }
    }
};

// A silent request is followed at once by the next one: had it produced an
// answer, that answer would be read in place of the next one.
TEST_P(Dialogue, AnswersEachRequestAsTheFamilyDoes)
{
    const DialogueCase &c = GetParam();
    start(args({"--product", std::to_string(c.product).c_str(), "--no-pace"}) + c.arguments);
    // All exchanges of a case go to the same running simulator, so what one request sets is what a
    // later query reads.
    for (const Exchange &exchange : c.exchanges) {
        line().send(exchange.request);
        if (!exchange.answer.isEmpty()) {
            EXPECT_EQ(nextAnswer(c.readingPrefix), exchange.answer)
                << "request " << exchange.request.toStdString();
        }
    }
}

// The order inside a case carries meaning: "MOD?" gives MAX after "MAX" and NOR after "CLE", and a
// value of 1.5 reads "+1.500" before "RES3" and "+1.50" after it. End each list with a request
// that has an answer, since a silent one is checked only by the answer that follows it. Which
// parameters are accepted depends on the product: REF4 is valid for product 4, while REF3 is
// refused by product 19.
INSTANTIATE_TEST_SUITE_P(
    Families, Dialogue,
    ::testing::Values(
        DialogueCase{"KtiPra2SetThenQuery",
                     19,
                     {{"MAX\r", "MAX\r"},
                      {"MOD?\r", "MAX\r"},
                      {"STO1\r", "STO1\r"},
                      {"STO?\r", "STO1\r"},
                      {"STO0\r", "STO0\r"},
                      {"CHA-\r", "CHA-\r"},
                      {"CHA?\r", "CHA-\r"},
                      {"REF2\r", "REF2\r"},
                      {"REF?\r", "REF2\r"},
                      {"MUL +1.5\r", "MUL+1.500\r"},
                      {"MUL?\r", "MUL+1.500\r"},
                      {"TOL -0.05 +0.05\r", "-0.050 +0.050\r"},
                      {"TOL?\r", "-0.050 +0.050\r"},
                      {"PRE +2.5\r", "+2.500\r"},
                      {"PRE?\r", "+2.500\r"},
                      {"CLE\r", {}},
                      {"MOD?\r", "NOR\r"},
                      {"ID?\r", "RZ595\r"}}},
        DialogueCase{"ResolutionSetsTheReadingsDigits",
                     19,
                     {{"?\r", "+1.500\r"}, {"RES3\r", "RES3\r"}, {"RES?\r", "RES3\r"}, {"?\r", "+1.50\r"}},
                     args({"--value", "1.5"})},
        DialogueCase{"RefusedParametersLeaveTheState",
                     19,
                     {{"REF3\r", {}}, {"RES4\r", {}}, {"min\r", {}}, {"MUL +abc\r", {}},
                      {"REF?\r", "REF1\r"}, {"RES?\r", "RES2\r"}, {"MOD?\r", "NOR\r"},
                      {"MUL?\r", "MUL+1.000\r"}}},
        DialogueCase{"KttSetsSilently",
                     2,
                     {{"MAX\r", {}}, {"MOD?\r", "MAX\r"}, {"CHA-\r", {}}, {"CHA?\r", "CHA-\r"},
                      {"RES3\r", {}}, {"RES?\r", "RES3\r"}, {"ID?\r", "RZ540\r"}}},
        DialogueCase{"ThreePointDirectionAndFourReferences",
                     4,
                     {{"CHA-\r", "-\r"}, {"CHA?\r", "-\r"}, {"REF4\r", "REF4\r"}, {"REF?\r", "REF4\r"}}},
        DialogueCase{"KtiPra1DirectionWords", 3, {{"CHA-\r", "DIR-\r"}, {"CHA?\r", "DIR-\r"}}},
        DialogueCase{"ResetRestoresTheStart",
                     38,
                     {{"MAX\r", "MAX\r"}, {"RST\r", "RST\r"}, {"MOD?\r", "NOR\r"}}},
        DialogueCase{"BatteryOfKtiPra2", 19, {{"BAT?\r", "BAT1\r"}}},
        DialogueCase{"BatteryOfKtt", 2, {{"BAT?\r", "BAT1\r"}}},
        DialogueCase{"BatteryOfMicrometer",
                     6,
                     {{"BAT?\r", "BAT1\r"}, {"STO1\r", "STO1\r"}, {"STO?\r", "STO1\r"}}},
        DialogueCase{"BatteryOfLevelAdapterInPercent",
                     8,
                     {{"BAT\r", {}}, {"RCVOK\r", "BAT40\r"}},
                     args({"--rate", "100"}),
                     "X="},
        DialogueCase{"WirelessReceiverTakesGroupAndChannel",
                     11,
                     {{"IR1103120\r", "TI1103120000000000000\r"}, {"", "DT01203+0000012.345M\r"}},
                     args({"--rate", "100"}),
                     "DT00000"}),
    CaseName());

// --- Hold keeps the reading --------------------------------------------------

TEST_F(SimulatorTest, HoldFreezesTheNoisyReading)
{
    start(args({"--product", "19", "--no-pace", "--noise", "5"}));
    // Asks count times and keeps the distinct frames, so a size of 1 means that all of them were
    // the same.
    const auto readings = [this](int count) {
        std::set<QByteArray> seen;
        for (int i = 0; i < count; ++i) {
            line().send("?\r");
            seen.insert(line().readFrame("\r"));
        }
        return seen;
    };
    // Shows first that the noise is at work; otherwise a constant reading during hold would prove
    // nothing.
    EXPECT_GT(readings(5).size(), 1u) << "noise makes the readings differ";
    line().send("STO1\r");
    // Takes the answer to "STO1" off the line, so that it is not counted among the readings that
    // follow.
    ASSERT_EQ(line().readFrame("\r"), "STO1\r");
    EXPECT_EQ(readings(5).size(), 1u);
    line().send("STO0\r");
    ASSERT_EQ(line().readFrame("\r"), "STO0\r");
    EXPECT_GT(readings(5).size(), 1u);
}

// --- Self-sending instruments keep their rate --------------------------------

struct RateCase {
    const char *name;
    int product;
    QStringList arguments;
    QByteArray frameStart; // each reading begins with it
    // For a case without "--rate" this is the period expected from the product itself; otherwise
    // it has to agree with the rate in the arguments.
    int periodMs;          // 0: the instrument only answers
};

void PrintTo(const RateCase &c, std::ostream *os) { *os << c.name; }

class SelfSending : public SimulatorTest, public ::testing::WithParamInterface<RateCase> {};

// Counts the readings within a window; the bounds are wide, as the test
// checks the rate's order, not its precision.
TEST_P(SelfSending, DeliversReadingsAtAboutItsRate)
{
    const RateCase &c = GetParam();
    start(args({"--product", std::to_string(c.product).c_str()}) + c.arguments);
    constexpr int windowMs = 2000;
    const QByteArray received = line().readFor(std::chrono::milliseconds(windowMs));
    const auto count = received.count(c.frameStart);
    // Has to come before the division below, which a period of 0 would break. Here a single byte
    // received is already a failure.
    if (c.periodMs == 0) {
        EXPECT_TRUE(received.isEmpty()) << received.toStdString();
        return;
    }
    // With a period of 200 ms the window should hold 10 readings, and 4 to 16 are accepted. The
    // extra 1.0 gives room where few readings are expected, as with 600 ms, where the window holds
    // little more than three.
    const double expected = static_cast<double>(windowMs) / c.periodMs;
    EXPECT_GE(static_cast<double>(count), expected / 3.0);
    EXPECT_LE(static_cast<double>(count), expected * 1.5 + 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, SelfSending,
    ::testing::Values(RateCase{"LevelAtItsOwnPeriod", 20, {}, "X=", 600},
                      RateCase{"TwoAxisLevelAtGivenRate", 29, args({"--rate", "250"}),
                               "X:", 250},
                      RateCase{"PairLineAtItsOwnPeriod", 9, {}, "X=", 200},
                      RateCase{"AskedInstrumentIsSilent", 19, {}, "+", 0}),
    CaseName());

// --- Counting readings and flooding -----------------------------------------

// The X numbers of whole frames "+0.000\r" .. in thousandths; a trailing
// part frame is left out.
std::vector<long long> thousandths(const QByteArray &frames)
{
    // Splitting "+0.000\r+0.001\r+0" gives three parts, and the last, "+0", is dropped. Input that
    // ends in "\r", or is empty, yields an empty last part, so there is something to remove in
    // those cases too.
    QList<QByteArray> parts = frames.split('\r');
    parts.removeLast();
    std::vector<long long> numbers;
    for (const QByteArray &part : parts) {
        bool ok = false;
        const double number = part.toDouble(&ok);
        // Rounding absorbs the small binary error of decimal fractions. Text that is not a number
        // becomes -1 instead of being skipped, so it keeps its place and can never equal an index
        // in the flood test.
        numbers.push_back(ok ? std::llround(number * 1000.0) : -1);
    }
    return numbers;
}

TEST_F(SimulatorTest, StepCountsUpTheReadingsOfAPeriodicInstrument)
{
    // The first reading is the start value itself; the step is added from the second one on:
    // 1.000, 1.250, 1.500.
    start(args({"--product", "20", "--rate", "50", "--no-pace", "--value", "1", "--step", "0.25"}));
    for (const char *frame : {"X=+1.000 mm/M\r\n", "X=+1.250 mm/M\r\n", "X=+1.500 mm/M\r\n"})
        EXPECT_EQ(line().readFrame("\r\n"), QByteArray(frame));
}

struct FloodCase {
    const char *name;
    int product;
};

void PrintTo(const FloodCase &c, std::ostream *os) { *os << c.name; }

class Flood : public SimulatorTest, public ::testing::WithParamInterface<FloodCase> {};

// The reader reads, stops reading long enough for the terminal to fill up,
// and reads again: every reading arrives, in order, from the first on.
TEST_P(Flood, SendsEveryReadingInOrderAndWaitsWhileTheReaderDoesNot)
{
    // Starting at 0 with a step of 0.001 makes each reading, taken in thousandths, equal to its
    // index in the stream, so a lost, repeated or swapped reading shows up as a mismatch.
    start(args({"--product", std::to_string(GetParam().product).c_str(), "--flood", "--value", "0",
                "--step", "0.001"}));
    QByteArray received = line().readFor(200ms);
    ::usleep(300'000);
    // Appending to the same array joins a frame that the end of the first window cut in two.
    received += line().readFor(200ms);

    const std::vector<long long> numbers = thousandths(received);
    // Far more than any period or baud rate would let through in the time.
    ASSERT_GT(numbers.size(), 2000u);
    // Stops at the first mismatch, because after one lost reading every later number would be off
    // as well.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], static_cast<long long>(i)) << "reading " << i;
}

// No request is sent in this test, so with "--flood" even the product that otherwise only answers
// has to send by itself.
INSTANTIATE_TEST_SUITE_P(Products, Flood,
                         ::testing::Values(FloodCase{"SelfSending", 39}, FloodCase{"AskedOnly", 19}),
                         CaseName());

// --- Ending ------------------------------------------------------------------

enum class Ending { CloseInput, Terminate, Interrupt };

class EndsCleanly : public ::testing::TestWithParam<Ending> {};

TEST_P(EndsCleanly, ExitsWithZero)
{
    SimulatorProcess run(args({"--product", "20", "--rate", "50"}));
    ASSERT_FALSE(run.Path().isEmpty());
    // Stays open until after the switch, so the simulator has to end while the program still holds
    // the line, unlike in the fixture's TearDown(), which closes it first.
    const ProgramLine line(run.Path());
    ASSERT_TRUE(line.isOpen());
    switch (GetParam()) {
    case Ending::CloseInput:
        EXPECT_EQ(run.Finish(), 0);
        break;
    case Ending::Terminate:
        ::kill(static_cast<pid_t>(run.ProcessId()), SIGTERM);
        // By default SIGTERM and SIGINT end a process through the signal itself, with no exit
        // status of its own. Expecting 0 therefore requires the simulator to catch them and exit
        // normally.
        EXPECT_EQ(run.WaitForExit(), 0);
        break;
    case Ending::Interrupt:
        ::kill(static_cast<pid_t>(run.ProcessId()), SIGINT);
        EXPECT_EQ(run.WaitForExit(), 0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, EndsCleanly,
                         ::testing::Values(Ending::CloseInput, Ending::Terminate, Ending::Interrupt),
                         [](const ::testing::TestParamInfo<Ending> &param) {
                             // The returned text becomes part of the test's name, so it has to be
                             // unique within the suite and made of letters and digits. The return
                             // after the switch covers values outside the enumeration.
                             switch (param.param) {
                             case Ending::CloseInput: return std::string("InputClosed");
                             case Ending::Terminate: return std::string("Sigterm");
                             case Ending::Interrupt: return std::string("Sigint");
                             }
                             return std::string();
                         });

// The program closes the line and opens it again: readings resume, and what
// the instrument sent while the line was closed is not waiting in it, as on
// a real serial port.
TEST(SimulatorLine, LineOpenedAgainGetsNoOldReadings)
{
    SimulatorProcess run(args({"--product", "9", "--no-pace", "--rate", "20"}));
    ASSERT_FALSE(run.Path().isEmpty());
    {
        // The inner block closes this first line before the pause begins; the simulator keeps
        // running with nobody on the other side.
        ProgramLine first(run.Path());
        EXPECT_TRUE(first.readFrame("\r").startsWith("X="));
    }
    ::usleep(500'000); // about 25 readings would pile up meanwhile
    ProgramLine again(run.Path());
    // At one reading every 20 ms, a window of 30 ms brings one or two; three leaves some slack,
    // while a backlog of about 25 would go far beyond it.
    EXPECT_LE(again.readFor(30ms).count("\r"), 3);
    // Silence would also satisfy the limit above, so this checks that readings really do resume.
    EXPECT_TRUE(again.readFrame("\r").startsWith("X="));
    EXPECT_EQ(run.Finish(), 0);
}

// --- Wrong use ---------------------------------------------------------------

struct WrongUseCase {
    const char *name;
    QStringList arguments;
};

void PrintTo(const WrongUseCase &c, std::ostream *os) { *os << c.name; }

class WrongUse : public ::testing::TestWithParam<WrongUseCase> {};

TEST_P(WrongUse, ExitsWithTwoAndSaysWhyOnStandardError)
{
    QProcess process;
    // Started directly through QProcess, because a refused command line gives no terminal path to
    // wait for and both output channels have to be examined.
    process.start(SimulatorProcess::Program(), GetParam().arguments);
    // Bounds the wait in case the simulator accepts the arguments and keeps running; the test then
    // fails, and the destructor of QProcess kills the process.
    ASSERT_TRUE(process.waitForFinished(10000));
    // Checked along with the code because exitCode() means something only after a normal exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    // Standard output is where the terminal path is expected, so an error text there could be
    // mistaken for a path.
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(process.readAllStandardError().isEmpty());
}

// Some of these are wrong only in combination. Product 19 takes "ERR2" as a value elsewhere in
// these tests, but a text cannot be counted up by a step. A value containing "\r" would split a
// reading in two, since that character ends the frame.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongUse,
    ::testing::Values(WrongUseCase{"UnknownProduct", args({"--product", "23"})},
                      WrongUseCase{"NoProduct", {}},
                      WrongUseCase{"PathThatCannotBeOpened",
                                   args({"--product", "19", "--path", "/nonexistent/tty"})},
                      WrongUseCase{"ZeroRate",
                                   args({"--product", "20", "--rate", "0"})},
                      WrongUseCase{"ValueWithLineBreak",
                                   args({"--product", "19", "--value", "1\r2"})},
                      WrongUseCase{"FloodWithRate",
                                   args({"--product", "39", "--flood", "--rate", "5"})},
                      WrongUseCase{"StepOfNoNumber",
                                   args({"--product", "39", "--step", "fast"})},
                      WrongUseCase{"StepOfATextValue",
                                   args({"--product", "39", "--value", "ERR2", "--step", "1"})}),
    CaseName());

} // namespace
} // namespace davro
