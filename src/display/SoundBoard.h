#pragma once

#include "window/SoundView.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace davro {

// Plays the main window's two sounds from the embedded clips, each on a
// player of its own: the beep for a received value or a written record,
// and the buzzer for a value outside its tolerance. Both play
// asynchronously and mix with the voice read-out instead of cutting it;
// a sound asked for while it still plays starts again.
class TSoundBoard final : public QObject, public TSoundView {
    Q_OBJECT

public:
    static inline const QUrl BeepClip = QUrl(QStringLiteral("qrc:/sounds/BEEP.wav"));
    static inline const QUrl BuzzerClip = QUrl(QStringLiteral("qrc:/sounds/BUZ.wav"));

    explicit TSoundBoard(QObject *parent = nullptr);

    void MessageBeep() override;
    void PlayBuzzer() override;

    const QSoundEffect &Beep() const { return m_beep; }
    const QSoundEffect &Buzzer() const { return m_buzzer; }

private:
    QSoundEffect m_beep;
    QSoundEffect m_buzzer;
};

} // namespace davro
