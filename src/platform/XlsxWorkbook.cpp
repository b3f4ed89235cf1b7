/*
 * Opens a spreadsheet package, finds its sheets through the package relationships, and applies
 * cell, range and sheet edits to parsed parts that are kept in memory until a save. Reading goes
 * from sheet number to entry in m_sheets to part name to parsed part, with each part parsed on
 * first use and then cached. An edit first passes CheckWritable, then changes the parsed part and
 * names it through MarkEdited. Save rebuilds the package from the marked parts, replaces the file
 * and takes the written bytes as the new base for later saves and reverts. The file stamp ties the
 * memory state to the disk state, so it has to move on together with each successful write.
 */
#include "platform/XlsxWorkbook.h"

#include "platform/AtomicFile.h"
#include "platform/DebugOutput.h"
#include "platform/XlsxPackage.h"
#include "platform/XlsxWorksheetPart.h"
#include "platform/XlsxXml.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>

namespace davro {

namespace {

// The message in CheckNewSheetName spells this limit out as text, so the two must change together.
constexpr int kMaxSheetNameLength = 31;

// Used only when the workbook has no worksheet relationship to copy the type from; the content
// type below is a fallback in the same way.
const QString kWorksheetRelationType =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
const QString kWorksheetContentType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Children of <workbook> that come after <calcPr>, in schema order.
constexpr std::array<std::string_view, 9> kAfterCalcPr = {
    "oleSize",      "customWorkbookViews", "pivotCaches",       "smartTagPr", "smartTagTypes",
    "webPublishing", "fileRecoveryPr",     "webPublishObjects", "extLst",
};

QString folderOf(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

// A relationship target resolved against the folder of the part that holds it.
QString resolvedPartName(const QString &folder, const QString &target)
{
    // Targets are URIs, so they are decoded before being compared with package names. In folder
    // "xl", both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml", and "../docs/a.xml" gives "docs/a.xml".
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    if (decoded.startsWith(u'/'))
        return QDir::cleanPath(decoded.mid(1));
    return QDir::cleanPath(folder.isEmpty() ? decoded : folder + u'/' + decoded);
}

// The relationships of a part lie in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and "workbook.xml" at the top gives "_rels/workbook.xml.rels".
QString relationshipsPartOf(const QString &partName)
{
    const QString folder = folderOf(partName);
    const QString file = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file
           + QStringLiteral(".rels");
}

bool hasTypeSuffix(const pugi::xml_node &relationship, QStringView suffix)
{
    // Only the end of the type is compared because the transitional and strict forms of the format
    // use different URI prefixes before the same last segment. Callers pass the suffix with its
    // slash so that only a whole segment matches.
    return xlsx::AttributeText(relationship, "Type").endsWith(suffix);
}

// An absent attribute stays absent rather than being created. The fallback of -1 lies below every
// insert position, so it is never shifted.
void shiftPositionAttribute(pugi::xml_node node, const char *name, int from)
{
    if (!node.attribute(name))
        return;
    const int position = xlsx::IntAttribute(node, name, -1);
    if (position >= from)
        xlsx::SetAttribute(node, name, position + 1);
}

} // namespace

TXlsxWorkbook::TXlsxWorkbook()
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelay);
    // A failed save is only traced here. Save leaves m_modified set when it fails, so a later
    // RequestSave, Save or the destructor tries again.
    m_saveTimer.callOnTimeout([this] {
        const XlsxStatus status = Save();
        if (!status)
            DebugOutput(QStringLiteral("[DBG] XlsxWorkbook save : ") + status.TraceText());
    });
}

// Defined here, where the package and part types are complete, because the header only declares
// them and the unique_ptr members need their destructors. The save made here still goes through
// CheckWritable, so it does not replace a file that changed on disk; a failure can only be traced,
// and the edits end with the object.
TXlsxWorkbook::~TXlsxWorkbook()
{
    m_saveTimer.stop();
    if (m_modified && !m_discarded) {
        const XlsxStatus status = Save();
        if (!status)
            DebugOutput(QStringLiteral("[DBG] XlsxWorkbook save : ") + status.TraceText());
    }
}

std::unique_ptr<TXlsxWorkbook> TXlsxWorkbook::Open(const QString &path, XlsxStatus &status)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TXlsxWorkbook> workbook(new TXlsxWorkbook());
    status = workbook->Load(path);
    if (!status)
        return nullptr;
    return workbook;
}

