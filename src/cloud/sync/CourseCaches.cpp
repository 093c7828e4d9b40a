/*
 * Keeps two lists of courses, one of what the service offers and one of what is stored in the
 * cloud cache folder, each with its own comma-separated file. Replies from the service fill the
 * lists in memory, and UpdateCache then writes them out; the local list drops entries whose course
 * file is gone whenever it is saved or loaded. tCloudCourseCache searches both lists, the online
 * one first, and while it exists it also answers the course lookups of gAssignments. Comparing the
 * two lists by course ID and version tells which courses need downloading.
 */
#include "cloud/sync/CourseCaches.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"

namespace velkora {

std::unique_ptr<tCloudCourseCache> gCloudCourseCache;
std::unique_ptr<tCloudCache> gCloudCache;

namespace {

constexpr char cOnlineFile[] = "CourseList.csv";
constexpr char cLocalFile[] = "CourseListLocal.csv";

// The columns of a line in the order in which SaveToCache writes them; change both together, or
// stored lists are misread.
enum tField { cFileName, cTitle, cAuthor, cCourseID, cVersion };

/// A line break would end the record.
QString CsvField(QString aText)
{
    // The pair goes first, so that it becomes one space and not two.
    aText.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    if (!aText.contains(',') && !aText.contains('"'))
        return aText;
    // Quotes inside are doubled, which SplitCsvLine undoes: Algebra, "basic" is stored as
    // "Algebra, ""basic""".
    return '"' + aText.replace("\"", "\"\"") + '"';
}

/// Empty for a line that is not well formed.
QStringList SplitCsvLine(const QString& aLine)
{
    // Starts with one empty field, so there is always one field more than there are separating
    // commas.
    QStringList lFields{QString()};
    bool lInQuotes = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar lChar = aLine[i];
        // A doubled quote inside quotes is one literal quote, and the second is skipped. This must
        // be tested before the single quote, which opens or closes: "a""b",c gives the fields a"b
        // and c.
        if (lInQuotes && lChar == '"' && i + 1 < aLine.size() && aLine[i + 1] == '"') {
            lFields.back() += '"';
            ++i;
        } else if (lChar == '"') {
            lInQuotes = !lInQuotes;
        } else if (lChar == ',' && !lInQuotes) {
            lFields << QString();
        } else {
            lFields.back() += lChar;
        }
    }
    // A quote left open makes the whole line invalid, since its commas can no longer be told from
    // separators. ParseLine then finds too few fields.
    return lInQuotes ? QStringList() : lFields;
}

std::optional<tCourseListItem> ParseLine(const QString& aLine)
{
    const QStringList lFields = SplitCsvLine(aLine);
    // The fields up to the course ID are required, so at least four; the size is tested before any
    // of them is read.
    if (lFields.size() <= cCourseID || !IsCourseFileName(lFields[cFileName]))
        return std::nullopt;
    bool lIsNumber = false;
    const tCourseID lCourseID = lFields[cCourseID].trimmed().toULongLong(&lIsNumber);
    if (!lIsNumber)
        return std::nullopt;
    bool lHasVersion = false;
    // The version may be missing: value() then gives an empty string, the conversion fails and -1
    // is stored. Such a course counts as outdated against any other version online.
    const int lVersion = lFields.value(cVersion).trimmed().toInt(&lHasVersion);
    return tCourseListItem{lFields[cFileName], lFields[cTitle], lFields[cAuthor], lCourseID,
                           lHasVersion ? lVersion : -1};
}

QString CachePath(const QString& aFileName, const char* aCaller)
{
    return gPath.AddCloudCachePath(aFileName, aCaller);
}

} // namespace

bool IsCourseFileName(const QString& aFileName)
{
    // A course under one of these names would overwrite the cache's own data. Case is ignored
    // because some file systems take CourseList.csv and COURSELIST.CSV for the same file. Add any
    // new file of the cache folder here.
    static const QStringList cOwnFiles{cOnlineFile, cLocalFile, "Class.da6", "Assignment.da7", "Users"};
    return IsPlainFileName(aFileName) && !cOwnFiles.contains(aFileName, Qt::CaseInsensitive);
}

void tCourseListItem::SetData(const tXMLtutorData& aTutorData)
{
    Filename = aTutorData.Filename;
    Title = aTutorData.Title;
    Author = aTutorData.Author;
    CourseID = aTutorData.TutorID;
    Version = aTutorData.Version;
}

