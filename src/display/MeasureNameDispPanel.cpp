/*
 * Builds one row of the device list and refills it from a TDeviceRowState. The constructor creates
 * the widgets once; SetRow then stores a copy of the state and pushes it into them, so a row can
 * be reused for another device. Clicks read the device id from that stored copy, and a language
 * change rewrites the button caption from it.
 */
#include "display/MeasureNameDispPanel.h"

#include "display/ClickableLabel.h"
#include "display/Pictures.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/DeviceListLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace davro {

namespace {

constexpr int kStatusIconSize = 20;
constexpr int kSeriesTileSize = 40;
constexpr int kSeriesIconSize = 34;
constexpr int kNumberWidth = 30;
constexpr int kNumberPixelSize = 18;
constexpr int kButtonWidth = 84;

// A plain area in one colour; without a colour, in the window colour.
class TColorPanel : public QWidget {
public:
    explicit TColorPanel(QWidget *parent) : QWidget(parent) {}

    void SetColor(const QColor &color)
    {
        // Setting the same colour again schedules no repaint, which keeps repeated SetRow calls
        // cheap.
        if (color != m_color) {
            m_color = color;
            update();
        }
    }
    // An invalid QColor stands for "no colour of its own". The window colour is looked up on each
    // call, so the panel follows a changed palette without being told.
    QColor Color() const { return m_color.isValid() ? m_color : palette().color(QPalette::Window); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Color());
    }

private:
    QColor m_color;
};

} // namespace

TMeasureNameDispFrme::TMeasureNameDispFrme(QWidget *parent) : QFrame(parent)
{
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new TColorPanel(this);
    panel->setObjectName(QStringLiteral("MeasureNamePanel"));
    m_panel = panel;
    frameLayout->addWidget(panel);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);

    auto *statusPanel = new QWidget(panel);
    statusPanel->setObjectName(QStringLiteral("ConnectStatusPanel"));
    statusPanel->setFixedSize(kStatusIconSize, kStatusIconSize);
    auto *statusLayout = new QVBoxLayout(statusPanel);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_statusIcon = new QLabel(statusPanel);
    m_statusIcon->setObjectName(QStringLiteral("ConnectStatusIconImg"));
    m_statusIcon->setAlignment(Qt::AlignCenter);
    statusLayout->addWidget(m_statusIcon);
    row->addWidget(statusPanel);

    auto *measureIcon = new QWidget(panel);
    measureIcon->setObjectName(QStringLiteral("MeasureIcon"));
    measureIcon->setFixedSize(kSeriesTileSize, kSeriesTileSize);
    auto *iconStack = new QStackedLayout(measureIcon);
    // StackAll keeps both pages visible at once; the default mode would hide the tile while the
    // icon is current.
    iconStack->setStackingMode(QStackedLayout::StackAll);
    auto *tile = new TColorPanel(measureIcon);
    tile->setObjectName(QStringLiteral("dummyLabel"));
    m_iconTile = tile;
    m_seriesIcon = new QLabel(measureIcon);
    m_seriesIcon->setObjectName(QStringLiteral("MeasureIconImg"));
    m_seriesIcon->setAlignment(Qt::AlignCenter);
    iconStack->addWidget(tile);
    iconStack->addWidget(m_seriesIcon);
    iconStack->setCurrentWidget(m_seriesIcon); // the icon over its tile
    row->addWidget(measureIcon);

    m_number = new QLabel(panel);
    m_number->setObjectName(QStringLiteral("MeasureNumber"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setFixedWidth(kNumberWidth);
    QFont numberFont = m_number->font();
    numberFont.setBold(true);
    numberFont.setPixelSize(kNumberPixelSize);
    m_number->setFont(numberFont);
    row->addWidget(m_number);

    m_name = new TClickableLabel(panel);
    m_name->setObjectName(QStringLiteral("MeasureNameLabel"));
    // Ignored makes the layout disregard the text's own width, so a long device name cannot widen
    // the row or push the button out. The name gets the space left over through its stretch
    // factor.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SetTextColor(*m_name, ColorFromStored(TDeviceRowState::kNameColor));
    row->addWidget(m_name, 1);

    m_button = new QPushButton(panel);
    m_button->setObjectName(QStringLiteral("ConnectDisConnectButton"));
    m_button->setFixedWidth(kButtonWidth);
    row->addWidget(m_button);

    // Both lambdas read m_row when the click happens, not when they are connected, so the signals
    // carry the id from the latest SetRow.
    connect(m_button, &QPushButton::clicked, this, [this] { emit buttonClicked(m_row.DeviceId); });
    connect(m_name, &TClickableLabel::clicked, this, [this] { emit nameClicked(m_row.DeviceId); });

    // Shows the default state at once, so the row is consistent before a device is assigned. The
    // argument is the member itself, so SetRow must cope with assigning m_row to itself.
    SetRow(m_row);
}

void TMeasureNameDispFrme::SetRow(const TDeviceRowState &row)
{
    m_row = row;
    setObjectName(row.FrameName());
    // The header knows the panel and the tile only as QWidget, since TColorPanel is local to this
    // file. The casts hold because the constructor puts TColorPanel objects into both pointers. An
    // unselected row passes an invalid colour and so falls back to the window colour.
    static_cast<TColorPanel *>(m_panel)->SetColor(
        row.Selected ? ColorFromStored(TDeviceRowState::kSelectedColor) : QColor());
    static_cast<TColorPanel *>(m_iconTile)->SetColor(ColorFromStored(row.IconColor));
    ShowPicture(*m_seriesIcon, row.SeriesIcon, kSeriesIconSize);
    ShowPicture(*m_statusIcon, row.StatusPicture(), kStatusIconSize);
    m_number->setText(row.NumberText());
    SetTextColor(*m_number, ColorFromStored(row.IconColor));
    m_name->setText(row.DeviceName);
    // Needs the new m_row, because the caption depends on its Connected flag.
    Retranslate();
}

QColor TMeasureNameDispFrme::BackgroundColor() const
{
    return static_cast<const TColorPanel *>(m_panel)->Color();
}

// Defined here because turning the TClickableLabel pointer into a QLabel pointer needs the full
// class, which the header only declares.
QLabel *TMeasureNameDispFrme::MeasureNameLabel() const
{
    return m_name;
}

QSize TMeasureNameDispFrme::sizeHint() const
{
    return {TDeviceListLayout::kRowWidth, TDeviceListLayout::kRowHeight};
}

void TMeasureNameDispFrme::changeEvent(QEvent *event)
{
    // Just the button caption is translated; the name and number come from the row state and need
    // no refresh.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QFrame::changeEvent(event);
}

void TMeasureNameDispFrme::Retranslate()
{
    // The context is given without the namespace, whereas tr() would look under the qualified
    // class name. Translations have to be filed under this exact context to be found.
    m_button->setText(m_row.Connected ? QCoreApplication::translate("TMeasureNameDispFrme", "Disconn")
                                      : QCoreApplication::translate("TMeasureNameDispFrme", "Connect"));
}

// A picture that does not exist shows none: a status icon left from an
// earlier state would tell the wrong state.
void TMeasureNameDispFrme::ShowPicture(QLabel &label, const QString &name, int side) const
{
    // The side is in logical pixels; the device pixel ratio is passed along for high-density
    // screens.
    const QPixmap pixmap = TPictures::Pixmap(name, QSize(side, side), devicePixelRatioF());
    if (pixmap.isNull())
        label.clear();
    else
        label.setPixmap(pixmap);
}

} // namespace davro
