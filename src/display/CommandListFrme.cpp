/*
 * Builds picture buttons from the command list of the strip model and sends their clicks back to
 * it. UpdateCommandList and ClearCommandButtons change the model first and then rebuild the
 * widgets from it, so the model decides what is shown. A button's id in the exclusive group is its
 * TCommandButton value. A click goes from the group to Dispatch, through the handler table to one
 * of the OnClick slots, and from there to the model's Click. The size methods reserve room for one
 * row even when there are no buttons.
 */
#include "display/CommandListFrme.h"

#include "display/ButtonFlowLayout.h"
#include "display/Pictures.h"

#include "model/ProductInfo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace davro {

namespace {

// One picture button of the strip: white, grey while pressed or selected
// (the last one clicked), the picture centred, no caption.
class TCommandPictureButton : public QAbstractButton {
public:
    explicit TCommandPictureButton(QWidget *parent) : QAbstractButton(parent)
    {
        // Checkable so that the exclusive group can keep the last clicked button checked, which
        // paintEvent shows as grey.
        setCheckable(true);
        setFixedSize(TCommandListFrme::ButtonSize);
        setIconSize(TCommandListFrme::PictureSize);
        // A click must not take the keyboard focus away from the widget that holds it.
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override { return TCommandListFrme::ButtonSize; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool selected = isDown() || isChecked();
        painter.fillRect(rect(), selected ? TCommandListFrme::SelectedButtonColor()
                                          : TCommandListFrme::ButtonColor());
        const QIcon picture = icon();
        if (picture.isNull())
            return;
        const QPixmap pixmap = picture.pixmap(iconSize(), devicePixelRatioF());
        // On a scaled screen the pixmap has more device pixels than logical ones, so centring uses
        // the logical size. A full 70 by 56 picture on the 80 by 70 button starts at (5, 7).
        const QSize shown = pixmap.deviceIndependentSize().toSize();
        const QPoint origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.drawPixmap(origin, pixmap);
    }
};

using Handler = void (TCommandListFrme::*)();

// The click handlers, in strip order (indexed by TCommandButton).
constexpr std::array<Handler, TCommandStrip::ButtonCount> kHandlers{
    &TCommandListFrme::OnClickForModeBtn,       &TCommandListFrme::OnClickForRecBtn,
    &TCommandListFrme::OnClickForDelBtn,        &TCommandListFrme::OnClickForRresetBtn,
    &TCommandListFrme::OnClickForZeroBtn,       &TCommandListFrme::OnClickForHalfBtn,
    &TCommandListFrme::OnClickForRefBtn,        &TCommandListFrme::OnClickForDirctBtn,
    &TCommandListFrme::OnClickForCoffBtn,       &TCommandListFrme::OnClickForUnitBtn,
    &TCommandListFrme::OnClickForResolutionBtn, &TCommandListFrme::OnClickForModeClearBtn,
    &TCommandListFrme::OnClickForResetBtn,      &TCommandListFrme::OnClickForHoldBtn,
    &TCommandListFrme::OnClickForAllDelBtn,     &TCommandListFrme::OnClickForWPosRstBtn,
    &TCommandListFrme::OnClickFOrNewFileBtn,
};

// Translates at each call, so calling it again after a language change gives the new text.
QString HintOf(TCommandButton button)
{
    return QCoreApplication::translate("TCommandListFrme", TCommandStrip::Info(button).Hint);
}

} // namespace

TCommandListFrme::TCommandListFrme(QWidget *parent)
    : QWidget(parent), m_layout(new TButtonFlowLayout(this)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("CommandListFrme"));
    m_layout->setContentsMargins(ButtonGap, ButtonGap, ButtonGap, ButtonGap);
    m_layout->setSpacing(ButtonGap);
    m_group->setExclusive(true);
    // idClicked also comes when the checked button is clicked again, so the same command can be
    // repeated.
    connect(m_group, &QButtonGroup::idClicked, this, &TCommandListFrme::Dispatch);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets a parent layout ask heightForWidth, since a narrower strip wraps its buttons and needs
    // more height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TCommandListFrme::~TCommandListFrme() = default;

void TCommandListFrme::UpdateCommandList(int deviceId, const TProductInfo &productInfo)
{
    m_strip.UpdateCommandList(deviceId, productInfo);
    RebuildButtons();
}

void TCommandListFrme::ClearCommandButtons()
{
    m_strip.ClearCommandButtons();
    RebuildButtons();
}

bool TCommandListFrme::hasHeightForWidth() const
{
    return true;
}

int TCommandListFrme::heightForWidth(int width) const
{
    // Without buttons the layout asks for less than a row; the floor is 70 + 2 * 2 = 74 pixels.
    return std::max(m_layout->heightForWidth(width), OneRowHeight());
}

QSize TCommandListFrme::sizeHint() const
{
    const QSize row = m_layout->sizeHint();
    return {std::max(row.width(), ButtonSize.width() + 2 * ButtonGap),
            std::max(row.height(), OneRowHeight())};
}

QSize TCommandListFrme::minimumSizeHint() const
{
    // One button with its margins, 84 by 74, so the strip may be narrowed until its buttons stand
    // in a single column.
    return {ButtonSize.width() + 2 * ButtonGap, OneRowHeight()};
}

int TCommandListFrme::OneRowHeight() const
{
    return ButtonSize.height() + 2 * ButtonGap;
}

void TCommandListFrme::RemoveButtons()
{
    for (QAbstractButton *button : std::as_const(m_buttons)) {
        // Deletion is deferred, so the button leaves the group and the layout now; otherwise it
        // would still hold its id and its place beside the new buttons.
        m_group->removeButton(button);
        m_layout->removeWidget(button);
        button->hide();
        // Later: the button may be the one whose click led here.
        button->deleteLater();
    }
    m_buttons.clear();
}

void TCommandListFrme::RebuildButtons()
{
    RemoveButtons();
    // Read at each rebuild, so the pictures are requested for the pixel ratio the widget has at
    // that moment.
    const qreal ratio = devicePixelRatioF();
    for (const TCommandButton button : m_strip.Buttons()) {
        auto *view = new TCommandPictureButton(this);
        const TCommandButtonInfo &info = TCommandStrip::Info(button);
        // A picture that is missing leaves the button blank.
        const QPixmap picture = TPictures::Pixmap(QString::fromLatin1(info.PictureName), PictureSize, ratio);
        if (!picture.isNull())
            view->setIcon(QIcon(picture));
        view->setToolTip(HintOf(button));
        // The id must stay the enum value: Dispatch uses it as the index into kHandlers, and
        // Retranslate casts it back to find the hint.
        m_group->addButton(view, static_cast<int>(button));
        m_layout->addWidget(view);
        m_buttons.append(view);
        // A child created after its parent is already visible stays hidden until it is shown.
        view->show();
    }
    // The number of rows may have changed, so the parent layout has to ask for the size again.
    updateGeometry();
    update();
}

void TCommandListFrme::Retranslate()
{
    // Only the hints carry text; the buttons themselves stay in place and keep their checked
    // state.
    for (QAbstractButton *button : std::as_const(m_buttons))
        button->setToolTip(HintOf(static_cast<TCommandButton>(m_group->id(button))));
}

void TCommandListFrme::Dispatch(int buttonId)
{
    // An id outside the table is dropped before it can be used as an index.
    if (buttonId < 0 || buttonId >= static_cast<int>(kHandlers.size()))
        return;
    (this->*kHandlers[static_cast<std::size_t>(buttonId)])();
}

void TCommandListFrme::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void TCommandListFrme::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The buttons fill their own rectangles, so this colour remains visible in the gaps, the
    // margins and the unused end of a row.
    painter.fillRect(event->rect(), CategoryColor());
}

