#pragma once

// A column of collapsible category panels in a scroll area; any number of
// them may be open at once. Each panel is a header that opens and closes it
// over a scroll box (its scroll bars hidden) holding the panel's content. An
// open panel is as high as its panel height, header included; a closed one
// is only its header. The mouse wheel scrolls a panel's box while it can
// move, and the column otherwise; both move by a fifth of the wheel's delta,
// sideways while Ctrl is held.

#include <QScrollArea>
#include <QString>

#include <vector>

class QScrollBar;
class QToolButton;
class QVBoxLayout;
class QWheelEvent;

namespace davro {

class TCategoryAccordion : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 24;
    // The wheel's delta is divided by this to give the pixels scrolled.
    static constexpr int kWheelDivisor = 5;

    explicit TCategoryAccordion(QWidget *parent = nullptr);

    // Appends an open panel named panelName whose scroll box, named
    // boxName, takes over content. The panel's index.
    int AddPanel(const QString &panelName, const QString &boxName, QWidget *content, int panelHeight);
    int PanelCount() const { return static_cast<int>(m_panels.size()); }

    void SetCaption(int index, const QString &caption);
    QString Caption(int index) const;

    void SetExpanded(int index, bool expanded);
    bool IsExpanded(int index) const;

    // The height of the open panel, header included.
    void SetPanelHeight(int index, int height);
    int PanelHeight(int index) const;

    QWidget *Panel(int index) const;
    QScrollArea *ScrollBox(int index) const;
    QToolButton *Header(int index) const;

    // Scrolls the column back to its top left.
    void ResetScrollBarPos();

    // Moves a scroll bar by a wheel's delta; false when it cannot move.
    static bool ScrollByWheel(QScrollBar &bar, int wheelDelta);

signals:
    // The user opened or closed a panel by its header.
    void expandedChanged(int index, bool expanded);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TPanel {
        QWidget *Frame = nullptr;
        QToolButton *Header = nullptr;
        QScrollArea *Box = nullptr;
        int Height = 0;
        bool Expanded = true;
    };

    const TPanel *PanelAt(int index) const;
    TPanel *PanelAt(int index);
    void ApplyHeight(const TPanel &panel);

    QVBoxLayout *m_column = nullptr;
    std::vector<TPanel> m_panels;
};

} // namespace davro
