/*
 * Converts bytes to text and back with one decoder and encoder pair, chosen once at construction.
 */
#include "engine/transport/AnsiCodec.h"

#include "platform/DebugOutput.h"

#include <utility>

namespace davro {

namespace {

// Converter names of the instruments' code page, in order of preference.
constexpr const char *ansiCodecNames[] = {"windows-31j", "CP932", "Shift_JIS"};

} // namespace

TAnsiCodec::TAnsiCodec()
{
    for (const char *name : ansiCodecNames) {
        QStringDecoder decoder(name);
        QStringEncoder encoder(name);
        // Both directions must exist under the same name, otherwise text could be read in one code
        // page and sent in another.
        if (decoder.isValid() && encoder.isValid()) {
            m_decoder = std::move(decoder);
            m_encoder = std::move(encoder);
            return;
        }
    }
    DebugOutput(QStringLiteral("No CP932 converter available: received text is read as Latin-1"));
    m_decoder = QStringDecoder(QStringConverter::Latin1);
    m_encoder = QStringEncoder(QStringConverter::Latin1);
}

QString TAnsiCodec::Decode(QByteArrayView bytes)
{
    // A frame cut inside a two-byte character can leave its first byte in the decoder, which would
    // then swallow the start of the next frame.
    m_decoder.resetState();
    return m_decoder.decode(bytes);
}

QByteArray TAnsiCodec::Encode(const QString &text)
{
    m_encoder.resetState();
    return m_encoder.encode(text);
}

} // namespace davro
