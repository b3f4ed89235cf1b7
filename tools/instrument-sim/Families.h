#pragma once

#include "InstrumentState.h"
#include "Reading.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace davro::sim {

// How the requests of a family arrive on the line.
enum class RequestFraming {
    CarriageReturn,   // text ended by CR
    SemicolonCrLf,    // text ended by ";" CR LF
    BinaryRequest,    // the five request bytes of the byte-frame protocol
};

// The five bytes with which the byte-frame protocol asks for a reading.
inline constexpr QByteArrayView binaryValueRequest{"\x68\x04\x00\x04\x08", 5};

// What a frame writer needs: the reading and the state that shapes it.
struct FrameInput {
    const Reading &reading;
    const InstrumentState &state;
    QStringView units;          // the product's unit text
    QByteArrayView terminator;  // the family's frame terminator
};

// Writes one reading as the family's frame (or frames), terminators included.
using FrameWriter = QByteArray (*)(const FrameInput &input);

// What sets one protocol family apart from the others.
struct Family {
    FrameWriter writeReading = nullptr;
    QByteArray terminator{}; // ends every text frame and answer
    RequestFraming requests = RequestFraming::CarriageReturn;
    bool absoluteRelativeReference = false; // reference "0" absolute, "1" relative
    QString extraValueRequest{}; // asks for a reading where the command table has no such command
};

// The family of a product type.
Family familyOfProductType(int productType);

// "+12.345": the sign, then the magnitude with the given decimal places, its
// integer part padded with zeros to at least integerDigits digits. A value
// that rounds to zero is written with "+".
QString signedFixed(double value, int decimals, int integerDigits = 1);

} // namespace davro::sim
