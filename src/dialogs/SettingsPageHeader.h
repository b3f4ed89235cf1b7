#pragma once

// The header panel of a settings page: the page's picture (none when the
// picture is missing), its title, a one-line description and, when given,
// a band captioned with what the page lists.

#include <QWidget>

class QLabel;

namespace davro {

class TSettingsPageHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIconSize = 40;

    explicit TSettingsPageHeader(QWidget *parent = nullptr);

    void SetTexts(const QString &title, const QString &description, const QString &band);
    void SetIcon(const QString &pictureName);

    QString Title() const;
    QString Description() const;
    QString Band() const;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_description;
    QLabel *m_band;
};

} // namespace davro
