// The device list panel: empty, and with devices of several series in
// their connection states.

#include "Scene.h"
#include "SceneDevices.h"

#include "display/CommunicationListFrame.h"

#include <QStringList>

#include <cstddef>
#include <memory>

namespace davro::gallery {

namespace {

// The side panel's opened width and the height the main window leaves it.
const QSize kPanelSize(360, 700);

// Covers the states open, present, absent and error, with two open devices. Colours keep red in
// the lowest byte, so 0x00C08000 is red 00, green 80, blue C0, a blue.
const std::vector<SceneDevice> kDevices = {
    {SeriesCaliper, false, "Caliper 1", 0x000080FF, ConnectOpen},
    {SeriesCaliper, false, "Caliper 2", 0x00C08000, ConnectPresent},
    {SeriesMicrometer, false, "Micrometer", 0x000035C1, ConnectAbsent},
    {SeriesIndicator, false, "Indicator", 0x00808000, ConnectError},
    {SeriesLevel, true, "Level", 0x00008000, ConnectOpen},
};

// Makes the frame and its callbacks. The callbacks hold the shared pointers by value, so catalogue
// and products live as long as the frame, long after the builder has returned.
std::unique_ptr<TCommunicationListFrme>
panel(const std::shared_ptr<const TProductInfoList> &catalogue,
      const std::shared_ptr<const std::map<int, ProductInfoPtr>> &products)
{
    auto frame = std::make_unique<TCommunicationListFrme>();
    frame->RequestProductInfo = [products](int deviceId) {
        // Looked up with find because the map is const and an id may be missing; such an id gives
        // an empty product pointer.
        const auto found = products->find(deviceId);
        return found == products->end() ? ProductInfoPtr() : found->second;
    };
    frame->RequestSeriesIcon = [catalogue, products](int deviceId) {
        const auto found = products->find(deviceId);
        // Guards against two cases, an id not in the map and an id whose product is empty, before
        // the product is dereferenced.
        return found == products->end() || !found->second
                   ? QString()
                   : catalogue->GetSeriesIconName(found->second->ProductId);
    };
    frame->SetBatchRecordMethods(
        {QStringLiteral("Excel"), QStringLiteral("CSV"), QStringLiteral("Keyboard")});
    return frame;
}

std::unique_ptr<QWidget> emptyList(const QSize &size)
{
    // The callbacks get an empty product map, so any id they are asked for takes the not-found
    // path.
    auto frame = panel(std::make_shared<const TProductInfoList>(),
                       std::make_shared<const std::map<int, ProductInfoPtr>>());
    frame->CollapsedNoDevice();
    showAt(*frame, size);
    return frame;
}

std::unique_ptr<QWidget> listWithDevices(const QSize &size)
{
    const auto catalogue = std::make_shared<const TProductInfoList>();
    const RegisteredDevices registered = registerDevices(*catalogue, kDevices);
    // The product map is copied into a shared one, because registered ends with this function
    // while the frame's callbacks go on using the products.
    auto frame = panel(catalogue, std::make_shared<const std::map<int, ProductInfoPtr>>(registered.products));
    for (const TDeviceInfoPtr &device : registered.devices)
        frame->AddCommList(*device);
    // Comes after the devices are added, so that it acts on the filled list; in emptyList it meets
    // a list without any.
    frame->CollapsedNoDevice();
    showAt(*frame, size);
    // The open devices are connected, so that their button reads "Disconn".
    frame->RequestConnectDevice = [](int) { return 1; };
    // devices and connectStates run in parallel: index i means the same device in both.
    for (std::size_t i = 0; i < registered.devices.size(); ++i) {
        const int deviceId = registered.devices[i]->DeviceId;
        if (registered.connectStates[i] == ConnectOpen)
            frame->ConnectDeviceByID(deviceId);
        // Runs after ConnectDeviceByID, so the state from the table has the last word on the
        // image, for open devices too.
        frame->ChangeConnectImage(deviceId, registered.connectStates[i]);
    }
    // The answer was needed for the loop alone; the finished panel is left without a connect
    // callback.
    frame->RequestConnectDevice = nullptr;
    frame->SetActivePanel(1);
    frame->SetBatchRecordMethod(1);
    return frame;
}

} // namespace

SceneTable deviceListScenes()
{
    return {
        {QStringLiteral("device-list"), QStringLiteral("empty"), kPanelSize, emptyList},
        {QStringLiteral("device-list"), QStringLiteral("devices"), kPanelSize, listWithDevices},
    };
}

} // namespace davro::gallery
