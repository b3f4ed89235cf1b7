#pragma once

// Adding and deleting instruments in the settings dialog's working copy.
//
// Adding: with the list full (99 devices) only the registration error is
// shown. Otherwise the product selection is shown; a product chosen there
// becomes a new device, and when the connection help is switched on it is
// offered the product's series and connection method (it shows itself,
// without blocking, for ANT and Bluetooth LE products).
//
// Deleting: the device a grid row names ("id name") is removed after the
// user confirmed it, and only when a device with exactly that id and name
// is still in the list.
//
// The dialogs are reached through callbacks; ProductSelectionWith and
// ConnectHelpWith make them from the program's dialogs.

#include "dialogs/StringGridInfo.h"
#include "model/ProductInfo.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace davro {

class TAppSettings;
class TConnectHelp;
class TMsgBox;
class TProductSelectFrm;

// What the product selection gave.
struct TProductChoice {
    bool Accepted = false;  // it closed with OK
    ProductInfoPtr Product; // the product chosen; nullptr for none
};

// Shows the product selection modally.
using TFunc_ShowProductSelectFrm = std::function<TProductChoice()>;
// Offers the connection help a new device's product series and connection
// method (TCommMethodEnum).
using TFunc_ShowConnectHelp = std::function<void(int productSeries, int comType)>;

enum class TAddDeviceResult {
    ListFull,  // the registration error was shown
    Cancelled, // the product selection was cancelled
    NoProduct, // it closed with OK but without a product
    Added,
};

// The id and name a device cell names.
struct TDeviceCellName {
    int Id = 0;
    QString Name;
};

class TInstrumentRegistration {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr int kMaxDevices = 99;

    // AddDeviceButtonClick. The grids are to be refilled after every result
    // but ListFull and Cancelled.
    static TAddDeviceResult AddDevice(TAppSettings &settings, TMsgBox &msgBox,
                                      const TFunc_ShowProductSelectFrm &showProductSelection,
                                      const TFunc_ShowConnectHelp &showConnectHelp);

    // DeviceDeleteBtnClick for the remembered cell of the instrument grid
    // and the text of that row's device cell; rowCount counts the header
    // row. True when a device was removed.
    static bool DeleteDevice(TAppSettings &settings, TMsgBox &msgBox, const TStringGridCell &cell,
                             int rowCount, const QString &deviceCell);

    // The id before the first blank and the name after it; a cell in
    // brackets ("[1 Caliper]") loses them first. Nothing without a blank
    // or an id.
    static std::optional<TDeviceCellName> ParseDeviceCell(const QString &deviceCell);
};

// The product selection through the program's dialog: shown modally, the
// product read from it on OK.
TFunc_ShowProductSelectFrm ProductSelectionWith(TProductSelectFrm &dialog);
// The connection help through the program's wizard: shown without blocking,
// over the dialog now modal, when it has a walk for the product.
TFunc_ShowConnectHelp ConnectHelpWith(TConnectHelp &help);

} // namespace davro
