#pragma once

// The bar of the update's progress form: a frame filled from the left by
// the share of the bytes received so far.

#include <QWidget>

namespace davro {

// Where a transfer stands.
struct TDownloadProgress {
    qint64 Minimum = 0;
    qint64 Maximum = 0;
    qint64 Position = 0;

    // The share done, 0 to 1; 0 for an empty or unknown range.
    double Fraction() const;
};

class TDownloadBar : public QWidget {
    Q_OBJECT
public:
    explicit TDownloadBar(QWidget *parent = nullptr);

    void SetRange(qint64 minimum, qint64 maximum);
    void SetPosition(qint64 position);
    const TDownloadProgress &Progress() const { return m_progress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TDownloadProgress m_progress;
};

} // namespace davro
