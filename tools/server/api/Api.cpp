#include "server/api/Api.h"

#include "server/api/Commands.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <iostream>

namespace velkora::server {
namespace {

/// Of each address group, how many users' right passwords came from it, up to a few, kept for the next start: an
/// address and a count, and nothing of the users or their passwords. Not part of the schema, which a store of an
/// older version on a full disk could not take: the first standing kept creates it.
constexpr char cStandingsTable[] =
    "CREATE TABLE IF NOT EXISTS standings (address TEXT PRIMARY KEY, users INTEGER NOT NULL)";
/// The standings in the order in which they make room, so that one who logs in from address after address costs the
/// store a few pages at each, not a sort of all that it keeps.
constexpr char cStandingsOrder[] = "CREATE INDEX IF NOT EXISTS standings_by_users ON standings (users)";
/// As many as the server remembers while it runs.
constexpr int cMostKeptStandings = 4096;

using enum tErrorCode;
using enum tRole;

constexpr std::string_view cXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
/// A reply larger than this goes to a file of its own where replies are spooled. What writing one holds in memory.
constexpr std::int64_t cSmallReply = 64 << 10;
constexpr std::size_t cWritingCost = 256 << 10;

/// A user's password changed between its check and the request's turn at the store.
struct tPasswordChanged {};
constexpr int cTriesOfAChangingPassword = 3;

enum class tAccess : std::uint8_t { Reads, Changes };
using enum tAccess;

struct tCommand {
    std::string_view Name;
    tRole LeastRole;
    tAccess Access;
    void (*Run)(const tCall&);
};

constexpr tCommand cCommands[] = {
    {"checkaccount", Student, Reads, CheckAccount},
    {"getaccountinfo", Student, Reads, GetAccountInfo},
    {"createuser", Administrator, Changes, CreateUser},
    {"edituser", Student, Changes, EditUser},
    {"deleteuser", Administrator, Changes, DeleteUser},
    {"getuser", Student, Reads, GetUser},
    {"listusers", Teacher, Reads, ListUsers},
    {"postresults", Student, Changes, PostResults},
    {"getresults", Student, Reads, GetResults},
    {"deleteresults", Teacher, Changes, DeleteResults},
    {"posttutor", Teacher, Changes, PostTutor},
    {"gettutor", Student, Reads, GetTutor},
    {"listtutors", Teacher, Reads, ListTutors},
    {"deletetutor", Teacher, Changes, DeleteTutor},
    {"listclasses", Student, Reads, ListClasses},
    {"createclass", Teacher, Changes, CreateClass},
    {"editclass", Teacher, Changes, EditClass},
    {"deleteclass", Teacher, Changes, DeleteClass},
    {"listassets", Student, Reads, ListAssets},
    {"getassets", Student, Reads, GetAssets},
    {"createasset", Student, Changes, CreateAsset},
    {"editasset", Student, Changes, EditAsset},
    {"deleteasset", Student, Changes, DeleteAsset},
    {"listassignments", Teacher, Reads, ListAssignments},
    {"addassignment", Teacher, Changes, AddAssignment},
    {"removeassignment", Teacher, Changes, RemoveAssignment},
    {"editassignment", Teacher, Changes, EditAssignment},
};

const tCommand& FindCommand(std::string_view aName)
{
    const auto* lFound = std::ranges::find(cCommands, aName, &tCommand::Name);
    if (lFound == std::end(cCommands))
        throw tRefusal{RequestUnsupported, "Unknown method"};
    return *lFound;
}

QString AttributeOf(const tCall& aCall, const char* aName)
{
    return aCall.Request.attribute(aName).value();
}

/// Written or as a character reference, which the parser turns into one that ends its text.
bool HoldsNul(QByteArrayView aText)
{
    if (aText.contains('\0'))
        return true;
    for (qsizetype lAt = aText.indexOf("&#"); lAt >= 0; lAt = aText.indexOf("&#", lAt + 2)) {
        qsizetype lEnd = lAt + 2;
        if (lEnd < aText.size() && (aText[lEnd] == 'x' || aText[lEnd] == 'X'))
            ++lEnd;
        const qsizetype lFirstDigit = lEnd;
        while (lEnd < aText.size() && aText[lEnd] == '0')
            ++lEnd;
        if (lEnd > lFirstDigit && lEnd < aText.size() && aText[lEnd] == ';')
            return true;
    }
    return false;
}

/// The parser takes more than XML: a NUL, which would shorten a text, and more than one root element.
bool IsOneDocument(QByteArrayView aRequest, const pugi::xml_document& aDocument)
{
    if (HoldsNul(aRequest))
        return false;
    return std::ranges::count(aDocument.children(), pugi::node_element, &pugi::xml_node::type) == 1;
}

bool IsUtf8(pugi::xml_node aNode)
{
    const auto lIsUtf8 = [](const char* aText) { return QByteArrayView(aText).isValidUtf8(); };
    return lIsUtf8(aNode.name()) && lIsUtf8(aNode.value())
           && std::ranges::all_of(aNode.attributes(), [&](const pugi::xml_attribute& aAttribute) {
                  return lIsUtf8(aAttribute.name()) && lIsUtf8(aAttribute.value());
              });
}

/// The parser takes any bytes for UTF-8, but a text that is not would be stored and sent back in a reply that says it
/// is. Names the element whose name, text or attribute holds the first such text. Walks without recursion, however
/// deep the elements nest.
void RequireUtf8(pugi::xml_node aRequest)
{
    struct tWalker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& aNode) override
        {
            if (!IsUtf8(aNode))
                Found = aNode;
            return !Found;
        }
        pugi::xml_node Found;
    } lWalker;
    if (!IsUtf8(aRequest))
        lWalker.Found = aRequest;
    else
        aRequest.traverse(lWalker);
    if (pugi::xml_node lElement = lWalker.Found) {
        if (lElement.type() != pugi::node_element)
            lElement = lElement.parent();
        throw tRefusal{BadRequest,
                       QString("The field %1 holds text that is not UTF-8").arg(QString::fromUtf8(lElement.name()))};
    }
}