XlsxStatus TXlsxWorkbook::Load(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return XlsxStatus::Failure(XlsxError::FileMissing, QStringLiteral("no workbook file at \"%1\"").arg(path));
    // Links are resolved once, so that the stamp, the lock file check and the rename on saving all
    // concern the real file and a link to it is not replaced.
    m_path = info.canonicalFilePath();

    QByteArray bytes;
    // The stamp and the bytes come from the same call, so that later comparisons refer to the
    // content that is parsed below.
    const auto stamp = TXlsxFileStamp::Read(m_path, &bytes);
    if (!stamp)
        return XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("\"%1\" cannot be read").arg(m_path));
    m_stamp = *stamp;

    XlsxStatus status;
    m_package = xlsx::TPackage::Open(std::move(bytes), status);
    if (!m_package)
        return XlsxStatus::Failure(status.Error(), QStringLiteral("\"%1\": %2").arg(m_path, status.Message()));
    status = ReadStructure();
    if (!status)
        return XlsxStatus::Failure(status.Error(), QStringLiteral("\"%1\": %2").arg(m_path, status.Message()));
    return {};
}

// Follows the package from its fixed entry points: the content types, then the package
// relationships, then the workbook part they name, then that part's own relationships.
// RevertChanges runs it again on the current package, so it must depend on nothing but m_package.
XlsxStatus TXlsxWorkbook::ReadStructure()
{
    const auto unreadable = [](const QString &message) {
        return XlsxStatus::Failure(XlsxError::Unreadable, message);
    };
    XlsxStatus status;

    const auto contentTypes = m_package->EntryName(QStringLiteral("[Content_Types].xml"));
    if (!contentTypes)
        return unreadable(QStringLiteral("no content types: not a workbook package"));
    m_contentTypesPart = *contentTypes;

    const xlsx::TXmlPart *packageRels = XmlPartOf(QStringLiteral("_rels/.rels"), status);
    if (!packageRels)
        return status;
    QString workbookPart;
    for (const pugi::xml_node &relationship : xlsx::Children(packageRels->Root(), "Relationship")) {
        if (hasTypeSuffix(relationship, u"/officeDocument")) {
            workbookPart = resolvedPartName(QString(), xlsx::AttributeText(relationship, "Target"));
            break;
        }
    }
    const auto storedWorkbook = m_package->EntryName(workbookPart);
    if (workbookPart.isEmpty() || !storedWorkbook)
        return unreadable(QStringLiteral("no workbook part"));
    m_workbookPart = *storedWorkbook;
    const auto storedRels = m_package->EntryName(relationshipsPartOf(m_workbookPart));
    if (!storedRels)
        return unreadable(QStringLiteral("no relationships of the workbook part"));
    m_workbookRelsPart = *storedRels;

    // These three parts are parsed now because other methods fetch them with m_xmlParts.at(),
    // which throws when the entry is missing. Whatever clears m_xmlParts has to run ReadStructure
    // again before such a method is called.
    for (const QString &part : {m_contentTypesPart, m_workbookPart, m_workbookRelsPart}) {
        if (!XmlPartOf(part, status))
            return status;
    }
    if (!xlsx::Child(m_xmlParts.at(m_workbookPart)->Root(), "sheets"))
        return unreadable(QStringLiteral("the workbook part lists no sheets"));
    ReadSheets();
    return {};
}

// Rebuilds m_sheets from the parsed XML, which invalidates every Sheet pointer handed out by
// Worksheets or WorksheetAt. A sheet without a matching relationship still gets an entry, with
// IsWorksheet false, so that indexes in m_sheets stay equal to tab positions.
void TXlsxWorkbook::ReadSheets()
{
    m_sheets.clear();
    const pugi::xml_node workbook = m_xmlParts.at(m_workbookPart)->Root();
    const pugi::xml_node relationships = m_xmlParts.at(m_workbookRelsPart)->Root();
    const QString folder = folderOf(m_workbookPart);
    for (const pugi::xml_node &element : xlsx::Children(xlsx::Child(workbook, "sheets"), "sheet")) {
        Sheet sheet;
        sheet.Name = xlsx::AttributeText(element, "name");
        const QString id = xlsx::AttributeText(element, "id");
        for (const pugi::xml_node &relationship : xlsx::Children(relationships, "Relationship")) {
            if (xlsx::AttributeText(relationship, "Id") != id)
                continue;
            sheet.IsWorksheet = hasTypeSuffix(relationship, u"/worksheet");
            const QString part = resolvedPartName(folder, xlsx::AttributeText(relationship, "Target"));
            // A target that the package does not hold keeps its resolved name, so opening the
            // workbook succeeds and the error appears only when that sheet's part is asked for.
            sheet.PartName = m_package->EntryName(part).value_or(part);
            break;
        }
        m_sheets.push_back(sheet);
    }
}

