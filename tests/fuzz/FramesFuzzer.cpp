// Any frame, for any product type and any awaited command, is read without a
// crash, an out-of-range access or a Qt warning, and gives only well-formed
// results: a reading of the right kind whose values are numbers or the known
// non-number texts, valid report codes and valid connection states.
#include "engine/AnswerHandlers.h"
#include "engine/FrameText.h"
#include "engine/ValueParsers.h"
#include "model/AppCommon.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace davro;

namespace {

constexpr int kLastProductType = 38;
constexpr int kLastCommandType = 28;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Qt reports misuse (and failed assertions in debug builds) through its
// message handler; any such message is a finding.
void abortOnQtMessage(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        std::abort();
}

// A usable reading's value text is a number or one of the texts that mark a
// value as unusable ("----", error texts, "OVER", "Mismatch").
void checkValueText(const QString &value)
{
    if (!TMeasuredValue::ErrorCheckMeasValue(value))
        return;
    check(TFloatSetting::StrToFloat(value).has_value());
    check(!value.contains(u'\r'));
}

void checkReading(const TCmdMeasurementInfo &reading, int productType)
{
    check(reading.MeasuredValue != nullptr);
    check(reading.ErrorType == kFrameUsable || reading.ErrorType == kFrameError);
    const auto *xy = dynamic_cast<const TMeasuredValueXY *>(reading.MeasuredValue.get());
    const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(reading.MeasuredValue.get());
    check((xy != nullptr) == IsTwoAxisProductType(productType));
    check((xy != nullptr) != (normal != nullptr));
    // An error frame's value is the instrument's own text: the
    // number-and-unit family passes on whatever stands before the first
    // blank of a frame that holds "ERR", for example "x" of "x ERR".
    if (reading.ErrorType == kFrameError)
        return;
    if (xy) {
        checkValueText(xy->ValueX);
        checkValueText(xy->ValueY);
    } else {
        checkValueText(normal->Value);
    }
}

void checkReports(const TFrameReports &reports)
{
    for (const TFrameReport &report : reports) {
        switch (report.Kind) {
        case TFrameReportKind::Battery:
            check(report.Code >= BatteryLow && report.Code <= BatteryNormal);
            break;
        case TFrameReportKind::Mode:
            check(report.Code >= ModeMin && report.Code <= ModeButtonDriven);
            break;
        case TFrameReportKind::Resolution:
            check(report.Code >= Reso0_0001 && report.Code <= Reso0_01);
            break;
        case TFrameReportKind::Hold:
            check(report.Code == HoldOn || report.Code == HoldOff);
            break;
        case TFrameReportKind::Reference:
            check((report.Code >= Ref1 && report.Code <= Ref4) || report.Code == RefAbs
                  || report.Code == RefRel);
            break;
        case TFrameReportKind::Cha:
            check(report.Code == ChaPlus || report.Code == ChaMinus
                  || (report.Code >= ChaJudgeUpper && report.Code <= ChaJudgeNone));
            break;
        case TFrameReportKind::Mul:
        case TFrameReportKind::Preset:
            check(IsNumberText(report.Text) && !report.Text.contains(u'\r'));
            break;
        case TFrameReportKind::Tolerance: {
            const TNumberFormat format = TFloatSetting::GetUserFormat();
            check(TFloatSetting::StrToFloat(report.Text, format).has_value());
            check(TFloatSetting::StrToFloat(report.Text2, format).has_value());
            break;
        }
        }
    }
}

void checkParse(const QString &frame, const TFrameContext &context)
{
    const TParseResult result = ParseFrame(frame, context);
    if (result.Reading)
        checkReading(*result.Reading, context.ProductType);
    else
        check(context.ProductType == 22 && !frame.endsWith(u'\r') && result.Reports.empty());
    checkReports(result.Reports);
}

void checkAnswer(const QString &frame, const TAwaitedCommand &command, const TFrameContext &context)
{
    const TAnswerResult result = DispatchAnswer(frame, command, context);
    check(!result.ConnectState || *result.ConnectState == ConnectOpen
          || *result.ConnectState == ConnectError);
    // A good answer always consumes the command.
    check(result.Consumed || result.ConnectState != ConnectOpen);
    if (result.Reading)
        checkReading(*result.Reading, context.ProductType);
    checkReports(result.Reports);
}

// Every product type's parser, and the answer handling of one product type
// (chosen by the input) for every command type, with and without answers.
void exercise(const QString &frame, int answerProductType, int groupId, int channelId)
{
    // Answers in the style of the command tables, so that every index occurs.
    static const QStringList responses = {
        QStringLiteral("BAT1"), QStringLiteral("MAX"), QStringLiteral("RES2"),
        QStringLiteral("REF3"), QStringLiteral("+"),
    };
    static const QStringList noResponses;
    for (int type = 0; type <= kLastProductType; ++type)
        checkParse(frame, TFrameContext{type, groupId, channelId});

    const TFrameContext context{answerProductType, groupId, channelId};
    for (int commandType = 1; commandType <= kLastCommandType; ++commandType) {
        checkAnswer(frame, TAwaitedCommand{commandType, responses}, context);
        checkAnswer(frame, TAwaitedCommand{commandType, noResponses}, context);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(&abortOnQtMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    // The first bytes also choose the wireless receiver's group and channel,
    // so that matching addresses occur, and the product type whose answer
    // handling runs.
    const int groupId = size > 0 ? data[0] % 100 : 0;
    const int channelId = size > 1 ? data[1] % 100 : 0;
    const int answerProductType = size > 2 ? data[2] % (kLastProductType + 1) : 0;

    // Raw UTF-16 code units as well, so that every code unit (full-width
    // forms, lone surrogates) reaches the parsers.
    QString utf16(length / 2, Qt::Uninitialized);
    if (!utf16.isEmpty())
        std::memcpy(utf16.data(), data, static_cast<std::size_t>(utf16.size()) * sizeof(QChar));

    exercise(QString::fromUtf8(bytes, length), answerProductType, groupId, channelId);
    exercise(QString::fromLatin1(bytes, length), answerProductType, groupId, channelId);
    exercise(utf16, answerProductType, groupId, channelId);
    return 0;
}
