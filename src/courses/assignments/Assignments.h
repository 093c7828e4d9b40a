#pragma once

#include "courses/assignments/Assignment.h"
#include "courses/assignments/Classes.h"
#include "foundation/types/Versions.h"

namespace velkora {

/// One user, and the classes whose assignments count as that user's.
struct tAssignee {
    QString Username;
    tEnrolledClasses Classes;

    bool Receives(const tAssignment& aAssignment) const;
};

/// The assignments that are known on this machine: a student's own, or for a teacher all those of the account.
/// It hands out copies, because every reply of the service rewrites the list.
class tAssignments {
public:
    const std::vector<tAssignment>& Items() const { return fAssignments; }
    int Count(const tAssignmentTypeID& aTypeID) const;
    /// The index counts those that the type id selects.
    std::optional<tAssignment> GetAssignment(int aIndex, const tAssignmentTypeID& aTypeID) const;
    /// The file names of the courses, each added once. Under version 1.2 a course that is not known yet is named by
    /// its decimal id.
    void GetAssignedCourses(tCloudApiVersion aCloudApiVersion, const tAssignmentTypeID& aTypeID,
                            QStringList& aCourseList) const;
    bool UnSupportedFeaturesFound() const;

    /// Replaces one with the same assignment id.
    void Add(const tAssignment& aAssignment);
    /// Makes that course the target's only assignment.
    void CreateSingleInstance(const tAssignmentTypeID& aTypeID, const QString& aCoursePath);
    void Remove(std::int64_t aAssignmentID);
    void Remove(const tAssignmentTypeID& aTypeID);
    void Clear() { fAssignments.clear(); }
    void SetValid(bool aValid, const tAssignmentTypeID& aTypeID);
    void ClearInValid(const tAssignmentTypeID& aTypeID);
    /// Looks up the id of each course by its file, and the file by its id.
    void UpdateCloudAssignmentsCourseIDs(bool aUpdateCourseID, bool aUpdateCoursePath);

    // Replies of the service, as whole documents. They throw for malformed XML, and then change nothing.
    /// The "assignment" elements, directly below the root or inside "assignments", replace all that is here.
    void ReadXMLassignmentsNodeFromCloud(const QByteArray& aReply);
    /// Adds them.
    void ReadXMLassignmentNodeFromCloud(const QByteArray& aReply);

    // The "assignment" children of a section of the user document, which is where a student gets and keeps them.
    /// They replace the assignee's; others are passed over. Name no classes for a document that does not hold their
    /// assignments: another user's, and one from version 1.1 of the service.
    void ReadFromXMLnode(tXmlNode aSection, const tAssignee& aAssignee);
    void WriteToXMLnode(tXmlNode aSection, const tAssignee& aAssignee) const;

    // The teacher's cache of the account's assignments
    static bool AssignmentsFileExists();
    /// False, and nothing changes, when the file is missing or damaged.
    bool LoadAssignments();
    bool SaveAssignments() const;

    // Installed by the cloud course cache; either may be unset. They answer 0 or nothing for an unknown course.
    std::function<tCourseID(const QString& aFileName)> OnGetCourseID;
    /// Answers the file name.
    std::function<QString(tCourseID aCourseID)> OnGetCoursePath;

private:
    std::vector<tAssignment> fAssignments;
};

/// The start-up creates it before the kernel.
extern std::unique_ptr<tAssignments> gAssignments;

} // namespace velkora
