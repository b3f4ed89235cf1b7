/*
 * Shows the bar for the current device: its picture and number, an editable name, and three
 * picture switches. The switch and name state lives in m_operation; clicks and most setters change
 * it first and then redraw the widgets from it, so the model decides what is shown. A line edit
 * lies over the name label and appears while the name is being edited. An event filter keeps the
 * two aligned and confirms the edit when the focus leaves it.
 */
#include "display/MeasureOperationFrme.h"

#include "display/ClickableLabel.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "display/ValueFrameStyle.h"

#include "platform/DebugOutput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace davro {

namespace {

const QString kListPicture = QStringLiteral("PngImage_28");
const QString kRealTimePicture = QStringLiteral("PngImage_29");
const QString kOutSidePicture = QStringLiteral("PngImage_30_window");

// The grey-brown of the name and the real-time caption; an own sheet, so
// that no application style sheet can recolour them.
QString FixedColorSheet()
{
    // The three-argument arg call fills all the places in one pass, giving a rule of the form
    // "color: rgb(r, g, b);".
    const QColor color = TMeasureOperationFrme::TextColor();
    return QStringLiteral("color: rgb(%1, %2, %3);")
        .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue()));
}

// Looks the text up at run time, so a source string handed out by m_operation can be translated on
// display. The context is the class name without its namespace.
QString Translated(const char *sourceText)
{
    return QCoreApplication::translate("TMeasureOperationFrme", sourceText);
}

} // namespace

TMeasureOperationFrme::TMeasureOperationFrme(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasureOperationFrme"));
    setFixedHeight(FrameHeight);

    // Created before the switches, because CreateSwitch takes it as the caption of the real-time
    // switch and moves it into that panel.
    m_realTimeOnOffLabel = new QLabel(this);
    m_realTimeOnOffLabel->setObjectName(QStringLiteral("RealTime_On_Off_Label"));
    m_realTimeOnOffLabel->setFont(FaceFont(TDisplayFonts::UiFace, NamePixelSize, false));
    m_realTimeOnOffLabel->setStyleSheet(FixedColorSheet());
    m_realTimeOnOffLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(CreatePanel1());
    // The name panel alone has a stretch factor, so it absorbs changes in the width of the bar
    // while the panels around it stay put.
    row->addWidget(CreatePanel5(), 1);
    row->addWidget(CreateSwitch(QStringLiteral("Panel4"), QStringLiteral("ListChangePanel"),
                                QStringLiteral("ListChangeIcon"), kListPicture, m_listChangePanel,
                                m_listChangeIcon, nullptr));
    // The outer panel is kept as well as the inner frame, so that the icon and its caption can be
    // shown or hidden together.
    m_realTimeSwitch = CreateSwitch(QStringLiteral("Panel3"), QStringLiteral("RealTimePanel"),
                                    QStringLiteral("RealTimeIcon"), kRealTimePicture, m_realTimePanel,
                                    m_realTimeIcon, m_realTimeOnOffLabel);
    row->addWidget(m_realTimeSwitch);
    row->addWidget(CreateSwitch(QStringLiteral("Panel2"), QStringLiteral("OutSidePanel"),
                                QStringLiteral("OutSideIcon"), kOutSidePicture, m_outSidePanel, m_outSideIcon,
                                nullptr));

    connect(m_measureName, &TClickableLabel::clicked, this, &TMeasureOperationFrme::MeasureNameClick);
    connect(m_editMesureName, &QLineEdit::returnPressed, this, &TMeasureOperationFrme::ConfirmMesureName);
    // Needed to see the edit lose its focus; the filter for the name panel's resizing is installed
    // in CreatePanel5.
    m_editMesureName->installEventFilter(this);
    connect(m_listChangeIcon, &TClickableLabel::clicked, this, &TMeasureOperationFrme::ListChangeIconClick);
    connect(m_realTimeIcon, &TClickableLabel::clicked, this, &TMeasureOperationFrme::RealTimeIconClick);
    connect(m_outSideIcon, &TClickableLabel::clicked, this, &TMeasureOperationFrme::OutSideIconClick);

    // Brings the frames and the caption in line with the initial state, which is possible only
    // once the switches exist. The list switch starts without a frame and its click handler does
    // not add one.
    ShowRealTime();
    ShowSwitch(m_listChangePanel, false);
    ShowSwitch(m_outSidePanel, m_operation.OutSideOn());
}

TMeasureOperationFrme::~TMeasureOperationFrme() = default;

