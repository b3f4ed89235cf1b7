#pragma once

// The question put to the user when a newer version was found: "Yes(&Y)"
// closes with OK, "No(&N)" or closing the window with Cancel; the caller
// starts the update only on OK. The link opens the release-notes page in
// the desktop's browser. A fixed-size dialog centred on its parent.

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace davro {

class TUpdateFrm : public QDialog {
    Q_OBJECT
public:
    // Hands an address to the desktop's browser; true when it was accepted.
    using TOpenPage = std::function<bool(const QUrl &url)>;

    explicit TUpdateFrm(QWidget *parent = nullptr, QUrl releaseNotes = ReleaseNotesUrl(),
                        TOpenPage openPage = DesktopOpenPage());

    // Shows the dialog modally: ResultOK or ResultCancel (TModalResult).
    int Ask();

    // The release-notes page: "ReleaseNotes.html" in the update server's
    // folder the installation was built with.
    static QUrl ReleaseNotesUrl();
    static TOpenPage DesktopOpenPage();

    void reject() override;

private:
    void LinkLabel_UpdateClick();

    const QUrl m_releaseNotes;
    const TOpenPage m_openPage;
    QLabel *Image1 = nullptr;
    QLabel *Label_Info = nullptr;
    QLabel *LinkLabel_Update = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
};

} // namespace davro
