/*
 * Copies the display flags of the floating windows. Clone fills a default object through Assign,
 * so a flag left out of Assign would keep its default in a clone.
 */
#include "model/LittleWindow.h"

namespace davro {

bool TLittleWindowSettings::Assign(const TPersistentRecord &source)
{
    if (const auto *other = dynamic_cast<const TLittleWindowSettings *>(&source)) {
        Analog = other->Analog;
        Status = other->Status;
        Name = other->Name;
        ComList = other->ComList;
        return true;
    }
    return TPersistentRecord::Assign(source);
}

std::shared_ptr<TLittleWindowSettings> TLittleWindowSettings::Clone() const
{
    auto copy = std::make_shared<TLittleWindowSettings>();
    copy->Assign(*this);
    return copy;
}

} // namespace davro
