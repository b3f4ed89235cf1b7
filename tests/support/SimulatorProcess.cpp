/*
 * Runs the simulator through one QProcess. The constructor blocks for the start and then for the
 * first output line, each with its own ten seconds, so it can take up to about twenty.
 */
#include "SimulatorProcess.h"

#include <QDeadlineTimer>

#include <chrono>

namespace davro::test {
namespace {

using namespace std::chrono_literals;

// For the start and for the end alike; generous, for loaded machines.
constexpr std::chrono::milliseconds kTimeout = 10s;

} // namespace

QString SimulatorProcess::Program()
{
    return QStringLiteral(DAVRO_INSTRUMENT_SIM);
}

SimulatorProcess::SimulatorProcess(const QStringList &arguments)
{
    m_process.start(Program(), arguments);
    if (!m_process.waitForStarted(static_cast<int>(kTimeout.count())))
        return;
    const QDeadlineTimer deadline(kTimeout);
    // Waits in slices of at most 100 ms, so that the deadline or an early exit ends the loop soon.
    // A line already buffered when the process exits still gives the path, since canReadLine() is
    // asked again afterwards.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    if (m_process.canReadLine())
        m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimulatorProcess::~SimulatorProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

int SimulatorProcess::Finish()
{
    m_process.closeWriteChannel();
    return WaitForExit();
}

int SimulatorProcess::WaitForExit()
{
    if (!m_process.waitForFinished(static_cast<int>(kTimeout.count())))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace davro::test
