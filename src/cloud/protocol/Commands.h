#pragma once

#include "cloud/protocol/Protocol.h"

#include <QStringList>

namespace velkora {

struct tAssignment;

/// A request without its envelope.
struct tCloudCommand {
    tHTTPRequestCommandType Type;
    QString Body;
};

struct tCloudCredentials {
    QString Account;
    QString Username;
    QString Password;
};

QString EscapeXMLText(QString aText);
/// The whole request. Only a login has a client id.
QByteArray BuildRequestXML(const tCloudCommand& aCommand, tCloudApiVersion aApiVersion,
                           const tCloudCredentials& aCredentials, const QString& aClientID = {});

/// Every command, for `tWebConnector::Send`. The service is particular about their white space.
namespace command {

tCloudCommand CheckAccount();
tCloudCommand GetAccountInfo();

/// These two take a "user" element.
tCloudCommand CreateUser(const QByteArray& aNewUser);
tCloudCommand EditUser(const QByteArray& aUser);
tCloudCommand DeleteUser(const QString& aUsername);
tCloudCommand GetUser(const QString& aUsername);
/// Each argument may be empty.
tCloudCommand ListUsers(const QString& aClassID, const QString& aFromTimestamp, const QString& aCursor);

tCloudCommand PostResults(const std::vector<tXMLresultData>& aResults);
tCloudCommand GetResults(const std::vector<tXMLresultRequest>& aRequestList);
tCloudCommand DeleteResults(const QString& aUsername, std::int64_t aLocalToTime, bool aIncludeAssignedCourseResults);

tCloudCommand ListTutors();
/// A course is named by its file or, under version 1.2, by its decimal id.
tCloudCommand GetTutor(const QString& aCourse, tCloudApiVersion aApiVersion);
tCloudCommand DeleteTutor(const QString& aCourse, tCloudApiVersion aApiVersion);
tCloudCommand PostTutor(const tXMLtutorData& aNewTutor, bool aAllowOverwrite);

tCloudCommand ListClasses();
tCloudCommand CreateClass(const QString& aClassName);
tCloudCommand EditClass(const tXMLclassData& aClass);
tCloudCommand DeleteClass(int aClassID);

tCloudCommand ListAssets(const QStringList& aAssetTypes);
tCloudCommand GetAssets(const QStringList& aAssetIDs);
tCloudCommand CreateAsset(const tXMLassetData& aAsset);
tCloudCommand EditAsset(const tXMLassetData& aAsset);
tCloudCommand DeleteAsset(const QString& aID, const QString& aType, tAssetScope aScope);

tCloudCommand ListAssignments();
tCloudCommand AddAssignment(const tAssignment& aAssignment);
tCloudCommand EditAssignment(const tAssignment& aAssignment);
tCloudCommand RemoveAssignment(std::int64_t aAssignmentID);

} // namespace command
} // namespace velkora