QWidget *TMeasureOperationFrme::CreatePanel1()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(Panel1Width);

    m_measurePanel = new QWidget(panel);
    m_measurePanel->setObjectName(QStringLiteral("MeasurePanel"));
    m_measurePanel->setFixedSize(TileSize, TileSize);
    // Without this the tile would not paint its palette's window colour, and SetMeasurePanelColor
    // would have no visible effect.
    m_measurePanel->setAutoFillBackground(true);

    // Covers the whole tile and is created before the icon, so the icon stacks above it. Both are
    // placed by hand because a plain box layout would set them side by side.
    auto *background = new QLabel(m_measurePanel);
    background->setObjectName(QStringLiteral("Label1"));
    background->setGeometry(0, 0, TileSize, TileSize);

    m_measureIcon = new QLabel(m_measurePanel);
    m_measureIcon->setObjectName(QStringLiteral("MeasureIcon"));
    m_measureIcon->setGeometry(0, 0, TileSize, TileSize);
    m_measureIcon->setAlignment(Qt::AlignCenter);

    m_measureNum = new QLabel(panel);
    m_measureNum->setObjectName(QStringLiteral("MeasureNum"));
    QFont number(TDisplayFonts::UiFace);
    number.setPointSize(NumberPointSize);
    number.setBold(true);
    m_measureNum->setFont(number);
    m_measureNum->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_measurePanel, 0, Qt::AlignVCenter);
    layout->addWidget(m_measureNum, 1);
    return panel;
}

// The panel has no layout, since the label and the edit must share one rectangle. PlaceName sets
// it, here for the first time and again on each resize of the panel that the event filter sees.
QWidget *TMeasureOperationFrme::CreatePanel5()
{
    m_panel5 = new QWidget(this);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    m_panel5->installEventFilter(this);

    m_measureName = new TClickableLabel(m_panel5);
    m_measureName->setObjectName(QStringLiteral("MeasureName"));
    m_measureName->setFont(FaceFont(TDisplayFonts::UiFace, NamePixelSize, true));
    m_measureName->setStyleSheet(FixedColorSheet());
    m_measureName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_editMesureName = new QLineEdit(m_panel5);
    m_editMesureName->setObjectName(QStringLiteral("EditMesureName"));
    m_editMesureName->setFont(FaceFont(TDisplayFonts::UiFace, NamePixelSize, true));
    m_editMesureName->setStyleSheet(FixedColorSheet());
    m_editMesureName->hide();

    PlaceName();
    return m_panel5;
}

// Builds an outer panel holding a framed, clickable picture and, if caption is not null, a text
// beside it. The frame and icon come back through the reference parameters, so the caller's
// members are set when it returns; the returned outer panel still has to be added to a layout.
QWidget *TMeasureOperationFrme::CreateSwitch(const QString &panelName, const QString &frameName,
                                             const QString &iconName, const QString &picture, QFrame *&frame,
                                             TClickableLabel *&icon, QLabel *caption)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(panelName);

    frame = new QFrame(panel);
    frame->setObjectName(frameName);
    frame->setFixedSize(SwitchSize, SwitchSize);

    icon = new TClickableLabel(frame);
    icon->setObjectName(iconName);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        TPictures::Pixmap(picture, QSize(SwitchPictureSize, SwitchPictureSize), devicePixelRatioF()));
    auto *inner = new QHBoxLayout(frame);
    // Half of the space left over on each side centres the picture. Integer division drops an odd
    // pixel.
    const int inset = (SwitchSize - SwitchPictureSize) / 2;
    inner->setContentsMargins(inset, inset, inset, inset);
    inner->addWidget(icon);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(4);
    layout->addWidget(frame, 0, Qt::AlignVCenter);
    if (caption) {
        // Makes the caption a child of the switch's panel, so it is hidden along with it.
        caption->setParent(panel);
        layout->addWidget(caption, 0, Qt::AlignVCenter);
    }
    return panel;
}

// An empty series clears the picture silently, while a name without a picture is also logged.
// Either way the picture of the previous device does not stay behind.
void TMeasureOperationFrme::SetDevicePingImage(const QString &productSeries)
{
    if (productSeries.isEmpty()) {
        m_measureIcon->clear();
        return;
    }
    const QPixmap picture = TPictures::Pixmap(productSeries, QSize(TileSize, TileSize), devicePixelRatioF());
    if (picture.isNull()) {
        DebugOutput(QStringLiteral("[DBG] SetDevicePingImage : no picture named %1").arg(productSeries));
        m_measureIcon->clear();
        return;
    }
    m_measureIcon->setPixmap(picture);
}

void TMeasureOperationFrme::SetOutSideFrmBtnStyle(bool on_flg)
{
    m_operation.SetOutSideFrmBtnStyle(on_flg);
    ShowSwitch(m_outSidePanel, m_operation.OutSideOn());
}

void TMeasureOperationFrme::SetRealTimeBtnStyle(bool on_flg)
{
    m_operation.SetRealTimeBtnStyle(on_flg);
    ShowRealTime();
}

// Hides the outer panel, and with it both the icon and the On/Off caption.
void TMeasureOperationFrme::SetRealTimePanelVisible(bool visible)
{
    m_realTimeSwitch->setVisible(visible);
}

void TMeasureOperationFrme::SetSwitchPanelsEnabled(bool enabled)
{
    // Disabling a frame also disables the icon inside it, which then gets no mouse clicks. The
    // real-time caption sits outside its frame and is not affected.
    for (QFrame *panel : {m_listChangePanel, m_realTimePanel, m_outSidePanel})
        panel->setEnabled(enabled);
}

// Changes the model alone; the edit itself opens later, in MeasureNameClick.
void TMeasureOperationFrme::EnableEditName()
{
    m_operation.EnableEditName();
}

