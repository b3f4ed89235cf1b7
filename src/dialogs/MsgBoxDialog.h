#pragma once

#include "model/MsgBox.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace davro {

// The windowed message dialog: an icon, the text and right-aligned buttons,
// centred on the screen.
class TMsgBoxDialog final : public TMsgBox {
public:
    int Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType,
             TMsgDlgButtons DlgButtons, TMsgDlgBtn DlgButtonDef) override;

    // Builds and lays out the dialog without showing it; Show() runs it modally.
    static std::unique_ptr<QDialog> CreateDialog(const QString &Text, const QString &Caption,
                                                 TMsgDlgType DlgType, TMsgDlgButtons DlgButtons,
                                                 TMsgDlgBtn DlgButtonDef);
};

} // namespace davro