std::vector<const TXlsxWorkbook::Sheet *> TXlsxWorkbook::Worksheets() const
{
    std::vector<const Sheet *> worksheets;
    for (const Sheet &sheet : m_sheets) {
        if (sheet.IsWorksheet)
            worksheets.push_back(&sheet);
    }
    return worksheets;
}

// Turns a worksheet number into an entry of m_sheets. With the tabs Data (worksheet), Chart (chart
// sheet) and Notes (worksheet), number 2 gives Notes, which has index 2 in m_sheets; numbers 0 and
// 3 give nullptr. The pointer holds until ReadSheets runs.
const TXlsxWorkbook::Sheet *TXlsxWorkbook::WorksheetAt(int number) const
{
    const std::vector<const Sheet *> worksheets = Worksheets();
    if (number < 1 || static_cast<std::size_t>(number) > worksheets.size())
        return nullptr;
    return worksheets[static_cast<std::size_t>(number - 1)];
}

int TXlsxWorkbook::WorksheetCount() const
{
    return static_cast<int>(Worksheets().size());
}

QString TXlsxWorkbook::WorksheetName(int number) const
{
    const Sheet *sheet = WorksheetAt(number);
    return sheet ? sheet->Name : QString();
}

int TXlsxWorkbook::WorksheetNumber(const QString &name) const
{
    const std::vector<const Sheet *> worksheets = Worksheets();
    for (std::size_t i = 0; i < worksheets.size(); ++i) {
        if (worksheets[i]->Name == name)
            return static_cast<int>(i + 1);
    }
    return 0;
}

// The stored tab position counts all sheets from 0, while the result counts worksheets from 1.
// With a worksheet, a chart sheet and a worksheet, activeTab 2 adds 1 + 0 + 1 and gives 2, and
// activeTab 1 gives 0. Without a stored position the first tab is taken.
int TXlsxWorkbook::ActiveWorksheet() const
{
    const pugi::xml_node view =
        xlsx::Child(xlsx::Child(m_xmlParts.at(m_workbookPart)->Root(), "bookViews"), "workbookView");
    const int tab = xlsx::IntAttribute(view, "activeTab", 0);
    if (tab < 0 || static_cast<std::size_t>(tab) >= m_sheets.size() || !m_sheets[static_cast<std::size_t>(tab)].IsWorksheet)
        return 0;
    int number = 0;
    for (int i = 0; i <= tab; ++i)
        number += m_sheets[static_cast<std::size_t>(i)].IsWorksheet ? 1 : 0;
    return number;
}

// Parses a part on first use and keeps it, so every caller works on the same tree and sees earlier
// edits. The pointer stays good until RevertChanges empties the map. A part that fails to load is
// not stored, so the next call tries again.
xlsx::TXmlPart *TXlsxWorkbook::XmlPartOf(const QString &partName, XlsxStatus &status) const
{
    if (const auto found = m_xmlParts.find(partName); found != m_xmlParts.end())
        return found->second.get();
    const std::optional<QByteArray> bytes = m_package->Read(partName, status);
    if (!bytes)
        return nullptr;
    auto part = std::make_unique<xlsx::TXmlPart>();
    QString error;
    if (!part->Load(*bytes, error)) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("%1: %2").arg(partName, error));
        return nullptr;
    }
    return m_xmlParts.emplace(partName, std::move(part)).first->second.get();
}

xlsx::TWorksheetPart *TXlsxWorkbook::WorksheetPartOf(const Sheet &sheet, XlsxStatus &status) const
{
    // The cache has to be asked before the package: a worksheet added since the last save exists
    // only here.
    if (const auto found = m_worksheetParts.find(sheet.PartName); found != m_worksheetParts.end())
        return found->second.get();
    const std::optional<QByteArray> bytes = m_package->Read(sheet.PartName, status);
    if (!bytes)
        return nullptr;
    auto part = std::make_unique<xlsx::TWorksheetPart>();
    QString error;
    if (!part->Load(*bytes, error)) {
        status = XlsxStatus::Failure(XlsxError::Unreadable,
                                     QStringLiteral("the sheet \"%1\": %2").arg(sheet.Name, error));
        return nullptr;
    }
    return m_worksheetParts.emplace(sheet.PartName, std::move(part)).first->second.get();
}

