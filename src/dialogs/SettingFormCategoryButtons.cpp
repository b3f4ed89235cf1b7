/*
 * Builds a vertical column of collapsible categories for choosing a page. AddCategory stacks a
 * checkable header over a container and returns the index that AddItem needs. One exclusive button
 * group holds the items of every category under their page numbers, so selecting one releases the
 * item selected elsewhere. A header's check state is the record of whether its category is open;
 * changing it runs CategoryToggled, which adjusts arrow and container.
 */
#include "dialogs/SettingFormCategoryButtons.h"

#include "dialogs/SettingsColors.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace davro {

TSettingFormCategoryButtons::TSettingFormCategoryButtons(QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("SettingFormCategoryButtons"));
    setFixedWidth(kWidth);
    // The column follows the style's base colour; only the selected item
    // keeps its own grey (with dark text, readable in every style).
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    m_group->setExclusive(true);
}

int TSettingFormCategoryButtons::AddCategory(const QString &caption, const QColor &headerColor)
{
    // Read before the new entry is appended, so it equals the entry's later place in the list: 0
    // for the first category, 2 when two exist already.
    const int category = CategoryCount();
    auto *header = new QToolButton(this);
    header->setObjectName(QStringLiteral("SettingFormCategory%1").arg(category));
    header->setText(caption);
    header->setCheckable(true);
    header->setChecked(true);
    header->setArrowType(Qt::DownArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: black; border: none; padding: 4px; }")
            .arg(headerColor.name()));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);

    auto *items = new QWidget(this);
    auto *itemLayout = new QVBoxLayout(items);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);

    // Before the closing stretch.
    const int position = m_layout->count() - 1;
    // An empty column holds the stretch alone: count() is 1, the header goes to 0, the items to 1,
    // and the stretch moves to 2.
    m_layout->insertWidget(position, header);
    m_layout->insertWidget(position + 1, items);
    m_categories.push_back({header, items, itemLayout});
    // Connected only after the entry is stored, because CategoryToggled looks it up by index.
    connect(header, &QToolButton::toggled, this,
            [this, category](bool expanded) { CategoryToggled(category, expanded); });
    return category;
}

void TSettingFormCategoryButtons::AddItem(int category, const QString &caption, int page)
{
    const TCategory &owner = m_categories.at(static_cast<std::size_t>(category));
    auto *item = new QPushButton(caption, owner.Items);
    item->setObjectName(QStringLiteral("SettingFormItem%1").arg(page));
    item->setCheckable(true);
    item->setFlat(true);
    item->setFixedHeight(kButtonHeight);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; padding-left: 24px; border: none;"
                       " background: palette(base); color: palette(text); }"
                       " QPushButton:checked { background: %1; color: black; }")
            .arg(TSettingsColors::SelectedCategory().name()));
    owner.ItemLayout->addWidget(item);
    // The page doubles as the button's id, so each page needs an item of its own; with -1 the
    // group would assign an id itself.
    m_group->addButton(item, page);
    // setChecked does not emit clicked, so SelectItem reports nothing. ItemClicked is read at the
    // click and may be filled after the items exist.
    connect(item, &QPushButton::clicked, this, [this, page] {
        if (ItemClicked)
            ItemClicked(page);
    });
}

bool TSettingFormCategoryButtons::IsExpanded(int category) const
{
    return m_categories.at(static_cast<std::size_t>(category)).Header->isChecked();
}

void TSettingFormCategoryButtons::SetExpanded(int category, bool expanded)
{
    m_categories.at(static_cast<std::size_t>(category)).Header->setChecked(expanded);
}

void TSettingFormCategoryButtons::SetCategoryCaption(int category, const QString &caption)
{
    CategoryHeader(category)->setText(caption);
}

void TSettingFormCategoryButtons::SetItemCaption(int page, const QString &caption)
{
    if (QPushButton *item = ItemButton(page))
        item->setText(caption);
}

void TSettingFormCategoryButtons::SelectItem(int page)
{
    if (QPushButton *item = ItemButton(page))
        item->setChecked(true);
}

int TSettingFormCategoryButtons::SelectedPage() const
{
    // -1 while no item is checked.
    return m_group->checkedId();
}

QToolButton *TSettingFormCategoryButtons::CategoryHeader(int category) const
{
    return m_categories.at(static_cast<std::size_t>(category)).Header;
}

QPushButton *TSettingFormCategoryButtons::ItemButton(int page) const
{
    // Null for a page without an item, which SetItemCaption and SelectItem ignore.
    return qobject_cast<QPushButton *>(m_group->button(page));
}

void TSettingFormCategoryButtons::CategoryToggled(int category, bool expanded)
{
    const TCategory &toggled = m_categories.at(static_cast<std::size_t>(category));
    toggled.Header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    toggled.Items->setVisible(expanded);
    if (!expanded)
        SettingFormCategoryButtonsCategoryCollapase();
}

// Collapsing category 0 ends here too: its header is checked again, CategoryToggled runs with
// expanded true, shows the items and does not come back here. If category 0 is already open,
// setChecked changes nothing and emits nothing.
void TSettingFormCategoryButtons::SettingFormCategoryButtonsCategoryCollapase()
{
    if (!m_categories.empty())
        SetExpanded(0, true);
}

} // namespace davro
