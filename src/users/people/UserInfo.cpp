/*
 * Converts a user to and from a "user" XML element, which serves both as the local file and as the
 * document exchanged with the cloud. Loading and saving each pass through one node method, where
 * the mode decides what is included: the local mode adds names, access and the fields that stay on
 * this machine. The user data inside is hashed, and comparing that hash with the stored one tells
 * whether anything changed since the last synchronisation. The tree of results is separate from
 * the document and is built on first use.
 */
#include "users/people/UserInfo.h"

#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/model/Course.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/streams/Checksums.h"
#include "users/results/OrganizedResults.h"
#include "users/storage/DataFile.h"
#include "users/storage/XmlFields.h"

#include <sstream>

namespace velkora {
namespace {

using enum tUserXMLSection;

constexpr char cRoot[] = "user";
// In the order of the enumerators, because NameOf picks a name by ordinal.
constexpr auto cSectionNames = EnumNames<tUserXMLSection>("email", "timestamp", "classes", "classdata", "teacherdata",
                                                          "assignments", "assignmentstates", "userdata");
// The first name is empty, so that value is written as an empty element, which ReadProfile passes
// over without changing CloudAccess.
constexpr auto cAccessNames = EnumNames<tUserAccess>("", "student", "teacher");

const char* NameOf(tUserXMLSection aSection)
{
    return cSectionNames.Names[Ordinal(aSection)];
}

QByteArray ToFragment(tXmlNode aNode)
{
    // Prints the node without an XML declaration, and raw, so that no indentation gets into the
    // request or the hash.
    std::ostringstream lStream;
    aNode.print(lStream, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(lStream.str());
}

} // namespace

tUserInfo::tUserInfo(int aUserID, const QString& aFileName)
    : tCloudUser(aUserID)
    , fFileName(aFileName)
{
}

tUserInfo::~tUserInfo() = default;

// The reference holds until the next forced call or ClearOrganizedResults, both of which destroy
// the tree. A tree made while there is no gCourseCache stays empty, and later calls return it as
// it is unless forced.
tOrganizedResults& tUserInfo::GetOrganizedResults(bool aForce)
{
    if (fOrganizedResults && !aForce)
        return *fOrganizedResults;
    fOrganizedResults = std::make_unique<tOrganizedResults>();
    if (!gCourseCache)
        return *fOrganizedResults;
    for (const tCourseState& lState : CourseMode.States()) {
        // The header tells quietly whether the course can be read at all.
        if (!lState.GetIsValid() || !lState.Header())
            continue;
        if (const tCoursePtr lCourse = lState.Course())
            fOrganizedResults->AddCourse(*lCourse, lState.IsAssignedCourse());
    }
    return *fOrganizedResults;
}

void tUserInfo::ClearOrganizedResults()
{
    fOrganizedResults.reset();
}

tResultSumBase* tUserInfo::SelectResultRoot(const tSelectedResultItem& aItem)
{
    return GetOrganizedResults().SelectResultRoot(aItem);
}

tSelectedResultValues tUserInfo::GetSelectedResultValues()
{
    return velkora::GetSelectedResultValues(GetOrganizedResults().SelectedNode());
}

bool tUserInfo::LoadFromFile()
{
    const tXmlDocument lDocument = ReadDataFile(fFileName, cRoot);
    if (lDocument)
        LoadFromXMLnode(tCloudApiVersion::cavNotSet, xmlLocal, lDocument->child(cRoot));
    return lDocument != nullptr;
}

bool tUserInfo::SaveToFile()
{
    if (!Check(!fFileName.isEmpty(), "_WARNINTERNAL_tUserInfo.SaveToFile: a working copy has no file"))
        return false;
    const tXmlDocument lDocument = NewDataDocument(cRoot);
    WriteToXMLnode(tCloudApiVersion::cavNotSet, cAllUserXMLSections, xmlLocal, lDocument->child(cRoot));
    return WriteDataFile(fFileName, *lDocument, xeEncryptedAES);
}

QString tUserInfo::ResultsFileName() const
{
    return fFileName.isEmpty() ? QString() : OSRemoveFileExt(fFileName) + ".er2";
}

bool tUserInfo::LoadFromXMLStream(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const QByteArray& aDocument)
{
    return Guarded("Error reading User XML data", [&] {
        const tXmlDocument lDocument = tXmlDoc::Parse(aDocument);
        // Accepts "user" as the root, or as a child of whatever the root is. If neither is there,
        // the null node leads to the exception below, which Guarded turns into a failure.
        const tXmlNode lUser =
            lDocument->child(cRoot) ? lDocument->child(cRoot) : lDocument->first_child().child(cRoot);
        if (!lUser)
            Raise("The document holds no user");
        LoadFromXMLnode(aCloudApiVersion, aXMLMode, lUser);
    });
}

void tUserInfo::LoadFromXMLnode(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, tXmlNode aUser)
{
    // Taken before ReadProfile, which overwrites CloudProfileLastModified with the time in the
    // document.
    const std::int64_t lKnownEdit = CloudProfileLastModified;
    ReadProfile(aUser);
    if (aXMLMode == xmlLocal)
        TransferLocalFields(tXmlFields::Reading(aUser).Group("local"));

    // The profile and the local fields have to be read by now, since AssigneeIn relies on the user
    // name, the classes and whether this is a cloud user.
    const tXmlNode lAssignments = aUser.child(NameOf(uxAssignments));
    if (const auto lAssignee = AssigneeIn(aCloudApiVersion, aXMLMode); lAssignee && lAssignments && gAssignments)
        gAssignments->ReadFromXMLnode(lAssignments, *lAssignee);

    // With a known edit time of 500, a cloud document that also says 500 has its user data
    // skipped, and one that says 620 has it read. A known time of 0 means nothing was seen yet, so
    // the data is taken. A local file is read regardless.
    const bool lHasNews = aXMLMode == xmlLocal || lKnownEdit == 0 || CloudProfileLastModified != lKnownEdit;
    if (const tXmlNode lUserData = aUser.child(NameOf(uxUserData)); lUserData && lHasNews) {
        ReadUserData(lUserData, aXMLMode);
        // Data fresh from the cloud is no change of the user's. After a local load the hash from
        // the file stays, so that offline edits still count.
        if (aXMLMode == xmlCloud)
            ResetCloudUserDataChanged();
    }
}

void tUserInfo::ReadProfile(tXmlNode aUser)
{
    const auto lXml = tXmlFields::Reading(aUser);
    QString lUsername = CloudUsername();
    lXml.Field("username", lUsername);
    SetCloudUsername(lUsername);
    lXml.Field("firstname", FirstName);
    lXml.Field("lastname", LastName);
    lXml.Field(NameOf(uxEmail), Email);
    lXml.Field(NameOf(uxTimestamp), CloudProfileLastModified);

    // An absent or empty element keeps the present access; an unknown word makes the user a
    // student.
    if (const QString lAccess = xml::Text(aUser.child("access")); !lAccess.isEmpty())
        CloudAccess = lAccess == "administrator" ? tUserAccess::xsTeacher
                                                 : cAccessNames.Find(lAccess).value_or(tUserAccess::xsStudent);
    if (const tXmlNode lClasses = aUser.child(NameOf(uxClasses))) {
        // The list is replaced, not extended, so an empty "classes" element removes the user from
        // all classes.
        EnrolledClasses = {};
        for (const tXmlNode lClass : lClasses.children("classid"))
            EnrolledClasses.EnrolledClasses.push_back(xml::Text(lClass).toInt());
    }
}

QByteArray tUserInfo::SaveToXMLStream(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections, tXMLMode aXMLMode)
{
    const tXmlDocument lDocument = NewDataDocument(cRoot);
    WriteToXMLnode(aCloudApiVersion, aSections, aXMLMode, lDocument->child(cRoot));
    return ToFragment(lDocument->child(cRoot));
}

void tUserInfo::WriteToXMLnode(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections, tXMLMode aXMLMode,
                               tXmlNode aUser)
{
    xml::AddChild(aUser, "username", CloudUsername());
    if (aXMLMode == xmlLocal) {
        xml::AddChild(aUser, "firstname", FirstName);
        xml::AddChild(aUser, "lastname", LastName);
        xml::AddChild(aUser, "access", cAccessNames.Name(CloudAccess));
        TransferLocalFields(tXmlFields::Writing(aUser).Group("local"));
    }

    const auto lAssignee = gAssignments ? AssigneeIn(aCloudApiVersion, aXMLMode) : std::nullopt;
    // Without an assignee the assignments section is left out entirely, not written empty. This
    // also ensures that lAssignee has a value where the switch dereferences it.
    for (const tUserXMLSection lSection : lAssignee ? aSections : aSections - tUserXMLSections{uxAssignments}) {
        const tXmlNode lNode = xml::AddChild(aUser, NameOf(lSection));
        switch (lSection) {
        case uxEmail: xml::SetText(lNode, Email); break;
        case uxTimestamp: xml::SetText(lNode, QString::number(CloudProfileLastModified)); break;
        case uxClasses:
            for (const int lClassID : EnrolledClasses.EnrolledClasses)
                xml::AddChild(lNode, "classid", QString::number(lClassID));
            break;
        case uxAssignments: gAssignments->WriteToXMLnode(lNode, *lAssignee); break;
        case uxUserData: WriteUserData(lNode, aXMLMode); break;
        // The remaining sections are written as empty elements.
        default: break;
        }
    }
}

void tUserInfo::TransferLocalFields(const tXmlFields& aXml)
{
    // The same code reads and writes: the values go through local copies because they are reached
    // by getters and setters. When writing, the setters merely put back what was there.
    QString lAccount = CloudAccountname();
    bool lIsCloudUser = IsCloudUser();
    aXml.Field("account", lAccount);
    aXml.Field("isCloudUser", lIsCloudUser);
    SetCloudAccountname(lAccount);
    SetOption(tUserOption::uoIsCloudUser, lIsCloudUser);
    aXml.Field("passwordHash", fPasswordHash);
    aXml.Field("lastSync", CloudLastSyncServertime);
    aXml.Field("syncedHash", fSyncedHash);
}

void tUserInfo::ReadUserData(tXmlNode aUserData, tXMLMode aXMLMode)
{
    TransferSettings(tXmlFields::Reading(aUserData));
    CourseMode.ReadFromXMLnode(aUserData.child(tCourseMode::cElementName), aXMLMode);
    ReadPresets(aUserData);
}

void tUserInfo::WriteUserData(tXmlNode aUserData, tXMLMode aXMLMode)
{
    TransferSettings(tXmlFields::Writing(aUserData));
    CourseMode.WriteToXMLnode(aUserData, aXMLMode);
    WritePresets(aUserData);
}

/// A teacher keeps the students' assignments in a file of their own, so here only the cloud's word counts.
std::optional<tAssignee> tUserInfo::AssigneeIn(tCloudApiVersion, tXMLMode aXMLMode) const
{
    return aXMLMode == xmlCloud ? std::optional(tAssignee{CloudUsername()}) : std::nullopt;
}

std::uint32_t tUserInfo::UserDataHash()
{
    // Hashed in the cloud form even for local use, so both sides of the comparison match. Presets
    // count through the virtual WritePresets. If the way a setting is written changes, stored
    // hashes no longer match and the data counts as changed until the next reset.
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(NameOf(uxUserData));
    WriteUserData(lDocument->document_element(), xmlCloud);
    return Crc32(ToFragment(lDocument->document_element()));
}

} // namespace velkora