QString TXlsxWorkbook::RelatedPart(const QString &typeSuffix) const
{
    const pugi::xml_node relationships = m_xmlParts.at(m_workbookRelsPart)->Root();
    for (const pugi::xml_node &relationship : xlsx::Children(relationships, "Relationship")) {
        if (hasTypeSuffix(relationship, typeSuffix)) {
            const QString part =
                resolvedPartName(folderOf(m_workbookPart), xlsx::AttributeText(relationship, "Target"));
            return m_package->EntryName(part).value_or(part);
        }
    }
    return {};
}

const std::vector<QString> &TXlsxWorkbook::SharedStrings() const
{
    if (!m_sharedStrings) {
        // The table is created before reading is tried, so a workbook without shared strings, or
        // with a part that cannot be read, does not repeat the attempt for every cell.
        m_sharedStrings.emplace();
        const QString part = RelatedPart(QStringLiteral("/sharedStrings"));
        XlsxStatus status;
        const std::optional<QByteArray> bytes =
            part.isEmpty() ? std::nullopt : m_package->Read(part, status);
        QString error;
        if (bytes && !xlsx::LoadSharedStrings(*bytes, *m_sharedStrings, error))
            DebugOutput(QStringLiteral("[DBG] XlsxWorkbook shared strings : ") + error);
    }
    return *m_sharedStrings;
}

QString TXlsxWorkbook::CellText(int sheet, int row, int column) const
{
    const Sheet *found = WorksheetAt(sheet);
    if (!found || !IsValidXlsxCell(row, column))
        return {};
    XlsxStatus status;
    const xlsx::TWorksheetPart *part = WorksheetPartOf(*found, status);
    return part ? part->CellValue({row, column}, SharedStrings()) : QString();
}

std::vector<TXlsxArea> TXlsxWorkbook::Selection(int sheet) const
{
    const Sheet *found = WorksheetAt(sheet);
    if (!found)
        return {};
    XlsxStatus status;
    const xlsx::TWorksheetPart *part = WorksheetPartOf(*found, status);
    return part ? part->Selection() : std::vector<TXlsxArea>{};
}

// Asks the disk anew on each call, since another program can open or change the file between two
// edits. The discarded state is checked first because it is final, whatever the file looks like
// now.
XlsxStatus TXlsxWorkbook::CheckWritable() const
{
    if (m_discarded)
        return XlsxStatus::Failure(XlsxError::ChangedOnDisk,
                                   QStringLiteral("\"%1\" was read again after it changed on disk").arg(m_path));
    const QString lockFile = XlsxLockFilePath(m_path);
    if (QFileInfo::exists(lockFile))
        return XlsxStatus::Failure(XlsxError::OpenElsewhere,
                                   QStringLiteral("\"%1\" is open in a spreadsheet program (lock file \"%2\")")
                                       .arg(m_path, QFileInfo(lockFile).fileName()));
    const auto current = TXlsxFileStamp::Read(m_path);
    if (!current)
        return XlsxStatus::Failure(XlsxError::FileMissing, QStringLiteral("\"%1\" can no longer be read").arg(m_path));
    // The decision rests on the content comparison; the modification time only serves the message.
    if (!current->SameContent(m_stamp))
        return XlsxStatus::Failure(XlsxError::ChangedOnDisk,
                                   QStringLiteral("\"%1\" changed on disk since it was read (modified %2)")
                                       .arg(m_path, current->Modified().toString(Qt::ISODate)));
    return {};
}

// Unlike CheckWritable, this ignores the lock file: a file that is merely open elsewhere has not
// changed. A file that can no longer be read counts as changed.
bool TXlsxWorkbook::ChangedOnDisk() const
{
    if (m_discarded)
        return true;
    const auto current = TXlsxFileStamp::Read(m_path);
    return !current || !current->SameContent(m_stamp);
}

// Every change to a parsed part needs this call. Save writes only the parts named here, so an
// unmarked change would stay in memory and never reach the file.
void TXlsxWorkbook::MarkEdited(const QString &partName)
{
    m_editedParts.insert(partName);
    m_modified = true;
}

