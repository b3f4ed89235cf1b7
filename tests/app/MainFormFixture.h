#pragma once

// The main window over a real application manager without a screen: fake
// links that keep what they were sent, hand-driven tick sources, a prompt
// with scripted answers and a settings dialog run by the test. The window's
// executable folder is a temporary folder, so that its data folder, the
// settings file and the CSV files land there.

#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "RecordingMsgBox.h"
#include "app/MainForm.h"
#include "app/StartUp.h"
#include "dialogs/SettingFrm.h"
#include "display/CommunicationListFrame.h"
#include "display/DisplayFonts.h"
#include "display/ValueImage.h"
#include "engine/CommandClass.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "window/MainWindowPresenter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace davro::test {

// Catalogue products (product id: type, series, link).
inline constexpr int kIndicator = 19;          // indicator, serial, sends on request
inline constexpr int kSelfSendingCaliper = 39; // caliper, serial, sends by itself

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    void TearDown() override { Form.reset(); }

    QString ExeFolder() const { return Folder.path(); }
    QString SettingFile() const
    {
        return QDir(SettingFolderOf(ExeFolder())).filePath(QStringLiteral("Setting.json"));
    }

    // Makes the window; ShowSettingFrm runs the settings dialog in place of
    // the modal run: it may edit the dialog's copy and gives the result.
    void MakeForm(int interfaceLanguage = LanguageEN)
    {
        TMainFormEnvironment environment;
        environment.ExeFolder = ExeFolder();
        auto serial = std::make_unique<FakeSerial>();
        auto ant = std::make_unique<FakeAnt>();
        Serial = serial.get();
        Ant = ant.get();
        environment.Manager.Transports = {std::move(serial), std::move(ant), std::make_unique<FakeBle>()};
        environment.Manager.TickSourceFactory = [](const TTimerKind &kind, TTimerEvent event) {
            return std::make_unique<ManualTickSource>(kind, std::move(event));
        };
        environment.Manager.KeystrokeSession = Desktop.Opener();
        environment.UiTickSourceFactory = environment.Manager.TickSourceFactory;
        environment.TempFolder = Folder.filePath(QStringLiteral("tmp"));
        auto prompt = std::make_unique<RecordingMsgBox>();
        Prompt = prompt.get();
        environment.MsgBox = std::move(prompt);
        environment.VoiceReadOut = false;
        environment.UpdateOffer = false;
        environment.InterfaceLanguage = interfaceLanguage;
        // The dialog is shown without a modal loop of its own; the case
        // edits it and presses OK or Cancel (Cancel when it says nothing).
        environment.ShowSettingFrm = [this](TSettingFrm &dialog) {
            ++SettingDialogRuns;
            SettingDialogShownOverVisibleWindow = Form && Form->isVisible();
            dialog.show();
            if (SettingDialog)
                SettingDialog(dialog);
            if (dialog.isVisible())
                dialog.CancelButton().click();
            return dialog.result();
        };
        Form = std::make_unique<TForm1>(std::move(environment));
    }

    TAppManager &Manager() const { return Form->AppMng(); }
    TMainWindowPresenter &Presenter() const { return Form->Presenter(); }

    // Shows the window and lets the deferred first-show work run.
    void Show()
    {
        Form->show();
        QCoreApplication::sendPostedEvents(Form.get(), 0);
        Settle();
    }

    // Lets the layouts follow what changed.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    // Registers a device of the product through the way the settings dialog
    // hands edited settings back.
    int AddDevice(int productId, const std::function<void(TDeviceInfo &)> &setUp = {})
    {
        const std::shared_ptr<TAppSettings> edited = Manager().AppSettingsClone();
        const TDeviceInfoPtr device =
            edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(productId));
        device->Measurement->Device->Digits = Reso0_01;
        if (setUp)
            setUp(*device);
        Form->UpdateAppSettings(edited);
        return device->DeviceId;
    }

    // The device present and connected through the device list panel.
    void Connect(int deviceId)
    {
        Serial->NoticeConnect(deviceId);
        QCoreApplication::sendPostedEvents(Form.get(), 0);
        Form->CommunicationListFrme().ConnectDeviceByID(deviceId);
        if (Manager().GetCnnectStatePort(deviceId) != ConnectOpen)
            Serial->NoticeState(deviceId, ConnectOpen);
        QCoreApplication::sendPostedEvents(Form.get(), 0);
    }

    // A reading stored by the engine; its notices reach the window.
    void Receive(int deviceId, const QString &value, const QString &units = QStringLiteral("mm"))
    {
        auto reading = std::make_shared<TMeasuredValueNormal>();
        reading->Value = value;
        reading->Units = units;
        Manager().RequestSetMeasuredValue(deviceId, TCmdMeasurementInfo{reading, 0});
        QCoreApplication::sendPostedEvents(Form.get(), 0);
    }

    // The texts the value images of a frame draw.
    static QStringList DrawnTexts(const QWidget &frame)
    {
        QStringList texts;
        for (const TValueImage *image : frame.findChildren<TValueImage *>())
            texts << image->Drawing().Text;
        return texts;
    }

    QTemporaryDir Folder;
    FakeDesktop Desktop;
    FakeSerial *Serial = nullptr;
    FakeAnt *Ant = nullptr;
    RecordingMsgBox *Prompt = nullptr; // owned by the window
    std::function<void(TSettingFrm &)> SettingDialog;
    int SettingDialogRuns = 0;
    bool SettingDialogShownOverVisibleWindow = false;
    std::unique_ptr<TForm1> Form;
};

} // namespace davro::test
