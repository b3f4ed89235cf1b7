/*
 * Builds a panel from four labels: the icon beside the title and description, and the band below
 * them. The labels are the only store for what the panel shows: SetTexts and SetIcon write to
 * them, and the getters read the texts back. An icon, description or band with nothing to show is
 * hidden, so that the layout gives it no room.
 */
#include "dialogs/SettingsPageHeader.h"

#include "dialogs/SettingsColors.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace davro {

TSettingsPageHeader::TSettingsPageHeader(QWidget *parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_title(new QLabel(this)), m_description(new QLabel(this)),
      m_band(new QLabel(this))
{
    m_icon->setObjectName(QStringLiteral("PageIcon"));
    m_title->setObjectName(QStringLiteral("PageTitle"));
    m_description->setObjectName(QStringLiteral("PageDescription"));
    m_band->setObjectName(QStringLiteral("PageBand"));

    // SetIcon asks for the picture in the label's size, so this one line decides both.
    m_icon->setFixedSize(kIconSize, kIconSize);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont = TDisplayFonts::Scaled(titleFont, 1.5);
    m_title->setFont(titleFont);

    // A label does not fill its background by default; without this the Window colour set below
    // would not show.
    m_band->setAutoFillBackground(true);
    QPalette bandPalette = m_band->palette();
    bandPalette.setColor(QPalette::Window, TSettingsColors::ActiveHeader());
    bandPalette.setColor(QPalette::WindowText, QColor(Qt::black));
    m_band->setPalette(bandPalette);
    m_band->setContentsMargins(6, 4, 6, 4);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    auto *top = new QHBoxLayout;
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(top);
    layout->addWidget(m_band);
}

void TSettingsPageHeader::SetTexts(const QString &title, const QString &description, const QString &band)
{
    m_title->setText(title);
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    m_band->setText(band);
    // A hidden band comes back as soon as a later call brings a text for it.
    m_band->setVisible(!band.isEmpty());
}

void TSettingsPageHeader::SetIcon(const QString &pictureName)
{
    const QPixmap picture = TPictures::Pixmap(pictureName, m_icon->size(), devicePixelRatioF());
    m_icon->setPixmap(picture);
    // With a null picture the label is hidden, and title and description move over to the left.
    m_icon->setVisible(!picture.isNull());
}

QString TSettingsPageHeader::Title() const
{
    return m_title->text();
}

QString TSettingsPageHeader::Description() const
{
    return m_description->text();
}

// An empty text means that the band is hidden.
QString TSettingsPageHeader::Band() const
{
    return m_band->text();
}

} // namespace davro
