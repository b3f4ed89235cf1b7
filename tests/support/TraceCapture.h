/*
 * Captures by swapping Qt's process-wide message handler for one that appends to a static list
 * under a mutex, so messages from any thread can be collected. The list belongs to the class, not
 * to an object: a second capture empties what the first had collected, and captures must end in
 * reverse order for the right handler to come back.
 */
#pragma once

// Collects the trace lines written while it lives, for tests that check them.

#include "platform/DebugOutput.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <mutex>

namespace davro::test {

class TraceCapture {
public:
    TraceCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("davro.debug=true"));
        {
            // Emptied before the handler goes in, so no line of this capture is lost.
            const std::lock_guard lock(mutex());
            lines().clear();
        }
        m_previous = qInstallMessageHandler(&TraceCapture::handler);
    }
    ~TraceCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    TraceCapture(const TraceCapture &) = delete;
    TraceCapture &operator=(const TraceCapture &) = delete;

    QStringList Lines() const
    {
        const std::lock_guard lock(mutex());
        return lines();
    }

    bool Contains(const QString &line) const { return Lines().contains(line); }

private:
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages of other categories are dropped, not passed on to the previous handler.
        if (context.category && QString::fromUtf8(context.category) == QStringLiteral("davro")) {
            const std::lock_guard lock(mutex());
            lines().append(message);
        }
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace davro::test
