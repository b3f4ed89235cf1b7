#pragma once

// One instrument simulator (tools/instrument-sim) in a process of its own,
// and the terminal it plays the instrument on: the path it prints on its
// first line. It runs while its standard input stays open; closing it ends
// the simulator. A simulator still running when this object goes is killed.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace davro::test {

class SimulatorProcess {
public:
    // The simulator's executable.
    static QString Program();

    // Starts the simulator and waits for its terminal's path.
    explicit SimulatorProcess(const QStringList &arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // The terminal to open; empty when the simulator did not start.
    const QString &Path() const { return m_path; }
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 ProcessId() const { return m_process.processId(); }

    // Closes the standard input and waits for the end, as WaitForExit.
    int Finish();
    // Waits for the end: the exit code, or -1 when the simulator did not
    // end normally in time.
    int WaitForExit();

private:
    QProcess m_process;
    QString m_path;
};

} // namespace davro::test
