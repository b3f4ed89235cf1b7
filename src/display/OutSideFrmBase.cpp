/*
 * Builds the frame common to the floating windows and carries the owner's calls to the header, the
 * command strip and, through virtual hooks, the derived kind's display. The constructor leaves the
 * value region empty; the derived constructor fills it through PlaceValueRegion. m_state makes the
 * decisions: the icon calls and the bar switch ask it first, and the widgets follow its answer.
 * The settings have to be handed over before the first showing to shape the layout, since
 * setVisible runs FormShow only once.
 */
#include "display/OutSideFrmBase.h"

#include "display/CommandListFrme.h"
#include "display/MeasureOperationFrme.h"
#include "display/StoredColor.h"
#include "model/CallIfSet.h"
#include "model/LittleWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace davro {

namespace {

// Zero margins and spacing let the fixed region heights add up without gaps, so taking a region's
// height off the window matches what hiding it frees.
QVBoxLayout *TightColumn(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QWidget *FixedRegion(QWidget *parent, const QString &name, int height)
{
    auto *region = new QWidget(parent);
    region->setObjectName(name);
    region->setFixedHeight(height);
    return region;
}

// The header's switches have no use in a floating window.
void HideSwitches(TMeasureOperationFrme &header)
{
    for (const char *panel : {"Panel2", "Panel3", "Panel4"}) {
        if (auto *widget = header.findChild<QWidget *>(QString::fromLatin1(panel)))
            widget->hide();
    }
}

} // namespace

TOutSideFrmBase::TOutSideFrmBase(int deviceID, TOutSideFrmKind kind)
    : QWidget(nullptr, Qt::Window), m_tag(deviceID), m_state(kind)
{
    // Qt ends the program when the last window with this attribute closes; without it this window
    // does not count.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_headerRegion = FixedRegion(this, QStringLiteral("MeasureOpeRegion"), TOutSideFrmState::kHeaderHeight);
    m_header = new TMeasureOperationFrme(m_headerRegion);
    m_header->setObjectName(QStringLiteral("TMeasureOperationFrme1"));
    m_header->DisableEditName();
    HideSwitches(*m_header);
    QVBoxLayout *headerColumn = TightColumn(m_headerRegion);
    headerColumn->addWidget(m_header);
    // The stretch takes any height the header leaves over, which keeps the header at the top of
    // its region.
    headerColumn->addStretch(1);

    m_valueRegion = new QWidget(this);
    m_valueRegion->setObjectName(QStringLiteral("MeasureValRegion"));
    m_valueLayout = TightColumn(m_valueRegion);
    // Made here but not yet in the layout: PlaceValueRegion adds it after the display, so that the
    // bar ends up underneath.
    m_toleranceRegion = FixedRegion(m_valueRegion, QStringLiteral("ToleranceBarRegion"),
                                    TOutSideFrmState::kToleranceBarHeight);

    m_commandRegion =
        FixedRegion(this, QStringLiteral("CommandListRegion"), TOutSideFrmState::kCommandStripHeight);
    m_commandStrip = new TCommandListFrme(m_commandRegion);
    m_commandStrip->setObjectName(QStringLiteral("TCommandListFrme1"));
    TightColumn(m_commandRegion)->addWidget(m_commandStrip);

    QVBoxLayout *column = TightColumn(this);
    column->addWidget(m_headerRegion);
    // Only the value region stretches. With all regions shown at a height of 500, the header's 80
    // and the strip's 83 leave it 337, of which the bar takes 74 and the display 263.
    column->addWidget(m_valueRegion, 1);
    column->addWidget(m_commandRegion);

    ApplyGeometry(TOutSideFrmState::CreatedGeometry());
}

TOutSideFrmBase::~TOutSideFrmBase() = default;

void TOutSideFrmBase::PlaceValueRegion(QWidget *display, QWidget *toleranceBar)
{
    m_valueLayout->addWidget(display, 1);
    m_valueLayout->addWidget(m_toleranceRegion);
    TightColumn(m_toleranceRegion)->addWidget(toleranceBar);
}

void TOutSideFrmBase::HideTitleStrip(QWidget &display)
{
    // The strip is looked up by object name, so renaming the label in the display would leave it
    // visible without any error.
    if (auto *title = display.findChild<QLabel *>(QStringLiteral("MeasuredDispLabel")))
        title->hide();
}

void TOutSideFrmBase::SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo)
{
    m_state.SetLittleWindowInfo(std::move(littleWindowInfo));
}

void TOutSideFrmBase::SetRecordIcon(int status)
{
    if (m_state.TakeRecordIcon(status))
        ShowRecordIcon(status);
}

