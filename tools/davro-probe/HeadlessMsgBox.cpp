/*
 * Answers a message at once without waiting for a user, and logs the message and the chosen button
 * as one flushed line.
 */
#include "HeadlessMsgBox.h"

#include <QString>

namespace davro::probe {

namespace {

int resultOf(TMsgDlgBtn button)
{
    switch (button) {
    case BtnYes: return ResultYes;
    case BtnNo: return ResultNo;
    case BtnOK: return ResultOK;
    case BtnCancel: return ResultCancel;
    }
    return ResultNone;
}

QString nameOf(TMsgDlgBtn button)
{
    switch (button) {
    case BtnYes: return QStringLiteral("Yes");
    case BtnNo: return QStringLiteral("No");
    case BtnOK: return QStringLiteral("OK");
    case BtnCancel: return QStringLiteral("Cancel");
    }
    return QStringLiteral("none");
}

} // namespace

int HeadlessMsgBox::Show(const QString &Text, const QString &Caption, TMsgDlgType /*DlgType*/,
                         TMsgDlgButtons DlgButtons, TMsgDlgBtn DlgButtonDef)
{
    // A default that the dialog does not offer falls back to its first button.
    TMsgDlgBtn answer = DlgButtonDef;
    // The buttons are bit flags. With Cancel as the default but Yes and No offered, the answer
    // becomes Yes.
    if ((DlgButtons & answer) == 0) {
        for (const TMsgDlgBtn button : {BtnYes, BtnNo, BtnOK, BtnCancel}) {
            if (DlgButtons & button) {
                answer = button;
                break;
            }
        }
    }
    QString flat = Text;
    // "a\r\nb" becomes "a b".
    flat.replace(u'\n', u' ').remove(u'\r');
    // One arg call with all three texts fills the places in one pass, so a "%2" inside the caption
    // stays as it is.
    const QString line = QStringLiteral("davro-probe: message \"%1\": %2 (answered %3)\n")
                             .arg(Caption, flat, nameOf(answer));
    std::fputs(line.toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
    // With no button offered, the result is ResultNone.
    return (DlgButtons & answer) ? resultOf(answer) : ResultNone;
}

} // namespace davro::probe