/// The size of the reply as it goes out.
std::size_t WrittenSize(pugi::xml_node aReply)
{
    struct tCounter : pugi::xml_writer {
        void write(const void*, std::size_t aSize) override { Size += aSize; }
        std::size_t Size = 0;
    } lCounter;
    aReply.print(lCounter, "", pugi::format_raw, pugi::encoding_utf8);
    return cXmlDeclaration.size() + lCounter.Size;
}

/// The reply as it goes out, in a text of just its size.
std::string Written(pugi::xml_node aReply)
{
    struct tAppender : pugi::xml_writer {
        explicit tAppender(std::string& aText)
            : Text(aText)
        {
        }
        void write(const void* aData, std::size_t aSize) override
        {
            Text.append(static_cast<const char*>(aData), aSize);
        }
        std::string& Text;
    };
    std::string lText;
    lText.reserve(WrittenSize(aReply));
    lText += cXmlDeclaration;
    tAppender lAppender(lText);
    aReply.print(lAppender, "", pugi::format_raw, pugi::encoding_utf8);
    return lText;
}

void WriteRefusal(pugi::xml_node aReply, const tRefusal& aRefusal)
{
    aReply.remove_children();
    aReply.attribute("status") = "error";
    SetAttribute(aReply, "code", QString::number(Ordinal(aRefusal.Code)));
    SetAttribute(aReply, "message", aRefusal.Message);
    if (!aRefusal.Additional.isEmpty())
        AddText(aReply, "additional", aRefusal.Additional);
}

} // namespace

