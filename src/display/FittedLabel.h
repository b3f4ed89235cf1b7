#pragma once

// A label of the list display whose font follows its size: the largest
// pixel size at which a sizing text, in the label's face, fits the label's
// width and height. The label refits whenever its size, face or caption
// changes. A second label can follow it and take the same font.
//
// In the seven-segment face a blank is shown as the face's digit-wide blank,
// so that " 0.25" lines up under "-0.25".

#include <QFont>
#include <QLabel>
#include <QString>

class QResizeEvent;

namespace davro {

class TFittedLabel : public QLabel {
public:
    // Sized by fitText, or by its own caption when fitText is empty;
    // startSize bounds the size from above (0: the label's height).
    TFittedLabel(const QString &face, const QString &fitText, int startSize, QWidget *parent);

    // From now on this label takes leader's font instead of fitting its own.
    void Follow(TFittedLabel &leader);

    void SetFace(const QString &face);
    const QString &Face() const { return m_face; }
    void SetCaption(const QString &caption);
    // The caption as given, before blanks are made digit-wide.
    const QString &Caption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Fit();
    void ShowCaption();

    QString m_face;
    QString m_caption;
    const QString m_fitText;
    const int m_startSize;
    TFittedLabel *m_follower = nullptr; // takes this label's font
    bool m_follows = false;
};

} // namespace davro