tCloudCoursesCacheList::tCloudCoursesCacheList(QString aFileName)
    : fFilename(std::move(aFileName))
{
}

QString tCloudCoursesCacheList::FilePath() const
{
    return CachePath(fFilename, "tCloudCoursesCacheList.SaveToCache");
}

bool tCloudCoursesCacheList::SaveToCache()
{
    QStringList lLines;
    for (const tCourseListItem& lItem : fItems)
        lLines << QStringList{CsvField(lItem.Filename), CsvField(lItem.Title), CsvField(lItem.Author),
                              QString::number(lItem.CourseID), QString::number(lItem.Version)}
                      .join(',');
    // The UTF-8 byte order mark. It is written even for an empty list, so that a cleared list
    // replaces the former content.
    QByteArray lBytes("\xEF\xBB\xBF");
    for (const QString& lLine : lLines)
        lBytes += lLine.toUtf8() + '\n';
    const QString lPath = FilePath();
    return !lPath.isEmpty() && WriteFileBytes(lPath, lBytes);
}

void tCloudCoursesCacheList::UpdateCache()
{
    // The result is dropped, so a failed save goes unreported and the list in memory stays in use.
    SaveToCache();
}

void tCloudCoursesCacheList::Clear()
{
    fItems.clear();
    fHasBeenLoaded = false;
    // An emptied list counts neither as loaded nor as updated; whoever fills it must set the state
    // again.
    fHasBeenUpdated = false;
}

void tCloudCoursesCacheList::LoadFromCache()
{
    Clear();
    const QString lPath = FilePath();
    // Without a file the list stays empty and does not count as loaded, unlike with a file that
    // holds no courses.
    if (lPath.isEmpty() || !OSFileExists(lPath))
        return;
    // A malformed line is passed over and the others are kept.
    for (const QString& lLine : ReadLines(lPath)) {
        if (const auto lItem = ParseLine(lLine))
            fItems.push_back(*lItem);
    }
    fHasBeenLoaded = true;
}

// The pointer leads into fItems: adding, removing, sorting or clearing can make it invalid or let
// it show another course, so use it at once. Names are compared with regard to case.
const tCourseListItem* tCloudCoursesCacheList::GetCourse(const QString& aFilename) const
{
    if (aFilename.isEmpty())
        return nullptr;
    const auto lItem = std::ranges::find(fItems, aFilename, &tCourseListItem::Filename);
    return lItem == fItems.end() ? nullptr : &*lItem;
}

const tCourseListItem* tCloudCoursesCacheList::GetCourse(tCourseID aCourseID) const
{
    // Zero stands for no course, as GetCourseID answers for an unknown name, so such an answer can
    // be passed on here and finds nothing.
    if (aCourseID == 0)
        return nullptr;
    const auto lItem = std::ranges::find(fItems, aCourseID, &tCourseListItem::CourseID);
    return lItem == fItems.end() ? nullptr : &*lItem;
}

tCourseID tCloudCoursesCacheList::GetCourseID(const QString& aFilename) const
{
    const tCourseListItem* lItem = GetCourse(aFilename);
    return lItem ? lItem->CourseID : 0;
}

QString tCloudCoursesCacheList::GetFileName(tCourseID aCourseID) const
{
    const tCourseListItem* lItem = GetCourse(aCourseID);
    return lItem ? lItem->Filename : QString();
}

QString tCloudCoursesCacheList::GetTitle(const QString& aFilename) const
{
    const tCourseListItem* lItem = GetCourse(aFilename);
    return lItem ? lItem->Title : QString();
}

QString tCloudCoursesCacheList::GetTitle(tCourseID aCourseID) const
{
    const tCourseListItem* lItem = GetCourse(aCourseID);
    return lItem ? lItem->Title : QString();
}

void tCloudCoursesCacheList::SortByProperty(tCourseProperty aCourseProperty)
{
    // The declared return type keeps this a reference; without it each comparison would copy two
    // strings.
    const auto lKey = [aCourseProperty](const tCourseListItem& aItem) -> const QString& {
        switch (aCourseProperty) {
        case tCourseProperty::cpoFilename: return aItem.Filename;
        case tCourseProperty::cpoAuthor: return aItem.Author;
        default: return aItem.Title;
        }
    };
    // Equal keys keep their order, so sorting by title and then by author leaves each author's
    // courses in order of title.
    std::ranges::stable_sort(fItems, [&](const auto& aLeft, const auto& aRight) {
        return QString::compare(lKey(aLeft), lKey(aRight), Qt::CaseSensitive) < 0;
    });
}

