#pragma once

// The main window's logic over a real application manager: fake links that
// keep what they were sent, hand-driven tick sources, a prompt with scripted
// answers, a fixed clock and recording views. The manager posts its notices
// to a host object that hands them to the presenter, as the window does.

#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "MainWindowFakes.h"
#include "ManualTickSource.h"
#include "RecordingMsgBox.h"
#include "engine/CommandClass.h"
#include "manager/AppManager.h"
#include "model/AppSettings.h"
#include "window/MainWindowPresenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace davro::test {

// Catalogue products (product id: type, series, link).
inline constexpr int kIndicator = 19;   // 3, indicator, serial, sends on request
inline constexpr int kLevelAdapter = 8; // 9, level, serial adapter, sends by itself, reports its battery
inline constexpr int kLevel = 12;       // 13, level, serial, sends by itself
inline constexpr int kAngleMeterXY = 9; // 10, two-axis angle meter, serial, degrees
inline constexpr int kAntCaliper = 25;  // 19, caliper, ANT, sends on request
inline constexpr int kSelfSendingCaliper = 39; // 31, caliper, serial, sends by itself

// Hands the manager's posted notices to the presenter.
class NoticeHost final : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (Presenter && Presenter->ManagerNotice(*event))
            return true;
        return QObject::event(event);
    }
    TMainWindowPresenter *Presenter = nullptr;
};

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(const QLocale &userLocale = QLocale::system()) { MakeManager(userLocale); }
    ~MainWindowTest() override
    {
        Host.Presenter = nullptr;
        Presenter.reset();
        Manager.reset();
    }

    void MakeManager(const QLocale &userLocale)
    {
        Host.Presenter = nullptr;
        Presenter.reset();
        Manager.reset();
        TAppManagerEnvironment environment;
        auto serial = std::make_unique<FakeSerial>();
        auto ant = std::make_unique<FakeAnt>();
        Serial = serial.get();
        Ant = ant.get();
        environment.Transports = {std::move(serial), std::move(ant), std::make_unique<FakeBle>()};
        environment.TickSourceFactory = [](const TTimerKind &kind, TTimerEvent event) {
            return std::make_unique<ManualTickSource>(kind, std::move(event));
        };
        environment.SettingFolder = Folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = Folder.filePath(QStringLiteral("output"));
        environment.UserLocale = userLocale;
        environment.Clock = [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); };
        environment.KeystrokeSession = Desktop.Opener();
        QDir().mkpath(environment.OutputFolder);
        Manager = std::make_unique<TAppManager>(&Host, Folder.filePath(QStringLiteral("tmp")), Prompt,
                                                std::move(environment));
        Presenter = std::make_unique<TMainWindowPresenter>(*Manager, Prompt, Views, userLocale);
        Host.Presenter = Presenter.get();
    }

    // Registers a device of the product, set up as the case says, through
    // the settings dialog's road (the views hear nothing of it). Values are
    // shown to 0.01 unless the case says otherwise.
    int AddDevice(int productId, const std::function<void(TDeviceInfo &)> &setUp = {})
    {
        const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
        const TDeviceInfoPtr device =
            edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(productId));
        device->Measurement->Device->Digits = Reso0_01;
        if (setUp)
            setUp(*device);
        Manager->SetAppSettings(nullptr, edited);
        return device->DeviceId;
    }

    TDeviceInfo &Device(int deviceId) { return *Manager->RequestAppSettingsDeviceInfo(deviceId); }

    TTransport &LinkOf(int deviceId)
    {
        if (Manager->RequestAppSettingsProductInfo(deviceId)->ComSetting.Method == CommAnt)
            return *Ant;
        return *Serial;
    }

    // The device present, opened and answering.
    void Open(int deviceId)
    {
        TTransport &link = LinkOf(deviceId);
        link.NoticeConnect(deviceId);
        ASSERT_EQ(Manager->RequestOpenPort(deviceId), 1);
        if (Manager->GetCnnectStatePort(deviceId) != ConnectOpen)
            link.NoticeState(deviceId, ConnectOpen);
        ASSERT_EQ(Manager->GetCnnectStatePort(deviceId), ConnectOpen);
    }

    // Hands the posted notices to the presenter.
    void Deliver() { QCoreApplication::sendPostedEvents(&Host, 0); }
    // Drops the posted notices unhandled.
    void DropNotices() { QCoreApplication::removePostedEvents(&Host); }
    static void FinishQueuedCalls() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    static bool WaitUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // Lets ms milliseconds pass with the event loop running.
    static void Wait(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // The UI tick, n times.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Presenter->TimerEvent(10);
    }

    static TMeasurementInfo OneAxis(int deviceId, const QString &value,
                                    const QString &units = QStringLiteral("mm"))
    {
        auto reading = std::make_shared<TMeasuredValueNormal>();
        reading->Value = value;
        reading->Units = units;
        return {deviceId, reading};
    }
    static TMeasurementInfo TwoAxis(int deviceId, const QString &x, const QString &y,
                                    const QString &units = QStringLiteral("DEG"))
    {
        auto reading = std::make_shared<TMeasuredValueXY>();
        reading->ValueX = x;
        reading->ValueY = y;
        reading->Units = units;
        return {deviceId, reading};
    }

    // The device's stored value as the engine would store it; the notices
    // it posts are dropped.
    void Store(const TMeasurementInfo &info)
    {
        Manager->RequestSetMeasuredValue(info.DeviceId, TCmdMeasurementInfo{info.MeasuredValue, 0});
        DropNotices();
    }

    QTemporaryDir Folder;
    RecordingMsgBox Prompt;
    FakeDesktop Desktop;
    NoticeHost Host;
    FakeSerial *Serial = nullptr;
    FakeAnt *Ant = nullptr;

    ViewLog Log;
    FakePages Pages{Log};
    FakeHeader Header{Log};
    FakeOneAxisValue OneAxisValue{Log};
    FakeToleranceBar ToleranceBar{Log};
    FakeToleranceInput ToleranceInput{Log, "input"};
    FakeTwoAxisValue TwoAxisValue{Log};
    FakeToleranceXYBar ToleranceXYBar{Log};
    FakeToleranceInput ToleranceXYInput{Log, "xyinput"};
    FakeCommandStrip CommandStrip{Log};
    FakeDeviceList DeviceList{Log};
    FakeListDisplay ListDisplay{Log};
    FakeFloatingWindows FloatingWindows{Log};
    FakeSounds Sounds{Log};
    FakeVoice Voice;
    TMainWindowViews Views{Pages,        Header,          OneAxisValue,     ToleranceBar, ToleranceInput,
                           TwoAxisValue, ToleranceXYBar,  ToleranceXYInput, CommandStrip, DeviceList,
                           ListDisplay,  FloatingWindows, Sounds,           &Voice};

    std::unique_ptr<TAppManager> Manager;
    std::unique_ptr<TMainWindowPresenter> Presenter;
};

} // namespace davro::test
