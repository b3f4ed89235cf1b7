/*
 * Carries each notice across threads: Post queues it on the receiver's event loop, Deliver runs
 * there and drops it if the mailbox has been shut meanwhile, and Dispatch picks the callback by
 * message number. The receiver pointer, guarded by the mutex, doubles as the open flag.
 */
#include "engine/transport/AntMessage.h"

#include "model/CallIfSet.h"
#include "platform/MwlApi.h"

#include <QMetaObject>

#include <utility>

namespace davro {

namespace {

} // namespace

// ---------------------------------------------------------------------------
// TAntMessagePost

TAntMessagePost::TAntMessagePost(QObject *receiver, TDeliver deliver)
    : m_receiver(receiver), m_deliver(std::move(deliver))
{
}

void TAntMessagePost::Post(TAntNotice notice)
{
    // The lock keeps the receiver alive while the event is queued: shutting
    // the mailbox takes the same lock before the receiver may go.
    const std::lock_guard lock(m_mutex);
    if (!m_receiver)
        return;
    // The queued call owns a share of the mailbox, so the mailbox outlives ShutPost while notices
    // still wait. This requires a mailbox held by a shared_ptr, as OpenPost makes it.
    QMetaObject::invokeMethod(
        m_receiver,
        [self = shared_from_this(), notice = std::move(notice)] { self->Deliver(notice); },
        Qt::QueuedConnection);
}

void TAntMessagePost::Shut()
{
    const std::lock_guard lock(m_mutex);
    m_receiver = nullptr;
}

bool TAntMessagePost::IsOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_receiver != nullptr;
}

void TAntMessagePost::Deliver(const TAntNotice &notice) const
{
    // Shutting happens on this thread too, so the answer holds for the call.
    if (IsOpen())
        m_deliver(notice);
}

// ---------------------------------------------------------------------------
// TAntMessage

TAntMessage::TAntMessage() = default;

// The library's thread may still hold the mailbox, which points at m_receiver and captures this
// object, so it has to be shut before the members go.
TAntMessage::~TAntMessage()
{
    ShutPost();
}

std::shared_ptr<TAntMessagePost> TAntMessage::OpenPost()
{
    if (!m_post || !m_post->IsOpen()) {
        // A shut mailbox is replaced, not reopened, so notices still queued from the earlier
        // session find their own mailbox shut.
        m_post = std::make_shared<TAntMessagePost>(
            &m_receiver, [this](const TAntNotice &notice) { Dispatch(notice); });
    }
    return m_post;
}

void TAntMessage::ShutPost()
{
    if (m_post)
        m_post->Shut();
    m_post.reset();
}

void TAntMessage::Dispatch(const TAntNotice &notice) const
{
    switch (notice.Message) {
    case MwlMsgUsbStickCountChanged:
        CallIfSet(MesUsbStickCountChanged, notice.Param);
        break;
    case MwlMsgDeviceOpened:
        // Only 1 counts as opened; any other Param, such as 0 or 2, is passed on as false.
        CallIfSet(MesDeviceOpened, notice.DeviceId, notice.Param == 1);
        break;
    case MwlMsgDeviceConnected:
        CallIfSet(MesDeviceConnected, notice.DeviceId, notice.Param == 1);
        break;
    case MwlMsgNewMeasVal:
        CallIfSet(MesNewMeasVal, notice.DeviceId, notice.Value);
        break;
    case MwlMsgNoRequestAnswer:
        CallIfSet(MesNoRequestAnswer, notice.DeviceId);
        break;
    default:
        break; // 2025 and 2030 carry nothing
    }
}

} // namespace davro
