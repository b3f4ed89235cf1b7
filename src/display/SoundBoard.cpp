/*
 * Gives each player its clip at construction, so a later request only has to stop and start that
 * player.
 */
#include "display/SoundBoard.h"

namespace davro {

namespace {

void Restart(QSoundEffect &effect)
{
    effect.stop();
    effect.play();
}

} // namespace

TSoundBoard::TSoundBoard(QObject *parent)
    : QObject(parent)
{
    m_beep.setSource(BeepClip);
    m_buzzer.setSource(BuzzerClip);
}

void TSoundBoard::MessageBeep()
{
    Restart(m_beep);
}

void TSoundBoard::PlayBuzzer()
{
    Restart(m_buzzer);
}

} // namespace davro
