#pragma once

#include <QElapsedTimer>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace davro {
class TMeasuredValue;
struct TDeviceState;
} // namespace davro

namespace davro::probe {

// Writes every notice as one JSON object on one line, flushed at once. Each
// object begins with "t", the milliseconds since the probe started, and
// "event", the kind of notice.
class NoticeWriter {
public:
    explicit NoticeWriter(std::FILE *out);

    // A value was received (or the stored value changed, for "display"):
    // the texts as stored, "value" for one-axis and "x", "y" for two-axis
    // readings; the texts of the other kind are empty.
    void Value(int deviceId, const TMeasuredValue &value);
    void Display(int deviceId, const TMeasuredValue &value);
    // An instrument answer changed a state item.
    void Answer(int deviceId);
    // The state record as it stands. A record equal to the one written last
    // for the device is not written again: several notices posted for one
    // change read the same record.
    void State(const TDeviceState &state);
    // A record was written (result 1) or failed (result 2).
    void Record(int deviceId, int result);
    void FileCount(int deviceId, int count);
    void RecordCount(int deviceId, int count);
    void Lost(int deviceId);
    void CellRangeEnd(int deviceId);
    void SheetRangeEnd(const QString &deviceIds);
    void RangeIndex(int deviceId, int index);

private:
    using Json = nlohmann::ordered_json;

    Json Begin(const char *event) const;
    Json Begin(const char *event, int deviceId) const;
    void ValueLine(const char *event, int deviceId, const TMeasuredValue &value);
    void Write(const Json &line);

    std::FILE *m_out;
    QElapsedTimer m_clock;
    std::map<int, std::string> m_lastState; // by device id, without "t"
};

} // namespace davro::probe
