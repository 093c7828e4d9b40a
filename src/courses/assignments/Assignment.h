#pragma once

#include "courses/model/CourseTypes.h"
#include "foundation/xml/XmlDoc.h"

namespace velkora {

enum class tAssignmentType : std::uint8_t { atPersonal, atClass };

/// To whom a course is assigned.
struct tAssignmentTypeID {
    static constexpr int cAnyClass = -1;

    tAssignmentType AssignmentType = tAssignmentType::atPersonal;
    int ClassID = cAnyClass;
    /// In lower case, as the service has it.
    QString Username;

    static tAssignmentTypeID AssignmentPersonal(const QString& aUsername);
    static tAssignmentTypeID AssignmentClass(int aClassID);
    /// As a filter it selects the assignments of all classes.
    static tAssignmentTypeID AnyClass() { return AssignmentClass(cAnyClass); }

    bool IsClass() const { return AssignmentType == tAssignmentType::atClass; }
    bool IsPersonal() const { return !IsClass(); }
    bool Selects(const tAssignmentTypeID& aTarget) const;

    /// A "classid" or a "username" child.
    static std::optional<tAssignmentTypeID> ReadFromXMLnode(tXmlNode aParent);
    void WriteToXMLnode(tXmlNode aParent) const;

    bool operator==(const tAssignmentTypeID&) const = default;
};

/// A course of the account. Version 1.1 of the service names it by its file, and 1.2 by its id; the other half is
/// looked up through the events of `gAssignments`.
struct tCloudCourseRef {
    tCourseID CourseID = 0;
    /// Inside the account's cloud cache folder.
    QString FileName;

    /// Takes a bare file name too.
    static tCloudCourseRef FromPath(const QString& aCoursePath);

    /// Both are empty while the course is not known.
    QString GetFileName() const;
    QString GetCoursePath() const;
    /// By their ids where both have one, and else by their files.
    bool IsSameCourse(const tCloudCourseRef& aOther) const;

    /// The children "workbookid" and "filename", of which one will do.
    static std::optional<tCloudCourseRef> ReadFromXMLnode(tXmlNode aParent);
    void WriteToXMLnode(tXmlNode aParent) const;

    bool operator==(const tCloudCourseRef&) const = default;
};

/// A course that a teacher has given to a class or a student.
struct tAssignment {
    tAssignmentTypeID AssignmentTypeID;
    tCloudCourseRef Course;
    /// The service's own; 0 until it has given one, and under version 1.1.
    std::int64_t AssignmentID = 0;
    // Kept as the service words them.
    QString AssignedTime;
    QString Deadline;
    QString Startdate;
    QString Assignedby;
    QString Options;
    /// Cleared before a refresh, and set again by what confirms the assignment.
    bool IsValid = true;

    bool HasAssignmentID() const { return AssignmentID != 0; }
    tCourseID GetWorkbookID() const { return Course.CourseID; }
    void SetWorkbookID(tCourseID aCourseID) { Course.CourseID = aCourseID; }
    QString GetCoursePath() const { return Course.GetCoursePath(); }
    /// This version knows no options.
    bool UnSupportedFeaturesFound() const { return !Options.trimmed().isEmpty(); }

    /// An "assignment" element. Nothing for one that names no target or no course.
    static std::optional<tAssignment> ReadFromXMLnode(tXmlNode aNode);
    void WriteToXMLnode(tXmlNode aParent) const;

    bool operator==(const tAssignment&) const = default;
};

} // namespace velkora
