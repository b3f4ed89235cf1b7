#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QSize>
#include <QString>

namespace davro {

class TPictureIcon;

// The bottom line of the one-axis display: the number of record files and
// of records in two fixed boxes, the last command issued, and the record
// icon over the left end of the command text.
class TMeasureValueBottomFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureValueBottomFrme(QWidget *parent = nullptr);

    void SetCmdHistText(const QString &histry);
    // 0 shows an empty box; any other count as large as it fits.
    void SetRecordFileValue(int reccnt);
    void SetRecordCountValue(int reccnt);
    // 0 hides the icon; a code outside 0..2 leaves it as it is.
    void SetRecordIcon(int status);
    void SetColor(const QColor &fontColor, const QColor &bgColor);

    // The seven-segment face at the largest height from 100 pixels down at
    // which text is no wider and then no taller than box.
    static QFont CountFont(const QString &text, const QSize &box);

    QSize sizeHint() const override;

private:
    static void ShowCount(QLabel &label, int count);

    QLabel *m_fileNumLabel;
    QLabel *m_recCntLabel;
    QLabel *m_commHistLabel;
    TPictureIcon *m_recordIcon;
};

} // namespace davro
