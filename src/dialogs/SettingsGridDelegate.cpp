/*
 * Draws grid cells and moves values between the model and the cell editors. Painting asks the
 * model's roles in a fixed order: a fill colour replaces the whole cell, a check state gets a
 * hand-placed box, and the rest goes to the base class with adjusted options. Editing starts in
 * createEditor, which picks the widget by column kind; setEditorData then loads the stored value
 * and setModelData hands the edited one back to the model. A chooser triggers that last step
 * itself as soon as an entry is picked.
 */
#include "dialogs/SettingsGridDelegate.h"

#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsGridModel.h"
#include "display/StoredColor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace davro {

namespace {

constexpr int kCheckLeft = 20;
constexpr int kCheckTop = 5;
constexpr int kCheckShrink = 15;

// Gives nullptr for an invalid index or one from another model class, such as a proxy, so callers
// must check before using the column.
const TGridColumn *ColumnOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const TSettingsGridModel *>(index.model());
    if (!model || !index.isValid())
        return nullptr;
    return &model->Column(TSettingsGridModel::GridColOf(index));
}

} // namespace

TSettingsGridDelegate::TSettingsGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect TSettingsGridDelegate::CheckBoxRect(const QRect &cell)
{
    // A cell 30 pixels high gets a 15 pixel square; at 15 or less the side is held at 0 instead of
    // going negative.
    const int side = std::max(cell.height() - kCheckShrink, 0);
    return QRect(cell.left() + kCheckLeft, cell.top() + kCheckTop, side, side);
}

void TSettingsGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class sets this feature for cells with a check state. Left on, the style could draw
    // or reserve room for an indicator of its own beside the box that paint places.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Cells of a colour of their own keep dark text whatever the style;
    // the others follow the palette.
    switch (static_cast<TGridCellStyle>(index.data(TSettingsGridModel::CellStyleRole).toInt())) {
    case TGridCellStyle::Grey:
    case TGridCellStyle::GreyBlank: option->backgroundBrush = TSettingsColors::GreyCell(); break;
    case TGridCellStyle::White: option->backgroundBrush = QColor(Qt::white); break;
    // Returns before the text colour is touched, so normal cells keep the palette's own.
    case TGridCellStyle::Normal: return;
    }
    option->palette.setColor(QPalette::Text, QColor(Qt::black));
}

void TSettingsGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // Tested first and painted without the style, so neither text nor selection highlight covers
    // the colour.
    const QVariant fill = index.data(TSettingsGridModel::CellFillRole);
    if (fill.isValid()) {
        painter->fillRect(option.rect, ColorFromStored(fill.toInt()));
        return;
    }
    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (!checkState.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option passed in is const and knows nothing of this cell's data, so a copy is filled by
    // initStyleOption, which also supplies the grey or white background.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    // The panel brings background and selection and must come before the box, which it would
    // otherwise cover.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    box.rect = CheckBoxRect(option.rect);
    box.state =
        QStyle::State_Enabled | (checkState.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
}

QWidget *TSettingsGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    const TGridColumn *column = ColumnOf(index);
    if (!column)
        return nullptr;
    switch (column->Kind) {
    case TGridColumnKind::Text: {
        // This method is const while the callback needs the delegate later, so constness is
        // dropped. As the connection's context object, the delegate also ends the connection when
        // it is destroyed.
        auto *self = const_cast<TSettingsGridDelegate *>(this);
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (column->MaxLength > 0)
            edit->setMaxLength(column->MaxLength);
        // A plain index is only good for the moment; the persistent one follows its row and turns
        // invalid when the row is removed, which the handler checks.
        const QPersistentModelIndex cell(index);
        // textEdited fires for user input only, so the setText call in setEditorData does not
        // count as typing.
        connect(edit, &QLineEdit::textEdited, self, [self, cell] {
            if (self->Typed && cell.isValid())
                self->Typed(cell);
        });
        return edit;
    }
    case TGridColumnKind::Chooser: {
        QComboBox *combo = NewChooser(parent, column->CloseAfterChoice);
        // Not checked again, because ColumnOf has already succeeded with the same cast.
        const auto *model = qobject_cast<const TSettingsGridModel *>(index.model());
        for (const TValueList::TEntry &entry : model->Choices(index))
            combo->addItem(entry.Text, entry.Key);
        return combo;
    }
    case TGridColumnKind::Custom:
        // The page installs its own delegate for these columns.
        return nullptr;
    case TGridColumnKind::Check:
    case TGridColumnKind::Dialog:
    case TGridColumnKind::Display: break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QComboBox *TSettingsGridDelegate::NewChooser(QWidget *parent, bool closeAfterChoice) const
{
    auto *combo = new QComboBox(parent);
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Button, TSettingsColors::Chooser());
    palette.setColor(QPalette::Base, TSettingsColors::Chooser());
    combo->setPalette(palette);
    auto *self = const_cast<TSettingsGridDelegate *>(this);
    // activated comes from a user's choice, not from setCurrentIndex, so loading the stored code
    // commits nothing. It also fires when the current entry is picked again.
    connect(combo, &QComboBox::activated, self, [self, combo, closeAfterChoice] {
        // The commit must come before closing, since the view reads the value out of the combo box
        // through setModelData.
        emit self->commitData(combo);
        if (closeAfterChoice)
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
    });
    return combo;
}

void TSettingsGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Matches by code, not by text. A stored 7 with only 0, 1 and 2 offered gives -1 from
        // findData, and the chooser opens with no entry selected.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TSettingsGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // With no entry selected there is no code to write, so a stored code that is not offered
        // survives a commit made without a choice.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void TSettingsGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
    // Uses the full cell rectangle, where the base class would take the style's text area.
    editor->setGeometry(option.rect);
}

} // namespace davro
