#include "engine/transport/UnitHIDThread.h"

#include <algorithm>
#include <utility>

#include <pthread.h>
#include <signal.h>

namespace davro {

namespace {

// A signal caught on this thread would cut a wait of the device node short,
// and the read would count as the loss of the device: the process's signals
// go to its other threads. Fault signals stay deliverable.
void BlockAsynchronousSignals()
{
    sigset_t blocked;
    sigfillset(&blocked);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
        sigdelset(&blocked, fault);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

} // namespace

QByteArray ToDeliveredReport(const QByteArray &raw, bool numberedReports)
{
    constexpr qsizetype dataLength = kHidReportLength - 1;
    const QByteArray data = numberedReports ? raw.mid(1) : raw;
    QByteArray report(kHidReportLength, '\0');
    std::copy_n(data.cbegin(), std::min(data.size(), dataLength), report.begin());
    return report;
}

THidThread::THidThread(std::unique_ptr<THidDevice> device, Sink sink)
    : m_device(std::move(device)), m_sink(std::move(sink)),
      m_thread([this](const std::stop_token &stop) { Run(stop); })
{
}

THidThread::~THidThread()
{
    m_thread.request_stop();
    m_thread.join();
}

void THidThread::Run(const std::stop_token &stop)
{
    BlockAsynchronousSignals();
    const bool numbered = m_device->NumberedReports();
    while (!stop.stop_requested()) {
        const THidReadResult result = m_device->Read(kReadSlice);
        if (stop.stop_requested())
            return;
        switch (result.Status) {
        case HidReadStatus::Report:
            if (!result.Bytes.isEmpty())
                m_sink.Report(ToDeliveredReport(result.Bytes, numbered));
            break;
        case HidReadStatus::Timeout:
            break;
        case HidReadStatus::Failed:
            m_sink.Lost();
            return;
        }
    }
}

} // namespace davro
