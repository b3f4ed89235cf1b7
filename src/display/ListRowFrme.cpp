/*
 * Builds the common frame of a list row and keeps the colours and tolerance that later values are
 * shown with. The constructor creates the panels from left to right, fills the command strip and
 * then applies a first width and height. A derived row adds its own labels, panels and bar through
 * the protected methods, and afterwards calls ApplyDeviceTolerance, which reaches the bar through
 * virtual methods. Later setters either change a widget directly or just store a setting for the
 * next value. Widths are renewed when the derived row calls ApplyWidths, heights through
 * SetRowHeight.
 */
#include "display/ListRowFrme.h"

#include "display/CommandListFrme.h"
#include "display/DisplayFonts.h"
#include "display/FittedLabel.h"
#include "display/PictureIcon.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "window/DeviceRowState.h"
#include "window/ListDisplayLayout.h"
#include "window/ValueIndicatorTexts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace davro {

namespace {

// Constructing the layout with a parent installs it on that widget, which then owns it. A widget
// takes one layout, so call this once for each parent.
template <typename Layout>
Layout *Tight(QWidget *parent)
{
    auto *layout = new Layout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QWidget *NamedPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

// Three outcomes are told apart: no value, an empty name, which clears the icon, and a name, which
// is shown. An empty string must therefore not be used to mean "no change".
void ShowIcon(TPictureIcon &icon, const std::optional<QString> &picture)
{
    if (!picture)
        return; // a code without a picture leaves the icon as it is
    if (picture->isEmpty())
        icon.ClearPicture();
    else
        icon.SetPicture(*picture);
}

} // namespace

TListRowFrme::TListRowFrme(const TDeviceInfo &device, const TProductInfo &product,
                           const TCommandStrip &callbacks, int height, QWidget *parent)
    : QFrame(parent), DeviceId(device.DeviceId)
{
    setObjectName(TListDisplayLayout::FrameName(DeviceId));
    // colors may refer to this local, so it has to stay alive for as long as colors is used below.
    const TColorSettings defaults;
    const TColorSettings &colors =
        device.Display && device.Display->Color ? *device.Display->Color : defaults;
    Font_Color = ColorFromStored(colors.MeasText);
    BG_Color = ColorFromStored(colors.MeasBackground);
    Ng_Font_Color = ColorFromStored(colors.MeasNg);

    // The series icon on its tile.
    auto *iconPanel = NamedPanel(this, QStringLiteral("MeasureIconPanel"));
    iconPanel->setFixedWidth(TListDisplayLayout::kIconPanelWidth);
    m_iconTile = NamedPanel(iconPanel, QStringLiteral("MeasureIconLabel"));
    SetBackgroundColor(*m_iconTile, ColorFromStored(colors.Icon));
    Tight<QVBoxLayout>(iconPanel)->addWidget(m_iconTile);
    m_measureIcon = new TPictureIcon(m_iconTile);
    m_measureIcon->setObjectName(QStringLiteral("MeasureIcon"));
    m_measureIcon->setFixedSize(TListDisplayLayout::kIconPanelWidth, TListDisplayLayout::kIconPanelWidth);
    auto *tileColumn = Tight<QVBoxLayout>(m_iconTile);
    // Equal stretches above and below keep the icon in the middle of the tile at any row height.
    tileColumn->addStretch(1);
    tileColumn->addWidget(m_measureIcon);
    tileColumn->addStretch(1);

    // Number, name, the kind's value panel, the icons.
    auto *valPanel = NamedPanel(this, QStringLiteral("MeasureValPanel"));
    m_valRow = Tight<QHBoxLayout>(valPanel);
    m_measureNum = new QLabel(valPanel);
    m_measureNum->setObjectName(QStringLiteral("MeasureNum"));
    m_measureNum->setFont(FaceFont(TDisplayFonts::UiFace, TListDisplayLayout::kNumberPixelSize, true));
    m_measureNum->setAlignment(Qt::AlignCenter);
    m_measureNum->setContentsMargins(2, 0, 2, 0);
    SetTextColor(*m_measureNum, ColorFromStored(colors.Icon));
    m_measureNum->setText(TDeviceRowState::NumberText(DeviceId));
    m_valRow->addWidget(m_measureNum);

    m_measureName = new QLabel(valPanel);
    m_measureName->setObjectName(QStringLiteral("MeasureNameLabel"));
    m_measureName->setFont(FaceFont(TDisplayFonts::UiFace, TListDisplayLayout::kNamePixelSize, true));
    m_measureName->setWordWrap(true);
    // Without this a name containing markup could be rendered as rich text instead of being shown
    // literally.
    m_measureName->setTextFormat(Qt::PlainText);
    m_measureName->setMinimumWidth(TListDisplayLayout::kNameMinimumWidth);
    // Ignoring the vertical hint keeps a name that wraps to several lines from asking for more
    // height than the row has. The minimum width set above holds until ApplyWidths replaces it
    // with a fixed width.
    m_measureName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    SetTextColor(*m_measureName, ColorFromStored(TDeviceRowState::kNameColor));
    m_measureName->setText(device.Name);
    m_valRow->addWidget(m_measureName);

    m_measureValuePanel = NamedPanel(valPanel, QStringLiteral("MeasureValuePanel"));
    m_measureValuePanel->setMinimumWidth(TListDisplayLayout::kValueMinimumWidth);
    // The value panel has the only stretch factor in this row, so it takes the width that the
    // other parts leave.
    m_valRow->addWidget(m_measureValuePanel, 1);

    m_riconPanel = NamedPanel(valPanel, QStringLiteral("RiconPanel"));
    m_riconPanel->setFixedWidth(TListDisplayLayout::kIconColumnWidth);
    auto *iconColumn = Tight<QVBoxLayout>(m_riconPanel);
    m_receiveIcon = new TPictureIcon(m_riconPanel);
    m_receiveIcon->setObjectName(QStringLiteral("ReceiveIcon"));
    m_recordIcon = new TPictureIcon(m_riconPanel);
    m_recordIcon->setObjectName(QStringLiteral("RecordIcon"));
    iconColumn->addWidget(m_receiveIcon, 1);
    iconColumn->addWidget(m_recordIcon, 1);
    m_valRow->addWidget(m_riconPanel);

    // The bar and the strip, at the right.
    m_tolPanel = NamedPanel(this, QStringLiteral("TolPanel"));
    Tight<QVBoxLayout>(m_tolPanel);
    m_commandListPanel = NamedPanel(this, QStringLiteral("CommandListPanel"));
    m_commandStrip = new TCommandListFrme(m_commandListPanel);
    m_commandStrip->setObjectName(QStringLiteral("CommandListFrme"));
    // The strip fits the row, never the row the strip.
    m_commandStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Tight<QVBoxLayout>(m_commandListPanel)->addWidget(m_commandStrip);
    TCommandStrip &model = m_commandStrip->Model();
    // Each table entry holds a pointer to a callback member, so the same entry selects the source
    // and the target. A callback without an entry in the table is not passed on to the strip.
    for (const TCommandButtonInfo &info : TCommandStrip::Table())
        model.*info.Callback = callbacks.*info.Callback;
    m_commandStrip->UpdateCommandList(DeviceId, product);

    auto *row = Tight<QHBoxLayout>(this);
    row->addWidget(iconPanel);
    row->addWidget(valPanel, 1);
    row->addWidget(m_tolPanel);
    row->addWidget(m_commandListPanel);

    // Without stored tolerance settings m_tolerance keeps its default. The values are listed in
    // the order of the members of TTolerance.
    if (device.Measurement && device.Measurement->Tol) {
        const TToleranceSettings &tol = *device.Measurement->Tol;
        m_tolerance = {tol.Enable, tol.BaselineValue, tol.UpperLimit, tol.LowerLimit};
    }
    // Zero stands in until the real width is known. This class does not react to resizing itself,
    // so a derived row has to call ApplyWidths from its resizeEvent.
    ApplyWidths(0);
    // Comes after the strip has been filled, since it sizes the buttons that exist at that moment.
    SetRowHeight(height);
}

TListRowFrme::~TListRowFrme() = default;

void TListRowFrme::SetRowHeight(int height)
{
    // The height must be fixed first, because SizeCommandButtons computes the button and picture
    // sides from height().
    setFixedHeight(height);
    SizeCommandButtons();
}

void TListRowFrme::SetDeviceName(const QString &new_name)
{
    m_measureName->setText(new_name);
}

void TListRowFrme::SetRecordIcon(int status)
{
    ShowIcon(*m_recordIcon, TValueIndicatorTexts::RecordPicture(status));
}

void TListRowFrme::SetReceiveIcon(int rcvIcon)
{
    ShowIcon(*m_receiveIcon, TValueIndicatorTexts::ReceivePicture(rcvIcon));
}

void TListRowFrme::SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue)
{
    // Stores the limits for later judgements. Neither the value on show nor the tolerance bar
    // changes; the bar gets its limits through ToleranceBarSetting.
    m_tolerance = {tolEnable, baseValue, heighValue, lowValue};
}