// Runs once per parsed state. The flag survives a save, because the parsed parts do too and
// already hold the result, but RevertChanges resets it together with those parts.
void TXlsxWorkbook::PrepareRecalculation()
{
    if (m_recalculationPrepared)
        return;
    m_recalculationPrepared = true;

    // The calculation chain lists formula cells in calculation order; it is
    // dropped rather than kept in step with the edits.
    pugi::xml_node relationships = m_xmlParts.at(m_workbookRelsPart)->Root();
    pugi::xml_node contentTypes = m_xmlParts.at(m_contentTypesPart)->Root();
    // Children returns a separate vector of node handles, so nodes can be removed while walking
    // it. The target has to be read before its relationship is removed.
    for (pugi::xml_node relationship : xlsx::Children(relationships, "Relationship")) {
        if (!hasTypeSuffix(relationship, u"/calcChain"))
            continue;
        const QString part =
            resolvedPartName(folderOf(m_workbookPart), xlsx::AttributeText(relationship, "Target"));
        relationships.remove_child(relationship);
        MarkEdited(m_workbookRelsPart);
        if (const auto stored = m_package->EntryName(part))
            m_removedParts.insert(*stored);
        // The content type entry goes along with the part, or it would name a part that the
        // package no longer holds. Entries write the name with a leading slash, as in
        // "/xl/calcChain.xml", and part names are compared without regard to case.
        for (pugi::xml_node override : xlsx::Children(contentTypes, "Override")) {
            if (xlsx::AttributeText(override, "PartName").compare(u'/' + part, Qt::CaseInsensitive) == 0) {
                contentTypes.remove_child(override);
                MarkEdited(m_contentTypesPart);
            }
        }
    }

    pugi::xml_node workbook = m_xmlParts.at(m_workbookPart)->Root();
    pugi::xml_node calcPr = xlsx::Child(workbook, "calcPr");
    if (!calcPr) {
        // The schema fixes the order of the children, so a new calcPr goes before the first child
        // that must follow it. With sheets, definedNames and extLst it lands before extLst; when
        // no such child exists it is appended.
        pugi::xml_node following;
        for (pugi::xml_node child = workbook.first_child(); child && !following; child = child.next_sibling()) {
            if (child.type() == pugi::node_element
                && std::find(kAfterCalcPr.begin(), kAfterCalcPr.end(), xlsx::LocalName(child)) != kAfterCalcPr.end())
                following = child;
        }
        const std::string name = xlsx::SiblingName(workbook, "calcPr");
        calcPr = following ? workbook.insert_child_before(name.c_str(), following) : workbook.append_child(name.c_str());
    }
    // A missing attribute reads as an empty string in pugixml, so it is set here as well. The
    // workbook part is marked only when the value really changes.
    if (std::string_view(calcPr.attribute("fullCalcOnLoad").value()) != "1") {
        xlsx::SetAttribute(calcPr, "fullCalcOnLoad", 1);
        MarkEdited(m_workbookPart);
    }
}

// The common gate for cell edits: the file must be writable, the number must name a worksheet and
// its part must load. The part stays owned by the cache, and partName is what the caller passes to
// MarkEdited. Neither output may be used when the status is a failure.
XlsxStatus TXlsxWorkbook::EditableWorksheet(int sheet, xlsx::TWorksheetPart *&part, QString &partName)
{
    XlsxStatus status = CheckWritable();
    if (!status)
        return status;
    const Sheet *found = WorksheetAt(sheet);
    if (!found)
        return XlsxStatus::Failure(XlsxError::NoSuchSheet,
                                   QStringLiteral("\"%1\" has no worksheet %2").arg(m_path, QString::number(sheet)));
    part = WorksheetPartOf(*found, status);
    partName = found->PartName;
    return part ? XlsxStatus() : status;
}

XlsxStatus TXlsxWorkbook::SetCellText(int sheet, int row, int column, const QString &text)
{
    if (!IsValidXlsxCell(row, column))
        return XlsxStatus::Failure(XlsxError::InvalidCell,
                                   QStringLiteral("row %1, column %2 lies outside the sheet").arg(QString::number(row), QString::number(column)));
    xlsx::TWorksheetPart *part = nullptr;
    QString partName;
    XlsxStatus status = EditableWorksheet(sheet, part, partName);
    if (!status)
        return status;
    const TXlsxCell cell{row, column};
    // All checks come before PrepareRecalculation, the first step that changes anything, so a
    // refused edit leaves the workbook unmodified and causes no save.
    status = part->CheckChange({cell, cell});
    if (!status)
        return status;
    PrepareRecalculation();
    part->DropFormulaResults();
    part->SetCellText(cell, text);
    MarkEdited(partName);
    return {};
}

