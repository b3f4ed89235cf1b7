#include "display/ValueFrameStyle.h"

#include "display/DisplayFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

namespace davro {

namespace {

constexpr int kTitleHeight = 23;
constexpr int kTitlePixelSize = 13;
constexpr int kTitleIndent = 4;

void SetColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

void SetBackgroundColor(QWidget &widget, const QColor &color)
{
    SetColor(widget, QPalette::Window, color);
    widget.setAutoFillBackground(true);
}

void SetTextColor(QWidget &widget, const QColor &color)
{
    SetColor(widget, QPalette::WindowText, color);
}

QFont FaceFont(const QString &face, int pixelSize, bool bold)
{
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int FittingPixelSize(const QString &face, const QString &text, int largest, int maxWidth, int maxHeight)
{
    const auto fits = [&](int pixelSize) {
        const QFontMetrics metrics(FaceFont(face, pixelSize));
        return metrics.horizontalAdvance(text) <= maxWidth && metrics.height() <= maxHeight;
    };
    if (largest <= 0)
        return 0;
    if (fits(largest))
        return largest;
    // fits(low) holds (size 0 always fits); fits(high + 1) does not.
    int low = 0;
    int high = largest - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QLabel *AddFrameLabel(QWidget *parent, const QString &objectName, const QFont &font, Qt::Alignment alignment,
                      const QColor &textColor)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    SetTextColor(*label, textColor);
    return label;
}

QLabel *AddTitleStrip(QWidget *parent, const QString &caption)
{
    const QPalette application = QApplication::palette();
    auto *title = AddFrameLabel(
        parent, QStringLiteral("MeasuredDispLabel"), FaceFont(TDisplayFonts::UiFace, kTitlePixelSize, true),
        Qt::AlignLeft | Qt::AlignVCenter, application.color(QPalette::Inactive, QPalette::WindowText));
    SetBackgroundColor(*title, application.color(QPalette::Inactive, QPalette::Window));
    title->setFixedHeight(kTitleHeight);
    title->setIndent(kTitleIndent);
    title->setText(caption);
    return title;
}

} // namespace davro
