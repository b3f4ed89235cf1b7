#pragma once

// A desktop for keystroke output without an X server: one window, "Sheet",
// that is active and takes the keystrokes. Key batches succeed as KeyResults
// says, in order, and after that as KeysWork says; pasted texts are kept.

#include "manager/Paste.h"
#include "platform/ClipboardText.h"
#include "platform/DesktopSession.h"
#include "platform/KeyInjector.h"
#include "platform/WindowList.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace davro::test {

class FakeDesktop final : public TDesktopWindows, public TKeyInjector, public TClipboardText {
public:
    std::vector<TTopLevelWindow> TopLevelWindows() const override
    {
        return {{11, QStringLiteral("Sheet"), true, false, false}};
    }
    TWindowId ActiveWindow() const override { return 11; }
    bool Activate(TWindowId) override { return true; }
    void Restore(TWindowId) override {}
    bool Send(const std::vector<TKeyStroke> &) override
    {
        const std::size_t batch = m_batches++;
        return batch < KeyResults.size() ? KeyResults[batch] : KeysWork;
    }
    bool SetText(const QString &text) override
    {
        Pasted << text;
        return true;
    }

    // What the keystroke output opens in place of the X11 session.
    std::function<std::unique_ptr<TDesktopSession>()> Opener()
    {
        return [this]() -> std::unique_ptr<TDesktopSession> { return std::make_unique<Session>(*this); };
    }

    std::vector<bool> KeyResults;
    bool KeysWork = true;
    QStringList Pasted;

private:
    class Session final : public TDesktopSession {
    public:
        explicit Session(FakeDesktop &desktop) : m_desktop(desktop) {}
        TDesktopWindows &Windows() override { return m_desktop; }
        TKeyInjector &Keys() override { return m_desktop; }
        TClipboardText &Clipboard() override { return m_desktop; }

    private:
        FakeDesktop &m_desktop;
    };

    std::size_t m_batches = 0;
};

} // namespace davro::test
