#pragma once

// The progress form of an update, shown while it downloads: the step
// ("1/2 Downloading ..."), the bar, the bytes received ("1024/524288 byte",
// right-aligned) and "Cancel", which ends the download. Closing the window
// cancels likewise; the window closes itself when the update has ended.
// It follows one TForm_SoftUpdate and never outlives it.

#include <QDialog>
#include <QMetaObject>
#include <QPointer>

class QLabel;
class QPushButton;

namespace davro {

class TDownloadBar;
class TForm_SoftUpdate;
class TSoftwareUpdate;

class TSoftUpdateFrm : public QDialog {
    Q_OBJECT
public:
    // Shows form's texts and progress as they change.
    explicit TSoftUpdateFrm(TForm_SoftUpdate &form, QWidget *parent = nullptr);

    // From now on every update of update is shown in a new progress form,
    // application-modal over window (which owns it), until it ends.
    static QMetaObject::Connection ShowUpdatesOf(TSoftwareUpdate &update, QWidget *window);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Button_CancelClick();
    void FormClosed();

    QPointer<TForm_SoftUpdate> m_form;
    bool m_ended = false;
    QLabel *Label_Info1 = nullptr;
    TDownloadBar *ProgressBar1 = nullptr;
    QLabel *Label_Info2 = nullptr;
    QPushButton *Button_Cancel = nullptr;
};

} // namespace davro
