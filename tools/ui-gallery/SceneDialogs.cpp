#include "SceneDialogs.h"

#include "Scene.h"

#include "display/StyleSheets.h"

#include <QApplication>

namespace davro::gallery {

int SilentMsgBox::Show(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn DlgButtonDef)
{
    switch (DlgButtonDef) {
    case BtnYes: return ResultYes;
    case BtnNo: return ResultNo;
    case BtnOK: return ResultOK;
    case BtnCancel: return ResultCancel;
    }
    return ResultCancel;
}

void showDialog(QWidget &dialog, const QSize &size)
{
    if (!size.isEmpty()) {
        showAt(dialog, size);
        return;
    }
    // A dialog its constructor did not size gets the size its layout asks.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    showAt(dialog, dialog.size());
}

QString renderedStyleName()
{
    // Every style but one brings a sheet of its own; the gallery applies
    // them through the style sheets, so the sheet tells them apart.
    const QString sheet = qApp->styleSheet();
    for (const QString &name : TStyleSheets::Names()) {
        if (TStyleSheets::Sheet(name) == sheet)
            return name;
    }
    return TStyleSheets::DefaultName();
}

} // namespace davro::gallery
