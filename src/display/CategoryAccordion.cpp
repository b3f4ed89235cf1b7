/*
 * Stacks collapsible panels in a scrolling column, each with a header button above a scroll box
 * for its content. A panel's index is its position in m_panels and in the column layout alike, and
 * the public methods look it up through PanelAt, which answers a wrong index with null. Expanding
 * and resizing both end in ApplyHeight, the one place that sets a frame's height. The wheel goes
 * to the panel's box first and to the column when the box cannot move.
 */
#include "display/CategoryAccordion.h"

#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace davro {

namespace {

int WheelDelta(const QWheelEvent &event)
{
    const QPoint delta = event.angleDelta();
    // The vertical part wins when both are present; the horizontal one serves wheels or modifier
    // keys that report sideways movement only.
    return delta.y() != 0 ? delta.y() : delta.x();
}

QScrollBar &WheelBar(QAbstractScrollArea &area, const QWheelEvent &event)
{
    // Ctrl turns the wheel to the horizontal bar, for the boxes and for the column alike.
    return event.modifiers().testFlag(Qt::ControlModifier) ? *area.horizontalScrollBar()
                                                           : *area.verticalScrollBar();
}

// A panel's scroll box: no frame and no visible scroll bars. The wheel
// scrolls it while it can move and is left to the column otherwise.
class TCategoryScrollBox : public QScrollArea {
public:
    explicit TCategoryScrollBox(QWidget *parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // Hiding the bars leaves their range and value working, so the wheel can still move them.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored wheel event is passed on to the parent widgets and so reaches the column.
        // Accepting it at the end of the range would stop the wheel over that panel.
        if (TCategoryAccordion::ScrollByWheel(WheelBar(*this, *event), WheelDelta(*event)))
            event->accept();
        else
            event->ignore();
    }
};

} // namespace

TCategoryAccordion::TCategoryAccordion(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *column = new QWidget;
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(1);
    // The stretch stays the last entry and takes the spare height, which keeps the panels together
    // at the top.
    m_column->addStretch(1);
    setWidget(column);
}

int TCategoryAccordion::AddPanel(const QString &panelName, const QString &boxName, QWidget *content,
                                 int panelHeight)
{
    TPanel panel;
    panel.Frame = new QFrame(widget());
    panel.Frame->setObjectName(panelName);
    auto *layout = new QVBoxLayout(panel.Frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panel.Header = new QToolButton(panel.Frame);
    panel.Header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    panel.Header->setArrowType(Qt::DownArrow);
    panel.Header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panel.Header->setFixedHeight(kHeaderHeight);
    layout->addWidget(panel.Header);

    panel.Box = new TCategoryScrollBox(panel.Frame);
    panel.Box->setObjectName(boxName);
    // The scroll area takes ownership of content, so the caller must not delete it or use it
    // elsewhere.
    panel.Box->setWidget(content);
    layout->addWidget(panel.Box, 1);

    panel.Height = panelHeight;
    // Taken before push_back, so it is the new panel's own index. Inserting at this position also
    // puts the frame behind the earlier panels and in front of the stretch: the third panel gets
    // index 2.
    const int index = PanelCount();
    m_column->insertWidget(index, panel.Frame);
    m_panels.push_back(panel);
    ApplyHeight(m_panels.back());

    // The lambda keeps the index, not the panel, so panels must not be removed or reordered
    // without changing this. expandedChanged is emitted only here: a call of SetExpanded from code
    // changes the panel silently.
    connect(panel.Header, &QToolButton::clicked, this, [this, index] {
        const bool expanded = !IsExpanded(index);
        SetExpanded(index, expanded);
        emit expandedChanged(index, expanded);
    });
    return index;
}

void TCategoryAccordion::SetCaption(int index, const QString &caption)
{
    if (TPanel *panel = PanelAt(index))
        panel->Header->setText(caption);
}

QString TCategoryAccordion::Caption(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel ? panel->Header->text() : QString();
}

void TCategoryAccordion::SetExpanded(int index, bool expanded)
{
    TPanel *panel = PanelAt(index);
    if (!panel)
        return;
    // Expanded has to be set before ApplyHeight, which chooses the frame's height by it.
    panel->Expanded = expanded;
    panel->Header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    panel->Box->setVisible(expanded);
    ApplyHeight(*panel);
}

bool TCategoryAccordion::IsExpanded(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel && panel->Expanded;
}

void TCategoryAccordion::SetPanelHeight(int index, int height)
{
    if (TPanel *panel = PanelAt(index)) {
        // The height is kept for a collapsed panel as well and takes effect when it is expanded
        // again.
        panel->Height = height;
        ApplyHeight(*panel);
    }
}

int TCategoryAccordion::PanelHeight(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel ? panel->Height : 0;
}

QWidget *TCategoryAccordion::Panel(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel ? panel->Frame : nullptr;
}

QScrollArea *TCategoryAccordion::ScrollBox(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel ? panel->Box : nullptr;
}

QToolButton *TCategoryAccordion::Header(int index) const
{
    const TPanel *panel = PanelAt(index);
    return panel ? panel->Header : nullptr;
}

void TCategoryAccordion::ResetScrollBarPos()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool TCategoryAccordion::ScrollByWheel(QScrollBar &bar, int wheelDelta)
{
    // A positive delta lowers the value, towards the top or left. The integer division drops the
    // rest, so a delta smaller than kWheelDivisor moves nothing and returns false, as does a bar
    // already at its end: at minimum 0, wheeling up gives a negative value that is clamped back to
    // 0.
    const int value = std::clamp(bar.value() - wheelDelta / kWheelDivisor, bar.minimum(), bar.maximum());
    if (value == bar.value())
        return false;
    bar.setValue(value);
    return true;
}

void TCategoryAccordion::wheelEvent(QWheelEvent *event)
{
    // Outside the viewport, for example over the column's own scroll bars, the wheel does not
    // scroll through this path.
    if (viewport()->rect().contains(event->position().toPoint()))
        ScrollByWheel(WheelBar(*this, *event), WheelDelta(*event));
    // Accepted even when nothing moved, so the wheel does not go on to a widget around the
    // accordion.
    event->accept();
}

const TCategoryAccordion::TPanel *TCategoryAccordion::PanelAt(int index) const
{
    if (index < 0 || index >= PanelCount())
        return nullptr;
    // Meant for immediate use: AddPanel may move the entries, so the pointer must not be kept
    // across it.
    return &m_panels[static_cast<std::size_t>(index)];
}

TCategoryAccordion::TPanel *TCategoryAccordion::PanelAt(int index)
{
    // Reuses the const lookup with its range check. Casting const away is allowed because this
    // overload is called on a non-const object.
    return const_cast<TPanel *>(std::as_const(*this).PanelAt(index));
}

void TCategoryAccordion::ApplyHeight(const TPanel &panel)
{
    // A collapsed panel is exactly as high as its header. An expanded one is never lower, so a
    // stored height of 0 still leaves the header visible and clickable.
    panel.Frame->setFixedHeight(panel.Expanded ? std::max(panel.Height, kHeaderHeight) : kHeaderHeight);
}

} // namespace davro
