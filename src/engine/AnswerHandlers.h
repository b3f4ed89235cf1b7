#pragma once

// The answer handlers: what a frame means when the device has a command
// awaiting its answer. Each handler is a pure function of the frame, the
// awaited command and the device context; the command engine applies the
// outcome.

#include "engine/ValueParsers.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace davro {

// The outcome of one answer. The engine applies it in this order: the
// reports (those of a parsed reading first, as the parser made them), then
// the reading (delivered with the connection state its error flag implies),
// then ConnectState; finally, when Consumed, the awaited command is removed
// and the device's next queued command goes out.
struct TAnswerResult {
    bool Consumed = false;
    std::optional<int> ConnectState; // ConnectOpen (good answer), ConnectError, or none
    std::optional<TCmdMeasurementInfo> Reading;
    TFrameReports Reports;
};

// The awaited command as the handlers see it: its type and the answers its
// command table lists for it.
struct TAwaitedCommand {
    int CommandType = 0; // TCommandTypeEnum
    QStringList Response;
};

// The position (from 0) of the first entry of the response list that occurs
// anywhere in the frame; -1 when none does or the list is empty.
int ResponseIndex(const QString &frame, const QStringList &response);

// Chooses the handler of context.ProductType and runs it.
TAnswerResult DispatchAnswer(const QString &frame, const TAwaitedCommand &command,
                             const TFrameContext &context);

// Battery answers of product type 9 ("BAT" and a level number).
TAnswerResult HandleBatteryAnswer(const QString &frame, const TAwaitedCommand &command,
                                  const TFrameContext &context);

// Answers of the wireless receiver, product type 12, to its information request.
TAnswerResult HandleWirelessReceiverAnswer(const QString &frame, const TAwaitedCommand &command,
                                           const TFrameContext &context);

// Answers of product type 7.
TAnswerResult HandleType7Answer(const QString &frame, const TAwaitedCommand &command,
                                const TFrameContext &context);

// Answers of every product type without a handler of its own.
TAnswerResult HandleGenericAnswer(const QString &frame, const TAwaitedCommand &command,
                                  const TFrameContext &context);

// Answers that carry only a reading: parsed, delivered and consumed.
TAnswerResult HandleReadingAnswer(const QString &frame, const TAwaitedCommand &command,
                                  const TFrameContext &context);

// Answers that are consumed without being read.
TAnswerResult HandleIgnoredAnswer(const QString &frame, const TAwaitedCommand &command,
                                  const TFrameContext &context);

// A tolerance limit (a text that passes the number test) rewritten in the
// general number format with the given decimal separator; nothing when the
// text is not a number.
std::optional<QString> RewriteToleranceLimit(const QString &limit, QChar decimalSeparator);

} // namespace davro
