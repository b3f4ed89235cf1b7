#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace davro {

// An image showing one of the program's pictures by name, scaled to fit
// its box with its proportions kept and placed at the box's top left. A
// name without a picture leaves the previous picture in place.
class TPictureIcon : public QWidget {
    Q_OBJECT
public:
    explicit TPictureIcon(QWidget *parent = nullptr);

    // Shows the named picture; false, traced, when there is none of that
    // name (the previous picture stays).
    bool SetPicture(const QString &name);
    // Shows no picture.
    void ClearPicture();
    // An indicator's picture for a status code: none leaves the icon as it
    // is, an empty name hides the icon, a name shows the icon with it.
    void ShowIndicator(const std::optional<QString> &picture);

    // The name of the picture shown, empty for none.
    const QString &PictureName() const { return m_name; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Render();

    QString m_name;
    QPixmap m_pixmap; // the picture rendered for the current size
};

} // namespace davro
