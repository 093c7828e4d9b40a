#pragma once

#include "foundation/core/Enums.h"
#include "foundation/types/Versions.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The words and records of the cloud protocol, which docs/cloud.md describes.

namespace velkora {

/// The service refuses a larger request before it reads it. A course travels in Base64, so it may hold some 24 MiB.
inline constexpr qsizetype cLargestCloudRequest = 32 << 20;

/// The ordinal is the purpose of the command's HTTP request.
enum class tHTTPRequestCommandType : std::uint8_t {
    ctCheckAccount,
    ctGetAccountInfo,
    ctCreateUser,
    ctEditUser,
    ctDeleteUser,
    ctGetUser,
    ctListUsers,
    ctPostResults,
    ctGetResults,
    ctDeleteResults,
    ctPostTutor,
    ctGetTutor,
    ctListTutors,
    ctDeleteTutor,
    ctListClasses,
    ctCreateClass,
    ctEditClass,
    ctDeleteClass,
    ctListAssets,
    ctGetAssets,
    ctCreateAsset,
    ctEditAsset,
    ctDeleteAsset,
    ctListAssignments,
    ctAddAssignment,
    ctRemoveAssignment,
    ctEditAssignment
};
inline constexpr auto cCommandWireNames = EnumNames<tHTTPRequestCommandType>(
    "checkaccount", "getaccountinfo", "createuser", "edituser", "deleteuser", "getuser", "listusers", "postresults",
    "getresults", "deleteresults", "posttutor", "gettutor", "listtutors", "deletetutor", "listclasses", "createclass",
    "editclass", "deleteclass", "listassets", "getassets", "createasset", "editasset", "deleteasset", "listassignments",
    "addassignment", "removeassignment", "editassignment");

enum class tWebConnectResult : std::uint8_t {
    weNoError,
    weNoConnection,
    weUserCancel,
    weAppServerError,
    weUnknownError,
    weBadRequest,
    weInternalServerError,
    weUnknownAccount,
    weUnknownUser,
    weInvalidPassword,
    weUserExists,
    weParserError,
    weAccountInactive,
    weNotAuthorized,
    weTutorNotFound,
    weTutorAlreadyExists,
    weNotEnrolled,
    weAPIDeprecated,
    weRequestDeprecated,
    weAPIInvalid,
    weRequestUnsupported,
    weConcurrentModification,
    weMaintenance,
    weClassNotFound,
    weClassExists,
    weUserStale,
    weUserNotExists,
    weInvalidData,
    weMaximumRequestExceeded,
    weNotSet
};
inline constexpr auto cWebConnectResultNames = EnumNames<tWebConnectResult>(
    "NoError", "NoConnection", "UserCancel", "AppServerError", "UnknownError", "BadRequest", "InternalServerError",
    "UnknownAccount", "UnknownUser", "InvalidPassword", "UserExists", "ParserError", "AccountInactive", "NotAuthorized",
    "TutorNotFound", "TutorAlreadyExists", "NotEnrolled", "APIDeprecated", "RequestDeprecated", "APIInvalid",
    "RequestUnsupported", "ConcurrentModification", "Maintenance", "ClassNotFound", "ClassExists", "UserStale",
    "UserNotExists", "InvalidData", "MaximumRequestExceeded", "NotSet");

inline constexpr auto cResultDataVersionNames = EnumNames<tResultDataVersion>("", "1.0", "2.0", "2.1");

struct tXMLresultData {
    /// `DoubleToFixed32` of the result's date-time, by which the service knows it.
    std::int64_t Localtime = 0;
    bool AssignedCourseResult = false;
    bool Deleted = false;
    tResultDataVersion DataVersion = tResultDataVersion::rdvNotSet;
    QByteArray DataBin;
};

struct tXMLresultlist {
    QString Username;
    /// The results that were passed over for their version.
    int UnknownVersionResultCount = 0;
    std::vector<tXMLresultData> ResultList;
};

struct tXMLresultRequest {
    QString Username;
    std::int64_t LastSyncServertime = 0;
};

/// A published course. A file name that came from the service is not checked yet.
struct tXMLtutorData {
    QString Title;
    QString Filename;
    QString Author;
    std::uint64_t TutorID = 0;
    int Version = -1;
    /// The course file; empty in a list.
    QByteArray DataBin;
};

struct tXMLtutorList {
    int UnknownVersionTutorCount = 0;
    std::vector<tXMLtutorData> Items;
};

struct tXMLclassData {
    QString Title;
    int ClassID = -1;
    /// Under version 1.1, the file of the course that is assigned to the class.
    QString CourseTeacherQueue;
};

struct tXMLaccountInfo {
    QString Title;
};

enum class tAssetScope : std::uint8_t { ascNotSet, ascGlobal, ascAccount, ascClass, ascUser };
inline constexpr auto cAssetScopeNames = EnumNames<tAssetScope>("", "GLOBAL", "ACCOUNT", "CLASS", "USER");

struct tXMLassetData {
    QString UniqueID;
    QString AssetType;
    tAssetScope Scope = tAssetScope::ascNotSet;
    int ClassID = -1;
    int Version = -1;
    QString Name;
    QByteArray DataBin;
};

} // namespace velkora
