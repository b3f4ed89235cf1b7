#pragma once

// The keystroke page's "Select App" button: it follows the page's current
// row (the cell last clicked or typed into), enabled only while that row's
// device types into a designated application, and sets that device's
// application name from the target-window selection.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace davro {

class TSettingsGridPage;

// Shows the target-window selection modally: the chosen window title, or
// nothing when it was cancelled.
using TFunc_ShowAppSelectFrm = std::function<std::optional<QString>()>;

class TKeyboardPageActions : public QObject {
    Q_OBJECT

public:
    // Lives as long as the page (a child of it).
    explicit TKeyboardPageActions(TSettingsGridPage &page);

    TFunc_ShowAppSelectFrm ShowAppSelectFrm;

    QPushButton &SelectAppButton() const { return *m_selectApp; }

    void UpdateSelectAppButton();
    void OtherFileSelectBtnClick();

private:
    TSettingsGridPage &m_page;
    QPushButton *m_selectApp;
};

} // namespace davro