void TMeasureOperationFrme::DisableEditName()
{
    m_operation.DisableEditName();
}

// Reached both from the Return key and from the loss of focus. Hiding the edit in ShowName can
// itself take the focus away and lead back here, so a call made while no edit is in progress must
// do nothing.
void TMeasureOperationFrme::ConfirmMesureName()
{
    if (!m_operation.IsEditing())
        return;
    // The typed text has to reach the model before it is confirmed. ShowName then reads the name
    // back from the model, so the label shows what the model holds and not necessarily what was
    // typed.
    m_operation.SetEditText(m_editMesureName->text());
    m_operation.ConfirmMesureName();
    ShowName();
}

void TMeasureOperationFrme::SetMeasurePanelColor(const QColor &color)
{
    // The palette is copied, changed in one role and set again, which leaves its other colours as
    // they were.
    QPalette palette = m_measurePanel->palette();
    palette.setColor(QPalette::Window, color);
    m_measurePanel->setPalette(palette);
}

void TMeasureOperationFrme::SetMeasureNum(const QString &text)
{
    m_measureNum->setText(text);
}

void TMeasureOperationFrme::SetMeasureNumColor(const QColor &color)
{
    QPalette palette = m_measureNum->palette();
    // WindowText is the role a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, color);
    m_measureNum->setPalette(palette);
}

// Updates the model and the label but leaves the edit alone, since MeasureNameClick fills that
// from the model when it opens.
void TMeasureOperationFrme::SetMeasureName(const QString &name)
{
    m_operation.SetMeasureName(name);
    m_measureName->setText(name);
}

QSize TMeasureOperationFrme::sizeHint() const
{
    // The width comes from the layout; the height matches the fixed height set in the constructor.
    return {QWidget::sizeHint().width(), FrameHeight};
}

// The model decides whether an edit may begin; if it refuses, the label stays as it is.
void TMeasureOperationFrme::MeasureNameClick()
{
    if (!m_operation.MeasureNameClick())
        return;
    // The edit takes the label's place and text before it is shown, then is raised so that it
    // covers the label. It must get the focus, because losing the focus is one of the two ways an
    // edit is confirmed.
    m_editMesureName->setGeometry(m_measureName->geometry());
    m_editMesureName->setText(m_operation.EditText());
    m_editMesureName->show();
    m_editMesureName->raise();
    m_editMesureName->setFocus(Qt::MouseFocusReason);
}

void TMeasureOperationFrme::RealTimeIconClick()
{
    // The model handles the click first; the caption and the frame are then redrawn from its
    // state.
    m_operation.RealTimeIconClick();
    ShowRealTime();
}

void TMeasureOperationFrme::OutSideIconClick()
{
    m_operation.OutSideIconClick();
    ShowSwitch(m_outSidePanel, m_operation.OutSideOn());
}

void TMeasureOperationFrme::ListChangeIconClick()
{
    // Nothing is redrawn here: this switch has no caption and no state to show on its frame.
    m_operation.ListChangeIconClick();
}

// Only observes: the base class call returns false, so the panel and the edit still receive their
// events.
bool TMeasureOperationFrme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel5 && event->type() == QEvent::Resize) {
        PlaceName();
    } else if (watched == m_editMesureName && event->type() == QEvent::FocusOut) {
        // Leaving the edit confirms it; a context menu or another window
        // taking the focus does not leave it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Moving on with Tab or clicking into another field that takes the focus therefore
        // confirms the name, while opening the edit's context menu keeps the edit going.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ConfirmMesureName();
    }
    return QWidget::eventFilter(watched, event);
}

void TMeasureOperationFrme::changeEvent(QEvent *event)
{
    // Redraws the real-time caption, the one text of this bar that is looked up in the
    // translations.
    if (event->type() == QEvent::LanguageChange)
        ShowRealTime();
    QWidget::changeEvent(event);
}

void TMeasureOperationFrme::PlaceName()
{
    // As wide as the middle panel less the insets, centred in its height.
    const QRect place(NameInset, (m_panel5->height() - NameHeight) / 2,
                      std::max(m_panel5->width() - 2 * NameInset, 0), NameHeight);
    // Label and edit get the same rectangle, so the text does not jump when one replaces the
    // other. The width is held at zero or more: a panel of width 0 would otherwise give minus
    // twice the inset.
    m_measureName->setGeometry(place);
    m_editMesureName->setGeometry(place);
}

void TMeasureOperationFrme::ShowName()
{
    // The label gets its new text before the edit above it disappears, so the old name does not
    // show through.
    m_measureName->setText(m_operation.MeasureName());
    m_editMesureName->hide();
}

void TMeasureOperationFrme::ShowRealTime()
{
    m_realTimeOnOffLabel->setText(Translated(m_operation.RealTimeCaption()));
    ShowSwitch(m_realTimePanel, m_operation.RealTimeOn());
}

// A switch that is on has a plain one-pixel box around it, one that is off has none. The frames
// have a fixed size, so switching does not shift their neighbours.
void TMeasureOperationFrme::ShowSwitch(QFrame *frame, bool on)
{
    if (on) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

} // namespace davro
