#pragma once

// The display page's side panel: which parts every small floating window
// shows (tolerance bar, status, name, command list). The four flags belong
// to the working copy's small-window record, not to a device; a click stores
// the box's state there at once, and the boxes show the record again each
// time the page's grid is filled, with or without devices.

#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QGroupBox;

namespace davro {

class TAppSettings;
class TLittleWindowSettings;

class TSmallWindowPanel : public QWidget {
    Q_OBJECT

public:
    // Refreshes itself whenever the grid's model is filled anew.
    TSmallWindowPanel(std::shared_ptr<TAppSettings> settings, const QAbstractItemModel &grid,
                      QWidget *parent = nullptr);

    QCheckBox &AnalogBox() const { return *m_analog; }
    QCheckBox &StatusBox() const { return *m_status; }
    QCheckBox &NameBox() const { return *m_name; }
    QCheckBox &CommandListBox() const { return *m_commandList; }

    // The boxes take the working copy's flags.
    void Refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    // DisplayCheckBoxClick: the box's flag := its state.
    void BoxClicked(const QCheckBox &box, bool TLittleWindowSettings::*flag, bool checked);
    void ApplyTexts();

    const std::shared_ptr<TAppSettings> m_settings;
    QGroupBox *m_group;
    QCheckBox *m_analog;
    QCheckBox *m_status;
    QCheckBox *m_name;
    QCheckBox *m_commandList;
};

} // namespace davro
