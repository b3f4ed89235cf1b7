// Records CSV lines of one device through the recorder until it is killed,
// for the test that kills a writing process. After each operation that
// succeeded it prints one line "ok" on stdout, so the test knows what had
// been written when the kill came.
//
//   csv_writer_child <output folder> append         records "1mm", "2mm", ...
//   csv_writer_child <output folder> append-delete  per cycle c: records
//                                                   "<c>mm" and "x <c>mm", then
//                                                   deletes the last record
//
// Dates are off, so every line is known in advance.

#include "model/AppSettings.h"
#include "RecordingMsgBox.h"
#include "manager/RecordClass.h"
#include "model/MeasuredValue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

using namespace davro;

constexpr int kMaxOperations = 200000; // ends by itself should the test never kill it

MeasuredValuePtr Reading(const QString &text)
{
    auto value = std::make_shared<TMeasuredValueNormal>();
    value->Value = text;
    return value;
}

void Confirm()
{
    std::fputs("ok\n", stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 ||
        (args[2] != QLatin1String("append") && args[2] != QLatin1String("append-delete"))) {
        std::fputs("usage: csv_writer_child <output folder> append|append-delete\n", stderr);
        return 2;
    }
    const bool withDeletes = args[2] == QLatin1String("append-delete");

    auto settings = std::make_shared<TAppSettings>();
    const TDeviceInfoPtr device = settings->CreateDeviceInfo(*settings->ProductInfoList->ComList.front());
    device->Measurement->Device->RecordFileType = RecordToCsv;
    device->OutPut->Csv->Date = false;
    device->OutPut->Csv->Units = true;
    device->Display->Screen->Units = UnitMm;

    test::RecordingMsgBox prompt;
    TRecordEnvironment environment;
    environment.OutputFolder = args[1];
    TRecord recorder(prompt, nullptr, nullptr, environment);
    recorder.UpdateSettingInfo(settings);
    const int id = device->DeviceId;
    recorder.SetCsvFilePath(id, TCsvFiles(args[1]).OwnFilePath(id, QDateTime::currentDateTime()));

    const auto record = [&](const QString &text) {
        if (recorder.WriteOnce(id, Reading(text), RecordToCsv, false, false) != RecordWritten)
            return false;
        Confirm();
        return true;
    };
    for (int cycle = 1; cycle <= kMaxOperations; ++cycle) {
        const QString number = QString::number(cycle);
        if (!record(number))
            return 1;
        if (!withDeletes)
            continue;
        if (!record(QStringLiteral("x ") + number))
            return 1;
        if (recorder.DeleteCSVOne(id) != 0)
            return 1;
        Confirm();
    }
    return 0;
}