tApi::tApi(tStore& aStore, int aPasswordCost, tPasswordChecks::tOptions aChecks)
    : fStore(aStore)
    , fDeliveries(aStore.StartAnew())
    , fPasswordCost(aPasswordCost)
    , fPasswords(std::move(aChecks))
{
    try {
        fStore.InTransaction([&] { RetimeLargeChanges(fStore); });
    } catch (const eSQLite3Error& aError) {
        // As on a full disk: such a time is parted among replies, and whoever is given a time within it asks again.
        std::cerr << "Large changes of an older version keep their time: " << aError.what() << '\n';
    }
    try {
        std::vector<tPasswordChecks::tStanding> lStandings;
        if (fStore.Number("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'standings'")) {
            auto lKept = fStore.Query("SELECT address, users FROM standings ORDER BY users DESC LIMIT ?",
                                      std::int64_t{cMostKeptStandings});
            while (lKept.NextRow())
                lStandings.emplace_back(lKept.ColumnText(0).toStdString(), static_cast<int>(lKept.ColumnInt64(1)));
        }
        fPasswords.Keep(lStandings);
    } catch (const eSQLite3Error& aError) {
        std::cerr << "The addresses stand anew: " << aError.what() << '\n';
    }
}

void tApi::KeepRisenStandings()
{
    const std::vector<tPasswordChecks::tStanding> lRisen = fPasswords.TakeRisen();
    if (lRisen.empty())
        return;
    try {
        const std::scoped_lock lLock(fStoreLock);
        fStore.InTransaction([&] {
            fStore.Run(cStandingsTable);
            fStore.Run(cStandingsOrder);
            for (const auto& [lGroup, lStanding] : lRisen)
                fStore.Run("INSERT INTO standings (address, users) VALUES (?, ?) "
                           "ON CONFLICT (address) DO UPDATE SET users = max(users, excluded.users)",
                           QString::fromStdString(lGroup), std::int64_t{lStanding});
            // Those that stand lowest, and of those the oldest, make room.
            fStore.Run("DELETE FROM standings WHERE rowid IN (SELECT rowid FROM standings ORDER BY users, rowid "
                       "LIMIT max((SELECT count(*) FROM standings) - ?, 0))",
                       std::int64_t{cMostKeptStandings});
        });
    } catch (const eSQLite3Error& aError) {
        // As on a full disk: the addresses stand as they do until the server stops.
        std::cerr << "The standing of addresses was not kept: " << aError.what() << '\n';
    }
}

QByteArray tApi::Answer(QByteArrayView aRequest, const QString& aSender, tBudgetShare* aShare)
{
    const tApiReply lReply = Respond(aRequest, aSender, aShare, nullptr, tWaiting::Here);
    return QByteArray::fromStdString(lReply.File ? lReply.File->Read(0, lReply.File->Size()) : lReply.Text);
}

std::optional<tApiReply> tApi::AnswerUnlessHeldBack(QByteArrayView aRequest, const QString& aSender,
                                                    tBudgetShare* aShare, tBudgetShare* aDiskShare, bool aHasWaited,
                                                    std::chrono::milliseconds& aHoldBack, bool* aIsForItsTurn,
                                                    tPasswordChecks::tWaiter* aWaiter)
{
    try {
        return Respond(aRequest, aSender, aShare, aDiskShare, aHasWaited ? tWaiting::Served : tWaiting::Elsewhere,
                       aWaiter);
    } catch (const tPasswordChecks::tWaitFirst& aWait) {
        aHoldBack = std::max(std::chrono::ceil<std::chrono::milliseconds>(aWait.Delay), std::chrono::milliseconds(1));
        if (aIsForItsTurn)
            *aIsForItsTurn = aWait.IsForItsTurn;
        return std::nullopt;
    }
}

std::unique_ptr<tPasswordChecks::tWaiter> tApi::Waiter(std::function<void()> aWake)
{
    return std::make_unique<tPasswordChecks::tWaiter>(fPasswords, std::move(aWake));
}

