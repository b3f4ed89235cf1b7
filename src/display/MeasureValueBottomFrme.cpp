/*
 * Turns counts, command text and record codes into what the children of the bottom line show. Both
 * counts take one path: a setter hands its box to ShowCount, which has CountFont fit a font to
 * that box and then writes the text. The constructor fixes the box sizes that this fitting depends
 * on, so the setters can be called in any order afterwards. The record icon lies outside the
 * layout and keeps its place whatever the command text does.
 */
#include "display/MeasureValueBottomFrme.h"

#include "display/DisplayFonts.h"
#include "display/PictureIcon.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/ValueIndicatorTexts.h"

#include <QHBoxLayout>

#include <algorithm>

namespace davro {

namespace {

constexpr int kHeight = 32;
constexpr int kFileNumWidth = 32;
constexpr int kRecCntWidth = 57;
// Where the downward font search begins, and the font height of both count labels until a first
// count arrives.
constexpr int kCountStartHeight = 100;

} // namespace

TMeasureValueBottomFrme::TMeasureValueBottomFrme(QWidget *parent)
    : QFrame(parent), m_fileNumLabel(AddFrameLabel(this, QStringLiteral("FileNumLabel"),
                                                   FaceFont(TDisplayFonts::SegmentFace, kCountStartHeight),
                                                   Qt::AlignCenter, LimeColor())),
      m_recCntLabel(AddFrameLabel(this, QStringLiteral("RecCntLabel"),
                                  FaceFont(TDisplayFonts::SegmentFace, kCountStartHeight), Qt::AlignCenter,
                                  LimeColor())),
      m_commHistLabel(AddFrameLabel(this, QStringLiteral("CommHistLabel"),
                                    FaceFont(TDisplayFonts::UiFace, 19), Qt::AlignHCenter | Qt::AlignBottom,
                                    LimeColor())),
      m_recordIcon(new TPictureIcon(this))
{
    setObjectName(QStringLiteral("TMeasureValueBottomFrme"));
    setFixedHeight(kHeight);
    m_fileNumLabel->setFixedSize(kFileNumWidth, kHeight);
    m_recCntLabel->setFixedSize(kRecCntWidth, kHeight);
    m_commHistLabel->setMinimumWidth(0);
    m_recordIcon->setObjectName(QStringLiteral("RecordIcon"));
    // Over the left end of the command text, which follows the two boxes.
    m_recordIcon->setGeometry(kFileNumWidth + kRecCntWidth, 0, kHeight, kHeight);
    // The icon covers x 89 to 120 (32 + 57, then 32 wide). It is no layout item, so showing or
    // hiding it never shifts the command text.
    m_recordIcon->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fileNumLabel);
    layout->addWidget(m_recCntLabel);
    // The command text alone stretches; the two boxes keep the sizes their digits are fitted to.
    layout->addWidget(m_commHistLabel, 1);
}

void TMeasureValueBottomFrme::SetCmdHistText(const QString &histry)
{
    m_commHistLabel->setText(histry);
}

void TMeasureValueBottomFrme::SetRecordFileValue(int reccnt)
{
    ShowCount(*m_fileNumLabel, reccnt);
}

void TMeasureValueBottomFrme::SetRecordCountValue(int reccnt)
{
    ShowCount(*m_recCntLabel, reccnt);
}

void TMeasureValueBottomFrme::SetRecordIcon(int status)
{
    m_recordIcon->ShowIndicator(TValueIndicatorTexts::RecordPicture(status));
    m_recordIcon->raise(); // over the command text
}

void TMeasureValueBottomFrme::SetColor(const QColor &fontColor, const QColor &bgColor)
{
    // Only the command text takes the font colour; the two counts are not recoloured here.
    SetBackgroundColor(*this, bgColor);
    SetTextColor(*m_commHistLabel, fontColor);
}

QFont TMeasureValueBottomFrme::CountFont(const QString &text, const QSize &box)
{
    const int size =
        FittingPixelSize(TDisplayFonts::SegmentFace, text, kCountStartHeight, box.width(), box.height());
    // QFont needs a pixel size above 0, so a search that ends lower is lifted to 1.
    return FaceFont(TDisplayFonts::SegmentFace, std::max(size, 1));
}

QSize TMeasureValueBottomFrme::sizeHint() const
{
    return {455, kHeight};
}

// The font is sized by the count's own text, also "0", which shows empty.
void TMeasureValueBottomFrme::ShowCount(QLabel &label, int count)
{
    // setFixedSize has already resized the label, so its size is valid even before the first
    // layout pass: a file count is fitted into 32 by 32, a record count into 57 by 32.
    label.setFont(CountFont(QString::number(count), label.size()));
    label.setText(TValueIndicatorTexts::CountText(count));
}

} // namespace davro
