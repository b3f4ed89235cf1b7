#pragma once

#include <QRandomGenerator>
#include <QString>

#include <cstdint>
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

// Produces readings around fixed values with uniform noise. With a step,
// the X number of the n-th reading taken (from 0) is x + n * step, so that
// the readings count up and each one can be told from the others.
class ReadingSource {
public:
    ReadingSource(ReadingValue x, double y, double noiseAmplitude, double step = 0.0);

    Reading next();

private:
    double noise();

    ReadingValue m_x;
    double m_y;
    double m_noiseAmplitude;
    double m_step;
    std::int64_t m_taken = 0;
    QRandomGenerator m_random;
};

} // namespace davro::sim
