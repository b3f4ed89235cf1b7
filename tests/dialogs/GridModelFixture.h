#pragma once

// What the tests of the settings grid tables share: case texts in the
// user's number format, and a working copy of serial calipers with the
// value lists and a page's table over it.

#include "dialogs/SettingsGridModel.h"
#include "dialogs/SettingsValueLists.h"
#include "model/AppSettings.h"
#include "model/FloatSetting.h"

#include "LocalisedText.h"

#include <gtest/gtest.h>

#include <memory>

namespace davro::test {

class GridModelFixture : public ::testing::Test {
protected:
    static constexpr int kCaliperProductId = 5; // a serial caliper

    GridModelFixture() : m_lists(TSettingsValueLists::Create(TFloatSetting::GetDecJudge())) {}

    // A working copy with count devices of the caliper.
    static std::shared_ptr<TAppSettings> SettingsWithDevices(int count)
    {
        auto settings = std::make_shared<TAppSettings>();
        const ProductInfoPtr product = settings->ProductInfoList->GetProductInfo(kCaliperProductId);
        for (int i = 0; i < count; ++i)
            settings->CreateDeviceInfo(*product);
        return settings;
    }

    // The page's table over the working copy, filled.
    std::unique_ptr<TSettingsGridModel> MakeModel(const TGridPageDefinition &definition) const
    {
        auto model =
            std::make_unique<TSettingsGridModel>(m_settings, definition.Columns, m_lists,
                                                 TFloatSetting::GetUserFormat(), definition.NoDeviceTrace);
        model->Refill();
        return model;
    }

    TDeviceInfo &Device(int gridRow) const
    {
        return *m_settings->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }

    std::shared_ptr<TAppSettings> m_settings = SettingsWithDevices(2);
    TSettingsValueLists m_lists;
};

} // namespace davro::test
