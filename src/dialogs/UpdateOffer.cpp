/*
 * Runs check, question and update one after another and stops at the first step that gives no
 * reason to go on. AfterShow guards the sequence against repetition and re-entry, and Abandon can
 * cut it short between steps.
 */
#include "dialogs/UpdateOffer.h"

#include "manager/SoftwareUpdateClass.h"
#include "model/MsgBox.h"

#include <utility>

namespace davro {

TUpdateOffer::TUpdateOffer(TMsgBox &msgBox, TActions actions)
    : m_msgBox(msgBox), m_actions(std::move(actions))
{}

void TUpdateOffer::AfterShow(bool autoUpdate)
{
    if (m_handled || m_running)
        return;
    m_running = true;
    Offer(autoUpdate);
    m_running = false;
    // Set even when autoUpdate was off, so a later call with it on offers nothing.
    m_handled = true;
}

void TUpdateOffer::Offer(bool autoUpdate)
{
    if (!autoUpdate || !m_actions.CheckVersion)
        return;
    // The check and the update wait in local event loops: the window may
    // begin to close meanwhile.
    m_softUpdateResult = m_actions.CheckVersion();
    // m_abandoned is read again after each waiting step, as Abandon() may have been called
    // meanwhile.
    if (m_softUpdateResult != UpdateNewer || m_abandoned)
        return;
    if (!m_actions.AskToUpdate || !m_actions.AskToUpdate() || m_abandoned || !m_actions.StartUpdate)
        return;
    const int result = m_actions.StartUpdate();
    if (result == UpdateNewer || m_abandoned)
        return;
    const QString text = result == UpdateCancelled ? tr("Download aborted") : tr("Download failed");
    m_msgBox.Show(text, QString(), DlgConfirmation, BtnOK, BtnOK);
}

} // namespace davro
