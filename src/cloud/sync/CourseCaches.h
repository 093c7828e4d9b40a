#pragma once

#include "cloud/protocol/Protocol.h"
#include "courses/model/CourseTypes.h"

#include <map>
#include <memory>
#include <vector>

namespace velkora {

/// Whether a course file name from the service or from a course list may be joined to the account's cache folder: a
/// plain name that is not one of the cache's own files.
bool IsCourseFileName(const QString& aFileName);

/// A published course as this machine knows it.
struct tCourseListItem {
    /// Inside the account's cloud cache folder.
    QString Filename;
    QString Title;
    QString Author;
    tCourseID CourseID = 0;
    /// -1 for none.
    int Version = -1;

    void SetData(const tXMLtutorData& aTutorData);
};

enum class tCourseProperty : std::uint8_t { cpoTitle, cpoFilename, cpoAuthor };
enum class tCourseListType : std::uint8_t { cltNotSet, cltOnline, cltLocal };
enum class tCourseIDType : std::uint8_t { cidNotSet, cidCourseID, cidCoursePath };

/// Courses of the account, kept in a CSV file of its cloud cache folder: file name, title, author, id and version.
class tCloudCoursesCacheList {
public:
    explicit tCloudCoursesCacheList(QString aFileName);
    virtual ~tCloudCoursesCacheList() = default;
    Q_DISABLE_COPY_MOVE(tCloudCoursesCacheList)

    const std::vector<tCourseListItem>& Items() const { return fItems; }
    bool HasBeenLoaded() const { return fHasBeenLoaded; }

    virtual bool SaveToCache();
    /// Stores the list after new data.
    virtual void UpdateCache();
    virtual void Clear();
    /// A missing file is an empty list. Damaged lines, and lines that name a file outside the cache, are passed over.
    virtual void LoadFromCache();
    /// The first with that name; null for none.
    virtual const tCourseListItem* GetCourse(const QString& aFilename) const;
    const tCourseListItem* GetCourse(tCourseID aCourseID) const;

    tCourseID GetCourseID(const QString& aFilename) const;
    QString GetFileName(tCourseID aCourseID) const;
    QString GetTitle(const QString& aFilename) const;
    QString GetTitle(tCourseID aCourseID) const;

    /// By ordinal comparison, so that upper case comes first.
    void SortByProperty(tCourseProperty aCourseProperty);
    /// From course id to the full path of its file; of several courses with one id, the first counts.
    std::map<tCourseID, QString> GetAsIDFilenameList() const;

    void AddCourse(const QString& aFilename, const QString& aTitle, const QString& aAuthor, tCourseID aCourseID,
                   int aVersion);
    void AddCourseFromTutor(const tXMLtutorData& aTutorData);
    void AddOrUpdateCourse(const tXMLtutorData& aTutorData);
    void RemoveCourse(const QString& aFilename);

protected:
    QString FilePath() const;

    std::vector<tCourseListItem> fItems;
    QString fFilename;
    bool fHasBeenLoaded = false;
    bool fHasBeenUpdated = false;
};

/// The service's list of the account's published courses.
class tCloudCoursesCacheOnline : public tCloudCoursesCacheList {
public:
    tCloudCoursesCacheOnline();

    /// Whether a list came from the service since the program started.
    bool HasBeenUpdated() const { return fHasBeenUpdated; }
    void UpdateCache() override;
    /// Keeps the ids that name a course of the list, in their order, and adds the courses' file names.
    void IntersectCourseIDs(std::vector<tCourseID>& aCourseIdList, QStringList& aFileNames) const;
};

/// The courses that have been downloaded into the cache folder.
class tCloudCoursesCacheLocal : public tCloudCoursesCacheList {
public:
    tCloudCoursesCacheLocal();

    /// Drops the entries whose files are gone; true when there were none.
    bool CheckFilesExists();
    bool SaveToCache() override;
    void UpdateCache() override;
    void LoadFromCache() override;
    /// Takes a path inside the cache folder too.
    const tCourseListItem* GetCourse(const QString& aCoursePath) const override;
    using tCloudCoursesCacheList::GetCourse;
    /// Removes the empty names and those whose file is in the cache folder already.
    static void RemoveCoursesInCloudCache(QStringList& aCourseList);
};

/// Both course lists, which answer the assignments' questions about course ids and files.
class tCloudCourseCache {
public:
    /// Installs itself in `gAssignments`, which must exist first to be served.
    tCloudCourseCache();
    ~tCloudCourseCache();
    Q_DISABLE_COPY_MOVE(tCloudCourseCache)

    tCloudCoursesCacheOnline& OnlineList() { return fOnlineList; }
    tCloudCoursesCacheLocal& LocalList() { return fLocalList; }

    /// Asks the list that `aListType` names, or the online list and then the local one; says where it was found.
    const tCourseListItem* GetCourse(tCourseIDType aCourseIDType, tCourseID aCourseID, const QString& aCoursePath,
                                     tCourseListType& aListType) const;
    const tCourseListItem* GetCourse(const QString& aCoursePath, tCourseListType aListType = {}) const;
    const tCourseListItem* GetCourse(tCourseID aCourseID, tCourseListType aListType = {}) const;
    /// 0 and empty for an unknown course.
    tCourseID GetCourseID(const QString& aCoursePath, tCourseListType aListType = {}) const;
    QString GetCoursePath(tCourseID aCourseID, tCourseListType aListType = {}) const;

    /// Keeps the names that the online list has and whose local copy is missing or of another id or version.
    void RemoveCoursesNotToDownload(QStringList& aFileNames) const;

private:
    tCloudCoursesCacheOnline fOnlineList;
    tCloudCoursesCacheLocal fLocalList;
};

/// What is known of the account itself. It is held in memory only.
class tCloudCache {
public:
    const QString& AccountTitle() const { return fAccountTitle; }
    void SetInfo(const QString& aAccountTitle) { fAccountTitle = aAccountTitle; }
    void LoadFromCache() {}
    void SaveToCache() {}
    void Clear() { fAccountTitle.clear(); }

private:
    QString fAccountTitle;
};

/// Created and destroyed by the kernel, the course cache after `gAssignments`.
extern std::unique_ptr<tCloudCourseCache> gCloudCourseCache;
extern std::unique_ptr<tCloudCache> gCloudCache;

} // namespace velkora
