#pragma once

#include "foundation/core/Lists.h"
#include "foundation/time/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

namespace velkora {

/// In place of a class id: the students who are in no class.
inline constexpr int cStudentsNotInClass = -1;
inline constexpr int cNoClassSelected = -2;

struct tClassInfo {
    int ClassID = cNoClassSelected;
    QString Name;
    QString CloudAccount;

    bool operator==(const tClassInfo&) const = default;
};

/// The classes that a student attends or a teacher teaches.
struct tEnrolledClasses {
    std::vector<int> EnrolledClasses;

    bool IsEnrolled(int aClassID) const { return IsIn(EnrolledClasses, aClassID); }
    int Count() const { return CountOf(EnrolledClasses); }
    bool operator==(const tEnrolledClasses&) const = default;
};

/// The classes of the account. Every synchronisation rewrites the list: keep the id of a class, never its address.
class tClasses {
public:
    const std::vector<tClassInfo>& Items() const { return fClasses; }
    /// Null for an unknown id.
    const tClassInfo* GetClass(int aClassID) const;
    /// Adds the class unless its id is here already, and tells whether it did.
    bool CheckAddClass(const tClassInfo& aClass);
    /// Also ends the selection.
    void Clear();

    int SelectedClassID() const { return fSelectedClassID; }
    /// Takes `cStudentsNotInClass`. An id that names no class selects none.
    void SetSelectedClass(int aClassID);
    /// Null unless a class is selected.
    const tClassInfo* SelectedClass() const { return GetClass(fSelectedClassID); }

    tDateTime LastUpdateTime() const { return fLastUpdateTime; }
    void SetLastUpdateTime(tDateTime aTime) { fLastUpdateTime = aTime; }

    /// The enrolled ones, sorted by name.
    std::vector<tClassInfo> GetVisibleClassList(const tEnrolledClasses& aEnrolled) const;
    /// The ids of those to which `gAssignments` gives that course.
    std::vector<int> GetClassesWithAssignedCourse(const QString& aCoursePath) const;
    /// The names, parted by commas.
    QString GetClassTitles(const std::vector<int>& aClassIDs) const;
    static QString GetStudentsNotInClassStr();

    /// The file is that of the account which is logged in. A missing one gives no classes, and is no failure.
    bool LoadClasses();
    bool SaveClasses() const;

private:
    std::vector<tClassInfo> fClasses;
    int fSelectedClassID = cNoClassSelected;
    tDateTime fLastUpdateTime = 0;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tClasses> gClasses;

} // namespace velkora
