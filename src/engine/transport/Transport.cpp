/*
 * Picks the receive terminator for a product type from its table entry, and implements the link
 * that refuses every open, close and send.
 */
#include "engine/transport/Transport.h"

#include "model/ProductTypes.h"

namespace davro {

QString ReceiveTerminatorOf(int productType)
{
    switch (GetProductTypeInfo(productType).Terminator) {
    case TReceiveTerminatorKind::CR: return TerminatorCR;
    case TReceiveTerminatorKind::LF: return TerminatorLF;
    case TReceiveTerminatorKind::NUL: return TerminatorNUL;
    case TReceiveTerminatorKind::Binary: return TerminatorBinary;
    }
    // Reached only by a kind outside the four cases, which is then treated as CR.
    return TerminatorCR;
}

// ---------------------------------------------------------------------------
// TInactiveTransport

bool TInactiveTransport::OpenDevice(int)
{
    return false;
}

bool TInactiveTransport::CloseDevice(int)
{
    return false;
}

void TInactiveTransport::CloseDeviceAll() {}

int TInactiveTransport::SendData(int, const QString &)
{
    return 0;
}

} // namespace davro
