/*
 * Holds the account's classes, remembers which one is selected, and stores the list as an XML
 * file. Entries come in through `CheckAddClass`, which keeps the ids unique and not negative, and
 * the other lookups rely on that. The selection is kept as an id, so that it can be checked again
 * after the list has been rebuilt. To find the classes that have a given course, the list is
 * matched against `gAssignments`, which must exist by then.
 */
#include "courses/assignments/Classes.h"

#include "courses/TextIds.h"
#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

constexpr const char* cRootName = "classes";

} // namespace

std::unique_ptr<tClasses> gClasses;

const tClassInfo* tClasses::GetClass(int aClassID) const
{
    const auto lFound = std::ranges::find(fClasses, aClassID, &tClassInfo::ClassID);
    return lFound == fClasses.end() ? nullptr : &*lFound;
}

bool tClasses::CheckAddClass(const tClassInfo& aClass)
{
    // Negative ids are refused because -1 and -2 have meanings of their own. A class stored under
    // -2 would be found by `SelectedClass` while nothing is selected.
    if (aClass.ClassID < 0 || GetClass(aClass.ClassID))
        return false;
    fClasses.push_back(aClass);
    return true;
}

// Assigning a fresh object resets the last update time to 0 as well, and covers any field added
// later.
void tClasses::Clear()
{
    *this = {};
}

void tClasses::SetSelectedClass(int aClassID)
{
    // If only classes 4 and 9 exist, 9 is kept and 12 becomes `cNoClassSelected`.
    // `cStudentsNotInClass` is kept too, although `SelectedClass` then gives null, since no class
    // has that id.
    fSelectedClassID = aClassID == cStudentsNotInClass || GetClass(aClassID) ? aClassID : cNoClassSelected;
}

std::vector<tClassInfo> tClasses::GetVisibleClassList(const tEnrolledClasses& aEnrolled) const
{
    std::vector<tClassInfo> lVisible;
    std::ranges::copy_if(fClasses, std::back_inserter(lVisible),
                         [&](const tClassInfo& aClass) { return aEnrolled.IsEnrolled(aClass.ClassID); });
    // Case is ignored, and names that differ only in case keep their order in the list.
    std::ranges::stable_sort(lVisible, {}, [](const tClassInfo& aClass) { return aClass.Name.toCaseFolded(); });
    return lVisible;
}

std::vector<int> tClasses::GetClassesWithAssignedCourse(const QString& aCoursePath) const
{
    const tCloudCourseRef lCourse = tCloudCourseRef::FromPath(aCoursePath);
    std::vector<int> lClassIDs;
    for (const tClassInfo& lClass : fClasses) {
        const auto lIsThatCourse = [&](const tAssignment& aAssignment) {
            // Equality with the class target leaves out personal assignments and those of other
            // classes.
            return aAssignment.AssignmentTypeID == tAssignmentTypeID::AssignmentClass(lClass.ClassID)
                   && aAssignment.Course.IsSameCourse(lCourse);
        };
        if (std::ranges::any_of(gAssignments->Items(), lIsThatCourse))
            lClassIDs.push_back(lClass.ClassID);
    }
    return lClassIDs;
}

QString tClasses::GetClassTitles(const std::vector<int>& aClassIDs) const
{
    QStringList lNames;
    // Ids without a class are skipped, so the result may hold fewer names than ids were given, or
    // be empty.
    for (const int lClassID : aClassIDs)
        if (const tClassInfo* lClass = GetClass(lClassID))
            lNames << lClass->Name;
    return lNames.join(", ");
}

QString tClasses::GetStudentsNotInClassStr()
{
    return Text(text::StudentsNotInClass);
}

bool tClasses::LoadClasses()
{
    // Remembered here because `Clear` ends the selection. It is restored only after a successful
    // read; with a missing or unreadable file the list stays empty and nothing is selected.
    const int lSelected = fSelectedClassID;
    Clear();
    if (!OSFileExists(gPath.GetClassFile()))
        return true;
    const tXmlDocument lDocument = tXmlDoc::LoadFromFile(gPath.GetClassFile(), cRootName);
    if (!lDocument)
        return false;
    // An element without an id gets -2, which `CheckAddClass` refuses. Where two elements share an
    // id, the first one wins.
    for (const tXmlNode lNode : lDocument->document_element().children("class"))
        CheckAddClass({lNode.attribute("id").as_int(cNoClassSelected), xml::Text(lNode.child("name")),
                       xml::Text(lNode.child("account"))});
    // Goes after the loop, because the id is checked against the classes just read: one that has
    // left the file ends the selection.
    SetSelectedClass(lSelected);
    return true;
}

// Neither the selection nor the last update time is written.
bool tClasses::SaveClasses() const
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(cRootName);
    for (const tClassInfo& lClass : fClasses) {
        tXmlNode lNode = xml::AddChild(lDocument->document_element(), "class");
        lNode.append_attribute("id") = lClass.ClassID;
        xml::AddChild(lNode, "name", lClass.Name);
        xml::AddChild(lNode, "account", lClass.CloudAccount);
    }
    return tXmlDoc::SaveToFile(*lDocument, gPath.GetClassFile());
}

} // namespace velkora