// The corners must be in order, though they may share a row or column: rows 3 to 3 are accepted,
// rows 5 to 3 are refused rather than swapped. As in SetCellText, nothing changes until every
// check has passed.
XlsxStatus TXlsxWorkbook::ClearRange(int sheet, const TXlsxArea &area)
{
    if (!IsValidXlsxCell(area.First.Row, area.First.Column) || !IsValidXlsxCell(area.Last.Row, area.Last.Column)
        || area.First.Row > area.Last.Row || area.First.Column > area.Last.Column)
        return XlsxStatus::Failure(XlsxError::InvalidCell, QStringLiteral("the area lies outside the sheet"));
    xlsx::TWorksheetPart *part = nullptr;
    QString partName;
    XlsxStatus status = EditableWorksheet(sheet, part, partName);
    if (!status)
        return status;
    status = part->CheckChange(area);
    if (!status)
        return status;
    PrepareRecalculation();
    part->DropFormulaResults();
    part->ClearArea(area);
    MarkEdited(partName);
    return {};
}

XlsxStatus TXlsxWorkbook::CheckNewSheetName(const QString &name) const
{
    const auto invalid = [&name](const QString &reason) {
        return XlsxStatus::Failure(XlsxError::InvalidSheetName, QStringLiteral("\"%1\" %2").arg(name, reason));
    };
    // QString counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two.
    if (name.isEmpty() || name.size() > kMaxSheetNameLength)
        return invalid(QStringLiteral("is not 1 to 31 characters long"));
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u":\\/?*[]").contains(c))
            return invalid(QStringLiteral("holds a character that sheet names cannot hold"));
    }
    // Formulas enclose sheet names in apostrophes, so one at either end would run into the
    // quoting.
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return invalid(QStringLiteral("begins or ends with an apostrophe"));
    for (const Sheet &sheet : m_sheets) {
        if (sheet.Name.compare(name, Qt::CaseInsensitive) == 0)
            return invalid(QStringLiteral("is already the name of a sheet"));
    }
    return {};
}

// Adds the sheet in four places that must agree: the relationships, the content types, the sheet
// list and the cache of parsed worksheets. Everything that can be refused is checked first,
// because the later steps report no failure and are not undone.
XlsxStatus TXlsxWorkbook::AddWorksheetAfter(int number, const QString &name)
{
    XlsxStatus status = CheckWritable();
    if (!status)
        return status;
    const Sheet *after = number == 0 ? nullptr : WorksheetAt(number);
    if (number != 0 && !after)
        return XlsxStatus::Failure(XlsxError::NoSuchSheet,
                                   QStringLiteral("\"%1\" has no worksheet %2").arg(m_path, QString::number(number)));
    status = CheckNewSheetName(name);
    if (!status)
        return status;
    // The new part first: nothing is changed when it cannot be made.
    auto part = std::make_unique<xlsx::TWorksheetPart>();
    QString error;
    if (!part->Load(xlsx::TWorksheetPart::EmptyWorksheet(), error))
        return XlsxStatus::Failure(XlsxError::Unreadable, error);

    // Position of the new sheet among all sheets.
    const int position = after ? static_cast<int>(after - m_sheets.data()) + 1 : static_cast<int>(m_sheets.size());
    const QString partName = UnusedWorksheetPartName();
    const QString relationId = AddWorksheetRelationship(partName);
    AddWorksheetContentType(partName);
    AddSheetEntry(position, name, relationId);
    ShiftSheetPositions(position);
    m_worksheetParts.emplace(partName, std::move(part));

    PrepareRecalculation();
    MarkEdited(partName);
    MarkEdited(m_workbookPart);
    MarkEdited(m_workbookRelsPart);
    MarkEdited(m_contentTypesPart);
    // Comes last: the steps above use the old sheet list, and rebuilding it leaves the pointer in
    // after dangling.
    ReadSheets();
    return {};
}

// Looks in the cache as well as the package, since a sheet added but not yet saved is only in the
// cache. The lowest free number is taken: with sheet1.xml and sheet3.xml present, the result is
// sheet2.xml.
QString TXlsxWorkbook::UnusedWorksheetPartName() const
{
    const QString folder = folderOf(m_workbookPart);
    const QString worksheetsFolder = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("worksheets/");
    const auto partTaken = [this](const QString &part) {
        return m_package->Contains(part) || m_worksheetParts.contains(part);
    };
    int partNumber = 1;
    while (partTaken(worksheetsFolder + QStringLiteral("sheet%1.xml").arg(partNumber)))
        ++partNumber;
    return worksheetsFolder + QStringLiteral("sheet%1.xml").arg(partNumber);
}

