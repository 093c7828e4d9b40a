#include "users/people/LoginUser.h"

#include "courses/assignments/Assignments.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"
#include "setup/presets/CustomExSetup.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

constexpr char cPresetsElement[] = "prefx";
constexpr char cPresetsName[] = "customPresetsv71";
constexpr char cOlderPresetsName[] = "customPresetsv70";
/// The student's own setups of the days before presets, one for each exercise kind, in Base64.
constexpr char cCustomizedSetupsElement[] = "customExSetups";

} // namespace

tLoginUser::tLoginUser(tScoreLibraryBase* aScoreLibrary)
{
    fCustomExPresets.SetScoreLib(aScoreLibrary);
    if (const auto lFactory = gAssetContainer ? gAssetContainer->GetStream(AID_FactoryPresetsXML) : nullptr)
        fCustomExPresets.LoadFromXMLStream(*lFactory, true);
    gProgStr.AddNotifyMeOnLoad(
        fLifetime, [this] { fCustomExPresets.LoadFactoryTitlesLanguage(); }, "tLoginUser.Create");
    fCustomExPresets.OnPresetsModified = [this](bool aSaveImmediately, const auto&, const auto&) {
        if (aSaveImmediately && !fFileName.isEmpty())
            SaveToFile();
    };
}

void tLoginUser::SetUserID(int aUserID)
{
    fUserID = aUserID;
    fFileName = FileNameOf(aUserID);
}

QString tLoginUser::FileNameOf(int aUserID)
{
    return gPath.GetUsersFolder() + OSFormat("User%.3d.da7", aUserID);
}

QString tLoginUser::ResultsFileName() const
{
    return OSRemoveFileExt(gPath.GetResultsFile(fUserID)) + ".er2";
}

bool tLoginUser::UpdateCourseAssignments()
{
    return CourseMode.UpdateCourseAssignments({CloudUsername(), EnrolledClasses});
}

/// The user's own file keeps the assignments of the classes too, for a start without the network.
std::optional<tAssignee> tLoginUser::AssigneeIn(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode) const
{
    if (!IsCloudUser())
        return std::nullopt;
    const bool lHoldsClasses = aXMLMode == xmlLocal || aCloudApiVersion != tCloudApiVersion::cavApi11;
    return tAssignee{CloudUsername(), lHoldsClasses ? EnrolledClasses : tEnrolledClasses()};
}

void tLoginUser::ReadPresets(tXmlNode aUserData)
{
    if (const tXmlNode lNode = aUserData.find_child_by_attribute(cPresetsElement, "name", cPresetsName))
        fCustomExPresets.ReadFromXMLnode(lNode, tLessonVersion::lv71, false);
    else if (const tXmlNode lOlder = aUserData.find_child_by_attribute(cPresetsElement, "name", cOlderPresetsName))
        fCustomExPresets.ReadFromXMLnode(lOlder, tLessonVersion::lv70, false);

    // A user who has no presets of their own yet finds the older setups as changes of the default presets.
    const QString lCustomized = xml::Text(aUserData.child(cCustomizedSetupsElement));
    if (lCustomized.isEmpty() || !fCustomExPresets.IsEmpty())
        return;
    tCustomExSetup lSetups(fCustomExPresets.ScoreLibrary());
    // Setups that were read only in part would bring damaged ones into the presets.
    if (!lSetups.SetAsBase64String(lCustomized))
        return;
    for (const tExerciseID lKind : cAllExercises)
        fCustomExPresets.GetDefault(lKind)->CheckSetModified(*lSetups.Exercise(lKind));
}

void tLoginUser::WritePresets(tXmlNode aUserData)
{
    const tXmlNode lNode = xml::AddChild(aUserData, cPresetsElement);
    xml::SetAttribute(lNode, "name", cPresetsName);
    fCustomExPresets.WriteToXMLnode(lNode, tLessonVersion::lv71);
}

void tLoginUser::TransferLocalFields(const tXmlFields& aXml)
{
    tUserInfo::TransferLocalFields(aXml);
    QString lWrittenBy = gVersionInfo.AsString();
    aXml.Field("programVersion", lWrittenBy);
    if (aXml.IsReading())
        FirstRunAfterUpgrade = lWrittenBy != gVersionInfo.AsString();
}

} // namespace velkora
