// The list display: one row per registered device, one-axis and two-axis,
// with values, tolerance bars and command strips.

#include "Scene.h"
#include "SceneDevices.h"

#include "display/ListMeasureFrme.h"
#include "display/StoredColor.h"
#include "model/MeasuredValue.h"

#include <memory>

namespace davro::gallery {

namespace {

// The main window's measurement area beside the opened side panel.
const QSize kListSize(656, 700);

// The order matters: listWithReadings pairs these entries by position with kReadings, so a device
// added here needs its reading at the same place there.
const std::vector<SceneDevice> kDevices = {
    {SeriesCaliper, false, "Caliper 1", 0x000080FF, ConnectOpen},
    {SeriesMicrometer, false, "Micrometer", 0x000035C1, ConnectOpen},
    {SeriesLevel, true, "Level", 0x00008000, ConnectOpen},
};

// What each device of the scene shows: the reading and its tolerance.
struct RowReading {
    // A null value marks the row as two-axis, and x and y are then read instead.
    const char *value; // one-axis rows
    const char *x;     // two-axis rows
    const char *y;
    const char *units;
};

// The first row is inside its band of 0.05 and the second, at 0.0620, above it. In the third, X at
// -0.60 is below -0.5 while Y at 0.20 is inside.
const RowReading kReadings[] = {
    {"0.0300", nullptr, nullptr, "mm"},
    {"0.0620", nullptr, nullptr, "mm"},
    {nullptr, "-0.60", "0.20", "DEG"},
};

// The frame asks for product data through callbacks that may run long after this function returns.
// They therefore share ownership of the catalogue and of a copy of the map, rather than referring
// to the caller's objects.
std::unique_ptr<TListMeasureFrme> listFrame(const std::shared_ptr<const TProductInfoList> &catalogue,
                                            const std::map<int, ProductInfoPtr> &byId)
{
    auto frame = std::make_unique<TListMeasureFrme>();
    const auto products = std::make_shared<const std::map<int, ProductInfoPtr>>(byId);
    frame->RequestProductInfo = [products](int deviceId) {
        const auto found = products->find(deviceId);
        // An unknown device id gives a null product instead of an exception.
        return found == products->end() ? ProductInfoPtr() : found->second;
    };
    frame->RequestSeriesIcon = [catalogue, products](int deviceId) {
        const auto found = products->find(deviceId);
        // A device may be unknown or be listed with a null product; both give an empty icon name.
        return found == products->end() || !found->second
                   ? QString()
                   : catalogue->GetSeriesIconName(found->second->ProductId);
    };
    return frame;
}

// Both callbacks are set here too, over an empty map, so any lookup would end in a null product or
// an empty name.
std::unique_ptr<QWidget> emptyList(const QSize &size)
{
    auto frame = listFrame(std::make_shared<const TProductInfoList>(), {});
    showAt(*frame, size);
    return frame;
}

// Adds all rows first and then fills them by device id, so each id is in the list before a setter
// addresses it.
std::unique_ptr<QWidget> listWithReadings(const QSize &size)
{
    const auto catalogue = std::make_shared<const TProductInfoList>();
    const RegisteredDevices registered = registerDevices(*catalogue, kDevices);
    auto frame = listFrame(catalogue, registered.products);
    showAt(*frame, size);
    // Every AddList call gets the final number of rows, not a running count.
    const int count = static_cast<int>(registered.devices.size());
    for (const TDeviceInfoPtr &device : registered.devices) {
        // The axis count comes from the product here but from the reading in the loop below, so
        // the two tables must agree row by row. at throws if a device has no entry in the map.
        const bool twoAxis = IsTwoAxisProductType(registered.products.at(device->DeviceId)->ProductType);
        frame->AddList(*device, twoAxis, count);
    }
    // Stops at the shorter of the two lists, so devices beyond the readings keep their row but get
    // no values.
    for (int i = 0; i < count && i < static_cast<int>(std::size(kReadings)); ++i) {
        const int id = registered.devices[static_cast<std::size_t>(i)]->DeviceId;
        const RowReading &reading = kReadings[i];
        const bool twoAxis = reading.value == nullptr;
        frame->SetColor(id, LimeColor(), Qt::black, Qt::red);
        // Two-axis rows use a band of 0.5 either side of 0.0, one-axis rows 0.05. The axis flag
        // goes along with each call and must match the way the row was added.
        frame->SetToleranceBar(id, true, 0.0, twoAxis ? 0.5 : 0.05, twoAxis ? -0.5 : -0.05, twoAxis);
        frame->SetToleranceBarColor(id, LimeColor(), Qt::red, twoAxis);
        frame->SetRecordIcon(id, 1, twoAxis);
        frame->SetReceiveIcon(id, 1, twoAxis);
        if (twoAxis) {
            TMeasuredValueXY value;
            value.ValueX = QString::fromLatin1(reading.x);
            value.ValueY = QString::fromLatin1(reading.y);
            value.Units = QString::fromLatin1(reading.units);
            value.AxisX = QStringLiteral("X:");
            value.AxisY = QStringLiteral("Y:");
            frame->SetMeasureInfo(id, value, true);
            // Takes the same value object as the display, so text and bar show one reading.
            frame->UpdateToleranceBar(id, value, true);
        } else {
            TMeasuredValueNormal value;
            value.Value = QString::fromLatin1(reading.value);
            value.Units = QString::fromLatin1(reading.units);
            frame->SetMeasureInfo(id, value, false);
            frame->UpdateToleranceBar(id, value, false);
            // Only one-axis rows get a file number and a record number.
            frame->SetRecordFileNum(id, 2, false);
            frame->SetRecordNum(id, 37, false);
        }
    }
    return frame;
}

} // namespace

// The builders already have the signature a scene needs, so they are entered directly, without a
// lambda.
SceneTable listScenes()
{
    return {
        {QStringLiteral("list-display"), QStringLiteral("empty"), kListSize, emptyList},
        {QStringLiteral("list-display"), QStringLiteral("readings"), kListSize, listWithReadings},
    };
}

} // namespace davro::gallery