std::map<tCourseID, QString> tCloudCoursesCacheList::GetAsIDFilenameList() const
{
    std::map<tCourseID, QString> lList;
    // The values are full paths in the cache folder, not the bare names of the list. If two
    // entries share an ID, the first one stays.
    for (const tCourseListItem& lItem : fItems)
        lList.try_emplace(lItem.CourseID, CachePath(lItem.Filename, "tCloudCoursesCacheList.GetAsIDFilenameList"));
    return lList;
}

void tCloudCoursesCacheList::AddCourse(const QString& aFilename, const QString& aTitle, const QString& aAuthor,
                                       tCourseID aCourseID, int aVersion)
{
    // Does not look for duplicates; AddOrUpdateCourse does.
    fItems.push_back({aFilename, aTitle, aAuthor, aCourseID, aVersion});
}

void tCloudCoursesCacheList::AddCourseFromTutor(const tXMLtutorData& aTutorData)
{
    AddCourse(aTutorData.Filename, aTutorData.Title, aTutorData.Author, aTutorData.TutorID, aTutorData.Version);
}

void tCloudCoursesCacheList::AddOrUpdateCourse(const tXMLtutorData& aTutorData)
{
    // The match is by ID and not by name, so a course that was renamed takes over its old entry
    // instead of getting a second one.
    const auto lItem = std::ranges::find(fItems, aTutorData.TutorID, &tCourseListItem::CourseID);
    if (lItem == fItems.end())
        AddCourseFromTutor(aTutorData);
    else
        lItem->SetData(aTutorData);
}

void tCloudCoursesCacheList::RemoveCourse(const QString& aFilename)
{
    std::erase_if(fItems, [&](const tCourseListItem& aItem) { return aItem.Filename == aFilename; });
}

tCloudCoursesCacheOnline::tCloudCoursesCacheOnline()
    : tCloudCoursesCacheList(cOnlineFile)
{
}

void tCloudCoursesCacheOnline::UpdateCache()
{
    SaveToCache();
    // Says that the content was put together in this run and not read from the file, for loading
    // does not set it. DownloadAssignedTutorsAsync relies on the difference.
    fHasBeenUpdated = true;
}

void tCloudCoursesCacheOnline::IntersectCourseIDs(std::vector<tCourseID>& aCourseIdList, QStringList& aFileNames) const
{
    // Filters the IDs and collects the names in one pass, which works because the condition is
    // applied once to each element. With 3, 5 and 9 given and 5 not online, 3 and 9 remain and two
    // names are appended; names already in aFileNames stay.
    std::erase_if(aCourseIdList, [&](tCourseID aCourseID) {
        const tCourseListItem* lItem = GetCourse(aCourseID);
        if (lItem)
            aFileNames << lItem->Filename;
        return !lItem;
    });
}

tCloudCoursesCacheLocal::tCloudCoursesCacheLocal()
    : tCloudCoursesCacheList(cLocalFile)
{
}

bool tCloudCoursesCacheLocal::CheckFilesExists()
{
    // Removes the entries whose file is gone and answers true when there were none. Only the list
    // in memory changes; saving is up to the caller.
    return std::erase_if(fItems,
                         [](const tCourseListItem& aItem) {
                             return !OSFileExists(
                                 CachePath(aItem.Filename, "tCloudCoursesCacheLocal.CheckFilesExists"));
                         })
           == 0;
}

bool tCloudCoursesCacheLocal::SaveToCache()
{
    // A course file must therefore be on the disk before the list is saved, or its entry is lost.
    CheckFilesExists();
    return tCloudCoursesCacheList::SaveToCache();
}

void tCloudCoursesCacheLocal::UpdateCache()
{
    SaveToCache();
}

void tCloudCoursesCacheLocal::LoadFromCache()
{
    tCloudCoursesCacheList::LoadFromCache();
    // Writes only if entries were dropped, and through the base class, since the files have just
    // been checked.
    if (!CheckFilesExists())
        tCloudCoursesCacheList::SaveToCache();
}

const tCourseListItem* tCloudCoursesCacheLocal::GetCourse(const QString& aCoursePath) const
{
    // Accepts a path in the cache folder as well as a bare name, for the entries hold bare names.
    const QString lName = gPath.IsCloudCachePath(aCoursePath)
                              ? gPath.RemoveCloudCachePath(aCoursePath, "tCloudCoursesCacheLocal.GetCourse")
                              : aCoursePath;
    return tCloudCoursesCacheList::GetCourse(lName);
}

