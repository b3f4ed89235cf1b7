/*
 * Shows four check boxes that mirror the flags of the LittleWindow record. A click goes through
 * BoxClicked straight into the record; the other way round, Refresh reads the record into the
 * boxes, once at construction and again after each reset of the grid's model. Both look the record
 * up anew on each call, so it may be replaced in between. The texts are set separately by
 * ApplyTexts, which also runs when the language changes.
 */
#include "dialogs/SmallWindowPanel.h"

#include "model/AppSettings.h"
#include "platform/DebugOutput.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

#include <utility>

namespace davro {

// settings must not be null, as Refresh reads it before the constructor ends. Members are
// initialised in the order of their declaration, so m_group has to be declared before the boxes,
// which take it as their parent. grid is used only for its reset signal and is not kept.
TSmallWindowPanel::TSmallWindowPanel(std::shared_ptr<TAppSettings> settings, const QAbstractItemModel &grid,
                                     QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings)), m_group(new QGroupBox(this)),
      m_analog(new QCheckBox(m_group)), m_status(new QCheckBox(m_group)), m_name(new QCheckBox(m_group)),
      m_commandList(new QCheckBox(m_group))
{
    setObjectName(QStringLiteral("PanelSideDisplay"));
    m_analog->setObjectName(QStringLiteral("DisplayAnalogCheckBox"));
    m_status->setObjectName(QStringLiteral("DisplayStatusCheckBox"));
    m_name->setObjectName(QStringLiteral("DIsplayNameCheckBox"));
    m_commandList->setObjectName(QStringLiteral("DisplayCommandListCheckBox"));

    using TFlag = bool TLittleWindowSettings::*;
    // Ties each box to its flag for clicks. Refresh names the same pairs again, so a new box has
    // to be added in both places.
    const std::pair<QCheckBox *, TFlag> flags[] = {
        {m_analog, &TLittleWindowSettings::Analog},
        {m_status, &TLittleWindowSettings::Status},
        {m_name, &TLittleWindowSettings::Name},
        {m_commandList, &TLittleWindowSettings::ComList},
    };
    auto *boxes = new QVBoxLayout(m_group);
    for (const auto &[box, flag] : flags) {
        boxes->addWidget(box);
        // clicked is not emitted by setChecked, so Refresh can set the boxes without writing back
        // to the record or leaving click traces; toggled would fire for both.
        connect(box, &QCheckBox::clicked, this,
                [this, box = box, flag = flag](bool checked) { BoxClicked(*box, flag, checked); });
    }
    boxes->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_group);
    layout->addStretch(1);

    connect(&grid, &QAbstractItemModel::modelReset, this, [this] { Refresh(); });
    // A language change event comes only with a later change, so the first texts have to be set
    // here.
    ApplyTexts();
    Refresh();
}

void TSmallWindowPanel::ApplyTexts()
{
    m_group->setTitle(tr("Small window settings"));
    m_analog->setText(tr("Tolerance"));
    m_status->setText(tr("Status"));
    m_name->setText(tr("Name"));
    m_commandList->setText(tr("Command list"));
}

void TSmallWindowPanel::Refresh()
{
    const std::shared_ptr<TLittleWindowSettings> record = m_settings->LittleWindow;
    // Without a record the boxes keep the state they had.
    if (!record) {
        DebugOutput(QStringLiteral("[DBG] TSmallWindowPanel : no small window settings"));
        return;
    }
    m_analog->setChecked(record->Analog);
    m_status->setChecked(record->Status);
    m_name->setChecked(record->Name);
    m_commandList->setChecked(record->ComList);
}

void TSmallWindowPanel::BoxClicked(const QCheckBox &box, bool TLittleWindowSettings::*flag, bool checked)
{
    const std::shared_ptr<TLittleWindowSettings> record = m_settings->LittleWindow;
    // Without a record the click changes only the box itself, and nothing is stored.
    if (!record) {
        DebugOutput(QStringLiteral("[DBG] DisplayCheckBoxClick : no small window settings"));
        return;
    }
    (*record).*flag = checked;
    // The object names set in the constructor identify the box in the trace, whatever the
    // language.
    DebugOutput(QStringLiteral("[DBG] DisplayCheckBoxClick : %1 checked : %2")
                    .arg(box.objectName(), checked ? QStringLiteral("true") : QStringLiteral("false")));
}

void TSmallWindowPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the texts depend on the language; the checks are left as they are.
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
}

} // namespace davro