tApiReply tApi::Respond(QByteArrayView aRequest, const QString& aSender, tBudgetShare* aShare, tBudgetShare* aDiskShare,
                        tWaiting aWaiting, tPasswordChecks::tWaiter* aWaiter)
{
    pugi::xml_document lReplyDocument;
    const pugi::xml_node lReply = lReplyDocument.append_child("response");
    SetAttribute(lReply, "status", "ok");
    try {
        Admit(aRequest, aSender, aWaiting, aShare, aDiskShare, aWaiter);
        pugi::xml_document lRequestDocument;
        const std::size_t lRead = Parse(aRequest, lRequestDocument, aShare);
        const pugi::xml_node lRequest = RequiredChild(lRequestDocument, "request");
        RequireUtf8(lRequest);
        for (int lTry = 1;; ++lTry) {
            const auto lChecked = CheckPassword(lRequest, aSender, aWaiting, aShare, aWaiter);
            // The reply is the user's, from whatever address: so one user's replies take no more than one address's.
            if (lChecked && lChecked->Matches) {
                const std::string lUser = SenderNamed(aRequest).toStdString();
                if ((aShare && !aShare->Know(lUser)) || (aDiskShare && !aDiskShare->Know(lUser)))
                    throw tRefusal{InternalServerError, tApi::cBusy};
            }
            tApiReply lWritten;
            const auto lExecute = [&](tStore& aStore) {
                aStore.InTransaction(
                    [&] { lWritten = Built(aStore, lRequest, lReply, lChecked, aShare, lRead, aDiskShare); });
            };
            try {
                if (IsReading(lRequest.attribute("method").value()))
                    Reading(lExecute);
                else {
                    const std::scoped_lock lLock(fStoreLock);
                    lExecute(fStore);
                }
                return lWritten;
            } catch (const tPasswordChanged&) {
                if (lTry == cTriesOfAChangingPassword)
                    throw tRefusal{InternalServerError, "The password is being changed; try again"};
            }
        }
    } catch (const tRefusal& aRefusal) {
        WriteRefusal(lReply, aRefusal);
    } catch (const eSQLite3Error& aError) {
        std::cerr << "A request failed: " << aError.what() << '\n';
        WriteRefusal(lReply, {InternalServerError,
                              aError.IsDiskFull() ? "The server's disk is full, so nothing was stored; try again later"
                                                  : "The server failed"});
    } catch (const std::exception& aError) {
        std::cerr << "A request failed: " << aError.what() << '\n';
        WriteRefusal(lReply, {InternalServerError, "The server failed"});
    }
    // A refusal is small, and is paid for as it is sent.
    return {.Text = Written(lReply)};
}

QByteArray tApi::Refusal(const tRefusal& aRefusal)
{
    pugi::xml_document lReplyDocument;
    const pugi::xml_node lReply = lReplyDocument.append_child("response");
    SetAttribute(lReply, "status", "ok");
    WriteRefusal(lReply, aRefusal);
    return QByteArray::fromStdString(Written(lReply));
}

std::optional<QByteArray> tApi::RefusalOfStranger(QByteArrayView aStart)
{
    try {
        pugi::xml_document lHead;
        ReadHead(aStart, lHead);
        const pugi::xml_node lRequest = lHead.child("request");
        Reading([&](tStore& aStore) {
            const auto lAccount = aStore.Number("SELECT id FROM accounts WHERE name = ?",
                                                QString(lRequest.attribute("account").value()).toLower());
            if (!lAccount)
                throw tRefusal{UnknownAccount, "Unknown account"};
            if (!aStore.Number("SELECT 1 FROM users WHERE account = ? AND name = ?", *lAccount,
                               QString(lRequest.attribute("username").value()).toLower()))
                throw tRefusal{UnknownUser, "Unknown user"};
        });
        return std::nullopt;
    } catch (const tRefusal& aRefusal) {
        return Refusal(aRefusal);
    }
}

bool tApi::IsLoggedIn(QByteArrayView aStart)
{
    try {
        pugi::xml_document lHead;
        ReadHead(aStart, lHead);
        const pugi::xml_node lRequest = lHead.child("request");
        const std::optional<QString> lHash = StoredHash(lRequest);
        return lHash && fPasswords.HasMatched(lRequest.attribute("password").value(), *lHash);
    } catch (const tRefusal&) {
        return false;
    }
}