void tCloudCoursesCacheLocal::RemoveCoursesInCloudCache(QStringList& aCourseList)
{
    // Runs backwards, so that a removal does not shift entries still to be visited. What counts is
    // the file on the disk, not the local list. Blanks are trimmed for the test only; names that
    // remain are unchanged.
    for (qsizetype i = aCourseList.size() - 1; i >= 0; --i) {
        const QString lName = aCourseList[i].trimmed();
        if (lName.isEmpty() || OSFileExists(CachePath(lName, "tCloudCoursesCacheLocal.RemoveCoursesInCloudCache")))
            aCourseList.removeAt(i);
    }
}

tCloudCourseCache::tCloudCourseCache()
{
    // gAssignments must exist by now, or its lookups are never connected.
    if (!gAssignments)
        return;
    gAssignments->OnGetCourseID = [this](const QString& aFileName) { return GetCourseID(aFileName); };
    gAssignments->OnGetCoursePath = [this](tCourseID aCourseID) { return GetCoursePath(aCourseID); };
}

tCloudCourseCache::~tCloudCourseCache()
{
    if (!gAssignments)
        return;
    // The two functions hold a pointer to this object and must not outlive it. Destroy an old
    // cache before creating the next, or this would disconnect the new one.
    gAssignments->OnGetCourseID = nullptr;
    gAssignments->OnGetCoursePath = nullptr;
}

// aListType works both ways: on entry it names the list to ask, with cltNotSet for both; on return
// it names the list that answered, or cltNotSet when nothing was found.
const tCourseListItem* tCloudCourseCache::GetCourse(tCourseIDType aCourseIDType, tCourseID aCourseID,
                                                    const QString& aCoursePath, tCourseListType& aListType) const
{
    using enum tCourseListType;
    const auto lAsk = [&](const tCloudCoursesCacheList& aList) {
        return aCourseIDType == tCourseIDType::cidCourseID ? aList.GetCourse(aCourseID) : aList.GetCourse(aCoursePath);
    };
    if (aListType == cltNotSet || aListType == cltOnline) {
        if (const tCourseListItem* lItem = lAsk(fOnlineList)) {
            aListType = cltOnline;
            return lItem;
        }
    }
    if (aListType == cltNotSet || aListType == cltLocal) {
        if (const tCourseListItem* lItem = lAsk(fLocalList)) {
            aListType = cltLocal;
            return lItem;
        }
    }
    aListType = cltNotSet;
    return nullptr;
}

const tCourseListItem* tCloudCourseCache::GetCourse(const QString& aCoursePath, tCourseListType aListType) const
{
    // The parameter is this method's own copy, so the caller does not learn which list answered.
    return GetCourse(tCourseIDType::cidCoursePath, 0, aCoursePath, aListType);
}

const tCourseListItem* tCloudCourseCache::GetCourse(tCourseID aCourseID, tCourseListType aListType) const
{
    return GetCourse(tCourseIDType::cidCourseID, aCourseID, {}, aListType);
}

tCourseID tCloudCourseCache::GetCourseID(const QString& aCoursePath, tCourseListType aListType) const
{
    const tCourseListItem* lItem = GetCourse(aCoursePath, aListType);
    return lItem ? lItem->CourseID : 0;
}

QString tCloudCourseCache::GetCoursePath(tCourseID aCourseID, tCourseListType aListType) const
{
    const tCourseListItem* lItem = GetCourse(aCourseID, aListType);
    // Gives the file name as it is in the list, without the cache folder.
    return lItem ? lItem->Filename : QString();
}

void tCloudCourseCache::RemoveCoursesNotToDownload(QStringList& aFileNames) const
{
    for (qsizetype i = aFileNames.size() - 1; i >= 0; --i) {
        const tCourseListItem* lOnline = fOnlineList.GetCourse(aFileNames[i]);
        const tCourseListItem* lLocal = fLocalList.GetCourse(aFileNames[i]);
        // Needed is a course that is online and either not stored or stored with another ID or
        // version. Version 3 online against 2 stored is kept; 3 against 3 with the same ID is
        // removed, and so is a name that is not online.
        const bool lIsNeeded =
            lOnline && (!lLocal || lLocal->CourseID != lOnline->CourseID || lLocal->Version != lOnline->Version);
        if (!lIsNeeded)
            aFileNames.removeAt(i);
    }
}

} // namespace velkora
