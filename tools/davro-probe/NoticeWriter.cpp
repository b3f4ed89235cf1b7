/*
 * Turns notices into JSON lines. The public methods start a line with Begin, which stamps the time
 * and the event name, add their own fields and pass it to Write. State differs: it remembers the
 * last record per device and drops repeats.
 */
#include "NoticeWriter.h"

#include "model/DeviceState.h"
#include "model/MeasuredValue.h"

#include <nlohmann/json.hpp>

namespace davro::probe {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

NoticeWriter::NoticeWriter(std::FILE *out) : m_out(out)
{
    // Time 0 of the "t" field is the construction of the writer.
    m_clock.start();
}

void NoticeWriter::Value(int deviceId, const TMeasuredValue &value)
{
    ValueLine("value", deviceId, value);
}

void NoticeWriter::Display(int deviceId, const TMeasuredValue &value)
{
    ValueLine("display", deviceId, value);
}

void NoticeWriter::Answer(int deviceId)
{
    Write(Begin("answer", deviceId));
}

void NoticeWriter::State(const TDeviceState &state)
{
    // Collected apart from the line, so that the text compared below has no time stamp; with "t"
    // in it no two records would be equal.
    Json fields;
    fields["connect"] = state.ConnectState;
    fields["mode"] = state.ModeType;
    fields["reso"] = state.ResoType;
    fields["hold"] = state.HoldType;
    fields["ref"] = state.RefType;
    fields["cha"] = state.ChaType;
    fields["mul"] = utf8(state.MulType);
    fields["battery"] = state.BatState;
    fields["low"] = utf8(state.tolerance.LowerLimit);
    fields["high"] = utf8(state.tolerance.UpperLimit);
    fields["nominal"] = utf8(state.tolerance.BaseLineVal);
    fields["preset"] = utf8(state.tolerance.Preset);
    fields["fileType"] = state.tolerance.FileType;

    std::string text = fields.dump();
    // The text is copied into a new entry; an existing entry is left untouched, so its old text
    // can still be compared.
    auto [last, inserted] = m_lastState.try_emplace(state.DeviceId, text);
    if (!inserted) {
        if (last->second == text)
            return;
        last->second = std::move(text);
    }
    // Begin comes first, so that "t", "event" and "id" stand before the state fields.
    Json line = Begin("state", state.DeviceId);
    line.update(fields);
    Write(line);
}

void NoticeWriter::Record(int deviceId, int result)
{
    Json line = Begin("record", deviceId);
    line["result"] = result;
    Write(line);
}

void NoticeWriter::FileCount(int deviceId, int count)
{
    Json line = Begin("files", deviceId);
    line["count"] = count;
    Write(line);
}

void NoticeWriter::RecordCount(int deviceId, int count)
{
    Json line = Begin("records", deviceId);
    line["count"] = count;
    Write(line);
}

void NoticeWriter::Lost(int deviceId)
{
    Write(Begin("lost", deviceId));
}

void NoticeWriter::CellRangeEnd(int deviceId)
{
    Write(Begin("cellRangeEnd", deviceId));
}

void NoticeWriter::SheetRangeEnd(const QString &deviceIds)
{
    Json line = Begin("sheetRangeEnd");
    line["ids"] = utf8(deviceIds);
    Write(line);
}

void NoticeWriter::RangeIndex(int deviceId, int index)
{
    Json line = Begin("range", deviceId);
    line["index"] = index;
    Write(line);
}

NoticeWriter::Json NoticeWriter::Begin(const char *event) const
{
    // The ordered JSON type keeps the order of insertion, so these two fields lead the line.
    Json line;
    line["t"] = m_clock.elapsed();
    line["event"] = event;
    return line;
}

NoticeWriter::Json NoticeWriter::Begin(const char *event, int deviceId) const
{
    Json line = Begin(event);
    line["id"] = deviceId;
    return line;
}

void NoticeWriter::ValueLine(const char *event, int deviceId, const TMeasuredValue &value)
{
    Json line = Begin(event, deviceId);
    // A failed cast gives null and thus an empty text, so the line has the same fields for either
    // kind of reading.
    const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(&value);
    const auto *xy = dynamic_cast<const TMeasuredValueXY *>(&value);
    line["value"] = normal ? utf8(normal->Value) : std::string();
    line["x"] = xy ? utf8(xy->ValueX) : std::string();
    line["y"] = xy ? utf8(xy->ValueY) : std::string();
    line["units"] = utf8(value.Units);
    Write(line);
}

void NoticeWriter::Write(const Json &line)
{
    // Invalid UTF-8 is replaced, so that writing a line never throws.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The line break joins the text before the single fwrite, and the flush lets a reader on a
    // pipe see the line without delay.
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}

} // namespace davro::probe
