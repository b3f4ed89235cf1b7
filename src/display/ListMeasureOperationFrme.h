#pragma once

// The header strip of the list display: the picture that switches back to
// the single-device display. A click on it calls the owner's
// ChangeSingleDisp.

#include <QSize>
#include <QWidget>

#include <functional>

namespace davro {

class TClickableLabel;

using TFunc_ChangeSingleDisp = std::function<void()>;

class TListMeasureOperationFrme : public QWidget {
    Q_OBJECT

public:
    static constexpr int SwitchSize = 40;

    explicit TListMeasureOperationFrme(QWidget *parent = nullptr);

    TFunc_ChangeSingleDisp ChangeSingleDisp;

    const TClickableLabel &SngChangeIcon() const { return *m_sngChangeIcon; }

    QSize sizeHint() const override;

public slots:
    void SngChangeIconClick();

private:
    TClickableLabel *m_sngChangeIcon;
};

} // namespace davro