void TListRowFrme::SetColor(const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor)
{
    // Stored for later use: labels that are already showing keep their colours until something
    // applies these members again.
    Font_Color = FontColor;
    BG_Color = BGColor;
    Ng_Font_Color = NgFontColor;
}

QColor TListRowFrme::GetFontColor(const QString &value) const
{
    return TToleranceJudge::IsNg(m_tolerance, value) ? Ng_Font_Color : Font_Color;
}

QSize TListRowFrme::sizeHint() const
{
    return {900, height()};
}

// The label gets a parent but no place in a layout, so the caller has to add it to one. It takes
// the colours stored at this moment.
TFittedLabel *TListRowFrme::AddValueLabel(const QString &name, const QString &fitText, int startSize,
                                          QWidget *parent) const
{
    auto *label = new TFittedLabel(TDisplayFonts::SegmentFace, fitText, startSize, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    SetTextColor(*label, Font_Color);
    SetBackgroundColor(*label, BG_Color);
    return label;
}

void TListRowFrme::InsertBeforeIcons(QWidget *panel)
{
    // The position is looked up on each call. With number, name, value panel and icons at 0 to 3,
    // the new panel goes to 3 and the icons move to 4; a second panel would go to 4, so panels
    // stand in call order. Inserting also makes the panel a child of the row's value area,
    // whatever parent it was created with.
    m_valRow->insertWidget(m_valRow->indexOf(m_riconPanel), panel);
}

void TListRowFrme::PlaceToleranceBar(QWidget *bar)
{
    // A row's bar has no room for the limit texts.
    for (const char *name : {"LowLimitValue", "PresetValue", "HighLimitValue"}) {
        // A bar that lacks one of these labels is accepted, as findChild then returns null.
        if (auto *label = bar->findChild<QLabel *>(QString::fromLatin1(name)))
            label->hide();
    }
    // Relies on the layout that the constructor installed on m_tolPanel.
    m_tolPanel->layout()->addWidget(bar);
}

// To be called once the derived row has created its bar. Limits and colours are tested separately,
// so a device may have either one stored, and the bar keeps its present state for what is missing.
void TListRowFrme::ApplyDeviceTolerance(const TDeviceInfo &device)
{
    if (device.Measurement && device.Measurement->Tol) {
        const TToleranceSettings &tol = *device.Measurement->Tol;
        ToleranceBarSetting(tol.BaselineValue, tol.UpperLimit, tol.LowerLimit);
    }
    if (device.Display && device.Display->Color)
        ToleranceBarColorSetting(ColorFromStored(device.Display->Color->MeasOk),
                                 ColorFromStored(device.Display->Color->MeasNg));
}

// Fixes three widths and leaves the value panel to absorb the remainder. The icon panels keep the
// fixed widths from the constructor.
void TListRowFrme::ApplyWidths(int rowWidth)
{
    const TListDisplayLayout::TRowWidths widths = TListDisplayLayout::Widths(rowWidth);
    m_commandListPanel->setFixedWidth(widths.CommandList);
    m_measureName->setFixedWidth(widths.Name);
    m_tolPanel->setFixedWidth(widths.Tolerance);
}

void TListRowFrme::SizeCommandButtons()
{
    const int side = TListDisplayLayout::ButtonSide(height());
    const int picture = TListDisplayLayout::ButtonPictureSide(height());
    // Covers the buttons the strip has now; any added later need another SetRowHeight to get this
    // size.
    for (QAbstractButton *button : m_commandStrip->Buttons()) {
        button->setFixedSize(side, side);
        button->setIconSize(QSize(picture, picture));
    }
    m_commandStrip->updateGeometry();
}

} // namespace davro
