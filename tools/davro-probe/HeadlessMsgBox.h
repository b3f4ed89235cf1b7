#pragma once

#include "model/MsgBox.h"

#include <cstdio>

namespace davro::probe {

// The message dialog without a window: each message goes to the stream as
// one line and is answered with its default button, as pressing Enter on
// the dialog would.
class HeadlessMsgBox final : public TMsgBox {
public:
    explicit HeadlessMsgBox(std::FILE *out) : m_out(out) {}

    int Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType,
             TMsgDlgButtons DlgButtons, TMsgDlgBtn DlgButtonDef) override;

private:
    std::FILE *m_out;
};

} // namespace davro::probe
