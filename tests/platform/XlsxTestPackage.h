/*
 * Builds small workbook packages in memory and moves them to and from disk, so a test can choose
 * the exact XML of a part and later compare the bytes that were saved. A TestWorkbook collects
 * sheets and options through chained calls; they become package parts only when Entries runs.
 * Write passes that list to WriteZip, but a test may also take the list, alter it and call
 * WriteZip itself. ReadZip goes the other way and keys the contents by entry name. Text enters the
 * XML unescaped, so callers pass names and strings that are already valid there.
 */
#pragma once

// Small workbook packages written from XML text, for tests that need a
// particular structure (a chart sheet between worksheets, a calculation
// chain, shared formulas, a macro part), and access to the entries of a
// package on disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <map>
#include <utility>
#include <vector>

namespace davro::test {

using ZipEntries = std::vector<std::pair<QString, QByteArray>>;

// Writes a zip archive with these entries, in this order.
inline bool WriteZip(const QString &path, const ZipEntries &entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an archive already at this path held, so writing twice does not mix
    // old entries with new ones.
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto &[name, bytes] : entries) {
        // The final 0 leaves the bytes with the caller: libzip only refers to them and reads them
        // during zip_close. They must stay alive and unchanged until then, which holds because
        // entries outlives the archive.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // Only a successful zip_file_add hands the source to the archive, so it is released
            // here. Null is accepted, which covers a failed zip_source_buffer. A name that occurs
            // twice also ends here, as no overwrite flag is given.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The entries are written out only now, so this result decides whether the file was produced.
    return zip_close(archive) == 0;
}

// Every entry of the archive at path, by name; empty when it cannot be read.
inline std::map<QString, QByteArray> ReadZip(const QString &path)
{
    std::map<QString, QByteArray> entries;
    int error = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0)
            continue;
        // The size is that of the unpacked entry, so one read can take it whole.
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        if (zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
        // If a name occurs twice in the archive, emplace keeps the first entry.
        entries.emplace(QString::fromUtf8(stat.name), bytes);
    }
    // Releases the archive without writing. The names in stat belong to it, which is why they were
    // copied into QString before this point.
    zip_discard(archive);
    return entries;
}

// A worksheet part around the given rows (the content of <sheetData>);
// before goes ahead of <sheetData> (views, columns), after behind it.
inline QByteArray WorksheetXml(const QByteArray &rows, const QByteArray &before = {}, const QByteArray &after = {})
{
    // The r prefix is declared here so that the before and after pieces can use r:id attributes
    // without declaring it themselves.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           + before + "<sheetData>" + rows + "</sheetData>" + after + "</worksheet>";
}

// A workbook package put together from its parts.
class TestWorkbook {
public:
    TestWorkbook &Worksheet(const QString &name, const QByteArray &xml)
    {
        m_sheets.push_back({name, xml, false});
        return *this;
    }
    TestWorkbook &ChartSheet(const QString &name)
    {
        m_sheets.push_back({name,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                            "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews></chartsheet>",
                            true});
        return *this;
    }
    TestWorkbook &SharedStrings(const QStringList &strings)
    {
        m_sharedStrings = strings;
        return *this;
    }
    TestWorkbook &CalcChain()
    {
        m_calcChain = true;
        return *this;
    }
    TestWorkbook &ActiveTab(int tab)
    {
        // Zero-based position among all sheets, chart sheets included: with a worksheet, a chart
        // sheet and a worksheet, 2 is the last one.
        m_activeTab = tab;
        return *this;
    }
    // Elements of <workbook> between <sheets> and <calcPr>, such as <definedNames>.
    TestWorkbook &AfterSheets(const QByteArray &xml)
    {
        m_afterSheets = xml;
        return *this;
    }
    // Another entry, such as a macro part.
    TestWorkbook &Entry(const QString &name, const QByteArray &bytes)
    {
        // Adds the zip entry alone, with neither a relationship nor an Override. A name ending in
        // .bin still gets a content type from the Default element written in Entries.
        m_extra.emplace_back(name, bytes);
        return *this;
    }

