#pragma once

#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace davro::sim {

// What an instrument shows on one axis: a number, or a text such as an
// error code that it sends in place of a number.
struct ReadingValue {
    std::optional<double> number;
    QString text; // used when there is no number
};

// One reading: X (the only axis of one-axis instruments) and Y.
struct Reading {
    ReadingValue x;
    double y = 0.0;
};

// Produces readings around fixed values with uniform noise.
class ReadingSource {
public:
    ReadingSource(ReadingValue x, double y, double noiseAmplitude);

    Reading next();

private:
    double noise();

    ReadingValue m_x;
    double m_y;
    double m_noiseAmplitude;
    QRandomGenerator m_random;
};

} // namespace davro::sim