QString TXlsxWorkbook::AddWorksheetRelationship(const QString &partName)
{
    pugi::xml_node relationships = m_xmlParts.at(m_workbookRelsPart)->Root();
    // The type as the other worksheets have it, and an id that nothing uses yet.
    QString relationType = kWorksheetRelationType;
    std::set<QString> relationIds;
    for (const pugi::xml_node &relationship : xlsx::Children(relationships, "Relationship")) {
        relationIds.insert(xlsx::AttributeText(relationship, "Id"));
        if (hasTypeSuffix(relationship, u"/worksheet"))
            relationType = xlsx::AttributeText(relationship, "Type");
    }
    // Ids only have to be unique, so the first gap is filled: rId1, rId2 and rId5 give rId3.
    int relationNumber = 1;
    while (relationIds.contains(QStringLiteral("rId%1").arg(relationNumber)))
        ++relationNumber;
    const QString relationId = QStringLiteral("rId%1").arg(relationNumber);

    const QString folder = folderOf(m_workbookPart);
    pugi::xml_node relationship =
        relationships.append_child(xlsx::SiblingName(relationships, "Relationship").c_str());
    xlsx::SetAttribute(relationship, "Id", relationId);
    xlsx::SetAttribute(relationship, "Type", relationType);
    // The target is written relative to the workbook part's folder, so "xl/worksheets/sheet4.xml"
    // becomes "worksheets/sheet4.xml". ReadSheets resolves it back to the full name.
    xlsx::SetAttribute(relationship, "Target", partName.mid(folder.isEmpty() ? 0 : folder.size() + 1));
    return relationId;
}

void TXlsxWorkbook::AddWorksheetContentType(const QString &partName)
{
    pugi::xml_node contentTypes = m_xmlParts.at(m_contentTypesPart)->Root();
    // The content type as a worksheet of the workbook has it.
    QString contentType = kWorksheetContentType;
    for (const pugi::xml_node &override : xlsx::Children(contentTypes, "Override")) {
        // Content type entries start with a slash and the names in m_sheets do not, so it is cut
        // off before comparing. m_sheets does not list the new sheet yet, so a match is an
        // existing worksheet.
        const QString existing = xlsx::AttributeText(override, "PartName").mid(1);
        const auto sheet = std::find_if(m_sheets.begin(), m_sheets.end(), [&existing](const Sheet &s) {
            return s.IsWorksheet && s.PartName.compare(existing, Qt::CaseInsensitive) == 0;
        });
        if (sheet != m_sheets.end()) {
            contentType = xlsx::AttributeText(override, "ContentType");
            break;
        }
    }
    pugi::xml_node override = contentTypes.append_child(xlsx::SiblingName(contentTypes, "Override").c_str());
    xlsx::SetAttribute(override, "PartName", u'/' + partName);
    xlsx::SetAttribute(override, "ContentType", contentType);
}

void TXlsxWorkbook::AddSheetEntry(int position, const QString &name, const QString &relationId)
{
    pugi::xml_node workbook = m_xmlParts.at(m_workbookPart)->Root();
    pugi::xml_node sheets = xlsx::Child(workbook, "sheets");
    const std::vector<pugi::xml_node> sheetElements = xlsx::Children(sheets, "sheet");
    // A sheet id that nothing uses yet, and the relationship id attribute
    // written as the other entries write it.
    int sheetId = 0;
    std::string idAttribute;
    for (const pugi::xml_node &element : sheetElements) {
        // The highest id plus one is used and gaps are left alone: ids 1, 7 and 3 give 8.
        sheetId = std::max(sheetId, xlsx::IntAttribute(element, "sheetId", 0));
        if (const pugi::xml_attribute id = xlsx::Attribute(element, "id"); id && idAttribute.empty())
            idAttribute = id.name();
    }
    if (idAttribute.empty()) {
        idAttribute = "r:id";
        if (!workbook.attribute("xmlns:r"))
            xlsx::SetAttribute(workbook, "xmlns:r", kRelationshipsNamespace);
    }

    const std::string sheetName = xlsx::SiblingName(sheets, "sheet");
    // Positions count from 0, so position 1 goes after element 0. Position 0, or one beyond the
    // listed sheets, appends.
    pugi::xml_node element = position > 0 && static_cast<std::size_t>(position) <= sheetElements.size()
                                 ? sheets.insert_child_after(sheetName.c_str(), sheetElements[static_cast<std::size_t>(position - 1)])
                                 : sheets.append_child(sheetName.c_str());
    xlsx::SetAttribute(element, "name", name);
    xlsx::SetAttribute(element, "sheetId", sheetId + 1);
    xlsx::SetAttribute(element, idAttribute.c_str(), relationId);
}

