/*
 * Lets the user pick one window title from a list that is rebuilt whenever the program shows the
 * dialog. Opening it only makes the first row current, so OK stays disabled until the list reports
 * a real selection. The OK button and a double click on a row both store the selected title and
 * then accept; cancelling leaves the stored title as it was. A double click beside the rows
 * chooses nothing and just returns the focus to the list.
 */
#include "dialogs/AppSelectFrm.h"

#include "display/DisplayFonts.h"
#include "platform/DebugOutput.h"
#include "platform/WindowList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace davro {

// windows may be null, and the list then stays empty. It is read at each showing, so the object
// must still exist then.
TAppSelectFrm::TAppSelectFrm(const TDesktopWindows *windows, QWidget *parent)
    : QDialog(parent), m_windows(windows), AppListView(new QTreeWidget(this)),
      AppButtonPanel(new QWidget(this)), OKButton(new QPushButton(AppButtonPanel)),
      CancelButton(new QPushButton(AppButtonPanel))
{
    setObjectName(QStringLiteral("TAppSelectFrm"));
    QFont dialogFont = font();
    dialogFont.setFamily(TDisplayFonts::UiFace);
    setFont(dialogFont);

    // A report of one column as wide as the list; longer titles are cut
    // with an ellipsis and shown whole in the item's tool tip.
    AppListView->setObjectName(QStringLiteral("AppListView"));
    AppListView->setColumnCount(1);
    AppListView->setHeaderHidden(true);
    AppListView->setRootIsDecorated(false);
    AppListView->setUniformRowHeights(true);
    AppListView->setSelectionMode(QAbstractItemView::SingleSelection);
    AppListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppListView->header()->setStretchLastSection(true);
    // An item view receives its mouse events at the viewport, so a filter on the list itself would
    // not see the double clicks.
    AppListView->viewport()->installEventFilter(this);
    connect(AppListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateOkButton(); });
    connect(AppListView, &QTreeWidget::itemDoubleClicked, this, [this] { AppListViewDblClick(); });

    AppButtonPanel->setObjectName(QStringLiteral("AppButtonPanel"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(AppButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AppListView, 1);
    layout->addWidget(AppButtonPanel);

    RetranslateUi();
    // The list has no items yet, so this disables OK from the start.
    UpdateOkButton();
}

void TAppSelectFrm::RetranslateUi()
{
    setWindowTitle(tr("Application Selection Screen"));
    OKButton->setText(tr("OK"));
    CancelButton->setText(tr("Cancel"));
}

// Texts set through tr() do not follow a language change by themselves. Qt sends LanguageChange
// when a translator is installed or removed, and they are then set again.
void TAppSelectFrm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TAppSelectFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. The list is then left alone, which keeps the user's selection.
    if (!event->spontaneous())
        FormShow();
}

void TAppSelectFrm::FormShow()
{
    AppListView->clear();
    if (!m_windows) {
        DebugOutput(QStringLiteral("[DBG] TAppSelectFrm : no desktop whose windows could be listed"));
    } else {
        for (const TTopLevelWindow &window : SelectableWindows(m_windows->TopLevelWindows())) {
            // Naming the list as parent appends the item and makes the list its owner, so clear()
            // deletes it at the next showing.
            auto *item = new QTreeWidgetItem(AppListView, {window.Title});
            item->setToolTip(0, window.Title);
        }
    }
    if (QTreeWidgetItem *first = AppListView->topLevelItem(0)) {
        // NoUpdate moves the current row without selecting it: the arrow keys start from there,
        // but no title counts as chosen yet.
        AppListView->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        AppListView->setFocus();
    }
    // Called directly, so that the button is right even if rebuilding the list emitted no
    // selection change.
    UpdateOkButton();
}

QString TAppSelectFrm::SelectedTitle() const
{
    const QList<QTreeWidgetItem *> selected = AppListView->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(0);
}

void TAppSelectFrm::UpdateOkButton()
{
    OKButton->setEnabled(!AppListView->selectedItems().isEmpty());
}

bool TAppSelectFrm::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on an item arrives as itemDoubleClicked. One beside the
    // items never takes the item that happens to be selected.
    if (watched == AppListView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // itemAt() returns null where there is no row, such as the space below the last one. The
        // event is passed on in either case.
        if (!AppListView->itemAt(mouse->position().toPoint()))
            FocusListVal();
    }
    return QDialog::eventFilter(watched, event);
}

void TAppSelectFrm::AppListViewDblClick()
{
    const QString title = SelectedTitle();
    // SelectedTitle() is empty both without a selection and for a row with an empty title; neither
    // closes the dialog.
    if (title.isEmpty()) {
        FocusListVal();
        return;
    }
    // Stored first, because accept() emits its signals before it returns and their receivers may
    // ask for the choice.
    m_selectedItem = title;
    accept();
}

void TAppSelectFrm::FocusListVal()
{
    // topLevelItem() returns null for an index outside the list, so an empty list just receives
    // the focus.
    if (QTreeWidgetItem *item = AppListView->topLevelItem(ListVal))
        AppListView->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    AppListView->setFocus();
}

void TAppSelectFrm::OKButtonClick()
{
    const QString title = SelectedTitle();
    if (title.isEmpty())
        return; // nothing chosen: the stored name stays
    m_selectedItem = title;
    accept();
}

} // namespace davro
