// The command-button strip and the operation header, for a caliper and for
// a two-axis level of the catalogue.

#include "Scene.h"

#include "display/CommandListFrme.h"
#include "display/MeasureOperationFrme.h"
#include "display/StoredColor.h"
#include "model/ProductInfo.h"

#include <QApplication>
#include <QPalette>

#include <cstdint>
#include <functional>
#include <memory>

namespace davro::gallery {

namespace {

// The strips share one height; the wide size goes to the scene that shows all the buttons
// together.
const QSize kStripSize(640, 80);
const QSize kWideStripSize(1400, 80);
const QSize kHeaderSize(640, 70);

// A device's icon colour as the settings store it: orange.
constexpr std::int32_t kDeviceIconColour = 0x000080FF;

// The series alone does not decide: a caliper with a two-axis product type is passed over, so the
// caliper scenes show a one-axis product.
bool isCaliper(const TProductInfo &product)
{
    return product.Series == SeriesCaliper && !IsTwoAxisProductType(product.ProductType);
}

// The counterpart for levels: here the two-axis type is required, and a one-axis level is passed
// over.
bool isTwoAxisLevel(const TProductInfo &product)
{
    return product.Series == SeriesLevel && IsTwoAxisProductType(product.ProductType);
}

// The first product of the catalogue, built in the current language, that
// passes the test; nullptr when none does.
ProductInfoPtr firstProduct(const TProductInfoList &catalogue,
                            const std::function<bool(const TProductInfo &)> &test)
{
    // Catalogue order decides between several matches, and empty entries are skipped before the
    // test could dereference them.
    for (const ProductInfoPtr &product : catalogue.ComList) {
        if (product && test(*product))
            return product;
    }
    return nullptr;
}

// Builds a fresh catalogue per call, so the product texts follow the language in force when the
// scene is built. If no product passes the test, the strip is shown as it was constructed.
std::unique_ptr<QWidget> strip(const QSize &size, const std::function<bool(const TProductInfo &)> &test)
{
    auto frame = std::make_unique<TCommandListFrme>();
    const TProductInfoList catalogue;
    if (const ProductInfoPtr product = firstProduct(catalogue, test))
        frame->UpdateCommandList(1, *product);
    showAt(*frame, size);
    return frame;
}

// Every button the strip knows, as no single product offers them.
std::unique_ptr<QWidget> stripWithEveryButton(const QSize &size)
{
    auto frame = std::make_unique<TCommandListFrme>();
    // A product made up for this scene: everything but the command list keeps its default, since
    // the buttons are what the scene is about.
    TProductInfo every;
    every.CmdListPain = std::make_shared<const TCommandListPainInfo>(
        true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true);
    frame->UpdateCommandList(1, every);
    showAt(*frame, size);
    return frame;
}

std::unique_ptr<QWidget> emptyStrip(const QSize &size)
{
    auto frame = std::make_unique<TCommandListFrme>();
    // Clears explicitly, so that the scene shows the strip's cleared state and not merely the
    // state after construction.
    frame->ClearCommandButtons();
    showAt(*frame, size);
    return frame;
}

// The header as the main window fills it for a device of the catalogue.
std::unique_ptr<TMeasureOperationFrme> header(const QSize &size,
                                              const std::function<bool(const TProductInfo &)> &test)
{
    // The frame is shown before it is filled, the other way round from the strips. The concrete
    // type is returned so that headerSwitchesOn and headerEditingName can go on working its
    // controls.
    auto frame = std::make_unique<TMeasureOperationFrme>();
    showAt(*frame, size);
    const TProductInfoList catalogue;
    const ProductInfoPtr product = firstProduct(catalogue, test);
    // The stored value keeps red in the lowest byte: 0x000080FF is red FF, green 80, blue 00,
    // hence orange.
    const QColor icon = ColorFromStored(kDeviceIconColour);
    frame->SetMeasurePanelColor(icon);
    frame->SetMeasureNumColor(icon);
    frame->SetMeasureNum(QStringLiteral("01"));
    // Without a matching product the header still appears, with a fixed name and no series icon.
    frame->SetMeasureName(product ? product->Name : QStringLiteral("Caliper"));
    frame->SetDevicePingImage(product ? catalogue.GetSeriesIconName(product->ProductId) : QString());
    frame->EnableEditName();
    return frame;
}

std::unique_ptr<QWidget> headerSwitchesOn(const QSize &size)
{
    // Starts from the filled caliper header, then turns one switch through its click handler and
    // sets the other's style directly.
    auto frame = header(size, isCaliper);
    frame->RealTimeIconClick();
    frame->SetOutSideFrmBtnStyle(true);
    return frame;
}

std::unique_ptr<QWidget> headerEditingName(const QSize &size)
{
    auto frame = header(size, isCaliper);
    // Relies on header() having called EnableEditName before this click on the name.
    frame->MeasureNameClick();
    return frame;
}

// The header after the last device is gone: button-face tile, no texts.
std::unique_ptr<QWidget> headerWithoutDevice(const QSize &size)
{
    // Does not go through header(), which would fill in a product. It sets the same properties to
    // their empty counterparts instead, so a property added to header() probably needs its
    // counterpart here too.
    auto frame = std::make_unique<TMeasureOperationFrme>();
    showAt(*frame, size);
    // Taken from the application palette when the scene is built, so the tile follows whatever
    // style is active then.
    frame->SetMeasurePanelColor(QApplication::palette().color(QPalette::Button));
    frame->SetMeasureNumColor(QApplication::palette().color(QPalette::WindowText));
    frame->SetMeasureNum(QString());
    frame->SetMeasureName(QString());
    frame->SetDevicePingImage(QString());
    frame->SetOutSideFrmBtnStyle(false);
    frame->DisableEditName();
    return frame;
}

} // namespace

SceneTable commandScenes()
{
    // The table stores builders, not widgets: no frame exists until a scene's function is called
    // with a size. The strip scenes pass false as their fifth value, while the header scenes leave
    // it at its default.
    SceneTable scenes;
    scenes.push_back({QStringLiteral("command-strip"), QStringLiteral("caliper"), kStripSize,
                      [](const QSize &size) { return strip(size, isCaliper); }, false});
    scenes.push_back({QStringLiteral("command-strip"), QStringLiteral("two-axis-level"), kStripSize,
                      [](const QSize &size) { return strip(size, isTwoAxisLevel); }, false});
    scenes.push_back({QStringLiteral("command-strip"), QStringLiteral("every-button"), kWideStripSize,
                      stripWithEveryButton, false});
    // Made as a named object because oneColour is set by name after construction. The mark tells
    // that the picture is meant to be a single colour, as an empty strip has nothing else to show.
    Scene empty{QStringLiteral("command-strip"), QStringLiteral("empty"), kStripSize, emptyStrip, false};
    empty.oneColour = true;
    scenes.push_back(std::move(empty));
    // The return type is spelled out so that the derived pointer from header() is converted to a
    // QWidget pointer inside the lambda.
    scenes.push_back({QStringLiteral("operation-header"), QStringLiteral("caliper"), kHeaderSize,
                      [](const QSize &size) -> std::unique_ptr<QWidget> { return header(size, isCaliper); }});
    scenes.push_back(
        {QStringLiteral("operation-header"), QStringLiteral("two-axis-level"), kHeaderSize,
         [](const QSize &size) -> std::unique_ptr<QWidget> { return header(size, isTwoAxisLevel); }});
    scenes.push_back(
        {QStringLiteral("operation-header"), QStringLiteral("switches-on"), kHeaderSize, headerSwitchesOn});
    scenes.push_back(
        {QStringLiteral("operation-header"), QStringLiteral("editing-name"), kHeaderSize, headerEditingName});
    scenes.push_back(
        {QStringLiteral("operation-header"), QStringLiteral("no-device"), kHeaderSize, headerWithoutDevice});
    return scenes;
}

} // namespace davro::gallery