// Stored positions count every sheet from 0. After an insert at position 1, a localSheetId of 1
// becomes 2 and one of 0 stays, so each name keeps its sheet. This must run exactly once per
// inserted sheet, and the caller marks the workbook part as edited.
void TXlsxWorkbook::ShiftSheetPositions(int from)
{
    const pugi::xml_node workbook = m_xmlParts.at(m_workbookPart)->Root();
    for (pugi::xml_node definedName : xlsx::Children(xlsx::Child(workbook, "definedNames"), "definedName"))
        shiftPositionAttribute(definedName, "localSheetId", from);
    for (pugi::xml_node view : xlsx::Children(xlsx::Child(workbook, "bookViews"), "workbookView")) {
        shiftPositionAttribute(view, "activeTab", from);
        shiftPositionAttribute(view, "firstSheet", from);
    }
}

// Writes all pending edits at once. The edit marks are cleared only at the very end, so after any
// failure the same edits are still pending and can be saved by another call.
XlsxStatus TXlsxWorkbook::Save()
{
    m_saveTimer.stop();
    if (!m_modified)
        return {};
    XlsxStatus status = CheckWritable();
    if (!status)
        return status;

    std::map<QString, QByteArray> written;
    for (const QString &part : m_editedParts) {
        if (const auto sheet = m_worksheetParts.find(part); sheet != m_worksheetParts.end())
            written.emplace(part, sheet->second->Save());
        else if (const auto xml = m_xmlParts.find(part); xml != m_xmlParts.end())
            written.emplace(part, xml->second->Save());
    }
    std::optional<QByteArray> bytes = m_package->Rebuilt(written, m_removedParts, status);
    if (!bytes)
        return XlsxStatus::Failure(status.Error(), QStringLiteral("\"%1\": %2").arg(m_path, status.Message()));

    QString error;
    if (!WriteFileAtomically(m_path, *bytes, TFileAccess::Default, &error))
        return XlsxStatus::Failure(XlsxError::SaveFailed, QStringLiteral("\"%1\": %2").arg(m_path, error));

    // The stamp must follow the write, or the workbook's own save would look like a change made by
    // another program and block further edits. It is taken before the bytes are moved into the new
    // package.
    m_stamp = TXlsxFileStamp::Of(m_path, *bytes);
    std::unique_ptr<xlsx::TPackage> package = xlsx::TPackage::Open(std::move(*bytes), status);
    if (!package)
        return XlsxStatus::Failure(status.Error(), QStringLiteral("\"%1\": %2").arg(m_path, status.Message()));
    // The new package becomes the source for parts carried over by the next save and the state
    // RevertChanges returns to. Parsed parts stay cached, as they match what was just written.
    m_package = std::move(package);
    m_editedParts.clear();
    m_removedParts.clear();
    m_modified = false;
    return {};
}

void TXlsxWorkbook::RequestSave()
{
    // A running timer is not restarted, so steady editing cannot put the save off: requests at 0,
    // 400 and 900 ms lead to one save at about 1000 ms. The timer needs a running event loop in
    // its thread.
    if (m_modified && !m_saveTimer.isActive())
        m_saveTimer.start();
}

// Drops the parsed parts and parses the structure again from m_package, which edits do not touch.
// The stamp stays as it is, so a file changed on disk still refuses edits afterwards. Without
// changes nothing is dropped and the caches remain in use.
void TXlsxWorkbook::RevertChanges()
{
    m_saveTimer.stop();
    if (!m_modified || m_discarded)
        return;
    m_xmlParts.clear();
    m_worksheetParts.clear();
    m_sharedStrings.reset();
    m_editedParts.clear();
    m_removedParts.clear();
    m_recalculationPrepared = false;
    m_modified = false;
    // The package still holds the content last read or saved, which read
    // without fault then.
    const XlsxStatus status = ReadStructure();
    if (!status) {
        DebugOutput(QStringLiteral("[DBG] XlsxWorkbook revert : ") + status.TraceText());
        // Without a readable structure the workbook must not be written, so it is closed to edits
        // just as after DiscardChanges.
        m_discarded = true;
    }
}

// Clearing m_modified turns later saves, including the one in the destructor, into no-ops.
// m_discarded is never reset, so from here on CheckWritable refuses every edit and the file has to
// be opened again to be changed.
void TXlsxWorkbook::DiscardChanges()
{
    m_saveTimer.stop();
    m_modified = false;
    m_discarded = true;
}

} // namespace davro
