/*
 * Shows one clickable picture and forwards its click. The constructor nests a fixed square holder
 * in a panel that fills the widget, puts the picture label in the holder and connects the label's
 * click to SngChangeIconClick. That slot hands the public callback member to CallIfSet at the
 * moment of the click, so the owner may assign or replace the callback after construction.
 */
#include "display/ListMeasureOperationFrme.h"

#include "display/ClickableLabel.h"
#include "display/Pictures.h"
#include "model/CallIfSet.h"
#include "platform/DebugOutput.h"
#include "window/ListDisplayLayout.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace davro {

namespace {

const QString kSingleDisplayPicture = QStringLiteral("PngImage_31s");

} // namespace

TListMeasureOperationFrme::TListMeasureOperationFrme(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListMeasureOperationFrme"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LiseMeasureOperationPanel"));
    auto *switchPanel = new QWidget(panel);
    switchPanel->setObjectName(QStringLiteral("SngChangePanel"));
    switchPanel->setFixedSize(SwitchSize, SwitchSize);
    m_sngChangeIcon = new TClickableLabel(switchPanel);
    m_sngChangeIcon->setObjectName(QStringLiteral("SngChangeIcon"));
    m_sngChangeIcon->setAlignment(Qt::AlignCenter);
    m_sngChangeIcon->setCursor(Qt::PointingHandCursor);
    const QPixmap picture =
        TPictures::Pixmap(kSingleDisplayPicture, QSize(SwitchSize, SwitchSize), devicePixelRatioF());
    // A null pixmap is logged and the label stays without a picture, but it is still laid out and
    // connected, so a click on the empty square works.
    if (picture.isNull())
        DebugOutput(QStringLiteral("[DBG] TListMeasureOperationFrme : no picture named %1")
                        .arg(kSingleDisplayPicture));
    else
        m_sngChangeIcon->setPixmap(picture);
    auto *switchLayout = new QHBoxLayout(switchPanel);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switchLayout->addWidget(m_sngChangeIcon);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 0, 8, 0);
    // The stretch takes the spare width and pushes the switch to the right edge, 8 pixels in.
    row->addStretch(1);
    row->addWidget(switchPanel, 0, Qt::AlignVCenter);
    auto *frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(panel);

    connect(m_sngChangeIcon, &TClickableLabel::clicked, this, &TListMeasureOperationFrme::SngChangeIconClick);
}

void TListMeasureOperationFrme::SngChangeIconClick()
{
    CallIfSet(ChangeSingleDisp);
}

QSize TListMeasureOperationFrme::sizeHint() const
{
    return {QWidget::sizeHint().width(), TListDisplayLayout::kOperationRegionHeight};
}

} // namespace davro
