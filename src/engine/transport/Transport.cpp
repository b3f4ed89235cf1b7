#include "Transport.h"

namespace davro {

bool TInactiveTransport::OpenDevice(int)
{
    return false;
}

bool TInactiveTransport::CloseDevice(int)
{
    return false;
}

void TInactiveTransport::CloseDeviceAll() {}

void TInactiveTransport::SendData(int, const QString &) {}

} // namespace davro
