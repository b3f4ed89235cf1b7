/*
 * Runs the add and delete steps on the settings object the caller hands in, asking the user
 * through a message box and two callbacks. An add passes the limit check, the product choice, the
 * creation and the optional help in that order, and the first step that fails ends it with its own
 * result. A delete reads the id and name back from the grid's text, so that text has to keep the
 * format ParseDeviceCell expects. The class holds no state; the two functions at the end wrap real
 * dialogs as callbacks.
 */
#include "dialogs/InstrumentRegistration.h"

#include "dialogs/ConnectHelp.h"
#include "dialogs/ProductSelectFrm.h"
#include "model/AppSettings.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QPointer>

namespace davro {

// Raising one of the two limits alone stops the build here.
static_assert(TInstrumentRegistration::kMaxDevices == kMaxDeviceId);

namespace {

void TraceNoDeviceAdded()
{
    DebugOutput(QStringLiteral("[DBG] AddDeviceButtonClick no Add DeviceInfo"));
}

// A device cell in brackets without them: the "[" in front and the first "]".
QString WithoutBrackets(QString cell)
{
    // Without a leading "[" the text stays as it is, even if it holds a "]". "[1 Caliper]" becomes
    // "1 Caliper".
    if (cell.startsWith(u'[')) {
        cell.remove(0, 1);
        const qsizetype close = cell.indexOf(u']');
        if (close >= 0)
            cell.remove(close, 1);
    }
    return cell;
}

} // namespace

TAddDeviceResult TInstrumentRegistration::AddDevice(TAppSettings &settings, TMsgBox &msgBox,
                                                    const TFunc_ShowProductSelectFrm &showProductSelection,
                                                    const TFunc_ShowConnectHelp &showConnectHelp)
{
    // Checked before the selection is shown, so the user does not choose a product that could not
    // be added.
    if (settings.Devices().size() >= static_cast<std::size_t>(kMaxDevices)) {
        DebugOutput(QStringLiteral("[DBG] AddDeviceButtonClick DeviceInfoList is max or over"));
        msgBox.Show(tr("Unable to register because the maximum number of registered measurement devices has "
                       "been reached."),
                    tr("Registration Error"), DlgError, BtnOK, BtnOK);
        return TAddDeviceResult::ListFull;
    }
    // Calling an empty std::function would throw, so a missing callback ends like a cancelled
    // selection.
    if (!showProductSelection) {
        DebugOutput(QStringLiteral("[DBG] AddDeviceButtonClick : no product selection"));
        return TAddDeviceResult::Cancelled;
    }
    const TProductChoice choice = showProductSelection();
    if (!choice.Accepted) {
        TraceNoDeviceAdded();
        return TAddDeviceResult::Cancelled;
    }
    if (!choice.Product) {
        TraceNoDeviceAdded();
        return TAddDeviceResult::NoProduct;
    }
    const TProductInfo &product = *choice.Product;
    DebugOutput(QStringLiteral("[DBG] select product id = %1 product name = %2")
                    .arg(QString::number(product.ProductId), product.Name));
    // The product was chosen but no device came of it; the caller gets the same result as for no
    // product.
    if (!settings.CreateDeviceInfo(product)) {
        TraceNoDeviceAdded();
        return TAddDeviceResult::NoProduct;
    }
    if (settings.ConnectHelp && showConnectHelp)
        showConnectHelp(product.Series, product.ComSetting.Method);
    return TAddDeviceResult::Added;
}

std::optional<TDeviceCellName> TInstrumentRegistration::ParseDeviceCell(const QString &deviceCell)
{
    const QString cell = WithoutBrackets(deviceCell);
    // Only the first blank separates, so "12 Caliper A" gives id 12 and name "Caliper A". A
    // leading blank leaves an empty id, which toInt refuses.
    const qsizetype blank = cell.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    bool isNumber = false;
    const int id = cell.left(blank).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return TDeviceCellName{id, cell.mid(blank + 1)};
}

bool TInstrumentRegistration::DeleteDevice(TAppSettings &settings, TMsgBox &msgBox,
                                           const TStringGridCell &cell, int rowCount,
                                           const QString &deviceCell)
{
    // Row 0 is the header: with a rowCount of 3, only rows 1 and 2 name devices.
    if (cell.Row < 1 || cell.Col < 0 || cell.Row > rowCount - 1 || settings.Devices().empty())
        return false;

    const QString shown = WithoutBrackets(deviceCell);
    if (msgBox.Show(tr("No. ") + shown + tr("Deleted？"), tr("Confirm Deletion"), DlgConfirmation,
                    BtnYes | BtnNo, BtnNo)
        != ResultYes)
        return false;

    const std::optional<TDeviceCellName> named = ParseDeviceCell(shown);
    const TDeviceInfoPtr device = named ? settings.GetDeviceInfo(named->Id) : nullptr;
    // The id alone is not enough: if it now belongs to a device with another name, nothing is
    // deleted.
    if (!device || device->Name != named->Name) {
        DebugOutput(QStringLiteral("[DBG] DeviceDeleteBtnClick : no device named ") + shown);
        return false;
    }
    settings.DeleteDeviceInfo(named->Id);
    return true;
}

TFunc_ShowProductSelectFrm ProductSelectionWith(TProductSelectFrm &dialog)
{
    // QPointer turns null when the dialog is destroyed, so a callback that outlives it reports a
    // choice not accepted.
    return [target = QPointer<TProductSelectFrm>(&dialog)] {
        TProductChoice choice;
        if (!target) {
            DebugOutput(QStringLiteral("[DBG] AddDeviceButtonClick : no product selection"));
            return choice;
        }
        choice.Accepted = target->exec() == QDialog::Accepted;
        if (choice.Accepted && !target->TryGetSelectProductInfo(choice.Product))
            choice.Product = nullptr;
        return choice;
    };
}

TFunc_ShowConnectHelp ConnectHelpWith(TConnectHelp &help)
{
    // Popup depends on SetProductInfo returning true for this series and method.
    return [target = QPointer<TConnectHelp>(&help)](int productSeries, int comType) {
        if (target && target->SetProductInfo(productSeries, comType))
            target->Popup();
    };
}

} // namespace davro
