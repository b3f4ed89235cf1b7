/*
 * Gives a settings clone its own copies of the objects it still holds in common with the live
 * settings.
 */
#include "dialogs/SettingsWorkingCopy.h"

#include "model/AppSettings.h"

#include <memory>

namespace davro {

namespace {

// A missing list gives an empty one, not null. Null blocks are left out and later ones move up: of
// three entries with the second null, the third lands at index 1.
std::shared_ptr<TMultipleSettingsList> CopyBlocks(const std::shared_ptr<TMultipleSettingsList> &blocks)
{
    auto copy = std::make_shared<TMultipleSettingsList>();
    if (!blocks)
        return copy;
    copy->reserve(blocks->size());
    for (const std::shared_ptr<TMultipleSettings> &block : *blocks) {
        if (!block)
            continue;
        auto own = block->Clone();
        // Both positions are made anew from the source block, with (1, 1) for a missing one, so
        // each copied block has both and shares neither.
        own->CellRangeStart =
            std::make_shared<TVector>(block->CellRangeStart ? *block->CellRangeStart : TVector(1, 1));
        own->CellRangeEnd =
            std::make_shared<TVector>(block->CellRangeEnd ? *block->CellRangeEnd : TVector(1, 1));
        copy->push_back(std::move(own));
    }
    return copy;
}

} // namespace

void DetachFromLive(TAppSettings &copy)
{
    if (copy.ProxyAppSetting) {
        // Keeps the old record alive past the assignment below, so that the comparison with lock()
        // can still recognise it.
        const ProxyAppSettingsPtr shared = copy.ProxyAppSetting;
        copy.ProxyAppSetting = shared->Clone();
        // A password kept undeciphered belongs to the record that now stands
        // in the shared one's place.
        if (copy.UndecipheredAuthPass.Record.lock() == shared)
            copy.UndecipheredAuthPass.Record = copy.ProxyAppSetting;
    }
    for (const TDeviceInfoPtr &device : copy.Devices()) {
        // The OutPut and Excel objects must already be the copy's own: the new list is hung into
        // them, and through a shared object it would reach the live settings.
        if (device->OutPut && device->OutPut->Excel)
            device->OutPut->Excel->MultipleInfo = CopyBlocks(device->OutPut->Excel->MultipleInfo);
    }
}

} // namespace davro