// Like the other click slots, this can be called directly; the slot itself then checks no button
// and only passes the command to the model.
void TCommandListFrme::OnClickForModeBtn()
{
    m_strip.Click(TCommandButton::Mode);
}

void TCommandListFrme::OnClickForRecBtn()
{
    m_strip.Click(TCommandButton::Rec);
}

void TCommandListFrme::OnClickForDelBtn()
{
    m_strip.Click(TCommandButton::Del);
}

// Sends Pre, a different command from the Reset that OnClickForResetBtn sends.
void TCommandListFrme::OnClickForRresetBtn()
{
    m_strip.Click(TCommandButton::Pre);
}

void TCommandListFrme::OnClickForZeroBtn()
{
    m_strip.Click(TCommandButton::Zero);
}

void TCommandListFrme::OnClickForHalfBtn()
{
    m_strip.Click(TCommandButton::Half);
}

void TCommandListFrme::OnClickForRefBtn()
{
    m_strip.Click(TCommandButton::Ref);
}

void TCommandListFrme::OnClickForDirctBtn()
{
    m_strip.Click(TCommandButton::Drict);
}

void TCommandListFrme::OnClickForCoffBtn()
{
    m_strip.Click(TCommandButton::Coff);
}

void TCommandListFrme::OnClickForUnitBtn()
{
    m_strip.Click(TCommandButton::Unit);
}

void TCommandListFrme::OnClickForResolutionBtn()
{
    m_strip.Click(TCommandButton::Reso);
}

void TCommandListFrme::OnClickForModeClearBtn()
{
    m_strip.Click(TCommandButton::ModeCl);
}

void TCommandListFrme::OnClickForResetBtn()
{
    m_strip.Click(TCommandButton::Reset);
}

void TCommandListFrme::OnClickForHoldBtn()
{
    m_strip.Click(TCommandButton::Hold);
}

void TCommandListFrme::OnClickForAllDelBtn()
{
    m_strip.Click(TCommandButton::AllDel);
}

void TCommandListFrme::OnClickForWPosRstBtn()
{
    m_strip.Click(TCommandButton::WPosRst);
}

void TCommandListFrme::OnClickFOrNewFileBtn()
{
    m_strip.Click(TCommandButton::NewFile);
}

} // namespace davro
