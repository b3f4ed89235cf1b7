#pragma once

// The operation header above a device's display: the device name, editable
// in place, and the three switches (list display, real-time display,
// floating window). It holds no device state: a click changes a switch and
// calls the owner back; the owner fills in the name.

#include <QString>

#include <functional>

namespace davro {

using TFunc_RealTimeDispCtrl = std::function<void()>;
using TFunc_ChangeListDisp = std::function<void()>;
using TFunc_ShowOutSideForm = std::function<void(bool show_flg)>;
using TFunc_ChangeDeviceName = std::function<void(const QString &name)>;

class TMeasureOperation {
public:
    // The real-time label's captions, context "TMeasureOperationFrme".
    static const char *const OnCaption;
    static const char *const OffCaption;

    // Name editing is forbidden at start.
    void EnableEditName();
    void DisableEditName();
    bool GetEditNameEnabled() const { return EditNameEnabled; }

    // The name label's caption, as the owner writes it or an edit left it.
    void SetMeasureName(const QString &name);
    QString MeasureName() const { return m_name; }

    // A click on the name: with editing allowed the edit opens holding the
    // name, and true is returned; otherwise nothing happens.
    bool MeasureNameClick();
    bool IsEditing() const { return m_editing; }
    QString EditText() const { return m_editText; }
    void SetEditText(const QString &text);

    // Enter in the edit, leaving it, or the owner before a device switch:
    // an open edit closes, the name takes its text (an empty one too) and
    // ChangeDeviceName is told. With no edit open nothing happens, so a
    // second confirmation of the same edit calls nobody.
    void ConfirmMesureName();

    // The real-time switch: off turns on (trace, StartRealTimeDisp), on
    // turns off (trace, StopRealTimeDisp).
    void RealTimeIconClick();
    bool RealTimeOn() const { return m_realTimeOn; }
    // OnCaption or OffCaption.
    const char *RealTimeCaption() const;
    // Sets the real-time switch without calling anything.
    void SetRealTimeBtnStyle(bool on_flg);

    // The floating-window switch turns over and ShowOutSideForm is told the
    // new state.
    void OutSideIconClick();
    // Sets the switch without calling anything.
    void SetOutSideFrmBtnStyle(bool on_flg);
    bool OutSideOn() const { return m_outSideOn; }

    // The list switch: ChangeListDisp.
    void ListChangeIconClick();

    TFunc_RealTimeDispCtrl StartRealTimeDisp;
    TFunc_RealTimeDispCtrl StopRealTimeDisp;
    TFunc_ChangeListDisp ChangeListDisp;
    TFunc_ShowOutSideForm ShowOutSideForm;
    TFunc_ChangeDeviceName ChangeDeviceName;

private:
    bool EditNameEnabled = false;
    bool m_editing = false;
    bool m_realTimeOn = false;
    bool m_outSideOn = false;
    QString m_name;
    QString m_editText;
};

} // namespace davro
