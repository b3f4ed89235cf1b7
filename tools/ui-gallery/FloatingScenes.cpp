// The floating per-device windows, one-axis and two-axis, with every region
// shown and with the value display alone.

#include "Scene.h"
#include "SceneDevices.h"

#include "display/OutSideFrm.h"
#include "display/OutSideFrmAG45XY.h"
#include "display/StoredColor.h"
#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"

#include <memory>

namespace davro::gallery {

namespace {

// The window's size at its first show.
const QSize kWindowSize(660, 626);

constexpr int kDeviceIconColour = 0x000080FF;

// One switch drives all four flags, so a scene has either every region or none of them. The result
// converts to a pointer to const settings, so the window that receives it cannot change them
// through it.
std::shared_ptr<const TLittleWindowSettings> regions(bool all)
{
    auto settings = std::make_shared<TLittleWindowSettings>();
    settings->Analog = all;
    settings->Status = all;
    settings->Name = all;
    settings->ComList = all;
    return settings;
}

// Header, colours, tolerance and commands as the main window gives them.
void fill(TOutSideFrmBase &window, const TProductInfoList &catalogue, const ProductInfoPtr &product,
          const QString &name, double limit)
{
    // Without a product there is no id to look up, so the icon name stays empty and the header
    // still gets its colours, number and name.
    window.SetDeviceName(kDeviceIconColour, kDeviceIconColour,
                         product ? catalogue.GetSeriesIconName(product->ProductId) : QString(),
                         QStringLiteral("01"), name);
    window.SetTMeasureValueColor(LimeColor(), Qt::black, Qt::red);
    // The band lies evenly around 0.0: a limit of 0.05 is passed as 0.05 and -0.05.
    window.SetToleranceBar(true, 0.0, limit, -limit);
    window.SetToleranceBarColor(LimeColor(), Qt::red);
    // The command list is built from the product itself, so a catalogue without a match leaves
    // this step out and the rest of the window is still filled.
    if (product)
        window.UpdateCommandList(1, *product);
    window.SetRecordIcon(1);
    window.SetReceiveIcon(1);
}

// The region flags go in before the first show, so the window already has them when it is laid out
// at the scene's size. Values follow after the show.
std::unique_ptr<QWidget> oneAxisWindow(const QSize &size, bool allRegions)
{
    const TProductInfoList catalogue;
    const ProductInfoPtr product = firstProduct(catalogue, SeriesCaliper, false);
    auto window = std::make_unique<TOutSideFrm>(1);
    window->SetLittleWindowInfo(regions(allRegions));
    showAt(*window, size);
    fill(*window, catalogue, product, QStringLiteral("Caliper 1"), 0.05);
    window->SetReference(QStringLiteral("REF1"));
    window->SetModeDisp(1);
    window->SetHoldDisp(true);
    window->SetDirectionDisp(0);
    TMeasuredValueNormal value;
    // Lies above the limit of 0.05 passed to fill, so this scene has a reading outside its
    // tolerance, by 0.012.
    value.Value = QStringLiteral("0.0620");
    value.Units = QStringLiteral("mm");
    window->SetMeasureInfo(value, 0);
    // The bar gets the same text as the value display, which keeps the two in step.
    window->UpdateToleranceBar(value.Value);
    window->SetCommHist(QStringLiteral("HOLD"));
    return window;
}

// Same order as oneAxisWindow, with one text per axis. Here both readings, -0.25 and 0.40, lie
// inside the band of -0.5 to 0.5.
std::unique_ptr<QWidget> twoAxisWindow(const QSize &size, bool allRegions)
{
    const TProductInfoList catalogue;
    const ProductInfoPtr product = firstProduct(catalogue, SeriesLevel, true);
    auto window = std::make_unique<TOutSideFrmAG45XY>(1);
    window->SetLittleWindowInfo(regions(allRegions));
    showAt(*window, size);
    fill(*window, catalogue, product, QStringLiteral("Level"), 0.5);
    TMeasuredValueXY value;
    value.ValueX = QStringLiteral("-0.25");
    value.ValueY = QStringLiteral("0.40");
    value.Units = QStringLiteral("DEG");
    value.AxisX = QStringLiteral("X:");
    value.AxisY = QStringLiteral("Y:");
    value.Sbatval = QStringLiteral("3.0");
    value.Dbatval = QStringLiteral("CHK");
    // The two battery texts travel inside the value, so they must be set before this call.
    window->SetMeasureInfo(value, 2);
    window->UpdateToleranceBar(value.ValueX, value.ValueY);
    window->SetCommHist(QStringLiteral("ZERO"));
    return window;
}

} // namespace

// Each lambda binds the region switch, which gives all entries the build signature that takes only
// a size. Name and state together must differ between entries, because both go into the file name
// and a repeated pair would overwrite an earlier picture.
SceneTable floatingScenes()
{
    return {
        {QStringLiteral("floating-one-axis"), QStringLiteral("all-regions"), kWindowSize,
         [](const QSize &size) { return oneAxisWindow(size, true); }},
        {QStringLiteral("floating-one-axis"), QStringLiteral("value-only"), kWindowSize,
         [](const QSize &size) { return oneAxisWindow(size, false); }},
        {QStringLiteral("floating-two-axis"), QStringLiteral("all-regions"), kWindowSize,
         [](const QSize &size) { return twoAxisWindow(size, true); }},
        {QStringLiteral("floating-two-axis"), QStringLiteral("value-only"), kWindowSize,
         [](const QSize &size) { return twoAxisWindow(size, false); }},
    };
}

} // namespace davro::gallery
