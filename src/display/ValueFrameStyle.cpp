/*
 * Styles the labels and backgrounds of the value frames through palettes and pixel-sized fonts,
 * and finds the font size at which a text fits a box. The functions keep no state of their own;
 * each works on the widget or measurements passed in. The title strip is built from the others: a
 * frame label first, then its background, height, indent and caption.
 */
#include "display/ValueFrameStyle.h"

#include "display/DisplayFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

#include <algorithm>

namespace davro {

namespace {

constexpr int kTitleHeight = 23;
constexpr int kTitlePixelSize = 13;
constexpr int kTitleIndent = 4;

void SetColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    // Changes a copy of the palette, so the widget's other roles keep their colours; without a
    // colour group, the role is set for active, inactive and disabled alike.
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

void SetBackgroundColor(QWidget &widget, const QColor &color)
{
    SetColor(widget, QPalette::Window, color);
    // A child widget does not paint its Window colour by default, so the palette entry alone would
    // not show.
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
        // Zero counts as fitting, which ends the downward search and keeps a non-positive size
        // from reaching setPixelSize.
        if (pixelSize <= 0)
            return true;
        const QFontMetrics metrics(FaceFont(face, pixelSize));
        return metrics.horizontalAdvance(text) <= maxWidth && metrics.height() <= maxHeight;
    };
    if (largest <= 0)
        return 0;
    // Outline faces grow nearly in proportion to their size: the size one
    // measurement at a reference size predicts is checked and corrected a
    // step at a time. Each size measured loads a face, which is what costs.
    constexpr int kReference = 100;
    const QFontMetrics reference(FaceFont(face, kReference));
    // 64-bit, because the default maxHeight is the largest int and would overflow when multiplied
    // by kReference.
    const qint64 width = reference.horizontalAdvance(text);
    const qint64 height = reference.height();
    qint64 estimate = largest;
    if (width > 0)
        estimate = std::min<qint64>(estimate, qint64(maxWidth) * kReference / width);
    if (height > 0)
        estimate = std::min<qint64>(estimate, qint64(maxHeight) * kReference / height);
    // With largest 80, maxWidth 300 and a reference width of 500, the estimate is 300 * 100 / 500
    // = 60; a negative limit is clamped to 0.
    int size = static_cast<int>(std::clamp<qint64>(estimate, 0, largest));
    if (fits(size)) {
        while (size < largest && fits(size + 1))
            ++size;
    } else {
        while (size > 0 && !fits(size))
            --size;
    }
    return size;
}

QLabel *AddFrameLabel(QWidget *parent, const QString &objectName, const QFont &font, Qt::Alignment alignment,
                      const QColor &textColor)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAlignment(alignment);
    // Keeps a text that looks like markup from being rendered as rich text.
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
