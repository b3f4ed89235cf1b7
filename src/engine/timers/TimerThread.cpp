#include "engine/timers/TimerThread.h"

#include <QString>

#include <utility>

namespace davro {

TTimerThread::TTimerThread(const TTimerKind &kind, TTimerEvent timerEvent)
    : m_kind(kind), m_timerEvent(std::move(timerEvent))
{
    m_timer.setObjectName(QString::fromLatin1(m_kind.name.data(), static_cast<qsizetype>(m_kind.name.size())));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_kind.thresholdMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { onTimeout(); });
}

TTimerThread::~TTimerThread()
{
    if (m_destroyedDuringTick)
        *m_destroyedDuringTick = true;
}

void TTimerThread::start()
{
    if (m_running)
        return;
    m_running = true;
    // Inside the handler the timer is armed once the handler returns, so that
    // a nested event loop in the handler cannot start another tick.
    if (!m_inTick)
        m_timer.start();
}

void TTimerThread::stop()
{
    m_running = false;
    m_timer.stop();
}

bool TTimerThread::running() const
{
    return m_running;
}

int TTimerThread::periodMs() const
{
    return m_kind.periodMs;
}

void TTimerThread::onTimeout()
{
    if (!m_running || m_inTick)
        return;

    bool destroyed = false;
    m_destroyedDuringTick = &destroyed;
    m_inTick = true;
    // A copy, because the handler may destroy this object and the stored one.
    const TTimerEvent timerEvent = m_timerEvent;
    if (timerEvent)
        timerEvent(m_kind.periodMs);
    if (destroyed)
        return;
    m_destroyedDuringTick = nullptr;
    m_inTick = false;

    // The next tick is due one threshold after this one ended.
    if (m_running)
        m_timer.start();
}

std::unique_ptr<TTickSource> MakeTimerThread(const TTimerKind &kind, TTimerEvent timerEvent)
{
    return std::make_unique<TTimerThread>(kind, std::move(timerEvent));
}

} // namespace davro
