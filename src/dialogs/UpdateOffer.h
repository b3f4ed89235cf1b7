#pragma once

// The offer of a newer version, made once per run after the main window
// has first been shown: with automatic update on, ask the server; when it
// offers a newer version, ask the user with the update notice; on Yes run
// the update and report a cancelled ("Download aborted") or failed
// ("Download failed") one. A started updater reports nothing.
//
// The check runs here, after the window is on the screen, and not while
// the window is still being built.

#include <QCoreApplication>

#include <functional>

namespace davro {

class TMsgBox;

class TUpdateOffer {
    Q_DECLARE_TR_FUNCTIONS(TUpdateOffer)
public:
    struct TActions {
        std::function<int()> CheckVersion; // the server's answer: 0 when it offers a newer version
        std::function<bool()> AskToUpdate; // the update notice; true on "Yes"
        std::function<int()> StartUpdate;  // runs the update: 0 when the updater was started
    };

    // msgBox shows the reports and must outlive this.
    TUpdateOffer(TMsgBox &msgBox, TActions actions);

    // After the first show. Does everything at most once per run; later
    // calls, and calls while it runs, do nothing.
    void AfterShow(bool autoUpdate);

    // The window is closing: a check or update still running leads to no
    // further question or report.
    void Abandon() { m_abandoned = true; }

    // The offer has been handled (CheckVerFlg).
    bool Handled() const { return m_handled; }
    // The result of the check; -1 when none was made.
    int SoftUpdateResult() const { return m_softUpdateResult; }

private:
    void Offer(bool autoUpdate);

    TMsgBox &m_msgBox;
    const TActions m_actions;
    bool m_running = false;
    bool m_handled = false;
    bool m_abandoned = false;
    int m_softUpdateResult = -1;
};

} // namespace davro