tApi::tStartCheck tApi::CheckStart(QByteArrayView aStart, const QString& aSender, tBudgetShare* aShare,
                                   tBudgetShare* aDiskShare)
{
    try {
        return {.IsRight = Admit(aStart, aSender, tWaiting::Elsewhere, aShare, aDiskShare)};
    } catch (const tPasswordChecks::tWaitFirst&) {
        return {};
    } catch (const tRefusal& aRefusal) {
        if (aRefusal.Code == InternalServerError)
            return {};
        return {.Refusal = Refusal(aRefusal)};
    }
}

bool tApi::HoldsItsStart(QByteArrayView aStart)
{
    if (aStart.size() >= cLongestHead)
        return true;
    try {
        pugi::xml_document lHead;
        ReadHead(aStart, lHead);
        return true;
    } catch (const tRefusal&) {
        return false;
    }
}

void tApi::WithStore(const std::function<void(tStore&)>& aWork)
{
    const std::scoped_lock lLock(fStoreLock);
    aWork(fStore);
}

void tApi::CloseStore()
{
    const std::scoped_lock lLock(fStoreLock, fReadersLock);
    fReaders.clear();
    fStore.Close();
}

QByteArray tApi::SenderNamed(QByteArrayView aRequest)
{
    try {
        pugi::xml_document lHead;
        ReadHead(aRequest, lHead);
        const pugi::xml_node lRequest = lHead.child("request");
        const QByteArray lPassword = lRequest.attribute("password").value();
        return QString(lRequest.attribute("account").value()).toLower().toUtf8() + '/'
               + QString(lRequest.attribute("username").value()).toLower().toUtf8() + '/'
               + QCryptographicHash::hash(lPassword, QCryptographicHash::Sha256).toHex();
    } catch (const tRefusal&) {
        return {};
    }
}

bool tApi::IsReading(std::string_view aMethod)
{
    const auto* lFound = std::ranges::find(cCommands, aMethod, &tCommand::Name);
    // An unknown one is refused, which reads no more than a known one.
    return lFound == std::end(cCommands) || lFound->Access == Reads;
}

void tApi::Reading(const std::function<void(tStore&)>& aWork)
{
    std::unique_ptr<tStore> lReader;
    {
        const std::scoped_lock lLock(fReadersLock);
        if (!fReaders.empty()) {
            lReader = std::move(fReaders.back());
            fReaders.pop_back();
        }
    }
    if (!lReader)
        lReader = fStore.OpenReader();
    if (!lReader) {
        const std::scoped_lock lLock(fStoreLock);
        aWork(fStore);
        return;
    }
    const auto lGiveBack = qScopeGuard([&] {
        const std::scoped_lock lLock(fReadersLock);
        fReaders.push_back(std::move(lReader));
    });
    aWork(*lReader);
}

std::optional<QString> tApi::StoredHash(pugi::xml_node aRequest)
{
    std::optional<QString> lHash;
    Reading([&](tStore& aStore) {
        auto lUser = aStore.Query("SELECT users.password FROM users JOIN accounts ON users.account = accounts.id "
                                  "WHERE accounts.name = ? AND users.name = ?",
                                  QString(aRequest.attribute("account").value()).toLower(),
                                  QString(aRequest.attribute("username").value()).toLower());
        if (lUser.NextRow())
            lHash = lUser.ColumnText(0);
    });
    return lHash;
}

