/*
 * Collects bytes until they form whole requests, so a request may arrive over several feed calls
 * and one call may complete several. Text requests end at CR, while the binary one is found by
 * searching for its fixed bytes.
 */
#include "RequestReader.h"

#include <QString>

namespace davro::sim {

RequestReader::RequestReader(RequestFraming framing) : m_framing(framing) {}

QStringList RequestReader::feed(QByteArrayView bytes)
{
    return m_framing == RequestFraming::BinaryRequest ? feedBinary(bytes) : feedText(bytes);
}

QStringList RequestReader::feedText(QByteArrayView bytes)
{
    QStringList requests;
    for (const char byte : bytes) {
        if (byte == '\n')
            continue; // the LF of a CR LF ending
        if (byte != '\r') {
            // Only the collected bytes are dropped; the current one starts afresh, so the tail of
            // overlong input can still come out as a request.
            if (m_pending.size() >= maxRequestLength)
                m_pending.clear();
            m_pending += byte;
            continue;
        }
        if (m_framing == RequestFraming::SemicolonCrLf && m_pending.endsWith(';'))
            m_pending.chop(1);
        requests += QString::fromLatin1(m_pending);
        m_pending.clear();
    }
    return requests;
}

QStringList RequestReader::feedBinary(QByteArrayView bytes)
{
    QStringList requests;
    m_pending += bytes;
    const QString requestText = QString::fromLatin1(binaryValueRequest.toByteArray().toHex().toUpper());
    qsizetype found = 0;
    while ((found = m_pending.indexOf(binaryValueRequest)) >= 0) {
        requests += requestText;
        m_pending.remove(0, found + binaryValueRequest.size());
    }
    // Keep only what may still begin a request.
    const qsizetype keep = binaryValueRequest.size() - 1;
    // One byte less than a whole request is kept, so a request split between two calls is still
    // found.
    if (m_pending.size() > keep)
        m_pending.remove(0, m_pending.size() - keep);
    return requests;
}

} // namespace davro::sim
