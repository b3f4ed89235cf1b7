#pragma once

// Hands the wireless access library's notifications from the library's
// thread to the main thread. The library's thread posts into a mailbox; the
// main thread takes each notice from its event loop and passes it to one of
// five callbacks. A mailbox serves one library session: once it is shut,
// nothing posted into it, before or after, reaches a callback.

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace davro {

// One notification as the library's thread passes it on.
struct TAntNotice {
    int Message = 0;  // TMwlMessageEnum
    int DeviceId = 0; // the library's device id
    int Param = 0;
    QByteArray Value; // new value: the text fetched on the library's thread
};

// The mailbox of one library session; shared by both threads.
class TAntMessagePost : public std::enable_shared_from_this<TAntMessagePost> {
public:
    using TDeliver = std::function<void(const TAntNotice &notice)>;

    // receiver lives on the main thread; deliver runs there.
    TAntMessagePost(QObject *receiver, TDeliver deliver);

    // Any thread; never waits for the main thread. Dropped once shut.
    void Post(TAntNotice notice);
    // Main thread: nothing is delivered any more, also what is queued.
    void Shut();
    bool IsOpen() const;

private:
    void Deliver(const TAntNotice &notice) const;

    mutable std::mutex m_mutex;
    QObject *m_receiver; // nullptr once shut
    const TDeliver m_deliver;
};

// The main thread's side: makes the mailboxes and dispatches their notices.
class TAntMessage {
public:
    TAntMessage(); // on the main thread
    ~TAntMessage();
    TAntMessage(const TAntMessage &) = delete;
    TAntMessage &operator=(const TAntMessage &) = delete;

    // The open mailbox, or a new one when none is open.
    std::shared_ptr<TAntMessagePost> OpenPost();
    // Shuts the open mailbox, if any.
    void ShutPost();

    // Filled by the transport; called on the main thread.
    std::function<void(int usbCount)> MesUsbStickCountChanged;
    std::function<void(int antDeviceId, bool opened)> MesDeviceOpened;
    std::function<void(int antDeviceId, bool connected)> MesDeviceConnected;
    std::function<void(int antDeviceId, const QByteArray &value)> MesNewMeasVal;
    std::function<void(int antDeviceId)> MesNoRequestAnswer;

private:
    void Dispatch(const TAntNotice &notice) const;

    QObject m_receiver;
    std::shared_ptr<TAntMessagePost> m_post;
};

} // namespace davro
