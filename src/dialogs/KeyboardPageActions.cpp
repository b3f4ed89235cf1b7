#include "dialogs/KeyboardPageActions.h"

#include "dialogs/KeyboardSettingsPage.h"
#include "dialogs/SettingsGridPage.h"
#include "model/DeviceInfo.h"
#include "platform/DebugOutput.h"

#include <QPushButton>

namespace davro {

TKeyboardPageActions::TKeyboardPageActions(TSettingsGridPage &page)
    : QObject(&page), m_page(page),
      m_selectApp(page.Button(QString::fromLatin1(TKeyboardSettingsPage::kSelectAppButton)))
{
    Q_ASSERT(m_selectApp);
    connect(m_selectApp, &QPushButton::clicked, this, [this] { OtherFileSelectBtnClick(); });
    // The remembered row moves (its name is highlighted anew), a chooser
    // changes the output target, or the rows are filled again.
    TSettingsGridModel &model = page.Model();
    connect(&model, &QAbstractItemModel::headerDataChanged, this, [this] { UpdateSelectAppButton(); });
    connect(&model, &QAbstractItemModel::dataChanged, this, [this] { UpdateSelectAppButton(); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { UpdateSelectAppButton(); });
    UpdateSelectAppButton();
}

void TKeyboardPageActions::UpdateSelectAppButton()
{
    const TDeviceInfoPtr device = m_page.RememberedDevice();
    m_selectApp->setEnabled(device && TKeyboardSettingsPage::TypesIntoDesignatedApp(*device));
}

void TKeyboardPageActions::OtherFileSelectBtnClick()
{
    m_page.CommitPendingEdit();
    if (!m_page.RememberedDevice()) {
        DebugOutput(QStringLiteral("[DBG] OtherFileSelectBtnClick : no select Device"));
        return;
    }
    const std::optional<QString> title = ShowAppSelectFrm ? ShowAppSelectFrm() : std::nullopt;
    // An empty choice never replaces the stored name.
    if (!title || title->isEmpty())
        return;
    // The row may have gone while the selection showed.
    const TDeviceInfoPtr device = m_page.RememberedDevice();
    if (!device) {
        DebugOutput(QStringLiteral("[DBG] OtherFileSelectBtnClick : no select Device"));
        return;
    }
    device->OutPut->Other->AppName = *title;
    m_page.Refill();
}

} // namespace davro
