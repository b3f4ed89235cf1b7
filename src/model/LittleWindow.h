#pragma once

#include "model/DeviceCommon.h"

#include <memory>

namespace davro {

// What the floating per-device windows show; held once by the application
// settings.
class TLittleWindowSettings : public TPersistentRecord {
public:
    // Copies the four flags from another instance; other sources are refused.
    bool Assign(const TPersistentRecord &source) override;
    std::shared_ptr<TLittleWindowSettings> Clone() const;

    bool Analog = true;  // tolerance bar
    bool Status = true;
    bool Name = true;
    bool ComList = true; // command buttons
};

} // namespace davro
