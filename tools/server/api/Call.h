#pragma once

#include "server/Store.h"
#include "server/api/Deliveries.h"
#include "server/api/StoredBytes.h"

#include <pugixml.hpp>

namespace velkora::server {

/// Enough for a course with many pictures, in Base64.
inline constexpr std::size_t cLargestRequest = 32 << 20;
/// The most that any other stored text, section or result holds: far more than the program ever writes.
inline constexpr std::size_t cLargestField = 1 << 20;

enum class tErrorCode {
    UnknownAccount = 101,
    UnknownUser = 102,
    InvalidPassword = 103,
    AccountInactive = 110,
    NotAuthorized = 120,
    BadRequest = 150,
    InternalServerError = 199,
    ClassNotFound = 200,
    ClassExists = 201,
    UserNotExists = 300,
    UserExists = 301,
    UserStale = 305,
    TutorNotFound = 400,
    TutorAlreadyExists = 401,
    APIInvalid = 502,
    RequestUnsupported = 503
};

/// Thrown to end a command with an error reply. Whatever the command had changed is undone.
struct tRefusal {
    tErrorCode Code;
    QString Message;
    /// The name of the user or course that the error is about.
    QString Additional;
};

struct tUser {
    std::int64_t ID = 0;
    tRole Role = tRole::Student;
    QString Name;
};

/// One request whose sender has been authenticated. Its lookups never leave the sender's account.
struct tCall {
    bool IsTeacher() const { return Caller.Role >= tRole::Teacher; }
    void Require(bool aIsAllowed) const;

    /// A user whose data the caller may reach: oneself, or else someone of a lower role.
    tUser ReachUser(const QString& aName) const;
    std::int64_t FindClass(std::int64_t aClassID) const;

    /// The time that stamps what the command changes, taken when it first changes something. The reply names it.
    std::int64_t ChangeTime() const;
    /// The time that the reply names: that of the change, or else the reading time or the early end's.
    std::int64_t ReplyTime() const;

    tStore& Store;
    tDeliveries* Deliveries = nullptr;
    std::int64_t Account = 0;
    bool IsVersion11 = false;
    tUser Caller;
    int PasswordCost = 0;
    /// The time up to which the command sees every change, taken before it reads, and whether it is held at the last
    /// time stored until another can be stored, as on a full disk.
    std::int64_t ReadingTime = 0;
    bool IsReadingTimeHeld = false;
    pugi::xml_node Request;
    /// A handle: the commands add to the reply through it.
    mutable pugi::xml_node Reply;
    /// What a command that ends early names in place of its reading time.
    mutable std::optional<std::int64_t> EarlyEndTime;
    /// What `ChangeTime` took.
    mutable std::optional<std::int64_t> TakenChangeTime;
    /// Where given, the stored bytes that the reply gives are read only as it is written.
    tStoredBytesOfReply* StoredBytes = nullptr;
};

// Reading a request. What is missing, malformed or larger than a field may be is refused as a bad request.

/// Reads the start tag of the request's root element alone, as an element without children, so that its sender can
/// be known before the whole tree is built. Refuses a request that does not begin, after its declaration, comments and
/// document type, with a well-formed start tag of the element "request" within its first 64 KiB: the program's never
/// do, and a stranger must not get the whole tree built by hiding the tag.
void ReadHead(QByteArrayView aRequest, pugi::xml_document& aHead);
/// The start tag of a request stands within so many of its first bytes.
constexpr qsizetype cLongestHead = 64 << 10;

void RequireFieldSize(qsizetype aSize, const char* aName, std::size_t aLargest = cLargestField);

pugi::xml_node RequiredChild(pugi::xml_node aParent, const char* aName);
/// Empty when there is no such child.
QString TextOf(pugi::xml_node aParent, const char* aName);
QString RequiredText(pugi::xml_node aParent, const char* aName);
std::int64_t ToNumber(const QString& aText);
std::int64_t RequiredNumber(pugi::xml_node aParent, const char* aName);
/// None when the child is missing or empty.
std::optional<std::int64_t> OptionalNumber(pugi::xml_node aParent, const char* aName);
QByteArray RequiredBytes(pugi::xml_node aParent, const char* aName, std::size_t aLargest = cLargestField);

// Writing a reply

pugi::xml_node AddText(pugi::xml_node aParent, const char* aName, const QString& aText);
pugi::xml_node AddNumber(pugi::xml_node aParent, const char* aName, std::int64_t aNumber);
void AddBytes(pugi::xml_node aParent, const char* aName, const QByteArray& aBytes);
/// As `AddBytes`, for bytes of the store, which are read as the reply is written where the call allows.
void AddStoredBytes(const tCall& aCall, pugi::xml_node aParent, const char* aName, const tStoredBytes& aBytes);
void SetAttribute(pugi::xml_node aNode, const char* aName, const QString& aValue);
/// Without added white space.
QByteArray ToBytes(pugi::xml_node aNode);

} // namespace velkora::server