    bool Write(const QString &path) const { return WriteZip(path, Entries()); }

    ZipEntries Entries() const
    {
        const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
        QByteArray types = declaration
                           + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                             "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
                             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
        QByteArray rels = declaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        QByteArray sheets;
        ZipEntries parts;
        for (std::size_t i = 0; i < m_sheets.size(); ++i) {
            // Numbers count from 1 over both kinds of sheet, and the same number serves as file
            // number, sheetId and relationship id. A worksheet behind one worksheet and one chart
            // sheet becomes xl/worksheets/sheet3.xml with rId3, while the chart sheet is
            // xl/chartsheets/sheet2.xml.
            const QByteArray n = QByteArray::number(static_cast<int>(i) + 1);
            const Sheet &sheet = m_sheets[i];
            const QByteArray folder = sheet.Chart ? "chartsheets" : "worksheets";
            const QByteArray kind = sheet.Chart ? "chartsheet" : "worksheet";
            types += "<Override PartName=\"/xl/" + folder + "/sheet" + n
                     + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml." + kind + "+xml\"/>";
            rels += "<Relationship Id=\"rId" + n + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                    + kind + "\" Target=\"" + folder + "/sheet" + n + ".xml\"/>";
            sheets += "<sheet name=\"" + sheet.Name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            parts.emplace_back(QStringLiteral("xl/") + QString::fromUtf8(folder) + QStringLiteral("/sheet") + QString::fromUtf8(n)
                                   + QStringLiteral(".xml"),
                               sheet.Xml);
        }
        // The fixed ids rId90 here and rId91 below stay clear of the sheets' ids as long as there
        // are fewer than 90 sheets.
        if (!m_sharedStrings.isEmpty()) {
            types += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
            rels += "<Relationship Id=\"rId90\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
            QByteArray strings = declaration + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
            // A cell of type s refers to these by zero-based position, so the order of the list
            // matters.
            for (const QString &s : m_sharedStrings)
                strings += "<si><t>" + s.toUtf8() + "</t></si>";
            parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>");
        }
        // The chain always holds the single cell A1 of sheet 1, whatever the sheets contain; tests
        // need only its presence.
        if (m_calcChain) {
            types += "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>";
            rels += "<Relationship Id=\"rId91\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>";
            parts.emplace_back(QStringLiteral("xl/calcChain.xml"),
                               declaration + "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"A1\" i=\"1\"/></calcChain>");
        }
        // Closed only after the optional parts above have added their elements.
        types += "</Types>";
        rels += "</Relationships>";
        // The order of the child elements follows the schema: views, sheets, the caller's
        // elements, then calcPr.
        const QByteArray workbook =
            declaration
            + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<bookViews><workbookView activeTab=\"" + QByteArray::number(m_activeTab) + "\"/></bookViews>"
              "<sheets>" + sheets + "</sheets>" + m_afterSheets + "<calcPr calcId=\"191029\"/></workbook>";

        ZipEntries entries;
        entries.emplace_back(QStringLiteral("[Content_Types].xml"), types);
        entries.emplace_back(QStringLiteral("_rels/.rels"),
                             declaration
                                 + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                   "</Relationships>");
        entries.emplace_back(QStringLiteral("xl/workbook.xml"), workbook);
        entries.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
        // Extra entries come last. One that repeats the name of a part above makes WriteZip fail
        // instead of replacing that part.
        entries.insert(entries.end(), parts.begin(), parts.end());
        entries.insert(entries.end(), m_extra.begin(), m_extra.end());
        return entries;
    }

private:
    struct Sheet {
        QString Name;
        QByteArray Xml;
        bool Chart = false;
    };
    std::vector<Sheet> m_sheets;
    QStringList m_sharedStrings;
    // Off by default, so a workbook has the part and its two references only on request.
    bool m_calcChain = false;
    int m_activeTab = 0;
    QByteArray m_afterSheets;
    ZipEntries m_extra;
};

} // namespace davro::test
