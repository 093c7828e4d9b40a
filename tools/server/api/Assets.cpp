/*
 * Serves the commands that list, fetch, create, edit and delete assets, each a row with a blob and
 * a scope. An existing asset is reached through VisibleAssets, mostly by way of FindAsset, so a
 * caller works only with rows that the query lets them see. Writing adds a role check that depends
 * on the scope. Creating and editing store first and check the quota afterwards, which relies on a
 * thrown refusal undoing the change.
 */
#include "server/api/Commands.h"
#include "server/api/Limits.h"

#include <map>

namespace velkora::server {
namespace {

using enum tErrorCode;

struct tAsset {
    std::int64_t ID;
    QString Type;
    QString Scope;
    QString ClassID;
    QString Version;
};

/// Even a global asset stays inside its account.
tRole LeastWriter(const QString& aScope)
{
    // Roles are compared by order, so a scope names the lowest role that may write to it and
    // higher ones pass too.
    const std::map<QString, tRole> cWriters = {{"GLOBAL", tRole::Administrator},
                                               {"ACCOUNT", tRole::Teacher},
                                               {"CLASS", tRole::Teacher},
                                               {"USER", tRole::Student}};
    // CreateAsset calls this before it stores anything, so a scope outside these four is refused
    // and never reaches the table that way.
    if (!cWriters.contains(aScope))
        throw tRefusal{BadRequest, "Unknown scope", aScope};
    return cWriters.at(aScope);
}

/// The assets that the caller can see and that have this value in that column.
template <class tValue>
std::vector<tAsset> VisibleAssets(const tCall& aCall, const char* aColumn, const tValue& aValue)
{
    // A row with a user is seen by that user alone, even when a teacher asks. A row with a class
    // needs enrolment, unless ?3 says that the caller is a teacher. The column name is joined into
    // the SQL as text, so it must be a constant of the code, as "id" and "type" are; the value is
    // bound. ListAssets depends on the order by scope.
    auto lRow = aCall.Store.Query(
        "SELECT id, type, scope, class, version FROM assets WHERE account = ?1 AND (user IS NULL OR user = ?2) AND "
        "(class IS NULL OR ?3 OR class IN (SELECT class FROM enrolments WHERE user = ?2)) AND "
            + QString(aColumn) + " = ?4 ORDER BY scope, id",
        aCall.Account, aCall.Caller.ID, aCall.IsTeacher(), aValue);
    std::vector<tAsset> lAssets;
    while (lRow.NextRow())
        lAssets.push_back(
            {lRow.ColumnInt64(0), lRow.ColumnText(1), lRow.ColumnText(2), lRow.ColumnText(3), lRow.ColumnText(4)});
    return lAssets;
}

// An asset that exists but is hidden from the caller gets the same refusal as one that does not
// exist, so the reply does not tell them apart.
tAsset FindAsset(const tCall& aCall, std::int64_t aID)
{
    const std::vector<tAsset> lFound = VisibleAssets(aCall, "id", aID);
    if (lFound.empty())
        throw tRefusal{BadRequest, "No such asset", QString::number(aID)};
    return lFound.front();
}

std::int64_t WritableAssetIn(const tCall& aCall)
{
    const tAsset lAsset = FindAsset(aCall, RequiredNumber(aCall.Request.child("asset"), "id"));
    // The scope checked is the stored one, not one that the request names. A student can find a
    // GLOBAL asset but is stopped here, while their own USER asset passes.
    aCall.Require(aCall.Caller.Role >= LeastWriter(lAsset.Scope));
    return lAsset.ID;
}

void SetClassOf(pugi::xml_node aNode, const tAsset& aAsset)
{
    if (!aAsset.ClassID.isEmpty())
        SetAttribute(aNode, "classid", aAsset.ClassID);
}

void WriteAsset(const tCall& aCall, std::int64_t aID)
{
    // Repeats the visibility check, so the query below may go by the ID alone and expect its row
    // to be there.
    const tAsset lAsset = FindAsset(aCall, aID);
    auto lRow = aCall.Store.Query("SELECT name, length(data) FROM assets WHERE id = ?", aID);
    lRow.NextRow();
    const pugi::xml_node lNode = aCall.Reply.append_child("asset");
    AddNumber(lNode, "id", aID);
    AddText(lNode, "type", lAsset.Type);
    SetClassOf(AddText(lNode, "scope", lAsset.Scope), lAsset);
    AddText(lNode, "version", lAsset.Version);
    AddText(lNode, "name", lRow.ColumnText(0));
    // Only the length was queried above. AddStoredBytes decides whether the blob is read now or
    // when the reply is written.
    AddStoredBytes(aCall, lNode, "data", {"assets", "data", aID, lRow.ColumnInt64(1)});
}

// The sum over no rows is NULL in SQL, so coalesce turns it into 0 for a user who owns nothing.
constexpr char cAssetsOfAUser[] =
    "SELECT count(*), coalesce(sum(length(data) + length(type) + length(name)), 0) FROM assets WHERE owner = ?";

} // namespace

void ListAssets(const tCall& aCall)
{
    for (const pugi::xml_node lType : aCall.Request.children("assettype")) {
        pugi::xml_node lList = aCall.Reply.append_child("assets");
        SetAttribute(lList, "type", lType.child_value());
        for (const tAsset& lAsset : VisibleAssets(aCall, "type", QString(lType.child_value()))) {
            // The rows come sorted by scope, so a change of scope opens a new group: CLASS, CLASS,
            // USER gives two. Before the first group, last_child() is a null node whose attribute
            // reads as empty text, so the first asset opens one too.
            if (lList.last_child().attribute("scope").value() != lAsset.Scope)
                SetAttribute(lList.append_child("assetgroup"), "scope", lAsset.Scope);
            const pugi::xml_node lID = AddNumber(lList.last_child(), "id", lAsset.ID);
            SetAttribute(lID, "v", lAsset.Version);
            SetClassOf(lID, lAsset);
        }
    }
}

/// There is no way to say that more follows, so what would pass the largest reply is refused.
void GetAssets(const tCall& aCall)
{
    // Works in two passes: every asset is checked and sized before the first is written, so an
    // unknown ID or too large a total is refused before any data is added to the reply.
    std::vector<std::int64_t> lIDs;
    std::int64_t lReplySize = 0;
    for (const pugi::xml_node lNode : RequiredChild(aCall.Request, "assets").children("id")) {
        const std::int64_t lID = FindAsset(aCall, ToNumber(lNode.child_value())).ID;
        // An ID asked for twice is counted and sent once: 5, 7, 5 gives 5 and then 7.
        if (std::ranges::find(lIDs, lID) != lIDs.end())
            continue;
        lIDs.push_back(lID);
        // The data counts at its encoded size, as it takes up the reply in Base64. FindAsset has
        // just found the row, so both numbers exist to be dereferenced.
        lReplySize += EncodedSize(*aCall.Store.Number("SELECT length(data) FROM assets WHERE id = ?", lID))
                      + *aCall.Store.Number("SELECT length(type) + length(name) FROM assets WHERE id = ?", lID);
        if (lReplySize > cLargestReply)
            throw tRefusal{BadRequest, QString("The assets asked for hold more than %1 MiB; ask for fewer at a time")
                                           .arg(cLargestReply >> 20)};
    }
    for (const std::int64_t lID : lIDs)
        WriteAsset(aCall, lID);
}

void CreateAsset(const tCall& aCall)
{
    const pugi::xml_node lNode = RequiredChild(aCall.Request, "asset");
    const QString lScope = TextOf(lNode, "scope");
    aCall.Require(aCall.Caller.Role >= LeastWriter(lScope));

    // Class and user stay empty unless the scope calls for them. GLOBAL and ACCOUNT assets have
    // neither, which is what makes them visible to the whole account.
    std::optional<std::int64_t> lClass;
    if (lScope == "CLASS")
        lClass = aCall.FindClass(ToNumber(lNode.child("scope").attribute("classid").value()));
    const auto lUser = lScope == "USER" ? std::optional(aCall.Caller.ID) : std::nullopt;
    const std::int64_t lID =
        aCall.Store.Insert("INSERT INTO assets (account, type, scope, class, user, name, data, owner) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           aCall.Account, RequiredText(lNode, "type"), lScope, lClass, lUser, TextOf(lNode, "name"),
                           RequiredBytes(lNode, "data", cLargestRequest), aCall.Caller.ID);
    // Runs after the insert so that the new row is part of the sum.
    RequireWithinQuota(aCall, cAssetQuota, cAssetsOfAUser);
    WriteAsset(aCall, lID);
}

/// The data then counts against the limit of whoever edited it.
void EditAsset(const tCall& aCall)
{
    const pugi::xml_node lNode = aCall.Request.child("asset");
    // All arguments are evaluated before Run starts, so a refused name, blob or asset leaves the
    // row as it was. Type, scope and class cannot be changed here.
    aCall.Store.Run("UPDATE assets SET name = ?, data = ?, owner = ?, version = version + 1 WHERE id = ?",
                    TextOf(lNode, "name"), RequiredBytes(lNode, "data", cLargestRequest), aCall.Caller.ID,
                    WritableAssetIn(aCall));
    RequireWithinQuota(aCall, cAssetQuota, cAssetsOfAUser);
}

void DeleteAsset(const tCall& aCall)
{
    // The right to delete follows from the scope, not from the owner: a teacher may delete a class
    // asset that someone else stored.
    aCall.Store.Run("DELETE FROM assets WHERE id = ?", WritableAssetIn(aCall));
}

} // namespace velkora::server
