#pragma once

// The main window's logic over a real manager, as MainWindowFixture.h sets
// it up, with what the command tests need besides: the tick sources of the
// manager's parts kept while they live (so that a test drives the state
// monitor or the record timer), a clock the test sets for the manager and
// the new-file names, the Bluetooth LE link kept, and the commands each
// device was sent.

#include "MainWindowFixture.h"

#include "engine/MeasurementClass.h"
#include "engine/StateManagerClass.h"
#include "manager/RecordClass.h"
#include "model/Command.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace davro::test {

// The hand-driven tick sources made through Factory(), by kind, while they live.
class KeptTickSources {
public:
    TTickSourceFactory Factory()
    {
        return [this](const TTimerKind &kind, TTimerEvent event) -> std::unique_ptr<TTickSource> {
            return std::make_unique<Kept>(*this, kind, std::move(event));
        };
    }

    // The living source of the kind; nullptr when none lives.
    ManualTickSource *Of(const TTimerKind &kind) const
    {
        const auto found = m_sources.find(std::string(kind.name));
        return found == m_sources.end() ? nullptr : found->second;
    }

private:
    class Kept final : public TTickSource {
    public:
        Kept(KeptTickSources &owner, const TTimerKind &kind, TTimerEvent event)
            : m_owner(owner), m_name(kind.name), m_source(kind, std::move(event))
        {
            m_owner.m_sources[m_name] = &m_source;
        }
        ~Kept() override
        {
            const auto found = m_owner.m_sources.find(m_name);
            if (found != m_owner.m_sources.end() && found->second == &m_source)
                m_owner.m_sources.erase(found);
        }
        void start() override { m_source.start(); }
        void stop() override { m_source.stop(); }
        bool running() const override { return m_source.running(); }
        int periodMs() const override { return m_source.periodMs(); }

    private:
        KeptTickSources &m_owner;
        const std::string m_name;
        ManualTickSource m_source;
    };

    std::map<std::string, ManualTickSource *> m_sources;
};

class CommandsTest : public MainWindowTest {
protected:
    explicit CommandsTest(const QLocale &userLocale = QLocale::system()) { Remake(userLocale); }
    ~CommandsTest() override
    {
        // The parts' tick sources go before the record of them.
        Host.Presenter = nullptr;
        Presenter.reset();
        Manager.reset();
    }

    // A new manager and presenter with the tick sources kept, the test's
    // clock and the output folder for new files.
    void Remake(const QLocale &userLocale)
    {
        Host.Presenter = nullptr;
        Presenter.reset();
        Manager.reset();
        TAppManagerEnvironment environment;
        auto serial = std::make_unique<FakeSerial>();
        auto ant = std::make_unique<FakeAnt>();
        auto ble = std::make_unique<FakeBle>();
        Serial = serial.get();
        Ant = ant.get();
        Ble = ble.get();
        environment.Transports = {std::move(serial), std::move(ant), std::move(ble)};
        environment.TickSourceFactory = Sources.Factory();
        environment.SettingFolder = Folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = OutputFolder();
        environment.UserLocale = userLocale;
        environment.Clock = [this] { return Now; };
        environment.KeystrokeSession = Desktop.Opener();
        QDir().mkpath(environment.OutputFolder);
        Manager = std::make_unique<TAppManager>(&Host, Folder.filePath(QStringLiteral("tmp")), Prompt,
                                                std::move(environment));
        Presenter = std::make_unique<TMainWindowPresenter>(
            *Manager, Prompt, Views, userLocale, TNewCsvFileNaming{OutputFolder(), [this] { return Now; }});
        Host.Presenter = Presenter.get();
    }

    QString OutputFolder() const { return Folder.filePath(QStringLiteral("output")); }

    TTransport &Link(int deviceId)
    {
        switch (Manager->RequestAppSettingsProductInfo(deviceId)->ComSetting.Method) {
        case CommAnt: return *Ant;
        case CommBle: return *Ble;
        default: return *Serial;
        }
    }