void TOutSideFrmBase::SetReceiveIcon(int rcvIcon)
{
    if (m_state.TakeReceiveIcon(rcvIcon))
        ShowReceiveIcon(rcvIcon);
}

void TOutSideFrmBase::SetDeviceName(std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                                    const QString &number, const QString &deviceName)
{
    m_header->SetMeasurePanelColor(ColorFromStored(panelColor));
    m_header->SetMeasureNumColor(ColorFromStored(fontColor));
    m_header->SetMeasureNum(number);
    m_header->SetMeasureName(deviceName);
    m_header->SetDevicePingImage(iconName);
}

void TOutSideFrmBase::EnableToleranceBar(bool enable)
{
    // The current geometry is read before the bar's visibility changes, so the state works from
    // the size the user sees. No geometry comes back when the size is to stay.
    const std::optional<TOutSideFrmGeometry> changed = m_state.EnableToleranceBar(enable, Geometry());
    m_toleranceRegion->setVisible(m_state.Shown().ToleranceBar);
    if (changed)
        ApplyGeometry(*changed);
}

void TOutSideFrmBase::UpdateCommandList(int deviceId, const TProductInfo &productInfo)
{
    m_commandStrip->UpdateCommandList(deviceId, productInfo);
}

void TOutSideFrmBase::SetCmdButtonEvent(TCommandButton button, TFunc_ExecuteCommadButton event)
{
    // Info(button).Callback is a pointer to the member of the strip's model that holds this
    // button's callback. Member access binds tighter than .*, so the assignment lands in that
    // member and replaces the earlier callback.
    m_commandStrip->Model().*TCommandStrip::Info(button).Callback = std::move(event);
}

// This and the named setters after it only fix the button and pass the callback to
// SetCmdButtonEvent, so a change to how callbacks are stored belongs there.
void TOutSideFrmBase::SetCmdButtonEvent_HOLD(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Hold, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_MODE(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Mode, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_REC(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Rec, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_DEL(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Del, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_PRE(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Pre, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_ZERO(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Zero, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_HALF(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Half, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_REF(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Ref, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_DRICT(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Drict, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_COFF(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Coff, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_UNIT(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Unit, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_RESO(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Reso, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_MODECL(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::ModeCl, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_RESET(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::Reset, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_ALLDEL(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::AllDel, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_WPOSRST(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::WPosRst, std::move(event));
}

void TOutSideFrmBase::SetCmdButtonEvent_NEWFILE(TFunc_ExecuteCommadButton event)
{
    SetCmdButtonEvent(TCommandButton::NewFile, std::move(event));
}

QSize TOutSideFrmBase::sizeHint() const
{
    return {TOutSideFrmState::kWidth, TOutSideFrmState::kHeight};
}

// show(), showNormal() and hide() all come through here. The layout runs before Qt makes the
// window visible, so it appears at its final size; a hide before the first showing does not use up
// the layout.
void TOutSideFrmBase::setVisible(bool visible)
{
    if (visible && !m_laidOut)
        FormShow();
    QWidget::setVisible(visible);
}

void TOutSideFrmBase::FormShow()
{
    m_laidOut = true;
    // The state's FormShow comes before the regions are read and gets the geometry as it was
    // before any region is hidden. The resulting size is applied last.
    const TOutSideFrmGeometry shown = m_state.FormShow(Geometry());
    const TOutSideFrmRegions &regions = m_state.Shown();
    m_toleranceRegion->setVisible(regions.ToleranceBar);
    m_headerRegion->setVisible(regions.Header);
    m_commandRegion->setVisible(regions.CommandStrip);
    ShowStatusRows(regions.Status);
    ApplyGeometry(shown);
}

TOutSideFrmGeometry TOutSideFrmBase::Geometry() const
{
    return {minimumWidth(), minimumHeight(), width(), height()};
}

void TOutSideFrmBase::ApplyGeometry(const TOutSideFrmGeometry &geometry)
{
    // The minimum has to go first, because Qt holds resize to the current minimum: with an old
    // minimum height of 500, a resize to 426 would stop at 500.
    setMinimumSize(geometry.MinimumWidth, geometry.MinimumHeight);
    resize(geometry.Width, geometry.Height);
}

void TOutSideFrmBase::closeEvent(QCloseEvent *event)
{
    // Qt hides the window only after this handler returns, so it is still in use during the
    // callback. An owner that lets the window go from there must defer the deletion, as the views
    // do with deleteLater.
    event->accept();
    CallIfSet(CloseEvent, m_tag);
}

} // namespace davro
