#pragma once

// The choice of the window into which a device's readings are typed. When
// the dialog shows it lists the titles of the desktop's windows that
// keystroke output can find (SelectableWindows: visible, not owned, titled),
// in the order the window system reports them, and the first item gets the
// focus without being selected.
//
// OK takes the title of the selected item as SelectedItem; it is off while
// no item is selected, so an empty choice never replaces the name the caller
// has stored. A double click on an item takes it and closes with OK; one
// beside the items puts the focus back on item ListVal. Cancel and Escape
// keep SelectedItem as it was.

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace davro {

class TDesktopWindows;

class TAppSelectFrm : public QDialog {
    Q_OBJECT

public:
    // windows is the desktop's window list; nullptr when there is no desktop
    // to list (the list stays empty). It must outlive the dialog.
    explicit TAppSelectFrm(const TDesktopWindows *windows, QWidget *parent = nullptr);

    // The chosen title; before a choice, the one set.
    QString SelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(const QString &title) { m_selectedItem = title; }

    // The handlers: showing fills the list.
    void FormShow();
    void AppListViewDblClick();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RetranslateUi();
    void UpdateOkButton();
    // Item ListVal gets the focus (not the selection) back.
    void FocusListVal();
    // The title of the selected item; empty when none is selected.
    QString SelectedTitle() const;

    const TDesktopWindows *m_windows;
    int ListVal = 0; // the item that gets the focus back
    QString m_selectedItem;

    QTreeWidget *AppListView;
    QWidget *AppButtonPanel;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};

} // namespace davro