std::optional<tApi::tCheckedPassword> tApi::CheckPassword(pugi::xml_node aRequest, const QString& aSender,
                                                          tWaiting aWaiting, tBudgetShare* aShare,
                                                          tPasswordChecks::tWaiter* aWaiter)
{
    const std::optional<QString> lHash = StoredHash(aRequest);
    if (!lHash)
        return std::nullopt;
    const QString lUser = QString(aRequest.attribute("account").value()).toLower() + '/'
                          + QString(aRequest.attribute("username").value()).toLower();
    try {
        const tCheckedPassword lChecked{*lHash,
                                        fPasswords.Check(aSender, lUser, aRequest.attribute("password").value(), *lHash,
                                                         aWaiting, aShare ? &aShare->Budget() : nullptr, aWaiter)};
        if (lChecked.Matches)
            KeepRisenStandings();
        return lChecked;
    } catch (const tPasswordChecks::tNoRoom&) {
        throw tRefusal{InternalServerError, tApi::cBusy};
    }
}

bool tApi::Admit(QByteArrayView aRequest, const QString& aSender, tWaiting aWaiting, tBudgetShare* aShare,
                 tBudgetShare* aDiskShare, tPasswordChecks::tWaiter* aWaiter)
{
    pugi::xml_document lHead;
    ReadHead(aRequest, lHead);
    const auto lChecked = CheckPassword(lHead.child("request"), aSender, aWaiting, aShare, aWaiter);
    bool lIsRight = false;
    Reading([&](tStore& aStore) {
        tCall lCall{.Store = aStore, .Request = lHead.child("request")};
        try {
            Authenticate(lCall, lChecked);
            lIsRight = true;
        } catch (const tPasswordChanged&) {
            // Checked again, with the whole request.
        }
    });
    if (lIsRight) {
        const std::string lUser = SenderNamed(aRequest).toStdString();
        if ((aShare && !aShare->Know(lUser)) || (aDiskShare && !aDiskShare->Know(lUser)))
            throw tRefusal{InternalServerError, tApi::cBusy};
    }
    return lIsRight;
}

