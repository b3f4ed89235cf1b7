/*
 * Shows one running update as a window: the form's signals drive the labels and the bar, while the
 * user's wish to stop travels back to the form. Cancel, Esc and the close button only ask the form
 * to end. The window itself goes away in FormClosed, once the form reports its end or is
 * destroyed. m_ended marks that point and separates asking for an end from really closing.
 */
#include "dialogs/SoftUpdateFrm.h"

#include "dialogs/DownloadBar.h"
#include "manager/SoftwareUpdateClass.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace davro {

TSoftUpdateFrm::TSoftUpdateFrm(TForm_SoftUpdate &form, QWidget *parent) : QDialog(parent), m_form(&form)
{
    setWindowTitle(tr("Software update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The labels start with the form's current texts, since the change signals connected further
    // down report later changes only.
    Label_Info1 = new QLabel(form.InfoText1(), this);
    Label_Info1->setObjectName(QStringLiteral("Label_Info1"));
    Label_Info1->setTextFormat(Qt::PlainText);
    ProgressBar1 = new TDownloadBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Label_Info2 = new QLabel(form.InfoText2(), this);
    Label_Info2->setObjectName(QStringLiteral("Label_Info2"));
    Label_Info2->setTextFormat(Qt::PlainText);
    Label_Info2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button_Cancel = new QPushButton(tr("Cancel"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    connect(Button_Cancel, &QPushButton::clicked, this, &TSoftUpdateFrm::Button_CancelClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Info1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label_Info2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&form, &TForm_SoftUpdate::Info1Changed, Label_Info1, &QLabel::setText);
    connect(&form, &TForm_SoftUpdate::Info2Changed, Label_Info2, &QLabel::setText);
    connect(&form, &TForm_SoftUpdate::ProgressRangeChanged, ProgressBar1, &TDownloadBar::SetRange);
    connect(&form, &TForm_SoftUpdate::ProgressChanged, ProgressBar1, &TDownloadBar::SetPosition);
    connect(&form, &TForm_SoftUpdate::Closed, this, &TSoftUpdateFrm::FormClosed);
    // A form destroyed without sending Closed ends the window too. By then the QPointer is null,
    // so FormClosed takes the Rejected branch.
    connect(&form, &QObject::destroyed, this, &TSoftUpdateFrm::FormClosed);
    // A Closed sent before the connections existed would be missed, so the state is asked once
    // here.
    if (form.IsClosed())
        FormClosed();
}

QMetaObject::Connection TSoftUpdateFrm::ShowUpdatesOf(TSoftwareUpdate &update, QWidget *window)
{
    // window is the context object of the connection, so the lambda is no longer called once
    // window is gone.
    return connect(&update, &TSoftwareUpdate::UpdateFormShown, window, [window](TForm_SoftUpdate *form) {
        if (!form)
            return;
        auto *progress = new TSoftUpdateFrm(*form, window);
        // No pointer to the dialog is kept, so it has to delete itself on closing. show() returns
        // at once and lets the update go on.
        progress->setAttribute(Qt::WA_DeleteOnClose);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->show();
    });
}

void TSoftUpdateFrm::Button_CancelClick()
{
    if (m_form && !m_ended)
        m_form->Button_CancelClick();
}

void TSoftUpdateFrm::FormClosed()
{
    // Closed and destroyed can both arrive for the same form; only the first one counts.
    if (m_ended)
        return;
    // Set before done(), because closing may pass through closeEvent, which would otherwise ask
    // the form again.
    m_ended = true;
    Button_Cancel->setEnabled(false);
    // Accepted means that the form ended with UpdateNewer; another result or a vanished form gives
    // Rejected.
    const bool started = m_form && m_form->DownloadResult() == UpdateNewer;
    done(started ? Accepted : Rejected);
}

void TSoftUpdateFrm::reject()
{
    // Esc: the same as "Cancel"; the window closes once the update has ended.
    if (m_ended) {
        QDialog::reject();
        return;
    }
    Button_CancelClick();
}

void TSoftUpdateFrm::closeEvent(QCloseEvent *event)
{
    // A running update is cancelled; the window stays until it has ended.
    if (!m_ended && m_form && !m_form->FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace davro
