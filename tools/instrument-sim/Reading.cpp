/*
 * Builds readings from fixed X and Y values, drawing separate noise for each axis; a text on X
 * passes through unchanged.
 */
#include "Reading.h"

#include <utility>

namespace davro::sim {

ReadingSource::ReadingSource(ReadingValue x, double y, double noiseAmplitude, double step)
    : m_x(std::move(x)), m_y(y), m_noiseAmplitude(noiseAmplitude), m_step(step),
      m_random(QRandomGenerator::system()->generate())
{
}

Reading ReadingSource::next()
{
    Reading reading{m_x, m_y + noise()};
    // Multiplied, not summed up, so that no rounding error builds up.
    if (reading.x.number)
        *reading.x.number += static_cast<double>(m_taken) * m_step + noise();
    ++m_taken;
    return reading;
}

double ReadingSource::noise()
{
    if (m_noiseAmplitude <= 0.0)
        return 0.0;
    // Maps a draw from 0 up to 1 onto both signs: 0.75 at amplitude 0.5 gives 0.25.
    return (m_random.generateDouble() * 2.0 - 1.0) * m_noiseAmplitude;
}

} // namespace davro::sim