std::size_t tApi::Parse(QByteArrayView aRequest, pugi::xml_document& aDocument, tBudgetShare* aShare)
{
    // Each request's tree may take a share of the budget, so that one cannot take it all.
    std::optional<tParseCharge> lCharge;
    if (aShare)
        lCharge.emplace(*aShare, aShare->Budget().Whole() / 4);
    const pugi::xml_parse_result lParsed = aDocument.load_buffer(
        aRequest.data(), aRequest.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (lCharge && lCharge->WasRefused()) {
        aDocument.reset();
        // This one alone would take too much of the budget, or others' requests hold it.
        if (!lCharge->WasOverItsMost())
            throw tRefusal{InternalServerError, tApi::cBusy};
        throw tRefusal{BadRequest, "The request holds more elements than the server reads at once"};
    }
    if (!lParsed || !IsOneDocument(aRequest, aDocument))
        throw tRefusal{BadRequest, "The request is not well-formed XML"};
    return lCharge ? lCharge->Taken() : 0;
}

tApiReply tApi::Built(tStore& aStore, pugi::xml_node aRequest, pugi::xml_node aReply,
                      const std::optional<tCheckedPassword>& aChecked, tBudgetShare* aShare, std::size_t aRead,
                      tBudgetShare* aDiskShare)
{
    // The tree of the reply is paid for as it grows, and its text before it is written, so that a reply that finds no
    // room is refused as soon as that is known, once, and what its command changed is undone.
    tStoredBytesOfReply lStoredBytes;
    std::size_t lTaken = 0;
    if (!aShare)
        Execute(aStore, aRequest, aReply, aChecked, lStoredBytes);
    else {
        const tParseCharge lCharge(*aShare, aShare->Budget().Whole(), aRead);
        try {
            Execute(aStore, aRequest, aReply, aChecked, lStoredBytes);
        } catch (...) {
            if (lCharge.WasRefused())
                throw tRefusal{InternalServerError, tApi::cBusy};
            throw;
        }
        if (lCharge.WasRefused())
            throw tRefusal{InternalServerError, tApi::cBusy};
        lTaken = lCharge.Taken();
    }

    // A large reply is written to a file once, as its stored bytes are encoded, and holds only the disk meanwhile.
    const auto lSize = static_cast<std::int64_t>(WrittenSize(aReply)) + lStoredBytes.Growth();
    tApiReply lWritten;
    if (!fSpoolFolder.empty() && lSize > cSmallReply) {
        if ((aShare && !aShare->GrowTo(lTaken + cWritingCost))
            || (aDiskShare && !aDiskShare->GrowTo(static_cast<std::size_t>(lSize))))
            throw tRefusal{InternalServerError, tApi::cBusy};
        lWritten.File = tSpoolFile::Make(fSpoolFolder);
        if (lWritten.File && lStoredBytes.Write(aReply, aStore, cXmlDeclaration, [&](std::string_view aBlock) {
                return lWritten.File->Append(aBlock);
            }))
            return lWritten;
        // The disk takes no more, as when it is full: the reply is written in memory, as a small one is, so that what
        // the server holds is still served.
        lWritten.File.reset();
    }
    if (aShare && !aShare->GrowTo(lTaken + static_cast<std::size_t>(lSize)))
        throw tRefusal{InternalServerError, tApi::cBusy};
    lWritten.Text.reserve(static_cast<std::size_t>(lSize));
    if (!lStoredBytes.Write(aReply, aStore, cXmlDeclaration, [&](std::string_view aBlock) {
            lWritten.Text += aBlock;
            return true;
        }))
        throw tRefusal{InternalServerError, tApi::cBusy};
    return lWritten;
}

void tApi::Execute(tStore& aStore, pugi::xml_node aRequest, pugi::xml_node aReply,
                   const std::optional<tCheckedPassword>& aChecked, tStoredBytesOfReply& aStoredBytes)
{
    tCall lCall{.Store = aStore,
                .Deliveries = &fDeliveries,
                .PasswordCost = fPasswordCost,
                .Request = aRequest,
                .Reply = aReply,
                .StoredBytes = &aStoredBytes};
    const QString lVersion = Authenticate(lCall, aChecked);
    SetAttribute(aReply, "apiversion", lVersion);
    if (const QString lAsked = AttributeOf(lCall, "apiversion"); lAsked != lVersion && lAsked != "?")
        throw tRefusal{APIInvalid, "The account speaks another version"};

    const tCommand& lCommand = FindCommand(aRequest.attribute("method").value());
    lCall.Require(lCall.Caller.Role >= lCommand.LeastRole);
    lCall.ReadingTime = aStore.ReadingTime();
    lCall.IsReadingTimeHeld = aStore.IsReadingTimeHeld();
    lCommand.Run(lCall);
    aReply.insert_attribute_after("datetime", aReply.attribute("status")) =
        QString::number(lCall.ReplyTime()).toUtf8().constData();
}

QString tApi::Authenticate(tCall& aCall, const std::optional<tCheckedPassword>& aChecked)
{
    auto lAccount = aCall.Store.Query("SELECT id, active, apiversion FROM accounts WHERE name = ?",
                                      AttributeOf(aCall, "account").toLower());
    if (!lAccount.NextRow())
        throw tRefusal{UnknownAccount, "Unknown account"};
    aCall.Account = lAccount.ColumnInt64(0);

    const QString lName = AttributeOf(aCall, "username").toLower();
    auto lUser =
        aCall.Store.Query("SELECT id, role, password FROM users WHERE account = ? AND name = ?", aCall.Account, lName);
    if (!lUser.NextRow())
        throw tRefusal{UnknownUser, "Unknown user"};
    if (!aChecked || aChecked->Hash != lUser.ColumnText(2))
        throw tPasswordChanged{};
    if (!aChecked->Matches)
        throw tRefusal{InvalidPassword, "Wrong password"};
    if (!lAccount.ColumnInt(1))
        throw tRefusal{AccountInactive, "The account is inactive"};

    aCall.Caller = {lUser.ColumnInt64(0), static_cast<tRole>(lUser.ColumnInt(1)), lName};
    aCall.IsVersion11 = lAccount.ColumnText(2) == "1.1";
    return lAccount.ColumnText(2);
}

} // namespace velkora::server
