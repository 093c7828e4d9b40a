/*
 * Turns a finished HTTP request into one record of result, error texts and parsed content.
 * FromResponse sorts out the replies that were too large, broke off or came with another status,
 * and passes only a non-empty document with the OK status to ParseXML. That checks the status of
 * the root and hands each child element to the parser for its name, which adds to the record. The
 * parsers reject bad content through Require; ParseXML catches the exception and answers with a
 * fresh record, so what was read before it is dropped.
 */
#include "cloud/protocol/ResponseData.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "foundation/streams/Base64.h"
#include "foundation/texts/Texts.h"
#include "foundation/xml/XmlDoc.h"

namespace velkora {
namespace {

using enum tWebConnectResult;

// Looked up as text by ParseError, so a code must match exactly; one that is not listed becomes
// weUnknownError. The row for 199 matters beyond its message: its result is the one that makes
// tWebConnector send the command again.
constexpr std::pair<const char*, tWebConnectResult> cErrorCodes[] = {
    {"100", weAppServerError},      {"101", weUnknownAccount},         {"102", weUnknownUser},
    {"103", weInvalidPassword},     {"110", weAccountInactive},        {"120", weNotAuthorized},
    {"150", weBadRequest},          {"160", weConcurrentModification}, {"190", weMaintenance},
    {"199", weInternalServerError}, {"200", weClassNotFound},          {"201", weClassExists},
    {"210", weNotEnrolled},         {"300", weUserNotExists},          {"301", weUserExists},
    {"305", weUserStale},           {"400", weTutorNotFound},          {"401", weTutorAlreadyExists},
    {"500", weAPIDeprecated},       {"501", weRequestDeprecated},      {"502", weAPIInvalid},
    {"503", weRequestUnsupported},
};

/// Any element that is not as it should be rejects the whole reply.
void Require(bool aCondition, const char* aReason)
{
    if (!aCondition)
        Raise(aReason);
}

QString TextOf(tXmlNode aParent, const char* aName)
{
    return xml::Text(aParent.child(aName));
}

// Answers -1 for text that is no number, the same value that Version and ClassID have by default.
// "7" gives 7, while "7a" gives -1. Use it only where a missing number is acceptable.
int IntOrNone(const QString& aText)
{
    bool lIsNumber = false;
    const int lValue = aText.toInt(&lIsNumber);
    return lIsNumber ? lValue : -1;
}

/// Ids come signed or unsigned.
std::uint64_t Bits64(const QString& aText)
{
    bool lIsNumber = false;
    // A minus sign selects the signed reading, whose bits are then kept in the unsigned result:
    // "-1" becomes 18446744073709551615. Without a sign the unsigned reading is needed, as an id
    // above 9223372036854775807 does not fit a signed number.
    const std::uint64_t lValue = aText.contains('-') ? aText.toLongLong(&lIsNumber) : aText.toULongLong(&lIsNumber);
    Require(lIsNumber, "Error parsing a number");
    return lValue;
}

tXMLresultlist ParseResults(tXmlNode aNode)
{
    tXMLresultlist lList{.Username = TextOf(aNode, "username")};
    for (const tXmlNode lNode : aNode.children("result")) {
        // A result without the attribute counts as version 1.0.
        const auto lVersion = cResultDataVersionNames.Find(xml::Attribute(lNode, "version", "1.0"));
        // A version such as "3.0" is counted and skipped before its fields are read, so it does
        // not cost the user the other results in the reply.
        if (!lVersion) {
            ++lList.UnknownVersionResultCount;
            continue;
        }
        // The reference points into the vector and holds only until the next emplace_back, which
        // may move the elements. It is used within this pass alone.
        const tXMLresultData& lResult =
            lList.ResultList.emplace_back(tXMLresultData{.Localtime = TextOf(lNode, "localtime").toLongLong(),
                                                         .Deleted = TextOf(lNode, "state") == "inactive",
                                                         .DataVersion = *lVersion,
                                                         .DataBin = Base64ToBytes(TextOf(lNode, "data"))});
        // Zero covers both a missing and an unreadable time, because toLongLong answers 0 when it
        // fails. Data is required of an inactive result too.
        Require(lResult.Localtime != 0 && !lResult.DataBin.isEmpty(), "Error parsing result");
    }
    return lList;
}

void ParseTutor(tXmlNode aNode, tXMLtutorList& aList)
{
    // This attribute is the format of the element. The child element that is also called version
    // is something else and fills the Version field below.
    if (xml::Attribute(aNode, "version", "1.0") != "1.0") {
        ++aList.UnknownVersionTutorCount;
        return;
    }
    // A missing id is accepted as 0, but one that is there and is no number rejects the whole
    // reply through Bits64. A version that cannot be read merely becomes -1.
    aList.Items.push_back({.Title = TextOf(aNode, "title"),
                           .Filename = TextOf(aNode, "filename"),
                           .Author = TextOf(aNode, "author"),
                           .TutorID = aNode.child("id") ? Bits64(TextOf(aNode, "id")) : 0,
                           .Version = IntOrNone(TextOf(aNode, "version")),
                           .DataBin = Base64ToBytes(TextOf(aNode, "data"))});
    // Only the file name is demanded. DataBin may stay empty, as it does in a list of courses.
    Require(!aList.Items.back().Filename.isEmpty(), "Error parsing Tutor");
}

tXMLclassData ParseClass(tXmlNode aNode)
{
    bool lHasID = false;
    // Reads the number directly, not through IntOrNone, because a class without a usable id has to
    // be refused and must not pass as -1.
    const int lClassID = TextOf(aNode, "id").toInt(&lHasID);
    Require(lHasID, "Error parsing Class");
    return {TextOf(aNode, "title"), lClassID, TextOf(aNode, "courseTeacherQueue")};
}

tAssetScope ScopeFromStr(const QString& aText)
{
    // A text that is not in the table becomes ascNotSet and raises nothing here; ParseAsset
    // refuses it afterwards.
    return cAssetScopeNames.Find(aText).value_or(tAssetScope::ascNotSet);
}

// Only the class scope has a class id; the others get -1 even if the attribute is there. aNode is
// the element that carries the attribute: the scope element of a single asset, but the id element
// within a group. aReason lets each caller name its own case.
int ClassOfScope(tAssetScope aScope, tXmlNode aNode, const char* aReason)
{
    if (aScope != tAssetScope::ascClass)
        return -1;
    Require(aNode.attribute("classid"), aReason);
    return IntOrNone(xml::Attribute(aNode, "classid"));
}

tXMLassetData ParseAsset(tXmlNode aNode)
{
    const tAssetScope lScope = ScopeFromStr(TextOf(aNode, "scope"));
    // Passes on the text as it came, since lScope no longer tells what it was.
    Check(lScope != tAssetScope::ascNotSet, "_WARNINTERNAL_tXMLassetData.SetScopeStr: Scope note found=%s",
          TextOf(aNode, "scope"));
    const tXMLassetData lAsset{.UniqueID = TextOf(aNode, "id"),
                               .AssetType = TextOf(aNode, "type"),
                               .Scope = lScope,
                               .ClassID = ClassOfScope(lScope, aNode.child("scope"),
                                                       "Error parsing asset: Scope=Class, but no ClassID specified"),
                               .Version = IntOrNone(TextOf(aNode, "version")),
                               .Name = TextOf(aNode, "name"),
                               .DataBin = Base64ToBytes(TextOf(aNode, "data"))};
    Require(!lAsset.UniqueID.isEmpty() && !lAsset.AssetType.isEmpty() && lScope != tAssetScope::ascNotSet,
            "Error parsing asset");
    return lAsset;
}

void ParseAssetGroup(tXmlNode aGroup, std::vector<tXMLassetData>& aAssets)
{
    // A group spreads one asset over three levels: the type is on the parent, the scope on the
    // group, and the id, version and class on each id element. With scope "CLASS", an id element
    // with classid="5" and v="3" gives a record with ClassID 5 and Version 3. Name and DataBin
    // stay empty.
    Require(aGroup.parent().attribute("type"), "Error parsing Assetgroup: Type not found");
    Require(aGroup.attribute("scope"), "Error parsing assetgroup: no Scope");
    const tAssetScope lScope = ScopeFromStr(xml::Attribute(aGroup, "scope"));
    for (const tXmlNode lID : aGroup.children("id"))
        aAssets.push_back({.UniqueID = xml::Text(lID),
                           .AssetType = xml::Attribute(aGroup.parent(), "type"),
                           .Scope = lScope,
                           .ClassID = ClassOfScope(lScope, lID, "Error parsing assetgroup: no ClassID"),
                           .Version = IntOrNone(xml::Attribute(lID, "v"))});
}

void ParseAssets(tXmlNode aNode, std::vector<tXMLassetData>& aAssets)
{
    // Groups and single assets may be mixed and keep their order in the document. Elements with
    // other names are passed over.
    for (const tXmlNode lChild : xml::Elements(aNode)) {
        if (xml::Name(lChild) == "assetgroup")
            ParseAssetGroup(lChild, aAssets);
        else if (xml::Name(lChild) == "asset")
            aAssets.push_back(ParseAsset(lChild));
    }
}

void ParseXMLMainNode(tXmlNode aNode, tResponseData& aData)
{
    // An unknown name is ignored, so a new kind of element does not make the reply unreadable.
    // Repeated results, tutor, class and asset elements add up, whereas a second user or
    // accountinfo replaces the first.
    const QString lName = xml::Name(aNode);
    if (lName == "user") {
        aData.Username = TextOf(aNode, "username");
        Require(!aData.Username.isEmpty(), "Error parsing user");
    } else if (lName == "results") {
        aData.UserResultList.push_back(ParseResults(aNode));
    } else if (lName == "tutor") {
        ParseTutor(aNode, aData.TutorList);
    } else if (lName == "class") {
        aData.ClassList.push_back(ParseClass(aNode));
    } else if (lName == "accountinfo") {
        aData.AccountInfo.Title = TextOf(aNode, "title");
    } else if (lName == "assets") {
        ParseAssets(aNode, aData.AssetList);
    } else if (lName == "asset") {
        aData.AssetList.push_back(ParseAsset(aNode));
    }
}

void ParseError(tXmlNode aRoot, tResponseData& aData)
{
    const QString lCode = xml::Attribute(aRoot, "code");
    const auto* lKnown = std::ranges::find_if(cErrorCodes, [&](const auto& aRow) { return lCode == aRow.first; });
    aData.Result = lKnown == std::end(cErrorCodes) ? weUnknownError : lKnown->second;
    aData.ErrorMessage = "Error: " + lCode + ' ' + xml::Attribute(aRoot, "message");
    // Every text is appended to the message, but ErrorAdditional keeps only the last. Two elements
    // "a" and "b" end the message with "(a) (b)" and leave "b".
    for (const tXmlNode lAdditional : aRoot.children("additional")) {
        if (!lAdditional.text().empty()) {
            aData.ErrorAdditional = xml::Text(lAdditional);
            aData.ErrorMessage += " (" + aData.ErrorAdditional + ')';
        }
    }
}

} // namespace

// The tests for size and for a broken transfer come before the status, so a partial document is
// not parsed even when the status was OK. The shift by 20 turns bytes into MiB for the message:
// 33554432 becomes 32.
tResponseData tResponseData::FromResponse(const tAsyncHTTPSend& aRequest)
{
    // The service answered, so it can be reached; only this reply cannot be read.
    if (aRequest.ResponseTooLarge)
        return {weParserError, Text(text::CloudReplyTooLarge, static_cast<int>(aRequest.MaxResponseSize >> 20))};
    if (aRequest.ResponseBrokeOff)
        return {weParserError, Text(text::CloudReplyBrokeOff)};
    if (aRequest.ResponseCode == tAsyncHTTPSend::cStatusOK)
        return aRequest.ResponseDocument.isEmpty() ? tResponseData{weUnknownError}
                                                   : ParseXML(aRequest.ResponseDocument);

    // Whatever gets here ends as weNoConnection, including an HTTP status such as 404. The status
    // and the exception text each add a line if there is one; a negative code means no status
    // line.
    QStringList lReasons;
    if (aRequest.ResponseCode >= 0)
        lReasons << OSFormat("HTTP error %d: %s", aRequest.ResponseCode, aRequest.ResponseText);
    if (!aRequest.ExceptionText.isEmpty())
        lReasons << aRequest.ExceptionText;
    tResponseData lData{weNoConnection, lReasons.join('\n')};
    lData.TimedOut = aRequest.TimedOut;
    return lData;
}

// The try block spans the whole function, so a document that is not XML at all ends as
// weParserError too.
tResponseData tResponseData::ParseXML(const QByteArray& aDocument)
try {
    const tXmlDocument lDocument = tXmlDoc::Parse(aDocument);
    const tXmlNode lRoot = lDocument->document_element();
    // The version and the document are filled in before the status is looked at, so a reply with
    // an error carries them as well.
    tResponseData lData{.Result = weNoError,
                        .ApiVersion =
                            StrToCloudApiVersion(xml::Attribute(lRoot, "apiversion"), tCloudApiVersion::cavNotSet),
                        .Document = aDocument};
    if (xml::Attribute(lRoot, "status") == "error") {
        ParseError(lRoot, lData);
        return lData;
    }
    // A missing or unknown status is refused like any other malformed part.
    Require(xml::Attribute(lRoot, "status") == "ok", "Error parsing status");
    // Required of every successful reply: without a readable number Bits64 raises. Error replies
    // have returned by now and need none.
    lData.Servertime = static_cast<std::int64_t>(Bits64(xml::Attribute(lRoot, "datetime")));
    for (const tXmlNode lNode : xml::Elements(lRoot))
        ParseXMLMainNode(lNode, lData);
    return lData;
} catch (const std::exception&) {
    return {weParserError};
}

} // namespace velkora
