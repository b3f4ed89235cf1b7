#pragma once

#include "Reading.h"

#include "model/ProductInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace davro::sim {

// What the command line asks the simulator to be.
struct SimOptions {
    int productId = 0;
    QString path;                            // empty: a new pseudo-terminal
    ReadingValue value{12.345, {}};
    double axisY = -6.789;
    std::optional<int> rateMs;               // empty: the product's request period
    double noise = 0.0;
    double step = 0.0;                       // added to X after every reading
    bool pace = true;
    bool flood = false;                      // readings back to back, as fast as they are read
};

struct ParsedCommandLine {
    std::optional<SimOptions> options; // set when the simulator should run
    bool helpRequested = false;
    QString helpText;
    QString error;                     // set when the arguments are wrong
};

ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The catalogue as --help lists it: for each product its line settings, how
// it delivers readings and whether it can be driven over a serial line as-is.
QString productOverview(const TProductInfoList &catalogue);

} // namespace davro::sim
