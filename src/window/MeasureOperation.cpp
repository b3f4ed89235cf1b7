/*
 * Keeps the state of the name edit and of the two on/off switches, and turns clicks into calls to
 * the owner's callbacks. An edit runs from MeasureNameClick through SetEditText to
 * ConfirmMesureName, which alone moves the edited text into the name. The click methods change
 * state and then call back, while the Set methods only store, so the owner can bring the header
 * into line without setting off its own callbacks.
 */
#include "window/MeasureOperation.h"

#include "platform/DebugOutput.h"

#include <QtGlobal>

namespace davro {

const char *const TMeasureOperation::OnCaption = QT_TRANSLATE_NOOP("TMeasureOperationFrme", "On");
const char *const TMeasureOperation::OffCaption = QT_TRANSLATE_NOOP("TMeasureOperationFrme", "Off");

void TMeasureOperation::EnableEditName()
{
    EditNameEnabled = true;
}

void TMeasureOperation::DisableEditName()
{
    // An edit already open is not closed by this and can still be confirmed, since
    // ConfirmMesureName looks at m_editing only.
    EditNameEnabled = false;
}

void TMeasureOperation::SetMeasureName(const QString &name)
{
    m_name = name;
}

bool TMeasureOperation::MeasureNameClick()
{
    if (!EditNameEnabled)
        return false;
    // A click while the edit is open also comes here and replaces the typed text with the current
    // name.
    m_editText = m_name;
    m_editing = true;
    return true;
}

void TMeasureOperation::SetEditText(const QString &text)
{
    m_editText = text;
}

void TMeasureOperation::ConfirmMesureName()
{
    if (!m_editing)
        return;
    // Closed before the owner is called, so that a confirmation the call
    // sets off (the edit losing the focus) finds nothing to confirm.
    m_editing = false;
    m_name = m_editText;
    if (ChangeDeviceName)
        ChangeDeviceName(m_name);
}

void TMeasureOperation::RealTimeIconClick()
{
    // Turned over before the callback runs, so the owner reads the new state from RealTimeOn. With
    // no callback set the switch still changes.
    m_realTimeOn = !m_realTimeOn;
    if (m_realTimeOn) {
        DebugOutput(QStringLiteral("[DBG] RealTimeIconClick RealTime ON"));
        if (StartRealTimeDisp)
            StartRealTimeDisp();
    } else {
        DebugOutput(QStringLiteral("[DBG] RealTimeIconClick RealTime OFF"));
        if (StopRealTimeDisp)
            StopRealTimeDisp();
    }
}

const char *TMeasureOperation::RealTimeCaption() const
{
    return m_realTimeOn ? OnCaption : OffCaption;
}

void TMeasureOperation::SetRealTimeBtnStyle(bool on_flg)
{
    m_realTimeOn = on_flg;
}

void TMeasureOperation::OutSideIconClick()
{
    m_outSideOn = !m_outSideOn;
    if (ShowOutSideForm)
        ShowOutSideForm(m_outSideOn);
}

void TMeasureOperation::SetOutSideFrmBtnStyle(bool on_flg)
{
    m_outSideOn = on_flg;
}

void TMeasureOperation::ListChangeIconClick()
{
    if (ChangeListDisp)
        ChangeListDisp();
}

} // namespace davro
