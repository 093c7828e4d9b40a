/*
 * Builds the XML requests of the cloud protocol in two layers. The functions in the command
 * namespace turn their arguments into a command type and a body, and BuildRequestXML wraps that
 * body in the envelope with the method, API version and credentials. Line escapes its text,
 * whereas Block and BuildRequestXML insert what they get unchanged, so text must be escaped
 * exactly once, at the innermost level. Indents and line breaks are part of the format and differ
 * between commands.
 */
#include "cloud/protocol/Commands.h"

#include "courses/assignments/Assignment.h"
#include "foundation/core/Check.h"
#include "foundation/streams/Base64.h"

namespace velkora {

QString EscapeXMLText(QString aText)
{
    // The ampersand must come first. Replaced later, it would also hit the ampersands of the
    // entities made by the other steps, and a < would end up as &amp;lt; instead of &lt;.
    return aText.replace('&', "&amp;")
        .replace('<', "&lt;")
        .replace('>', "&gt;")
        .replace('\'', "&apos;")
        .replace('"', "&quot;");
}

QByteArray BuildRequestXML(const tCloudCommand& aCommand, tCloudApiVersion aApiVersion,
                           const tCloudCredentials& aCredentials, const QString& aClientID)
{
    // Brings its own trailing blank, so that the account attribute follows correctly whether or
    // not there is a client id.
    const QString lClient = aClientID.isEmpty() ? QString() : OSFormat("clientid=\"%s\" ", EscapeXMLText(aClientID));
    const QString lHead =
        OSFormat("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<request method=\"%s\" apiversion=\"%s\" %s"
                 "account=\"%s\" username=\"%s\" password=\"%s\"",
                 cCommandWireNames.Name(aCommand.Type), cCloudApiVersionNames.Name(aApiVersion), lClient,
                 EscapeXMLText(aCredentials.Account), EscapeXMLText(aCredentials.Username),
                 EscapeXMLText(aCredentials.Password));
    // An empty body gives a self-closing request element. Otherwise the body goes in as it is,
    // between line breaks added here, and toUtf8 matches the encoding that the head declares.
    return (aCommand.Body.isEmpty() ? lHead + " />" : lHead + ">\r\n" + aCommand.Body + "\r\n</request>").toUtf8();
}

namespace command {
namespace {

using enum tHTTPRequestCommandType;

/// One element on a line of its own, its text escaped.
QString Line(int aIndent, const char* aName, const QString& aText)
{
    // An indent of 2, the name username and the text ann give two blanks, the element holding ann,
    // and a CRLF. The name must be a valid element name, as it is not escaped.
    return OSFormat("%0:s<%1:s>%2:s</%1:s>\r\n", QString(aIndent, ' '), aName, EscapeXMLText(aText));
}

/// Ids travel signed.
QString Line(int aIndent, const char* aName, std::int64_t aNumber)
{
    return Line(aIndent, aName, QString::number(aNumber));
}

QString Block(const char* aName, const QString& aLines, const QString& aAttributes = {})
{
    // aAttributes follows the name directly, so it must begin with a blank, and its values must
    // already be escaped. No line break follows the closing tag; callers that need one add it.
    return OSFormat("<%0:s%1:s>\r\n%2:s</%0:s>", aName, aAttributes, aLines);
}

QString TrueOrFalse(bool aValue)
{
    return aValue ? "true" : "false";
}

QString UserBody(const QString& aUsername)
{
    return Block("user", Line(2, "username", aUsername.toLower()));
}

QString GetTutorContentStr(const QString& aCourse, tCloudApiVersion aApiVersion)
{
    // toLongLong gives 0 for text that is not a number. Under version 1.2, "57" is therefore sent
    // as id 57, while a file name falls back to the filename element, as every course does under
    // the other versions.
    const std::int64_t lID = aApiVersion == tCloudApiVersion::cavApi12 ? aCourse.toLongLong() : 0;
    return Block("tutor", lID != 0 ? Line(4, "id", lID) : Line(2, "filename", aCourse)) + "\r\n";
}

QString AssetKey(const QString& aID, const QString& aType, tAssetScope aScope)
{
    // Identifies an existing asset for editing and deleting. CreateAsset writes its own lines,
    // since a new asset is sent without an id.
    return Line(1, "id", aID) + Line(1, "type", aType) + Line(1, "scope", cAssetScopeNames.Name(aScope));
}

QString AssetContent(const tXMLassetData& aAsset)
{
    return Line(1, "name", aAsset.Name) + Line(1, "data", BytesToBase64(aAsset.DataBin));
}

QString GetAssignmentRequestStr(const tAssignment& aAssignment, bool aSpecifyID)
{
    const tAssignmentTypeID& lTarget = aAssignment.AssignmentTypeID;
    return Block(
        "assignment",
        (lTarget.IsClass() ? Line(4, "classid", lTarget.ClassID) : Line(4, "username", lTarget.Username.toLower()))
            + Line(4, "assignedby", aAssignment.Assignedby.toLower())
            + Line(4, "workbookid", aAssignment.GetWorkbookID()) + Line(4, "deadline", aAssignment.Deadline.toLower())
            + Line(4, "startdate", aAssignment.Startdate.toLower()) + Line(4, "options", aAssignment.Options),
        aSpecifyID ? OSFormat(" id=\"%d\"", aAssignment.AssignmentID) : QString());
}

} // namespace

tCloudCommand CheckAccount()
{
    return {ctCheckAccount};
}

tCloudCommand GetAccountInfo()
{
    return {ctGetAccountInfo};
}

tCloudCommand CreateUser(const QByteArray& aNewUser)
{
    // The element is passed on without escaping, so the caller must supply finished XML. Qt reads
    // the bytes as UTF-8.
    return {ctCreateUser, aNewUser};
}

tCloudCommand EditUser(const QByteArray& aUser)
{
    return {ctEditUser, aUser};
}

tCloudCommand DeleteUser(const QString& aUsername)
{
    return {ctDeleteUser, UserBody(aUsername)};
}

tCloudCommand GetUser(const QString& aUsername)
{
    return {ctGetUser, UserBody(aUsername)};
}

tCloudCommand ListUsers(const QString& aClassID, const QString& aFromTimestamp, const QString& aCursor)
{
    QString lBody;
    for (const auto& [lName, lValue] :
         {std::pair("class", aClassID), {"timestamp", aFromTimestamp}, {"cursor", aCursor}}) {
        // Empty filters are left out altogether. If all three are empty, so is the body, and the
        // request element closes itself.
        if (!lValue.isEmpty())
            lBody += Line(2, lName, lValue);
    }
    return {ctListUsers, lBody};
}

tCloudCommand PostResults(const std::vector<tXMLresultData>& aResults)
{
    QString lLines;
    for (const tXMLresultData& lResult : aResults) {
        const QString lVersion = cResultDataVersionNames.Name(lResult.DataVersion);
        Check(!lVersion.isEmpty(), "tXMLresultData.DataVersionAsXML: Unknown DataVersion");
        // Written by hand because Block cannot indent: the result element stands one blank in, its
        // children two. The binary data travels as Base64.
        lLines += OSFormat(" <result version=\"%s\">\r\n", lVersion) + Line(2, "localtime", lResult.Localtime)
                  + Line(2, "assignedcourseresult", TrueOrFalse(lResult.AssignedCourseResult))
                  + Line(2, "data", BytesToBase64(lResult.DataBin)) + " </result>\r\n";
    }
    // An empty list still sends an empty results element.
    return {ctPostResults, Block("results", lLines)};
}

tCloudCommand GetResults(const std::vector<tXMLresultRequest>& aRequestList)
{
    QString lBody;
    // Each user gets a results element of their own, with no element around them all. Block ends
    // without a line break, so one is added to separate them.
    for (const auto& [lUsername, lServertime] : aRequestList)
        lBody += Block("results", Line(2, "username", lUsername) + Line(2, "servertime", lServertime)) + "\r\n";
    return {ctGetResults, lBody};
}

tCloudCommand DeleteResults(const QString& aUsername, std::int64_t aLocalToTime, bool aIncludeAssignedCourseResults)
{
    return {ctDeleteResults, Block("results", Line(2, "username", aUsername) + Line(2, "localtimeto", aLocalToTime)
                                                  + Line(2, "includeassignedcourseresults",
                                                         TrueOrFalse(aIncludeAssignedCourseResults)))};
}

tCloudCommand ListTutors()
{
    return {ctListTutors};
}

tCloudCommand GetTutor(const QString& aCourse, tCloudApiVersion aApiVersion)
{
    return {ctGetTutor, GetTutorContentStr(aCourse, aApiVersion)};
}

tCloudCommand DeleteTutor(const QString& aCourse, tCloudApiVersion aApiVersion)
{
    return {ctDeleteTutor, GetTutorContentStr(aCourse, aApiVersion)};
}

tCloudCommand PostTutor(const tXMLtutorData& aNewTutor, bool aAllowOverwrite)
{
    // The version attribute is fixed and does not follow the API version of the envelope.
    return {ctPostTutor, Block("tutor",
                               Line(2, "title", aNewTutor.Title) + Line(2, "filename", aNewTutor.Filename)
                                   + Line(2, "author", aNewTutor.Author) + Line(2, "id", aNewTutor.TutorID)
                                   + Line(2, "data", BytesToBase64(aNewTutor.DataBin)),
                               OSFormat(" version=\"1.0\" allowoverwrite=\"%s\"", TrueOrFalse(aAllowOverwrite)))};
}

tCloudCommand ListClasses()
{
    return {ctListClasses};
}

tCloudCommand CreateClass(const QString& aClassName)
{
    return {ctCreateClass, OSFormat("<class><title>%s</title></class>", EscapeXMLText(aClassName))};
}

tCloudCommand EditClass(const tXMLclassData& aClass)
{
    // All on one line with two blanks before each child, so Line, which ends in a line break, does
    // not fit here. The texts are therefore escaped one by one.
    return {ctEditClass,
            OSFormat("<class>  <id>%d</id>  <title>%s</title>  <courseTeacherQueue>%s</courseTeacherQueue></class>",
                     aClass.ClassID, EscapeXMLText(aClass.Title), EscapeXMLText(aClass.CourseTeacherQueue))};
}

tCloudCommand DeleteClass(int aClassID)
{
    return {ctDeleteClass, OSFormat("<class><id>%d</id></class>", aClassID)};
}

tCloudCommand ListAssets(const QStringList& aAssetTypes)
{
    QString lLines;
    for (const QString& lType : aAssetTypes)
        lLines += Line(0, "assettype", lType);
    // Trimming removes the last line break, as BuildRequestXML adds its own after the body; those
    // between the types remain. No types at all means an empty body.
    return {ctListAssets, lLines.trimmed()};
}

tCloudCommand GetAssets(const QStringList& aAssetIDs)
{
    QString lLines;
    for (const QString& lID : aAssetIDs)
        lLines += Line(0, "id", lID);
    // Unlike ListAssets, this has an enclosing element, so the body is not empty even without ids.
    return {ctGetAssets, Block("assets", lLines)};
}

tCloudCommand CreateAsset(const tXMLassetData& aAsset)
{
    // Only the class scope carries a class id, as an attribute that Line cannot write. The indent
    // and line break match what Line gives for the other scopes.
    const QString lScope = aAsset.Scope == tAssetScope::ascClass
                               ? OSFormat(" <scope classid=\"%d\">CLASS</scope>\r\n", aAsset.ClassID)
                               : Line(1, "scope", cAssetScopeNames.Name(aAsset.Scope));
    return {ctCreateAsset, Block("asset", Line(1, "type", aAsset.AssetType) + lScope + AssetContent(aAsset))};
}

tCloudCommand EditAsset(const tXMLassetData& aAsset)
{
    // The scope is sent by name alone here, without the class id that CreateAsset adds.
    return {ctEditAsset,
            Block("asset", AssetKey(aAsset.UniqueID, aAsset.AssetType, aAsset.Scope) + AssetContent(aAsset))};
}

tCloudCommand DeleteAsset(const QString& aID, const QString& aType, tAssetScope aScope)
{
    return {ctDeleteAsset, Block("asset", AssetKey(aID, aType, aScope))};
}

tCloudCommand ListAssignments()
{
    return {ctListAssignments};
}

tCloudCommand AddAssignment(const tAssignment& aAssignment)
{
    return {ctAddAssignment, GetAssignmentRequestStr(aAssignment, false)};
}

tCloudCommand EditAssignment(const tAssignment& aAssignment)
{
    return {ctEditAssignment, GetAssignmentRequestStr(aAssignment, true)};
}

tCloudCommand RemoveAssignment(std::int64_t aAssignmentID)
{
    // The id alone identifies the assignment, so the element has no content and closes itself.
    return {ctRemoveAssignment, OSFormat("<assignment id=\"%d\"/>", aAssignmentID)};
}

} // namespace command
} // namespace velkora
