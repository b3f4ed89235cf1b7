#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace davro::probe {

// Which registered devices the probe opens.
struct DeviceSelection {
    bool all = false;
    std::vector<int> ids; // when not all; empty: none
};

// What the command line asks the probe to do.
struct ProbeOptions {
    QString dataFolder;          // holds setting/ (Setting.json, PortTable.json, CipherKey.json), output/
    DeviceSelection open;
    std::optional<int> seconds;  // empty: run until SIGINT or SIGTERM
    bool recordOnSend = false;   // record each received value of SET-button devices
};

struct ParsedProbeCommandLine {
    std::optional<ProbeOptions> options; // set when the probe should run
    bool helpRequested = false;
    QString helpText;
    QString error; // set when the arguments are wrong
};

ParsedProbeCommandLine parseProbeCommandLine(const QStringList &arguments);

} // namespace davro::probe