    // The device present, opened and answering, on whichever link it uses.
    void Connect(int deviceId)
    {
        TTransport &link = Link(deviceId);
        link.NoticeConnect(deviceId);
        ASSERT_EQ(Manager->RequestOpenPort(deviceId), 1);
        if (Manager->GetCnnectStatePort(deviceId) != ConnectOpen)
            link.NoticeState(deviceId, ConnectOpen);
        ASSERT_EQ(Manager->GetCnnectStatePort(deviceId), ConnectOpen);
    }

    // Whether text is a command of the table entry: its name and one of its
    // parameters (or, for a free parameter, none or a blank and the value)
    // and the terminator (a carriage return, or ";" and a line end).
    static bool IsCommand(const TCommandData &command, const QString &text)
    {
        QString body = text;
        if (body.endsWith(QLatin1String(";\r\n")))
            body.chop(3);
        else if (body.endsWith(u'\r'))
            body.chop(1);
        if (command.Param.isEmpty())
            return (!command.Name.isEmpty() && body == command.Name) || body.startsWith(command.Name + u' ');
        for (const QString &param : command.Param) {
            if (body == command.Name + param)
                return true;
        }
        return false;
    }

    // The texts of commandType the device was sent or has waiting, in order.
    QStringList Commands(int deviceId, int commandType) const
    {
        const ProductInfoPtr product = Manager->RequestAppSettingsProductInfo(deviceId);
        const TCommandData *command = product ? product->ComList.FindCommand(commandType) : nullptr;
        QStringList texts;
        if (!command)
            return texts;
        const auto add = [&](const std::vector<SentText> &sent) {
            for (const SentText &each : sent) {
                if (each.DeviceId == deviceId && !each.Text.isEmpty() && IsCommand(*command, each.Text))
                    texts << each.Text;
            }
        };
        add(Serial->Sent);
        add(Ant->Sent);
        add(Ble->Sent);
        for (const TSendCommand &entry : Manager->Command().SendCommands()) {
            if (entry.DeviceId == deviceId && entry.CommandType == commandType && entry.SendState == 0)
                texts << entry.CommandString;
        }
        return texts;
    }

    // Counts the state monitor's and the real-time display's polls of each
    // device instead of sending them.
    void CountPolls()
    {
        Manager->StateManager().RequestDeviceState = [this](int id) { ++StatePolls[id]; };
        Manager->StateManager().RequestDeviceStateAll = [this](int id) { ++StatePolls[id]; };
        Manager->Measurement().RequestMeasuredValue = [this](int id) { ++ValuePolls[id]; };
        Manager->StartDeviceMonitoring();
        Manager->StratRealTimeDisplay();
    }
    // Lets ms pass for the state monitor and the real-time display.
    void Poll(int ms)
    {
        if (ManualTickSource *monitor = Sources.Of(TStateManagerThread))
            monitor->advance(ms);
        if (ManualTickSource *values = Sources.Of(TMeasurementThread))
            values->advance(ms);
    }

    // The history texts the single display showed, in order, joined by
    // " | "; the clearing of the text is left out.
    QString Histories() const
    {
        QStringList texts;
        for (const QString &entry : Log.Of(QStringLiteral("one.SetCommHist "))) {
            const QString text = entry.mid(QStringLiteral("one.SetCommHist ").size());
            if (text != QLatin1String("\"\""))
                texts << text.mid(1, text.size() - 2);
        }
        return texts.join(QLatin1String(" | "));
    }

    // Everything the device was sent, for failure messages.
    std::string SentTo(int deviceId) const
    {
        QStringList texts;
        for (const std::vector<SentText> *sent : {&Serial->Sent, &Ant->Sent, &Ble->Sent}) {
            for (const SentText &each : *sent) {
                if (each.DeviceId == deviceId)
                    texts << each.Text;
            }
        }
        return texts.join(u'|').toStdString();
    }

    KeptTickSources Sources;
    FakeBle *Ble = nullptr;
    std::map<int, int> StatePolls;
    std::map<int, int> ValuePolls;
    QDateTime Now{QDate(2024, 3, 15), QTime(14, 30, 5)};
};

} // namespace davro::test
