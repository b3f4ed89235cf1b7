#include "Reading.h"

#include <utility>

namespace davro::sim {

ReadingSource::ReadingSource(ReadingValue x, double y, double noiseAmplitude)
    : m_x(std::move(x)), m_y(y), m_noiseAmplitude(noiseAmplitude),
      m_random(QRandomGenerator::system()->generate())
{
}

Reading ReadingSource::next()
{
    Reading reading{m_x, m_y + noise()};
    if (reading.x.number)
        *reading.x.number += noise();
    return reading;
}

double ReadingSource::noise()
{
    if (m_noiseAmplitude <= 0.0)
        return 0.0;
    return (m_random.generateDouble() * 2.0 - 1.0) * m_noiseAmplitude;
}

} // namespace davro::sim
